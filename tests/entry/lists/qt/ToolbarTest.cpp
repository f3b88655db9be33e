/*
 * Triggers toolbar actions of the main window and checks which modal window comes up, or, with no
 * job loaded, that only a file dialog was asked for. Since a modal window can hold up the call
 * that opens it, clicca starts a repeating timer before the trigger; the timer finds the window,
 * notes its name and parent, and closes it.
 */
#include "shell/ShellFixture.h"

#include <QAction>
#include <QDialog>

using namespace testing_shell;

namespace {

class ToolbarTest : public ShellTest {
protected:
    // Clicks the toolbar button `key`; returns the object name of the modal window it showed
    // ("" for none), after closing it with Esc.
    QString clicca(const QString& key) {
        QString mostrata;
        auto* attesa = new QTimer;
        attesa->setInterval(5);
        QObject::connect(attesa, &QTimer::timeout, attesa, [&mostrata, attesa, this] {
            auto* w = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!w) return;
            attesa->stop();
            mostrata = w->objectName();
            // Set only when a window was found, so it is read right after a call that returned a
            // name.
            modaleSulMain = w->isModal() && w->parentWidget() == main.get();
            QTest::keyClick(w, Qt::Key_Escape);
        });
        attesa->start();
        auto* bottone = main->findChild<QAction*>(key);
        EXPECT_TRUE(bottone) << key.toStdString();
        if (bottone) bottone->trigger();
        QApplication::processEvents();
        delete attesa;
        return mostrata;
    }
    bool modaleSulMain = false;
};

TEST_F(ToolbarTest, ButtonsOpenTheGeneralDataAndCoefficientListsWindowsModally) {
    avvia();
    nuovoLavoro(QStringLiteral("Lavoro.ZNF"));
    ASSERT_FALSE(PathLavoro.isEmpty());
    EXPECT_EQ(clicca(QStringLiteral("DatiGenerali")), u"DatiGenerali");
    EXPECT_TRUE(modaleSulMain);
    EXPECT_EQ(clicca(QStringLiteral("Variabili")), u"Variabili");
    EXPECT_TRUE(modaleSulMain);
    EXPECT_FALSE(erroreMostrato());
}

TEST_F(ToolbarTest, WithoutAJobTheOpenDialogComesFirstAndCancellingShowsNothing) {
    avvia();
    EXPECT_TRUE(clicca(QStringLiteral("Variabili")).isEmpty());
    EXPECT_EQ(mostrati(Kind::File).size(), 1);
    // The cancelled dialog left no job, so this button asks again and the count goes from 1 to 2.
    EXPECT_TRUE(clicca(QStringLiteral("DatiGenerali")).isEmpty());
    EXPECT_EQ(mostrati(Kind::File).size(), 2);
}

}  // namespace
