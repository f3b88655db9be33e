/*
 * Exercises GridEditor, which lays a line-edit box over the current cell of a FlexGrid, mostly
 * through simulated key and mouse events. EditorFixture builds the container and recording
 * callbacks, and the derived fixtures load the column table and sample rows of one window each.
 * Tests move with at(), type into whatever has the focus, then compare the box, the grid, the
 * commits in `stored` and the other callbacks in `log`. The tests at the end build their own
 * widgets: one destroys a window while its box has the focus, the other runs a table of columns
 * and keys.
 */
#include "entry/qt/GridEditor.h"

#include "common/qt/InputFieldFilter.h"
#include "support/ScriptedDialogs.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

#include "support/QtPrinters.h"

using platform::FlexGrid;

namespace {

// A bare grid with its editor box, another control to click and an Apply button, in one
// container as the windows hold them; the editor configured with a window's member rows. What
// the window's callbacks see is recorded.
class EditorFixture : public ::testing::Test {
protected:
    // Called from SetUp of the derived fixtures. The grid and box must exist before the editor,
    // which takes their pointers, and `log` is cleared last because giving the grid the focus runs
    // grigliaAttiva. The return type is void because ASSERT_TRUE returns without a value.
    void build(const ColonneGriglia& colonne, const QStringList& rows) {
        window.resize(900, 400);
        auto* layout = new QVBoxLayout(&window);
        grid = new FlexGrid(&window);
        grid->setObjectName(u"Griglia"_qs);
        layout->addWidget(grid);
        other = new QLineEdit(&window);
        layout->addWidget(other);
        apply = new QPushButton(u"&Applica"_qs, &window);
        apply->setEnabled(false);
        layout->addWidget(apply);
        box = new QLineEdit(&window);  // laid over cells, outside the layout

        grid->setCols(int(colonne.colonne.size()));
        // Row 0 is the title row; AddItem appends the data rows below it, so the first string in
        // `rows` becomes row 1.
        grid->setRows(1);
        for (const QString& r : rows)
            grid->AddItem(r);
        grid->setFixedRows(1);
        grid->setFixedCols(1);

        GridEditor::Azioni a;
        a.sospeso = [this] { return suspended; };
        a.grigliaAttiva = [this] { log << u"GotFocus"_qs; };
        // Runs at a commit, when the text is already in the grid. The current row and column are
        // recorded with it, so a test can tell which cell received the edit and whether the commit
        // came before or after a move.
        a.registra = [this] {
            stored
                << QStringLiteral("(%1,%2) %3").arg(grid->Row()).arg(grid->Col()).arg(grid->Text());
            return true;
        };
        a.tastoModifica = [this] { apply->setEnabled(true); };
        a.anteprimaTasti = [this](bool on) { keyPreview = on; };
        a.apriScelta = [this](int c) { log << QStringLiteral("chooser %1").arg(c); };
        a.commutaFlag = [this](int c) { log << QStringLiteral("flag %1").arg(c); };
        editor = std::make_unique<GridEditor>(grid, box, colonne, a);

        window.show();
        // hasFocus() and focusWidget() depend on the window being active, so nothing is typed
        // until it is.
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        grid->setFocus();
        QApplication::processEvents();
        log.clear();
    }

    // Row and column change one after the other, so the grid passes through the cell at the new
    // row and old column on the way.
    void at(int row, int col) {
        grid->setRow(row);
        grid->setCol(col);
    }
    // Keys as a user types them: each goes to the control that has the focus.
    void type(const QString& text) {
        for (const QChar c : text) {
            // Looked up again for each character: the first one reaches the grid and opens the
            // box, which takes the focus and must receive the rest.
            QWidget* w = QApplication::focusWidget();
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, c, Qt::NoModifier);
        }
    }
    void press(Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); }
    // Makes the wanted cell current just long enough to read its rectangle, then goes back to the
    // cell it found. The translation turns grid coordinates into those of the viewport, which is
    // where the mouse events are sent.
    QPoint centreOf(int row, int col) {
        const int r = grid->Row(), c = grid->Col();
        at(row, col);
        const QPoint p =
            grid->cellRect().translated(-grid->viewport()->geometry().topLeft()).center();
        at(r, c);
        return p;
    }
    // A null point means the centre of the widget. QPoint(0, 0) is null too, so the top left
    // corner cannot be asked for.
    void click(QWidget* w, QPoint p = {}) {
        QTest::mouseClick(w, Qt::LeftButton, {}, p.isNull() ? w->rect().center() : p);
        QApplication::processEvents();
    }
    QString cell() const { return QStringLiteral("(%1,%2)").arg(grid->Row()).arg(grid->Col()); }

    testing_support::ScriptedDialogs dialogs;
    QWidget window;
    FlexGrid* grid = nullptr;
    QLineEdit* other = nullptr;
    QLineEdit* box = nullptr;
    QPushButton* apply = nullptr;
    // Declared after `window`, so it is destroyed first, while the grid and box that the window
    // owns still exist.
    std::unique_ptr<GridEditor> editor;
    bool suspended = false;
    bool keyPreview = true;
    QStringList stored;
    QStringList log;
};

// The units grid of the building window: 15 columns, three units.
class UnitsGrid : public EditorFixture {
protected:
    // Tabs separate the columns. In the third row 2.90 lands in column 4 and X in column 6, with
    // columns 3 and 5 empty.
    void SetUp() override {
        build(ColonneUI(), {u"1\tA1\tPT\tA\t3.00\tX"_qs, u"2\tA2\tP1\tA\t3.10"_qs,
                            u"3\tA3\tP2\t\t2.90\t\tX"_qs});
    }
};

// The grid of the coefficient-lists window with two numbered rows.
class ListGrid : public EditorFixture {
protected:
    // Row 2 has only its number, so an edit there starts from empty cells.
    void SetUp() override { build(ColonneVariabili(), {u"1\t1.00\tA\tuno"_qs, u"2"_qs}); }
};

// The lower-case "ab" in row 1 lets a test see loaded text turn into capitals together with the
// typed letters.
class StaircaseGrid : public EditorFixture {
protected:
    void SetUp() override { build(ColonneDatiGenerali(), {u"1\tab\tuno\t10"_qs, u"2"_qs}); }
};

TEST_F(UnitsGrid, TheFirstKeyOpensTheEditorWithItOrWithTheCellText) {
    struct Case {
        int col;
        QString key;
        QString expected;
    };
    // The cases run on row 2, which holds "A2" in column 1 and "3.10" in column 4. An expected
    // text equal to one of these means that the key opened the box without going into it.
    const Case cases[] = {
        {4, u"7"_qs, u"7"_qs},      // "H": a digit becomes the text
        {4, u"."_qs, u"."_qs},      //
        {4, u"x"_qs, u"3.10"_qs},   // "H": a letter opens the cell's text
        {4, u","_qs, u"."_qs},      // the decimal comma opens as the point
        {1, u"x"_qs, u"x"_qs},      // "Riferimento": any character
        {1, u" "_qs, u"A2"_qs},     // a blank is no typed character
        {1, u"\x1b"_qs, u"A2"_qs},  // nor is Esc on the grid
    };
    for (const Case& c : cases) {
        at(2, c.col);
        grid->setFocus();
        type(c.key);
        ASSERT_TRUE(box->isVisible()) << c.col << " " << c.key.toStdString();
        EXPECT_EQ(box->text(), c.expected);
        EXPECT_EQ(box->cursorPosition(), c.expected.size());
        EXPECT_TRUE(box->hasFocus());
        // The box is a child of the container and not of the grid, so the cell's corner is mapped
        // into the container's coordinates.
        EXPECT_EQ(box->geometry(),
                  QRect(grid->mapTo(&window, grid->cellRect().topLeft()), grid->cellRect().size()));
        // Esc leaves the cell as it was, so the next case on this column starts from the same
        // text.
        press(Qt::Key_Escape);
    }
    EXPECT_TRUE(stored.isEmpty());
    EXPECT_EQ(grid->TextMatrix(2, 1), u"A2"_qs);
}

TEST_F(UnitsGrid, TheNumericColumnsEditorTakesOnlyNumberKeys) {
    // Key by key: "7" opens the box, "x" is dropped, "," goes in as ".", the following "." is
    // dropped as a second point, and "5" completes "7.5".
    at(1, 4);
    type(u"7x,.5"_qs);  // the comma is the one decimal point, and goes in as "."
    EXPECT_EQ(box->text(), u"7.5"_qs);
}

TEST_F(UnitsGrid, DoubleClickOpensTheCellTextAndEscChangesNothing) {
    const QPoint p = centreOf(2, 1);
    click(grid->viewport(), p);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, p);
    ASSERT_TRUE(box->isVisible());
    EXPECT_EQ(box->text(), u"A2"_qs);
    EXPECT_EQ(box->cursorPosition(), 2);
    type(u"bis"_qs);
    press(Qt::Key_Escape);
    EXPECT_FALSE(box->isVisible());
    EXPECT_TRUE(grid->hasFocus());
    EXPECT_EQ(grid->TextMatrix(2, 1), u"A2"_qs);
    EXPECT_TRUE(stored.isEmpty());
}

TEST_F(UnitsGrid, EnterStoresOnceThenMovesRightThenToTheNextRowAndStaysInTheLastRow) {
    at(1, 1);
    type(u"Nuovo"_qs);
    press(Qt::Key_Return);
    EXPECT_EQ(stored, QStringList{u"(1,1) Nuovo"_qs});
    EXPECT_FALSE(box->isVisible());
    EXPECT_EQ(cell(), u"(1,1)"_qs);  // the first Enter only commits

    press(Qt::Key_Return);
    EXPECT_EQ(cell(), u"(1,2)"_qs);
    // Column 14 is the last of 15, so Enter wraps to column 1 of the next row, past the fixed
    // column 0.
    at(1, 14);
    press(Qt::Key_Return);
    EXPECT_EQ(cell(), u"(2,1)"_qs);
    at(3, 14);
    press(Qt::Key_Return);
    EXPECT_EQ(cell(), u"(3,1)"_qs);
    // The title and three units: Enter at the last cell of this grid adds no row, unlike in the
    // coefficient list.
    EXPECT_EQ(grid->Rows(), 4);
    EXPECT_EQ(stored.size(), 1);
}

TEST_F(UnitsGrid, AnEditEndingWithTheCellsTextStoresNothing) {
    // Two ways to end with the same text: F2 opens "P1" and Enter closes it untouched, then typing
    // replaces it with the same two characters. The outcome depends on the final text and not on
    // whether keys were pressed.
    at(2, 2);
    press(Qt::Key_F2);
    press(Qt::Key_Return);
    type(u"P1"_qs);  // the typed text equals the cell's
    press(Qt::Key_Return);
    EXPECT_TRUE(stored.isEmpty());
}

TEST_F(UnitsGrid, UpAndDownCommitIntoTheOpenedCellAndMoveWithinTheDataRows) {
    at(1, 2);
    type(u"q"_qs);
    // Row 1 is the first data row, so Up commits but has nowhere to go; Down in row 3 does the
    // same at the other end.
    press(Qt::Key_Up);
    EXPECT_EQ(cell(), u"(1,2)"_qs);
    at(3, 2);
    type(u"w"_qs);
    press(Qt::Key_Down);
    EXPECT_EQ(cell(), u"(3,2)"_qs);
    at(2, 1);
    type(u"m"_qs);
    press(Qt::Key_Up);
    EXPECT_EQ(cell(), u"(1,1)"_qs);
    EXPECT_FALSE(box->isVisible());
    // The last entry names (2,1) although the current cell is now (1,1): the commit runs before
    // the move.
    EXPECT_EQ(stored, (QStringList{u"(1,2) q"_qs, u"(3,2) w"_qs, u"(2,1) m"_qs}));
}

TEST_F(UnitsGrid, ClickingAwayLeavesTheEditPendingAndClickingBackCommitsItWhereItWasOpened) {
    // Taken before the edit opens, because centreOf itself moves the current cell.
    const QPoint elsewhere = centreOf(3, 2);
    at(2, 1);
    type(u"abc"_qs);
    EXPECT_FALSE(keyPreview);
    click(other);
    EXPECT_TRUE(other->hasFocus());
    // The callback turned the window's key preview off while the box had the focus and on again
    // when another control took it, even though the edit is still pending.
    EXPECT_TRUE(keyPreview);
    EXPECT_TRUE(box->isVisible());
    EXPECT_EQ(box->text(), u"abc"_qs);
    EXPECT_TRUE(stored.isEmpty());

    click(grid->viewport(), elsewhere);
    // The edit lands in (2,1), where it was opened, although the click that commits it makes (3,2)
    // current.
    EXPECT_EQ(stored, QStringList{u"(2,1) abc"_qs});
    EXPECT_EQ(grid->TextMatrix(3, 2), u"P2"_qs);
    EXPECT_EQ(cell(), u"(3,2)"_qs);
    EXPECT_FALSE(box->isVisible());
    EXPECT_EQ(log, QStringList{u"GotFocus"_qs});
}

TEST_F(UnitsGrid, ChooserAndFlagColumnsRunTheWindowsActionAndColumnZeroNothing) {
    at(1, 3);
    press(Qt::Key_F2);
    at(1, 7);
    type(u"a"_qs);
    const QPoint flag = centreOf(2, 14);
    click(grid->viewport(), flag);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, flag);
    at(1, 0);
    type(u"a"_qs);
    press(Qt::Key_F2);
    // There is no "GotFocus" entry because the grid keeps the focus throughout: these columns run
    // an action and open no box.
    EXPECT_EQ(log, (QStringList{u"chooser 3"_qs, u"flag 7"_qs, u"flag 14"_qs}));
    EXPECT_FALSE(box->isVisible());
}

TEST_F(UnitsGrid, WhileTheWindowFillsItsControlsTheGridCommitsNothing) {
    at(2, 1);
    type(u"zz"_qs);
    click(other);
    suspended = true;
    // The click gives the grid the focus, yet with sospeso answering true neither a commit nor
    // grigliaAttiva runs, and the edit stays pending for later.
    click(grid->viewport(), centreOf(2, 1));
    EXPECT_TRUE(stored.isEmpty());
    EXPECT_TRUE(log.isEmpty());
    EXPECT_TRUE(box->isVisible());
    suspended = false;
    // The focus has to leave the grid and come back, since its return is what commits a pending
    // edit.
    click(other);
    click(grid->viewport(), centreOf(2, 1));
    EXPECT_EQ(stored, QStringList{u"(2,1) zz"_qs});
}

TEST_F(UnitsGrid, ALongerCellTextOpensWholeAndTypingNeverLengthensIt) {
    const QString longer = QString(30, u'r');  // "Riferimento" takes 23
    grid->setTextMatrix(1, 1, longer);
    at(1, 1);
    press(Qt::Key_F2);
    EXPECT_EQ(box->text(), longer);
    // The limit holds for typing and not for opening: at 30 characters "x" is refused, and after
    // Backspace leaves 29, "y" is refused too. Once everything is selected, the 25 typed letters
    // stop at 23.
    type(u"x"_qs);
    EXPECT_EQ(box->text(), longer);
    press(Qt::Key_Backspace);
    type(u"y"_qs);
    EXPECT_EQ(box->text().size(), 29);
    box->selectAll();
    type(QString(25, u'n'));
    EXPECT_EQ(box->text(), QString(23, u'n'));
}

TEST_F(UnitsGrid, APendingEditIsCommittedBeforeARebuildOrDroppedIfTheRowsWereReplaced) {
    at(2, 1);
    type(u"zz"_qs);
    click(other);
    // Commits directly, without waiting for the grid to get the focus back.
    editor->ConcludiModifica();
    EXPECT_EQ(stored, QStringList{u"(2,1) zz"_qs});
    EXPECT_FALSE(box->isVisible());

    // Rows dropped by code move the current cell: the edit goes into its cell on the way out.
    grid->setFocus();
    at(3, 1);
    type(u"ww"_qs);
    click(other);
    // Two rows are the title and row 1, so row 3, which holds the pending edit, goes away. Its
    // text must be committed to (3,1) before that.
    grid->setRows(2);
    EXPECT_EQ(stored, (QStringList{u"(2,1) zz"_qs, u"(3,1) ww"_qs}));
    // Becomes row 2, the only data row besides row 1.
    grid->AddItem(u"3	A3"_qs);

    // The list refilled for a filter while the window fills its controls: nothing commits on
    // the way, and the edit must not land in the unit that now stands in row 2.
    grid->setFocus();
    at(2, 2);
    type(u"yy"_qs);
    ASSERT_TRUE(box->isVisible());
    click(other);
    suspended = true;
    // From here to the last setFixedRows the title row stays and the data rows are replaced, so
    // row 2 exists again but belongs to another unit. A row number alone therefore cannot show
    // that the edit still fits.
    grid->setFixedRows(0);
    grid->setRows(1);
    grid->AddItem(u"7\tB7\tP7"_qs);
    grid->AddItem(u"8\tB8\tP8"_qs);
    grid->setFixedRows(1);
    suspended = false;
    at(2, 2);
    click(grid->viewport(), centreOf(1, 1));
    // Still the two earlier commits: "yy" was dropped, and "P8" in the new row 2 is untouched.
    EXPECT_EQ(stored.size(), 2);
    EXPECT_EQ(grid->TextMatrix(2, 2), u"P8"_qs);
    EXPECT_FALSE(box->isVisible());
}

TEST_F(ListGrid, ATypedKeyOpensWithTheCaretAfterItAndEnablesApply) {
    at(1, 2);
    type(u"a"_qs);
    EXPECT_EQ(box->text(), u"a"_qs);
    EXPECT_EQ(box->cursorPosition(), 1);
    EXPECT_TRUE(apply->isEnabled());
}

TEST_F(StaircaseGrid, TheCodeColumnIsKeptInCapitalsAsItIsTyped) {
    at(2, 1);
    type(u"b"_qs);
    type(u"c"_qs);
    press(Qt::Key_Return);
    EXPECT_EQ(grid->TextMatrix(2, 1), u"BC"_qs);
    EXPECT_EQ(stored, QStringList{u"(2,1) BC"_qs});

    // Typing in the middle keeps the caret where the user types.
    at(1, 1);
    press(Qt::Key_F2);
    // With the caret kept after each typed letter, "x" and "y" between "A" and "B" give "AXYB"; a
    // caret jumping to the end after "x" would give "AXBY".
    box->setCursorPosition(1);
    type(u"xy"_qs);
    press(Qt::Key_Return);
    EXPECT_EQ(grid->TextMatrix(1, 1), u"AXYB"_qs);
}

TEST_F(ListGrid, TheValueColumnTakesANumberWithTheDecimalCommaAndNoLetters) {
    at(2, 1);
    // "x" only opens the empty cell, "0" goes in, "," becomes ".", "9" goes in, "b" is dropped,
    // "5" goes in and the second comma is dropped, leaving "0.95".
    type(u"x0,9b5,"_qs);
    EXPECT_EQ(box->text(), u"0.95"_qs);
    press(Qt::Key_Return);
    EXPECT_EQ(stored, QStringList{u"(2,1) 0.95"_qs});
}

TEST_F(UnitsGrid, CtrlVOrShiftInsertOnACellPastesIntoItsEditorThroughTheFilter) {
    struct Case {
        int col;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QString clipboard;
        QString expected;
    };
    // The order of the cases matters. The third commits "14.5" to column 4, and the fourth, whose
    // paste is refused, finds that text in the box. In the second case the tab goes in as a blank.
    const Case cases[] = {
        {1, Qt::Key_V, Qt::ControlModifier, u"Cucina"_qs, u"Cucina"_qs},  // replaces "A2"
        {1, Qt::Key_Insert, Qt::ShiftModifier, u"Sala\tgrande"_qs, u"Sala grande"_qs},
        {4, Qt::Key_V, Qt::ControlModifier, u"14,5"_qs, u"14.5"_qs},
        {4, Qt::Key_V, Qt::ControlModifier, u"12abc"_qs, u"14.5"_qs},  // refused whole
    };
    for (const Case& c : cases) {
        QApplication::clipboard()->setText(c.clipboard);
        at(2, c.col);
        grid->setFocus();
        QTest::keyClick(grid, c.key, c.modifiers);
        ASSERT_TRUE(box->isVisible()) << c.clipboard.toStdString();
        EXPECT_EQ(box->text(), c.expected) << c.clipboard.toStdString();
        press(Qt::Key_Return);
        EXPECT_EQ(grid->TextMatrix(2, c.col), c.expected) << c.clipboard.toStdString();
    }
    // A chooser column opens no editor for a paste.
    QApplication::clipboard()->setText(u"Z"_qs);
    at(2, 3);
    grid->setFocus();
    // Earlier focus changes may have left entries, and the check below is about the paste alone.
    log.clear();
    QTest::keyClick(grid, Qt::Key_V, Qt::ControlModifier);
    EXPECT_FALSE(box->isVisible());
    EXPECT_EQ(grid->TextMatrix(2, 3), u"A"_qs);
    EXPECT_TRUE(log.isEmpty()) << log.join(u'|').toStdString();
}

TEST_F(ListGrid, EnterAtTheLastCellAppendsARowNumberedWithItsIndex) {
    // Row 2, column 3 is the last cell of the list. Enter there makes four rows out of three,
    // numbers the new one 3 and moves to its first editable column.
    at(2, 3);
    press(Qt::Key_Return);
    ASSERT_EQ(grid->Rows(), 4);
    EXPECT_EQ(grid->TextMatrix(3, 0), u"3"_qs);
    EXPECT_EQ(cell(), u"(3,1)"_qs);
    EXPECT_FALSE(grid->CellBackColor().isValid());
}

// A window that owns its editor, with the grid and the box in a frame, as the data-entry windows
// hold them; what its callbacks record lives outside it, so that a call made after its destructor
// has run is seen without touching it. (The sanitizers also see the editor touch the dying box.)
class OwningWindow final : public QWidget {
public:
    // Shared between the test, the window and the callbacks, so it can still be read once the
    // window is gone.
    struct Record {
        bool alive = true;
        int callsWhileDying = 0;
    };
    explicit OwningWindow(std::shared_ptr<Record> r) : record(std::move(r)) {
        auto* frame = new QWidget(this);
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(frame);
        auto* inFrame = new QVBoxLayout(frame);
        grid = new FlexGrid(frame);
        inFrame->addWidget(grid);
        box = new QLineEdit(frame);
        grid->setCols(4);
        grid->setRows(3);
        grid->setFixedRows(1);
        grid->setFixedCols(1);
        GridEditor::Azioni a;
        // Holds its own copy of the shared pointer and no `this`, so a late call counts itself
        // without reading the destroyed window.
        auto seen = [rec = record] {
            if (!rec->alive) ++rec->callsWhileDying;
        };
        a.registra = [seen] {
            seen();
            return true;
        };
        a.tastoModifica = seen;
        a.anteprimaTasti = [seen](bool) { seen(); };
        // The editor is a child of the window itself while the box belongs to the frame, so the
        // two are destroyed at different moments of the window's teardown.
        new GridEditor(grid, box, ColonneVariabili(), a, this);
    }
    // This body runs before QWidget's destructor deletes the children, so the flag is already
    // false when the frame, the box and the editor go.
    ~OwningWindow() override { record->alive = false; }

    std::shared_ptr<Record> record;
    FlexGrid* grid = nullptr;
    QLineEdit* box = nullptr;
};

TEST(GridEditorLifetime, DestroyingAWindowWhoseEditorHasTheFocusCallsNothingOfIt) {
    auto record = std::make_shared<OwningWindow::Record>();
    auto* window = new OwningWindow(record);
    window->show();
    QApplication::setActiveWindow(window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    window->grid->setFocus();
    window->grid->setRow(1);
    window->grid->setCol(1);
    // The key opens the box, which takes the focus; destroying the window in that state makes a
    // focused widget disappear while callbacks are still connected.
    QTest::keyClick(window->grid, Qt::Key_A);
    ASSERT_TRUE(window->box->hasFocus());

    delete window;
    EXPECT_FALSE(record->alive);
    EXPECT_EQ(record->callsWhileDying, 0);
}

// What a typed key on each column of the four grids opens, with the editor's Tag there.
TEST(GridEditorTables, EachGridsColumnsOpenWhatTheirWindowSets) {
    // The table is held as a function pointer, since the column tables are reached through
    // functions that return references.
    struct Case {
        const ColonneGriglia& (*table)();
        int col;
        char16_t key;
        QString opened;  // the editor's text and Tag, or the window's action
    };
    const Case cases[] = {
        {ColonneTabFlex, 1, u'a', u"a AOL"_qs},
        {ColonneTabFlex, 2, u'5', u"5 SOL"_qs},
        {ColonneTabFlex, 2, u'a', u"cell SOL"_qs},
        {ColonneTabFlex, 3, u'a', u"chooser 3"_qs},
        {ColonneTabFlex, 8, u'a', u"chooser 8"_qs},
        {ColonneTabFlex, 0, u'a', QString()},
        {ColonneUI, 3, u'a', u"chooser 3"_qs},
        {ColonneUI, 5, u'a', u"flag 5"_qs},
        {ColonneUI, 2, u'-', u"- AOL"_qs},
        {ColonneVariabili, 3, u'x', u"x AOL"_qs},
        {ColonneDatiGenerali, 1, u'b', u"b AOL"_qs},
        {ColonneDatiGenerali, 3, u'x', u"cell DOL"_qs},  // a number column opens no letter
        {ColonneDatiGenerali, 3, u',', u". DOL"_qs},
        {ColonneVariabili, 1, u'x', u"cell SOL"_qs},
    };
    for (const Case& c : cases) {
        QWidget window;
        auto* grid = new FlexGrid(&window);
        auto* box = new QLineEdit(&window);
        const ColonneGriglia& table = c.table();
        grid->setCols(int(table.colonne.size()));
        grid->setRows(3);
        grid->setRow(1);
        grid->setCol(c.col);
        // The marker text tells the two ways of opening apart: "5 SOL" means that the key replaced
        // the cell's text, "cell SOL" that the key was refused and the old text opened.
        grid->setText(u"cell"_qs);
        QString opened;
        GridEditor::Azioni a;
        a.apriScelta = [&](int col) { opened = QStringLiteral("chooser %1").arg(col); };
        a.commutaFlag = [&](int col) { opened = QStringLiteral("flag %1").arg(col); };
        GridEditor editor(grid, box, table, a);
        window.show();
        // Emitting the signal directly reaches the editor without the window being active or the
        // grid having the focus.
        emit grid->KeyPress(c.key);
        // If the box stayed closed, `opened` keeps what an action wrote, or remains empty as for
        // column 0.
        if (!box->isHidden()) opened = box->text() + u' ' + InputFieldFilter::tag(box);
        EXPECT_EQ(opened, c.opened) << c.col << " " << char(c.key);
    }
}

}  // namespace
