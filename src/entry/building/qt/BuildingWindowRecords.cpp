// The building window's add, delete and duplicate operations and its right-click menus.

#include "entry/building/qt/BuildingWindow.h"

#include "common/WindowServices.h"
#include "entry/building/qt/BuildingMenus.h"
#include "entry/building/qt/BuildingRecords.h"
#include "platform/qt/FlexGrid.h"
#include "platform/qt/KeyedTree.h"

void Parametri::collegaMenuDx() {
    connect(ui_, &platform::FlexGrid::MouseDown, this,
            [this](int button, int shift, int x, int y) { UI_MouseDown(button, shift, x, y); });
    connect(
        tabFlex_, &platform::FlexGrid::MouseDown, this,
        [this](int button, int shift, int x, int y) { TabFlex_MouseDown(button, shift, x, y); });
    connect(ui_, &platform::FlexGrid::KeyboardMenu, this, [this] { MenuDaTastiera(*ui_); });
    connect(tabFlex_, &platform::FlexGrid::KeyboardMenu, this,
            [this] { MenuDaTastiera(*tabFlex_); });
}

bool Parametri::AggiungiUI() {
    return RecordEdificio(*ui_, *tabFlex_, *navig_).AggiungiUI();
}

bool Parametri::EliminaUI(int numero) {
    const bool mostrata = unitaMostrata() == numero;
    if (!RecordEdificio(*ui_, *tabFlex_, *navig_).EliminaUI(numero)) return false;
    if (mostrata) {
        // Nothing of a unit that is gone stays on show, and emptying its boxes stores nothing.
        const int16_t stato = Aggiornamento;
        Aggiornamento = 1;
        SvuotaUnita();
        // The tree would have moved its selection to a neighbour that is not on show.
        navig_->setSelectedItem(nullptr);
        Aggiornamento = stato;
    }
    return true;
}

bool Parametri::DuplicaUI(int numero) {
    return RecordEdificio(*ui_, *tabFlex_, *navig_).DuplicaUI(numero);
}

bool Parametri::AggiungiVano() {
    return RecordEdificio(*ui_, *tabFlex_, *navig_).AggiungiVano();
}

bool Parametri::EliminaVano(int posizione) {
    return RecordEdificio(*ui_, *tabFlex_, *navig_).EliminaVano(posizione);
}

bool Parametri::DuplicaVano(int posizione) {
    return RecordEdificio(*ui_, *tabFlex_, *navig_).DuplicaVano(posizione);
}

// The menus run inside Qt's mouse delivery: nothing they raise may leave them.
void Parametri::UI_MouseDown(int button, int shift, int x, int y) {
    (void)shift, (void)x, (void)y;
    ConTrappola(Trap::Full, [&] {
        RecordEdificio record(*ui_, *tabFlex_, *navig_);
        ComandiMenuDx comandi = ComandiUI(record);
        comandi.Elimina = [this](int numero) { return EliminaUI(numero); };
        MenuDxGriglia(*ui_, button, comandi);
    });
    AdattaNumerazione(*ui_);
}

void Parametri::TabFlex_MouseDown(int button, int shift, int x, int y) {
    (void)shift, (void)x, (void)y;
    ConTrappola(Trap::Full, [&] {
        RecordEdificio record(*ui_, *tabFlex_, *navig_);
        MenuDxGriglia(*tabFlex_, button, ComandiVani(record));
    });
    AdattaNumerazione(*tabFlex_);
}

void Parametri::MenuDaTastiera(platform::FlexGrid& griglia) {
    ConTrappola(Trap::Full, [&] {
        RecordEdificio record(*ui_, *tabFlex_, *navig_);
        MenuDxTastiera(griglia, &griglia == ui_ ? ComandiUI(record) : ComandiVani(record));
    });
    AdattaNumerazione(griglia);
}
