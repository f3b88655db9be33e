/*
 * Presents the grid to Qt's accessibility layer as a table of cells that are built on demand. Qt
 * calls the factory for a grid widget and gets a table object, whose cellAt creates a cell on
 * first request, registers it with QAccessible and keeps its Id in a hash for later requests.
 * Cells hold just a grid pointer and a position, so texts, roles and selection are read live from
 * the grid. They reach the table again by asking QAccessible for the grid's interface. A model
 * change or the table's destruction deletes the cached cells.
 */
#include "platform/qt/FlexGridAccessible.h"

#include "platform/qt/FlexGrid.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHash>

namespace platform {

class FlexGridAccessible;

// One grid position as an accessible leaf. It has no QObject behind it, so QAccessible knows it by
// the Id that cellAt registers.
class CellaAccessibile final : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
    CellaAccessibile(FlexGrid* grid, int row, int col) : grid_(grid), row_(row), col_(col) {}

    // A cell can outlive its position: grid_ turns null when the widget is destroyed, and the
    // bounds fail once the grid has shrunk. Lower bounds need no test here because cellAt refuses
    // negative positions.
    bool isValid() const override { return grid_ && row_ < grid_->Rows() && col_ < grid_->Cols(); }
    QObject* object() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(grid_);
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override {
        // The grid text is given as the Name alone; other kinds of text, such as Value, come back
        // empty.
        return t == QAccessible::Name && isValid() ? grid_->TextMatrix(row_, col_) : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override;
    QAccessible::Role role() const override {
        // Rows are tested before columns, so a corner cell that is both in a fixed row and in a
        // fixed column counts as a column header.
        if (isValid() && row_ < grid_->FixedRows()) return QAccessible::ColumnHeader;
        if (isValid() && col_ < grid_->FixedCols()) return QAccessible::RowHeader;
        return QAccessible::Cell;
    }
    QAccessible::State state() const override {
        QAccessible::State s;
        if (!isValid()) {
            s.invalid = true;
            return s;
        }
        s.selectable = true;
        s.selected = isSelected();
        s.focusable = true;
        // Focus belongs to the one cell at Row and Col, and only while the grid widget itself has
        // the keyboard focus.
        s.focused = grid_->hasFocus() && row_ == grid_->Row() && col_ == grid_->Col();
        // rect() is already clipped to the viewport, so a cell scrolled fully out of view has an
        // empty rectangle and is reported invisible.
        s.invisible = rect().isEmpty();
        return s;
    }
    void* interface_cast(QAccessible::InterfaceType t) override {
        // The result travels as void*, so the cast must be made here: with two base classes, the
        // table cell part can lie at another address than this.
        return t == QAccessible::TableCellInterface
                   ? static_cast<QAccessibleTableCellInterface*>(this)
                   : nullptr;
    }

    // Selection goes by whole rows, so the selected column plays no part beyond leaving out fixed
    // columns. Row and RowSel may come in either order: Row 5 and RowSel 2 select rows 2 to 5.
    // state() checks validity before calling this, since grid_ is used directly.
    bool isSelected() const override {
        const int da = std::min(grid_->Row(), grid_->RowSel());
        const int a = std::max(grid_->Row(), grid_->RowSel());
        return row_ >= grid_->FixedRows() && col_ >= grid_->FixedCols() && row_ >= da && row_ <= a;
    }
    QList<QAccessibleInterface*> columnHeaderCells() const override;
    QList<QAccessibleInterface*> rowHeaderCells() const override;
    int columnIndex() const override { return col_; }
    int rowIndex() const override { return row_; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }

private:
    QPointer<FlexGrid> grid_;
    int row_;
    int col_;
};

// The table side of the grid. It owns the cells it has registered, through the Ids in celle_.
class FlexGridAccessible final : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit FlexGridAccessible(FlexGrid* grid)
        : QAccessibleWidget(grid, QAccessible::Table), grid_(grid) {}
    ~FlexGridAccessible() override { svuota(); }

    int childCount() const override { return grid_->Rows() * grid_->Cols(); }
    // Children are numbered row by row, fixed cells included: with 4 columns, index 9 is row 2,
    // column 1. A grid without columns has childCount 0, so the range test returns before the
    // division by zero.
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= childCount()) return nullptr;
        return cellAt(index / grid_->Cols(), index % grid_->Cols());
    }
    // Inverse of child(): row 2, column 1 of 4 columns gives 2 * 4 + 1 = 9. The const_cast is
    // needed because tableCellInterface() is not a const method.
    int indexOfChild(const QAccessibleInterface* child) const override {
        if (!child || child->role() == QAccessible::NoRole) return -1;
        auto* cella = const_cast<QAccessibleInterface*>(child)->tableCellInterface();
        return cella ? cella->rowIndex() * grid_->Cols() + cella->columnIndex() : -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        // Screen coordinates are made relative to the viewport, not to the whole widget, before
        // the grid looks up the row and column. A negative result for either means no cell.
        const QPoint p = grid_->viewport()->mapFromGlobal(QPoint(x, y));
        const int r = grid_->rigaA(p.y());
        const int c = grid_->colonnaA(p.x());
        return r >= 0 && c >= 0 ? cellAt(r, c) : nullptr;
    }
    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::TableInterface) return static_cast<QAccessibleTableInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    // Source of the cell objects handed out by this table. Repeated requests for a position give
    // the same object until svuota runs, which lets clients compare cells by identity.
    QAccessibleInterface* cellAt(int row, int col) const override {
        if (row < 0 || col < 0 || row >= grid_->Rows() || col >= grid_->Cols()) return nullptr;
        // The row fills the upper 32 bits and the column the lower 32, so two positions never
        // share a key. This relies on the test above, as a negative column would spread ones over
        // the row bits.
        const quint64 chiave = (quint64(row) << 32) | quint64(col);
        const auto it = celle_.constFind(chiave);
        if (it != celle_.cend()) return QAccessible::accessibleInterface(*it);
        auto* cella = new CellaAccessibile(grid_, row, col);
        // Registration hands the cell to QAccessible's cache; from then on it is released through
        // its Id, not with delete.
        celle_.insert(chiave, QAccessible::registerAccessibleInterface(cella));
        return cella;
    }
    int selectedCellCount() const override { return selectedCells().size(); }
    // Follows the same rule as the cell's isSelected: selected rows without their fixed columns.
    QList<QAccessibleInterface*> selectedCells() const override {
        QList<QAccessibleInterface*> out;
        for (const int r : selectedRows())
            for (int c = grid_->FixedCols(); c < grid_->Cols(); ++c)
                out << cellAt(r, c);
        return out;
    }
    // The first fixed row alone supplies the description, even when there are several; without
    // fixed rows it is empty.
    QString columnDescription(int col) const override {
        return grid_->FixedRows() > 0 && col < grid_->Cols() ? grid_->TextMatrix(0, col)
                                                             : QString();
    }
    QString rowDescription(int row) const override {
        return grid_->FixedCols() > 0 && row < grid_->Rows() ? grid_->TextMatrix(row, 0)
                                                             : QString();
    }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return selectedRows().size(); }
    int columnCount() const override { return grid_->Cols(); }
    int rowCount() const override { return grid_->Rows(); }
    QList<int> selectedColumns() const override { return {}; }
    // Clamps the span between Row and RowSel to the rows that are not fixed. With 1 fixed row and
    // 10 rows, Row 0 and RowSel 3 give 1, 2, 3. A grid with nothing but fixed rows gives an empty
    // list.
    QList<int> selectedRows() const override {
        QList<int> out;
        if (grid_->Rows() <= grid_->FixedRows()) return out;
        const int da = std::max(grid_->FixedRows(), std::min(grid_->Row(), grid_->RowSel()));
        const int a = std::min(grid_->Rows() - 1, std::max(grid_->Row(), grid_->RowSel()));
        for (int r = da; r <= a; ++r)
            out << r;
        return out;
    }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int row) const override { return selectedRows().contains(row); }
    // The selection follows the user's clicks and keys only.
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    // Cells are cached by position, so after a change the whole cache is dropped rather than
    // adjusted. Cell pointers obtained earlier must not be used afterwards.
    void modelChange(QAccessibleTableModelChangeEvent*) override { svuota(); }

private:
    void svuota() {
        for (const QAccessible::Id id : std::as_const(celle_))
            QAccessible::deleteAccessibleInterface(id);
        celle_.clear();
    }

    FlexGrid* grid_;
    // Mutable because cellAt is const in Qt's interface yet fills the cache.
    mutable QHash<quint64, QAccessible::Id> celle_;
};

// Screen rectangle of the visible part of the cell. In a viewport 300 pixels wide, a column at x
// 280 with width 50 yields a rectangle 20 wide. A negative position from the grid gives an empty
// one.
QRect CellaAccessibile::rect() const {
    if (!isValid()) return {};
    const int x = grid_->xColonna(col_);
    const int y = grid_->yRiga(row_);
    if (x < 0 || y < 0) return {};
    const QRect r(grid_->viewport()->mapToGlobal(QPoint(x, y)),
                  QSize(grid_->larghezzaPixel(col_), grid_->altezzaRiga()));
    return r.intersected(
        QRect(grid_->viewport()->mapToGlobal(QPoint(0, 0)), grid_->viewport()->size()));
}

// Header cells are fetched through the table's cellAt, so they are the same cached objects a
// client gets by walking the table. One cell is returned for each fixed row.
QList<QAccessibleInterface*> CellaAccessibile::columnHeaderCells() const {
    QList<QAccessibleInterface*> out;
    auto* t = parent() ? parent()->tableInterface() : nullptr;
    if (t)
        for (int r = 0; r < grid_->FixedRows(); ++r)
            out << t->cellAt(r, col_);
    return out;
}

QList<QAccessibleInterface*> CellaAccessibile::rowHeaderCells() const {
    QList<QAccessibleInterface*> out;
    auto* t = parent() ? parent()->tableInterface() : nullptr;
    if (t)
        for (int c = 0; c < grid_->FixedCols(); ++c)
            out << t->cellAt(row_, c);
    return out;
}

namespace {

// Qt offers a widget's class name and then those of its base classes, so a class derived from
// FlexGrid is also served. Returning nullptr leaves the object to other factories.
QAccessibleInterface* fabbrica(const QString& classe, QObject* oggetto) {
    if (classe == QLatin1String(FlexGrid::staticMetaObject.className()) && oggetto &&
        oggetto->isWidgetType())
        return new FlexGridAccessible(static_cast<FlexGrid*>(oggetto));
    return nullptr;
}

}  // namespace

void InstallaAccessibilitaGriglia() {
    // The static local runs the lambda on the first call only, so later calls do not install the
    // factory again.
    static const bool installata = [] {
        QAccessible::installFactory(fabbrica);
        return true;
    }();
    (void)installata;
}

}  // namespace platform
