/*
 * Checks that an edit reported as done is still in the job file after the process that made it is
 * killed. For each operation the test closes the job, has a child process run it, waits for the
 * child's line, kills the child and opens the job again. It then compares the keys of both tables
 * with the expected ones and runs SQLite's own check on the file. The starting rows are put back
 * after each case, so the cases don't depend on their order.
 */
#include "RecordsFixture.h"

#include <QProcess>

#include <cstring>
#include <initializer_list>

#include <sqlite3.h>

using namespace records_test;

namespace {

// Gives the first row of the check, "ok" for a sound file. If the statement can't be prepared, st
// stays null, the step returns no row and the empty result fails the comparison with "ok".
QString integrita(dao::Database& db) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db.handle(), "PRAGMA integrity_check", -1, &st, nullptr);
    QString esito;
    if (sqlite3_step(st) == SQLITE_ROW)
        esito = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    return esito;
}

// Unit 1 "Interno 1" with room 1 "Cucina", the job closed for the child process.
class Durability : public Records {
protected:
    void SetUp() override {
        job.addUnit({1, Value(u"Interno 1")});
        job.addRoom(1, 1, Value(u"10"));
        DbLavoro->Close();
        DbLavoro.reset();
    }
    // The test ends each case with DbLavoro reset, so the job is opened again here before the
    // fixture's TempJob is destroyed.
    void TearDown() override {
        if (!DbLavoro) DbLavoro = dao::Database::OpenDatabase(job.path());
    }

    // Runs the operation in a child process and kills it with SIGKILL as soon as it reports
    // the operation done; then the job is open again as DbLavoro.
    void eseguiEUccidi(const QString& operazione) {
        QProcess figlio;
        figlio.start(QStringLiteral(RECORDS_CRASH_CHILD), {job.path(), operazione});
        ASSERT_TRUE(figlio.waitForStarted(10000));
        QByteArray uscita;
        // The line may arrive in pieces, so reading goes on up to the newline. The loop also ends
        // when nothing comes for 20 seconds or the child exits.
        while (!uscita.contains('\n') && figlio.waitForReadyRead(20000))
            uscita += figlio.readAllStandardOutput();
        ASSERT_EQ(uscita, QByteArray("fatto\n")) << figlio.readAllStandardError().toStdString();
        figlio.kill();
        ASSERT_TRUE(figlio.waitForFinished(10000));
        // CrashExit proves that the child was still running when killed, so no normal shutdown of
        // its database came first.
        EXPECT_EQ(figlio.exitStatus(), QProcess::CrashExit);
        DbLavoro = dao::Database::OpenDatabase(job.path());
    }
};

TEST_F(Durability, AnEditReportedDoneSurvivesTheProcessBeingKilled) {
    using L = std::initializer_list<const char*>;
    // Expected keys after each operation on unit 1 with room 1. Numbers are right-aligned in five
    // characters, so room 1 of unit 2 is "    2    1".
    const struct {
        const char* operazione;
        L unita;
        L vani;
    } cases[] = {
        {"AggiungiUI", {"    1", "    2"}, {"    1    1", "    2    1"}},
        {"EliminaUI", {}, {}},
        {"DuplicaUI", {"    1", "    2"}, {"    1    1", "    2    1"}},
        {"MemorizzaUI", {"    1"}, {"    1    1"}},
        {"AggiungiVano", {"    1"}, {"    1    1", "    1    2"}},
        {"EliminaVano", {"    1"}, {}},
        {"DuplicaVano", {"    1"}, {"    1    1", "    1    2"}},
        {"MemorizzaVano", {"    1"}, {"    1    1"}},
    };
    auto lista = [](L testi) {
        QStringList l;
        for (const char* t : testi)
            l << QString::fromLatin1(t);
        return l;
    };
    const QStringList iniziale = [&] {
        DbLavoro = dao::Database::OpenDatabase(job.path());
        const QStringList c = contenuto();
        DbLavoro->Close();
        return c;
    }();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.operazione);
        eseguiEUccidi(QString::fromLatin1(c.operazione));
        EXPECT_EQ(integrita(db()), QStringLiteral("ok"));
        EXPECT_EQ(chiavi(tabellaUI()), lista(c.unita));
        EXPECT_EQ(chiavi(QStringLiteral("Vani")), lista(c.vani));
        // Storing a cell changes no key, so only the text shows that the edit survived. Column 1
        // of a unit is field 2, after key and number.
        if (std::strcmp(c.operazione, "MemorizzaUI") == 0) {
            EXPECT_EQ(rigaUI(1)[2], QStringLiteral("Salvato"));
        }
        if (std::strcmp(c.operazione, "MemorizzaVano") == 0) {
            EXPECT_EQ(rigaVano(1, 1)[3], QStringLiteral("Salvato"));
        }
        // Back to the starting job for the next case.
        db().Execute(QStringLiteral("DELETE * FROM [Vani];"));
        db().Execute(QStringLiteral("DELETE * FROM [Unità immobiliari];"));
        job.addUnit({1, Value(u"Interno 1")});
        job.addRoom(1, 1, Value(u"10"));
        ASSERT_EQ(contenuto(), iniziale);
        DbLavoro->Close();
        DbLavoro.reset();
    }
}

}  // namespace
