/*
 * Drives the window of the six coefficient lists by keyboard and mouse and checks the grid, the
 * questions asked and the job's "Variabili" row. An edit passes through three places: the cell
 * editor, the grid with Modificato set to 1, and the job once a save is confirmed. The tests check
 * at which step each action takes over, drops or asks about the edit. The base database supplies
 * the descriptions, and the ini file keeps the column widths.
 */
#include "ListsFixture.h"

#include "entry/lists/qt/CoefficientListsWindow.h"

#include <QPlainTextEdit>

using namespace testing_entry;

namespace {

// Background of the even rows; the number column is not shaded.
const QColor Ombra(255, 255, 128);

class CoefficientListsTest : public ListsTest {
protected:
    // Reads field k of the row. Tab t shows list t + 1, so fields 1 to 6 belong to the tabs and
    // field 0 to none of them.
    dao::Value lista(int k) { return campo(QStringLiteral("Variabili"), k); }
};

TEST_F(CoefficientListsTest, ShowsListOneAndEachTabItsOwnListAndDescription) {
    job.setList(1, {{u"1.00"_qs, u"N"_qs, u"Normale"_qs}, {u"0.95"_qs, QString(), u"Ridotta"_qs}});
    job.setList(2, {{u"1.10"_qs}, {u"1.05"_qs}, {u"1.00"_qs}});
    auto w = apri<Variabili>();
    platform::FlexGrid& g = *w->Lavori;

    EXPECT_EQ(w->windowTitle(), u"Dettaglio variabili");
    EXPECT_EQ(w->TabStrip1->count(), 6);
    EXPECT_EQ(w->TabStrip1->tabText(5), u"Piano riduttore");
    EXPECT_EQ(w->Text1->toPlainText(), u"Lista 1");
    EXPECT_EQ(g.Tag(), u"1");
    // Rows() counts the heading, so a list of two lines gives 3.
    EXPECT_EQ(g.Rows(), 3);
    EXPECT_EQ(g.Row(), 1);
    EXPECT_EQ(g.Col(), 1);
    verificaColonne(g, {u"n."_qs, u"Valore"_qs, u"Variabile"_qs, u"Descrizione"_qs}, {7, 7, 1, 1});
    EXPECT_EQ(g.TextMatrix(1, 0), u"1");
    EXPECT_EQ(g.TextMatrix(1, 2), u"N");
    EXPECT_EQ(g.TextMatrix(2, 1), u"0.95");
    EXPECT_EQ(g.TextMatrix(2, 3), u"Ridotta");

    scegliScheda(w->TabStrip1, 1);
    EXPECT_EQ(w->Text1->toPlainText(), u"Lista 2");
    EXPECT_EQ(g.Tag(), u"2");
    EXPECT_EQ(g.Rows(), 4);
    EXPECT_EQ(g.TextMatrix(3, 1), u"1.00");
    EXPECT_TRUE(g.TextMatrix(2, 2).isEmpty());
    // Changing tab fills the grid again, which must not count as an edit.
    EXPECT_EQ(w->Modificato, 0);
    EXPECT_FALSE(w->BtApplica->isEnabled());
}

TEST_F(CoefficientListsTest, ListOf150LinesShows150NumberedRowsWithTheEvenOnesShaded) {
    QList<QStringList> righe;
    for (int r = 1; r <= 150; ++r)
        righe << QStringList{QString::number(r), QString(), QString()};
    job.setList(4, righe);
    auto w = apri<Variabili>();
    scegliScheda(w->TabStrip1, 3);
    platform::FlexGrid& g = *w->Lavori;
    ASSERT_EQ(g.Rows(), 151);
    EXPECT_EQ(g.TextMatrix(150, 0), u"150");
    EXPECT_EQ(g.TextMatrix(150, 1), u"150");
    EXPECT_EQ(sfondo(g, 150, 3), Ombra);
    EXPECT_EQ(sfondo(g, 2, 1), Ombra);
    EXPECT_NE(sfondo(g, 149, 1), Ombra);
    EXPECT_NE(sfondo(g, 150, 0), Ombra);

    // Nothing of the long list stays behind in the next one shown.
    scegliScheda(w->TabStrip1, 4);
    EXPECT_EQ(g.Rows(), 2);
    EXPECT_TRUE(g.TextMatrix(1, 1).isEmpty());
}

// The row is added as soon as the window opens. A list holding one blank shows a single empty row,
// and closing without edits must leave the blanks as they are.
TEST_F(CoefficientListsTest, EmptyTableGetsARowOfSevenBlanksAndEachListOneEmptyRow) {
    job.db().Execute(QStringLiteral("DELETE * FROM [Variabili]"));
    auto w = apri<Variabili>();
    for (int k = 0; k < 7; ++k)
        EXPECT_EQ(lista(k).toString(), u" ") << k;
    for (int t = 0; t < 6; ++t) {
        scegliScheda(w->TabStrip1, t);
        EXPECT_EQ(w->Lavori->Rows(), 2) << t;
        for (int c = 1; c < 4; ++c)
            EXPECT_TRUE(w->Lavori->TextMatrix(1, c).isEmpty()) << t;
    }
    w->close();
    EXPECT_EQ(domande(), 0);
    for (int k = 0; k < 7; ++k)
        EXPECT_EQ(lista(k).toString(), u" ") << k;
}

// Only the description comes from the base database; the lists are in the job and must show
// without it.
TEST_F(CoefficientListsTest, WithoutTheBaseDatabaseTheListsShowWithNoDescription) {
    job.setList(1, QList<QStringList>{{u"1.00"_qs}});
    DbBase->Close();
    DbBase.reset();
    auto w = apri<Variabili>();
    EXPECT_TRUE(w->Text1->toPlainText().isEmpty());
    EXPECT_EQ(w->Lavori->TextMatrix(1, 1), u"1.00");
}

TEST_F(CoefficientListsTest, ClosingUnchangedAsksNothingAndSavesTheWidthsAtLeast50) {
    // The width without settings is measured before the ini file is written, for comparison with
    // column 1, which has no entry.
    const int progetto = larghezzaSenzaImpostazioni<Variabili>(1);
    scriviIni("[Variabili]\r\nColonna0=30\r\nColonna3=1500\r\n");
    auto w = apri<Variabili>();
    EXPECT_EQ(w->Lavori->ColWidth(1), progetto);
    EXPECT_EQ(w->Lavori->ColWidth(3), 1500);
    clicca(w->BtOK);
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(domande(), 0);
    // The saved 30 is raised to 50 when written back, while 1500 is kept.
    EXPECT_EQ(LeggiIni(u"Variabili"_qs, u"Colonna0"_qs, FileIni()).toString(), u"50");
    EXPECT_EQ(LeggiIni(u"Variabili"_qs, u"Colonna3"_qs, FileIni()).toString(), u"1500");
    EXPECT_EQ(LeggiIni(u"Variabili"_qs, u"Colonna1"_qs, FileIni()).toInt(), std::max(50, progetto));
}

TEST_F(CoefficientListsTest, EditsAreKeptAcrossTabsAndAnnullaDiscardsThemWithoutAsking) {
    const QList<QStringList> righe = {{u"1.00"_qs, u"N"_qs, u"Normale"_qs}};
    job.setList(1, righe);
    auto w = apri<Variabili>();
    platform::FlexGrid& g = *w->Lavori;

    vaiACella(g, 1, 1);
    digita(QStringLiteral("0,9"));
    // Typing enables the button while the editor is still open. The comma typed is turned into a
    // point when Return puts the text into the grid.
    EXPECT_TRUE(w->BtApplica->isEnabled());
    premi(Qt::Key_Return);
    EXPECT_EQ(g.TextMatrix(1, 1), u"0.9");
    EXPECT_EQ(w->Modificato, 1);

    // Esc in the editor drops the edit and leaves the window open.
    vaiACella(g, 1, 3);
    digita(QStringLiteral("z"));
    premi(Qt::Key_Escape);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(g.TextMatrix(1, 3), u"Normale");

    // An edit still open when another list is shown goes into the list it was typed in.
    vaiACella(g, 1, 2);
    digita(QStringLiteral("q"));
    scegliScheda(w->TabStrip1, 2);
    EXPECT_EQ(g.Tag(), u"3");
    // The open edit must land in list 1, not in the same cell of the list now shown.
    EXPECT_TRUE(g.TextMatrix(1, 2).isEmpty());
    scegliScheda(w->TabStrip1, 0);
    EXPECT_EQ(g.TextMatrix(1, 1), u"0.9");
    EXPECT_EQ(g.TextMatrix(1, 2), u"q");

    clicca(w->BtAnnulla);
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(domande(), 0);
    EXPECT_EQ(lista(1).toString(), TempJob::gridText(righe));
}

// Esc depends on the focus: in the editor it drops the edit, on the grid it closes the window and
// discards all changes. The check of the focus makes sure that the second case is tested.
TEST_F(CoefficientListsTest, EscOnTheGridClosesWithoutTheQuestionAndWritesNothing) {
    auto w = apri<Variabili>();
    vaiACella(*w->Lavori, 1, 1);
    digita(QStringLiteral("2"));
    premi(Qt::Key_Return);
    EXPECT_EQ(w->Modificato, 1);
    ASSERT_TRUE(w->Lavori->hasFocus());
    premi(Qt::Key_Escape);
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(domande(), 0);
    EXPECT_EQ(lista(1).toString(), u" ");
}

// Lists 1 and 3 have been shown, so they are written from the grid. List 3 was not edited, yet its
// single blank becomes one row of three empty cells, "\t\t\r\n". Those never shown keep their
// stored value, a Null included.
TEST_F(CoefficientListsTest, ApplyWritesTheShownListsFromTheGridAndTheOthersAsTheyWere) {
    job.setList(0, dao::Value(u"riservato"));
    job.setList(5, dao::Value());
    auto w = apri<Variabili>();
    vaiACella(*w->Lavori, 1, 1);
    digita(QStringLiteral("1.5"));
    premi(Qt::Key_Return);
    scegliScheda(w->TabStrip1, 2);
    scegliScheda(w->TabStrip1, 0);

    dialogs.answerMsgBox(platform::mb::Yes);
    clicca(w->BtApplica);
    EXPECT_EQ(domande(), 1);
    EXPECT_EQ(lista(0).toString(), u"riservato");
    EXPECT_EQ(lista(1).toString(), u"1.5\t\t\r\n");
    EXPECT_EQ(lista(2).toString(), u" ");
    EXPECT_EQ(lista(3).toString(), u"\t\t\r\n");
    EXPECT_EQ(lista(4).toString(), u" ");
    EXPECT_TRUE(lista(5).isNull());
    EXPECT_EQ(lista(6).toString(), u" ");
    EXPECT_EQ(w->Modificato, 0);
    EXPECT_FALSE(w->BtApplica->isEnabled());

    w->close();
    // After the save nothing is pending, so closing adds no second question.
    EXPECT_EQ(domande(), 1);
}

TEST_F(CoefficientListsTest, AJobThatFailsTheWriteShowsTheErrorAndKeepsTheWindowWithItsChanges) {
    auto w = apri<Variabili>();
    vaiACella(*w->Lavori, 1, 1);
    digita(QStringLiteral("2"));
    premi(Qt::Key_Return);
    // Taking the row away behind the open window makes the save fail.
    job.db().Execute(QStringLiteral("DELETE * FROM [Variabili]"));

    dialogs.answerMsgBox(platform::mb::Yes);
    w->close();
    const QStringList messaggi = dialogs.messages();
    // The first message is the question whether to save, the second the error. The window stays
    // open with its edit, so nothing typed is lost.
    ASSERT_EQ(messaggi.size(), 2);
    EXPECT_TRUE(messaggi[1].startsWith(u"The following Error occurred:"));
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->Modificato, 1);
    EXPECT_EQ(w->Lavori->TextMatrix(1, 1), u"2");
}

TEST_F(CoefficientListsTest, NoKeepsTheChangesAndClosingAsksOnceThenSavesTheAppendedRow) {
    job.setList(2, {{u"1.10"_qs, u"A"_qs, u"Alta"_qs}});
    auto w = apri<Variabili>();
    scegliScheda(w->TabStrip1, 1);
    platform::FlexGrid& g = *w->Lavori;
    vaiACella(g, 1, 3);
    // Return in the last column of the last row appends a row and moves to its first value.
    premi(Qt::Key_Return);
    ASSERT_EQ(g.Rows(), 3);
    EXPECT_EQ(g.TextMatrix(2, 0), u"2");
    EXPECT_EQ(g.Row(), 2);
    EXPECT_EQ(g.Col(), 1);
    digita(QStringLiteral("0.90"));
    premi(Qt::Key_Return);

    dialogs.answerMsgBox(platform::mb::No);
    clicca(w->BtApplica);
    EXPECT_TRUE(w->isVisible());
    // Answering No leaves the edits pending, so OK asks again and the count reaches two.
    EXPECT_EQ(w->Modificato, 1);
    EXPECT_EQ(lista(2).toString(), u"1.10\tA\tAlta\r\n");

    dialogs.answerMsgBox(platform::mb::Yes);
    clicca(w->BtOK);
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(domande(), 2);
    EXPECT_EQ(lista(2).toString(), u"1.10\tA\tAlta\r\n0.90\t\t\r\n");
}

TEST_F(CoefficientListsTest, AnEditMadeWithTheMouseAloneIsAskedAboutOnOkAndSaved) {
    const QList<QStringList> righe = {{u"1.00"_qs, u"N"_qs, u"Normale"_qs}};
    for (const Via via : {Via::Menu, Via::TastoCentrale, Via::Rilascio}) {
        SCOPED_TRACE(nomeVia(via));
        job.setList(1, righe);
        // Clears the messages of the pass before, so that domande() counts this one alone.
        dialogs.shown.clear();
        auto w = apri<Variabili>();
        platform::FlexGrid& g = *w->Lavori;
        doppioClicSuCella(g, 1, 3);
        ASSERT_TRUE(w->TxtEdit->isVisible());
        // Opening the editor is not yet a change.
        ASSERT_EQ(w->Modificato, 0);
        if (!viaDisponibile(via)) continue;
        incolla(w->TxtEdit, u" bis"_qs, via);
        EXPECT_EQ(w->TxtEdit->text(), u"Normale bis");
        // No key was pressed, so the change has to be noticed from the editor's text itself.
        EXPECT_TRUE(w->BtApplica->isEnabled());

        dialogs.answerMsgBox(platform::mb::Yes);
        // The editor is still open: OK must first take its text into the grid, or it would find
        // nothing to ask about.
        clicca(w->BtOK);
        EXPECT_FALSE(w->isVisible());
        EXPECT_EQ(domande(), 1);
        EXPECT_EQ(g.TextMatrix(1, 3), u"Normale bis");
        EXPECT_EQ(lista(1).toString(), u"1.00\tN\tNormale bis\r\n");
    }
}

TEST_F(CoefficientListsTest, AnnullaDropsAnEditPastedWithTheMouseWithoutAsking) {
    const QList<QStringList> righe = {{u"1.00"_qs, u"N"_qs, u"Normale"_qs}};
    job.setList(1, righe);
    auto w = apri<Variabili>();
    doppioClicSuCella(*w->Lavori, 1, 1);
    incolla(w->TxtEdit, u"5"_qs, Via::Menu);
    // The paste goes in after the existing "1.00".
    EXPECT_EQ(w->TxtEdit->text(), u"1.005");
    clicca(w->BtAnnulla);
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(domande(), 0);
    EXPECT_EQ(lista(1).toString(), TempJob::gridText(righe));
}

// Columns 0 and 2 fall back to the width they have without settings, while the valid 1500 beside
// them is still used. Closing then replaces the negative entry with a usable width.
TEST_F(CoefficientListsTest, ANegativeSavedWidthIsIgnoredAndTheWindowOpens) {
    const int progetto0 = larghezzaSenzaImpostazioni<Variabili>(0);
    const int progetto2 = larghezzaSenzaImpostazioni<Variabili>(2);
    scriviIni("[Variabili]\r\nColonna0=-100\r\nColonna2=-1\r\nColonna3=1500\r\n");
    auto w = apri<Variabili>();
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->Lavori->ColWidth(0), progetto0);
    EXPECT_EQ(w->Lavori->ColWidth(2), progetto2);
    EXPECT_EQ(w->Lavori->ColWidth(3), 1500);
    clicca(w->BtOK);
    EXPECT_EQ(LeggiIni(u"Variabili"_qs, u"Colonna0"_qs, FileIni()).toInt(),
              std::max(50, progetto0));
}

// No cell is clicked first: the focus and the current cell, row 1 and column 1, must already be
// set for the typed text to arrive there.
TEST_F(CoefficientListsTest, OpensWithTheFocusOnTheGridSoTypingEditsTheFirstValue) {
    auto w = apri<Variabili>();
    EXPECT_EQ(QApplication::focusWidget(), w->Lavori);
    digita(QStringLiteral("2"));
    premi(Qt::Key_Return);
    EXPECT_EQ(w->Lavori->TextMatrix(1, 1), u"2");
    EXPECT_EQ(w->Modificato, 1);
}

}  // namespace
