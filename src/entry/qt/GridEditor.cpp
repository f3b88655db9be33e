#include "entry/qt/GridEditor.h"

#include "common/InputField.h"
#include "common/WindowServices.h"
#include "common/qt/HandlerTrap.h"
#include "common/qt/InputFieldFilter.h"
#include "platform/qt/FlexGrid.h"
#include "platform/qt/KeyCodes.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QValidator>

using platform::FlexGrid;

// Typing never makes the text longer than the column's limit, but a longer text from the cell
// opens whole and may be shortened.
class GridEditor::Limite final : public QValidator {
public:
    explicit Limite(QLineEdit* box) : QValidator(box) {}
    // A text of `lunghezza` characters is about to be set whole.
    void apri(int massimo, int lunghezza) {
        massimo_ = massimo;
        lunghezza_ = lunghezza;
    }
    State validate(QString& input, int&) const override {
        const int n = int(input.size());
        if (massimo_ > 0 && n > massimo_ && n > lunghezza_) return Invalid;
        lunghezza_ = n;
        return Acceptable;
    }

private:
    int massimo_ = 0;
    mutable int lunghezza_ = 0;
};

namespace {

bool cambioDiFinestra(const QFocusEvent* e) {
    return e->reason() == Qt::ActiveWindowFocusReason || e->reason() == Qt::PopupFocusReason;
}

// The editor's handlers run inside the grid's and the box's events: an error of the window's
// store goes to the error box there.
constexpr Trap TrappolaEditor = Trap::BoxOnly;

// The character that Ctrl+V types on the grid.
constexpr int CtrlV = 22;

}  // namespace

GridEditor::GridEditor(FlexGrid* grid, QLineEdit* editor, const ColonneGriglia& colonne,
                       Azioni azioni, QObject* parent)
    : QObject(parent),
      grid_(grid),
      editor_(editor),
      scatola_(editor),
      colonne_(colonne),
      azioni_(std::move(azioni)),
      filtro_(std::make_unique<InputFieldFilter>()) {
    editor_->setFont(QFont(QStringLiteral("Arial"), 9));
    editor_->hide();
    limite_ = new Limite(editor_);
    editor_->setValidator(limite_);
    // Installed after the key filter, so the editor sees each key before the filter does.
    filtro_->attach(editor_, RegoleCampo::EditorGriglia());
    editor_->installEventFilter(this);

    connect(grid_, &FlexGrid::GotFocus, this,
            Gestore([this] { griglia_GotFocus(); }, TrappolaEditor));
    connect(grid_, &FlexGrid::LeaveCell, this,
            Gestore([this] { griglia_LeaveCell(); }, TrappolaEditor));
    connect(grid_, &FlexGrid::KeyPress, this,
            Gestore([this](int k) { griglia_KeyPress(k); }, TrappolaEditor));
    connect(grid_, &FlexGrid::KeyUp, this,
            Gestore([this](int k, int s) { griglia_KeyUp(k, s); }, TrappolaEditor));
    connect(grid_, &FlexGrid::KeyDown, this,
            Gestore([this](int k, int s) { griglia_KeyDown(k, s); }, TrappolaEditor));
    connect(grid_, &FlexGrid::DblClick, this,
            Gestore([this] { griglia_DblClick(); }, TrappolaEditor));
    connect(grid_, &FlexGrid::rowsAboutToChange, this,
            Gestore([this] { AnnullaModifica(); }, TrappolaEditor));
    // A window's children outlive its own destructor, and a box still sends events while it
    // dies: the editor lets go of its grid and box as soon as the window that owns it begins to
    // go, before any of them is destroyed.
    if (parent) connect(parent, &QObject::destroyed, this, [this] { stacca(); });
}

GridEditor::~GridEditor() {
    stacca();
}

void GridEditor::stacca() {
    if (!scatola_) return;
    if (editor_) {
        editor_->removeEventFilter(this);
        filtro_->detach(editor_);
    }
    if (grid_) disconnect(grid_, nullptr, this, nullptr);
    scatola_ = nullptr;
}

bool GridEditor::inCorso() const {
    return aperto_ && editor_ && !editor_->isHidden();
}

// ---- opening

void GridEditor::MsFlexGridEdit(int keyAscii) {
    const ColonnaModifica& c = colonne_.colonna(grid_->Col());
    InputFieldFilter::setTag(editor_, c.tag);
    maiuscolo_ = c.maiuscolo;

    InputFieldFilter::setLunghezzaMassima(editor_, c.maxLength);

    const bool digitato = keyAscii > 32;
    const char32_t punto = char32_t(keyAscii);
    const QString carattere = digitato ? QString::fromUcs4(&punto, 1) : QString();
    QString testo = grid_->Text();
    if (digitato && !c.primoTastoNumerico) {
        testo = carattere;
    } else if (digitato && carattere.size() == 1) {
        // A number column opens with the key only when its filter takes it (the decimal comma
        // as "."); any other key opens the cell's text.
        const DecisioneTasto d =
            DecidiTasto(RegoleCampo::EditorGriglia(), c.tag, carattere.at(0), QString(), 0);
        if (d.esito == EsitoTasto::Passa) testo = QString(d.carattere);
    }
    limite_->apri(c.maxLength, int(testo.size()));
    editor_->setText(testo);
    editor_->setCursorPosition(int(testo.size()));

    const QRect cella = grid_->cellRect();
    QWidget* contenitore = editor_->parentWidget();
    const QPoint inAlto = contenitore
                              ? contenitore->mapFromGlobal(grid_->mapToGlobal(cella.topLeft()))
                              : grid_->mapToGlobal(cella.topLeft());
    editor_->setGeometry(QRect(inAlto, cella.size()));
    aperto_ = true;
    editor_->show();
    editor_->raise();
    editor_->setFocus(Qt::OtherFocusReason);
}

void GridEditor::azioneColonna(int keyAscii) {
    const int col = grid_->Col();
    switch (colonne_.colonna(col).azione) {
        case AzioneColonna::Editor:
            editor_->clear();
            MsFlexGridEdit(keyAscii);
            break;
        case AzioneColonna::Scelta:
            if (azioni_.apriScelta) azioni_.apriScelta(col);
            break;
        case AzioneColonna::Flag:
            if (azioni_.commutaFlag) azioni_.commutaFlag(col);
            break;
        case AzioneColonna::Niente:
            break;
    }
}

// ---- the grid's events

void GridEditor::griglia_DblClick() {
    azioneColonna(platform::vbKeySpace);
}

void GridEditor::griglia_KeyPress(int keyAscii) {
    if (keyAscii == platform::vbKeyReturn) {
        avanza();
        return;
    }
    if (keyAscii == CtrlV) {
        incollaNellaCella();
        return;
    }
    azioneColonna(keyAscii);
    if (colonne_.tastiModificano && azioni_.tastoModifica) azioni_.tastoModifica();
}

void GridEditor::griglia_KeyUp(int keyCode, int) {
    if (keyCode == platform::vbKeyF2) griglia_KeyPress(0);
}

void GridEditor::griglia_KeyDown(int keyCode, int shift) {
    if (keyCode == platform::vbKeyInsert && shift == 1) incollaNellaCella();
}

// A paste on a cell with no editor open: the cell's editor opens and takes the clipboard's text
// in place of the cell's, through the editor's own filter, as a paste into it would.
void GridEditor::incollaNellaCella() {
    if (colonne_.colonna(grid_->Col()).azione != AzioneColonna::Editor) return;
    editor_->clear();
    MsFlexGridEdit(0);
    editor_->selectAll();
    QKeyEvent incolla(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
    QCoreApplication::sendEvent(editor_, &incolla);
}

void GridEditor::griglia_GotFocus() {
    if (azioni_.sospeso && azioni_.sospeso()) return;
    if (azioni_.grigliaAttiva) azioni_.grigliaAttiva();
    registraCella();
}

void GridEditor::griglia_LeaveCell() {
    if (azioni_.sospeso && azioni_.sospeso()) return;
    registraCella();
}

// Enter on the grid: the next column, then column 1 of the next row; at the last cell a list
// window appends a row numbered with its own index, the building window goes back to column 1.
void GridEditor::avanza() {
    if (grid_->Col() < grid_->Cols() - 1) {
        grid_->setCol(grid_->Col() + 1);
    } else if (grid_->Row() < grid_->Rows() - 1) {
        grid_->setRow(grid_->Row() + 1);
        grid_->setCol(1);
    } else if (colonne_.rigaInCoda) {
        const int nuova = grid_->Rows();
        grid_->AddItem(QString::number(nuova));
        grid_->setRow(nuova);
        grid_->setCol(1);
    } else {
        grid_->setCol(1);
    }
}

// ---- commit

void GridEditor::registraCella() {
    if (!inCorso()) return;
    nascondi();
    const QString testo = editor_->text();
    const QString prima = grid_->Text();
    if (testo == prima) return;
    // A failed store shows its error box, whose events may move the current cell meanwhile.
    const int riga = grid_->Row(), colonna = grid_->Col();
    grid_->setText(testo);
    if (azioni_.registra && !azioni_.registra() && riga < grid_->Rows())
        grid_->setTextMatrix(riga, colonna, prima);
}

void GridEditor::ConcludiModifica() {
    registraCella();
}

void GridEditor::AnnullaModifica() {
    if (!aperto_) return;
    nascondi();
}

void GridEditor::nascondi() {
    aperto_ = false;
    if (editor_->hasFocus()) grid_->setFocus(Qt::OtherFocusReason);
    editor_->hide();
}

// The grid's GotFocus commits; where the focus event cannot come at once (the window is not
// the active one), the same handler runs here so the commit still lands before any move.
void GridEditor::fuocoAllaGriglia() {
    grid_->setFocus(Qt::OtherFocusReason);
    if (!grid_->hasFocus()) griglia_GotFocus();
}

// ---- keys in the editor

bool GridEditor::EditKeyCode(int keyCode, int) {
    if (maiuscolo_) maiuscole();
    switch (keyCode) {
        case platform::vbKeyReturn:
            fuocoAllaGriglia();
            return true;
        case platform::vbKeyEscape:
            aperto_ = false;
            grid_->setFocus(Qt::OtherFocusReason);
            editor_->hide();
            return true;
        case platform::vbKeyUp:
        case platform::vbKeyDown:
            fuocoAllaGriglia();
            QCoreApplication::processEvents();
            if (keyCode == platform::vbKeyUp && grid_->Row() > grid_->FixedRows())
                grid_->setRow(grid_->Row() - 1);
            else if (keyCode == platform::vbKeyDown && grid_->Row() < grid_->Rows() - 1)
                grid_->setRow(grid_->Row() + 1);
            return true;
        default:
            return false;
    }
}

void GridEditor::maiuscole() {
    const QString testo = editor_->text();
    const QString maiuscolo = testo.toUpper();
    if (maiuscolo == testo) return;
    const int cursore = editor_->cursorPosition();
    const int inizio = editor_->selectionStart();
    const int lunghezza = int(editor_->selectedText().size());
    editor_->setText(maiuscolo);
    if (inizio >= 0 && lunghezza > 0) {
        // keeps the selection's direction: the caret stays at the end the user moves
        if (cursore == inizio)
            editor_->setSelection(inizio + lunghezza, -lunghezza);
        else
            editor_->setSelection(inizio, lunghezza);
    } else {
        editor_->setCursorPosition(cursore);
    }
}

bool GridEditor::eventFilter(QObject* watched, QEvent* event) {
    // Compared as a plain object: a box on its way out is no longer a QLineEdit.
    if (!scatola_ || watched != scatola_) return false;
    switch (event->type()) {
        case QEvent::KeyPress: {
            auto* e = static_cast<QKeyEvent*>(event);
            bool proprio = false;
            EseguiGestore(
                [&] {
                    proprio = EditKeyCode(platform::CodiceTasto(e->key()),
                                          platform::StatoShift(e->modifiers()));
                    if (colonne_.tastiModificano && azioni_.tastoModifica) azioni_.tastoModifica();
                },
                TrappolaEditor);
            return proprio;
        }
        case QEvent::FocusIn:
            if (!cambioDiFinestra(static_cast<QFocusEvent*>(event)) && azioni_.anteprimaTasti)
                EseguiGestore([this] { azioni_.anteprimaTasti(false); }, TrappolaEditor);
            return false;
        case QEvent::FocusOut:
            if (!cambioDiFinestra(static_cast<QFocusEvent*>(event)) && azioni_.anteprimaTasti)
                EseguiGestore([this] { azioni_.anteprimaTasti(true); }, TrappolaEditor);
            return false;
        default:
            return false;
    }
}
