#pragma once

// The tree Navig of the building window: a root per staircase, under it its units, under each
// unit its rooms. It tells the frame when the user chooses a node, with the mouse or the keys.

#include <QObject>
#include <QStringList>

#include <functional>
#include <optional>

class QWidget;

namespace dao {
class Database;
}

namespace platform {
class KeyedTree;
}

class TreePanel final : public QObject {
public:
    // `nodoScelto`: a click on a node or a key that selected one.
    TreePanel(QWidget* finestra, std::function<void()> nodoScelto);

    platform::KeyedTree* Navig() const { return navig_; }

    // Every node of the job, the roots of `codiciScala` (the staircase table's codes) included.
    void Riempi(dao::Database& db, const QStringList& codiciScala);
    // The unit of the selected node (a unit or one of its rooms); none for a root or no node.
    std::optional<int> UnitaSelezionata() const;
    // Selects the node of unit `numero`; false when the tree has none.
    bool SelezionaUnita(int numero);
    void Deseleziona();
    // The texts of a unit's and a room's node, from the name the job holds.
    void RinominaUnita(int numero, const QString& nome);
    void RinominaVano(int unita, int posizione, const QString& nome);
    // The unit's node goes under the root of staircase `codice`, where the tree has one.
    void SpostaUnita(int numero, const QString& codice);

private:
    platform::KeyedTree* navig_ = nullptr;
};
