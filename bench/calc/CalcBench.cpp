// Loading a large job and computing every thousandths column, against a plain sqlite3_step read
// of the same unit and room rows in key order.

#include "calc/CalcData.h"
#include "calc/Thousandths.h"

#include "support/JobFixture.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QByteArray>
#include <QFile>

#include <chrono>
#include <cstdio>
#include <memory>

using testing_support::JobFixture;
using testing_support::Value;

namespace {

constexpr int Units = 300;
constexpr int RoomsPerUnit = 50;
constexpr int ListLines = 200;
constexpr int Staircases = 10;

JobFixture& Job() {
    static std::unique_ptr<JobFixture> job = [] {
        auto j = std::make_unique<JobFixture>();
        for (int k = 1; k <= NumListe; ++k) {
            QList<QStringList> lines;
            for (int r = 1; r <= ListLines; ++r)
                lines.append({QString::number(0.8 + r * 0.002, 'f', 3),
                              QStringLiteral("V%1").arg(r), QStringLiteral("Voce %1").arg(r)});
            j->setList(k, lines);
        }
        QList<QStringList> scale;
        for (int s = 0; s < Staircases; ++s) {
            j->setTableName(s + 1, Value(QStringLiteral("Tabella %1").arg(s + 1)));
            scale.append({QString(QChar(u'A' + s)), QStringLiteral("Scala %1").arg(s + 1),
                          QString::number(10 * s)});
        }
        j->setStaircases(scale);
        j->inTransaction([&] {
            uint32_t seed = 12345;
            auto next = [&seed] {
                return seed = seed * 1103515245u + 12345u, (seed >> 8) % ListLines + 1;
            };
            for (int u = 1; u <= Units; ++u) {
                QString flag;
                for (int t = 0; t < 10; ++t)
                    flag += (u + t) % 3 ? u'X' : u' ';
                j->addUnit({u, Value(QStringLiteral("Unità %1").arg(u)),
                            Value(QString::number(u % 8)),
                            Value(QString(QChar(u'A' + u % Staircases))),
                            Value(QString::number(1 + (u / Staircases) % 6)), Value(flag)});
                for (int p = 1; p <= RoomsPerUnit; ++p) {
                    JobFixture::Room r;
                    r.unit = u;
                    r.posizione = p;
                    r.ambiente = Value(QStringLiteral("Vano %1").arg(p));
                    r.consistenza = Value(QString::number(5 + (u * p) % 30) + u".25"_qs);
                    for (auto& c : r.coef)
                        c = Value(QStringLiteral("[V%1]").arg(next()));
                    j->addRoom(r);
                }
            }
        });
        return j;
    }();
    return *job;
}

RigheScale Righe() {
    RigheScale righe;
    for (int s = 0; s < Staircases; ++s)
        righe.push_back({QString(QChar(u'A' + s)), {}, QString::number(10 * s)});
    return righe;
}

double loadNs = 0;
double plainNs = 0;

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

void BM_LoadAndCompute(benchmark::State& state) {
    JobFixture& job = Job();
    const RigheScale righe = Righe();
    Timed(state, loadNs, [&] {
        CalcData& d = Module1;
        CaricaDatiCalcolo(d, job.db());
        CalcolaTotaliUI(d);
        CalcolaMillGenerali(d);
        for (int t = 1; t <= d.NumTabelle; ++t)
            CalcolaMillTabella(d, t);
        const QStringList scale = ElencoScale(d);
        for (bool proporzionale : {false, true}) {
            AzzeraScale(d);
            for (const QString& s : scale)
                CalcolaScala(d, s, proporzionale, righe);
        }
        benchmark::DoNotOptimize(d.MillScala.data());
    });
    state.counters["units"] = Module1.NumUnita;
}

int64_t ReadAll(sqlite3* db, const char* sql) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "%s: %s\n", sql, sqlite3_errmsg(db));
        std::abort();
    }
    int64_t bytes = 0;
    const int columns = sqlite3_column_count(stmt);
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        for (int c = 0; c < columns; ++c) {
            if (sqlite3_column_type(stmt, c) == SQLITE_INTEGER)
                bytes += sqlite3_column_int64(stmt, c);
            else if (const unsigned char* t = sqlite3_column_text(stmt, c))
                bytes += t[0] + sqlite3_column_bytes(stmt, c);
        }
    }
    sqlite3_finalize(stmt);
    return bytes;
}

void BM_PlainSqliteRead(benchmark::State& state) {
    JobFixture& job = Job();
    sqlite3* db = job.db().handle();
    const QByteArray units = "SELECT * FROM \"" +
                             job.db().tableName(u"Unità immobiliari"_qs).toUtf8() +
                             "\" ORDER BY Chiave";
    const QByteArray rooms =
        "SELECT * FROM \"" + job.db().tableName(u"Vani"_qs).toUtf8() + "\" ORDER BY Chiave";
    Timed(state, plainNs, [&] {
        int64_t bytes = ReadAll(db, units.constData());
        bytes += ReadAll(db, rooms.constData());
        benchmark::DoNotOptimize(bytes);
    });
}

BENCHMARK(BM_PlainSqliteRead)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_LoadAndCompute)->Unit(benchmark::kMillisecond)->MinTime(1.0);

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
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (loadNs > 0 && plainNs > 0) {
        std::printf("load and computation: %.2f ms\n", loadNs / 1e6);
        std::printf("plain sqlite3_step read: %.2f ms\n", plainNs / 1e6);
        std::printf("ratio: %.2f (target: at most 2)\n", loadNs / plainNs);
    }
    std::printf("peak memory (VmHWM): %.1f MB (target: below 50 MB)\n", PeakKb() / 1024.0);
    return 0;
}
