#pragma once

// A small table kept as text in a memo field (TestoGriglia): cells joined by Tab, every row
// ended by CR LF. The conversions between such a text, a grid and a two-dimensional array.

#include "platform/TextGrid.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

// A String array with bounds of its own: not dimensioned, one-dimensional or
// two-dimensional. An element outside the bounds raises "Subscript out of range" (9).
class StringArray {
public:
    StringArray() = default;
    StringArray(int lower, int upper);
    StringArray(int lower1, int upper1, int lower2, int upper2);

    int dimensions() const { return dims_; }
    int lbound(int dimension) const;
    int ubound(int dimension) const;

    QString& operator()(int i, int j);
    const QString& operator()(int i, int j) const;
    QString& operator()(int i);
    const QString& operator()(int i) const;

private:
    int offset(int i, int j) const;
    int dims_ = 0;
    int lo1_ = 0, hi1_ = -1, lo2_ = 0, hi2_ = -1;
    std::vector<QString> cells_;
};

// The text of rows firstRow..lastRow and columns firstCol..lastCol of the grid. Moves the grid's
// current cell.
QString GrigliaInTesto(platform::TextGrid& grid, int16_t firstRow, int16_t lastRow,
                       int16_t firstCol, int16_t lastCol);
// Writes the rows and cells of `text` into the grid from (firstRow, firstCol); rows past lastRow
// and cells past lastCol are left out. Moves the grid's current cell; clears nothing.
void TestoInGriglia(QString text, platform::TextGrid& grid, int16_t firstRow, int16_t lastRow,
                    int16_t firstCol, int16_t lastCol);
// Writes cell k of row r of `text` into cells(r, k), both counted from 1; clears nothing.
void DividiTesto(QString text, StringArray& cells);
// Reads `text` as DividiTesto does, handing cell k of row r to `cell` in text order: for a
// reader that keeps only some cells, so that what it holds follows what it keeps.
void LeggiCelle(const QString& text,
                const std::function<void(int row, int cell, const QString& value)>& cell);
// The rows of `text` and the most cells of one of its rows: the bounds an array needs to hold
// the whole text through DividiTesto.
std::pair<int, int> DimensioniTesto(const QString& text);
