#pragma once

// The job's coefficient lists as the coefficient-lists window holds them while it is open: the
// seven fields of the single row of "Variabili" and the descriptions of the lists from the base
// table "Coefficenti".

#include "platform/dao/Dao.h"

#include <QString>

#include <array>

constexpr int NumeroCampiVariabili = 7;  // Var0 .. Var6
constexpr int NumeroDescrizioni = 11;    // rows 0 .. 10 of "Coefficenti"

using CampiVariabili = std::array<QString, NumeroCampiVariabili>;
using DescrizioniListe = std::array<QString, NumeroDescrizioni>;

// Field 0 of each row of "Coefficenti" in stored order; a Null field leaves its element empty,
// rows past the eleventh have no element and are not read.
DescrizioniListe LeggiDescrizioni(dao::Database& base);

// The texts of Var0 .. Var6 of the first row of "Variabili" ("" for Null). A table without a row
// is given one of seven single blanks first.
CampiVariabili LeggiCampiVariabili(dao::Database& lavoro);
// Writes the seven texts into the first row in one update; "" is stored as Null.
void ScriviCampiVariabili(dao::Database& lavoro, const CampiVariabili& campi);
