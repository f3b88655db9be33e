/*
 * Keeps a table of texts and cell colours, paints it inside a scroll area and turns keyboard and
 * mouse input into moves of a current cell and a selection. Changes of shape or width end in
 * aggiorna, which recomputes the scroll bars, while changes of text, colour or selection end in
 * ridisegna, which only repaints. topRow_ and leftCol_ are absolute indices of the first scrolled
 * row and column; the scroll bars hold the same positions counted from the fixed rows and columns.
 * Layout and hit tests work in pixels, whereas column widths, cell positions and mouse signals are
 * given out in twips.
 */
#include "platform/qt/FlexGrid.h"

#include "platform/RuntimeError.h"
#include "platform/Twips.h"
#include "platform/qt/FlexGridAccessible.h"

#include <QAccessible>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

namespace platform {

namespace {

constexpr int LarghezzaPredefinita = 960;  // twips
constexpr int MargineTesto = 2;            // pixels inside the cell
constexpr int ZonaBordo = 3;               // pixels either side of a column edge that resize it
constexpr int Tab = 9;
constexpr int Canc = 127;
// Texts whose widths a grid remembers before it starts afresh.
constexpr qsizetype MaxTestiMisurati = 1 << 14;

// Does not return, so a setter can call it as a plain guard before it touches any state.
[[noreturn]] void valoreNonValido() {
    throw RuntimeError(380);
}

Qt::Alignment allineamentoQt(int codice, const QString& testo) {
    Qt::Alignment orizzontale = Qt::AlignLeft;
    Qt::Alignment verticale = Qt::AlignVCenter;
    if (codice == flexAlignGeneral) {
        bool numero = false;
        testo.trimmed().toDouble(&numero);
        return (numero ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
    }
    switch (codice / 3) {
        case 1:
            orizzontale = Qt::AlignHCenter;
            break;
        case 2:
            orizzontale = Qt::AlignRight;
            break;
        default:
            break;
    }
    switch (codice % 3) {
        case 0:
            verticale = Qt::AlignTop;
            break;
        case 2:
            verticale = Qt::AlignBottom;
            break;
        default:
            break;
    }
    return orizzontale | verticale;
}

// Other buttons give 0; the mouse signals still go out for them with that value.
int pulsanteBasic(Qt::MouseButton b) {
    switch (b) {
        case Qt::LeftButton:
            return vbLeftButton;
        case Qt::RightButton:
            return vbRightButton;
        case Qt::MiddleButton:
            return vbMiddleButton;
        default:
            return 0;
    }
}

// The code that a key press types, 0 when it types nothing the grid reports (Tab, Delete,
// arrows).
int codiceCarattere(const QKeyEvent* e) {
    // These keys are settled by their code before the text is looked at, so Tab and Delete give 0
    // even when the event carries a character for them.
    switch (const int k = CodiceTasto(e->key())) {
        case vbKeyReturn:
        case vbKeyEscape:
        case vbKeyBack:
            return k;
        case vbKeyTab:
        case vbKeyDelete:
            return 0;
        default:
            break;
    }
    // Ctrl with a letter types its control character (Ctrl+V is 22), whatever text the event
    // carries; Ctrl with Alt is AltGr on many keyboards, which types the character itself.
    const Qt::KeyboardModifiers m = e->modifiers() & ~Qt::KeypadModifier;
    if ((m & Qt::ControlModifier) && !(m & Qt::AltModifier) && e->key() >= Qt::Key_A &&
        e->key() <= Qt::Key_Z)
        return e->key() - Qt::Key_A + 1;
    // UCS-4 makes a character outside the basic plane one code instead of two surrogates. When the
    // event carries several characters, the first alone is reported.
    const QList<uint> punti = e->text().toUcs4();
    if (punti.isEmpty() || punti.first() == Canc || punti.first() == Tab) return 0;
    return int(punti.first());
}

}  // namespace

// Red sits in the lowest byte: 0xFF8000 gives red 0, green 128, blue 255. The top byte is ignored
// and the colour is opaque.
QColor ColoreDaBGR(std::uint32_t bgr) {
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

FlexGrid::FlexGrid(QWidget* parent) : QAbstractScrollArea(parent) {
    InstallaAccessibilitaGriglia();
    // Columns come first, because rigaVuota gives a new row as many cells as colonne_ has at that
    // moment.
    colonne_.resize(2);
    righe_.assign(2, rigaVuota());
    row_ = rowSel_ = 1;
    col_ = colSel_ = 1;
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
    // Without tracking, moves with no button held would not arrive and the resize cursor could not
    // appear over a column edge.
    viewport()->setMouseTracking(true);
    verticalScrollBar()->setSingleStep(1);
    horizontalScrollBar()->setSingleStep(1);
    aggiornaBarre();
}

FlexGrid::~FlexGrid() = default;

// ---- size

int FlexGrid::Rows() const {
    return int(righe_.size());
}

void FlexGrid::setRows(int rows) {
    if (rows < 0) valoreNonValido();
    if (rows == Rows()) return;
    const int ultima = std::max(0, rows - 1);
    // The current cell moves while the old rows still exist, so a LeaveCell handler can still read
    // the cell being left.
    if (row_ > ultima) spostaCorrente(ultima, col_, ultima, col_);
    if (rows < Rows()) emit rowsAboutToChange();
    righe_.resize(std::size_t(rows), rigaVuota());
    if (fixedRows_ > rows) {
        // Lowering both by the same amount keeps the scroll offset: with 3 fixed rows and topRow_
        // 5, shrinking to 2 rows gives 4 and 2, still an offset of 2. aggiornaBarre later clamps
        // it to what the new size allows.
        topRow_ -= fixedRows_ - rows;
        fixedRows_ = rows;
    }
    // rowSel_ may lie past the new end even when row_ does not, and a handler of the signals above
    // may have moved either. With no rows left both become 0, which verificaRiga still rejects.
    row_ = std::min(row_, ultima);
    rowSel_ = std::min(rowSel_, ultima);
    aggiorna();
}

int FlexGrid::Cols() const {
    return int(colonne_.size());
}

void FlexGrid::setCols(int cols) {
    if (cols < 0) valoreNonValido();
    if (cols == Cols()) return;
    const int ultima = std::max(0, cols - 1);
    if (col_ > ultima) spostaCorrente(row_, ultima, row_, ultima);
    colonne_.resize(std::size_t(cols));
    // Each row must hold exactly Cols() texts and colours, since cells are indexed without a
    // bounds check of the row's own vectors. Narrowing discards the cut texts; widening adds empty
    // cells with colour 0, meaning none of their own.
    for (Riga& r : righe_) {
        r.testo.resize(std::size_t(cols));
        r.sfondo.resize(std::size_t(cols), 0);
    }
    if (fixedCols_ > cols) {
        leftCol_ -= fixedCols_ - cols;
        fixedCols_ = cols;
    }
    col_ = std::min(col_, ultima);
    colSel_ = std::min(colSel_, ultima);
    aggiorna();
}

int FlexGrid::FixedRows() const {
    return fixedRows_;
}

void FlexGrid::setFixedRows(int rows) {
    if (rows < 0 || rows > Rows()) valoreNonValido();
    topRow_ += rows - fixedRows_;  // the rows scrolled off stay scrolled off
    fixedRows_ = rows;
    aggiorna();
}

int FlexGrid::FixedCols() const {
    return fixedCols_;
}

void FlexGrid::setFixedCols(int cols) {
    if (cols < 0 || cols > Cols()) valoreNonValido();
    // The offset is kept here as well: going from 1 to 2 fixed columns with leftCol_ 4 makes it 5,
    // still 3 columns scrolled off.
    leftCol_ += cols - fixedCols_;
    fixedCols_ = cols;
    aggiorna();
}

// ---- current cell and selection

int FlexGrid::Row() const {
    return row_;
}

// Collapses the selection to the one cell and signals the move, but does not scroll to it; reading
// the cell's position through cellRect does.
void FlexGrid::setRow(int row) {
    verificaRiga(row);
    spostaCorrente(row, col_, row, col_);
}

int FlexGrid::Col() const {
    return col_;
}

void FlexGrid::setCol(int col) {
    verificaColonna(col);
    spostaCorrente(row_, col, row_, col);
}

int FlexGrid::RowSel() const {
    return rowSel_;
}

// Moves only the far end of the selection: the current cell stays, and neither LeaveCell nor
// RowColChange goes out.
void FlexGrid::setRowSel(int row) {
    verificaRiga(row);
    estendiSelezione(row, colSel_);
}

int FlexGrid::ColSel() const {
    return colSel_;
}

void FlexGrid::setColSel(int col) {
    verificaColonna(col);
    estendiSelezione(rowSel_, col);
}

// LeaveCell goes out while the old cell is still current; a handler that moves the cell itself
// does not get a nested LeaveCell.
void FlexGrid::spostaCorrente(int row, int col, int rowSel, int colSel) {
    const bool cambia = row != row_ || col != col_;
    if (cambia && !inLeaveCell_) {
        inLeaveCell_ = true;
        // The flag is cleared by a destructor so that it is reset even if a handler throws. It is
        // already down when RowColChange goes out, so a move made there gets its own LeaveCell.
        struct Fine {
            bool& b;
            ~Fine() { b = false; }
        } fine{inLeaveCell_};
        emit LeaveCell();
    }
    // The target was passed in before the signal, so it overrides a move that a LeaveCell handler
    // made in between.
    row_ = row;
    col_ = col;
    rowSel_ = rowSel;
    colSel_ = colSel;
    ridisegna();
    if (cambia) emit RowColChange();
}

void FlexGrid::estendiSelezione(int rowSel, int colSel) {
    if (rowSel == rowSel_ && colSel == colSel_) return;
    rowSel_ = rowSel;
    colSel_ = colSel;
    ridisegna();
}

// ---- text

QString FlexGrid::Text() const {
    // The current indices need checking too: they stay at 0 when the grid has no rows or no
    // columns.
    verificaRiga(row_);
    verificaColonna(col_);
    return righe_[std::size_t(row_)].testo[std::size_t(col_)];
}

void FlexGrid::setText(const QString& text) {
    setTextMatrix(row_, col_, text);
}

QString FlexGrid::TextMatrix(int row, int col) const {
    verificaRiga(row);
    verificaColonna(col);
    return righe_[std::size_t(row)].testo[std::size_t(col)];
}

void FlexGrid::setTextMatrix(int row, int col, const QString& text) {
    verificaRiga(row);
    verificaColonna(col);
    righe_[std::size_t(row)].testo[std::size_t(col)] = text;
    ridisegna();
}

void FlexGrid::AddItem(const QString& item) {
    AddItem(item, Rows());
}

void FlexGrid::AddItem(const QString& item, int index) {
    // An index equal to Rows() is valid here and appends, so verificaRiga cannot test it directly;
    // passing -1 just raises its row error.
    if (index < 0 || index > Rows()) verificaRiga(-1);
    Riga riga = rigaVuota();
    int c = 0;
    // Splits the item at tabs, one field per column from column 0. With three columns, A, tab, B
    // fills the first two and leaves the third empty; fields beyond the last column are dropped.
    // Without a further tab, the length -1 takes the rest of the text.
    for (qsizetype inizio = 0; c < Cols(); ++c) {
        const qsizetype tab = item.indexOf(QChar(Tab), inizio);
        riga.testo[std::size_t(c)] = item.mid(inizio, tab < 0 ? -1 : tab - inizio);
        if (tab < 0) break;
        inizio = tab + 1;
    }
    // Only an insertion before existing rows changes their numbers, so appending sends no signal.
    // row_ and rowSel_ keep their numbers and do not follow the shifted texts.
    if (index < Rows()) emit rowsAboutToChange();
    righe_.insert(righe_.begin() + index, std::move(riga));
    aggiorna();
}

void FlexGrid::RemoveItem(int index) {
    verificaRiga(index);
    // A fixed row is refused with the same error as a row that does not exist, and the last
    // scrolling row cannot be removed either: with 1 fixed row and 2 rows in all, 2 - 1 = 1
    // throws.
    if (index < fixedRows_) verificaRiga(-1);
    if (Rows() - fixedRows_ <= 1) throw RuntimeError(30015);
    // The last index once the row is gone, worked out beforehand so that the current cell can
    // leave while its row still exists.
    const int ultima = Rows() - 2;
    if (row_ > ultima) spostaCorrente(ultima, col_, ultima, col_);
    emit rowsAboutToChange();
    righe_.erase(righe_.begin() + index);
    rowSel_ = std::min(rowSel_, ultima);
    aggiorna();
}

// ---- columns

int FlexGrid::ColWidth(int col) const {
    verificaColonna(col);
    const int l = colonne_[std::size_t(col)].larghezza;
    // A negative stored width means that none was set. Zero is a real width and hides the column.
    return l < 0 ? larghezzaPredefinita(col) : l;
}

// A column without a width of its own is as wide as the grid's default, or as its heading
// needs, so that no heading is cut.
int FlexGrid::larghezzaPredefinita(int col) const {
    int testo = 0;
    for (int r = 0; r < fixedRows_; ++r)
        testo = std::max(testo, fontMetrics().horizontalAdvance(TextMatrix(r, col)));
    if (testo == 0) return LarghezzaPredefinita;
    // paintEvent takes 5 pixels of a cell away from its text (2 on the left, 3 on the right), so
    // the 6 added here let the heading fit. A heading of 100 pixels asks for 106.
    return std::max(LarghezzaPredefinita, PixelsToTwipsX(testo + 2 * MargineTesto + 2));
}

// Shaping a text costs far more than looking it up: a grid measures the same numbers again at
// every refill and after every added row, so each text is measured once per font.
int FlexGrid::larghezzaTesto(const QString& testo) const {
    if (testo.isEmpty()) return 0;
    // A remembered width holds only for the font and resolution it was measured with, so a change
    // of either empties the whole table, as does its growing past the limit.
    if (fontMisurato_ != font() || dpiMisurato_ != logicalDpiX() ||
        larghezzeTesto_.size() > MaxTestiMisurati) {
        larghezzeTesto_.clear();
        fontMisurato_ = font();
        dpiMisurato_ = logicalDpiX();
    }
    const auto it = larghezzeTesto_.constFind(testo);
    if (it != larghezzeTesto_.constEnd()) return *it;
    const int pixel = fontMetrics().horizontalAdvance(testo);
    larghezzeTesto_.insert(testo, pixel);
    return pixel;
}

int FlexGrid::ColContentWidth(int col) const {
    verificaColonna(col);
    int testo = 0;
    // Covers the fixed rows too, and only reports a width: the caller must pass it to setColWidth
    // for it to take effect.
    for (const Riga& r : righe_)
        testo = std::max(testo, larghezzaTesto(r.testo[std::size_t(col)]));
    const int pixel = testo + 2 * MargineTesto + 2;
    int twips = PixelsToTwipsX(pixel);
    // Converting to twips and back may round down and lose a pixel, which would cut the widest
    // text. The value is raised until it converts back to at least the pixels needed.
    while (TwipsToPixelsX(twips) < pixel)
        ++twips;
    return twips;
}

void FlexGrid::setColWidth(int col, int twips) {
    verificaColonna(col);
    // The only negative value accepted is -1, which gives the column back its default width.
    if (twips < -1) valoreNonValido();
    colonne_[std::size_t(col)].larghezza = twips;
    aggiorna();
}

int FlexGrid::ColAlignment(int col) const {
    verificaColonna(col);
    return colonne_[std::size_t(col)].allineamento;
}

void FlexGrid::setColAlignment(int col, int align) {
    verificaColonna(col);
    if (align < flexAlignLeftTop || align > flexAlignGeneral) valoreNonValido();
    colonne_[std::size_t(col)].allineamento = align;
    ridisegna();
}

int FlexGrid::FixedAlignment(int col) const {
    verificaColonna(col);
    return colonne_[std::size_t(col)].allineamentoFisso;
}

void FlexGrid::setFixedAlignment(int col, int align) {
    verificaColonna(col);
    if (align < flexAlignLeftTop || align > flexAlignGeneral) valoreNonValido();
    colonne_[std::size_t(col)].allineamentoFisso = align;
    ridisegna();
}

QColor FlexGrid::CellBackColor() const {
    verificaRiga(row_);
    verificaColonna(col_);
    // A colour of 0, with no alpha, marks a cell without a background of its own. The setter
    // forces full alpha, so black is stored as 0xFF000000 and stays distinct from none.
    const QRgb c = righe_[std::size_t(row_)].sfondo[std::size_t(col_)];
    return qAlpha(c) ? QColor(c) : QColor();
}

void FlexGrid::setCellBackColor(const QColor& color) {
    verificaRiga(row_);
    verificaColonna(col_);
    righe_[std::size_t(row_)].sfondo[std::size_t(col_)] =
        color.isValid() ? (color.rgb() | 0xFF000000u) : 0u;
    ridisegna();
}

// ---- geometry of the current cell

QRect FlexGrid::cellRect() {
    verificaRiga(row_);
    verificaColonna(col_);
    rendiVisibile(row_, col_);
    const QPoint origine = viewport()->geometry().topLeft();
    return QRect(origine.x() + xColonna(col_), origine.y() + yRiga(row_), larghezzaPixel(col_),
                 altezzaRiga());
}

int FlexGrid::CellLeft() {
    return PixelsToTwipsX(cellRect().left());
}
int FlexGrid::CellTop() {
    return PixelsToTwipsY(cellRect().top());
}
int FlexGrid::CellWidth() {
    return PixelsToTwipsX(cellRect().width());
}
int FlexGrid::CellHeight() {
    return PixelsToTwipsY(cellRect().height());
}

int FlexGrid::TopRow() const {
    return topRow_;
}

void FlexGrid::setTopRow(int row) {
    verificaRiga(row);
    // A fixed row is raised to the first scrolling one. The upper limit is applied by
    // aggiornaBarre, so while redraw_ is off the value stays as asked.
    topRow_ = std::max(row, fixedRows_);
    aggiorna();
}

bool FlexGrid::Redraw() const {
    return redraw_;
}

void FlexGrid::setRedraw(bool redraw) {
    if (redraw == redraw_) return;
    redraw_ = redraw;
    // While drawing was off, aggiorna left the scroll bars alone; this one call catches up with
    // the changes made meanwhile.
    if (redraw_) aggiorna();
}

QString FlexGrid::Tag() const {
    return tag_;
}

void FlexGrid::setTag(const QString& tag) {
    tag_ = tag;
}

// ---- helpers

void FlexGrid::verificaRiga(int row) const {
    if (row < 0 || row >= Rows()) throw RuntimeError(30009);
}

void FlexGrid::verificaColonna(int col) const {
    if (col < 0 || col >= Cols()) throw RuntimeError(30010);
}

FlexGrid::Riga FlexGrid::rigaVuota() const {
    Riga r;
    r.testo.resize(colonne_.size());
    r.sfondo.resize(colonne_.size(), 0);
    return r;
}

void FlexGrid::aggiorna() {
    // The accessibility reset goes out before the redraw_ test, so assistive tools learn of a new
    // table shape even while painting is off.
    if (QAccessible::isActive()) {
        QAccessibleTableModelChangeEvent e(this, QAccessibleTableModelChangeEvent::ModelReset);
        QAccessible::updateAccessibility(&e);
    }
    if (!redraw_) return;
    aggiornaBarre();
    viewport()->update();
}

void FlexGrid::ridisegna() {
    if (redraw_) viewport()->update();
}

int FlexGrid::larghezzaPixel(int col) const {
    return TwipsToPixelsX(ColWidth(col));
}

int FlexGrid::altezzaRiga() const {
    return std::max(16, fontMetrics().height() + 4);
}

int FlexGrid::righeVisibili() const {
    const int h = altezzaRiga();
    // Counts whole scrolling rows: a viewport of 200 pixels with rows of 20 and 1 fixed row gives
    // (200 - 20) / 20 = 9. At least 1 is returned, so that a page key still moves in a very low
    // grid.
    return std::max(1, (viewport()->height() - fixedRows_ * h) / h);
}

// Left edge in viewport pixels, or -1 for a column scrolled off to the left; a column past the
// right edge still gets its true position. With columns of 50 pixels, 1 fixed and leftCol_ 4,
// column 5 starts at 50 + 50 = 100.
int FlexGrid::xColonna(int col) const {
    int x = 0;
    if (col < fixedCols_) {
        for (int c = 0; c < col; ++c)
            x += larghezzaPixel(c);
        return x;
    }
    if (col < leftCol_) return -1;
    for (int c = 0; c < fixedCols_; ++c)
        x += larghezzaPixel(c);
    for (int c = leftCol_; c < col; ++c)
        x += larghezzaPixel(c);
    return x;
}

int FlexGrid::yRiga(int row) const {
    const int h = altezzaRiga();
    if (row < fixedRows_) return row * h;
    if (row < topRow_) return -1;
    return (fixedRows_ + row - topRow_) * h;
}

// The inverse of yRiga: with rows of 16 pixels, 1 fixed row and topRow_ 6, row 8 lies at 48, and
// 48 gives back 6 + (48 - 16) / 16 = 8. Below the last row the answer is -1.
int FlexGrid::rigaA(int y) const {
    if (y < 0) return -1;
    const int h = altezzaRiga();
    const int r = y < fixedRows_ * h ? y / h : topRow_ + (y - fixedRows_ * h) / h;
    return r < Rows() ? r : -1;
}

int FlexGrid::colonnaA(int x) const {
    if (x < 0) return -1;
    int bordo = 0;
    for (int c = 0; c < Cols(); ++c) {
        if (c >= fixedCols_ && c < leftCol_) continue;
        bordo += larghezzaPixel(c);
        // A column of zero width does not move the edge, so it can never be hit.
        if (x < bordo) return c;
    }
    return -1;
}

// Finds the column whose right edge is within reach, in the fixed rows only. An edge at 64 answers
// from 61 to 67; where two edges are in reach, the column further left wins.
int FlexGrid::bordoColonnaA(int x, int y) const {
    if (y < 0 || y >= fixedRows_ * altezzaRiga()) return -1;
    for (int c = 0; c < Cols(); ++c) {
        const int sinistra = xColonna(c);
        if (sinistra < 0) continue;
        const int destra = sinistra + larghezzaPixel(c);
        if (std::abs(x - destra) <= ZonaBordo) return c;
    }
    return -1;
}

void FlexGrid::rendiVisibile(int row, int col) {
    const int primaRiga = topRow_;
    const int primaColonna = leftCol_;
    if (row >= fixedRows_) {
        const int visibili = righeVisibili();
        if (row < topRow_)
            topRow_ = row;
        else if (row >= topRow_ + visibili)
            topRow_ = row - visibili + 1;
    }
    if (col >= fixedCols_) {
        if (col < leftCol_) {
            leftCol_ = col;
        } else {
            const int spazio = viewport()->width();
            // Drops columns on the left until the wanted one fits, or until it is itself the
            // first, when it is wider than the room there is.
            while (leftCol_ < col && xColonna(col) + larghezzaPixel(col) > spazio)
                ++leftCol_;
        }
    }
    if (topRow_ != primaRiga || leftCol_ != primaColonna) {
        aggiornaBarre();
        viewport()->update();
    }
}

void FlexGrid::aggiornaBarre() {
    const int h = altezzaRiga();
    const int scorrevoli = std::max(0, Rows() - fixedRows_);
    const int capienza = std::max(1, (viewport()->height() - fixedRows_ * h) / h);
    // The largest offset that still fills the view: 100 rows with 1 fixed and room for 9 give 99 -
    // 9 = 90, so topRow_ stops at 91.
    const int maxRiga = std::max(0, scorrevoli - capienza);

    int fisse = 0;
    for (int c = 0; c < fixedCols_; ++c)
        fisse += larghezzaPixel(c);
    const int spazio = std::max(0, viewport()->width() - fisse);
    int maxColonna = 0;
    int somma = 0;
    // Columns differ in width, so the limit is found by adding them from the last one backwards.
    // With 5 columns of 50, 1 fixed and 150 pixels of room, column 1 overflows at 200, so the
    // limit is 1 + 1 - 1 = 1 and leftCol_ stops at 2.
    for (int c = Cols() - 1; c >= fixedCols_; --c) {
        somma += larghezzaPixel(c);
        if (somma > spazio) {
            maxColonna = c + 1 - fixedCols_;
            break;
        }
    }
    const int primaRiga = std::clamp(topRow_, fixedRows_, fixedRows_ + maxRiga);
    const int primaColonna = std::clamp(leftCol_, fixedCols_, fixedCols_ + maxColonna);

    // The bars must signal their ranges, which show or hide them; the values they report on the
    // way are replaced by the ones worked out here.
    QScrollBar* v = verticalScrollBar();
    QScrollBar* o = horizontalScrollBar();
    v->setRange(0, maxRiga);
    v->setPageStep(capienza);
    v->setValue(primaRiga - fixedRows_);
    o->setRange(0, maxColonna);
    o->setPageStep(1);
    o->setValue(primaColonna - fixedCols_);
    topRow_ = primaRiga;
    leftCol_ = primaColonna;
}

// ---- events

void FlexGrid::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    aggiornaBarre();
}

void FlexGrid::scrollContentsBy(int, int) {
    // The bars count rows and columns, not pixels, so the deltas are of no use and the positions
    // are read from the bars again.
    topRow_ = fixedRows_ + verticalScrollBar()->value();
    leftCol_ = fixedCols_ + horizontalScrollBar()->value();
    viewport()->update();
}

void FlexGrid::paintEvent(QPaintEvent* event) {
    QPainter p(viewport());
    const QRect area = event->rect();
    const int h = altezzaRiga();
    const QPalette& pal = palette();
    const int rigaDa = std::min(row_, rowSel_);
    const int rigaA_ = std::max(row_, rowSel_);

    struct ColonnaVista {
        int c, x, w;
    };
    std::vector<ColonnaVista> vista;
    int larghezzaTotale = 0;
    for (int c = 0, x = 0; c < Cols() && x <= area.right(); ++c) {
        if (c >= fixedCols_ && c < leftCol_) continue;
        const int w = larghezzaPixel(c);
        // Only columns that meet the area to repaint are kept; hidden ones are skipped, though
        // their index still counts.
        if (w > 0 && x + w > area.left()) vista.push_back({c, x, w});
        x += w;
        larghezzaTotale = x;
    }
    std::vector<int> righeViste;
    for (int r = 0; r < fixedRows_ && r * h <= area.bottom(); ++r)
        if ((r + 1) * h > area.top()) righeViste.push_back(r);
    int altezzaTotale = fixedRows_ * h;
    for (int r = topRow_; r < Rows() && altezzaTotale <= area.bottom(); ++r) {
        if (altezzaTotale + h > area.top()) righeViste.push_back(r);
        altezzaTotale += h;
    }

    // Beyond the last column and the last row lies the grid's empty background.
    const QColor fondo(128, 128, 128);
    p.fillRect(QRect(larghezzaTotale, 0, area.right() + 1, area.bottom() + 1), fondo);
    p.fillRect(QRect(0, altezzaTotale, larghezzaTotale, area.bottom() + 1), fondo);

    // Grid lines are gathered and drawn after the cells in two batches, so the pen need not change
    // for each cell.
    QVector<QLine> lineeFisse, lineeCelle;
    for (const int r : righeViste) {
        const int y = yRiga(r);
        const Riga& riga = righe_[std::size_t(r)];
        for (const ColonnaVista& v : vista) {
            const QRect cella(v.x, y, v.w, h);
            const bool fissa = r < fixedRows_ || v.c < fixedCols_;
            const bool corrente = r == row_ && v.c == col_;
            // The highlight spans whole rows: colSel_ plays no part in it. The current cell is
            // left out, so it keeps its own background and stands out in the selected row. The
            // highlight covers a cell's own colour.
            const bool selezionata = !fissa && !corrente && r >= rigaDa && r <= rigaA_;
            const QRgb proprio = riga.sfondo[std::size_t(v.c)];
            QColor sfondo = fissa ? pal.color(QPalette::Button) : pal.color(QPalette::Base);
            if (qAlpha(proprio)) sfondo = QColor(proprio);
            if (selezionata) sfondo = pal.color(QPalette::Highlight);
            p.fillRect(cella, sfondo);
            (fissa ? lineeFisse : lineeCelle) << QLine(cella.topRight(), cella.bottomRight())
                                              << QLine(cella.bottomLeft(), cella.bottomRight());

            const QString& t = riga.testo[std::size_t(v.c)];
            if (t.isEmpty()) continue;
            const Colonna& col = colonne_[std::size_t(v.c)];
            const Qt::Alignment a =
                allineamentoQt(r < fixedRows_ ? col.allineamentoFisso : col.allineamento, t);
            p.setPen(fissa         ? pal.color(QPalette::ButtonText)
                     : selezionata ? pal.color(QPalette::HighlightedText)
                                   : pal.color(QPalette::Text));
            p.drawText(cella.adjusted(MargineTesto, 0, -MargineTesto - 1, -1), int(a), t);
        }
    }
    p.setPen(pal.color(QPalette::Midlight).darker(115));
    p.drawLines(lineeCelle);
    p.setPen(pal.color(QPalette::Dark));
    p.drawLines(lineeFisse);

    const int yCorrente = yRiga(row_);
    const int xCorrente = xColonna(col_);
    // The frame is drawn only for a scrolling cell not scrolled off above or to the left. The
    // checks against Rows() and Cols() cover an empty grid, whose current indices remain 0.
    if (row_ >= fixedRows_ && col_ >= fixedCols_ && yCorrente >= 0 && xCorrente >= 0 &&
        row_ < Rows() && col_ < Cols()) {
        p.setPen(QPen(pal.color(QPalette::Text), 1, hasFocus() ? Qt::DotLine : Qt::SolidLine));
        p.drawRect(QRect(xCorrente, yCorrente, larghezzaPixel(col_), h).adjusted(1, 1, -2, -2));
    }
}

void FlexGrid::focusInEvent(QFocusEvent* event) {
    emit GotFocus();
    QAbstractScrollArea::focusInEvent(event);
    viewport()->update();
}

void FlexGrid::focusOutEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusOutEvent(event);
    viewport()->update();
    emit LostFocus();
}

void FlexGrid::keyPressEvent(QKeyEvent* event) {
    // The desktop's other key for a context menu; X11 turns only the Menu key into one.
    if (event->key() == Qt::Key_F10 &&
        (event->modifiers() & ~Qt::KeypadModifier) == Qt::ShiftModifier) {
        event->accept();
        if (!event->isAutoRepeat()) emit KeyboardMenu();
        return;
    }
    const int shift = StatoShift(event->modifiers());
    const int codice = CodiceTasto(event->key());
    if (codice) emit KeyDown(codice, shift);
    // The move falls between the two signals: a KeyDown handler still sees the old cell, and a
    // move it makes becomes the starting point here, while KeyPress reports from the new cell.
    muoviConTasto(event);
    if (const int carattere = codiceCarattere(event)) emit KeyPress(carattere);
    event->accept();
}

void FlexGrid::muoviConTasto(QKeyEvent* event) {
    // With no scrolling cell the clamps below would have a lower bound above the upper one, which
    // std::clamp does not allow.
    if (Rows() <= fixedRows_ || Cols() <= fixedCols_) return;
    const bool estendi = event->modifiers() & Qt::ShiftModifier;
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    // With Shift the step starts from the far end of the selection, so repeated presses go on
    // extending it while the current cell stays.
    int r = estendi ? rowSel_ : row_;
    int c = estendi ? colSel_ : col_;
    const int pagina = righeVisibili();
    switch (event->key()) {
        case Qt::Key_Up:
            --r;
            break;
        case Qt::Key_Down:
            ++r;
            break;
        case Qt::Key_Left:
            --c;
            break;
        case Qt::Key_Right:
            ++c;
            break;
        case Qt::Key_PageUp:
            r -= pagina;
            break;
        case Qt::Key_PageDown:
            r += pagina;
            break;
        case Qt::Key_Home:
            c = fixedCols_;
            if (ctrl) r = fixedRows_;
            break;
        case Qt::Key_End:
            c = Cols() - 1;
            if (ctrl) r = Rows() - 1;
            break;
        default:
            return;
    }
    r = std::clamp(r, fixedRows_, Rows() - 1);
    c = std::clamp(c, fixedCols_, Cols() - 1);
    if (estendi)
        estendiSelezione(r, c);
    else
        spostaCorrente(r, c, r, c);
    rendiVisibile(r, c);
}

void FlexGrid::keyReleaseEvent(QKeyEvent* event) {
    // A held key therefore gives repeated KeyDown signals but a single KeyUp.
    if (event->isAutoRepeat()) return;
    if (const int codice = CodiceTasto(event->key()))
        emit KeyUp(codice, StatoShift(event->modifiers()));
    event->accept();
}

void FlexGrid::inputMethodEvent(QInputMethodEvent* event) {
    const QList<uint> punti = event->commitString().toUcs4();
    // Only committed text is reported, one KeyPress per code point; text still being composed is
    // not.
    for (const uint p : punti)
        emit KeyPress(int(p));
    event->accept();
}

void FlexGrid::mousePressEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    const int shift = StatoShift(event->modifiers());
    if (event->button() == Qt::LeftButton) {
        // Edges are tested before cells, so a press near a heading's edge starts a resize and
        // leaves the current cell alone.
        const int bordo = bordoColonnaA(pos.x(), pos.y());
        if (bordo >= 0) {
            colonnaInRidimensione_ = bordo;
            xInizioRidimensione_ = pos.x();
            larghezzaInizioRidimensione_ = larghezzaPixel(bordo);
        } else {
            const int r = rigaA(pos.y());
            const int c = colonnaA(pos.x());
            if (r >= fixedRows_ && c >= fixedCols_) {
                if (shift & vbShiftMask)
                    estendiSelezione(r, c);
                else
                    spostaCorrente(r, c, r, c);
                rendiVisibile(r, c);
                trascinamento_ = true;
            }
        }
    }
    const QPoint g = pos + viewport()->geometry().topLeft();
    // Sent after the move, so a handler finds the pressed cell already current. The coordinates
    // are relative to the grid widget, as those of CellLeft and CellTop are.
    emit MouseDown(pulsanteBasic(event->button()), shift, PixelsToTwipsX(g.x()),
                   PixelsToTwipsY(g.y()));
}

void FlexGrid::mouseMoveEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    if (colonnaInRidimensione_ >= 0) {
        // Measured from the width and position at the press, so rounding does not build up from
        // one move to the next: 64 pixels pressed at 200 and dragged to 230 give 94. Dragging past
        // the left edge stops at 0.
        const int px = std::max(0, larghezzaInizioRidimensione_ + pos.x() - xInizioRidimensione_);
        colonne_[std::size_t(colonnaInRidimensione_)].larghezza = PixelsToTwipsX(px);
        aggiorna();
        return;
    }
    if (trascinamento_ && (event->buttons() & Qt::LeftButton)) {
        const int h = altezzaRiga();
        int r = rigaA(std::clamp(pos.y(), fixedRows_ * h, viewport()->height() - 1));
        // Below the last row rigaA finds nothing, and the last row is taken.
        if (r < 0) r = pos.y() < 0 ? topRow_ : Rows() - 1;
        int c = colonnaA(std::max(0, pos.x()));
        if (c < 0) c = Cols() - 1;
        r = std::clamp(r, fixedRows_, Rows() - 1);
        // Over the fixed columns this picks the first scrolling column, and rendiVisibile then
        // scrolls back to it.
        c = std::clamp(c, fixedCols_, Cols() - 1);
        estendiSelezione(r, c);
        rendiVisibile(r, c);
        return;
    }
    if (bordoColonnaA(pos.x(), pos.y()) >= 0)
        viewport()->setCursor(Qt::SplitHCursor);
    else
        viewport()->unsetCursor();
}

void FlexGrid::mouseReleaseEvent(QMouseEvent* event) {
    colonnaInRidimensione_ = -1;
    trascinamento_ = false;
    const QPoint g = event->position().toPoint() + viewport()->geometry().topLeft();
    emit MouseUp(pulsanteBasic(event->button()), StatoShift(event->modifiers()),
                 PixelsToTwipsX(g.x()), PixelsToTwipsY(g.y()));
    // Follows MouseUp on any left release, including one that ends a resize or falls on a heading.
    if (event->button() == Qt::LeftButton) emit Click();
}

void FlexGrid::mouseDoubleClickEvent(QMouseEvent* event) {
    // Qt delivers the second press of a double click here instead of to mousePressEvent, so it
    // sends no MouseDown; its release still sends MouseUp and Click.
    if (event->button() == Qt::LeftButton) emit DblClick();
}

// The right button has opened its menu at its press (MouseDown); only the keyboard's request is
// answered here.
void FlexGrid::contextMenuEvent(QContextMenuEvent* event) {
    if (event->reason() != QContextMenuEvent::Keyboard) {
        event->ignore();
        return;
    }
    event->accept();
    emit KeyboardMenu();
}

}  // namespace platform
