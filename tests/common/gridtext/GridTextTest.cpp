/*
 * Checks how tab and CR LF text is split into a two-dimensional array and how a grid's cells are
 * written to such text and read back. The splitting tests compare what DividiTesto stored with
 * rows written out by hand, through `split`, which tells written cells from unwritten ones. The
 * grid tests run GrigliaInTesto and TestoInGriglia on an in-memory grid that has a current cell
 * and raises errors 30009 and 30010 for a bad row or column. Failures are compared by error
 * number, and several tests also check what was stored before the failure.
 */
#include "common/GridText.h"
#include "platform/RuntimeError.h"

#include <QStringList>

#include <gtest/gtest.h>

#include "support/ErrorNumber.h"

#include <functional>

namespace {

// A grid control with a header row and a numbering column, as the windows' grids have; a row
// or column outside it raises the control's error.
class FakeGrid final : public platform::TextGrid {
public:
    // Cells lie row after row in one vector and start as null strings; the current cell starts at
    // row 0, column 0.
    FakeGrid(int rows, int cols) : rows_(rows), cols_(cols), cells_(rows * cols) {}
    int Rows() const override { return rows_; }
    int Cols() const override { return cols_; }
    int Row() const override { return row_; }
    int Col() const override { return col_; }
    // The check comes before the assignment, so a refused row leaves the current cell where it
    // was. setCol works the same way.
    void setRow(int r) override {
        if (r < 0 || r >= rows_)
            throw platform::RuntimeError(30009, QStringLiteral("Invalid Row value"));
        row_ = r;
    }
    void setCol(int c) override {
        if (c < 0 || c >= cols_)
            throw platform::RuntimeError(30010, QStringLiteral("Invalid Col value"));
        col_ = c;
    }
    // Reads the current cell, so the caller has to set row and column first. In a grid of 3
    // columns, row 2 and column 1 give index 2 * 3 + 1 = 7.
    QString Text() const override { return cells_[row_ * cols_ + col_]; }
    void setText(const QString& t) override { cells_[row_ * cols_ + col_] = t; }

    // Reaches a cell without moving the current one, so a test can look at the contents and still
    // check where the code under test left Row and Col. It has no range check of its own.
    QString& cell(int r, int c) { return cells_[r * cols_ + c]; }
    void fill(const QString& t) { std::fill(cells_.begin(), cells_.end(), t); }

private:
    int rows_, cols_, row_ = 0, col_ = 0;
    std::vector<QString> cells_;
};

using Rows = std::vector<QStringList>;

// The rows DividiTesto reads from `text`, each as many cells as it wrote.
Rows split(const QString& text) {
    StringArray a(0, 20, 0, 10);
    // A mark that no test text contains. It tells a cell written as empty from one that was not
    // written, which an empty string could not do.
    const QString untouched = QStringLiteral("\x01");
    for (int r = 0; r <= 20; ++r)
        for (int c = 0; c <= 10; ++c)
            a(r, c) = untouched;
    DividiTesto(text, a);
    Rows out;
    // The bound is tested first, because reading a(21, 1) would itself raise error 9. A row counts
    // as written once its first cell is, even if that cell is empty.
    for (int r = 1; r <= 20 && a(r, 1) != untouched; ++r) {
        QStringList row;
        for (int c = 1; c <= 10 && a(r, c) != untouched; ++c)
            row << a(r, c);
        out.push_back(row);
    }
    // Rows and columns are stored from 1; index 0 belongs to the grids' header row and numbering
    // column.
    EXPECT_EQ(a(0, 0), untouched);
    return out;
}

using testing_support::errorOf;

TEST(DividiTesto, ReadingRule) {
    struct Case {
        const char* what;
        QString text;
        Rows rows;
    };
    // Blanks are dropped by place. The first cell of several keeps its own ("  x"), a middle one
    // loses those in front ("  B1  " gives "B1  "), and the last loses both ("C1 " gives "C1").
    // The empty line between two CR LF is a row with one empty cell, while the CR LF at the end
    // starts no further row.
    const QString A1 = QStringLiteral("A1\t  B1  \tC1 \r\n\r\n  x\ty\r\n");
    const Case cases[] = {
        {"worked example",
         A1,
         {{QStringLiteral("A1"), QStringLiteral("B1  "), QStringLiteral("C1")},
          {QString()},
          {QStringLiteral("  x"), QStringLiteral("y")}}},
        {"empty text", QString(), {}},
        {"one blank", QStringLiteral(" "), {{QString()}}},
        {"empty middle cell",
         QStringLiteral("a\t\tb"),
         {{QStringLiteral("a"), QString(), QStringLiteral("b")}}},
        {"trailing Tab", QStringLiteral("x\t"), {{QStringLiteral("x"), QString()}}},
        {"last row without CR LF",
         QStringLiteral("a\r\nb"),
         {{QStringLiteral("a")}, {QStringLiteral("b")}}},
        {"two CR LF at the end", QStringLiteral("a\r\n\r\n"), {{QStringLiteral("a")}, {QString()}}},
        {"edge blanks by place",
         QStringLiteral("  f  \t  m  \t  l  \r\n  only  "),
         {{QStringLiteral("  f  "), QStringLiteral("m  "), QStringLiteral("l")},
          {QStringLiteral("only")}}},
        {"Tabs are not trimmed",
         QStringLiteral("a\t\t "),
         {{QStringLiteral("a"), QString(), QString()}}},
        {"lone CR or LF stays in the cell",
         QStringLiteral("a\rb\nc"),
         {{QStringLiteral("a\rb\nc")}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(split(c.text), c.rows);
    }
}

TEST(DividiTesto, LeavesWhatTheTextDoesNotReach) {
    // The text has one row of two cells, so the third cell of row 1 and all of row 2 lie beyond
    // it. A caller that reuses an array still finds the old contents there.
    StringArray a(0, 3, 0, 3);
    a(1, 3) = QStringLiteral("old");
    a(2, 1) = QStringLiteral("keep");
    DividiTesto(QStringLiteral("x\ty\r\n"), a);
    EXPECT_EQ(a(1, 1), QStringLiteral("x"));
    EXPECT_EQ(a(1, 2), QStringLiteral("y"));
    EXPECT_EQ(a(1, 3), QStringLiteral("old"));
    EXPECT_EQ(a(2, 1), QStringLiteral("keep"));
}

TEST(DividiTesto, SubscriptOutOfRange) {
    {
        SCOPED_TRACE("too many rows: earlier rows stay stored");
        // The last row is 2, so the third line raises error 9 after "a" and "b" have been stored;
        // nothing is rolled back.
        StringArray a(0, 2, 0, 3);
        EXPECT_EQ(errorOf([&] { DividiTesto(QStringLiteral("a\r\nb\r\nc\r\n"), a); }), 9);
        EXPECT_EQ(a(1, 1), QStringLiteral("a"));
        EXPECT_EQ(a(2, 1), QStringLiteral("b"));
    }
    {
        SCOPED_TRACE("too many cells: earlier cells stay stored");
        StringArray a(0, 2, 0, 2);
        EXPECT_EQ(errorOf([&] { DividiTesto(QStringLiteral("a\tb\tc"), a); }), 9);
        EXPECT_EQ(a(1, 2), QStringLiteral("b"));
    }
    // An array without dimensions and one with a single dimension fail in the same way as a
    // subscript out of range.
    StringArray none;
    EXPECT_EQ(errorOf([&] { DividiTesto(QStringLiteral("a"), none); }), 9);
    StringArray flat(0, 10);
    EXPECT_EQ(errorOf([&] { DividiTesto(QStringLiteral("a"), flat); }), 9);
    StringArray any(0, 1, 0, 1);
    // Empty text stores nothing, so even the array without dimensions raises no error; errorOf
    // gives 0 for that.
    EXPECT_EQ(errorOf([&] { DividiTesto(QString(), none); }), 0);
    EXPECT_EQ(errorOf([&] { any(2, 0); }), 9);
    EXPECT_EQ(errorOf([&] { any(0, -1); }), 9);
}

TEST(DividiTesto, MoreThan32767CellsOverflow) {
    // 32767 Tabs separate 32768 cells, one more than the limit. The array has room for 40000, so
    // error 9 cannot come first and hide the overflow, error 6.
    StringArray a(0, 1, 0, 40000);
    EXPECT_EQ(errorOf([&] { DividiTesto(QStringLiteral("\t").repeated(32767), a); }), 6);
}

TEST(GridText, RoundTripKeepsPlainCells) {
    FakeGrid g(4, 4);
    for (int r = 1; r < 4; ++r)
        for (int c = 1; c < 4; ++c)
            g.cell(r, c) = QStringLiteral("r%1c%2").arg(r).arg(c);
    // An empty cell in the middle must survive as two Tabs in a row, or the cells after it would
    // move left.
    g.cell(2, 2) = QString();
    const QString text = GrigliaInTesto(g, 1, 3, 1, 3);
    EXPECT_EQ(text, QStringLiteral("r1c1\tr1c2\tr1c3\r\nr2c1\t\tr2c3\r\nr3c1\tr3c2\tr3c3\r\n"));
    // Copying moves the grid's current cell and leaves it on the last cell read.
    EXPECT_EQ(g.Row(), 3);
    EXPECT_EQ(g.Col(), 3);
    FakeGrid back(4, 4);
    TestoInGriglia(text, back, 1, 3, 1, 3);
    for (int r = 1; r < 4; ++r)
        for (int c = 1; c < 4; ++c)
            EXPECT_EQ(back.cell(r, c), g.cell(r, c)) << r << "," << c;
    EXPECT_EQ(back.cell(0, 0), QString());
    // A last row before the first is an empty range and gives empty text, not an error.
    EXPECT_EQ(GrigliaInTesto(g, 1, 0, 1, 3), QString());
}

TEST(GridText, BlanksAtTheEdgesOfStoredCells) {
    FakeGrid g(2, 4);
    g.cell(1, 1) = g.cell(1, 2) = g.cell(1, 3) = QStringLiteral("  v  ");
    FakeGrid back(2, 4);
    // The writer keeps the blanks and the reader drops them by place, so a single round trip
    // already changes the second and third cell.
    TestoInGriglia(GrigliaInTesto(g, 1, 1, 1, 3), back, 1, 1, 1, 3);
    EXPECT_EQ(back.cell(1, 1), QStringLiteral("  v  "));
    EXPECT_EQ(back.cell(1, 2), QStringLiteral("v  "));
    EXPECT_EQ(back.cell(1, 3), QStringLiteral("v"));
}

TEST(GridText, LoadingStopsAtTheLastRowAndColumn) {
    FakeGrid g(4, 3);
    g.fill(QStringLiteral("old"));
    // The text has five rows and up to three cells, the range three rows and two columns. "c", "g"
    // and "h" are ignored without an error, and the short row "d" leaves its second cell as it
    // was.
    TestoInGriglia(QStringLiteral("a\tb\tc\r\nd\r\ne\tf\r\ng\r\nh\r\n"), g, 1, 3, 1, 2);
    EXPECT_EQ(g.cell(1, 1), QStringLiteral("a"));
    EXPECT_EQ(g.cell(1, 2), QStringLiteral("b"));
    EXPECT_EQ(g.cell(2, 1), QStringLiteral("d"));
    EXPECT_EQ(g.cell(2, 2), QStringLiteral("old"));
    EXPECT_EQ(g.cell(3, 1), QStringLiteral("e"));
    EXPECT_EQ(g.cell(3, 2), QStringLiteral("f"));
    EXPECT_EQ(g.cell(0, 0), QStringLiteral("old"));
    EXPECT_EQ(g.Row(), 3);
}

TEST(GridText, GridErrorsPassToTheCaller) {
    FakeGrid g(3, 3);
    // The range asks for rows up to 5 in a grid that ends at row 2. The error comes when the third
    // line needs row 3, after "b" has been stored.
    EXPECT_EQ(errorOf([&] { TestoInGriglia(QStringLiteral("a\r\nb\r\nc\r\n"), g, 1, 5, 1, 2); }),
              30009);
    EXPECT_EQ(g.cell(2, 1), QStringLiteral("b"));
    EXPECT_EQ(errorOf([&] { GrigliaInTesto(g, 1, 2, 1, 3); }), 30010);
}

}  // namespace
