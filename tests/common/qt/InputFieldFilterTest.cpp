/*
 * Drives real line edits and a text box through keys, focus changes, input method commits and
 * pastes, and checks what InputFieldFilter lets into them. A box's tag chooses which characters it
 * takes, while the RegoleCampo given to attach decides what its window adds, such as the decimals
 * limit, Enter moving on or a lock. Results show in three places: the text of the box, the running
 * beep count in ScriptedDialogs and the modificato signal. Focus has to be real for entering and
 * leaving to be noticed, so the tests that depend on it call mostra first and then fuoco or tab.
 */
#include "common/NumberText.h"
#include "common/qt/InputFieldFilter.h"
#include "support/Pasting.h"
#include "support/ScriptedDialogs.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

using testing_support::ScriptedDialogs;

namespace {

// A window with a few boxes in tab order, the filter attached to each with its window's rules.
class InputFieldFilterWindow : public ::testing::Test {
protected:
    // The text goes in before attach, so a starting value is not filtered and emits no modificato
    // from this filter. Boxes are reached by Tab in the order they are created, so the order of
    // the calls in a test matters.
    QLineEdit* box(const QString& tag, const RegoleCampo& regole, const QString& testo = {}) {
        auto* b = new QLineEdit(&window);
        b->setText(testo);
        InputFieldFilter::setTag(b, tag);
        filter.attach(b, regole);
        layout->addWidget(b);
        return b;
    }
    QPlainTextEdit* memo(const RegoleCampo& regole) {
        auto* m = new QPlainTextEdit(&window);
        InputFieldFilter::setTag(m, u"MOL"_qs);
        filter.attach(m, regole);
        layout->addWidget(m);
        return m;
    }
    // Keyboard focus needs an active window. A failed ASSERT leaves only this helper, and the test
    // body goes on after it.
    void mostra() {
        window.show();
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    // Enters the box as the Tab key would. With this focus reason a QLineEdit selects its whole
    // text, which some tests type over.
    void fuoco(QWidget* w) {
        w->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        ASSERT_TRUE(w->hasFocus());
    }
    // The event loop runs twice before the caller looks, because the outcome is settled by queued
    // events; after a refused date the focus is back in w.
    void tab(QWidget* w) {
        QTest::keyClick(w, Qt::Key_Tab);
        QApplication::processEvents();
        QApplication::processEvents();
    }

    ScriptedDialogs dialogs;
    QWidget window;
    QVBoxLayout* layout = new QVBoxLayout(&window);
    // Declared last and so destroyed first, while the window and the boxes it owns still exist.
    InputFieldFilter filter;
};

}  // namespace

TEST_F(InputFieldFilterWindow, AnAllocationAmountOfAHundredPointTwentyFive) {
    QLineEdit* importo = box(u"EOL"_qs, RegoleCampo::Riparto());
    QLineEdit* altro = box(u"AOL"_qs, RegoleCampo::Riparto());
    mostra();
    fuoco(importo);
    QTest::keyClicks(importo, u"100.25"_qs);
    EXPECT_EQ(importo->text(), u"100.25"_qs);
    EXPECT_EQ(dialogs.beeps, 0);

    struct Caso {
        int cursore;
        bool accettato;
        QString dopo;
    };
    // At most two digits may follow the point, wherever the new one is typed. In "100.25" a 9 at
    // cursor 6, 5 or 4 would make three decimals and is refused; at cursor 3 it lands before the
    // point and gives 1009.25.
    const Caso casi[] = {{6, false, u"100.25"_qs},
                         {5, false, u"100.25"_qs},
                         {4, false, u"100.25"_qs},
                         {3, true, u"1009.25"_qs}};
    int beep = 0;
    for (const auto& c : casi) {
        importo->setText(u"100.25"_qs);
        importo->setCursorPosition(c.cursore);
        QTest::keyClick(importo, Qt::Key_9);
        EXPECT_EQ(importo->text(), c.dopo) << c.cursore;
        // The beeps are not reset between cases, so the expected number is carried along; it ends
        // at 3.
        if (!c.accettato) ++beep;
        EXPECT_EQ(dialogs.beeps, beep) << c.cursore;
    }
    // the decimal comma an Italian user types: the amount reads as 1000.00
    importo->clear();
    // Under these rules the comma stays a comma in the text, and it counts as the decimal sign:
    // the final 5 would be a third decimal and is refused with a beep.
    QTest::keyClicks(importo, u"1000,005"_qs);
    EXPECT_EQ(importo->text(), u"1000,00"_qs);
    EXPECT_EQ(Val(TestoNumerico(importo->text())), 1000.0);
    EXPECT_EQ(dialogs.beeps, ++beep);
    // a third "." or "-" once only, letters never
    importo->setText(u"-1.5"_qs);
    // Typing would replace the whole selection, yet nothing changes: a sign already in the text
    // counts even while it is selected.
    importo->selectAll();
    QTest::keyClicks(importo, u".-x"_qs);
    EXPECT_EQ(importo->text(), u"-1.5"_qs);
    // leaving: kind E stays as typed; entering shows it plain
    importo->setText(u"1 234,5"_qs);
    tab(importo);
    EXPECT_TRUE(altro->hasFocus());
    EXPECT_EQ(importo->text(), u"1 234,5"_qs);
    // Entering, not leaving, is what rewrites the amount: the blank goes, the comma becomes a
    // point, and the result is selected.
    fuoco(importo);
    EXPECT_EQ(importo->text(), u"1234.5"_qs);
    EXPECT_EQ(importo->selectedText(), u"1234.5"_qs);
}

TEST_F(InputFieldFilterWindow, ADateOfTheDigits31022014KeepsTheFocus) {
    QLineEdit* data = box(u"TOLD+"_qs, RegoleCampo::DatiGenerali());
    QLineEdit* dopo = box(u"AOL"_qs, RegoleCampo::DatiGenerali());
    QSignalSpy modifiche(&filter, &InputFieldFilter::modificato);
    mostra();
    fuoco(data);
    // Eleven keys, of which "a", "-" and "." are refused with a beep each; the eight digits go in
    // and each emits modificato.
    QTest::keyClicks(data, u"31a-02.2014"_qs);
    EXPECT_EQ(data->text(), u"31022014"_qs);
    EXPECT_EQ(dialogs.beeps, 3);
    EXPECT_EQ(modifiche.count(), 8);
    // Leaving puts in the slashes first and then checks the date. February has no 31st, so there
    // is a fourth beep and the focus stays here.
    tab(data);
    EXPECT_EQ(dialogs.beeps, 4);
    EXPECT_TRUE(data->hasFocus());
    EXPECT_FALSE(dopo->hasFocus());
    EXPECT_EQ(data->text(), u"31/02/2014"_qs);

    data->selectAll();
    QTest::keyClicks(data, u"12032014"_qs);
    // Cleared after the typing, so the single signal counted below comes from leaving the box with
    // a changed date.
    modifiche.clear();
    tab(data);
    EXPECT_TRUE(dopo->hasFocus());
    EXPECT_EQ(data->text(), u"12/03/2014"_qs);
    EXPECT_EQ(dialogs.beeps, 4);
    EXPECT_EQ(modifiche.count(), 1);
}

TEST_F(InputFieldFilterWindow, EnterMovesOnExceptInTheNotes) {
    QLineEdit* primo = box(u"AOL"_qs, RegoleCampo::DatiGenerali());
    QPlainTextEdit* note = memo(RegoleCampo::DatiGenerali());
    QLineEdit* ultimo = box(u"SOL"_qs, RegoleCampo::DatiGenerali());
    mostra();
    fuoco(primo);
    QTest::keyClick(primo, Qt::Key_Return);
    EXPECT_TRUE(primo->hasFocus()) << "the Tab is queued";
    QApplication::processEvents();
    EXPECT_TRUE(note->hasFocus());
    QTest::keyClicks(note, u"riga"_qs);
    // In the text box Enter is an ordinary line break, and no Tab is queued that would move the
    // focus later.
    QTest::keyClick(note, Qt::Key_Return);
    QTest::keyClicks(note, u"due"_qs);
    QApplication::processEvents();
    EXPECT_TRUE(note->hasFocus());
    EXPECT_EQ(note->toPlainText(), u"riga\ndue"_qs);
    EXPECT_EQ(dialogs.beeps, 0);
    (void)ultimo;
}

TEST_F(InputFieldFilterWindow, AccentedLettersInTexts) {
    QLineEdit* testo = box(u"AOL"_qs, RegoleCampo::DatiGenerali());
    QLineEdit* numero = box(u"SOL"_qs, RegoleCampo::DatiGenerali());
    QPlainTextEdit* note = memo(RegoleCampo::DatiGenerali());
    mostra();
    for (QWidget* w : {static_cast<QWidget*>(testo), static_cast<QWidget*>(numero),
                       static_cast<QWidget*>(note)}) {
        fuoco(w);
        // The key code is unknown and only the text carries the letter, so the filter has to judge
        // the text. The numeric box refuses both letters, which makes the 2 beeps.
        QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, u"à"_qs, Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, u"È"_qs, Qt::NoModifier);
    }
    EXPECT_EQ(testo->text(), u"àÈ"_qs);
    EXPECT_EQ(note->toPlainText(), u"àÈ"_qs);
    EXPECT_EQ(numero->text(), QString());
    EXPECT_EQ(dialogs.beeps, 2);
}

// A box inserts what is typed with Alt or Meta held and what an input method composes, so both
// go through the same filter as plain keys.
TEST_F(InputFieldFilterWindow, KeysWithAltAndComposedKeysAreFiltered) {
    QLineEdit* testo = box(u"AOL"_qs, RegoleCampo::DatiGenerali());
    QLineEdit* numero = box(u"SOL"_qs, RegoleCampo::DatiGenerali());
    QLineEdit* data = box(u"TOLD+"_qs, RegoleCampo::DatiGenerali());
    QSignalSpy modifiche(&filter, &InputFieldFilter::modificato);
    mostra();
    const auto componi = [](QWidget* w, const QString& s) {
        // An empty preedit with a commit string is the last step of a composition: the text
        // arrives at once, without a key press.
        QInputMethodEvent e(QString(), {});
        e.setCommitString(s);
        QApplication::sendEvent(w, &e);
    };
    for (QLineEdit* w : {testo, numero, data}) {
        fuoco(w);
        QTest::sendKeyEvent(QTest::Click, w, Qt::Key_A, u"a"_qs, Qt::AltModifier);
        QTest::sendKeyEvent(QTest::Click, w, Qt::Key_5, u"5"_qs, Qt::AltModifier);
        QTest::sendKeyEvent(QTest::Click, w, Qt::Key_B, u"b"_qs, Qt::MetaModifier);
        componi(w, u"è"_qs);
        componi(w, u"7"_qs);
        componi(w, u"-x"_qs);
    }
    EXPECT_EQ(testo->text(), u"a5bè7-x"_qs);
    EXPECT_EQ(numero->text(), u"57"_qs);
    EXPECT_EQ(data->text(), u"57"_qs);
    // The numeric and the date box each refuse a, b, è and "-x". A composed string is judged
    // whole, so "-x" costs one beep, not two.
    EXPECT_EQ(dialogs.beeps, 4 + 4);
    // the accepted characters, and leaving the two changed boxes
    EXPECT_EQ(modifiche.count(), 6 + 2 + 2 + 2);
}

TEST_F(InputFieldFilterWindow, GeneralDataBoxesNormaliseNumbersAndReportChanges) {
    QLineEdit* numero = box(u"DOL"_qs, RegoleCampo::DatiGenerali(), u" 1 234,5"_qs);
    QLineEdit* altro = box(u"AOL"_qs, RegoleCampo::DatiGenerali());
    QSignalSpy modifiche(&filter, &InputFieldFilter::modificato);
    mostra();
    fuoco(numero);
    EXPECT_EQ(numero->text(), u"1234.5"_qs);
    EXPECT_EQ(numero->selectedText(), u"1234.5"_qs);
    // The value kept on entry is the text as it stood before it was normalised.
    EXPECT_EQ(filter.valorePrecedente(numero), u" 1 234,5"_qs);
    // Drops the selection made on entry; otherwise Backspace would delete the whole number.
    QTest::keyClick(numero, Qt::Key_End);
    QTest::keyClick(numero, Qt::Key_Backspace);
    EXPECT_EQ(numero->text(), u"1234."_qs);
    EXPECT_EQ(modifiche.count(), 0) << "Backspace marks nothing by itself";
    tab(numero);
    EXPECT_TRUE(altro->hasFocus());
    EXPECT_EQ(modifiche.count(), 1);
    // Entering and leaving again without an edit must not report a change, though the first round
    // did.
    fuoco(numero);
    tab(numero);
    EXPECT_EQ(modifiche.count(), 1) << "left unchanged";
}

TEST_F(InputFieldFilterWindow, AGridEditorFollowsItsChangedTag) {
    QLineEdit* editor = box(u"AOL"_qs, RegoleCampo::EditorGriglia());
    QLineEdit* dopo = box(u"AOL"_qs, RegoleCampo::EditorGriglia());
    QSignalSpy modifiche(&filter, &InputFieldFilter::modificato);
    mostra();
    fuoco(editor);
    QTest::keyClicks(editor, u"a.b"_qs);
    // The new tag holds from the next key on, without a second attach: "a" and the second point
    // are now refused, so "a1.2.3" leaves 1.23.
    InputFieldFilter::setTag(editor, u"DOL"_qs);
    editor->clear();
    QTest::keyClicks(editor, u"a1.2.3"_qs);
    EXPECT_EQ(editor->text(), u"1.23"_qs);
    // With the grid editor's rules Enter does not move the focus, and no edit emits modificato.
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_TRUE(editor->hasFocus());
    EXPECT_EQ(modifiche.count(), 0);
    (void)dopo;
}

TEST_F(InputFieldFilterWindow, ALockedDetailBoxTakesNoEdit) {
    QLineEdit* bloccata = box(u"AOL"_qs, RegoleCampo::DettaglioEdificio(true), u"fisso"_qs);
    mostra();
    fuoco(bloccata);
    bloccata->setCursorPosition(5);
    // A locked box swallows keys silently, Backspace included, so there is no beep to expect.
    QTest::keyClicks(bloccata, u"xyz"_qs);
    QTest::keyClick(bloccata, Qt::Key_Backspace);
    EXPECT_EQ(bloccata->text(), u"fisso"_qs);
    EXPECT_EQ(dialogs.beeps, 0);
}

TEST_F(InputFieldFilterWindow, AHiddenWindowValidatesNothing) {
    QLineEdit* data = box(u"TOLD+"_qs, RegoleCampo::DatiGenerali(), u"31022014"_qs);
    QLineEdit* altro = box(u"AOL"_qs, RegoleCampo::DatiGenerali());
    mostra();
    fuoco(data);
    // Hiding takes the focus from a box holding an impossible date. That must not count as
    // leaving, or it would beep.
    window.hide();
    QApplication::processEvents();
    EXPECT_EQ(dialogs.beeps, 0);
    (void)altro;
}

TEST_F(InputFieldFilterWindow, AnotherWindowTakingTheFocusIsNoLeavingOfTheBox) {
    QLineEdit* data = box(u"TOLD+"_qs, RegoleCampo::DatiGenerali());
    box(u"AOL"_qs, RegoleCampo::DatiGenerali());
    mostra();
    fuoco(data);
    // Six digits are an unfinished date: a check on losing the focus would beep or put slashes in.
    QTest::keyClicks(data, u"310220"_qs);
    QWidget altra;
    altra.show();
    QApplication::setActiveWindow(&altra);
    QApplication::processEvents();
    ASSERT_FALSE(data->hasFocus());
    QApplication::setActiveWindow(&window);
    QApplication::processEvents();
    EXPECT_EQ(dialogs.beeps, 0);
    EXPECT_EQ(data->text(), u"310220"_qs);
    EXPECT_EQ(data->selectedText(), QString()) << "not entered again";
}

using testing_support::incolla;
using testing_support::nomeVia;
using testing_support::Via;

TEST_F(InputFieldFilterWindow, EveryWayOfPastingGoesThroughTheFilter) {
    QLineEdit* numero = box(u"SOL"_qs, RegoleCampo::EditorGriglia());
    QLineEdit* testo = box(u"AOL"_qs, RegoleCampo::DatiGenerali());
    QLineEdit* bloccata = box(u"AOL"_qs, RegoleCampo::DettaglioEdificio(true), u"A"_qs);
    // The box holds one character of four, so "Z" is kept out by the lock and not for want of
    // room.
    bloccata->setMaxLength(4);
    QLineEdit* corta = box(u"AOL"_qs, RegoleCampo::EditorGriglia());
    InputFieldFilter::setLunghezzaMassima(corta, 5);
    QSignalSpy modifiche(&filter, &InputFieldFilter::modificato);
    mostra();
    for (const Via via : testing_support::TutteLeVie) {
        if (!testing_support::viaDisponibile(via)) continue;
        const char* come = nomeVia(via);
        numero->setText(u"4.50"_qs);
        testo->clear();
        corta->setText(u"ab"_qs);
        // Beeps add up over all the ways of pasting, so each round compares with its own starting
        // count.
        const int beep = dialogs.beeps;
        modifiche.clear();

        // A paste with nothing usable is refused as a whole: one beep for three letters, and the
        // old number stays.
        incolla(numero, u"abc"_qs, via);
        EXPECT_EQ(numero->text(), u"4.50"_qs) << come;
        EXPECT_EQ(dialogs.beeps, beep + 1) << come;
        numero->clear();
        // The comma becomes the point and the line break is dropped without a beep.
        incolla(numero, u"14,5\n"_qs, via);
        EXPECT_EQ(numero->text(), u"14.5"_qs) << come;

        // Tab, CR and LF each turn into a space, hence two at the end, and the whole paste reports
        // one change.
        incolla(testo, u"uno\tdue\r\n"_qs, via);
        EXPECT_EQ(testo->text(), u"uno due  "_qs) << come;
        EXPECT_EQ(modifiche.count(), 1) << come;

        incolla(bloccata, u"Z"_qs, via);
        EXPECT_EQ(bloccata->text(), u"A"_qs) << come;

        // Only three more characters fit after "ab", so "cde" goes in and the rest is cut off
        // without a beep.
        incolla(corta, u"cdefgh"_qs, via);
        EXPECT_EQ(corta->text(), u"abcde"_qs) << come;
        EXPECT_EQ(dialogs.beeps, beep + 1) << come;
    }
}

TEST_F(InputFieldFilterWindow, TheDecimalCommaGoesInAsThePoint) {
    QLineEdit* numero = box(u"SOL"_qs, RegoleCampo::DatiGenerali());
    QLineEdit* intero = box(u"IOL"_qs, RegoleCampo::Millesimi());
    mostra();
    fuoco(numero);
    // The first comma goes in as a point. The second finds that point already there and is
    // refused.
    QTest::keyClicks(numero, u"14,5,"_qs);
    EXPECT_EQ(numero->text(), u"14.5"_qs);
    EXPECT_EQ(dialogs.beeps, 1);
    fuoco(intero);
    // A box with this tag takes no decimal sign at all: the comma is refused with a beep and the
    // digits close up to 12.
    QTest::keyClicks(intero, u"1,2"_qs);
    EXPECT_EQ(intero->text(), u"12"_qs);
    EXPECT_EQ(dialogs.beeps, 2);
}
