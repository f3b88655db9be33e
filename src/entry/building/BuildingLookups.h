#pragma once

// The lookup lists that the building window loads when it opens: the names of the special
// tables, the staircase codes, the levels of the units and the coefficient lists.

#include "calc/CalcData.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace dao {
class Database;
}

// What a table's name does to its membership box.
struct NomeTabella {
    enum class Azione { Nascondi, Mostra, Lascia };
    Azione azione = Azione::Lascia;
    QString testo;  // the caption when shown: the name without leading and trailing blanks
};

struct DatiFinestra {
    std::array<NomeTabella, 10> tabelle;
    // The non-empty codes of column 1 of "Tabella Codici", in line order, duplicates included.
    QStringList codiciScala;
    // The distinct non-Null levels, ascending; none when the job has no unit (the level filter
    // then keeps its entries).
    std::optional<QStringList> livelli;
};

// Reads the general data, adding its single row (Chiave 1) when the table has none, and the
// levels of the units.
DatiFinestra LeggiDatiFinestra(dao::Database& db);

// The codes of column 1 of a staircase table (a TestoGriglia), read whole.
QStringList CodiciScala(const QString& tabellaCodici);
