#pragma once

#include <QString>

namespace platform {

// What the conversions between a grid and its text (common/GridText.h) need of a grid control:
// its size, its current cell and that cell's text. A row or column outside the grid is the
// control's own error to raise.
class TextGrid {
public:
    virtual ~TextGrid() = default;
    virtual int Rows() const = 0;
    virtual int Cols() const = 0;
    virtual int Row() const = 0;
    virtual int Col() const = 0;
    virtual void setRow(int row) = 0;
    virtual void setCol(int col) = 0;
    // Text of the current cell.
    virtual QString Text() const = 0;
    virtual void setText(const QString& text) = 0;
};

}  // namespace platform
