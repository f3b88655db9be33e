// Stores that fail because another program holds the job locked: every kind of control of the
// building window that stores shows the error once and then what the job holds.

#include "EditFixture.h"

#include "platform/Dialogs.h"

#include <QWidget>

using namespace testing_building;

namespace {

// The error box as a real one behaves: while it is up a window of its own is the active one,
// so the building window's controls lose and regain the focus meanwhile. Every box is recorded
// by the scripted dialogs.
class ErroreInFinestra final : public platform::Dialogs {
public:
    explicit ErroreInFinestra(ScriptedDialogs& registro) : registro_(registro) {
        platform::Dialogs::install(this);
    }
    ~ErroreInFinestra() override { platform::Dialogs::install(&registro_); }

    int msgBox(const QString& prompt, int buttons, const QString& title) override {
        QWidget* attiva = QApplication::activeWindow();
        QWidget box;
        box.show();
        QApplication::setActiveWindow(&box);
        QApplication::processEvents();
        const int risposta = registro_.msgBox(prompt, buttons, title);
        box.hide();
        if (attiva) QApplication::setActiveWindow(attiva);
        QApplication::processEvents();
        return risposta;
    }
    QString fileDialog(const platform::FileDialogRequest& r) override {
        return registro_.fileDialog(r);
    }
    platform::PrinterDialogResult printerDialog(const platform::PrinterDialogRequest& r) override {
        return registro_.printerDialog(r);
    }
    void beep() override { registro_.beep(); }

private:
    ScriptedDialogs& registro_;
};

class FailedStoreTest : public EditTest {
protected:
    void TearDown() override {
        sblocca();
        EditTest::TearDown();
    }

    // The window on `pagina` over a job that another connection then holds locked; the
    // window's own store gives up at once instead of waiting for the lock.
    Parametri& apriBloccato(int pagina) {
        Parametri& p = apriSu(pagina);
        sqlite3_busy_timeout(DbLavoro->handle(), 0);
        prima = mostrato();
        lavoroPrima = contenuto();
        EXPECT_EQ(sqlite3_open(job.path().toUtf8().constData(), &blocco), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(blocco, "BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr), SQLITE_OK);
        return p;
    }
    void sblocca() {
        if (!blocco) return;
        sqlite3_exec(blocco, "ROLLBACK;", nullptr, nullptr, nullptr);
        sqlite3_close(blocco);
        blocco = nullptr;
    }

    // Everything the window shows of units 1 and 3 and of the rooms on show.
    QStringList mostrato() const {
        QStringList out;
        for (int i = 0; i < 4; ++i)
            out << u"Dati(%1)=%2"_qs.arg(i).arg(w->Dati(i)->text());
        for (int k = 0; k < 10; ++k)
            out << u"Check1(%1)=%2"_qs.arg(k).arg(w->Check1(k)->isChecked());
        for (int r = 1; r < w->UI()->Rows(); ++r)
            out << u"UI "_qs + riga(*w->UI(), r).join(u'|');
        for (int r = 1; r < w->TabFlex()->Rows(); ++r)
            out << u"TabFlex "_qs + riga(*w->TabFlex(), r).join(u'|');
        for (const QString& n : {u"UI:1"_qs, u"UI:3"_qs, u"UI:1_V:1"_qs})
            out << n + u'=' + testoNodo(n) + u'<' + padre(n);
        return out;
    }
    // One error box, the window showing what it showed, the job file unchanged.
    void expectRimessoComEra() {
        EXPECT_EQ(dialogs.messages().size(), 1) << dialogs.messages().join(u'\n').toStdString();
        EXPECT_EQ(mostrato(), prima);
        sblocca();
        EXPECT_EQ(contenuto(), lavoroPrima);
    }

    ErroreInFinestra errore{dialogs};
    sqlite3* blocco = nullptr;
    QStringList prima;
    QStringList lavoroPrima;
};

TEST_F(FailedStoreTest, AnEditedDetailBoxIsPutBackWithOneErrorBox) {
    struct Caso {
        int box;
        QString aggiunta;
    };
    for (const Caso& c : {Caso{0, u"-x"_qs}, Caso{1, u"-x"_qs}, Caso{3, u"5"_qs}}) {
        SCOPED_TRACE(c.box);
        Parametri& p = apriBloccato(1);
        p.Dati(c.box)->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        premi(Qt::Key_End);
        digita(c.aggiunta);
        premi(Qt::Key_Tab);
        expectRimessoComEra();
        // Leaving the next box, unchanged, stores nothing and shows nothing more.
        premi(Qt::Key_Tab);
        EXPECT_EQ(dialogs.messages().size(), 1);
        chiudi();
        dialogs.shown.clear();
    }
}

TEST_F(FailedStoreTest, ATickedOrClearedTableIsPutBack) {
    for (int k : {0, 2}) {
        SCOPED_TRACE(k);
        Parametri& p = apriBloccato(1);
        p.Check1(k)->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        premi(Qt::Key_Space);
        EXPECT_TRUE(p.Check1(k)->isChecked());
        expectRimessoComEra();
        chiudi();
        dialogs.shown.clear();
    }
}

TEST_F(FailedStoreTest, AStaircaseChosenOnTheDetailPageIsPutBack) {
    Parametri& p = apriBloccato(1);
    doppioClic(p.Dati(2));
    ASSERT_TRUE(p.Combo1()->isVisible());
    premi(Qt::Key_Down);  // from A to B
    EXPECT_EQ(p.Dati(2)->text(), u"A");
    EXPECT_TRUE(p.Combo1()->isHidden());
    expectRimessoComEra();
}

TEST_F(FailedStoreTest, AStaircaseChosenInTheUnitListIsPutBack) {
    Parametri& p = apriBloccato(0);
    cella(p.UI(), 1, 3);
    premi(Qt::Key_F2);
    ASSERT_TRUE(p.Combo2()->isVisible());
    premi(Qt::Key_Down);
    EXPECT_EQ(p.UI()->TextMatrix(1, 3), u"A");
    expectRimessoComEra();
}

TEST_F(FailedStoreTest, ACoefficientChosenForARoomIsPutBack) {
    Parametri& p = apriBloccato(2);
    cella(p.TabFlex(), 1, 3);
    premi(Qt::Key_F2);
    ASSERT_TRUE(p.Coeff()->isVisible());
    premi(Qt::Key_Down);
    EXPECT_EQ(p.TabFlex()->TextMatrix(1, 3), u"[N]");
    expectRimessoComEra();
}

TEST_F(FailedStoreTest, AnEditedCellOfEitherGridIsPutBack) {
    struct Caso {
        int pagina;
        int col;
        QString testo;
    };
    // Unit 1's reference and level, room 1's name and area.
    for (const Caso& c : {Caso{0, 1, u"Terzo"_qs}, Caso{0, 2, u"quinto"_qs},
                          Caso{2, 1, u"Salone"_qs}, Caso{2, 2, u"7"_qs}}) {
        SCOPED_TRACE(c.testo.toStdString());
        Parametri& p = apriBloccato(c.pagina);
        platform::FlexGrid* g = c.pagina == 0 ? p.UI() : p.TabFlex();
        cella(g, 1, c.col);
        digita(c.testo);
        premi(Qt::Key_Return);
        EXPECT_TRUE(g->hasFocus());
        expectRimessoComEra();
        chiudi();
        dialogs.shown.clear();
    }
}

TEST_F(FailedStoreTest, AToggledFlagCellIsPutBackWithItsDetailBox) {
    Parametri& p = apriBloccato(0);
    cella(p.UI(), 1, 7);  // T3, ticked for unit 1
    premi(Qt::Key_F2);
    EXPECT_EQ(p.UI()->TextMatrix(1, 7), u"X");
    EXPECT_TRUE(p.Check1(2)->isChecked());
    expectRimessoComEra();
}

}  // namespace
