#pragma once

// The single row of the job table "Dati Generali" as the general-data window holds it while it
// is open: sixteen texts, field 1 (Descrizione) to field 16 (Tabella Codici); the key has none.

#include "platform/dao/Dao.h"

#include <QString>

#include <array>
#include <memory>

constexpr int NumeroCampiDatiGenerali = 16;
constexpr int CampoData = 3;            // Dati(3): field Data
constexpr int CampoTabellaCodici = 15;  // Dati(15): field Tabella Codici
constexpr int RigheScale = 99;          // data rows of the staircase grid

using CampiDatiGenerali = std::array<QString, NumeroCampiDatiGenerali>;

// The table opened in key order on its one row; a table without a row is given one whose key is
// 1 first.
std::unique_ptr<dao::Recordset> ApriRigaDatiGenerali(dao::Database& lavoro);

// Reads the row ("" for Null; the date as dd/mm/yyyy). A table without a row is given one whose
// key is 1 first.
CampiDatiGenerali LeggiCampiDatiGenerali(dao::Database& lavoro);

// Writes the sixteen texts into the row in one update, "" as Null, each stored as its field's
// type. A date text the store cannot read as a date writes nothing and gives false.
bool ScriviCampiDatiGenerali(dao::Database& lavoro, const CampiDatiGenerali& campi);
