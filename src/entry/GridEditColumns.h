#pragma once

// What each column of the edited grids does on a double click, a key or F2, and the overlay
// editor's settings there: one table per grid, held as data so that every window runs the same
// editor.

#include <QString>

#include <vector>

enum class AzioneColonna {
    Niente,  // opens nothing
    Editor,  // the overlay editor
    Scelta,  // the window's chooser over the cell
    Flag,    // the window toggles the cell's flag
};

struct ColonnaModifica {
    AzioneColonna azione = AzioneColonna::Niente;
    QString tag;                      // the editor's TagCampo
    int maxLength = 0;                // characters typing may reach; 0 = no limit
    bool primoTastoNumerico = false;  // only a key the column's number filter takes becomes the text
    bool maiuscolo = false;           // the editor's text is kept in capitals
};

struct ColonneGriglia {
    std::vector<ColonnaModifica> colonne;  // by grid column; missing columns open nothing
    // Enter at the last cell of the last row appends a row numbered with its own index (the
    // list windows); otherwise it goes back to column 1 of that row.
    bool rigaInCoda = false;
    // Every key that opens the editor or goes down in it marks the window changed.
    bool tastiModificano = false;

    const ColonnaModifica& colonna(int col) const;
};

// The building window's units grid `UI` and rooms grid `TabFlex`.
const ColonneGriglia& ColonneUI();
const ColonneGriglia& ColonneTabFlex();
// The grid `Lavori` of the coefficient-lists window and of the general-data window.
const ColonneGriglia& ColonneVariabili();
const ColonneGriglia& ColonneDatiGenerali();
