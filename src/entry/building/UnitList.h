#pragma once

// The unit list of the building window and its two filters.

#include <QString>
#include <QStringList>

#include <optional>

namespace dao {
class Database;
}

// The text a filter chooser filters on: none while its first, blank entry or no entry is chosen
// or its text is blank.
std::optional<QString> TestoFiltro(int indice, const QString& testo);

// The rows of the unit list, in unit-number order, each the unit number, Riferimento, Livello,
// Codice scala and H piano and, when "Flag tabelle" is not Null, its characters 1 .. 10, joined
// by Tab. A filter lets through the units whose field equals its text, letter case ignored
// (accented letters too); a unit whose field is Null never passes.
QStringList RigheElencoUI(dao::Database& db, const std::optional<QString>& scala,
                          const std::optional<QString>& livello);
