// What reaches the job from the building window's boxes and cells by every way text comes in:
// the decimal comma of the number fields, pastes, drops and the middle button through the same
// filter as the keys, and the staircase box that only its chooser fills.

#include "EditFixture.h"

#include "support/Pasting.h"

using namespace testing_building;
using testing_support::incolla;
using testing_support::nomeVia;
using testing_support::TutteLeVie;
using testing_support::Via;
using testing_support::viaDisponibile;

namespace {

// In these tests a list column c is stored in unit field c + 1: the height in column 4 reads back
// from field 5.
class BuildingInputTest : public EditTest {
protected:
    Parametri& apriPagina(int pagina) {
        Parametri& p = apriSu(pagina);
        // Counting starts after the window is open and the page turned, so scritture() leaves out
        // whatever those steps write.
        contaDaOra();
        return p;
    }
    // The editor opened with F2 over cell (row, col), its whole text selected with the keys.
    static void apriCella(platform::FlexGrid* g, int row, int col) {
        cella(g, row, col);
        premi(Qt::Key_F2);
        selezionaTutto();
    }
    // The keys go to whatever has the focus, so this serves a cell editor and a box alike; the
    // focus must be set first.
    static void selezionaTutto() {
        premi(Qt::Key_Home);
        premi(Qt::Key_End, Qt::ShiftModifier);
    }
};

TEST_F(BuildingInputTest, TheStaircaseBoxTakesNoPasteNorDropOnlyItsChooser) {
    Parametri& p = apriPagina(1);
    QLineEdit* scala = p.Dati(2);
    for (const Via via : TutteLeVie) {
        if (!viaDisponibile(via)) continue;
        incolla(scala, u"Z"_qs, via);
        EXPECT_EQ(scala->text(), u"A") << nomeVia(via);
        scala->selectAll();
        // QRST is as long as the valid code CDEF and comes in over a selected text, so neither the
        // length nor the replacement lets it through.
        incolla(scala, u"QRST"_qs, via);
        EXPECT_EQ(scala->text(), u"A") << nomeVia(via);
    }
    premi(Qt::Key_Delete);
    premi(Qt::Key_Tab);
    EXPECT_EQ(scala->text(), u"A");
    EXPECT_EQ(campoUI(1, 4).toString(), u"A");
    EXPECT_EQ(p.UI()->TextMatrix(1, 3), u"A");
    // Zero also rules out an A written again over the same A, which the comparisons above could
    // not show.
    EXPECT_EQ(scritture(), 0);
}

TEST_F(BuildingInputTest, HPianoTakesTheNumberFilterWithTheDecimalComma) {
    Parametri& p = apriPagina(1);
    QLineEdit* h = p.Dati(3);
    h->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    premi(Qt::Key_A, Qt::ControlModifier);  // selects, and is no character the filter refuses
    EXPECT_EQ(h->selectedText(), u"3.10");
    EXPECT_EQ(dialogs.beeps, 0);
    // Over the selected 3.10 the 3 replaces it, the comma goes in as a point and 5 follows; x
    // gives the first beep and the second comma the other, as the number already has its point.
    digita(u"3,5x,"_qs);
    EXPECT_EQ(h->text(), u"3.5");
    EXPECT_EQ(dialogs.beeps, 2);
    premi(Qt::Key_Tab);
    EXPECT_EQ(campoUI(1, 5).toString(), u"3.5");
    EXPECT_EQ(p.UI()->TextMatrix(1, 4), u"3.5");

    // A paste that is no number leaves the box as it was.
    incolla(h, u"2,9 m"_qs, Via::CtrlV);
    EXPECT_EQ(h->text(), u"3.5");
    EXPECT_EQ(dialogs.beeps, 3);
    premi(Qt::Key_Tab);
    EXPECT_EQ(campoUI(1, 5).toString(), u"3.5");
    // The one write is 3.5 from the first Tab; leaving the box with an unchanged text stores
    // nothing more.
    EXPECT_EQ(scritture(), 1);
}

TEST_F(BuildingInputTest, AConsistencyTypedWithTheDecimalCommaIsStoredWithThePoint) {
    Parametri& p = apriPagina(2);
    cella(p.TabFlex(), 1, 2);
    // No F2 here: digita looks up the focus widget for each character, so once the first key has
    // opened the editor the others go into it.
    digita(u"14,5"_qs);
    premi(Qt::Key_Return);
    EXPECT_EQ(p.TabFlex()->TextMatrix(1, 2), u"14.5");
    EXPECT_EQ(campoVano(1, 1, 4).toString(), u"14.5");
}

TEST_F(BuildingInputTest, APasteIntoANumberCellIsTakenWholeOrRefusedWithABeep) {
    Parametri& p = apriPagina(0);
    for (const Via via : TutteLeVie) {
        if (!viaDisponibile(via)) continue;
        cella(p.UI(), 1, 4);
        premi(Qt::Key_F2);
        incolla(txtEdit1(), u"abc"_qs, via);
        EXPECT_EQ(txtEdit1()->text(), u"3.10") << nomeVia(via);
        // Return closes the editor, so the next way of pasting starts from a newly opened one; the
        // unchanged 3.10 must not be stored again.
        premi(Qt::Key_Return);
    }
    EXPECT_EQ(campoUI(1, 5).toString(), u"3.10");
    EXPECT_EQ(scritture(), 0);

    apriCella(p.UI(), 2, 4);
    // The line break at the end does not make the text a refused number, and the comma is stored
    // as a point.
    incolla(txtEdit1(), u"2,75\n"_qs, Via::Menu);
    premi(Qt::Key_Return);
    EXPECT_EQ(p.UI()->TextMatrix(2, 4), u"2.75");
    EXPECT_EQ(campoUI(2, 5).toString(), u"2.75");
}

TEST_F(BuildingInputTest, APasteLongerThanTheReferenceIsCutToTwentyThreeInCellAndBox) {
    const QString lungo = u"Appartamento al piano terzo, scala B"_qs;  // 36 characters
    const QString taglio = lungo.left(23);
    Parametri& p = apriPagina(0);
    apriCella(p.UI(), 2, 1);
    incolla(txtEdit1(), lungo, Via::CtrlV);
    EXPECT_EQ(txtEdit1()->text(), taglio);
    premi(Qt::Key_Return);
    EXPECT_EQ(campoUI(2, 2).toString(), taglio);

    p.tbsOptions()->setCurrentIndex(1);
    QApplication::processEvents();
    p.Dati(0)->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    selezionaTutto();
    incolla(p.Dati(0), u"Attico "_qs + lungo, Via::Menu);
    // The 23 characters are "Attico Appartamento al " with a blank at the end, which must survive
    // the store too.
    EXPECT_EQ(p.Dati(0)->text(), (u"Attico "_qs + lungo).left(23));
    premi(Qt::Key_Tab);
    EXPECT_EQ(campoUI(1, 2).toString(), (u"Attico "_qs + lungo).left(23));
}

TEST_F(BuildingInputTest, TabsAndLineBreaksPastedIntoCellsAndBoxesBecomeBlanks) {
    Parametri& p = apriPagina(0);
    apriCella(p.UI(), 1, 2);
    incolla(txtEdit1(), u"piano\tprimo\r\n"_qs, Via::CtrlV);
    premi(Qt::Key_Return);
    EXPECT_EQ(campoUI(1, 3).toString(), u"piano primo  ");
    EXPECT_EQ(p.UI()->TextMatrix(1, 3), u"A") << "the columns stay in place";

    // Clearing table 1 rewrites the ten flags from cells that did not shift.
    p.tbsOptions()->setCurrentIndex(1);
    QApplication::processEvents();
    p.Check1(0)->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    premi(Qt::Key_Space);
    // The flags had X in places 1 and 3; Space clears the first and leaves the third where it was.
    EXPECT_EQ(campoUI(1, 6).toString(), u"  X       ");

    incolla(p.Dati(1), u"\tsotto\n"_qs, Via::Rilascio);
    premi(Qt::Key_Tab);
    // Two blanks left by the earlier paste and one from the tab make the three in the middle; the
    // line break gives the last.
    EXPECT_EQ(campoUI(1, 3).toString(), u"piano primo   sotto ");

    p.tbsOptions()->setCurrentIndex(2);
    QApplication::processEvents();
    apriCella(p.TabFlex(), 1, 1);
    incolla(txtEdit(), u"Sala\tpranzo"_qs, Via::Menu);
    premi(Qt::Key_Return);
    EXPECT_EQ(campoVano(1, 1, 3).toString(), u"Sala pranzo");
}

}  // namespace
