// In-cell editing of the building window's two grids: the overlay editors, the staircase and
// coefficient choosers over the cells, the flag columns, and the two store operations that
// every commit runs.

#include "entry/building/qt/BuildingWindow.h"

#include "common/qt/HandlerTrap.h"
#include "entry/GridEditColumns.h"
#include "entry/building/UnitRecords.h"
#include "jobdb/JobGlobals.h"
#include "platform/Dialogs.h"
#include "platform/qt/FlexGrid.h"
#include "platform/qt/KeyedTree.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

using lavoro::NumeroCella;

// Hooks both grid editors and the two choosers to this window's methods. The editors decide when a
// cell is committed, flagged or given a chooser, and the callbacks set here do the work.
// `collegaDettaglio` comes last and adds the focus handlers of the same choosers.
void Parametri::collegaModifica() {
    GridEditor::Azioni unita;
    unita.sospeso = [this] { return Aggiornamento == 1; };
    unita.grigliaAttiva = [this] { GrigliaAttiva = QStringLiteral("UI"); };
    unita.registra = [this] { return MemorizzaUI(); };
    unita.anteprimaTasti = [this](bool attiva) { KeyPreview = attiva; };
    unita.apriScelta = [this](int) { ApriCombo2(); };
    unita.commutaFlag = [this](int colonna) { CommutaFlag(colonna); };
    editorUI_ = std::make_unique<GridEditor>(ui_, txtEdit1_, ::ColonneUI(), std::move(unita));

    GridEditor::Azioni vani;
    vani.grigliaAttiva = [this] { GrigliaAttiva = QStringLiteral("TabFlex"); };
    vani.registra = [this] { return MemorizzaVano(); };
    vani.anteprimaTasti = [this](bool attiva) { KeyPreview = attiva; };
    vani.apriScelta = [this](int colonna) { ApriCoeff(colonna); };
    editorVani_ =
        std::make_unique<GridEditor>(tabFlex_, txtEdit_, ::ColonneTabFlex(), std::move(vani));

    // `activated` fires on a user's choice and not on `setCurrentIndex`, so the preselection in
    // the GotFocus handlers stores nothing.
    connect(combo2_, &QComboBox::activated, this, Gestore([this] { Combo2_Click(); }));
    connect(coeff_, &QComboBox::activated, this, Gestore([this] { Coeff_Click(); }));
    collegaDettaglio();
}

// ---- the two store operations

std::optional<int> Parametri::unitaMostrata() const {
    // The rooms grid's tag holds the number of the unit on show; a number below 1 means that none
    // is.
    const int n = NumeroCella(tabFlex_->Tag());
    if (n < 1) return std::nullopt;
    return n;
}

// Returns -1 when no row of the list holds the unit, so callers must test the result before using
// it as a row. Fixed rows are skipped.
int Parametri::rigaUnita(int numero) const {
    for (int r = ui_->FixedRows(); r < ui_->Rows(); ++r)
        if (NumeroCella(ui_->TextMatrix(r, 0)) == numero) return r;
    return -1;
}

// Stores the current row as it stands in the grid, with the current column as the one that
// changed. Callers set row, column and cell text first, and put the old text back themselves when
// this returns false.
bool Parametri::MemorizzaUI() {
    const int r = ui_->Row();
    QStringList riga;
    for (int c = 0; c < ui_->Cols(); ++c)
        riga << ui_->TextMatrix(r, c);
    return memorizzaUnita(NumeroCella(riga.value(0)), ui_->Col(), riga);
}

// The tree and the detail page are touched after the store has succeeded, so a failed one leaves
// both as they were. Columns 1 to 4 of the row match boxes 0 to 3: a new code in column 3 goes to
// `Dati(2)`.
bool Parametri::memorizzaUnita(int numero, int colonna, const QStringList& riga) {
    const bool ok =
        EseguiGestore([&] { lavoro::MemorizzaUI(LavoroAperto(), numero, colonna, riga); });
    if (!ok) return false;
    if (colonna == 1) {
        if (platform::TreeNode* nodo =
                navig_->Nodes().find(QStringLiteral("UI:") + QString::number(numero)))
            nodo->setText(lavoro::TestoNodo(riga.value(1)));
    }
    // The detail page shows what the unit on show holds, whichever control changed it.
    if (colonna >= 1 && colonna <= 4 && unitaMostrata() == numero)
        mostraDato(colonna - 1, riga.value(colonna));
    return true;
}

// False means that the store itself failed and the caller must restore the cell. With no unit on
// show there is nothing to store, and the result is true.
bool Parametri::MemorizzaVano() {
    const std::optional<int> unita = unitaMostrata();
    if (!unita) return true;
    const int posizione = NumeroCella(tabFlex_->TextMatrix(tabFlex_->Row(), 0));
    const int colonna = tabFlex_->Col();
    const QString testo = tabFlex_->Text();
    lavoro::EsitoVano esito = lavoro::EsitoVano::Ignorato;
    if (!EseguiGestore([&] {
            esito = lavoro::MemorizzaVano(LavoroAperto(), *unita, posizione, colonna, testo);
        }))
        return false;
    if (esito == lavoro::EsitoVano::NonTrovato) {
        platform::Beep();
    } else if (esito == lavoro::EsitoVano::Memorizzato && colonna == 1) {
        // Room nodes are keyed by unit and position: position 3 of unit 12 is "UI:12_V:3".
        const QString chiave = QStringLiteral("UI:%1_V:%2").arg(*unita).arg(posizione);
        if (platform::TreeNode* nodo = navig_->Nodes().find(chiave))
            nodo->setText(lavoro::TestoNodo(testo));
    }
    return true;
}

// ---- the choosers over a cell

void Parametri::apriScelta(QComboBox* scelta, platform::FlexGrid* griglia) {
    // The cell's rectangle is in the grid's coordinates, while the chooser is placed in those of
    // its own parent, so the corner is converted through global coordinates.
    const QRect cella = griglia->cellRect();
    const QPoint inAlto =
        scelta->parentWidget()->mapFromGlobal(griglia->mapToGlobal(cella.topLeft()));
    scelta->setGeometry(inAlto.x(), inAlto.y(), cella.width(), scelta->sizeHint().height());
    scelta->show();
    scelta->raise();
    scelta->setFocus(Qt::OtherFocusReason);
}

void Parametri::ApriCombo2() {
    // Set before the focus moves, so that handlers testing it stay quiet; `Combo2_GotFocus` sets
    // it back to 0.
    Aggiornamento = 1;
    apriScelta(combo2_, ui_);
    // Where the focus cannot come at once (the window is not the active one), the chooser is
    // preselected all the same, so that the window never stays in its filling state.
    if (!combo2_->hasFocus()) Combo2_GotFocus();
}

void Parametri::Combo2_GotFocus() {
    // The first entry stands when the cell's code matches no entry exactly, case included.
    combo2_->setCurrentIndex(0);
    const int i = combo2_->findText(ui_->Text(), Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (i >= 0) combo2_->setCurrentIndex(i);
    Aggiornamento = 0;
}

void Parametri::Combo2_Click() {
    if (Aggiornamento == 1) return;
    // Trimming turns the chooser's blank entry into an empty code, which clears the cell.
    const QString codice = combo2_->currentText().trimmed();
    // The grid takes the focus before the chooser is hidden; hiding a focused widget would let Qt
    // choose where the focus goes.
    ui_->setFocus(Qt::OtherFocusReason);
    combo2_->hide();
    if (!codiceScalaAmmesso(codice)) return;
    const QString prima = ui_->Text();
    const int numero = NumeroCella(ui_->TextMatrix(ui_->Row(), 0));
    ui_->setText(codice);
    if (!MemorizzaUI()) {
        ui_->setText(prima);
        return;
    }
    spostaNodoUI(numero, codice);
}

void Parametri::Combo2_LostFocus() {
    combo2_->hide();
}

void Parametri::ApriCoeff(int colonna) {
    Aggiornamento = 1;
    coeff_->clear();
    // Column 2 reads list 0, column 4 list 2; a column below 2 has no list. The first empty entry
    // ends the list, and at most 200 are shown.
    const std::vector<QString>& voci = Scelte.Voci[static_cast<size_t>(colonna - 2)];
    for (size_t i = 0; i < voci.size() && i < 200 && !voci[i].isEmpty(); ++i)
        coeff_->addItem(voci[i]);
    apriScelta(coeff_, tabFlex_);
    if (!coeff_->hasFocus()) Coeff_GotFocus();
}

void Parametri::Coeff_GotFocus() {
    coeff_->setCurrentIndex(coeff_->count() > 0 ? 0 : -1);
    const QString cella = tabFlex_->Text();
    for (int i = 0; i < coeff_->count(); ++i) {
        // The cell may hold just the start of an entry, as `Coeff_Click` leaves it, so the match
        // is on leading characters and the first hit wins. An empty cell matches the first entry.
        if (coeff_->itemText(i).left(cella.size()) == cella) {
            coeff_->setCurrentIndex(i);
            break;
        }
    }
    Aggiornamento = 0;
}

void Parametri::Coeff_Click() {
    if (Aggiornamento == 1) return;
    const QString voce = coeff_->currentText();
    const QString prima = tabFlex_->Text();
    // Of an entry that opens with a bracket, the cell keeps the part up to the closing one: "[12]
    // abc" gives "[12]". Without a closing bracket the cell keeps its text.
    if (voce.startsWith(u'[')) {
        const int fine = int(voce.indexOf(u']')) + 1;
        if (fine > 0) tabFlex_->setText(voce.left(fine));
    } else {
        tabFlex_->setText(voce.trimmed());
    }
    tabFlex_->setFocus(Qt::OtherFocusReason);
    coeff_->hide();
    // `MemorizzaVano` reads the text from the grid, so the cell is filled before this call and
    // restored if it fails.
    if (!MemorizzaVano()) tabFlex_->setText(prima);
}

void Parametri::Coeff_LostFocus() {
    coeff_->hide();
}

// ---- the flag columns T1 .. T10

void Parametri::CommutaFlag(int colonna) {
    // Columns 5 to 14 match boxes 0 to 9.
    QCheckBox* box = Check1(colonna - 5);
    // An unnamed table has its box hidden and its flag kept as it is.
    if (box->isHidden()) return;
    const QString prima = ui_->Text();
    const bool membro = prima != QStringLiteral("X");
    ui_->setText(membro ? QStringLiteral("X") : QString());
    const int numero = NumeroCella(ui_->TextMatrix(ui_->Row(), 0));
    const bool mostrata = unitaMostrata() == numero;
    const bool eraSpuntata = box->isChecked();
    // The box follows the cell; the store below writes the ten flags once.
    const int16_t stato = Aggiornamento;
    // `setChecked` emits `toggled`, and `Check1_Click` would store the change a second time; it
    // returns at once while this is 1. The earlier value is then restored, since the caller may
    // already be filling.
    Aggiornamento = 1;
    if (mostrata) box->setChecked(membro);
    Aggiornamento = stato;
    if (!MemorizzaUI()) {
        ui_->setText(prima);
        Aggiornamento = 1;
        if (mostrata) box->setChecked(eraSpuntata);
        Aggiornamento = stato;
    }
}

// ---- the tree follows a new staircase code

void Parametri::spostaNodoUI(int numero, const QString& codice) {
    platform::TreeNode* nodo =
        navig_->Nodes().find(QStringLiteral("UI:") + QString::number(numero));
    platform::TreeNode* radice = navig_->Nodes().find(QStringLiteral("Scala_") + codice);
    // Nothing moves when the unit or the staircase has no node, or when the unit already hangs
    // there. For unit 12 and code "B", node "UI:12" goes under "Scala_B".
    if (!nodo || !radice || nodo->Parent() == radice) return;
    nodo->setParent(radice);
    navig_->viewport()->update();
}

// The unit's field holds one character; a longer code of the staircase table is never cut.
bool Parametri::codiceScalaAmmesso(const QString& codice) {
    // An empty code passes too: it takes the unit off its staircase.
    if (codice.size() <= 1) return true;
    platform::MsgBox(QStringLiteral("Il codice scala \"%1\" non può essere assegnato: il codice "
                                    "scala di un'unità è di un solo carattere.")
                         .arg(codice),
                     platform::mb::Exclamation);
    return false;
}
