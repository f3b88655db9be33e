// The building window on the benchmark job (300 units of 50 rooms: 15,000 rooms in the tree):
// opening until the first unit is shown, showing another unit, a filter refilling the list, and
// the resident memory of the open window.

#include "support/BenchmarkJob.h"
#include "support/HeldEnvironment.h"
#include "support/TempDir.h"

#include "common/Settings.h"
#include "entry/building/qt/BuildingWindow.h"
#include "platform/qt/FlexGrid.h"
#include "platform/qt/KeyedTree.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>

namespace {

// Resident memory at this moment, not the peak, from kB to MB: 204800 kB gives 200. Returns 0 if
// it cannot be read.
double MegabyteResidenti() {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& riga : f.readAll().split('\n'))
        if (riga.startsWith("VmRSS:"))
            return riga.mid(6).trimmed().split(' ').value(0).toDouble() / 1024;
    return 0;
}

// What the benchmarks here share: the job, a temporary program folder and the shown area. Each
// apri is paired with a chiudi, so that the next benchmark opens a new window.
struct Ambiente {
    Ambiente() {
        bench_support::BenchmarkJob();
        ImpostaCartellaProgramma(programma.path());
        area.resize(1400, 900);
        area.show();
    }
    // Pending events are processed before returning, so the work that opening leaves in the queue
    // counts as part of it.
    Parametri* apri() {
        Parametri* p = MostraParametri(&area);
        QApplication::processEvents();
        return p;
    }
    // Closes the subwindow around p, then delivers posted deletions by hand, as no event loop is
    // running to do so. p must not be used afterwards.
    void chiudi(Parametri* p) {
        p->parentWidget()->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    testing_support::TempDir programma;
    QMdiArea area;
};

Ambiente& ambiente() {
    return bench_support::SharedEnvironment<Ambiente>();
}

void BM_OpenUntilTheFirstUnitIsShown(benchmark::State& state) {
    Ambiente& a = ambiente();
    const double prima = MegabyteResidenti();
    double mb = 0;
    for (auto _ : state) {
        Parametri* p = a.apri();
        benchmark::DoNotOptimize(p->TabFlex()->Rows());
        state.PauseTiming();
        if (p->TabFlex()->Tag() != u"1") state.SkipWithError("first unit not shown");
        // One root, ten staircases, and for each of the 300 units its own node plus 50 rooms:
        // 15,311 nodes.
        if (p->Navig()->Nodes().Count() != 1 + bench_support::Staircases + 300 * 51)
            state.SkipWithError("tree incomplete");
        // Measured while the window is still open, keeping the highest of all iterations.
        mb = std::max(mb, MegabyteResidenti());
        a.chiudi(p);
        state.ResumeTiming();
    }
    state.counters["rss_MB_before"] = prima;
    state.counters["rss_MB_open"] = mb;
}
BENCHMARK(BM_OpenUntilTheFirstUnitIsShown)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_ShowAnotherUnit(benchmark::State& state) {
    Ambiente& a = ambiente();
    Parametri* p = a.apri();
    int n = 0;
    for (auto _ : state) {
        // Runs from 1 to 300 and then starts again at 1, matching the keys "UI:1" to "UI:300".
        n = n % 300 + 1;
        p->Navig()->setSelectedItem(p->Navig()->Nodes().Item(QStringLiteral("UI:%1").arg(n)));
        // Setting the selection and calling the handler together stand in for a mouse click on the
        // node.
        p->Navig_Click();
        benchmark::DoNotOptimize(p->TabFlex()->Rows());
    }
    // The heading row and 50 rooms.
    if (p->TabFlex()->Rows() != 51) state.SkipWithError("rooms not shown");
    a.chiudi(p);
}
BENCHMARK(BM_ShowAnotherUnit)->Unit(benchmark::kMillisecond);

void BM_FilterRefillsTheList(benchmark::State& state) {
    Ambiente& a = ambiente();
    Parametri* p = a.apri();
    int i = 0;
    for (auto _ : state) {
        // Entry 0 (no filter, 300 units) and the staircases A to J in turn.
        i = (i + 1) % (bench_support::Staircases + 1);
        // From one pass to the next the index always changes, which matters because QComboBox
        // signals only a change of index.
        p->CodScala()->setCurrentIndex(i);
        benchmark::DoNotOptimize(p->UI()->Rows());
    }
    a.chiudi(p);
}
BENCHMARK(BM_FilterRefillsTheList)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The shared area is a widget and has to go while app still exists.
    bench_support::ReleaseEnvironment<Ambiente>();
    return 0;
}
