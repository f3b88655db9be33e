// Both windows open modally from another window on the open job, close with Esc, and do not
// open without a job or on a job that cannot be loaded.

#include "calc/qt/AllocationWindow.h"
#include "calc/qt/ThousandthsWindow.h"

#include "calc/qt/WindowFixture.h"

#include <QLineEdit>
#include <QTimer>

#include <functional>

namespace {

using testing_calc::Value;

// One row per window under test. `nome` is compared with the object name of the modal window and
// `caption` with its title.
struct Finestra {
    const char* nome;
    const char* caption;
    std::function<void(QWidget*)> mostra;
};

const Finestra finestre[] = {
    {"Millesimi", "Calcolo millesimi", [](QWidget* p) { calc::Millesimi::Mostra(p); }},
    {"Riparto", "Riparto importo", [](QWidget* p) { calc::Riparto::Mostra(p); }},
};

class WindowOpeningTest : public testing_calc::WindowTest {
protected:
    // Shows `f` over a parent window, runs `mentre` on it while it is up; returns the caption of
    // the modal window that came up (closed with Esc), "" when none did.
    QString mostra(const Finestra& f, const std::function<void(QWidget*)>& mentre = {}) {
        QWidget parent;
        parent.show();
        QString vista;
        // f.mostra() does not return while the modal window is up, so the window is looked for and
        // closed by a timer that fires inside its event loop.
        QTimer attesa;
        int giri = 0;
        attesa.setInterval(5);
        QObject::connect(&attesa, &QTimer::timeout, &attesa, [&] {
            QWidget* modale = QApplication::activeModalWidget();
            // Only ticks without a modal window are counted. At 5 ms each, the search gives up
            // after 200 of them, about one second.
            if (!modale && ++giri < 200) return;
            // Stopped before `mentre` runs, because a callback that waits, as the window state
            // test does, keeps the event loop going and would let this handler start again.
            attesa.stop();
            if (!modale) return;
            vista = modale->objectName() + u'|' + modale->windowTitle();
            if (mentre) mentre(modale);
            // Esc ends the modal loop, and with it the call to f.mostra() below.
            QTest::keyClick(modale, Qt::Key_Escape);
        });
        attesa.start();
        f.mostra(&parent);
        attesa.stop();
        return vista;
    }
};

TEST_F(WindowOpeningTest, EachWindowOpensModallyOnTheOpenJobAndEscClosesIt) {
    unita(2);
    for (const Finestra& f : finestre) {
        SCOPED_TRACE(f.nome);
        // For the first row this is "Millesimi|Calcolo millesimi".
        EXPECT_EQ(mostra(f), QString::fromLatin1(f.nome) + u'|' + QString::fromUtf8(f.caption));
        // Mostra() is given only a parent, so the loaded job is looked for in the program's own
        // Module1 and not in the fixture's dati.
        EXPECT_EQ(Module1.NumUnita, 2);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
}

TEST_F(WindowOpeningTest, EachWindowHasAFixedSizeAndComesBackWhenMinimisedOrMaximised) {
    unita(2);
    for (const Finestra& f : finestre) {
        SCOPED_TRACE(f.nome);
        mostra(f, [](QWidget* w) {
            EXPECT_FALSE(w->windowFlags() & Qt::WindowMinimizeButtonHint);
            EXPECT_FALSE(w->windowFlags() & Qt::WindowMaximizeButtonHint);
            // Equal minimum and maximum sizes are what make the window fixed.
            EXPECT_EQ(w->minimumSize(), w->maximumSize());
            for (Qt::WindowState stato :
                 {Qt::WindowMinimized, Qt::WindowMaximized, Qt::WindowFullScreen}) {
                w->setWindowState(stato);
                // The change of state arrives as events, so the loop has to run for a moment
                // before the window can have gone back to normal.
                QTest::qWait(20);
                EXPECT_EQ(w->windowState(), Qt::WindowNoState) << int(stato);
                EXPECT_TRUE(w->isVisible());
            }
        });
    }
}

// The first box of each window takes the first key: an amount or a page number is typed at
// once, without a Tab past the tab strip.
TEST_F(WindowOpeningTest, EachWindowOpensWithTheFocusInItsBox) {
    unita(2);
    for (const Finestra& f : finestre) {
        SCOPED_TRACE(f.nome);
        QString scritto;
        mostra(f, [&](QWidget* w) {
            auto* dati0 = w->findChild<QLineEdit*>(QStringLiteral("Dati_0"));
            ASSERT_NE(dati0, nullptr);
            QApplication::setActiveWindow(w);
            ASSERT_TRUE(QTest::qWaitForWindowActive(w));
            ASSERT_EQ(QApplication::focusWidget(), dati0);
            // The first page number "1" is selected by the focus, so a key replaces it.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_7);
            scritto = dati0->text();
        });
        EXPECT_EQ(scritto, QStringLiteral("7"));
    }
}

TEST_F(WindowOpeningTest, NoWindowOpensWithoutAJob) {
    const QString path = PathLavoro;
    // An empty path stands for no open job. It is kept aside and put back, since it is shared by
    // the whole program.
    PathLavoro.clear();
    for (const Finestra& f : finestre)
        EXPECT_TRUE(mostra(f).isEmpty()) << f.nome;
    PathLavoro = path;
    // With no job the windows stay away silently, without any message.
    EXPECT_TRUE(dialogs.shown.isEmpty());
}

TEST_F(WindowOpeningTest, AJobThatCannotBeLoadedShowsTheErrorInsteadOfTheWindow) {
    job.addUnit({1, Value(u"Interno 1"), Value(u"Primo")});
    // 1e39 is beyond the largest 32-bit float, about 3.4e38, though a double could hold it.
    // Loading ends in error 6, overflow.
    job.addRoom(1, 1, Value(u"1e39"));
    for (const Finestra& f : finestre) {
        SCOPED_TRACE(f.nome);
        // Emptied for each window, so that exactly one message is expected in both turns.
        dialogs.shown.clear();
        EXPECT_TRUE(mostra(f).isEmpty());
        ASSERT_EQ(dialogs.messages().size(), 1);
        EXPECT_TRUE(dialogs.messages()[0].contains(u"Number: 6"));
    }
}

}  // namespace
