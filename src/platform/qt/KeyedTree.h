#pragma once

// The tree control of the building window: nodes with unique keys and free texts, reached by
// key or by index through the tree's Nodes collection. A key is looked up in a hash, never by
// walking the tree; keys are compared without regard to capital and small letters, and a node
// may have no key (""). Indexes count from 1 in the order the nodes were added; removing a node
// closes the gap.
//
// Errors are raised as platform::RuntimeError: 35600 "Index out of bounds", 35601 "Element not
// found", 35602 "Key is not unique in collection", 35614 "This would introduce a cycle".

#include <QString>
#include <QTreeWidget>
#include <QTreeWidgetItem>

#include <memory>

namespace platform {

class KeyedTree;
class TreeNodes;

// Where Nodes.Add puts the new node relative to the node named by the relative key.
enum TreeRelationship : int {
    tvwFirst = 0,     // first among the relative's siblings
    tvwLast = 1,      // last among the relative's siblings
    tvwNext = 2,      // right after the relative
    tvwPrevious = 3,  // right before the relative
    tvwChild = 4,     // last child of the relative
};

class TreeNode : public QTreeWidgetItem {
public:
    QString Key() const { return key_; }
    QString Text() const;
    void setText(const QString& text);
    // The node it hangs under; nullptr for a root.
    TreeNode* Parent() const;
    // Moves the node, with all its children, to the end of `parent`'s children (a root when
    // nullptr). A node cannot be moved under itself or its own descendants (35614).
    void setParent(TreeNode* parent);
    // 1-based position in the tree's Nodes.
    int Index() const;
    int Children() const { return childCount(); }
    TreeNode* Child() const;  // first child, nullptr when none
    bool Selected() const;
    void setSelected(bool selected);
    bool Expanded() const;
    void setExpanded(bool expanded);
    void EnsureVisible();

private:
    friend class TreeNodes;
    TreeNode(KeyedTree* tree, const QString& key, const QString& text);
    KeyedTree* tree_;
    QString key_;
};

// The Nodes collection of a KeyedTree.
class TreeNodes {
public:
    // Adds a node with `key` and `text` placed by `relationship` to the node whose key is
    // `relative`; an empty `relative` adds a root at the end. The key must be new (35602) and
    // the relative must exist (35601).
    TreeNode* Add(const QString& relative, TreeRelationship relationship, const QString& key,
                  const QString& text);
    // A root at the end.
    TreeNode* Add(const QString& key, const QString& text);

    // By 1-based index (35600 when outside 1 .. Count) and by key (35601 when absent).
    TreeNode* Item(int index) const;
    TreeNode* Item(const QString& key) const;
    // By key; nullptr when no node has it.
    TreeNode* find(const QString& key) const;
    bool Exists(const QString& key) const { return find(key) != nullptr; }

    // Removes the node with all its children.
    void Remove(int index);
    void Remove(const QString& key);
    void Remove(TreeNode* node);

    int Count() const;
    void Clear();

private:
    friend class KeyedTree;
    friend class TreeNode;
    explicit TreeNodes(KeyedTree* tree);
    struct Dati;
    KeyedTree* tree_;
    std::unique_ptr<Dati> d_;
};

// Nodes are added, moved and removed only through Nodes() and TreeNode, never through the
// QTreeWidget item functions, so that keys and indexes stay in step.
class KeyedTree : public QTreeWidget {
    Q_OBJECT

public:
    explicit KeyedTree(QWidget* parent = nullptr);
    ~KeyedTree() override;

    TreeNodes& Nodes() { return nodes_; }
    const TreeNodes& Nodes() const { return nodes_; }

    // The selected node; nullptr when none.
    TreeNode* SelectedItem() const;
    void setSelectedItem(TreeNode* node);

signals:
    // A click with the mouse anywhere in the tree, after the node under it has been selected;
    // a key that selects another node counts as a click on it.
    void Click();
    // A click on a node, before Click.
    void NodeClick(platform::TreeNode* node);
    void GotFocus();
    void LostFocus();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    friend class TreeNode;
    friend class TreeNodes;
    TreeNodes nodes_;
    bool premuto_ = false;
};

}  // namespace platform
