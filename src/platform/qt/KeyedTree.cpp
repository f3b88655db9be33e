#include "platform/qt/KeyedTree.h"

namespace platform {

struct TreeNodes::Dati {};

TreeNode::TreeNode(KeyedTree* tree, const QString& key, const QString& text)
    : tree_(tree), key_(key) {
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
void TreeNode::setParent(TreeNode*) {}
int TreeNode::Index() const {
    return 0;
}
TreeNode* TreeNode::Child() const {
    return nullptr;
}
bool TreeNode::Selected() const {
    return isSelected();
}
void TreeNode::setSelected(bool s) {
    QTreeWidgetItem::setSelected(s);
}
bool TreeNode::Expanded() const {
    return isExpanded();
}
void TreeNode::setExpanded(bool e) {
    QTreeWidgetItem::setExpanded(e);
}
void TreeNode::EnsureVisible() {}

TreeNodes::TreeNodes(KeyedTree* tree) : tree_(tree), d_(std::make_unique<Dati>()) {}
TreeNode* TreeNodes::Add(const QString&, TreeRelationship, const QString&, const QString&) {
    return nullptr;
}
TreeNode* TreeNodes::Add(const QString&, const QString&) {
    return nullptr;
}
TreeNode* TreeNodes::Item(int) const {
    return nullptr;
}
TreeNode* TreeNodes::Item(const QString&) const {
    return nullptr;
}
TreeNode* TreeNodes::find(const QString&) const {
    return nullptr;
}
void TreeNodes::Remove(int) {}
void TreeNodes::Remove(const QString&) {}
void TreeNodes::Remove(TreeNode*) {}
int TreeNodes::Count() const {
    return 0;
}
void TreeNodes::Clear() {}

KeyedTree::KeyedTree(QWidget* parent) : QTreeWidget(parent), nodes_(this) {}
KeyedTree::~KeyedTree() = default;
TreeNode* KeyedTree::SelectedItem() const {
    return nullptr;
}
void KeyedTree::setSelectedItem(TreeNode*) {}
void KeyedTree::mousePressEvent(QMouseEvent* e) {
    QTreeWidget::mousePressEvent(e);
}
void KeyedTree::mouseReleaseEvent(QMouseEvent* e) {
    QTreeWidget::mouseReleaseEvent(e);
}
void KeyedTree::focusInEvent(QFocusEvent* e) {
    QTreeWidget::focusInEvent(e);
}
void KeyedTree::focusOutEvent(QFocusEvent* e) {
    QTreeWidget::focusOutEvent(e);
}

}  // namespace platform
