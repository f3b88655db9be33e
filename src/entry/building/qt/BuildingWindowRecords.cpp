// The building window's add, delete and duplicate operations and its right-click menus.

#include "entry/building/qt/BuildingWindow.h"

#include "common/WindowServices.h"
#include "common/qt/HandlerTrap.h"
#include "entry/building/qt/BuildingMenus.h"
#include "entry/building/qt/BuildingGrids.h"
#include "entry/building/qt/BuildingRecords.h"
#include "entry/building/qt/DetailPanel.h"
#include "entry/building/qt/RoomsPanel.h"
#include "entry/building/qt/TreePanel.h"
#include "platform/qt/FlexGrid.h"
#include "platform/qt/KeyedTree.h"

bool Parametri::EliminaUI(int numero) {
    const bool mostrata = vani_->UnitaMostrata() == numero;
    if (!RecordEdificio(*UI(), *TabFlex(), *Navig()).EliminaUI(numero)) return false;
    if (mostrata) {
        // Nothing of a unit that is gone stays on show, and emptying its boxes stores nothing.
        const int16_t stato = riempimento_.stato();
        riempimento_.imposta(1);
        dettaglio_->Svuota();
        vani_->Svuota();
        // The tree would have moved its selection to a neighbour that is not on show.
        albero_->Deseleziona();
        riempimento_.imposta(stato);
    }
    return true;
}

// The menus run inside Qt's mouse delivery: nothing they raise may leave them.
void Parametri::UI_MouseDown(int button, int shift, int x, int y) {
    (void)shift, (void)x, (void)y;
    EseguiGestore([&] {
        RecordEdificio record(*UI(), *TabFlex(), *Navig());
        ComandiMenuDx comandi = ComandiUI(record);
        comandi.Elimina = [this](int numero) { return EliminaUI(numero); };
        MenuDxGriglia(*UI(), button, comandi);
    });
    griglie::AdattaNumerazione(*UI());
}

void Parametri::TabFlex_MouseDown(int button, int shift, int x, int y) {
    (void)shift, (void)x, (void)y;
    EseguiGestore([&] {
        RecordEdificio record(*UI(), *TabFlex(), *Navig());
        MenuDxGriglia(*TabFlex(), button, ComandiVani(record));
    });
    griglie::AdattaNumerazione(*TabFlex());
}

