#pragma once

// The right-click menu of the building window's two grids: add, delete and duplicate over the
// rows selected in the grid, through the main window's hidden menu.

#include <QString>

#include <functional>

namespace platform {
class FlexGrid;
}

class RecordEdificio;

// One grid's captions (the single and the range forms, each ending in its blank) and its three
// operations; an operation answers false when it failed, which ends a range.
struct ComandiMenuDx {
    QString aggiungi;
    QString eliminaUno;
    QString eliminaDa;
    QString duplicaUno;
    QString duplicaDa;
    std::function<bool()> Aggiungi;
    std::function<bool(int)> Elimina;
    std::function<bool(int)> Duplica;
};

ComandiMenuDx ComandiUI(RecordEdificio& record);
ComandiMenuDx ComandiVani(RecordEdificio& record);

// A mouse-down over `griglia`: with the right button and the current cell on a data cell, the
// menu is shown and the chosen command runs over rows Row to RowSel (deletes from the last row
// up, duplicates from the first row down). Returns the choice ("-1" for none; "" when no menu
// was shown).
QString MenuDxGriglia(platform::FlexGrid& griglia, int button, const ComandiMenuDx& comandi);
// The same menu asked for with the keyboard (Menu key, Shift+F10): shown below the current cell.
QString MenuDxTastiera(platform::FlexGrid& griglia, const ComandiMenuDx& comandi);
