// The detail page of the building window: its boxes, membership boxes and staircase chooser,
// each change found in the job file.

#include "EditFixture.h"

using namespace testing_building;

namespace {

// Types into the detail page's boxes, ticks its table boxes and uses its staircase chooser, then
// checks the job file, the unit list's row and the tree node. A text box stores when the focus
// leaves it or the window closes, a tick or a staircase choice at once. The page writes to the
// unit it shows, at first unit 1, whichever row or node is current elsewhere. The write counter
// restarts once the page is open, so expected counts cover the test's own edits.
class DetailTest : public EditTest {
protected:
    Parametri& apriDettaglio() {
        Parametri& p = apriSu(1);
        contaDaOra();
        return p;
    }
    // Focus into box i, its text replaced by `testo` as typed, then the next control.
    static void scriviIn(QLineEdit* box, const QString& testo) {
        box->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        box->selectAll();
        // Typing an empty string would send no key and leave the selected text in place, so Delete
        // clears it.
        if (testo.isEmpty())
            premi(Qt::Key_Delete);
        else
            digita(testo);
        // Tab moves the focus away, which is what makes the box compare its text and store.
        premi(Qt::Key_Tab);
    }
    // A membership box ticked or cleared with the space bar.
    static void spunta(QCheckBox* box) {
        box->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        premi(Qt::Key_Space);
    }
};

TEST_F(DetailTest, ABoxStoresOnLeavingOnlyWhenItsTextChanged) {
    Parametri& p = apriDettaglio();
    scriviIn(p.Dati(1), u"terra"_qs);
    // The box was retyped with the text it already had, so keystrokes alone do not count as a
    // change; the text on leaving does.
    EXPECT_EQ(scritture(), 0);

    scriviIn(p.Dati(1), u"Terra"_qs);  // a change of case counts
    EXPECT_EQ(campoUI(1, 3).toString(), u"Terra");
    EXPECT_EQ(p.UI()->TextMatrix(1, 2), u"Terra");
    EXPECT_EQ(scritture(), 1);

    // Enter moves on as Tab does, and stores the same way.
    p.Dati(3)->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    p.Dati(3)->selectAll();
    digita(u"2.95"_qs);
    premi(Qt::Key_Return);
    // Box 2 lies between these fields in number but not in the path: Enter in box 3 goes straight
    // to the first table box.
    EXPECT_TRUE(p.Check1(0)->hasFocus());
    EXPECT_EQ(campoUI(1, 5).toString(), u"2.95");
    EXPECT_EQ(p.UI()->TextMatrix(1, 4), u"2.95");
}

TEST_F(DetailTest, ClosingTheWindowStoresTheBoxBeingTyped) {
    Parametri& p = apriDettaglio();
    p.Dati(3)->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    p.Dati(3)->selectAll();
    digita(u"3.20"_qs);
    // The focus is still in the box here, so closing has to store the text without the usual step
    // of leaving it.
    chiudi();
    EXPECT_EQ(campoUI(1, 5).toString(), u"3.20");
}

TEST_F(DetailTest, AnEmptiedReferenceStoresNullAndNamesTheNodeWithADash) {
    Parametri& p = apriDettaglio();
    scriviIn(p.Dati(0), QString());
    // Empty text becomes null in the job file, while the list shows an empty cell and the tree a
    // dash, so the node keeps something visible to click.
    EXPECT_TRUE(campoUI(1, 2).isNull());
    EXPECT_EQ(p.UI()->TextMatrix(1, 1), u"");
    EXPECT_EQ(testoNodo(u"UI:1"_qs), u"-");

    scriviIn(p.Dati(0), u"Attico"_qs);
    EXPECT_EQ(campoUI(1, 2).toString(), u"Attico");
    EXPECT_EQ(testoNodo(u"UI:1"_qs), u"Attico");
}

TEST_F(DetailTest, TheBoxOfTableThreeSetsItsColumnAndItsFlagCharacter) {
    Parametri& p = apriDettaglio();
    ASSERT_TRUE(p.Check1(2)->isChecked());
    spunta(p.Check1(2));
    // Box 2 is the third of ten characters. Clearing it leaves the X of the first table and the
    // field's full length; ticking it again restores both marks.
    EXPECT_EQ(campoUI(1, 6).toString(), u"X         ");
    EXPECT_EQ(p.UI()->TextMatrix(1, 7), u"");
    spunta(p.Check1(2));
    EXPECT_EQ(campoUI(1, 6).toString(), u"X X       ");
    EXPECT_EQ(p.UI()->TextMatrix(1, 7), u"X");
    EXPECT_EQ(scritture(), 2);
}

TEST_F(DetailTest, ShowingAnotherUnitFillsThePageAndStoresNothing) {
    Parametri& p = apriDettaglio();
    clicNodo(u"UI:3"_qs);
    EXPECT_EQ(p.Dati(0)->text(), u"Terza");
    EXPECT_FALSE(p.Check1(0)->isChecked());
    clicNodo(u"UI:1"_qs);
    EXPECT_TRUE(p.Check1(2)->isChecked());
    // Filling the page changes texts and ticks from code. If those changes were taken for the
    // user's, moving between units would write to the job.
    EXPECT_EQ(scritture(), 0);
}

// The page stores into the unit it shows, also when the unit list's current row is another
// unit's or a filter hides the shown unit's row.
TEST_F(DetailTest, EditsGoToTheUnitOnShowWhateverRowTheListHasCurrent) {
    Parametri& p = apriDettaglio();
    // The list's current row and the unit on show are separate: setRow moves the first alone, so
    // the page must not use the row to find its unit.
    p.UI()->setRow(3);  // moved by keyboard: unit 3, while unit 1 stays on show
    scriviIn(p.Dati(1), u"rialzato"_qs);
    EXPECT_EQ(campoUI(1, 3).toString(), u"rialzato");
    EXPECT_EQ(campoUI(3, 3).toString(), u"2");

    p.tbsOptions()->setCurrentIndex(0);
    scegli(p.CodScala(), 2);  // staircase B: only unit 3 is listed
    ASSERT_EQ(colonna0(*p.UI()), QStringList{u"3"_qs});
    p.tbsOptions()->setCurrentIndex(1);
    scriviIn(p.Dati(0), u"Altra"_qs);
    spunta(p.Check1(0));
    EXPECT_EQ(campoUI(1, 2).toString(), u"Altra");
    // Unit 1 started with the first and third tables marked, so clearing the first leaves two
    // blanks, an X and seven blanks.
    EXPECT_EQ(campoUI(1, 6).toString(), u"  X       ");
    EXPECT_EQ(testoNodo(u"UI:1"_qs), u"Altra");
    EXPECT_EQ(campoUI(3, 2).toString(), u"Terza");
    EXPECT_TRUE(campoUI(3, 6).isNull());
    // Row 1 holds unit 3 under the filter. Updating the list by unit 1's old row number would put
    // "Altra" here.
    EXPECT_EQ(p.UI()->TextMatrix(1, 1), u"Terza");
}

TEST_F(DetailTest, OnlyTheStaircaseBoxOpensAChooserAndItTakesNoKey) {
    Parametri& p = apriDettaglio();
    for (int i : {0, 1, 3}) {
        doppioClic(p.Dati(i));
        EXPECT_TRUE(p.Combo1()->isHidden()) << i;
    }
    p.Dati(2)->setFocus(Qt::TabFocusReason);
    digita(u"B"_qs);
    // Typing is ignored in this box; the code changes through the chooser, so a code outside the
    // list cannot be typed in.
    EXPECT_EQ(p.Dati(2)->text(), u"A");
    doppioClic(p.Dati(2));
    EXPECT_TRUE(p.Combo1()->isVisible());
    // The chooser takes the place of the box, which is hidden until the choice is made or given
    // up.
    EXPECT_TRUE(p.Dati(2)->isHidden());
    EXPECT_EQ(p.Combo1()->currentText(), u"A");
    EXPECT_EQ(p.Aggiornamento(), 0);
}

TEST_F(DetailTest, ChoosingAStaircaseStoresItAndMovesTheUnitWithItsRooms) {
    Parametri& p = apriDettaglio();
    doppioClic(p.Dati(2));
    premi(Qt::Key_Down);  // from A to B
    EXPECT_EQ(campoUI(1, 4).toString(), u"B");
    EXPECT_EQ(p.UI()->TextMatrix(1, 3), u"B");
    EXPECT_EQ(p.Dati(2)->text(), u"B");
    EXPECT_TRUE(p.Combo1()->isHidden());
    EXPECT_TRUE(p.Dati(2)->hasFocus());
    EXPECT_EQ(padre(u"UI:1"_qs), u"Scala_B");
    EXPECT_EQ(padre(u"UI:1_V:1"_qs), u"UI:1");
    EXPECT_EQ(padre(u"UI:1_V:2"_qs), u"UI:1");
    // Leaving the box after the choice must not store B again, hence still one write.
    premi(Qt::Key_Tab);
    EXPECT_EQ(scritture(), 1);

    // The blank entry: no staircase.
    doppioClic(p.Dati(2));
    EXPECT_EQ(p.Combo1()->currentText(), u"B");
    premi(Qt::Key_Home);
    EXPECT_TRUE(campoUI(1, 4).isNull());
    EXPECT_EQ(p.Dati(2)->text(), u"");
    EXPECT_EQ(padre(u"UI:1"_qs), u"Scala_");

    // Opened on a unit without staircase, the blank entry is preselected.
    doppioClic(p.Dati(2));
    // Entry 0 is the blank one, so a null code finds its match there and not on a real staircase.
    EXPECT_EQ(p.Combo1()->currentIndex(), 0);
}

TEST_F(DetailTest, LeavingTheChooserWithoutAChoiceKeepsTheCode) {
    Parametri& p = apriDettaglio();
    doppioClic(p.Dati(2));
    premi(Qt::Key_Tab);
    EXPECT_TRUE(p.Combo1()->isHidden());
    // Both ways out, Tab and Esc, have to bring the hidden box back with its old code and leave
    // the node where it was.
    EXPECT_FALSE(p.Dati(2)->isHidden());
    EXPECT_EQ(p.Dati(2)->text(), u"A");
    doppioClic(p.Dati(2));
    premi(Qt::Key_Escape);
    EXPECT_TRUE(p.Combo1()->isHidden());
    EXPECT_EQ(p.Aggiornamento(), 0);
    EXPECT_EQ(scritture(), 0);
    EXPECT_EQ(padre(u"UI:1"_qs), u"Scala_A");
}

TEST_F(DetailTest, ACodeLongerThanTheUnitsFieldIsRefusedAndNothingIsStored) {
    Parametri& p = apriDettaglio();
    doppioClic(p.Dati(2));
    premi(Qt::Key_End);  // CDEF
    // The code is in the list but too long for the unit's field. It is refused before the update,
    // so box, field and node all keep A.
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages().value(0).contains(u"CDEF"_qs));
    EXPECT_EQ(p.Dati(2)->text(), u"A");
    EXPECT_EQ(campoUI(1, 4).toString(), u"A");
    EXPECT_EQ(padre(u"UI:1"_qs), u"Scala_A");
    EXPECT_EQ(scritture(), 0);
}

TEST_F(DetailTest, AStaircaseChosenAfterAClickOnARootMovesTheUnitOnShow) {
    Parametri& p = apriDettaglio();
    clicNodo(u"Scala_B"_qs);
    // A staircase root becomes the tree's selection while the page still shows unit 1. A move
    // based on the selected node would go wrong here.
    ASSERT_EQ(chiaveSelezionata(p), u"Scala_B");
    doppioClic(p.Dati(2));
    premi(Qt::Key_Up);  // from A to the blank entry
    EXPECT_TRUE(campoUI(1, 4).isNull());
    EXPECT_EQ(padre(u"UI:1"_qs), u"Scala_");
    // Unit 3 hangs under the selected root and must stay there.
    EXPECT_EQ(padre(u"UI:3"_qs), u"Scala_B");
}

TEST_F(DetailTest, AFailingStoreShowsTheErrorBoxAndTheBoxTheStoredText) {
    Parametri& p = apriDettaglio();
    // The trigger makes any update of the units table fail while reading still works, so the page
    // can fetch the stored text again.
    ASSERT_EQ(sqlite3_exec(job.db().handle(),
                           "CREATE TRIGGER no BEFORE UPDATE ON [Unità immobiliari] "
                           "BEGIN SELECT RAISE(ABORT, 'read only'); END",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    scriviIn(p.Dati(1), u"nuovo"_qs);
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages().value(0).startsWith(u"The following Error occurred:"));
    // After the error the box and the list go back to "terra", what the job holds, instead of
    // showing text that was not saved.
    EXPECT_EQ(p.Dati(1)->text(), u"terra");
    EXPECT_EQ(p.UI()->TextMatrix(1, 2), u"terra");
    EXPECT_EQ(campoUI(1, 3).toString(), u"terra");
}

}  // namespace
