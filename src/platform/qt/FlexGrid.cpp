#include "platform/qt/FlexGrid.h"

namespace platform {

QColor ColoreDaBGR(std::uint32_t bgr) {
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

FlexGrid::FlexGrid(QWidget* parent) : QAbstractScrollArea(parent) {}
FlexGrid::~FlexGrid() = default;
int FlexGrid::Rows() const {
    return int(righe_.size());
}
void FlexGrid::setRows(int) {}
int FlexGrid::Cols() const {
    return int(colonne_.size());
}
void FlexGrid::setCols(int) {}
int FlexGrid::FixedRows() const {
    return fixedRows_;
}
void FlexGrid::setFixedRows(int) {}
int FlexGrid::FixedCols() const {
    return fixedCols_;
}
void FlexGrid::setFixedCols(int) {}
int FlexGrid::Row() const {
    return row_;
}
void FlexGrid::setRow(int) {}
int FlexGrid::Col() const {
    return col_;
}
void FlexGrid::setCol(int) {}
int FlexGrid::RowSel() const {
    return rowSel_;
}
void FlexGrid::setRowSel(int) {}
int FlexGrid::ColSel() const {
    return colSel_;
}
void FlexGrid::setColSel(int) {}
QString FlexGrid::Text() const {
    return {};
}
void FlexGrid::setText(const QString&) {}
QString FlexGrid::TextMatrix(int, int) const {
    return {};
}
void FlexGrid::setTextMatrix(int, int, const QString&) {}
void FlexGrid::AddItem(const QString&) {}
void FlexGrid::AddItem(const QString&, int) {}
void FlexGrid::RemoveItem(int) {}
int FlexGrid::ColWidth(int) const {
    return 0;
}
void FlexGrid::setColWidth(int, int) {}
int FlexGrid::ColAlignment(int) const {
    return 0;
}
void FlexGrid::setColAlignment(int, int) {}
int FlexGrid::FixedAlignment(int) const {
    return 0;
}
void FlexGrid::setFixedAlignment(int, int) {}
QColor FlexGrid::CellBackColor() const {
    return {};
}
void FlexGrid::setCellBackColor(const QColor&) {}
int FlexGrid::CellLeft() {
    return 0;
}
int FlexGrid::CellTop() {
    return 0;
}
int FlexGrid::CellWidth() {
    return 0;
}
int FlexGrid::CellHeight() {
    return 0;
}
QRect FlexGrid::cellRect() {
    return {};
}
int FlexGrid::TopRow() const {
    return topRow_;
}
void FlexGrid::setTopRow(int) {}
bool FlexGrid::Redraw() const {
    return redraw_;
}
void FlexGrid::setRedraw(bool) {}
QString FlexGrid::Tag() const {
    return tag_;
}
void FlexGrid::setTag(const QString& tag) {
    tag_ = tag;
}
void FlexGrid::paintEvent(QPaintEvent*) {}
void FlexGrid::resizeEvent(QResizeEvent*) {}
void FlexGrid::scrollContentsBy(int, int) {}
void FlexGrid::focusInEvent(QFocusEvent*) {}
void FlexGrid::focusOutEvent(QFocusEvent*) {}
void FlexGrid::keyPressEvent(QKeyEvent*) {}
void FlexGrid::keyReleaseEvent(QKeyEvent*) {}
void FlexGrid::inputMethodEvent(QInputMethodEvent*) {}
void FlexGrid::mousePressEvent(QMouseEvent*) {}
void FlexGrid::mouseMoveEvent(QMouseEvent*) {}
void FlexGrid::mouseReleaseEvent(QMouseEvent*) {}
void FlexGrid::mouseDoubleClickEvent(QMouseEvent*) {}
bool FlexGrid::viewportEvent(QEvent* e) {
    return QAbstractScrollArea::viewportEvent(e);
}

}  // namespace platform
