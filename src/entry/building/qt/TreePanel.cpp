/*
 * Fills the building window's tree from the job and translates between its nodes and unit or room
 * numbers. Nodes are looked up by keys that the albero functions build, and no node pointer is
 * kept between calls, so a refill leaves nothing stale here. Renaming or moving a node that the
 * tree does not hold does nothing.
 */
#include "entry/building/qt/TreePanel.h"

#include "common/qt/HandlerTrap.h"
#include "entry/building/BuildingTree.h"
#include "entry/building/UnitRecords.h"
#include "platform/qt/KeyedTree.h"

TreePanel::TreePanel(QWidget* finestra, std::function<void()> nodoScelto) : QObject(finestra) {
    navig_ = new platform::KeyedTree(finestra);
    navig_->setObjectName(QStringLiteral("Navig"));
    navig_->setHeaderHidden(true);
    connect(navig_, &platform::KeyedTree::Click, this, Gestore(std::move(nodoScelto)));
}

void TreePanel::Riempi(dao::Database& db, const QStringList& codiciScala) {
    const std::vector<RamoAlbero> rami = RamiAlbero(db, codiciScala);
    navig_->setUpdatesEnabled(false);
    navig_->Nodes().Clear();
    // The root goes in before its branch because the nodes below name their parent by key.
    for (const RamoAlbero& ramo : rami) {
        platform::TreeNode* radice = navig_->Nodes().Add(ramo.radice.chiave, ramo.radice.testo);
        for (const NodoAlbero& n : ramo.nodi)
            navig_->Nodes().Add(n.padre, platform::tvwChild, n.chiave, n.testo);
        radice->setExpanded(true);
    }
    navig_->setUpdatesEnabled(true);
}

std::optional<int> TreePanel::UnitaSelezionata() const {
    if (navig_->Nodes().Count() == 0) return std::nullopt;
    const platform::TreeNode* nodo = navig_->SelectedItem();
    if (!nodo) return std::nullopt;
    // The number is taken from the key, not the text, so renaming a node does not affect it.
    return albero::NumeroUI(nodo->Key());
}

bool TreePanel::SelezionaUnita(int numero) {
    platform::TreeNode* nodo = navig_->Nodes().find(albero::ChiaveNodoUI(numero));
    if (!nodo) return false;
    navig_->setSelectedItem(nodo);
    return true;
}

void TreePanel::Deseleziona() {
    navig_->setSelectedItem(nullptr);
}

void TreePanel::RinominaUnita(int numero, const QString& nome) {
    if (platform::TreeNode* nodo = navig_->Nodes().find(albero::ChiaveNodoUI(numero)))
        nodo->setText(lavoro::TestoNodo(nome));
}

void TreePanel::RinominaVano(int unita, int posizione, const QString& nome) {
    if (platform::TreeNode* nodo = navig_->Nodes().find(albero::ChiaveNodoVano(unita, posizione)))
        nodo->setText(lavoro::TestoNodo(nome));
}

void TreePanel::SpostaUnita(int numero, const QString& codice) {
    platform::TreeNode* nodo = navig_->Nodes().find(albero::ChiaveNodoUI(numero));
    platform::TreeNode* radice = navig_->Nodes().find(albero::ChiaveRadice(codice));
    // A staircase without a root leaves the unit where it is, and a unit already under the right
    // root is not moved again.
    if (!nodo || !radice || nodo->Parent() == radice) return;
    nodo->setParent(radice);
    navig_->viewport()->update();
}
