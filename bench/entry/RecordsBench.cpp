// The building window's record operations on the 300-unit, 50-room job, each timed with its
// commit to disk: storing one cell, duplicating a unit of 50 rooms, deleting 100 units one
// operation at a time as one menu command runs them.

#include "entry/building/UnitRecords.h"

#include "support/BenchmarkJob.h"
#include "support/TempDir.h"

#include <benchmark/benchmark.h>

#include <QFile>

#include <memory>

namespace {

using bench_support::BenchmarkJob;

// A fresh copy of the benchmark job, so that what one benchmark writes never reaches another.
class CopiaLavoro {
public:
    CopiaLavoro() {
        const QString sorgente = BenchmarkJob().path();
        DbLavoro->Close();  // the job file whole on disk before it is copied
        path_ = dir_.file(QStringLiteral("copia.ZNF"));
        QFile::copy(sorgente, path_);
        DbLavoro = dao::Database::OpenDatabase(sorgente);
        db_ = dao::Database::OpenDatabase(path_);
    }
    dao::Database& db() { return *db_; }

private:
    testing_support::TempDir dir_;
    QString path_;
    std::unique_ptr<dao::Database> db_;
};

void BM_StoreRoomCell(benchmark::State& state) {
    CopiaLavoro job;
    int i = 0;
    for (auto _ : state) {
        const QString testo = QString::number(10 + (++i % 7)) + u".5"_qs;
        if (lavoro::MemorizzaVano(job.db(), 150, 25, 2, testo) != lavoro::EsitoVano::Memorizzato)
            state.SkipWithError("room not found");
    }
}
BENCHMARK(BM_StoreRoomCell)->Unit(benchmark::kMillisecond);

void BM_StoreUnitCell(benchmark::State& state) {
    CopiaLavoro job;
    QStringList riga(15);
    int i = 0;
    for (auto _ : state) {
        riga[1] = QStringLiteral("Interno %1").arg(++i % 7);
        if (!lavoro::MemorizzaUI(job.db(), 150, 1, riga)) state.SkipWithError("unit not found");
    }
}
BENCHMARK(BM_StoreUnitCell)->Unit(benchmark::kMillisecond);

void BM_DuplicateUnitOf50Rooms(benchmark::State& state) {
    CopiaLavoro job;
    for (auto _ : state) {
        const lavoro::UICopiata copia = lavoro::DuplicaUI(job.db(), 150);
        if (copia.Vani.size() != 50) state.SkipWithError("rooms not copied");
    }
}
BENCHMARK(BM_DuplicateUnitOf50Rooms)->Unit(benchmark::kMillisecond);

void BM_Delete100Units(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto job = std::make_unique<CopiaLavoro>();
        state.ResumeTiming();
        for (int n = 100; n >= 1; --n)
            lavoro::EliminaUI(job->db(), n);
        state.PauseTiming();
        job.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Delete100Units)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
