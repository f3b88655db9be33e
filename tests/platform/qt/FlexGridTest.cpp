/*
 * Drives a FlexGrid in a real window with simulated mouse and key input, and checks its events,
 * selection, rows, widths, geometry and accessible table. The fixture builds the same small grid
 * for each test, and listen writes the grid's signals to one list, so a single comparison covers
 * both their order and the cell that was current at each. Setting the cell from code raises
 * signals as well, so tests that compare the list place the cell before calling listen, or clear
 * the list afterwards.
 */
#include "platform/qt/FlexGrid.h"

#include "common/GridText.h"
#include "platform/RuntimeError.h"
#include "platform/Twips.h"

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QScrollBar>
#include <QStringList>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include "support/QtPrinters.h"

#include "support/ErrorNumber.h"

using platform::FlexGrid;

namespace {

// A grid shaped as the windows shape theirs: one heading row, one numbering column, the data
// rows numbered, in a shown window with a second control to take the focus away.
class GridFixture : public ::testing::Test {
protected:
    void SetUp() override {
        window.resize(600, 400);
        auto* layout = new QVBoxLayout(&window);
        grid = new FlexGrid(&window);
        other = new QLineEdit(&window);
        layout->addWidget(grid);
        layout->addWidget(other);
        grid->setRedraw(false);
        grid->setCols(4);
        grid->setRows(1);
        // Each text names its origin: row 4 holds 4, a4, b4, c4. With the heading row this makes
        // six rows, 0 to 5, and four columns, 0 to 3.
        for (int r = 1; r <= 5; ++r)
            grid->AddItem(QStringLiteral("%1\ta%1\tb%1\tc%1").arg(r));
        grid->setRedraw(true);
        window.show();
        // Mouse positions and keyboard focus mean something only once the window is on screen.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        // Takes the focus off the grid, so that a test which clicks the grid first also sees it
        // gain the focus.
        other->setFocus();
        QApplication::processEvents();
    }

    // The centre of cell (row, col) in the viewport, which takes the grid's mouse events. Finding
    // it moves the current cell, so tests take their points before they set the cell.
    QPoint centreOf(int row, int col) {
        grid->setRow(row);
        grid->setCol(col);
        // cellRect counts from the grid's own corner, while mouse events count from the
        // viewport's, so the viewport's offset is taken off.
        return grid->cellRect().translated(-grid->viewport()->geometry().topLeft()).center();
    }

    void record(const QString& what) { events << what; }
    // Read at the moment of the call: inside a signal handler it tells whether the grid has
    // already moved.
    QString cell() const { return QStringLiteral("(%1,%2)").arg(grid->Row()).arg(grid->Col()); }

    // Signals are logged from this call on. Most entries carry the current cell, while MouseUp and
    // the key entries carry only their button or key number.
    void listen() {
        QObject::connect(grid, &FlexGrid::GotFocus, grid,
                         [this] { record(u"GotFocus "_qs + cell()); });
        QObject::connect(grid, &FlexGrid::LeaveCell, grid,
                         [this] { record(u"LeaveCell "_qs + cell()); });
        QObject::connect(grid, &FlexGrid::RowColChange, grid,
                         [this] { record(u"RowColChange "_qs + cell()); });
        QObject::connect(grid, &FlexGrid::MouseDown, grid, [this](int b, int, int, int) {
            record(QStringLiteral("MouseDown %1 ").arg(b) + cell());
        });
        QObject::connect(grid, &FlexGrid::MouseUp, grid, [this](int b, int, int, int) {
            record(QStringLiteral("MouseUp %1").arg(b));
        });
        QObject::connect(grid, &FlexGrid::Click, grid, [this] { record(u"Click "_qs + cell()); });
        QObject::connect(grid, &FlexGrid::DblClick, grid,
                         [this] { record(u"DblClick "_qs + cell()); });
        QObject::connect(grid, &FlexGrid::KeyDown, grid,
                         [this](int k, int) { record(QStringLiteral("KeyDown %1").arg(k)); });
        QObject::connect(grid, &FlexGrid::KeyPress, grid,
                         [this](int k) { record(QStringLiteral("KeyPress %1").arg(k)); });
        QObject::connect(grid, &FlexGrid::KeyUp, grid,
                         [this](int k, int) { record(QStringLiteral("KeyUp %1").arg(k)); });
    }

    // Parent of grid and other, which it deletes when the fixture goes; their pointers must not be
    // deleted separately.
    QWidget window;
    FlexGrid* grid = nullptr;
    QLineEdit* other = nullptr;
    QStringList events;
};

using FlexGridEvents = GridFixture;
using FlexGridRows = GridFixture;
using FlexGridGeometry = GridFixture;

TEST_F(FlexGridEvents, ClickOnAnotherCellReportsFocusThenLeavesTheOldCellBeforeMoving) {
    // Has to come first, since centreOf leaves the grid on (4,3) and the click would then change
    // nothing.
    const QPoint target = centreOf(4, 3);
    grid->setRow(2);
    grid->setCol(1);
    listen();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, target);
    // The cell in each entry dates the move: GotFocus and LeaveCell still see (2,1), and from
    // RowColChange on the grid stands on (4,3). The 1 after MouseDown and MouseUp is the left
    // button.
    EXPECT_EQ(events,
              (QStringList{u"GotFocus (2,1)"_qs, u"LeaveCell (2,1)"_qs, u"RowColChange (4,3)"_qs,
                           u"MouseDown 1 (4,3)"_qs, u"MouseUp 1"_qs, u"Click (4,3)"_qs}));
}

TEST_F(FlexGridEvents, RightButtonNeitherMovesTheCellNorTheSelection) {
    const QPoint target = centreOf(5, 2);
    grid->setRow(2);
    grid->setCol(1);
    // Selects rows 2 to 4; the click lands in row 5, outside them, and must not collapse or extend
    // the selection.
    grid->setRowSel(4);
    // Focus is given before listen, so no GotFocus appears in the list.
    grid->setFocus();
    listen();
    QTest::mouseClick(grid->viewport(), Qt::RightButton, {}, target);
    // The right button is reported as 2, still with the old cell, and raises no Click.
    EXPECT_EQ(events, (QStringList{u"MouseDown 2 (2,1)"_qs, u"MouseUp 2"_qs}));
    EXPECT_EQ(grid->RowSel(), 4);
}

TEST_F(FlexGridEvents, DoubleClickComesAfterTheClickOnTheSameCell) {
    const QPoint target = centreOf(3, 2);
    grid->setRow(1);
    grid->setFocus();
    listen();
    // A double click reaches a window as a click followed by the double click itself.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, target);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, target);
    ASSERT_GE(events.size(), 2);
    // Only the end of the list is compared; what the presses log before it is left open.
    EXPECT_EQ(events.mid(events.size() - 2),
              (QStringList{u"Click (3,2)"_qs, u"DblClick (3,2)"_qs}));
}

TEST_F(FlexGridEvents, KeysReportDownPressAndUpAndArrowsLeaveTheCellFirst) {
    struct Case {
        Qt::Key key;
        QString text;
        QStringList expected;
    };
    // KeyDown and KeyUp carry the key's code and KeyPress the character: the A key is 65, while
    // its text "a" is 97. F2 and Down have no text and so no KeyPress, and the arrow's move falls
    // between KeyDown and KeyUp.
    const Case cases[] = {
        {Qt::Key_A, u"a"_qs, {u"KeyDown 65"_qs, u"KeyPress 97"_qs, u"KeyUp 65"_qs}},
        {Qt::Key_Return, u"\r"_qs, {u"KeyDown 13"_qs, u"KeyPress 13"_qs, u"KeyUp 13"_qs}},
        {Qt::Key_Escape, u"\x1b"_qs, {u"KeyDown 27"_qs, u"KeyPress 27"_qs, u"KeyUp 27"_qs}},
        {Qt::Key_F2, QString(), {u"KeyDown 113"_qs, u"KeyUp 113"_qs}},
        {Qt::Key_Down,
         QString(),
         {u"KeyDown 40"_qs, u"LeaveCell (2,1)"_qs, u"RowColChange (3,1)"_qs, u"KeyUp 40"_qs}},
    };
    grid->setFocus();
    listen();
    for (const Case& c : cases) {
        // Each case starts again from (2,1), because the arrow case moves the cell. The list is
        // cleared afterwards, since these setters can raise signals too.
        grid->setRow(2);
        grid->setCol(1);
        events.clear();
        QTest::sendKeyEvent(QTest::Press, grid, c.key, c.text, Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, grid, c.key, c.text, Qt::NoModifier);
        EXPECT_EQ(events, c.expected) << c.key;
    }
}

TEST_F(FlexGridEvents, ArrowsStopAtTheEdgesOfTheDataCells) {
    grid->setFocus();
    grid->setRow(1);
    grid->setCol(1);
    // From (1,1) a further step up or left would enter the heading row or the numbering column,
    // which the arrow keys do not do.
    QTest::keyClick(grid, Qt::Key_Up);
    QTest::keyClick(grid, Qt::Key_Left);
    EXPECT_EQ(cell(), u"(1,1)"_qs);
    grid->setRow(5);
    grid->setCol(3);
    // (5,3) is the last cell of the grid, so both keys must leave it where it is.
    QTest::keyClick(grid, Qt::Key_Down);
    QTest::keyClick(grid, Qt::Key_Right);
    EXPECT_EQ(cell(), u"(5,3)"_qs);
}

TEST_F(FlexGridEvents, CodeMovingTheCellLeavesTheOldCellFirstAndOnlyWhenItChanges) {
    listen();
    grid->setRow(1);
    grid->setCol(1);
    events.clear();
    // Setting the row it already has raises nothing, neither LeaveCell nor RowColChange.
    grid->setRow(1);
    EXPECT_TRUE(events.isEmpty());
    grid->setCol(2);
    EXPECT_EQ(events, (QStringList{u"LeaveCell (1,1)"_qs, u"RowColChange (1,2)"_qs}));
}

TEST_F(FlexGridEvents, AnEditCommittedOnLeaveCellLandsInTheCellBeingLeft) {
    const QPoint target = centreOf(4, 2);
    grid->setRow(2);
    grid->setCol(1);
    // setText writes to whichever cell is current, so the edit reaches (2,1) only if LeaveCell
    // comes before the move.
    QObject::connect(grid, &FlexGrid::LeaveCell, grid, [this] { grid->setText(u"edited"_qs); });
    grid->setFocus();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, target);
    EXPECT_EQ(grid->TextMatrix(2, 1), u"edited"_qs);
    // The clicked cell keeps its own text, which it would lose if the signal came after the move.
    EXPECT_EQ(grid->TextMatrix(4, 2), u"b4"_qs);
}

TEST_F(FlexGridEvents, DraggingUpwardsSelectsWholeRowsWithTheCurrentRowAtTheStart) {
    // All three points are taken before the drag, because each call moves the current cell and
    // would end the selection.
    const QPoint start = centreOf(4, 1), end = centreOf(2, 2), shifted = centreOf(5, 1);
    grid->setFocus();
    QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, start);
    QTest::mouseMove(grid->viewport(), end);
    QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, end);
    // Row stays where the button went down and RowSel follows the mouse, so an upward drag leaves
    // RowSel less than Row.
    EXPECT_EQ(grid->Row(), 4);
    EXPECT_EQ(grid->RowSel(), 2);

    // With Shift the click moves only the far end: the selection swings from rows 2 to 4 over to
    // rows 4 to 5.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::ShiftModifier, shifted);
    EXPECT_EQ(grid->Row(), 4);
    EXPECT_EQ(grid->RowSel(), 5);

    grid->setRow(3);  // code setting the row collapses the selection
    EXPECT_EQ(grid->RowSel(), 3);
}

TEST_F(FlexGridEvents, ShiftWithArrowsExtendsTheSelectionFromTheCurrentRow) {
    grid->setFocus();
    grid->setRow(3);
    QTest::keyClick(grid, Qt::Key_Up, Qt::ShiftModifier);
    QTest::keyClick(grid, Qt::Key_Up, Qt::ShiftModifier);
    // Row is the fixed end; the two key presses take RowSel from 3 to 2 and then to 1.
    EXPECT_EQ(grid->Row(), 3);
    EXPECT_EQ(grid->RowSel(), 1);
}

TEST_F(FlexGridRows, AddItemSplitsAtTabsFromColumnZero) {
    grid->AddItem(u"6\tonly"_qs);
    // Five texts for four columns: the fifth has no column to go to and is dropped.
    grid->AddItem(u"7\tx\ty\tz\textra"_qs);
    grid->AddItem(u"\t\t\tlast"_qs, 1);  // inserted before row 1
    // Six rows plus three. The insertion at 1 pushes the others down by one, so a1 moves to row 2,
    // the row with "only" from 6 to 7 and the row with "z" from 7 to 8.
    ASSERT_EQ(grid->Rows(), 9);
    EXPECT_EQ(grid->TextMatrix(1, 3), u"last"_qs);
    EXPECT_EQ(grid->TextMatrix(1, 0), QString());
    EXPECT_EQ(grid->TextMatrix(2, 1), u"a1"_qs);
    EXPECT_EQ(grid->TextMatrix(7, 1), u"only"_qs);
    EXPECT_EQ(grid->TextMatrix(7, 2), QString());
    EXPECT_EQ(grid->TextMatrix(8, 3), u"z"_qs);
}

TEST_F(FlexGridRows, RemoveItemClosesTheGapWithTheCellColours) {
    grid->setRow(4);
    grid->setCol(2);
    // The number holds blue in its high byte, then green, then red: 0x80FFFF is blue 128, green
    // 255, red 255, the QColor(255, 255, 128) expected below.
    grid->setCellBackColor(platform::ColoreDaBGR(0x80FFFF));
    grid->RemoveItem(2);
    ASSERT_EQ(grid->Rows(), 5);
    EXPECT_EQ(grid->TextMatrix(2, 1), u"a3"_qs);
    // The former row 4 is now row 3, and the column is still 2, so the colour is read at the cell
    // that was painted.
    grid->setRow(3);
    EXPECT_EQ(grid->TextMatrix(3, 0), u"4"_qs);
    EXPECT_EQ(grid->CellBackColor(), QColor(255, 255, 128));
    grid->setRow(4);
    // The former row 5 has moved here. It was never painted, and a cell without a colour of its
    // own gives an invalid QColor.
    EXPECT_FALSE(grid->CellBackColor().isValid());
}

TEST_F(FlexGridRows, RemovingTheLastRowMovesTheCurrentRowUp) {
    grid->setRow(5);
    grid->RemoveItem(5);
    // Five rows remain, 0 to 4, so the current row falls back to the new last one.
    EXPECT_EQ(grid->Row(), 4);
    EXPECT_EQ(grid->Text(), u"a4"_qs);
}

TEST_F(FlexGridRows, RowsAndColumnsOutsideTheGridRaiseTheGridsErrors) {
    // Valid rows are 0 to 5 and valid columns 0 to 3. In this test 30009 answers a bad row, 30010
    // a bad column and 380 a property value that is not accepted.
    EXPECT_EQ(testing_support::errorOf([&] { grid->setRow(6); }), 30009);
    EXPECT_EQ(testing_support::errorOf([&] { grid->setRow(-1); }), 30009);
    EXPECT_EQ(testing_support::errorOf([&] { grid->setCol(4); }), 30010);
    EXPECT_EQ(testing_support::errorOf([&] { grid->TextMatrix(0, 9); }), 30010);
    EXPECT_EQ(testing_support::errorOf([&] { grid->RemoveItem(0); }), 30009);  // the heading row
    EXPECT_EQ(testing_support::errorOf([&] { grid->AddItem(u"x"_qs, 8); }), 30009);
    EXPECT_EQ(testing_support::errorOf([&] { grid->setColAlignment(1, 10); }), 380);
    // Seven heading rows cannot fit in a grid of six.
    EXPECT_EQ(testing_support::errorOf([&] { grid->setFixedRows(7); }), 380);
    // Always removes row 1, as the rows below move up into it; four rounds leave the heading and
    // one data row.
    for (int i = 0; i < 4; ++i)
        grid->RemoveItem(1);
    // The last row that is not fixed cannot be removed. This has an error number of its own, and
    // the grid keeps both rows.
    EXPECT_EQ(testing_support::errorOf([&] { grid->RemoveItem(1); }), 30015);
    EXPECT_EQ(grid->Rows(), 2);
}

TEST_F(FlexGridRows, ShrinkingDropsRowsAndGrowingAddsEmptyOnes) {
    grid->setRow(5);
    grid->setRows(3);
    // Row 5 no longer exists, so the current row moves to the last one left.
    EXPECT_EQ(grid->Row(), 2);
    grid->setRows(6);
    EXPECT_EQ(grid->TextMatrix(2, 1), u"a2"_qs);
    // Row 4 is new and empty; the a4 dropped by the shrinking does not come back.
    EXPECT_EQ(grid->TextMatrix(4, 1), QString());
    grid->setRows(1);  // only the heading row, as a rebuild starts
    EXPECT_EQ(grid->FixedRows(), 1);
    EXPECT_EQ(grid->Row(), 0);
    // The heading row is given up first, so that the grid can go down to no rows at all.
    grid->setFixedRows(0);
    grid->setRows(0);
    EXPECT_EQ(grid->FixedRows(), 0);
    // With no rows there is no current cell to read, and the row error says so.
    EXPECT_EQ(testing_support::errorOf([&] { grid->Text(); }), 30009);
}

TEST_F(FlexGridRows, TheCurrentCellMayStandInTheFixedRowAndColumn) {
    grid->setRow(0);
    // Code may place the cell in the headings, where the arrow keys will not go.
    grid->setCol(0);
    grid->setText(u"n."_qs);
    EXPECT_EQ(grid->TextMatrix(0, 0), u"n."_qs);
    // Taking the fixed column away and putting it back must not push the current cell out of
    // column 0.
    grid->setFixedCols(0);
    grid->setFixedCols(1);
    EXPECT_EQ(grid->Col(), 0);
}

TEST_F(FlexGridRows, AColumnWithoutAWidthOfItsOwnShowsItsWholeHeading) {
    grid->setTextMatrix(0, 2, u"Piano riduttore e funzionalit\u00e0"_qs);
    grid->setTextMatrix(0, 3, u"H"_qs);
    // The heading's drawn width in pixels. ColWidth is in twips, so it is converted before the
    // comparison, which asks for some room beyond the text itself.
    const int testo = grid->fontMetrics().horizontalAdvance(grid->TextMatrix(0, 2));
    EXPECT_GT(platform::TwipsToPixelsX(grid->ColWidth(2)), testo);
    // A short heading keeps the grid's default width, the one of a column without heading.
    grid->setTextMatrix(0, 1, QString());
    // Column 1 has just lost its heading, so its width serves as the default to compare with.
    EXPECT_EQ(grid->ColWidth(3), grid->ColWidth(1));
    EXPECT_LT(grid->ColWidth(3), grid->ColWidth(2));
    // A width of its own is kept exactly, also narrower than the heading.
    grid->setColWidth(2, 500);
    EXPECT_EQ(grid->ColWidth(2), 500);
}

TEST_F(FlexGridRows, ColumnWidthsKeepTheirTwipsExactly) {
    // At 96 dots per inch a pixel is 15 twips and 2000 twips are 133.33 pixels, so a grid that
    // kept whole pixels could not give 2000 back.
    grid->setColWidth(2, 2000);
    EXPECT_EQ(grid->ColWidth(2), 2000);
    // A width of -1 takes the column's own width away; column 3 never had one and shows the
    // default.
    grid->setColWidth(2, -1);
    EXPECT_EQ(grid->ColWidth(2), grid->ColWidth(3));
    grid->setColAlignment(3, platform::flexAlignRightCenter);
    grid->setFixedAlignment(3, platform::flexAlignCenterCenter);
    // The plain numbers pin the values of the constants. The two alignments of one column are kept
    // apart.
    EXPECT_EQ(grid->ColAlignment(3), 7);
    EXPECT_EQ(grid->FixedAlignment(3), 4);
}

TEST_F(FlexGridRows, GridTextRoundTripThroughTheGrid) {
    // Tabs separate the cells and each row ends with a carriage return and line feed, the last one
    // included. A row of three empty cells is therefore two tabs and a line end.
    const QString text = u"A1\tB1\tC1\r\n\t\t\r\nx\ty\tz\r\n"_qs;
    // Leaves the heading and rows 1 to 3, just enough for the three lines of text.
    grid->setRows(4);
    TestoInGriglia(text, *grid, 1, 3, 1, 3);
    EXPECT_EQ(grid->TextMatrix(3, 2), u"y"_qs);
    EXPECT_EQ(grid->TextMatrix(3, 0), u"3"_qs);  // the numbering column is not touched
    // The empty middle row must come back as its two tabs, not be skipped.
    EXPECT_EQ(GrigliaInTesto(*grid, 1, 3, 1, 3), text);
    // Loading past the last row of the grid is the grid's error.
    EXPECT_EQ(testing_support::errorOf(
                  [&] { TestoInGriglia(text + u"4\r\n5\r\n"_qs, *grid, 1, 5, 1, 3); }),
              30009);
}

TEST_F(FlexGridGeometry, CellGeometryNamesTheCellUnderTheMouse) {
    // Gives two columns different widths, so that the positions tested do not all rest on the
    // default width.
    grid->setColWidth(0, 600);
    grid->setColWidth(1, 1500);
    for (const auto& [r, c] : {std::pair{1, 1}, {3, 2}, {5, 3}}) {
        grid->setRow(r);
        grid->setCol(c);
        const QRect twips(grid->CellLeft(), grid->CellTop(), grid->CellWidth(), grid->CellHeight());
        const QRect pixels = grid->cellRect();
        EXPECT_EQ(twips.left(), platform::PixelsToTwipsX(pixels.left()));
        EXPECT_EQ(twips.width(), platform::PixelsToTwipsX(pixels.width()));
        // Leaves the cell before the click, so that for (3,2) and (5,3) it is the click that must
        // find the way back.
        grid->setRow(1);
        grid->setCol(1);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          pixels.center() - grid->viewport()->geometry().topLeft());
        EXPECT_EQ(cell(), QStringLiteral("(%1,%2)").arg(r).arg(c));
    }
    grid->setRow(1);
    grid->setCol(1);
    // Unlike ColWidth, CellWidth is the width as drawn: the 1500 twips set for column 1 pass
    // through whole pixels and back.
    EXPECT_EQ(grid->CellWidth(), platform::PixelsToTwipsX(platform::TwipsToPixelsX(1500)));
}

TEST_F(FlexGridGeometry, ScreenReadersSeeATableOfTheCellTextsWithItsHeaders) {
    grid->setTextMatrix(0, 1, u"Riferimento"_qs);
    grid->setRow(2);
    grid->setRowSel(3);
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(grid);
    ASSERT_NE(a, nullptr);
    QAccessibleTableInterface* table = a->tableInterface();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->rowCount(), 6);
    EXPECT_EQ(table->columnCount(), 4);
    // Each cell is a child, headings included: 6 rows of 4 columns make 24.
    EXPECT_EQ(a->childCount(), 24);
    EXPECT_EQ(table->cellAt(0, 1)->role(), QAccessible::ColumnHeader);
    EXPECT_EQ(table->cellAt(0, 1)->text(QAccessible::Name), u"Riferimento"_qs);
    EXPECT_EQ(table->cellAt(4, 0)->role(), QAccessible::RowHeader);
    // Hides the fixture's cell() for the rest of this test.
    QAccessibleInterface* cell = table->cellAt(4, 2);
    EXPECT_EQ(cell->role(), QAccessible::Cell);
    EXPECT_EQ(cell->text(QAccessible::Name), u"b4"_qs);
    // Children are numbered along the rows, so row 4, column 2 is 4 * 4 + 2 = 18.
    EXPECT_EQ(a->indexOfChild(cell), 4 * 4 + 2);
    EXPECT_EQ(table->selectedRows(), (QList<int>{2, 3}));
    // Whole rows are selected: column 1 of row 3 counts although the current cell is in row 2.
    EXPECT_TRUE(table->cellAt(3, 1)->state().selected);
    EXPECT_FALSE(cell->state().selected);
    // Both rect and childAt use screen coordinates, so the centre needs no conversion.
    EXPECT_EQ(a->childAt(cell->rect().center().x(), cell->rect().center().y()), cell);

    grid->RemoveItem(1);  // the cells read what the grid holds now
    // With row 1 gone, b4 has moved from row 4 to row 3 and the last row is 4, so asking for row 5
    // gives no cell.
    EXPECT_EQ(table->cellAt(3, 2)->text(QAccessible::Name), u"b4"_qs);
    EXPECT_EQ(table->cellAt(5, 2), nullptr);
}

TEST_F(FlexGridGeometry, ScrollBarsShowOnlyWhenTheCellsDoNotFit) {
    // Lets pending layout work finish, so that the visibility read next is final.
    QApplication::processEvents();
    EXPECT_FALSE(grid->verticalScrollBar()->isVisible());
    EXPECT_FALSE(grid->horizontalScrollBar()->isVisible());
    grid->setRedraw(false);
    for (int r = 6; r <= 200; ++r)
        grid->AddItem(QString::number(r));
    // About 1333 pixels at 96 dots per inch, more than twice the width of 600 given to the window.
    grid->setColWidth(3, 20000);
    grid->setRedraw(true);
    QApplication::processEvents();
    EXPECT_TRUE(grid->verticalScrollBar()->isVisible());
    EXPECT_TRUE(grid->horizontalScrollBar()->isVisible());
}

TEST_F(FlexGridGeometry, ReadingTheCellGeometryScrollsTheCellIntoView) {
    for (int r = 6; r <= 200; ++r)
        grid->AddItem(QString::number(r));
    grid->setRow(150);
    // Reading the rectangle has a side effect: it first scrolls until the current cell is visible.
    // The result and the viewport's geometry both count from the grid's corner, so they can be
    // compared directly.
    const QRect cella = grid->cellRect();
    const QRect vista = grid->viewport()->geometry();
    EXPECT_TRUE(vista.contains(cella)) << cella.top() << " " << vista.bottom();
    EXPECT_GT(grid->TopRow(), 1);
    grid->setRow(1);
    // Called only for the scrolling; the result is not needed.
    grid->cellRect();
    // 1 is the first row below the heading, so the grid has scrolled all the way back.
    EXPECT_EQ(grid->TopRow(), 1);
}

}  // namespace
