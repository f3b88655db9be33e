// The building window's right-click commands on the benchmark job (300 units of 50 rooms):
// deleting 100 units through one menu command, duplicating a unit of 50 rooms, adding a room,
// each with its commits to disk and the list, rooms grid and tree brought into step.

#include "support/BenchmarkJob.h"
#include "support/HeldEnvironment.h"
#include "support/TempDir.h"

#include "common/Settings.h"
#include "common/WindowServices.h"
#include "entry/building/qt/BuildingWindow.h"
#include "platform/qt/FlexGrid.h"
#include "platform/qt/KeyedTree.h"

#include <QApplication>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

// The main window's menu with the choice made at once.
class MenuScelto final : public MainServices {
public:
    // Installs itself for as long as it lives; the destructor takes the pointer out again, so that
    // nobody calls a destroyed object.
    MenuScelto() { MainServices::install(this); }
    ~MenuScelto() override { MainServices::install(nullptr); }
    void setStatusText(const QString&) override {}
    QString statusText() const override { return {}; }
    void setBusyPointer(bool) override {}
    void setMenuItem(int, const QString&, bool, bool) override {}
    // Answers at once instead of showing a menu, so the chosen command has run by the time
    // popupMenu returns and falls inside the timed call.
    void popupMenu() override { DxMouse_Click(static_cast<int16_t>(scelta)); }
    // Index of the menu entry to choose. Each benchmark sets it before its first click, since the
    // object is shared and keeps the last choice.
    int scelta = -1;
};

// The building window open on a fresh copy of the benchmark job, so that what one run writes
// never reaches another.
class FinestraSuCopia {
public:
    // The order matters: the job file is closed before it is copied, and DbLavoro points to the
    // copy before the window opens. The target name is free because dir_ is new for each object,
    // and QFile::copy does not overwrite.
    explicit FinestraSuCopia(QMdiArea& area) {
        const QString sorgente = bench_support::BenchmarkJob().path();
        DbLavoro->Close();
        QFile::copy(sorgente, dir_.file(QStringLiteral("copia.ZNF")));
        DbLavoro = dao::Database::OpenDatabase(dir_.file(QStringLiteral("copia.ZNF")));
        p_ = MostraParametri(&area);
        QApplication::processEvents();
    }
    // Undoes the constructor in reverse: the window goes first, then the copy is closed, then the
    // benchmark job is opened again for whoever comes next. dir_ is destroyed only after this
    // body, so its file is closed by then.
    ~FinestraSuCopia() {
        p_->parentWidget()->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        DbLavoro->Close();
        DbLavoro = dao::Database::OpenDatabase(bench_support::BenchmarkJob().path());
    }
    Parametri& p() { return *p_; }

private:
    testing_support::TempDir dir_;
    Parametri* p_ = nullptr;
};

struct Ambiente {
    Ambiente() {
        bench_support::BenchmarkJob();
        ImpostaCartellaProgramma(programma.path());
        area.resize(1400, 900);
        area.show();
    }
    testing_support::TempDir programma;
    QMdiArea area;
    MenuScelto menu;
};

Ambiente& ambiente() {
    return bench_support::SharedEnvironment<Ambiente>();
}

// Each iteration needs its own copy, because the deleted units are gone afterwards. Making and
// closing the window stay outside the timing.
void BM_Delete100UnitsThroughOneMenuCommand(benchmark::State& state) {
    Ambiente& a = ambiente();
    a.menu.scelta = 1;
    for (auto _ : state) {
        state.PauseTiming();
        auto f = std::make_unique<FinestraSuCopia>(a.area);
        // Refers into the window owned by f, so it must not be used after f.reset().
        platform::FlexGrid& ui = *f->p().UI();
        ui.setRow(1);
        ui.setCol(1);
        // Extends the selection from row 1 to row 100, which makes one command delete 100 units.
        ui.setRowSel(100);
        state.ResumeTiming();
        f->p().UI_MouseDown(2, 0, 0, 0);
        state.PauseTiming();
        // The heading and 200 units remain, and the first is still number 101: units are not
        // renumbered.
        if (ui.Rows() != 1 + 200 || ui.TextMatrix(1, 0) != u"101")
            state.SkipWithError("units not deleted");
        // 1 root + 10 staircases + 200 units of 51 nodes = 10,211.
        if (f->p().Navig()->Nodes().Count() != 1 + bench_support::Staircases + 200 * 51)
            state.SkipWithError("tree not in step");
        f.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Delete100UnitsThroughOneMenuCommand)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_DuplicateAUnitOf50RoomsThroughTheMenu(benchmark::State& state) {
    Ambiente& a = ambiente();
    a.menu.scelta = 2;
    // One copy serves all iterations, so the job grows by a unit each time and the final check
    // depends on the iteration count.
    FinestraSuCopia f(a.area);
    platform::FlexGrid& ui = *f.p().UI();
    for (auto _ : state) {
        // Set again every time, so that the click lands on the same row wherever the command
        // leaves the selection.
        ui.setRow(150);
        ui.setCol(1);
        f.p().UI_MouseDown(2, 0, 0, 0);
    }
    // Each duplicate adds a unit and its 50 rooms: after 10 iterations 11 + 310 * 51 = 15,821
    // nodes.
    if (f.p().Navig()->Nodes().Count() !=
        1 + bench_support::Staircases + (300 + static_cast<int>(state.iterations())) * 51)
        state.SkipWithError("tree not in step");
}
BENCHMARK(BM_DuplicateAUnitOf50RoomsThroughTheMenu)->Unit(benchmark::kMillisecond);

void BM_AddARoomThroughTheMenu(benchmark::State& state) {
    Ambiente& a = ambiente();
    a.menu.scelta = 0;
    FinestraSuCopia f(a.area);
    platform::FlexGrid& vani = *f.p().TabFlex();
    for (auto _ : state) {
        vani.setRow(1);
        vani.setCol(1);
        f.p().TabFlex_MouseDown(2, 0, 0, 0);
    }
    // The heading, the 50 original rooms and one more per iteration, so 71 rows after 20.
    if (vani.Rows() != 1 + 50 + static_cast<int>(state.iterations()))
        state.SkipWithError("rooms grid not in step");
}
BENCHMARK(BM_AddARoomThroughTheMenu)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Destroys the area and uninstalls the menu while app still exists.
    bench_support::ReleaseEnvironment<Ambiente>();
    return 0;
}
