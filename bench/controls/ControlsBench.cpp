// Filling the unit list and the rooms grid as the building window fills them, building a tree of
// a large job and looking nodes up by key, and typing a room's consistency into its cell until
// the commit reaches the window, on shown widgets.

#include "entry/qt/GridEditor.h"
#include "platform/qt/FlexGrid.h"
#include "platform/qt/KeyedTree.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QStringList>
#include <QTest>
#include <QVBoxLayout>

#include <cstdlib>

using platform::FlexGrid;
using platform::KeyedTree;

namespace {

QStringList Rows(int rows, int cols) {
    QStringList out;
    for (int r = 1; r <= rows; ++r) {
        QStringList cells{QString::number(r)};
        for (int c = 1; c < cols; ++c)
            cells << QStringLiteral("cell %1.%2").arg(r).arg(c);
        out << cells.join(QChar(9));
    }
    return out;
}

// As the unit list and the rooms grid are refilled: only the heading row kept, the rows added,
// then the fixed row and column set again; painted once.
void Fill(benchmark::State& state, int rows, int cols) {
    FlexGrid grid;
    grid.resize(1000, 700);
    grid.setCols(cols);
    grid.show();
    QApplication::processEvents();
    const QStringList data = Rows(rows, cols);
    for (auto _ : state) {
        grid.setRedraw(false);
        grid.setFixedRows(0);
        grid.setFixedCols(0);
        grid.setRows(1);
        for (const QString& row : data)
            grid.AddItem(row);
        grid.setFixedRows(1);
        grid.setFixedCols(1);
        grid.setRedraw(true);
        if (state.range(0)) grid.viewport()->repaint();
    }
}

void BM_FillUnitList(benchmark::State& state) {
    Fill(state, 300, 15);
}
void BM_FillRooms(benchmark::State& state) {
    Fill(state, 50, 9);
}

// 1 root, 300 units, 49 rooms each: 15,001 nodes.
void Build(KeyedTree& tree) {
    auto& n = tree.Nodes();
    n.Add(QStringLiteral("Scala_"), QStringLiteral("Scala:"));
    for (int u = 1; u <= 300; ++u) {
        const QString unit = QStringLiteral("UI:%1").arg(u);
        n.Add(QStringLiteral("Scala_"), platform::tvwChild, unit, unit);
        for (int p = 1; p <= 49; ++p)
            n.Add(unit, platform::tvwChild, QStringLiteral("UI:%1_V:%2").arg(u).arg(p),
                  QStringLiteral("Vano %1").arg(p));
    }
}

void BM_TreeBuild15000(benchmark::State& state) {
    KeyedTree tree;
    tree.resize(300, 700);
    tree.show();
    QApplication::processEvents();
    for (auto _ : state) {
        Build(tree);
        QApplication::processEvents();
        state.PauseTiming();
        tree.Nodes().Clear();
        state.ResumeTiming();
    }
}

void BM_TreeLookupByKey(benchmark::State& state) {
    KeyedTree tree;
    Build(tree);
    const QString key = QStringLiteral("UI:%1_V:%2").arg(state.range(0)).arg(25);
    for (auto _ : state)
        benchmark::DoNotOptimize(tree.Nodes().Item(key));
}

// "12.5" typed on the grid's "Consistenza" cell (the first key opens the editor) and Enter.
void BM_TypeIntoRoomCellAndEnter(benchmark::State& state) {
    QWidget window;
    window.resize(1000, 600);
    auto* layout = new QVBoxLayout(&window);
    auto* grid = new FlexGrid(&window);
    layout->addWidget(grid);
    auto* box = new QLineEdit(&window);
    grid->setCols(9);
    grid->setRows(1);
    for (const QString& row : Rows(50, 9))
        grid->AddItem(row);
    int commits = 0;
    GridEditor::Azioni a;
    a.registra = [&] {
        ++commits;
        return true;
    };
    GridEditor editor(grid, box, ColonneTabFlex(), a);
    window.show();
    QApplication::setActiveWindow(&window);
    if (!QTest::qWaitForWindowActive(&window)) {
        state.SkipWithError("the window never became active");
        return;
    }
    const QString values[] = {QStringLiteral("12.5"), QStringLiteral("13.5")};
    int i = 0;
    for (auto _ : state) {
        grid->setFocus();
        grid->setRow(25);
        grid->setCol(2);
        for (const QChar c : values[i++ % 2])
            QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_unknown, c,
                                Qt::NoModifier);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
    if (commits != i) state.SkipWithError("a commit was lost");
}

}  // namespace

BENCHMARK(BM_TypeIntoRoomCellAndEnter)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FillUnitList)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FillRooms)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TreeBuild15000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TreeLookupByKey)->Arg(1)->Arg(150)->Arg(300)->Unit(benchmark::kNanosecond);

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
