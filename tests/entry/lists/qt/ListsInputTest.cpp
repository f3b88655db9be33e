// What reaches the job from the general-data and coefficient-lists windows by every way text
// comes in: the notes' limit, pastes through the key filter, the decimal comma as the point.

#include "ListsFixture.h"

#include "entry/lists/qt/CoefficientListsWindow.h"
#include "entry/lists/qt/GeneralDataWindow.h"

#include <QPlainTextEdit>

using namespace testing_entry;

namespace {

class ListsInputTest : public ListsTest {
protected:
    dao::Value generale(int posizione) { return campo(QStringLiteral("Dati generali"), posizione); }
    // Takes the button and not the window, so that both DatiGenerali and Variabili can use it.
    void salvaConSi(QPushButton* applica) {
        dialogs.answerMsgBox(platform::mb::Yes);
        clicca(applica);
    }
    // The editor opened with F2 over cell (r, c), its text selected with the keys.
    static QLineEdit* apriCella(platform::FlexGrid& g, int r, int c) {
        // F2 moves the focus from the grid to its editor, which is how the editor is found. Home
        // and then Shift+End select its text, so a paste replaces it.
        vaiACella(g, r, c);
        premi(Qt::Key_F2);
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QTest::keyClick(editor, Qt::Key_Home);
        QTest::keyClick(editor, Qt::Key_End, Qt::ShiftModifier);
        return editor;
    }
    static void incollaInNote(QPlainTextEdit* note, const QString& testo) {
        QApplication::clipboard()->setText(testo);
        QTest::keyClick(note, Qt::Key_V, Qt::ControlModifier);
    }
};

TEST_F(ListsInputTest, APastePastTheNotesLimitKeepsTheirTextAndAsMuchAsFits) {
    auto w = apri<DatiGenerali>();
    auto* note = qobject_cast<QPlainTextEdit*>(w->Dati[2]);
    ASSERT_TRUE(note);
    note->setFocus(Qt::TabFocusReason);
    const QString propri = QString(398, u'n');
    QTest::keyClicks(note, propri);
    incollaInNote(note, QString(10, u'p'));
    // 398 characters leave two places, so two of the ten pasted are kept and the text before them
    // is untouched.
    EXPECT_EQ(w->TestoCampo(2), propri + u"pp"_qs);
    incollaInNote(note, QString(60, u'q'));
    EXPECT_EQ(w->TestoCampo(2), propri + u"pp"_qs);

    // A line break is stored as two characters: with one place left it does not fit.
    QTest::keyClick(note, Qt::Key_Backspace);
    // With 399 characters the break needs two places and has one. The paste ends there: the z
    // after the break is not taken, although it would fit alone.
    incollaInNote(note, u"\nz"_qs);
    EXPECT_EQ(w->TestoCampo(2), propri + u"p"_qs);
    // Here the z before the break fills the last place, and the rest is cut.
    incollaInNote(note, u"z\nz"_qs);
    EXPECT_EQ(w->TestoCampo(2), propri + u"pz"_qs);

    salvaConSi(w->BtApplica);
    EXPECT_EQ(generale(3).toString(), propri + u"pz"_qs);
}

TEST_F(ListsInputTest, DescriptionAndStaircaseCellsTakeAPasteOnOneLineAndTheCommaAsPoint) {
    auto w = apri<DatiGenerali>();
    auto* descrizione = qobject_cast<QLineEdit*>(w->Dati[0]);
    ASSERT_TRUE(descrizione);
    descrizione->setFocus(Qt::TabFocusReason);
    incolla(descrizione, u"Condominio\nAurora"_qs, Via::Menu);
    EXPECT_EQ(descrizione->text(), u"Condominio Aurora");

    scegliScheda(w->TabStrip1, 2);
    platform::FlexGrid& g = *w->Lavori;
    // The tab, the \r and the \n each become a space, hence the two spaces at the end. Tabs and
    // line breaks part the cells and rows of the stored text, so a raw one would shift the data.
    incolla(apriCella(g, 1, 2), u"Scala\tA\r\n"_qs, Via::Menu);
    premi(Qt::Key_Return);
    incolla(apriCella(g, 1, 3), u"x"_qs, Via::CtrlV);
    digita(QStringLiteral("12,5,"));
    premi(Qt::Key_Return);
    EXPECT_EQ(g.TextMatrix(1, 2), u"Scala A  ");
    EXPECT_EQ(g.TextMatrix(1, 3), u"12.5");
    // One beep for the pasted x and one for the second comma; the first comma becomes the point.
    EXPECT_EQ(dialogs.beeps, 2);

    salvaConSi(w->BtApplica);
    EXPECT_EQ(generale(1).toString(), u"Condominio Aurora");
    const QString codici = generale(16).toString();
    EXPECT_TRUE(codici.startsWith(u"\tScala A  \t12.5\r\n")) << codici.left(30).toStdString();
    // 99 line ends and two tabs for each row show that the paste added no separator of its own.
    EXPECT_EQ(codici.count(u"\r\n"_qs), 99);
    EXPECT_EQ(codici.count(u'\t'), 2 * 99);
}

TEST_F(ListsInputTest, ACoefficientValueTakesANumberOnlyAndAPastedLineStaysOneLine) {
    auto w = apri<Variabili>();
    platform::FlexGrid& g = *w->Lavori;
    QLineEdit* valore = apriCella(g, 1, 1);
    incolla(valore, u"alto"_qs, Via::Menu);
    // A paste that is no number is refused whole.
    EXPECT_TRUE(valore->text().isEmpty());
    incolla(valore, u"0,95"_qs, Via::CtrlV);
    premi(Qt::Key_Return);
    incolla(apriCella(g, 1, 3), u"Piano\tterra\r\nrialzato"_qs, Via::Menu);
    premi(Qt::Key_Return);
    EXPECT_EQ(g.TextMatrix(1, 1), u"0.95");
    EXPECT_EQ(g.TextMatrix(1, 3), u"Piano terra  rialzato");
    // The heading and one line: the pasted line break has not opened a second row.
    EXPECT_EQ(g.Rows(), 2);

    salvaConSi(w->BtApplica);
    // Column 2 was left empty, so two tabs stand together between the value and the description.
    EXPECT_EQ(campo(QStringLiteral("Variabili"), 1).toString(),
              u"0.95\t\tPiano terra  rialzato\r\n");
}

}  // namespace
