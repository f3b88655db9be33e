/*
 * Drives the general-data window DatiGenerali with simulated keys, clicks and pastes, then checks
 * the job database, the settings file and the scripted message boxes. A test seeds the job or the
 * settings before apri, because the window reads them while it loads. It then edits, saves through
 * salvaConSi or closes the window, and reads the stored row back. Box i of the window is stored in
 * field i + 1 of "Dati generali", so the date in box 3 lands in field 4. The staircase grid is
 * stored as one text in field 16.
 */
#include "ListsFixture.h"

#include "calc/CalcData.h"
#include "entry/lists/qt/GeneralDataWindow.h"

#include <QDate>
#include <QGroupBox>
#include <QPlainTextEdit>

using namespace testing_entry;

namespace {

// Background the load test expects in cells of rows 2 and 98, and not in the numbered column 0 or
// in row 99.
const QColor Ombra(255, 255, 128);

class GeneralDataTest : public ListsTest {
protected:
    // For the notes box this text has each line break as \r\n, so its size can be compared
    // directly with the 400-character limit.
    QString testo(DatiGenerali& w, int i) { return w.TestoCampo(i); }
    // Opens the table afresh at each call, so it returns what is stored in the first row and not
    // what the window shows.
    dao::Value generale(int posizione) { return campo(QStringLiteral("Dati generali"), posizione); }
    QString codiciSalvati() { return generale(16).toString(); }
    // The answer is scripted before the click, because the question comes up while the click is
    // still being handled.
    void salvaConSi(DatiGenerali& w) {
        dialogs.answerMsgBox(platform::mb::Yes);
        clicca(w.BtApplica);
    }
    // A row without data is saved as its three cells, code, description and percentage, parted by
    // two tabs. The row number in column 0 is not stored.
    static QString righeVuote(int n) { return QStringLiteral("\t\t\r\n").repeated(n); }
};

TEST_F(GeneralDataTest, LoadsTheRowIntoItsPagesAndTheStaircaseGrid) {
    job.setGeneral(1, dao::Value(u"Condominio Aurora"));
    job.setGeneral(4, dao::Value(QDateTime(QDate(2014, 3, 12), QTime())));
    // Table name n shows in box n + 4 and is stored in field n + 5, so name 1 is in box 5 and
    // field 6.
    job.setTableName(1, dao::Value(u"Scale"));
    job.setStaircases({{u"a"_qs, u"Scala A"_qs, u"50"_qs}, {u"B"_qs, u"Scala B"_qs, QString()}});
    auto w = apri<DatiGenerali>();

    EXPECT_EQ(w->windowTitle(), u"Dati generali");
    EXPECT_EQ(testo(*w, 0), u"Condominio Aurora");
    EXPECT_EQ(testo(*w, 3), u"12/03/2014");
    EXPECT_EQ(testo(*w, 5), u"Scale");
    EXPECT_TRUE(testo(*w, 6).isEmpty());
    // Filling the boxes during the load must not count as an edit, or Apply would be enabled on a
    // window nobody has touched.
    EXPECT_EQ(w->Modificato, 0);
    EXPECT_FALSE(w->BtApplica->isEnabled());

    // Frames count from 1 and tabs from 0: tab 0 shows Frame[1], tab 2 shows Frame[3].
    EXPECT_TRUE(w->Frame[1]->isVisible());
    EXPECT_FALSE(w->Frame[2]->isVisible());
    scegliScheda(w->TabStrip1, 1);
    EXPECT_FALSE(w->Frame[1]->isVisible());
    EXPECT_TRUE(w->Frame[2]->isVisible());
    scegliScheda(w->TabStrip1, 2);
    EXPECT_TRUE(w->Frame[3]->isVisible());
    EXPECT_EQ(w->Modificato, 0);

    platform::FlexGrid& g = *w->Lavori;
    // One heading row and 99 numbered lines, although the job holds only two staircases.
    EXPECT_EQ(g.Rows(), 100);
    verificaColonne(g, {u"n."_qs, u"Cod."_qs, u"Descrizione"_qs, u"%"_qs}, {7, 0, 0, 7});
    EXPECT_EQ(g.TextMatrix(1, 1), u"a");
    EXPECT_EQ(g.TextMatrix(1, 3), u"50");
    EXPECT_EQ(g.TextMatrix(2, 2), u"Scala B");
    EXPECT_EQ(g.TextMatrix(99, 0), u"99");
    // sfondo makes the cell current in order to read its colour, so these checks move the grid's
    // selection and come last.
    EXPECT_EQ(sfondo(g, 98, 1), Ombra);
    EXPECT_EQ(sfondo(g, 2, 3), Ombra);
    EXPECT_NE(sfondo(g, 2, 0), Ombra);
    EXPECT_NE(sfondo(g, 99, 2), Ombra);
}

TEST_F(GeneralDataTest, ClearedTableNameIsStoredAsNullAndTheTableIsNoLongerDefined) {
    job.setGeneral(1, dao::Value(u"Condominio"));
    job.setTableName(1, dao::Value(u"Prima"));
    job.setTableName(2, dao::Value(u"Seconda"));
    auto w = apri<DatiGenerali>();
    scegliScheda(w->TabStrip1, 1);
    // Box 6 holds the second table name. Typing an empty text selects the name, deletes it and
    // leaves the box with Tab.
    scrivi(w->Dati[6], QString());
    EXPECT_EQ(w->Modificato, 1);
    EXPECT_TRUE(w->BtApplica->isEnabled());

    salvaConSi(*w);
    EXPECT_EQ(domande(), 1);
    EXPECT_TRUE(generale(7).isNull());
    EXPECT_EQ(generale(6).toString(), u"Prima");
    EXPECT_EQ(generale(1).toString(), u"Condominio");
    EXPECT_EQ(generale(0).toInt(), 1);
    EXPECT_EQ(w->Modificato, 0);
    EXPECT_FALSE(w->BtApplica->isEnabled());

    // The stored job is loaded again as calculation data: the null name is not counted, which
    // leaves one table out of two.
    CalcData dati;
    CaricaDatiCalcolo(dati, job.db());
    EXPECT_EQ(dati.NumTabelle, 1);
    EXPECT_EQ(dati.NomeTabella[1], u"Prima");

    // After a successful save there is nothing left to ask, so the count of questions stays at 1.
    w->close();
    EXPECT_EQ(domande(), 1);
}

TEST_F(GeneralDataTest, BoxesTakeNoMoreThanTheirFieldsHoldAndSaveWhatTheyTook) {
    const struct {
        int box;
        int lunghezza;
    } casi[] = {{0, 30}, {1, 30}, {5, 50}, {14, 50}};
    auto w = apri<DatiGenerali>();
    for (const auto& c : casi) {
        // A box on a hidden page cannot take the focus, so its page is brought up first: boxes
        // below 5 are on tab 0, the others used here on tab 1.
        w->TabStrip1->setCurrentIndex(c.box < 5 ? 0 : 1);
        // Five characters too many are typed: for box 0, 35 keys must leave 30 characters.
        scrivi(w->Dati[static_cast<size_t>(c.box)], QString(c.lunghezza + 5, u'x'));
        EXPECT_EQ(testo(*w, c.box).size(), c.lunghezza) << c.box;
    }
    salvaConSi(*w);
    // The only message is the save question; the dropped characters raise none.
    EXPECT_EQ(dialogs.messages().size(), 1);
    for (const auto& c : casi)
        EXPECT_EQ(generale(c.box + 1).toString(), QString(c.lunghezza, u'x')) << c.box;
}

TEST_F(GeneralDataTest, ApplyAnsweredNoKeepsTheChangesAndClosingAsksOnceMore) {
    job.setGeneral(1, dao::Value(u"Prima"));
    auto w = apri<DatiGenerali>();
    scrivi(w->Dati[0], QStringLiteral("Seconda"));

    dialogs.answerMsgBox(platform::mb::No);
    clicca(w->BtApplica);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->Modificato, 1);
    EXPECT_TRUE(w->BtApplica->isEnabled());
    EXPECT_EQ(generale(1).toString(), u"Prima");

    // The same answer has another effect here: No to Apply leaves the window open with its
    // changes, No on closing drops them and closes.
    dialogs.answerMsgBox(platform::mb::No);
    w->close();
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(domande(), 2);
    EXPECT_EQ(generale(1).toString(), u"Prima");
}

// The day comes first. Eight digits only gain their slashes, six take a year in the 2000s, and
// four take the current year.
TEST_F(GeneralDataTest, DateIsCompletedWhenItsBoxIsLeftAndStoredAsADate) {
    const int anno = QDate::currentDate().year();
    const struct {
        const char* digitato;
        QString atteso;
    } casi[] = {
        {"12032014", QStringLiteral("12/03/2014")},
        {"120314", QStringLiteral("12/03/2014")},
        {"1203", QStringLiteral("12/03/%1").arg(anno)},
        {"05/11/2013", QStringLiteral("05/11/2013")},
    };
    auto w = apri<DatiGenerali>();
    for (const auto& c : casi) {
        // The Tab that ends scrivi is what completes the date.
        scrivi(w->Dati[CampoData], QString::fromLatin1(c.digitato));
        EXPECT_EQ(testo(*w, CampoData), c.atteso) << c.digitato;
    }
    EXPECT_EQ(w->Modificato, 1);
    salvaConSi(*w);
    EXPECT_EQ(generale(4).kind(), dao::Value::Kind::Date);
    // Each case replaces the one before, so the last one typed, 5 November 2013, is the date that
    // gets stored.
    EXPECT_EQ(generale(4).toDateTime().date(), QDate(2013, 11, 5));
    CalcData dati;
    CaricaDatiCalcolo(dati, job.db());
    EXPECT_EQ(dati.DataLavoro, u"05.11.2013");
}

TEST_F(GeneralDataTest, UnreadableDateIsRefusedWithAMessageAndNothingIsWritten) {
    job.setGeneral(1, dao::Value(u"Prima"));
    auto w = apri<DatiGenerali>();
    scrivi(w->Dati[0], QStringLiteral("Seconda"));
    w->Dati[CampoData]->setFocus(Qt::TabFocusReason);
    // 31 February. No Tab follows, so the text is still unchecked when the window is closed.
    QTest::keyClicks(w->Dati[CampoData], QStringLiteral("3102"));

    // The close box takes the focus from no box: the date reaches the save as typed.
    dialogs.answerMsgBox(platform::mb::Yes);
    w->close();
    const QStringList messaggi = dialogs.messages();
    ASSERT_EQ(messaggi.size(), 2);
    EXPECT_EQ(messaggi[0], QString::fromUtf16(Domanda));
    EXPECT_EQ(messaggi[1],
              u"La data \"3102\" non è valida: i dati generali non sono stati salvati.");
    EXPECT_TRUE(w->isVisible());
    // The refusal stops the whole save: the valid new description in box 0 is not written either.
    EXPECT_EQ(generale(1).toString(), u"Prima");
    EXPECT_TRUE(generale(4).isNull());
    EXPECT_EQ(w->Modificato, 1);
    EXPECT_TRUE(w->BtApplica->isEnabled());

    // Leaving the box: beep, and the focus stays in it.
    QTest::keyClick(w->Dati[CampoData], Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_GE(dialogs.beeps, 1);
    EXPECT_TRUE(w->Dati[CampoData]->hasFocus());

    // Apply meets the same refusal.
    salvaConSi(*w);
    // Two messages from closing and two from Apply, each time the question and then the refusal.
    EXPECT_EQ(dialogs.messages().size(), 4);
    EXPECT_EQ(generale(1).toString(), u"Prima");
    EXPECT_EQ(w->Modificato, 1);
}

TEST_F(GeneralDataTest, EmptyStaircaseTableIsSavedAs99LinesOfTwoTabs) {
    auto w = apri<DatiGenerali>();
    EXPECT_EQ(w->Lavori->Rows(), 100);
    EXPECT_TRUE(w->Lavori->TextMatrix(1, 1).isEmpty());
    // Apply stays disabled until something changes, so a description is typed just to make the
    // save possible.
    scrivi(w->Dati[0], QStringLiteral("Condominio"));
    salvaConSi(*w);
    EXPECT_EQ(codiciSalvati(), righeVuote(99));
}

TEST_F(GeneralDataTest, StaircaseCellsAreEditedInPlaceAndSavedWithTheEmptyRows) {
    auto w = apri<DatiGenerali>();
    scegliScheda(w->TabStrip1, 2);
    platform::FlexGrid& g = *w->Lavori;
    vaiACella(g, 1, 1);
    digita(QStringLiteral("a"));
    premi(Qt::Key_Return);
    // After two Returns the current cell is one column to the right. A single Return is enough to
    // commit the text, as the last cell shows.
    premi(Qt::Key_Return);
    EXPECT_EQ(g.Col(), 2);
    digita(QStringLiteral("Scala A"));
    premi(Qt::Key_Return);
    premi(Qt::Key_Return);
    // The second point and the letter are dropped, leaving 12.5. The code typed as "a" is stored
    // in upper case, whereas a loaded "a" stays as it is.
    digita(QStringLiteral("12.5.x"));
    premi(Qt::Key_Return);
    EXPECT_EQ(g.TextMatrix(1, 1), u"A");
    EXPECT_EQ(g.TextMatrix(1, 3), u"12.5");
    EXPECT_EQ(w->Modificato, 1);

    salvaConSi(*w);
    EXPECT_EQ(codiciSalvati(), QStringLiteral("A\tScala A\t12.5\r\n") + righeVuote(98));
}

TEST_F(GeneralDataTest, StaircaseTableLongerThanTheGridKeepsEveryLine) {
    QList<QStringList> righe;
    for (int r = 1; r <= 120; ++r)
        righe << QStringList{QString::number(r % 10), QStringLiteral("Scala %1").arg(r),
                             QString::number(r)};
    job.setStaircases(righe);
    auto w = apri<DatiGenerali>();
    // The grid grows past its usual 100 rows: one heading and 120 lines. Stopping at 99 lines
    // would lose 21 staircases on the next save.
    EXPECT_EQ(w->Lavori->Rows(), 121);
    EXPECT_EQ(w->Lavori->TextMatrix(120, 0), u"120");
    EXPECT_EQ(w->Lavori->TextMatrix(120, 2), u"Scala 120");
    scrivi(w->Dati[0], QStringLiteral("Condominio"));
    salvaConSi(*w);
    EXPECT_EQ(codiciSalvati(), TempJob::gridText(righe));
}

TEST_F(GeneralDataTest, NotesKeepTheirLineBreaksAndTakeAtMost400Characters) {
    job.setGeneral(3, dao::Value(u"Prima riga\r\nSeconda riga"));
    auto w = apri<DatiGenerali>();
    auto* note = qobject_cast<QPlainTextEdit*>(w->Dati[2]);
    ASSERT_TRUE(note);
    // Each \r\n must load as one break; taken as two it would give three blocks.
    EXPECT_EQ(note->blockCount(), 2);

    note->setFocus(Qt::TabFocusReason);
    note->moveCursor(QTextCursor::End);
    QTest::keyClick(note, Qt::Key_Return);
    QTest::keyClicks(note, QStringLiteral("Terza"));
    EXPECT_EQ(testo(*w, 2), u"Prima riga\r\nSeconda riga\r\nTerza");
    EXPECT_EQ(w->Modificato, 1);
    salvaConSi(*w);
    EXPECT_EQ(generale(3).toString(), u"Prima riga\r\nSeconda riga\r\nTerza");

    // A line break counts as the two characters it is stored as.
    QTest::keyClicks(note, QString(400, u'x'));
    // The text already takes 10 + 2 + 12 + 2 + 5 = 31 characters, so 369 of the 400 typed fit.
    EXPECT_EQ(testo(*w, 2).size(), 400);
    EXPECT_TRUE(testo(*w, 2).startsWith(u"Prima riga\r\n"));
}

TEST_F(GeneralDataTest, EscClosesWithoutTheQuestionWritingOnlyTheColumnWidths) {
    // Measured before the settings are written, since this too loads a window, which would read
    // them.
    const int progetto = larghezzaSenzaImpostazioni<DatiGenerali>(0);
    scriviIni("[DatiGenerali]\r\ncolonna1=30\r\ncolonna2=1500\r\n");
    job.setGeneral(1, dao::Value(u"Prima"));
    auto w = apri<DatiGenerali>();
    EXPECT_EQ(w->Lavori->ColWidth(0), progetto);
    EXPECT_EQ(w->Lavori->ColWidth(2), 1500);

    scrivi(w->Dati[0], QStringLiteral("Seconda"));
    QTest::keyClick(w->Dati[1], Qt::Key_Escape);
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(domande(), 0);
    EXPECT_EQ(generale(1).toString(), u"Prima");
    // The width of 30 comes back as 50, the smallest that is written. Column 0 had no setting, so
    // its own width is written under the same floor.
    EXPECT_EQ(LeggiIni(u"DatiGenerali"_qs, u"colonna1"_qs, FileIni()).toString(), u"50");
    EXPECT_EQ(LeggiIni(u"DatiGenerali"_qs, u"colonna2"_qs, FileIni()).toString(), u"1500");
    EXPECT_EQ(LeggiIni(u"DatiGenerali"_qs, u"colonna0"_qs, FileIni()).toInt(),
              std::max(50, progetto));
    EXPECT_FALSE(LeggiIni(u"DatiGenerali"_qs, u"colonna3"_qs, FileIni()).isNull());
}

TEST_F(GeneralDataTest, AStaircaseEditPastedWithTheMouseIsAskedAboutOnClosingAndAnnullaDropsIt) {
    // Both the null state and the text are compared later, so a null turned into an empty text
    // would be noticed.
    const dao::Value prima = generale(16);
    {
        auto w = apri<DatiGenerali>();
        scegliScheda(w->TabStrip1, 2);
        doppioClicSuCella(*w->Lavori, 1, 2);
        // No key follows the paste, so the editor is still open when Annulla is clicked.
        incolla(w->TxtEdit, u"Scala A"_qs, Via::Menu);
        clicca(w->BtAnnulla);
        EXPECT_FALSE(w->isVisible());
        EXPECT_EQ(domande(), 0);
        EXPECT_EQ(generale(16).isNull(), prima.isNull());
        EXPECT_EQ(generale(16).toString(), prima.toString());
    }
    auto w = apri<DatiGenerali>();
    scegliScheda(w->TabStrip1, 2);
    doppioClicSuCella(*w->Lavori, 1, 2);
    incolla(w->TxtEdit, u"Scala A"_qs, Via::Rilascio);
    dialogs.answerMsgBox(platform::mb::Yes);
    // Closing with the editor open must first bring its text into the cell; otherwise the drop
    // would be neither asked about nor saved.
    w->close();
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(domande(), 1);
    EXPECT_EQ(w->Lavori->TextMatrix(1, 2), u"Scala A");
    EXPECT_EQ(codiciSalvati(), u"\tScala A\t\r\n"_qs + righeVuote(98));
}

TEST_F(GeneralDataTest, ARefusedDateIsShownWithItsSlashesWhileTheFocusStaysInItsBox) {
    auto w = apri<DatiGenerali>();
    QWidget* data = w->Dati[CampoData];
    data->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(data, QStringLiteral("31022026"));
    QTest::keyClick(data, Qt::Key_Tab);
    QApplication::processEvents();
    // The slashes are put in even though the date does not exist, so the user sees how the digits
    // were read.
    EXPECT_EQ(testo(*w, CampoData), u"31/02/2026");
    EXPECT_TRUE(data->hasFocus());
    EXPECT_EQ(dialogs.beeps, 1);

    // With its slashes this one would not fit the box: it stays as typed, never cut to a date.
    QTest::keyClick(data, Qt::Key_A, Qt::ControlModifier);
    // Nine digits and two slashes make 11 characters, one more than dd/mm/yyyy. Cutting them would
    // give 12/03/2014, a valid date nobody typed.
    QTest::keyClicks(data, QStringLiteral("120320145"));
    // Counted just before Tab, so that only the beep of the refusal is measured.
    const int beeps = dialogs.beeps;
    QTest::keyClick(data, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(testo(*w, CampoData), u"120320145");
    EXPECT_TRUE(data->hasFocus());
    EXPECT_EQ(dialogs.beeps, beeps + 1);

    QTest::keyClick(data, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(data, QStringLiteral("28022026"));
    QTest::keyClick(data, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(testo(*w, CampoData), u"28/02/2026");
    EXPECT_FALSE(data->hasFocus());
    dialogs.answerMsgBox(platform::mb::Yes);
    clicca(w->BtOK);
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(generale(4).toDateTime().date(), QDate(2026, 2, 28));
}

TEST_F(GeneralDataTest, ANegativeSavedWidthIsIgnoredAndTheWindowOpens) {
    const int progetto = larghezzaSenzaImpostazioni<DatiGenerali>(2);
    scriviIni("[DatiGenerali]\r\ncolonna2=-100\r\ncolonna3=900\r\n");
    auto w = apri<DatiGenerali>();
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->Lavori->ColWidth(2), progetto);
    // One bad width does not discard the others: column 3 still takes its 900.
    EXPECT_EQ(w->Lavori->ColWidth(3), 900);
}

TEST_F(GeneralDataTest, OpensWithTheFocusOnTheFirstDescriptionAndEachBoxNamedByItsLabel) {
    auto w = apri<DatiGenerali>();
    EXPECT_EQ(QApplication::focusWidget(), w->Dati[0]);
    // digita types wherever the focus is, so the text reaches box 0 only if the window opened with
    // the focus there.
    digita(QStringLiteral("Casa"));
    EXPECT_EQ(testo(*w, 0), u"Casa");

    const struct {
        int campo;
        const char* nome;
    } casi[] = {{0, "Descrizione"}, {1, "Descrizione"}, {2, "Note"},       {3, "Data"},
                {4, "Relazione"},   {5, "Tabella 1"},   {14, "Tabella 10"}};
    for (const auto& c : casi)
        EXPECT_EQ(nomeAccessibile(w->Dati[static_cast<size_t>(c.campo)]),
                  QString::fromLatin1(c.nome))
            << c.campo;
}

}  // namespace
