#pragma once

// The thousandths rules on the calculation arrays: unit totals, a thousandths column with its
// residue rule, general thousandths, special tables and staircases. The calculation sheets and
// the allocation both compute through these procedures.

#include "calc/CalcData.h"

#include <QString>
#include <QStringList>

#include <vector>

// Templates that round a share to three decimals.
inline QString ModelloMillGenerali() {
    return QStringLiteral("#####0.000");
}
inline QString ModelloMillColonna() {
    return QStringLiteral("####0.000");
}

// One line of the staircase table "Tabella Codici".
struct RigaScala {
    QString Codice;       // "Cod."
    QString Descrizione;  // "Descrizione"
    QString Percentuale;  // "%": weight of MILL.PIANO in MILL.SCALA, in percent, as number text
};
// The lines in their order (line 1 of the table is element 0).
using RigheScale = std::vector<RigaScala>;

// Unit totals: ConsTotaleUI[i] = sum of the unit's ConsistenzaFinale.
void CalcolaTotaliUI(CalcData& d);

// A share of 1000 rounded by `modello` as the sheets print it: x = peso / totale x 1000, taken
// to 15 significant digits, formatted with the template and read back.
Millesimi QuotaMillesimi(double peso, double totale, const QString& modello);

// A thousandths column: every member (membri[i] != 0) gets its rounded share of `totale`,
// every other unit 0; when the stored shares do not sum to 1000, the first of the largest
// shares takes the difference. A total of 0 gives a column of zeros. `membri` and `pesi` are
// indexed like the per-unit arrays; `colonna` is written for 1 .. NumUnita.
void CalcolaColonna(const CalcData& d, const std::vector<char>& membri,
                    const std::vector<double>& pesi, double totale, const QString& modello,
                    std::vector<Millesimi>& colonna);

// General thousandths into MillGenerali (needs CalcolaTotaliUI).
void CalcolaMillGenerali(CalcData& d);

// Whether unit i belongs to special table t (1 .. NumTabelle): only a capital X.
bool MembroTabella(const CalcData& d, int i, int t);
// Thousandths of special table t into MillTabella, 0 outside the table (needs CalcolaTotaliUI).
void CalcolaMillTabella(CalcData& d, int t);

// The staircases of the building: the distinct ScalaUnita in order of first appearance, without
// the empty or blank codes.
QStringList ElencoScale(const CalcData& d);
// Whether unit i belongs to staircase s (exact comparison; s = "" gives the units without code).
bool MembroScala(const CalcData& d, int i, const QString& s);
// The first staircase line whose "Cod." equals s, letter case ignored; nullptr when none.
const RigaScala* TrovaRigaScala(const RigheScale& righe, const QString& s);
// The weight of MILL.PIANO in the blend of staircase s: "%" / 100 of its line, 0.5 when there is
// no line or the cell reads as 0.
float PesoPiano(const RigheScale& righe, const QString& s);

// Clears IndiceHP, MillTabella, MillPiano and MillScala of every unit: done once before the
// first staircase of a run.
void AzzeraScale(CalcData& d);
// Staircase s: IndiceHP of its members (proportional within each floor when `proporzionale`),
// MILL.PROP. into MillTabella, MILL.PIANO into MillPiano, MILL.SCALA into MillScala, 0 for
// every unit outside s. Overwrites the three columns of the previous staircase. Needs
// CalcolaTotaliUI.
void CalcolaScala(CalcData& d, const QString& s, bool proporzionale, const RigheScale& righe);
