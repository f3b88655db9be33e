/*
 * Drives a KeyedTree through its node collection and checks keys, one-based indexes, parent links,
 * sibling order and the error numbers raised for bad requests. The fixture tests start from the
 * same six nodes and then add, move, remove or click some. Two readers turn the tree into lists of
 * keys, one by index and one by place among siblings, because the two orders part once a node is
 * inserted between others or moved. The click and scrolling tests show the widget first, since
 * they depend on a laid-out viewport.
 */
#include "platform/qt/KeyedTree.h"

#include <QApplication>
#include <QScrollBar>
#include <QStringList>
#include <QTest>

#include <gtest/gtest.h>

#include "support/QtPrinters.h"

#include "support/ErrorNumber.h"

using platform::KeyedTree;
using platform::TreeNode;
using platform::tvwChild;

namespace {

// Two staircase roots, two units under the first with their rooms, as the building window
// builds its tree.
class KeyedTreeTest : public ::testing::Test {
protected:
    // A parent has to be added before its children, because Add looks it up by key. The order also
    // fixes the indexes used below: Scala_ is 1, Scala_A 2, UI:1 3, its rooms 4 and 5, UI:2 6.
    void SetUp() override {
        auto& n = tree.Nodes();
        n.Add(u"Scala_"_qs, u"Scala:"_qs);
        n.Add(u"Scala_A"_qs, u"Scala: A"_qs);
        n.Add(u"Scala_"_qs, tvwChild, u"UI:1"_qs, u"Uno"_qs);
        n.Add(u"UI:1"_qs, tvwChild, u"UI:1_V:1"_qs, u"Cucina"_qs);
        n.Add(u"UI:1"_qs, tvwChild, u"UI:1_V:2"_qs, u"Bagno"_qs);
        n.Add(u"Scala_"_qs, tvwChild, u"UI:2"_qs, u"Due"_qs);
    }

    // Keys of the nodes by index, 1 to Count.
    QStringList byIndex() const {
        QStringList keys;
        for (int i = 1; i <= tree.Nodes().Count(); ++i)
            keys << tree.Nodes().Item(i)->Key();
        return keys;
    }
    // Keys of the children of `key`, in the order shown.
    QStringList childrenOf(const QString& key) const {
        QStringList keys;
        const TreeNode* n = tree.Nodes().Item(key);
        // child() counts from 0, unlike Nodes().Item(), and returns the base item type, hence the
        // cast. An unknown key never gets this far, as Item raises an error for it.
        for (int i = 0; i < n->Children(); ++i)
            keys << static_cast<TreeNode*>(n->child(i))->Key();
        return keys;
    }

    KeyedTree tree;
};

TEST_F(KeyedTreeTest, NodesAreFoundByKeyAndByIndexInTheOrderAdded) {
    EXPECT_EQ(tree.Nodes().Count(), 6);
    EXPECT_EQ(byIndex(), (QStringList{u"Scala_"_qs, u"Scala_A"_qs, u"UI:1"_qs, u"UI:1_V:1"_qs,
                                      u"UI:1_V:2"_qs, u"UI:2"_qs}));
    const TreeNode* bagno = tree.Nodes().Item(u"UI:1_V:2"_qs);
    EXPECT_EQ(bagno->Text(), u"Bagno"_qs);
    EXPECT_EQ(bagno->Parent()->Key(), u"UI:1"_qs);
    EXPECT_EQ(bagno->Parent()->Parent()->Key(), u"Scala_"_qs);
    EXPECT_EQ(tree.Nodes().Item(u"Scala_"_qs)->Parent(), nullptr);
    EXPECT_EQ(bagno->Index(), 5);
    EXPECT_EQ(childrenOf(u"Scala_"_qs), (QStringList{u"UI:1"_qs, u"UI:2"_qs}));
    // find answers an unknown key with null, while Item raises 35601. An index outside 1 to Count
    // raises 35600 instead, so with six nodes both 7 and 0 fail.
    EXPECT_EQ(tree.Nodes().find(u"UI:9"_qs), nullptr);
    EXPECT_EQ(testing_support::errorOf([&] { tree.Nodes().Item(u"UI:9"_qs); }), 35601);
    EXPECT_EQ(testing_support::errorOf([&] { tree.Nodes().Item(7); }), 35600);
    EXPECT_EQ(testing_support::errorOf([&] { tree.Nodes().Item(0); }), 35600);
}

TEST_F(KeyedTreeTest, KeysAreUniqueWhateverTheirLetterCase) {
    auto& n = tree.Nodes();
    EXPECT_EQ(testing_support::errorOf([&] { n.Add(u"Scala_"_qs, tvwChild, u"UI:2"_qs, u"x"_qs); }),
              35602);
    EXPECT_EQ(testing_support::errorOf([&] { n.Add(u"scala_a"_qs, u"x"_qs); }), 35602);
    // Here the new key is free but the relative UI:9 does not exist, which gives the error of a
    // failed lookup and not that of a duplicate.
    EXPECT_EQ(
        testing_support::errorOf([&] { n.Add(u"UI:9"_qs, tvwChild, u"UI:9_V:1"_qs, u"x"_qs); }),
        35601);
    // The three refused calls have left no half-added node behind.
    EXPECT_EQ(n.Count(), 6);
    // Lookup ignores letter case too, and the node keeps the spelling it was added with.
    EXPECT_EQ(n.Item(u"scala_a"_qs)->Key(), u"Scala_A"_qs);
    // Nodes without a key are allowed, any number of them.
    n.Add(QString(), u"a"_qs);
    n.Add(QString(), u"b"_qs);
    EXPECT_EQ(n.Count(), 8);
}

TEST_F(KeyedTreeTest, RelationshipsPlaceTheNewNodeAmongTheRelativesSiblings) {
    auto& n = tree.Nodes();
    // The units start as 1, 2. Previous gives 1, 3, 2; next gives 1, 4, 3, 2; first gives 5, 1, 4,
    // 3, 2; last appends 6. First and last mean the ends of the relative's own level, not of its
    // children.
    n.Add(u"UI:2"_qs, platform::tvwPrevious, u"UI:3"_qs, u"before 2"_qs);
    n.Add(u"UI:1"_qs, platform::tvwNext, u"UI:4"_qs, u"after 1"_qs);
    n.Add(u"UI:2"_qs, platform::tvwFirst, u"UI:5"_qs, u"first"_qs);
    n.Add(u"UI:1"_qs, platform::tvwLast, u"UI:6"_qs, u"last"_qs);
    EXPECT_EQ(childrenOf(u"Scala_"_qs), (QStringList{u"UI:5"_qs, u"UI:1"_qs, u"UI:4"_qs, u"UI:3"_qs,
                                                     u"UI:2"_qs, u"UI:6"_qs}));
}

TEST_F(KeyedTreeTest, SettingTheParentMovesTheNodeWithItsChildren) {
    TreeNode* uno = tree.Nodes().Item(u"UI:1"_qs);
    // Qt drops expansion and selection when an item is taken out of its tree. Both are set before
    // the move so that the checks below show they survive it, the selection even on a child of the
    // moved node.
    uno->setExpanded(true);
    tree.Nodes().Item(u"UI:1_V:2"_qs)->setSelected(true);
    uno->setParent(tree.Nodes().Item(u"Scala_A"_qs));

    EXPECT_EQ(childrenOf(u"Scala_"_qs), (QStringList{u"UI:2"_qs}));
    EXPECT_EQ(childrenOf(u"Scala_A"_qs), (QStringList{u"UI:1"_qs}));
    EXPECT_EQ(childrenOf(u"UI:1"_qs), (QStringList{u"UI:1_V:1"_qs, u"UI:1_V:2"_qs}));
    EXPECT_EQ(tree.Nodes().Item(u"UI:1_V:1"_qs)->Parent()->Parent()->Key(), u"Scala_A"_qs);
    EXPECT_EQ(tree.SelectedItem(), tree.Nodes().Item(u"UI:1_V:2"_qs));
    EXPECT_TRUE(uno->Expanded());
    EXPECT_EQ(uno->Index(), 3);  // moving keeps the index

    // Moved back under the root without staircase, it goes after the units there.
    uno->setParent(tree.Nodes().Item(u"Scala_"_qs));
    // Child order now differs from index order: UI:1 comes second here although its index 3 is
    // lower than the 6 of UI:2.
    EXPECT_EQ(childrenOf(u"Scala_"_qs), (QStringList{u"UI:2"_qs, u"UI:1"_qs}));
}

TEST_F(KeyedTreeTest, ANodeCannotBeMovedUnderItselfOrItsDescendants) {
    TreeNode* uno = tree.Nodes().Item(u"UI:1"_qs);
    // Either move would close a loop of parents. The refusal must come before anything is
    // detached, which the unchanged parent and sibling order below confirm.
    EXPECT_EQ(testing_support::errorOf([&] { uno->setParent(uno); }), 35614);
    EXPECT_EQ(testing_support::errorOf([&] { uno->setParent(tree.Nodes().Item(u"UI:1_V:1"_qs)); }),
              35614);
    EXPECT_EQ(uno->Parent()->Key(), u"Scala_"_qs);
    EXPECT_EQ(childrenOf(u"Scala_"_qs), (QStringList{u"UI:1"_qs, u"UI:2"_qs}));
}

TEST_F(KeyedTreeTest, RemoveTakesTheChildrenAndClosesTheIndexGap) {
    // Index 3 goes together with its rooms at 4 and 5, so UI:2 slides from 6 to 3.
    tree.Nodes().Remove(u"UI:1"_qs);
    EXPECT_EQ(byIndex(), (QStringList{u"Scala_"_qs, u"Scala_A"_qs, u"UI:2"_qs}));
    EXPECT_FALSE(tree.Nodes().Exists(u"UI:1_V:1"_qs));
    // The keys are free again.
    tree.Nodes().Add(u"Scala_A"_qs, tvwChild, u"UI:1"_qs, u"again"_qs);
    // A key used again gets a new index at the end, Count + 1 = 4, not its former 3.
    EXPECT_EQ(tree.Nodes().Item(4)->Key(), u"UI:1"_qs);

    // Index 3 is UI:2 by now; removing it moves the new UI:1 from 4 to 3.
    tree.Nodes().Remove(3);
    EXPECT_EQ(byIndex(), (QStringList{u"Scala_"_qs, u"Scala_A"_qs, u"UI:1"_qs}));
    EXPECT_EQ(testing_support::errorOf([&] { tree.Nodes().Remove(u"UI:2"_qs); }), 35601);

    tree.Nodes().Clear();
    EXPECT_EQ(tree.Nodes().Count(), 0);
    EXPECT_FALSE(tree.Nodes().Exists(u"Scala_"_qs));
    EXPECT_EQ(tree.SelectedItem(), nullptr);
}

TEST_F(KeyedTreeTest, RemovingFromTheLastIndexDownDropsEveryRoomOfAUnit) {
    // The record operations remove a unit's rooms this way before the unit itself.
    const QString prefix = u"UI:1_V"_qs;
    // A removal shifts only the higher indexes, which this loop has already passed. Counting up
    // would skip a node: with Cucina at 4 removed, Bagno slides from 5 to 4 while the loop goes on
    // to 5.
    for (int i = tree.Nodes().Count(); i >= 1; --i)
        if (tree.Nodes().Item(i)->Key().startsWith(prefix)) tree.Nodes().Remove(i);
    EXPECT_EQ(byIndex(), (QStringList{u"Scala_"_qs, u"Scala_A"_qs, u"UI:1"_qs, u"UI:2"_qs}));
    EXPECT_EQ(tree.Nodes().Item(u"UI:1"_qs)->Children(), 0);
}

TEST_F(KeyedTreeTest, AClickSelectsTheNodeBeforeClickIsReported) {
    tree.resize(300, 300);
    tree.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tree));
    TreeNode* cucina = tree.Nodes().Item(u"UI:1_V:1"_qs);
    // A node under a closed parent has no rectangle on screen, so its ancestors must be open
    // before the click position is computed.
    cucina->EnsureVisible();
    QStringList seen;
    QObject::connect(&tree, &KeyedTree::NodeClick, &tree,
                     [&](TreeNode* n) { seen << u"NodeClick "_qs + n->Key(); });
    QObject::connect(&tree, &KeyedTree::Click, &tree, [&] {
        // The selection is read while the signal is being delivered, so the recorded key proves
        // that it was already set by then.
        seen << u"Click "_qs + (tree.SelectedItem() ? tree.SelectedItem()->Key() : QString());
    });
    // The click goes to the viewport because visualItemRect answers in viewport coordinates.
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.visualItemRect(cucina).center());
    EXPECT_EQ(seen, (QStringList{u"NodeClick UI:1_V:1"_qs, u"Click UI:1_V:1"_qs}));
    EXPECT_TRUE(cucina->Selected());
}

TEST_F(KeyedTreeTest, ATextWiderThanTheTreeScrollsInsteadOfBeingShortened) {
    tree.resize(120, 200);
    tree.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tree));
    const QString lungo = u"Appartamento al piano rialzato, lato cortile"_qs;
    TreeNode* uno = tree.Nodes().Item(u"UI:1"_qs);
    uno->setText(lungo);
    uno->EnsureVisible();
    // Item views postpone layout and scroll range updates to the event loop, so pending events
    // must run before the sizes are read.
    QApplication::processEvents();
    EXPECT_GE(tree.visualItemRect(uno).width(), tree.fontMetrics().horizontalAdvance(lungo));
    EXPECT_GT(tree.horizontalScrollBar()->maximum(), 0);
}

TEST(KeyedTreeLarge, FifteenThousandNodesKeepTheirKeys) {
    KeyedTree tree;
    auto& n = tree.Nodes();
    n.Add(u"Scala_"_qs, u"Scala:"_qs);
    for (int u = 1; u <= 300; ++u) {
        const QString unit = QStringLiteral("UI:%1").arg(u);
        n.Add(u"Scala_"_qs, tvwChild, unit, unit);
        for (int p = 1; p <= 49; ++p)
            n.Add(unit, tvwChild, QStringLiteral("UI:%1_V:%2").arg(u).arg(p), QString::number(p));
    }
    ASSERT_EQ(n.Count(), 1 + 300 * 50);
    EXPECT_EQ(n.Item(u"UI:150_V:7"_qs)->Text(), u"7"_qs);
    // One root, 149 earlier units of 50 nodes each, the unit itself and its seventh room: 1 + 7450
    // + 1 + 7 = 7459.
    EXPECT_EQ(n.Item(u"UI:150_V:7"_qs)->Index(), 1 + 149 * 50 + 1 + 7);
    n.Remove(u"UI:2"_qs);
    EXPECT_EQ(n.Count(), 1 + 299 * 50);
    // Unit 1 and its rooms fill 2 to 51, so with unit 2 gone unit 3 starts at 52.
    EXPECT_EQ(n.Item(u"UI:3"_qs)->Index(), 1 + 50 + 1);
    EXPECT_FALSE(n.Exists(u"UI:2_V:49"_qs));
}

}  // namespace
