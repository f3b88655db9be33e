/*
 * Clicks buttons whose slots are wrapped in Gestore and checks what a throwing slot leaves behind:
 * one message, one beep, the status text back at "Pronto" and the busy pointer off. A recording
 * MainServices is installed before each test and taken out after it, and ScriptedDialogs collects
 * the messages and beeps. The wrapped slots are also checked for the signal arguments they
 * receive.
 */
#include "common/qt/HandlerTrap.h"

#include "common/WindowServices.h"
#include "platform/dao/Dao.h"
#include "support/ScriptedDialogs.h"

#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <stdexcept>

// The test's application is a plain QApplication: an error that got past the handler's trap
// would unwind through Qt's event delivery and end the run.

namespace {

class Servizi final : public MainServices {
public:
    QString stato;
    bool occupato = false;
    void setStatusText(const QString& text) override { stato = text; }
    QString statusText() const override { return stato; }
    void setBusyPointer(bool busy) override { occupato = busy; }
    void setMenuItem(int, const QString&, bool, bool) override {}
    void popupMenu() override {}
};

// TearDown uninstalls the services before the members are destroyed, so the installed pointer does
// not outlive servizi.
class HandlerTrapTest : public ::testing::Test {
protected:
    void SetUp() override { MainServices::install(&servizi); }
    void TearDown() override { MainServices::install(nullptr); }

    testing_support::ScriptedDialogs dialogs;
    Servizi servizi;
};

}  // namespace

TEST_F(HandlerTrapTest, AnErrorInAClickHandlerIsShownOnceAndTheNextClickRuns) {
    QPushButton b(QStringLiteral("Prova"));
    int clic = 0;
    QObject::connect(&b, &QPushButton::clicked, &b, Gestore([&] {
        // The count goes up before the throw, so the first click fails at 1 and the second runs
        // through at 2.
        if (++clic == 1) throw std::out_of_range("indice");
    }));
    b.show();
    QTest::mouseClick(&b, Qt::LeftButton);
    EXPECT_EQ(dialogs.messages(),
              QStringList{
                  u"The following Error occurred:\r\n\r\nIndice non compreso nell'intervallo\r\nNumber: 9"_qs});
    QTest::mouseClick(&b, Qt::LeftButton);
    EXPECT_EQ(clic, 2);
    EXPECT_EQ(dialogs.messages().size(), 1);
}

TEST_F(HandlerTrapTest, EveryKindOfErrorEndsInTheErrorBoxWithTheStatusAndPointerReset) {
    struct Caso {
        const char* nome;
        std::function<void()> lancia;
        QString messaggio;
    };
    const Caso casi[] = {
        {"a store error", [] { throw dao::DaoError(3021, QStringLiteral("No current record.")); },
         u"The following Error occurred:\r\n\r\nNo current record.\r\nNumber: 3021"_qs},
        {"an error of no known kind", [] { throw 42; },
         u"The following Error occurred:\r\n\r\nErrore interno\r\nNumber: 51"_qs},
    };
    for (const auto& caso : casi) {
        dialogs.shown.clear();
        // Text and pointer start out as in the middle of a print, so the checks below fail if the
        // trap leaves them alone.
        servizi.stato = QStringLiteral("Stampa, Prego attendere...");
        servizi.occupato = true;
        QPushButton b(QStringLiteral("Prova"));
        QObject::connect(&b, &QPushButton::clicked, &b, Gestore(caso.lancia));
        b.show();
        QTest::mouseClick(&b, Qt::LeftButton);
        EXPECT_EQ(dialogs.messages(), QStringList{caso.messaggio}) << caso.nome;
        EXPECT_EQ(dialogs.beeps, 1) << caso.nome;
        EXPECT_EQ(servizi.stato, u"Pronto") << caso.nome;
        EXPECT_FALSE(servizi.occupato) << caso.nome;
        // dialogs serves both cases; without this reset the second one would count 2 beeps.
        dialogs.beeps = 0;
    }
}

TEST_F(HandlerTrapTest, AHandlerGetsTheSignalsArgumentsWhenItTakesThem) {
    QPushButton b(QStringLiteral("Prova"));
    b.setCheckable(true);
    QList<bool> visti;
    int senza = 0;
    QObject::connect(&b, &QPushButton::toggled, &b, Gestore([&](bool on) { visti << on; }));
    // The same signal also feeds a slot without parameters: two clicks toggle on and off, so visti
    // gets true, false and senza reaches 2.
    QObject::connect(&b, &QPushButton::toggled, &b, Gestore([&] { ++senza; }));
    b.show();
    QTest::mouseClick(&b, Qt::LeftButton);
    QTest::mouseClick(&b, Qt::LeftButton);
    EXPECT_EQ(visti, (QList<bool>{true, false}));
    EXPECT_EQ(senza, 2);
}
