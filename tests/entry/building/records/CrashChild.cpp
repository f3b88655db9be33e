// Runs one record operation on a job and reports it done, then waits to be killed: a process
// that dies right after an operation returned.

#include "entry/building/UnitRecords.h"

#include <QString>
#include <QStringList>

#include <chrono>
#include <cstdio>
#include <thread>

int main(int argc, char** argv) {
    if (argc < 3) return 2;
    const QString path = QString::fromUtf8(argv[1]);
    const QString op = QString::fromUtf8(argv[2]);
    auto db = dao::Database::OpenDatabase(path);
    if (op == QLatin1String("AggiungiUI"))
        lavoro::AggiungiUI(*db);
    else if (op == QLatin1String("EliminaUI"))
        lavoro::EliminaUI(*db, 1);
    else if (op == QLatin1String("DuplicaUI"))
        lavoro::DuplicaUI(*db, 1);
    else if (op == QLatin1String("MemorizzaUI"))
        lavoro::MemorizzaUI(*db, 1, 1, {QStringLiteral("1"), QStringLiteral("Salvato")});
    else if (op == QLatin1String("AggiungiVano"))
        lavoro::AggiungiVano(*db, 1);
    else if (op == QLatin1String("EliminaVano"))
        lavoro::EliminaVano(*db, 1, 1);
    else if (op == QLatin1String("DuplicaVano"))
        lavoro::DuplicaVano(*db, 1, 1);
    else if (op == QLatin1String("MemorizzaVano"))
        lavoro::MemorizzaVano(*db, 1, 1, 1, QStringLiteral("Salvato"));
    else
        return 2;
    std::fputs("fatto\n", stdout);
    std::fflush(stdout);
    // Killed long before this ends; it ends by itself should the test not kill it.
    std::this_thread::sleep_for(std::chrono::seconds(60));
    return 0;
}
