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

// "Scala_<code>"; "Scala_" alone is the root of the units without staircase.
QString ChiaveRadice(const QString& codice);
// "Scala:" for the units without staircase, else "Scala: <code>".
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

// One root of the tree with the nodes under it: its units in key order, each followed by its
// rooms in position order.
struct RamoAlbero {
    QString codice;  // "" for the root of the units without staircase
    NodoAlbero radice;
    std::vector<NodoAlbero> nodi;
};

// The branches of the whole tree: the root "Scala_" first, then one root per staircase code (the
// first of codes equal but for letter case). A unit goes under the root of its code (letter case
// ignored), under "Scala_" when its code is Null, nowhere when its code is no staircase's; a
// blank code's root takes no unit. A Null or empty Riferimento shows "UI:<n>", a Null or empty
// Ambiente "V:<p>".
std::vector<RamoAlbero> RamiAlbero(dao::Database& db, const QStringList& codiciScala);
