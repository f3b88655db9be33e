// The tree of the building window and the showing of the selected unit.

#include "entry/building/UnitDetail.h"
#include "entry/building/UnitRecords.h"
#include "entry/building/qt/BuildingRecords.h"
#include "entry/building/qt/BuildingWindow.h"
#include "entry/building/qt/DetailPanel.h"
#include "entry/building/qt/RoomsPanel.h"
#include "entry/building/qt/TreePanel.h"
#include "entry/building/qt/UnitListPanel.h"
#include "jobdb/JobGlobals.h"

#include "common/WindowServices.h"
#include "common/qt/HandlerTrap.h"
#include "platform/qt/FlexGrid.h"
#include "platform/qt/KeyedTree.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

void Parametri::DatiVani() {
    const std::optional<int> n = albero_->UnitaSelezionata();
    if (!n) return;

    // Setting the row collapses the selection: a range just selected with the mouse keeps its
    // rows for the right-click menu.
    const int r = RigaDelNumero(*UI(), *n);
    if (r > 0 && UI()->Row() != r) UI()->setRow(r);

    std::optional<SchedaUnita> scheda;
    QStringList vani;
    const bool letto = EseguiGestore([&] {
        scheda = LeggiSchedaUnita(LavoroAperto(), *n);
        vani = RigheVani(LavoroAperto(), *n);
    });
    if (!letto) {
        // Nothing of the unit shown before may pass for this one's.
        dettaglio_->Svuota();
        vani_->Svuota();
        return;
    }
    if (scheda) dettaglio_->Mostra(*scheda);
    vani_->Mostra(*n, vani);
}

void Parametri::Navig_Click() {
    // The unit list's commits are quiet while another unit is shown, and showing it moves the
    // list's current row: an edit pending in the list goes into its own unit first.
    elenco_->ConcludiModifica();
    riempimento_.imposta(1);
    DatiVani();
    riempimento_.imposta(0);
}

void Parametri::UI_Click() {
    if (UI()->Row() == 0) return;
    const int16_t stato = riempimento_.stato();
    riempimento_.imposta(1);
    if (!albero_->SelezionaUnita(lavoro::NumeroCella(UI()->TextMatrix(UI()->Row(), 0)))) {
        riempimento_.imposta(stato);
        return;
    }
    DatiVani();
    riempimento_.imposta(0);
}
