// Loading a large job and computing every thousandths column, against a plain sqlite3_step read
// of the same unit and room rows in key order.

#include "calc/CalcData.h"
#include "calc/Thousandths.h"

#include "support/BenchmarkJob.h"
#include "support/TempJob.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QByteArray>
#include <QFile>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

using testing_support::TempJob;

namespace {

using bench_support::BenchmarkJob;
using bench_support::BenchmarkStaircases;

// Mean nanoseconds per iteration, left here by Timed for main to print. Zero means that the
// benchmark did not run, for instance when a filter left it out.
double loadNs = 0;
double plainNs = 0;

// Keeps its own steady_clock total beside the library's timing, because main needs the mean after
// the library has finished. The library may call a benchmark several times with growing iteration
// counts; each call overwrites meanNs, so the last one stands.
template <typename F>
void Timed(benchmark::State& state, double& meanNs, F f) {
    double total = 0;
    int64_t n = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        f();
        total += std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start)
                     .count();
        ++n;
    }
    meanNs = total / static_cast<double>(n);
}

// Loads into the global Module1, so each call replaces the data of the one before. The load must
// come first, since the loop over tables takes its bound from d.NumTabelle; the tables count from
// 1.
void LoadAndCompute(TempJob& job, const RigheScale& righe) {
    CalcData& d = Module1;
    CaricaDatiCalcolo(d, job.db());
    CalcolaTotaliUI(d);
    CalcolaMillGenerali(d);
    for (int t = 1; t <= d.NumTabelle; ++t)
        CalcolaMillTabella(d, t);
    const QStringList scale = ElencoScale(d);
    // Both values of the flag are computed, each after its own AzzeraScale. With ten staircases
    // listed, one load therefore makes 20 calls of CalcolaScala.
    for (bool proporzionale : {false, true}) {
        AzzeraScale(d);
        for (const QString& s : scale)
            CalcolaScala(d, s, proporzionale, righe);
    }
    benchmark::DoNotOptimize(d.MillScala.data());
}

void BM_LoadAndCompute(benchmark::State& state) {
    TempJob& job = BenchmarkJob();
    const RigheScale righe = BenchmarkStaircases();
    Timed(state, loadNs, [&] { LoadAndCompute(job, righe); });
    // Module1 still holds the last load here, so the counter shows how many units were really
    // read.
    state.counters["units"] = Module1.NumUnita;
}

// Runs the query to its end and returns a sum whose only use is to make the read of each column
// count. It is not a byte count: an integer 7 adds 7, the text "Vano 1" adds 86 for its "V" plus 6
// for its length.
int64_t ReadAll(sqlite3* db, const char* sql) {
    sqlite3_stmt* stmt = nullptr;
    // A query that cannot be prepared ends the program, as a timing of no rows would spoil the
    // comparison.
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "%s: %s\n", sql, sqlite3_errmsg(db));
        std::abort();
    }
    int64_t bytes = 0;
    const int columns = sqlite3_column_count(stmt);
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        for (int c = 0; c < columns; ++c) {
            // A NULL column yields a null text pointer and adds nothing; a real number is
            // converted to text. The text is fetched before its length, so that the length is that
            // of the converted value.
            if (sqlite3_column_type(stmt, c) == SQLITE_INTEGER)
                bytes += sqlite3_column_int64(stmt, c);
            else if (const unsigned char* t = sqlite3_column_text(stmt, c))
                bytes += t[0] + sqlite3_column_bytes(stmt, c);
        }
    }
    sqlite3_finalize(stmt);
    return bytes;
}

// The unit and room rows in key order, as a plain reader of the job would read them.
struct PlainRead {
    // Both queries are put together once, outside the timed part. The table names come from the
    // database object and are quoted, as they may hold spaces and accents.
    explicit PlainRead(TempJob& job)
        : db(job.db().handle()),
          units("SELECT * FROM \"" + job.db().tableName(u"Unità immobiliari"_qs).toUtf8() +
                "\" ORDER BY Chiave"),
          rooms("SELECT * FROM \"" + job.db().tableName(u"Vani"_qs).toUtf8() +
                "\" ORDER BY Chiave") {}
    void operator()() const {
        int64_t bytes = ReadAll(db, units.constData());
        bytes += ReadAll(db, rooms.constData());
        benchmark::DoNotOptimize(bytes);
    }
    // Borrowed from the job's database and not closed here.
    sqlite3* db;
    QByteArray units, rooms;
};

void BM_PlainSqliteRead(benchmark::State& state) {
    const PlainRead read(BenchmarkJob());
    Timed(state, plainNs, read);
}

// The two, one after the other in every iteration, so that both meet the same machine: the
// ratio of their medians is the figure that holds on a busy machine too.
double pairedLoadMs = 0;
// Medians in milliseconds, zero until the paired benchmark has run.
double pairedPlainMs = 0;

// Sorts its own copy and takes the element at half the size, the upper of the two middle ones for
// an even count: 3, 1, 2, 9 gives 3. No samples give 0.
double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

void BM_LoadAgainstPlainRead(benchmark::State& state) {
    TempJob& job = BenchmarkJob();
    const RigheScale righe = BenchmarkStaircases();
    const PlainRead read(job);
    std::vector<double> load, plain;
    auto ms = [](auto since) {
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since)
            .count();
    };
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        read();
        plain.push_back(ms(start));
        // The clock is read again after push_back, so that a growing vector is not charged to the
        // load.
        start = std::chrono::steady_clock::now();
        LoadAndCompute(job, righe);
        load.push_back(ms(start));
    }
    pairedLoadMs = Median(load);
    pairedPlainMs = Median(plain);
}

BENCHMARK(BM_PlainSqliteRead)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_LoadAndCompute)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_LoadAgainstPlainRead)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Peak resident memory of the process in kB, or -1 if it cannot be read. From "VmHWM:   48000 kB"
// the label is cut off, the blanks trimmed and the first word taken, giving 48000.
long PeakKb() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // Initialize has already removed the flags it knows, so whatever is left is a mistyped option.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (loadNs > 0 && plainNs > 0) {
        std::printf("load and computation: %.2f ms\n", loadNs / 1e6);
        std::printf("plain sqlite3_step read: %.2f ms\n", plainNs / 1e6);
    }
    if (pairedLoadMs > 0 && pairedPlainMs > 0)
        std::printf(
            "paired, medians: load and computation %.2f ms, plain read %.2f ms\nratio: %.2f "
            "(target: at most 1.3)\n",
            pairedLoadMs, pairedPlainMs, pairedLoadMs / pairedPlainMs);
    // The peak never falls, so it also covers building the benchmark job, not only loading it.
    std::printf("peak memory (VmHWM): %.1f MB (target: below 50 MB)\n", PeakKb() / 1024.0);
    return 0;
}
