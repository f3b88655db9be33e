/*
 * Converts small tables between Tab and CR LF text, a grid and a StringArray. The readers share
 * one path: nextLine cuts a row, splitCells cuts its cells, and a callback stores each one, so the
 * trimming and counting rules are the same for grid and array. DimensioniTesto only measures a
 * text, so that an array can be sized before DividiTesto fills it. Bad subscripts and counters
 * that run over are thrown as platform::RuntimeError.
 */
#include "common/GridText.h"

#include "platform/RuntimeError.h"

#include <algorithm>

namespace {

constexpr int kSubscriptOutOfRange = 9;
constexpr int kOverflow = 6;
constexpr int kMaxInteger = 32767;

const QString kCrLf = QStringLiteral("\r\n");

[[noreturn]] void subscriptOutOfRange() {
    throw platform::RuntimeError(kSubscriptOutOfRange);
}

// Row and cell counters are 16-bit Integers.
int nextCounter(int n) {
    // 32766 still gives 32767, but one step further throws instead of wrapping to a negative
    // number.
    if (n >= kMaxInteger) throw platform::RuntimeError(kOverflow);
    return n + 1;
}

// Only space characters are trimmed, never Tabs.
QString withoutLeadingBlanks(const QString& s) {
    int i = 0;
    while (i < s.size() && s[i] == QLatin1Char(' '))
        ++i;
    return s.mid(i);
}

QString withoutEdgeBlanks(const QString& s) {
    int end = static_cast<int>(s.size());
    while (end > 0 && s[end - 1] == QLatin1Char(' '))
        --end;
    return withoutLeadingBlanks(s.left(end));
}

// Cuts the next line from the text at `pos`, with the blank every line is given before it is
// split, and moves `pos` past the line and its CR LF.
QString nextLine(const QString& text, qsizetype& pos) {
    // Only the pair CR LF ends a row; a lone CR or LF stays in the cell. For "A\tB\r\nC" the first
    // call returns "A\tB " and moves `pos` to 5, the second returns "C " and moves it to 6, the
    // end. A final CR LF therefore starts no extra row.
    const qsizetype p = text.indexOf(kCrLf, pos);
    QString line;
    if (p >= 0) {
        line = text.mid(pos, p - pos) + QLatin1Char(' ');
        pos = p + 2;
    } else {
        line = text.mid(pos) + QLatin1Char(' ');
        pos = text.size();
    }
    return line;
}

// Splits one line into its cells and hands each to `store` with its 1-based number; `store`
// returns false to drop the cell and the rest of the row.
template <typename Store>
void splitCells(const QString& line, Store store) {
    // Trimming depends on the cell's place. " a \t b \tc " gives " a ", "b " and "c": blanks after
    // a Tab are skipped, and the last cell loses those at both ends, including the one nextLine
    // added. An empty row still yields one empty cell.
    int cell = 0;
    qsizetype start = 0;
    for (;;) {
        const qsizetype t = line.indexOf(QLatin1Char('\t'), start);
        cell = nextCounter(cell);
        if (t < 0) {
            store(cell, withoutEdgeBlanks(line.mid(start)));
            return;
        }
        if (!store(cell, line.mid(start, t - start))) return;
        start = t + 1;
        while (start < line.size() && line[start] == QLatin1Char(' '))
            ++start;
    }
}

}  // namespace

StringArray::StringArray(int lower, int upper) : dims_(1), lo1_(lower), hi1_(upper) {
    // With upper below lower the array is dimensioned but holds no element, and each access to one
    // raises the subscript error.
    if (upper >= lower) cells_.resize(static_cast<size_t>(upper - lower + 1));
}

StringArray::StringArray(int lower1, int upper1, int lower2, int upper2)
    : dims_(2), lo1_(lower1), hi1_(upper1), lo2_(lower2), hi2_(upper2) {
    // Each extent is widened before the product, so the multiplication is not done in int.
    if (upper1 >= lower1 && upper2 >= lower2)
        cells_.resize(static_cast<size_t>(upper1 - lower1 + 1) *
                      static_cast<size_t>(upper2 - lower2 + 1));
}

int StringArray::lbound(int dimension) const {
    if (dimension < 1 || dimension > dims_) subscriptOutOfRange();
    return dimension == 1 ? lo1_ : lo2_;
}

int StringArray::ubound(int dimension) const {
    if (dimension < 1 || dimension > dims_) subscriptOutOfRange();
    return dimension == 1 ? hi1_ : hi2_;
}

int StringArray::offset(int i, int j) const {
    // Rows lie one after another in cells_. With bounds 1 to 3 and 0 to 4, element (2, 3) is at (2
    // - 1) * 5 + 3 = 8. The number of subscripts must match the dimensions too, so two of them on
    // a one-dimensional array raise the error.
    if (dims_ != 2 || i < lo1_ || i > hi1_ || j < lo2_ || j > hi2_) subscriptOutOfRange();
    return (i - lo1_) * (hi2_ - lo2_ + 1) + (j - lo2_);
}

QString& StringArray::operator()(int i, int j) {
    return cells_[offset(i, j)];
}
const QString& StringArray::operator()(int i, int j) const {
    return cells_[offset(i, j)];
}

QString& StringArray::operator()(int i) {
    if (dims_ != 1 || i < lo1_ || i > hi1_) subscriptOutOfRange();
    return cells_[i - lo1_];
}

const QString& StringArray::operator()(int i) const {
    if (dims_ != 1 || i < lo1_ || i > hi1_) subscriptOutOfRange();
    return cells_[i - lo1_];
}

QString GrigliaInTesto(platform::TextGrid& grid, int16_t firstRow, int16_t lastRow,
                       int16_t firstCol, int16_t lastCol) {
    QString text;
    // The counters are int, so a last row or column of 32767 can be passed and the loop ends. An
    // inverted row range gives an empty text.
    for (int r = firstRow; r <= lastRow; ++r) {
        grid.setRow(r);
        for (int c = firstCol; c <= lastCol; ++c) {
            grid.setCol(c);
            text += grid.Text();
            if (c != lastCol) text += QLatin1Char('\t');
        }
        text += kCrLf;
    }
    return text;
}

void TestoInGriglia(QString text, platform::TextGrid& grid, int16_t firstRow, int16_t lastRow,
                    int16_t firstCol, int16_t lastCol) {
    qsizetype pos = 0;
    // Starts one before the first row because the counter advances before each row is written.
    int row = firstRow - 1;
    while (pos < text.size()) {
        const QString line = nextLine(text, pos);
        row = nextCounter(row);
        if (row > lastRow) return;
        grid.setRow(row);
        splitCells(line, [&](int cell, const QString& value) {
            const int col = firstCol + cell - 1;
            // Returning false ends this row only; the outer loop goes on with the next one.
            if (col > lastCol) return false;
            grid.setCol(col);
            grid.setText(value);
            return true;
        });
    }
}

void LeggiCelle(const QString& text,
                const std::function<void(int row, int cell, const QString& value)>& cell) {
    qsizetype pos = 0;
    int row = 0;
    while (pos < text.size()) {
        const QString line = nextLine(text, pos);
        row = nextCounter(row);
        splitCells(line, [&](int k, const QString& value) {
            cell(row, k, value);
            return true;
        });
    }
}

void DividiTesto(QString text, StringArray& cells) {
    // A subscript error from too small an array leaves the cells before it already written.
    LeggiCelle(text, [&](int row, int cell, const QString& value) { cells(row, cell) = value; });
}

std::pair<int, int> DimensioniTesto(const QString& text) {
    int rows = 0;
    int cells = 0;
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = text.indexOf(QStringLiteral("\r\n"), start);
        if (end < 0) end = text.size();
        ++rows;
        // A row has one cell more than it has Tabs: "a\tb\r\nc" gives 2 rows and 2 cells, an empty
        // text 0 and 0. Trimming removes no Tab, so the count agrees with splitCells.
        cells = std::max(
            cells, static_cast<int>(QStringView(text).mid(start, end - start).count(u'\t')) + 1);
        start = end + 2;
    }
    return {rows, cells};
}
