// In-cell editing of the building window's units and rooms grids: the overlay editors, the
// staircase and coefficient choosers and the flag columns, each change found in the job file.

#include "EditFixture.h"

using namespace testing_building;

namespace {

// Drives the units and rooms grids with simulated keys and clicks, then compares the cell, the job
// file, the tree node and the detail page. Each test opens the window on page 0 or 2 through its
// fixture class, which restarts the write counter, so scritture() counts from an open window. Unit
// 1 is on show at first, which makes edits to rows 2 and 3 the counter-case for the detail page.
// In the units grid, columns 1 to 4 map to field column + 1 and box Dati(column - 1); in the rooms
// grid, columns 1 to 3 map to field column + 2.
class UnitsGridTest : public EditTest {
protected:
    Parametri& apriElenco() {
        Parametri& p = apriSu(0);
        contaDaOra();
        return p;
    }
};

// Rooms belong to the unit on show, so campoVano takes unit, room and field: campoVano(1, 2, 4) is
// row 2, column 2 of the grid while unit 1 is shown.
class RoomsGridTest : public EditTest {
protected:
    Parametri& apriVani() {
        Parametri& p = apriSu(2);
        contaDaOra();
        return p;
    }
};

TEST_F(UnitsGridTest, ADoubleClickOpensTheCellTextAndEscStoresNothing) {
    Parametri& p = apriElenco();
    const QPoint punto = centro(p.UI(), 2, 1);
    clic(p.UI()->viewport(), punto);
    doppioClic(p.UI()->viewport(), punto);
    ASSERT_TRUE(txtEdit1()->isVisible());
    EXPECT_EQ(txtEdit1()->text(), u"Seconda");
    // Position 7 is the end of "Seconda": a double click opens the text for appending, unlike a
    // first key, which may replace it.
    EXPECT_EQ(txtEdit1()->cursorPosition(), 7);
    EXPECT_EQ(QApplication::focusWidget(), txtEdit1());
    digita(u"bis"_qs);
    premi(Qt::Key_Escape);
    EXPECT_FALSE(txtEdit1()->isVisible());
    EXPECT_EQ(p.UI()->TextMatrix(2, 1), u"Seconda");
    EXPECT_EQ(campoUI(2, 2).toString(), u"Seconda");
    EXPECT_EQ(scritture(), 0);
}

TEST_F(UnitsGridTest, TheFirstKeyBecomesTheTextWhereTheColumnTakesIt) {
    Parametri& p = apriElenco();
    struct Caso {
        int col;
        QString tasto, atteso;
    } casi[] = {{4, u"7"_qs, u"7"_qs}, {4, u"x"_qs, u"3.10"_qs}, {1, u"x"_qs, u"x"_qs}};
    for (const Caso& c : casi) {
        cella(p.UI(), 1, c.col);
        digita(c.tasto);
        EXPECT_EQ(txtEdit1()->text(), c.atteso) << c.col << c.tasto.toStdString();
        // Esc closes the editor without storing, so the next case starts from the unchanged row
        // and the final count can stay 0.
        premi(Qt::Key_Escape);
    }
    EXPECT_EQ(scritture(), 0);
}

TEST_F(UnitsGridTest, EnterStoresOnceThenMovesOnAndStaysInTheLastRow) {
    Parametri& p = apriElenco();
    cella(p.UI(), 1, 1);
    digita(u"Nuova"_qs);
    // The form's key preview is off while the editor is in use and back on once Enter has closed
    // it; left off, the form would no longer see keys before its controls.
    EXPECT_FALSE(p.KeyPreview());
    premi(Qt::Key_Return);
    EXPECT_TRUE(p.KeyPreview());
    EXPECT_EQ(campoUI(1, 2).toString(), u"Nuova");
    EXPECT_EQ(testoNodo(u"UI:1"_qs), u"Nuova");
    EXPECT_EQ(p.Dati(0)->text(), u"Nuova");
    EXPECT_EQ(scritture(), 1);
    EXPECT_EQ(p.UI()->Col(), 1);
    // The first Enter belonged to the editor and left the column at 1. This one reaches the grid
    // itself and moves to column 2.
    premi(Qt::Key_Return);
    EXPECT_EQ(p.UI()->Col(), 2);

    // Column 14 is where Enter wraps: from row 1 it goes to row 2, column 1. From row 3 there is
    // no further unit, so the row stays, the column returns to 1 and Rows() remains 4, the header
    // plus three units.
    p.UI()->setCol(14);
    premi(Qt::Key_Return);
    EXPECT_EQ(p.UI()->Row(), 2);
    EXPECT_EQ(p.UI()->Col(), 1);
    p.UI()->setRow(3);
    p.UI()->setCol(14);
    premi(Qt::Key_Return);
    EXPECT_EQ(p.UI()->Row(), 3);
    EXPECT_EQ(p.UI()->Col(), 1);
    EXPECT_EQ(p.UI()->Rows(), 4);

    // The same text as the cell's stores nothing.
    premi(Qt::Key_F2);
    premi(Qt::Key_Return);
    EXPECT_EQ(scritture(), 1);
}

TEST_F(UnitsGridTest, UpAndDownStoreAndStayWithinTheDataRows) {
    Parametri& p = apriElenco();
    cella(p.UI(), 1, 2);
    digita(u"p1"_qs);
    // Row 0 is the header, so Up from row 1 stores the text and leaves the row at 1. Down from row
    // 3 is held in the same way.
    premi(Qt::Key_Up);
    EXPECT_EQ(p.UI()->Row(), 1);
    cella(p.UI(), 3, 4);
    digita(u"2.80"_qs);
    premi(Qt::Key_Down);
    EXPECT_EQ(p.UI()->Row(), 3);
    cella(p.UI(), 3, 2);
    digita(u"p3"_qs);
    premi(Qt::Key_Up);
    EXPECT_EQ(p.UI()->Row(), 2);
    EXPECT_EQ(p.UI()->Col(), 2);
    EXPECT_EQ(campoUI(1, 3).toString(), u"p1");
    EXPECT_EQ(campoUI(3, 5).toString(), u"2.80");
    EXPECT_EQ(campoUI(3, 3).toString(), u"p3");
    // Up from row 3 ended on row 2, whose own level must still be 1: the text goes to the row it
    // was typed in, not to the row moved to.
    EXPECT_EQ(campoUI(2, 3).toString(), u"1");
}

TEST_F(UnitsGridTest, ThePagesKeyIsTheEditorsWhileItHasTheFocus) {
    Parametri& p = apriElenco();
    cella(p.UI(), 2, 1);
    digita(u"a"_qs);
    // Ctrl+Tab normally turns the page. With the editor focused the index must stay 0; after Esc
    // the same key takes it to 1.
    premi(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(p.tbsOptions()->currentIndex(), 0);
    premi(Qt::Key_Escape);
    premi(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(p.tbsOptions()->currentIndex(), 1);
}

TEST_F(UnitsGridTest, AnEditLeftPendingIsStoredInItsCellWhenTheGridIsClickedAgain) {
    Parametri& p = apriElenco();
    const QPoint altrove = centro(p.UI(), 3, 2);
    cella(p.UI(), 2, 2);
    digita(u"ammezzato"_qs);
    // Losing the focus to another control neither closes the editor nor stores. The pending text
    // waits for the next action on the grid.
    clic(p.Livello());
    EXPECT_TRUE(txtEdit1()->isVisible());
    EXPECT_EQ(scritture(), 0);
    clic(p.UI()->viewport(), altrove);
    EXPECT_FALSE(txtEdit1()->isVisible());
    EXPECT_EQ(campoUI(2, 3).toString(), u"ammezzato");
    // The click lands on row 3, but the text belongs to row 2. Storing after the current cell had
    // moved would overwrite this 2.
    EXPECT_EQ(campoUI(3, 3).toString(), u"2");
    EXPECT_EQ(p.UI()->TextMatrix(2, 2), u"ammezzato");
}

TEST_F(UnitsGridTest, AnEditPendingWhenAFilterRefillsTheListStaysWithItsUnit) {
    Parametri& p = apriElenco();
    cella(p.UI(), 1, 2);
    digita(u"soppalco"_qs);
    scegli(p.CodScala(), 2);  // staircase B: unit 3 comes into row 1
    ASSERT_EQ(colonna0(*p.UI()), QStringList{u"3"_qs});
    EXPECT_FALSE(txtEdit1()->isVisible());
    // The pending text must be tied to unit 1 and not to row 1, because the refill puts unit 3
    // into that row. Stored by row number, "soppalco" would end up in unit 3.
    EXPECT_EQ(campoUI(1, 3).toString(), u"soppalco");
    EXPECT_EQ(campoUI(3, 3).toString(), u"2");
    EXPECT_EQ(p.UI()->TextMatrix(1, 2), u"2");
}

TEST_F(UnitsGridTest, AnEditPendingWhenTheTreeShowsAnotherUnitStaysWithItsUnit) {
    Parametri& p = apriElenco();
    clicNodo(u"UI:3"_qs);
    QApplication::processEvents();
    cella(p.UI(), 3, 1);
    digita(u"Terzo"_qs);
    clicNodo(u"UI:1"_qs);  // row 1 becomes the list's current row
    QApplication::processEvents();
    EXPECT_FALSE(txtEdit1()->isVisible());
    // A further click on the grid gives a leftover edit its chance to be stored a second time or
    // in the wrong unit; the count of 1 at the end rules that out.
    clic(p.UI()->viewport(), centro(p.UI(), 2, 2));
    EXPECT_EQ(campoUI(3, 2).toString(), u"Terzo");
    EXPECT_EQ(campoUI(1, 2).toString(), u"Prima");
    EXPECT_EQ(p.UI()->TextMatrix(3, 1), u"Terzo");
    EXPECT_EQ(p.UI()->TextMatrix(1, 1), u"Prima");
    EXPECT_EQ(testoNodo(u"UI:3"_qs), u"Terzo");
    EXPECT_EQ(testoNodo(u"UI:1"_qs), u"Prima");
    EXPECT_EQ(scritture(), 1);
}

TEST_F(UnitsGridTest, AnEditOfTheUnitOnShowReachesEveryDetailBoxThatShowsItsColumn) {
    Parametri& p = apriElenco();
    ASSERT_EQ(p.TabFlex()->Tag(), u"1");
    struct Caso {
        int col;
        QString testo;
    } casi[] = {{1, u"Nuova"_qs}, {2, u"rialzato"_qs}, {4, u"285"_qs}};
    for (const Caso& c : casi) {
        cella(p.UI(), 1, c.col);
        digita(c.testo);
        premi(Qt::Key_Return);
        EXPECT_EQ(p.Dati(c.col - 1)->text(), c.testo) << c.col;
        EXPECT_EQ(campoUI(1, c.col + 1).toString(), c.testo) << c.col;
    }
    // Unit 3 is not on show: its H is stored, the detail page keeps the one of unit 1.
    cella(p.UI(), 3, 4);
    digita(u"310"_qs);
    premi(Qt::Key_Return);
    EXPECT_EQ(campoUI(3, 5).toString(), u"310");
    EXPECT_EQ(p.Dati(3)->text(), u"285");
    // Three edits of unit 1 and one of unit 3, one write each.
    EXPECT_EQ(scritture(), 4);
}

TEST_F(UnitsGridTest, AFlagTogglesForANamedTableOnlyWithItsDetailBox) {
    Parametri& p = apriElenco();
    cella(p.UI(), 1, 7);  // T3, "Ascensore"
    premi(Qt::Key_F2);
    EXPECT_EQ(p.UI()->TextMatrix(1, 7), u"");
    EXPECT_FALSE(p.Check1(2)->isChecked());
    // Field 6 holds ten characters, one per table. Column 7 is T3, the third character, so
    // clearing it turns "X X" plus padding into a single X followed by nine blanks.
    EXPECT_EQ(campoUI(1, 6).toString(), u"X         ");
    EXPECT_EQ(scritture(), 1);
    digita(u"a"_qs);
    EXPECT_EQ(p.UI()->TextMatrix(1, 7), u"X");
    EXPECT_TRUE(p.Check1(2)->isChecked());
    EXPECT_EQ(campoUI(1, 6).toString(), u"X X       ");

    // A table without a name cannot be toggled, by key or by double click: the cell keeps its
    // blank and the count stays at 2.
    p.UI()->setCol(6);  // T2: no name
    premi(Qt::Key_F2);
    doppioClic(p.UI()->viewport(), centro(p.UI(), 1, 6));
    EXPECT_EQ(p.UI()->TextMatrix(1, 6), u" ");
    EXPECT_EQ(scritture(), 2);

    // A unit other than the one on show: its flags change, the detail page stays.
    cella(p.UI(), 3, 5);
    premi(Qt::Key_F2);
    EXPECT_EQ(campoUI(3, 6).toString(), u"X         ");
    // Box 0 stands for the same table as column 5, but it shows unit 1 and so keeps its tick while
    // unit 3 changes.
    EXPECT_TRUE(p.Check1(0)->isChecked());
    EXPECT_EQ(p.Dati(0)->text(), u"Prima");
}

TEST_F(UnitsGridTest, TheStaircaseChooserStoresTheCodeAndMovesTheNode) {
    Parametri& p = apriElenco();
    cella(p.UI(), 1, 3);
    digita(u"b"_qs);  // a key opens the chooser and is not handed on to it
    ASSERT_TRUE(p.Combo2()->isVisible());
    // Had the b been passed on, the list would have jumped to B. It still stands on A, the unit's
    // stored code.
    EXPECT_EQ(p.Combo2()->currentText(), u"A");
    EXPECT_EQ(p.Aggiornamento(), 0);
    // A single arrow key is already a choice: it stores B, closes the chooser and gives the focus
    // back to the grid.
    premi(Qt::Key_Down);
    EXPECT_TRUE(p.Combo2()->isHidden());
    EXPECT_TRUE(p.UI()->hasFocus());
    EXPECT_EQ(p.UI()->TextMatrix(1, 3), u"B");
    EXPECT_EQ(p.Dati(2)->text(), u"B");
    EXPECT_EQ(campoUI(1, 4).toString(), u"B");
    EXPECT_EQ(padre(u"UI:1"_qs), u"Scala_B");
    // The rooms hang below their unit's node, so moving the unit to another staircase must bring
    // them along.
    EXPECT_EQ(padre(u"UI:1_V:2"_qs), u"UI:1");

    // Unit 2 is not on show: its row and node follow, the detail page does not.
    cella(p.UI(), 2, 3);
    premi(Qt::Key_F2);
    EXPECT_EQ(p.Combo2()->currentIndex(), 0);
    premi(Qt::Key_Down);
    EXPECT_EQ(campoUI(2, 4).toString(), u"A");
    EXPECT_EQ(padre(u"UI:2"_qs), u"Scala_A");
    EXPECT_EQ(p.Dati(2)->text(), u"B");

    // The blank item empties the code; Esc stores nothing.
    cella(p.UI(), 1, 3);
    premi(Qt::Key_F2);
    premi(Qt::Key_Home);
    // No staircase is stored as null, not as empty text, and the unit moves under the root whose
    // key is "Scala_" with nothing after it.
    EXPECT_TRUE(campoUI(1, 4).isNull());
    EXPECT_EQ(p.Dati(2)->text(), u"");
    EXPECT_EQ(padre(u"UI:1"_qs), u"Scala_");
    const int prima = scritture();
    premi(Qt::Key_F2);
    premi(Qt::Key_Escape);
    EXPECT_TRUE(p.Combo2()->isHidden());
    EXPECT_EQ(scritture(), prima);

    // A code the unit's field cannot hold.
    premi(Qt::Key_F2);
    premi(Qt::Key_End);
    // The refusal comes before any write: one message, the cell still empty from the step above,
    // and an unchanged count.
    EXPECT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(p.UI()->TextMatrix(1, 3), u"");
    EXPECT_EQ(scritture(), prima);
}

TEST_F(RoomsGridTest, ARoomCellIsStoredInItsRoomAndNamesItsNode) {
    Parametri& p = apriVani();
    cella(p.TabFlex(), 2, 1);
    digita(u"Cucina"_qs);
    premi(Qt::Key_Return);
    EXPECT_EQ(campoVano(1, 2, 3).toString(), u"Cucina");
    EXPECT_EQ(testoNodo(u"UI:1_V:2"_qs), u"Cucina");
    EXPECT_TRUE(p.TabFlex()->hasFocus());
    // The second Enter moves from column 1 to the numeric column 2.
    premi(Qt::Key_Return);
    digita(u"x9"_qs);  // the numeric column opens on x with the cell's text
    // The x is dropped but opens the editor on 12, and the 9 is then appended, giving 129.
    EXPECT_EQ(txtEdit()->text(), u"129");
    premi(Qt::Key_Down);
    EXPECT_EQ(campoVano(1, 2, 4).toString(), u"129");
    EXPECT_EQ(scritture(), 2);
}

TEST_F(RoomsGridTest, AnEditPendingWhenAnotherUnitIsShownStaysWithItsRoom) {
    Parametri& p = apriVani();
    cella(p.TabFlex(), 1, 1);
    digita(u"Bagno grande"_qs);
    clicNodo(u"UI:3"_qs);
    EXPECT_FALSE(txtEdit()->isVisible());
    EXPECT_EQ(campoVano(1, 1, 3).toString(), u"Bagno grande");
    EXPECT_EQ(campoVano(3, 1, 3).toString(), u"Vano 1");
    // Row 1 now shows unit 3's first room. Its untouched name proves the text went to unit 1's
    // room and not to whichever room took over the row.
    EXPECT_EQ(p.TabFlex()->TextMatrix(1, 1), u"Vano 1");
}

TEST_F(RoomsGridTest, TheCoefficientChooserStoresTheCodeOrTheValue) {
    Parametri& p = apriVani();
    cella(p.TabFlex(), 1, 3);
    premi(Qt::Key_F2);
    ASSERT_TRUE(p.Coeff()->isVisible());
    EXPECT_EQ(voci(p.Coeff()), (QStringList{u"[N] 1.00"_qs, u"0.95"_qs}));
    EXPECT_EQ(p.Coeff()->currentIndex(), 0);  // "[N]" begins the first entry
    premi(Qt::Key_Down);
    EXPECT_TRUE(p.Coeff()->isHidden());
    EXPECT_EQ(p.TabFlex()->TextMatrix(1, 3), u"0.95");
    EXPECT_EQ(campoVano(1, 1, 5).toString(), u"0.95");

    premi(Qt::Key_F2);
    EXPECT_EQ(p.Coeff()->currentIndex(), 1);
    premi(Qt::Key_Up);
    // An entry that starts with a bracketed code stores the code alone, "[N]" out of "[N] 1.00".
    // An entry without one stores its value, as 0.95 did above.
    EXPECT_EQ(campoVano(1, 1, 5).toString(), u"[N]");
    EXPECT_EQ(scritture(), 2);

    // A list without entries opens empty; Esc closes it and stores nothing.
    p.TabFlex()->setCol(4);
    premi(Qt::Key_F2);
    EXPECT_EQ(p.Coeff()->count(), 0);
    premi(Qt::Key_Escape);
    EXPECT_TRUE(p.Coeff()->isHidden());
    EXPECT_TRUE(p.TabFlex()->hasFocus());
    EXPECT_EQ(scritture(), 2);
}

TEST_F(RoomsGridTest, AChoiceFromTheOpenedListIsStoredAsWell) {
    Parametri& p = apriVani();
    cella(p.TabFlex(), 2, 3);
    premi(Qt::Key_F2);
    premi(Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(p.Coeff()->view()->isVisible());
    // Opening the list moves the focus to its popup. The chooser must not take that for being
    // left, or it would close before a choice is made.
    EXPECT_TRUE(p.Coeff()->isVisible());
    // The keys go to the popup's view because it, not the combo box, handles them while the list
    // is open.
    QTest::keyClick(p.Coeff()->view(), Qt::Key_Down);
    QTest::keyClick(p.Coeff()->view(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_TRUE(p.Coeff()->isHidden());
    EXPECT_EQ(campoVano(1, 2, 5).toString(), u"0.95");
}

TEST_F(UnitsGridTest, EveryValueIsThereAfterTheWindowIsOpenedAgain) {
    Parametri& p = apriElenco();
    cella(p.UI(), 2, 2);
    digita(u"secondo"_qs);
    premi(Qt::Key_Return);
    p.tbsOptions()->setCurrentIndex(2);
    cella(p.TabFlex(), 1, 2);
    digita(u"5.25"_qs);
    premi(Qt::Key_Return);
    cella(p.TabFlex(), 2, 1);
    digita(u"Studio"_qs);  // left pending in the editor
    // Closing stores the pending edit as well, so "Studio" reaches room 2 without Enter.
    chiudi();
    EXPECT_EQ(campoVano(1, 2, 3).toString(), u"Studio");
    Parametri& q = apriSu(0);
    EXPECT_EQ(q.UI()->TextMatrix(2, 2), u"secondo");
    EXPECT_EQ(q.TabFlex()->TextMatrix(1, 2), u"5.25");
}

}  // namespace
