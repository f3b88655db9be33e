#pragma once

// The two grids of the building window, the unit list UI and the rooms grid TabFlex, as they are
// built at load, refilled, and their column widths kept in section "Parametri" of the settings
// file.

#include <QString>
#include <QStringList>

class QFont;

namespace platform {
class FlexGrid;
}

namespace griglie {

// Columns, alignments and headings, the numbering column as wide as " 00 " in `carattere`, and
// the widths saved under `chiave`.
void ImpostaGriglia(platform::FlexGrid& griglia, const QFont& carattere, int colonne,
                    const QString& allineamenti, const QString& intestazioni,
                    const QString& chiave);
void SalvaLarghezze(platform::FlexGrid& griglia, const QString& chiave);
// Widens the numbering column to its widest number.
void AdattaNumerazione(platform::FlexGrid& griglia);
// Makes row `riga` of a refilled grid its current row, on a data column.
void PrimaCellaDati(platform::FlexGrid& griglia, int riga);
// Refills the data rows with `righe` (one empty row where there is none) and widens the
// numbering column; the caller then chooses the current row (PrimaCellaDati).
void Riempi(platform::FlexGrid& griglia, const QStringList& righe);

}  // namespace griglie
