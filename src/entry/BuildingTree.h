#pragma once

// What the tree of the building window shows: the node keys and texts (ChiaveNodo) and the
// nodes of the whole job in the order the tree adds them.

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace dao {
class Database;
}

namespace albero {

// "Scala_" & code; "Scala_" alone is the root of the units without staircase.
QString ChiaveRadice(const QString& codice);
// "Scala:" for the units without staircase, else "Scala: " & code.
QString TestoRadice(const QString& codice);
QString ChiaveNodoUI(int numero);
QString ChiaveNodoVano(int numero, int posizione);
// The unit number of a key that starts with "UI:" (unit or room node); none for a root.
std::optional<int> NumeroUI(const QString& chiave);

}  // namespace albero

struct NodoAlbero {
    QString chiave;
    QString testo;
    QString padre;  // "" for a root
};

// Every node of the tree, parents before children: the root "Scala_" and then one root per
// staircase code (the first of codes equal but for letter case), each followed by its units in
// key order and every unit by its rooms in position order. A unit goes under the root of its
// code (letter case ignored), under "Scala_" when its code is Null, nowhere when its code is no
// staircase's. A Null or empty Riferimento shows "UI:" & n, a Null or empty Ambiente "V:" & p.
std::vector<NodoAlbero> NodiAlbero(dao::Database& db, const QStringList& codiciScala);
