// The rooms page of the building window: the rooms of the unit on show, each cell stored at once
// in its room, and the coefficient chooser over a coefficient cell.

#include "entry/building/qt/RoomsPanel.h"

#include "common/qt/HandlerTrap.h"
#include "entry/GridEditColumns.h"
#include "entry/building/UnitRecords.h"
#include "entry/building/qt/BuildingGrids.h"
#include "entry/building/qt/BuildingRecords.h"
#include "entry/building/qt/PanelControls.h"
#include "entry/qt/GridEditor.h"
#include "jobdb/JobGlobals.h"
#include "platform/Dialogs.h"
#include "platform/qt/FlexGrid.h"

#include <QComboBox>
#include <QLineEdit>

using lavoro::NumeroCella;

RoomsPanel::RoomsPanel(QWidget* pagina, FillingState& riempimento)
    : QObject(pagina), riempimento_(riempimento) {
    tabFlex_ = new platform::FlexGrid(pagina);
    tabFlex_->setObjectName(QStringLiteral("TabFlex"));
    tabFlex_->setTag(QStringLiteral("TabFlex"));
    txtEdit_ = controlli::EditorCella(pagina, QStringLiteral("TxtEdit"));
    coeff_ = controlli::SceltaNascosta(pagina, QStringLiteral("Coeff"));
}

RoomsPanel::~RoomsPanel() = default;

// Creates the two objects that make the page respond: the cell editor and the watcher of the
// chooser. ConcludiModifica dereferences editor_, so it may run only after this.
void RoomsPanel::collega(Azioni azioni) {
    azioni_ = std::move(azioni);
    GridEditor::Azioni vani;
    vani.registra = [this] { return MemorizzaVano(); };
    vani.anteprimaTasti = [this](bool attiva) {
        // An action the frame left unset is skipped, since calling an empty std::function throws.
        if (azioni_.anteprimaTasti) azioni_.anteprimaTasti(attiva);
    };
    vani.apriScelta = [this](int colonna) { ApriCoeff(colonna); };
    editor_ = std::make_unique<GridEditor>(tabFlex_, txtEdit_, ::ColonneTabFlex(), std::move(vani));

    eventi_ = controlli::CollegaScelta(
        this, coeff_, tabFlex_, [this] { Coeff_Click(); }, [this] { Coeff_GotFocus(); },
        [this] { Coeff_LostFocus(); });
}

void RoomsPanel::ImpostaGriglia(const QFont& carattere) {
    griglie::ImpostaGriglia(
        *tabFlex_, carattere, Colonne, QStringLiteral("717777777"),
        QStringLiteral("|Ambiente|Consistenza|Destinazione|Orientamento|Prospetto|Luminosità|"
                       "Funzionalità|Piano riduttore|"),
        QStringLiteral("TabFlex"));
}

void RoomsPanel::SalvaLarghezze() {
    griglie::SalvaLarghezze(*tabFlex_, QStringLiteral("TabFlex"));
}

void RoomsPanel::CaricaScelte(dao::Database& db) {
    CaricaListe(db, scelte_);
}

void RoomsPanel::ConcludiModifica() {
    editor_->ConcludiModifica();
}

// ---- the rooms on show

void RoomsPanel::Riempi(const QStringList& righe) {
    griglie::Riempi(*tabFlex_, righe);
    griglie::PrimaCellaDati(*tabFlex_, 1);
}

void RoomsPanel::Mostra(int numero, const QStringList& righe) {
    Riempi(righe);
    // MemorizzaVano reads the unit from this tag at the moment of the store, so an edit of the
    // previous unit has to be concluded before Mostra is called.
    tabFlex_->setTag(QString::number(numero));
}

void RoomsPanel::Svuota() {
    Riempi({});
    tabFlex_->setTag(QString());
}

std::optional<int> RoomsPanel::UnitaMostrata() const {
    return UnitaDeiVani(*tabFlex_);
}

// The room is found by the unit of the grid and the number in column 0 of the current row, not by
// the row index. With no unit on show there is nothing to store, and that counts as success.
bool RoomsPanel::MemorizzaVano() {
    const std::optional<int> unita = UnitaMostrata();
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
        // A room the job does not hold gives a beep but still returns true, so Coeff_Click does
        // not put the old text back.
        platform::Beep();
    } else if (esito == lavoro::EsitoVano::Memorizzato && colonna == 1) {
        // Column 1 holds the room's name, the one cell that the tree also displays.
        if (azioni_.vanoRinominato) azioni_.vanoRinominato(*unita, posizione, testo);
    }
    return true;
}

// ---- the coefficient chooser

void RoomsPanel::ApriCoeff(int colonna) {
    // Emptying and refilling a combo box moves its current index. The filling state makes
    // Coeff_Click ignore those moves until Coeff_GotFocus has preselected an entry and ended it.
    riempimento_.imposta(1);
    coeff_->clear();
    // Grid column 3, Destinazione, takes Voci[1], and column 8, Piano riduttore, takes Voci[6].
    const std::vector<QString>& voci = scelte_.Voci[static_cast<size_t>(colonna - 2)];
    // The first empty entry ends the list, even if others follow it.
    for (size_t i = 0; i < voci.size() && i < 200 && !voci[i].isEmpty(); ++i)
        coeff_->addItem(voci[i]);
    controlli::ApriScelta(coeff_, tabFlex_);
    // If the focus does not arrive at once, the preselection is run by hand; otherwise the filling
    // state would stay on and choices would be ignored.
    if (!coeff_->hasFocus()) Coeff_GotFocus();
}

void RoomsPanel::Coeff_GotFocus() {
    coeff_->setCurrentIndex(coeff_->count() > 0 ? 0 : -1);
    const QString cella = tabFlex_->Text();
    for (int i = 0; i < coeff_->count(); ++i) {
        // The cell may hold just the start of an entry: "[0,9]" selects "[0,9] Buono". An empty
        // cell matches the first entry.
        if (coeff_->itemText(i).left(cella.size()) == cella) {
            coeff_->setCurrentIndex(i);
            break;
        }
    }
    riempimento_.imposta(0);
}

void RoomsPanel::Coeff_Click() {
    if (riempimento_.attivo()) return;
    const QString voce = coeff_->currentText();
    const QString prima = tabFlex_->Text();
    if (voce.startsWith(u'[')) {
        // Only the bracketed part goes into the cell: in "[1,05] Ottimo" the bracket closes at
        // index 5, so the first 6 characters are kept. Without a closing bracket fine is 0 and the
        // cell keeps its text.
        const int fine = int(voce.indexOf(u']')) + 1;
        if (fine > 0) tabFlex_->setText(voce.left(fine));
    } else {
        tabFlex_->setText(voce.trimmed());
    }
    // The focus goes to the grid before the chooser is hidden, because Qt moves the focus on by
    // itself when the focused widget disappears.
    tabFlex_->setFocus(Qt::OtherFocusReason);
    coeff_->hide();
    if (!MemorizzaVano()) tabFlex_->setText(prima);
}

void RoomsPanel::Coeff_LostFocus() {
    coeff_->hide();
}
