/*
 * Keeps each grid column's width as its own settings entry, keyed by the prefix with the column
 * number appended.
 */
#include "entry/ColumnWidths.h"

#include "common/Settings.h"

#include <QVariant>

#include <algorithm>

std::optional<int> LeggiLarghezzaColonna(const QString& sezione, const QString& chiave,
                                         int colonna) {
    const QVariant valore = LeggiIni(sezione, chiave + QString::number(colonna), FileIni());
    if (valore.isNull()) return std::nullopt;
    bool ok = false;
    const int larghezza = valore.toString().trimmed().toInt(&ok);
    // A stored 0 is accepted here, although saving writes no less than 50: a width of 12 is stored
    // as 50.
    if (!ok || larghezza < 0) return std::nullopt;
    return larghezza;
}

void ScriviLarghezzaColonna(const QString& sezione, const QString& chiave, int colonna,
                            int larghezza) {
    ScriviIni(sezione, chiave + QString::number(colonna), FileIni(),
              QString::number(std::max(larghezza, LarghezzaMinimaColonna)));
}
