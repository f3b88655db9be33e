/*
 * Builds a grid's columns and header once, then refills its data rows on demand, leaving the
 * header row and the column widths in place. ImpostaGriglia has to run before Riempi, which keeps
 * row 0 as it finds it. Widths set at load may come from the settings file, and SalvaLarghezze
 * writes the current ones back, including any growth of column 0.
 */
#include "entry/building/qt/BuildingGrids.h"

#include "common/Settings.h"
#include "entry/ColumnWidths.h"
#include "platform/Twips.h"
#include "platform/qt/FlexGrid.h"

#include <QFontMetricsF>

#include <cmath>
#include <optional>

namespace griglie {

namespace {

const QString Sezione = QStringLiteral("Parametri");

}  // namespace

void ImpostaGriglia(platform::FlexGrid& griglia, const QFont& carattere, int colonne,
                    const QString& allineamenti, const QString& intestazioni,
                    const QString& chiave) {
    griglia.setRedraw(false);
    griglia.setFixedCols(0);
    griglia.setFixedRows(0);
    griglia.setCols(colonne);
    const double px = QFontMetricsF(carattere).horizontalAdvance(QStringLiteral(" 00 "));
    griglia.setColWidth(0, static_cast<int>(std::lround(px * platform::TwipsPerPixelX())));
    // One digit per column: "14" gives column 0 alignment 1 and column 1 alignment 4; a column
    // past the end of the text gets 0.
    for (int j = 0; j < colonne; ++j)
        griglia.setColAlignment(j, allineamenti.mid(j, 1).toInt());
    griglia.setRows(1);
    griglia.setRow(0);
    const QStringList titoli = intestazioni.split(u'|');
    for (int j = 0; j < colonne; ++j) {
        griglia.setFixedAlignment(j, platform::flexAlignCenterCenter);
        griglia.setCol(j);
        griglia.setText(titoli.value(j));
        // Comes after the " 00 " width, so a saved width for column 0 replaces it.
        if (const auto twips = LeggiLarghezzaColonna(Sezione, chiave, j))
            griglia.setColWidth(j, *twips);
    }
    griglia.setRows(2);
    griglia.setFixedRows(1);
    griglia.setRedraw(true);
}

void SalvaLarghezze(platform::FlexGrid& griglia, const QString& chiave) {
    for (int j = 0; j < griglia.Cols(); ++j)
        ScriviIni(Sezione, chiave + QString::number(j), FileIni(),
                  QString::number(griglia.ColWidth(j)));
}

// Numbers of more digits than the designed width holds would show cut; the column only grows, so
// a width the user chose wider stays.
void AdattaNumerazione(platform::FlexGrid& griglia) {
    const int necessaria = griglia.ColContentWidth(0);
    if (griglia.ColWidth(0) < necessaria) griglia.setColWidth(0, necessaria);
}

void PrimaCellaDati(platform::FlexGrid& griglia, int riga) {
    griglia.setRow(riga);
    // With one fixed column, column 0 moves to 1 while column 4 stays current.
    if (griglia.Col() < griglia.FixedCols()) griglia.setCol(griglia.FixedCols());
}

void Riempi(platform::FlexGrid& griglia, const QStringList& righe) {
    griglia.setRedraw(false);
    griglia.setFixedRows(0);
    griglia.setRows(1);
    for (const QString& r : righe)
        griglia.AddItem(r);
    // Keeps one data row below the header, which becomes fixed next.
    if (righe.isEmpty()) griglia.AddItem(QString());
    griglia.setFixedRows(1);
    griglia.setFixedCols(1);
    AdattaNumerazione(griglia);
    // Turns repainting on even if the caller had it off.
    griglia.setRedraw(true);
}

}  // namespace griglie
