/*
 * Keeps a numbered, keyed collection of nodes in step with the items that a QTreeWidget owns and
 * displays. Adding a node places it in the widget first and then records it in a hash by key and
 * in a list by order of adding; removing one drops the whole branch from both records before the
 * items are deleted. Moving a node changes only its place in the widget, so its key and index stay
 * as they were. The event handlers let the widget work out the selection first, then report clicks
 * with NodeClick ahead of Click.
 */
#include "platform/qt/KeyedTree.h"

#include "platform/RuntimeError.h"

#include <QFocusEvent>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>

#include <algorithm>
#include <vector>

namespace platform {

namespace {

constexpr int TipoNodo = QTreeWidgetItem::UserType + 1;

[[noreturn]] void indiceFuoriLimiti() {
    throw RuntimeError(35600);
}
[[noreturn]] void elementoNonTrovato() {
    throw RuntimeError(35601);
}

// Adding, finding and removing must all fold the key here, or an entry stored as "Casa" would be
// missed when asked for as "CASA". The node itself keeps the key as it was given.
QString chiaveHash(const QString& key) {
    return key.toCaseFolded();
}

// The node and all its descendants, the node first.
void raccogli(QTreeWidgetItem* item, std::vector<QTreeWidgetItem*>& out) {
    out.push_back(item);
    for (int i = 0; i < item->childCount(); ++i)
        raccogli(item->child(i), out);
}

}  // namespace

// Neither container owns the nodes; the widget does. A node without a key appears in the order
// list only.
struct TreeNodes::Dati {
    QHash<QString, TreeNode*> perChiave;
    std::vector<TreeNode*> ordine;  // in the order the nodes were added
};

TreeNode::TreeNode(KeyedTree* tree, const QString& key, const QString& text)
    : QTreeWidgetItem(TipoNodo), tree_(tree), key_(key) {
    // The base class is named because the one-argument setText of TreeNode hides the two-argument
    // one.
    QTreeWidgetItem::setText(0, text);
}

QString TreeNode::Text() const {
    return text(0);
}

void TreeNode::setText(const QString& text) {
    QTreeWidgetItem::setText(0, text);
}

TreeNode* TreeNode::Parent() const {
    return static_cast<TreeNode*>(parent());
}

void TreeNode::setParent(TreeNode* nuovo) {
    // Climbs from the new parent to its root before anything is detached, so a refused move leaves
    // the tree untouched. With A over B over C, moving A under C meets C, B and then A, and raises
    // the error.
    for (TreeNode* p = nuovo; p; p = p->Parent())
        if (p == this) throw RuntimeError(35614);

    // A node taken out of the tree loses its expanded state and the selection; both come back.
    std::vector<QTreeWidgetItem*> sottoalbero;
    raccogli(this, sottoalbero);
    std::vector<char> espanso;
    espanso.reserve(sottoalbero.size());
    for (auto* item : sottoalbero)
        espanso.push_back(item->isExpanded());
    QTreeWidgetItem* selezionato = tree_->currentItem();
    const bool selezioneDentro = selezionato && std::find(sottoalbero.begin(), sottoalbero.end(),
                                                          selezionato) != sottoalbero.end();

    // A root has no parent item, so it has to be taken out through the widget.
    if (QTreeWidgetItem* vecchio = parent())
        vecchio->takeChild(vecchio->indexOfChild(this));
    else
        tree_->takeTopLevelItem(tree_->indexOfTopLevelItem(this));
    if (nuovo)
        nuovo->addChild(this);
    else
        tree_->addTopLevelItem(this);

    // Expansion is kept by the view, so it can be set only after the branch is attached again. The
    // list still has the order in which the states were saved, so entry i belongs to item i.
    for (std::size_t i = 0; i < sottoalbero.size(); ++i)
        sottoalbero[i]->setExpanded(espanso[i] != 0);
    if (selezioneDentro) tree_->setCurrentItem(selezionato);
}

// Searches the list from the start, so the cost grows with the number of nodes. The first node
// added gives 0 + 1 = 1.
int TreeNode::Index() const {
    const auto& ordine = tree_->nodes_.d_->ordine;
    const auto it = std::find(ordine.begin(), ordine.end(), this);
    return int(it - ordine.begin()) + 1;
}

TreeNode* TreeNode::Child() const {
    return childCount() ? static_cast<TreeNode*>(child(0)) : nullptr;
}

bool TreeNode::Selected() const {
    return isSelected();
}

// Selecting goes through the current item, which in single selection also deselects the previous
// node. Deselecting clears only this node's mark and may leave it current, a case SelectedItem
// allows for.
void TreeNode::setSelected(bool selected) {
    if (selected)
        tree_->setCurrentItem(this);
    else
        QTreeWidgetItem::setSelected(false);
}

bool TreeNode::Expanded() const {
    return isExpanded();
}

void TreeNode::setExpanded(bool expanded) {
    QTreeWidgetItem::setExpanded(expanded);
}

void TreeNode::EnsureVisible() {
    for (QTreeWidgetItem* p = parent(); p; p = p->parent())
        p->setExpanded(true);
    tree_->scrollToItem(this);
}

TreeNodes::TreeNodes(KeyedTree* tree) : tree_(tree), d_(std::make_unique<Dati>()) {}

TreeNode* TreeNodes::Add(const QString& relative, TreeRelationship relationship, const QString& key,
                         const QString& text) {
    // The key and the relative are both checked before the node is created, so either error leaves
    // the collection unchanged. Empty keys skip the test, so several nodes may have none.
    if (!key.isEmpty() && d_->perChiave.contains(chiaveHash(key))) throw RuntimeError(35602);
    TreeNode* parente = relative.isEmpty() ? nullptr : Item(relative);
    auto* nodo = new TreeNode(tree_, key, text);

    // Without a relative the relationship is not looked at: the node becomes the last root.
    if (!parente) {
        tree_->addTopLevelItem(nodo);
    } else if (relationship == tvwChild) {
        parente->addChild(nodo);
    } else {
        // A null padre means that the relative is a root, and its siblings are then the top-level
        // items. For a relative at position 1 of 3, tvwFirst gives 0, tvwPrevious 1, tvwNext 2 and
        // tvwLast 3.
        QTreeWidgetItem* padre = parente->parent();
        const int posizione =
            padre ? padre->indexOfChild(parente) : tree_->indexOfTopLevelItem(parente);
        const int fratelli = padre ? padre->childCount() : tree_->topLevelItemCount();
        int dove = fratelli;
        switch (relationship) {
            case tvwFirst:
                dove = 0;
                break;
            case tvwLast:
                dove = fratelli;
                break;
            case tvwNext:
                dove = posizione + 1;
                break;
            case tvwPrevious:
                dove = posizione;
                break;
            default:
                // The node is not in the tree yet, so nothing else would free it.
                delete nodo;
                throw RuntimeError(5);
        }
        if (padre)
            padre->insertChild(dove, nodo);
        else
            tree_->insertTopLevelItem(dove, nodo);
    }
    if (!key.isEmpty()) d_->perChiave.insert(chiaveHash(key), nodo);
    // The new node takes the highest index wherever it was placed among its siblings.
    d_->ordine.push_back(nodo);
    return nodo;
}

TreeNode* TreeNodes::Add(const QString& key, const QString& text) {
    return Add(QString(), tvwLast, key, text);
}

TreeNode* TreeNodes::Item(int index) const {
    if (index < 1 || index > Count()) indiceFuoriLimiti();
    return d_->ordine[std::size_t(index - 1)];
}

TreeNode* TreeNodes::Item(const QString& key) const {
    TreeNode* nodo = find(key);
    if (!nodo) elementoNonTrovato();
    return nodo;
}

TreeNode* TreeNodes::find(const QString& key) const {
    if (key.isEmpty()) return nullptr;
    return d_->perChiave.value(chiaveHash(key), nullptr);
}

void TreeNodes::Remove(int index) {
    Remove(Item(index));
}

void TreeNodes::Remove(const QString& key) {
    Remove(Item(key));
}

void TreeNodes::Remove(TreeNode* node) {
    if (!node) elementoNonTrovato();
    std::vector<QTreeWidgetItem*> via;
    raccogli(node, via);
    // The keys are read from the nodes themselves, so this has to come before the delete.
    for (auto* item : via) {
        auto* n = static_cast<TreeNode*>(item);
        if (!n->key_.isEmpty()) d_->perChiave.remove(chiaveHash(n->key_));
    }
    // One pass over the order drops the whole branch.
    std::sort(via.begin(), via.end());
    auto& ordine = d_->ordine;
    ordine.erase(std::remove_if(ordine.begin(), ordine.end(),
                                [&](TreeNode* n) {
                                    // The branch was sorted by address for this search; its tree
                                    // order is no longer needed.
                                    return std::binary_search(via.begin(), via.end(),
                                                              static_cast<QTreeWidgetItem*>(n));
                                }),
                 ordine.end());
    // Deleting the item also deletes its children and takes it out of the widget, so it comes
    // last, when neither record points into the branch.
    delete node;
}

int TreeNodes::Count() const {
    return int(d_->ordine.size());
}

void TreeNodes::Clear() {
    // The widget deletes the items; the two records then hold dead pointers and are emptied at
    // once. The next node added gets index 1.
    tree_->clear();
    d_->perChiave.clear();
    d_->ordine.clear();
}

KeyedTree::KeyedTree(QWidget* parent) : QTreeWidget(parent), nodes_(this) {
    setColumnCount(1);
    setHeaderHidden(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformRowHeights(true);
    // A node's text is shown whole: a tree narrower than its texts scrolls sideways.
    header()->setStretchLastSection(false);
    header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
}

// Defined here, where Dati is complete, because destroying nodes_ needs its full type. The records
// go first and the base class then deletes the items.
KeyedTree::~KeyedTree() = default;

TreeNode* KeyedTree::SelectedItem() const {
    QTreeWidgetItem* corrente = currentItem();
    // The current item can be unselected, for example after setSelectedItem(nullptr), so being
    // current is not enough.
    if (corrente && corrente->isSelected()) return static_cast<TreeNode*>(corrente);
    const QList<QTreeWidgetItem*> scelti = selectedItems();
    return scelti.isEmpty() ? nullptr : static_cast<TreeNode*>(scelti.first());
}

void KeyedTree::setSelectedItem(TreeNode* node) {
    if (node)
        setCurrentItem(node);
    else
        clearSelection();
}

void KeyedTree::mousePressEvent(QMouseEvent* event) {
    QTreeWidget::mousePressEvent(event);
    premuto_ = event->button() == Qt::LeftButton;
}

void KeyedTree::mouseReleaseEvent(QMouseEvent* event) {
    QTreeWidget::mouseReleaseEvent(event);
    // A release counts only after a left press in this tree. Click follows even over an empty
    // area, where there is no node to name.
    if (!premuto_ || event->button() != Qt::LeftButton) return;
    premuto_ = false;
    if (auto* nodo = static_cast<TreeNode*>(itemAt(event->position().toPoint())))
        emit NodeClick(nodo);
    emit Click();
}

void KeyedTree::keyPressEvent(QKeyEvent* event) {
    const QTreeWidgetItem* prima = SelectedItem();
    QTreeWidget::keyPressEvent(event);
    TreeNode* nodo = SelectedItem();
    // A key that leaves the selection where it was, such as Up on the first node, emits nothing.
    if (!nodo || nodo == prima) return;
    emit NodeClick(nodo);
    emit Click();
}

void KeyedTree::focusInEvent(QFocusEvent* event) {
    emit GotFocus();
    QTreeWidget::focusInEvent(event);
}

void KeyedTree::focusOutEvent(QFocusEvent* event) {
    QTreeWidget::focusOutEvent(event);
    emit LostFocus();
}

}  // namespace platform
