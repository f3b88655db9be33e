#pragma once

// What the building window shows of one unit: its detail page and its rooms grid.

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace dao {
class Database;
}

struct SchedaUnita {
    // Riferimento, Livello, Codice scala, H piano; Null as "".
    std::array<QString, 4> dati;
    // Membership in special tables 1 .. 10: character k of "Flag tabelle" is "X" or "x".
    std::array<bool, 10> tabelle{};
};

// The unit whose "Riferimento unità" is `numero`; none when there is no such unit.
std::optional<SchedaUnita> LeggiSchedaUnita(dao::Database& db, int numero);

// The rows of the rooms grid for unit `numero`, in position order: the position and the nine
// fields from "Ambiente" on, joined by Tab (Null as an empty cell).
QStringList RigheVani(dao::Database& db, int numero);
