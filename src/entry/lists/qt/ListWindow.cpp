/*
 * Runs the life of a modal list dialog, from filling its grid to deciding whether it may close. A
 * derived window calls CreaGriglia while it is built, and on loading PreparaGriglia, then sets the
 * rows, numbers and fills them, and ends with CompletaGriglia. Changes meet in Modificato, set by
 * SegnaModificato. Each way of closing passes through closeEvent and Form_Unload, which asks about
 * saving if Modificato is 1; Annulla and Esc clear it first and so close without the question.
 */
#include "entry/lists/qt/ListWindow.h"

#include "common/GridText.h"
#include "common/WindowServices.h"
#include "common/qt/HandlerTrap.h"
#include "entry/ColumnWidths.h"
#include "entry/qt/GridEditor.h"
#include "platform/Dialogs.h"
#include "platform/qt/FlexGrid.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFont>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>

#include <limits>

namespace {

// Blue comes first in this order: blue 0x80, green 0xFF and red 0xFF, a pale yellow.
constexpr std::uint32_t ColoreRigaPari = 0x80FFFF;

QPushButton* pulsante(QWidget* parent, const char* nome, const QString& caption) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(nome));
    b->setAccessibleName(caption);
    // Enter in a box moves on or stays in the box; it never presses a button.
    b->setAutoDefault(false);
    b->setDefault(false);
    return b;
}

}  // namespace

ListWindow::ListWindow(QWidget* parent, QString sezioneIni, QString chiaveIni)
    : QDialog(parent), sezioneIni_(std::move(sezioneIni)), chiaveIni_(std::move(chiaveIni)) {
    setModal(true);
    BtOK = pulsante(this, "BtOK", QStringLiteral("&OK"));
    BtAnnulla = pulsante(this, "BtAnnulla", QStringLiteral("A&nnulla"));
    BtApplica = pulsante(this, "BtApplica", QStringLiteral("&Applica"));
    BtApplica->setEnabled(false);
    connect(BtOK, &QPushButton::clicked, this, Gestore([this] { BtOK_Click(); }));
    connect(BtAnnulla, &QPushButton::clicked, this, Gestore([this] { BtAnnulla_Click(); }));
    connect(BtApplica, &QPushButton::clicked, this, Gestore([this] { BtApplica_Click(); }));
    // The filter sits on the application because a key goes to the control with the focus, not to
    // the window; eventFilter then picks out this window's keys.
    qApp->installEventFilter(this);
}

ListWindow::~ListWindow() {
    qApp->removeEventFilter(this);
}

QHBoxLayout* ListWindow::rigaPulsanti() {
    auto* riga = new QHBoxLayout;
    riga->addStretch(1);
    riga->addWidget(BtOK);
    riga->addWidget(BtAnnulla);
    riga->addWidget(BtApplica);
    return riga;
}

// Leaves redrawing off and the fixed row and column removed, so CompletaGriglia has to follow once
// the rows are filled.
void ListWindow::PreparaGriglia(const QString& allineamenti) {
    platform::FlexGrid& g = *Lavori;
    g.setRedraw(false);
    g.setFixedRows(0);
    g.setFixedCols(0);
    g.setCols(4);
    for (int c = 0; c < g.Cols(); ++c) {
        // Digit c belongs to column c: "7007" gives 7 to columns 0 and 3 and 0 to columns 1 and 2.
        // A missing digit reads as 0.
        g.setColAlignment(c, allineamenti.mid(c, 1).toInt());
        g.setFixedAlignment(c, platform::flexAlignCenterCenter);
    }
}

void ListWindow::NumeraRighe(int prima, int ultima) {
    platform::FlexGrid& g = *Lavori;
    const QColor ombra = platform::ColoreDaBGR(ColoreRigaPari);
    for (int j = prima; j <= ultima; ++j) {
        g.setTextMatrix(j, 0, QString::number(j));
        if (j % 2 != 0) continue;
        // The colour applies to the current cell, so the shading moves it along the row;
        // CompletaGriglia later puts it back at (1, 1). For rows 1 to 4, rows 2 and 4 are shaded.
        g.setRow(j);
        for (int c = 1; c < g.Cols(); ++c) {
            g.setCol(c);
            g.setCellBackColor(ombra);
        }
    }
}

void ListWindow::CompletaGriglia(const QString& intestazioni) {
    platform::FlexGrid& g = *Lavori;
    // While TxtEdit is hidden the editor does not count as open, so leaving a cell through the
    // moves below commits nothing.
    TxtEdit->hide();
    const QStringList pezzi = intestazioni.split(u'|');
    for (int c = 0; c < g.Cols() && c < pezzi.size(); ++c)
        g.setTextMatrix(0, c, pezzi.at(c));
    LeggiLarghezzeColonne();
    g.setFixedRows(1);
    g.setFixedCols(1);
    // Needs at least one data row below the headings.
    g.setRow(1);
    g.setCol(1);
    g.setRedraw(true);
}

void ListWindow::TestoInGriglia(const QString& testo) {
    platform::FlexGrid& g = *Lavori;
    ::TestoInGriglia(testo, g, 1, static_cast<int16_t>(g.Rows() - 1), 1,
                     static_cast<int16_t>(g.Cols() - 1));
}

QString ListWindow::GrigliaInTesto() {
    platform::FlexGrid& g = *Lavori;
    // The :: picks the free function rather than this member. A grid of 31 rows and 4 columns
    // gives rows 1 to 30 and columns 1 to 3, without the headings and row numbers.
    return ::GrigliaInTesto(g, 1, static_cast<int16_t>(g.Rows() - 1), 1,
                            static_cast<int16_t>(g.Cols() - 1));
}

QLineEdit* ListWindow::CasellaNascosta(const QString& nome) {
    auto* box = new QLineEdit(this);
    box->setObjectName(nome);
    // QLineEdit would otherwise cut the text at its default limit of 32767 characters.
    box->setMaxLength(std::numeric_limits<int>::max());
    box->hide();
    return box;
}

void ListWindow::CreaGriglia(QWidget* contenitore, const std::array<int, 4>& larghezze,
                             const ColonneGriglia& colonne) {
    // The grid and its editor share a parent, whose coordinates GridEditor uses to lay the editor
    // over a cell.
    Lavori = new platform::FlexGrid(contenitore);
    Lavori->setObjectName(QStringLiteral("Lavori"));
    Lavori->setCols(static_cast<int>(larghezze.size()));
    for (int c = 0; c < Lavori->Cols(); ++c)
        Lavori->setColWidth(c, larghezze[static_cast<size_t>(c)]);
    TxtEdit = new QLineEdit(contenitore);
    TxtEdit->setObjectName(QStringLiteral("TxtEdit"));
    TxtEdit->setFont(QFont(QStringLiteral("Arial"), 9));
    TxtEdit->hide();

    GridEditor::Azioni azioni;
    // Called after a cell has taken a different text; returning false would make GridEditor put
    // the old text back.
    azioni.registra = [this] {
        SegnaModificato();
        return true;
    };
    azioni.tastoModifica = [this] { SegnaModificato(); };
    // KeyPreview is off while the editor has the focus, so a first Esc only drops the cell's edit
    // and a second one discards the window's changes.
    azioni.anteprimaTasti = [this](bool attiva) { KeyPreview = attiva; };
    editorGriglia_ = new GridEditor(Lavori, TxtEdit, colonne, std::move(azioni), this);
    // A paste or a drop into the editor changes it without a key going down.
    connect(TxtEdit, &QLineEdit::textEdited, this, [this] {
        if (editorGriglia_->inCorso()) SegnaModificato();
    });
}

bool ListWindow::ModificaInSospeso() const {
    // An editor that was opened but still holds the cell's own text is no change.
    return editorGriglia_ && editorGriglia_->inCorso() && TxtEdit->text() != Lavori->Text();
}

void ListWindow::ConcludiModifica() {
    if (editorGriglia_) editorGriglia_->ConcludiModifica();
}

void ListWindow::SegnaModificato() {
    Modificato = 1;
    BtApplica->setEnabled(true);
}

ListWindow::Esito ListWindow::BtApplica_Click() {
    // Answering no leaves Modificato and the Applica button as they were, so the changes can still
    // be saved later.
    if (platform::MsgBox(QStringLiteral("Vuoi salvare i cambiamenti?"), platform::mb::YesNo,
                         platform::AppTitle()) != platform::mb::Yes)
        return Esito::NonSalvato;
    bool salvato = false;
    // The open cell must reach the grid before SalvaCambiamenti reads it. This can set Modificato
    // again, which is why it is cleared only after the save.
    ConcludiModifica();
    // A job that refused the write keeps the window open with its changes.
    if (!ConTrappola(Trap::BoxOnly, [&] { salvato = SalvaCambiamenti(); }) || !salvato)
        return Esito::Rifiutato;
    Modificato = 0;
    BtApplica->setEnabled(false);
    return Esito::Salvato;
}

void ListWindow::BtOK_Click() {
    close();
}

void ListWindow::BtAnnulla_Click() {
    // Without this, Form_Unload would find the pending edit, mark the window changed again and ask
    // about saving.
    if (editorGriglia_) editorGriglia_->AnnullaModifica();
    Modificato = 0;
    close();
}

void ListWindow::LeggiLarghezzeColonne() {
    platform::FlexGrid& g = *Lavori;
    // A column with no saved width keeps the one it has.
    for (int c = 0; c < g.Cols(); ++c)
        if (const auto w = LeggiLarghezzaColonna(sezioneIni_, chiaveIni_, c)) g.setColWidth(c, *w);
}

void ListWindow::ScriviLarghezzeColonne() {
    platform::FlexGrid& g = *Lavori;
    for (int c = 0; c < g.Cols(); ++c)
        ScriviLarghezzaColonna(sezioneIni_, chiaveIni_, c, g.ColWidth(c));
}

bool ListWindow::Form_Unload() {
    if (ModificaInSospeso()) SegnaModificato();
    if (Modificato == 1) {
        // Only a refused save keeps the window open. After a no, Modificato is still 1 and is
        // cleared below, which drops the changes.
        if (BtApplica_Click() == Esito::Rifiutato) return false;
        Modificato = 0;
    }
    // Widths are kept even when the changes were discarded.
    ScriviLarghezzeColonne();
    return true;
}

void ListWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The buttons come first among the window's controls; typing goes to the first field.
    if (!mostrata_ && primoCampo_) primoCampo_->setFocus(Qt::OtherFocusReason);
    mostrata_ = true;
}

void ListWindow::closeEvent(QCloseEvent* event) {
    if (!chiusa_) {
        if (!Form_Unload()) {
            event->ignore();
            return;
        }
        // Set before done(), so that a further close event is accepted at once, without a second
        // question. QDialog::closeEvent is not called, as it would go through reject(), which here
        // means Annulla.
        chiusa_ = true;
        done(QDialog::Rejected);
    }
    event->accept();
}

void ListWindow::reject() {
    // With the editor focused, a reject does nothing and the window stays open.
    if (KeyPreview) BtAnnulla_Click();
}

bool ListWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || !KeyPreview || !isVisible()) return false;
    auto* w = qobject_cast<QWidget*>(watched);
    // Keys for another window, such as a message box over this one, pass through untouched.
    if (!w || w->window() != this) return false;
    if (static_cast<QKeyEvent*>(event)->key() != Qt::Key_Escape) return false;
    EseguiGestore([this] { BtAnnulla_Click(); });
    return true;
}
