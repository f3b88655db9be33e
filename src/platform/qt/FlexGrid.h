#pragma once

// The grid control of the data-entry windows: a table of text cells with fixed heading rows and
// numbering columns, a current cell (Row, Col) and a selection of whole rows from Row to RowSel.
// It has no editing of its own; the windows lay an overlay editor over the current cell.
//
// The events come in the order that in-cell editing relies on: GotFocus before a mouse press
// moves the current cell, and LeaveCell before the current cell changes for any reason (a
// click, a key, or code setting Row or Col), so a pending edit can be committed into the cell
// it was opened over. A press of the right button neither moves the current cell nor changes
// the selection.
//
// A new grid has 2 rows and 2 columns, one of each fixed, the current cell (1, 1) and columns of
// 960 twips. Sizes and positions are in twips. A row or column outside the grid raises the grid's
// errors (30009 "Invalid Row value", 30010 "Invalid Col value") as platform::RuntimeError, a size
// or code out of range 380 "Invalid property value".

#include "platform/TextGrid.h"
#include "platform/qt/KeyCodes.h"

#include <QAbstractScrollArea>
#include <QColor>
#include <QFont>
#include <QHash>
#include <QRect>
#include <QString>

#include <cstdint>
#include <vector>

namespace platform {

// A colour written as the program writes it: 0x00BBGGRR (0x80FFFF is red 255, green 255, blue
// 128).
QColor ColoreDaBGR(std::uint32_t bgr);

// The grid's alignment codes for ColAlignment and FixedAlignment.
enum FlexAlign : int {
    flexAlignLeftTop = 0,
    flexAlignLeftCenter = 1,
    flexAlignLeftBottom = 2,
    flexAlignCenterTop = 3,
    flexAlignCenterCenter = 4,
    flexAlignCenterBottom = 5,
    flexAlignRightTop = 6,
    flexAlignRightCenter = 7,
    flexAlignRightBottom = 8,
    flexAlignGeneral = 9,  // text left, numbers right; vertically centred
};

class FlexGrid : public QAbstractScrollArea, public TextGrid {
    Q_OBJECT

public:
    explicit FlexGrid(QWidget* parent = nullptr);
    ~FlexGrid() override;

    // Size. Shrinking drops the rows or columns at the end with their contents; growing adds
    // empty ones; fixed rows or columns beyond the new size stop being fixed. FixedRows and
    // FixedCols cannot exceed Rows and Cols.
    int Rows() const override;
    void setRows(int rows);
    int Cols() const override;
    void setCols(int cols);
    int FixedRows() const;
    void setFixedRows(int rows);
    int FixedCols() const;
    void setFixedCols(int cols);

    // Current cell. Setting Row or Col collapses the selection to the current cell (RowSel =
    // Row, ColSel = Col); a current cell in a fixed row or column is allowed.
    int Row() const override;
    void setRow(int row) override;
    int Col() const override;
    void setCol(int col) override;
    // The other end of the selected range; the rows from Row to RowSel (either way round) are
    // selected whole.
    int RowSel() const;
    void setRowSel(int row);
    int ColSel() const;
    void setColSel(int col);

    // Text of the current cell, and of any cell.
    QString Text() const override;
    void setText(const QString& text) override;
    QString TextMatrix(int row, int col) const;
    void setTextMatrix(int row, int col, const QString& text);

    // Appends a row (or inserts it before `index`); its cells from column 0 on are the pieces of
    // `item` cut at each Tab; pieces beyond the last column are dropped.
    void AddItem(const QString& item);
    void AddItem(const QString& item, int index);
    // Removes the row `index`, which must not be a fixed row (30009); the only row below the
    // fixed ones cannot be removed (30015 "Cannot remove last non-fixed row").
    void RemoveItem(int index);

    // Column width in twips; -1 gives the column the grid's default width again.
    int ColWidth(int col) const;
    void setColWidth(int col, int twips);
    // The width in twips that shows every cell of a column whole.
    int ColContentWidth(int col) const;
    // Alignment of the cells of a column outside the fixed rows, and inside them.
    int ColAlignment(int col) const;
    void setColAlignment(int col, int align);
    int FixedAlignment(int col) const;
    void setFixedAlignment(int col, int align);

    // Background of the current cell; an invalid colour gives it the grid's own background.
    QColor CellBackColor() const;
    void setCellBackColor(const QColor& color);

    // Geometry of the current cell relative to the grid's own left and top, in twips. Reading
    // any of them first scrolls the cell into view, as an editor laid over it needs.
    int CellLeft();
    int CellTop();
    int CellWidth();
    int CellHeight();
    // The same rectangle in the grid's pixels (for Qt geometry), also scrolled into view.
    QRect cellRect();

    // First scrollable row shown at the top.
    int TopRow() const;
    void setTopRow(int row);

    // While false the grid neither repaints nor recomputes its scroll ranges; turning it on
    // again does both once.
    bool Redraw() const;
    void setRedraw(bool redraw);

    QString Tag() const;
    void setTag(const QString& tag);

signals:
    void GotFocus();
    void LostFocus();
    // Just before the current cell changes; Row and Col still name the cell being left.
    void LeaveCell();
    // Just after the current cell changed.
    void RowColChange();
    // A typed character: its code (13 Enter, 27 Esc, 8 Backspace, a control character for Ctrl
    // with a letter, the character's code point otherwise).
    void KeyPress(int keyAscii);
    // The key's code as the platform numbers keys (113 F2, 38 Up, 40 Down ...) and the shift
    // state (vbShiftMask | vbCtrlMask | vbAltMask).
    void KeyDown(int keyCode, int shift);
    void KeyUp(int keyCode, int shift);
    // Button (vbLeftButton, vbRightButton, vbMiddleButton), shift state, position in twips.
    void MouseDown(int button, int shift, int x, int y);
    void MouseUp(int button, int shift, int x, int y);
    void Click();
    void DblClick();
    // The Menu key or Shift+F10 while the grid has the focus: the menu a right click would open,
    // over the current cell and the selection as they stand.
    void KeyboardMenu();
    // Before rows are removed or shifted (Rows made smaller, RemoveItem, AddItem before the last
    // row), after any LeaveCell that the change causes: the rows that cells were read from are
    // about to hold other data.
    void rowsAboutToChange();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    friend class FlexGridAccessible;
    friend class CellaAccessibile;
    struct Riga {
        std::vector<QString> testo;
        std::vector<QRgb> sfondo;  // alpha 0: the grid's own background
    };
    struct Colonna {
        int larghezza = -1;  // twips; -1 default
        int allineamento = flexAlignGeneral;
        int allineamentoFisso = flexAlignLeftCenter;
    };

    void verificaRiga(int row) const;
    void verificaColonna(int col) const;
    Riga rigaVuota() const;
    void spostaCorrente(int row, int col, int rowSel, int colSel);
    void estendiSelezione(int rowSel, int colSel);
    void muoviConTasto(QKeyEvent* event);
    void rendiVisibile(int row, int col);
    void aggiorna();
    void aggiornaBarre();
    void ridisegna();

    int larghezzaPixel(int col) const;
    int larghezzaPredefinita(int col) const;
    int larghezzaTesto(const QString& testo) const;
    int altezzaRiga() const;
    int xColonna(int col) const;  // left edge in viewport pixels; -1 when not shown
    int yRiga(int row) const;     // top edge in viewport pixels; -1 when not shown
    int colonnaA(int x) const;    // column at viewport x; -1 outside
    int rigaA(int y) const;       // row at viewport y; -1 outside
    int bordoColonnaA(int x,
                      int y) const;  // column whose right edge lies under (x, y) in a fixed row
    int righeVisibili() const;

    std::vector<Riga> righe_;
    std::vector<Colonna> colonne_;
    // Pixel widths of texts already measured, for the font and resolution they were measured in.
    mutable QHash<QString, int> larghezzeTesto_;
    mutable QFont fontMisurato_;
    mutable int dpiMisurato_ = 0;
    int fixedRows_ = 1;
    int fixedCols_ = 1;
    int row_ = 0;
    int col_ = 0;
    int rowSel_ = 0;
    int colSel_ = 0;
    int topRow_ = 1;
    int leftCol_ = 1;
    bool redraw_ = true;
    bool inLeaveCell_ = false;
    QString tag_;
    int colonnaInRidimensione_ = -1;
    int xInizioRidimensione_ = 0;
    int larghezzaInizioRidimensione_ = 0;
    bool trascinamento_ = false;
};

}  // namespace platform
