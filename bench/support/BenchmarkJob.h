/*
 * Supplies one repeatable job to the benchmark programs, built by the first call of BenchmarkJob
 * and returned by reference to later ones. Lists, table names and staircases are stored first,
 * then units and rooms in a single transaction. Coefficients pick list lines through a generator
 * with a fixed seed, so each build holds the same data. BenchmarkStaircases gives the same
 * staircase lines as plain values for the calculation, and the two loops must stay alike.
 */
#pragma once

// The job of the benchmarks: 300 units of 50 rooms each, every coefficient a list code resolved
// through lists of 200 lines, ten special tables and ten staircases. Built once per program with
// the program's own CreaTabelleBase and the store, in a temporary folder.

#include "calc/CalcData.h"
#include "calc/Thousandths.h"

#include "support/TempJob.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>

namespace bench_support {

// The window benchmarks check their row and node counts with literal 300, 50 and 51, so a change
// here has to be made there too.
constexpr int Units = 300;
constexpr int RoomsPerUnit = 50;
constexpr int ListLines = 200;
constexpr int Staircases = 10;

inline testing_support::TempJob& BenchmarkJob() {
    using testing_support::TempJob;
    using testing_support::Value;
    static std::unique_ptr<TempJob> job = [] {
        auto j = std::make_unique<TempJob>();
        for (int k = 1; k <= NumListe; ++k) {
            QList<QStringList> lines;
            // Codes V1 to V200 stand for 0.802 to 1.200 in steps of 0.002.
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
                // Steps the seed, wrapping at 32 bits, then returns the value after the comma: 1
                // to 200, so each code drawn exists in the lists.
                return seed = seed * 1103515245u + 12345u, (seed >> 8) % ListLines + 1;
            };
            for (int u = 1; u <= Units; ++u) {
                QString flag;
                // One character per special table, blank where u + t is divisible by 3: unit 1
                // gets "XX XX XX X".
                for (int t = 0; t < 10; ++t)
                    flag += (u + t) % 3 ? u'X' : u' ';
                j->addUnit({u, Value(QStringLiteral("Unità %1").arg(u)),
                            Value(QString::number(u % 8)),
                            Value(QString(QChar(u'A' + u % Staircases))),
                            Value(QString::number(1 + (u / Staircases) % 6)), Value(flag)});
                for (int p = 1; p <= RoomsPerUnit; ++p) {
                    TempJob::Room r;
                    r.unit = u;
                    r.posizione = p;
                    r.ambiente = Value(QStringLiteral("Vano %1").arg(p));
                    // Ranges from 5.25 to 34.25: unit 3, room 11 gives 33 % 30 = 3, hence "8.25".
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

// The staircase lines of the benchmark job.
inline RigheScale BenchmarkStaircases() {
    RigheScale righe;
    for (int s = 0; s < Staircases; ++s)
        righe.push_back({QString(QChar(u'A' + s)), QStringLiteral("Scala %1").arg(s + 1),
                         QString::number(10 * s)});
    return righe;
}

}  // namespace bench_support
