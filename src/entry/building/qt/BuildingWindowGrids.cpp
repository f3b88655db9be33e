// The two grids of the building window as they are built at load, and their column widths in
// section "Parametri" of the settings file.

#include "entry/building/qt/BuildingWindow.h"

#include "common/Settings.h"
#include "platform/Twips.h"
#include "platform/qt/FlexGrid.h"

#include <QFontMetricsF>

#include <cmath>
#include <optional>

namespace {

const QString Sezione = QStringLiteral("Parametri");

// A width key holds a whole number of twips; anything else counts as absent.
std::optional<int> LarghezzaSalvata(const QString& chiave) {
    const QVariant valore = LeggiIni(Sezione, chiave, FileIni());
    if (valore.isNull()) return std::nullopt;
    bool ok = false;
    const int twips = valore.toString().trimmed().toInt(&ok);
    if (!ok || twips < 0) return std::nullopt;
    return twips;
}

}  // namespace

void Parametri::ImpostaGriglia(platform::FlexGrid& griglia, int colonne,
                               const QString& allineamenti, const QString& intestazioni,
                               const QString& chiave) {
    griglia.setRedraw(false);
    griglia.setFixedCols(0);
    griglia.setFixedRows(0);
    griglia.setCols(colonne);
    const double px = QFontMetricsF(font()).horizontalAdvance(QStringLiteral(" 00 "));
    griglia.setColWidth(0, static_cast<int>(std::lround(px * platform::TwipsPerPixelX())));
    for (int j = 0; j < colonne; ++j)
        griglia.setColAlignment(j, allineamenti.mid(j, 1).toInt());
    griglia.setRows(1);
    griglia.setRow(0);
    const QStringList titoli = intestazioni.split(u'|');
    for (int j = 0; j < colonne; ++j) {
        griglia.setFixedAlignment(j, platform::flexAlignCenterCenter);
        griglia.setCol(j);
        griglia.setText(titoli.value(j));
        if (const auto twips = LarghezzaSalvata(chiave + QString::number(j)))
            griglia.setColWidth(j, *twips);
    }
    griglia.setRows(2);
    griglia.setFixedRows(1);
    griglia.setRedraw(true);
}

void Parametri::SalvaLarghezze(platform::FlexGrid& griglia, const QString& chiave) {
    for (int j = 0; j < griglia.Cols(); ++j)
        ScriviIni(Sezione, chiave + QString::number(j), FileIni(),
                  QString::number(griglia.ColWidth(j)));
}

// Numbers of more digits than the designed width holds would show cut; the column only grows, so
// a width the user chose wider stays.
void Parametri::AdattaNumerazione(platform::FlexGrid& griglia) {
    const int necessaria = griglia.ColContentWidth(0);
    if (griglia.ColWidth(0) < necessaria) griglia.setColWidth(0, necessaria);
}
