// The building window's add, delete and duplicate operations and its right-click menus.

#include "entry/qt/BuildingWindow.h"

#include "common/WindowServices.h"
#include "entry/qt/BuildingMenus.h"
#include "entry/qt/BuildingRecords.h"
#include "platform/qt/FlexGrid.h"

// To be called once, when both grids exist: a second call would connect everything again and run
// each handler twice for one click.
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

// This and the five operations below build a RecordEdificio over the window's two grids and navig_
// for the one call, and pass its result on. They set no error trap of their own, unlike the menu
// handlers.
bool Parametri::AggiungiUI() {
    return RecordEdificio(*ui_, *tabFlex_, *navig_).AggiungiUI();
}

bool Parametri::EliminaUI(int numero) {
    return RecordEdificio(*ui_, *tabFlex_, *navig_).EliminaUI(numero);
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
        // Declared ahead of the menu call, so that commands referring to it find it alive for as
        // long as the menu runs.
        RecordEdificio record(*ui_, *tabFlex_, *navig_);
        MenuDxGriglia(*ui_, button, ComandiUI(record));
    });
    // Runs even when the command failed, because the result of ConTrappola is not looked at.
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
        // The grid's address chooses the commands: ui_ gets those for units, and the only other
        // grid connected here, tabFlex_, gets those for rooms.
        MenuDxTastiera(griglia, &griglia == ui_ ? ComandiUI(record) : ComandiVani(record));
    });
    AdattaNumerazione(griglia);
}
