/*
 * Checks ControllaFormato, which takes the job's path by reference and has three outcomes: an
 * accepted job keeps its path, a file of another format brings one message and an emptied path,
 * and a store error is thrown with the path unchanged. Where a test compares the file's bytes
 * before and after, they must be equal. The helpers make whole jobs, bare marker tables or raw
 * files; the later tests then lock, damage or interrupt them through sqlite3 and system calls.
 */
#include "NewJobFixture.h"
#include "support/AnotherUser.h"
#include "support/ScriptedDialogs.h"

#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <csignal>

using namespace jobdb_test;

namespace {

const QString kMessage =
    QStringLiteral("Formato non compatibile, eseguire la conversione dell'archivio");

// A file that cannot be opened gives the same empty result as an empty file.
QByteArray contentOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A failed ASSERT leaves only this helper; the calling test goes on.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A database with one marker-like table `table` whose field 0 holds `versione` (no row when
// `withRow` is false).
void makeMarker(const QString& path, const QString& table, const dao::Value& versione,
                bool withRow = true) {
    auto db = dao::Database::CreateDatabase(path, QString());
    dao::TableDef t = db->CreateTableDef(table);
    dao::Field v = t.CreateField(QStringLiteral("Versione"), dao::DataType::Text, 50);
    // Lets the case with an empty marker text store "" in the field.
    v.AllowZeroLength = true;
    t.AppendField(v);
    t.AppendField(t.CreateField(QStringLiteral("Utente"), dao::DataType::Text, 50));
    db->tableDefs().Append(t);
    if (withRow) {
        auto rs = db->OpenRecordset(table);
        rs->AddNew();
        rs->SetField(0, versione);
        rs->Update();
    }
}

// A new job made as the program makes one, closed again.
void makeJob(const QString& path) {
    // CreaTabelleBase takes no argument and works on the global DbLavoro, so the job is created
    // there and released before a test opens the file by its path.
    DbLavoro = dao::Database::CreateDatabase(path, QString());
    CreaTabelleBase();
    DbLavoro.reset();
}

void execOrFail(sqlite3* db, const char* sql) {
    char* message = nullptr;
    // On failure sqlite3_exec allocates the message, which must be given back with sqlite3_free.
    // ADD_FAILURE records the error and lets the test continue to its cleanup.
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        ADD_FAILURE() << sql << ": " << (message ? message : "");
        sqlite3_free(message);
    }
}

using testing_support::asAnotherUser;

TEST(ControllaFormato, NewJobPasses) {
    testing_support::TempDir dir;
    QString path = dir.file(QStringLiteral("ok.ZNF"));
    DbLavoro = dao::Database::CreateDatabase(path, QString());
    CreaTabelleBase();
    DbLavoro.reset();
    const QByteArray before = contentOf(path);
    testing_support::ScriptedDialogs dialogs;
    // The call may change `path`, so the comparison needs a copy.
    const QString chosen = path;
    ControllaFormato(path);
    EXPECT_EQ(path, chosen);
    EXPECT_TRUE(dialogs.shown.isEmpty());
    EXPECT_EQ(contentOf(path), before);
}

TEST(ControllaFormato, RefusesEveryOtherFile) {
    testing_support::TempDir dir;
    struct Case {
        const char* what;
        std::function<QString()> make;
    };
    int n = 0;
    // Each call gives a new name, f1.ZNF, f2.ZNF and so on, so no case meets the file of another.
    auto file = [&] { return dir.file(QStringLiteral("f%1.ZNF").arg(++n)); };
    const Case cases[] = {
        {"marker 2010",
         [&] {
             QString p = file();
             makeMarker(p, QStringLiteral("ZENFA"), QStringLiteral("2010"));
             return p;
         }},
        {"marker 2008",
         [&] {
             QString p = file();
             makeMarker(p, QStringLiteral("ZENFA"), QStringLiteral("2008"));
             return p;
         }},
        {"marker Null",
         [&] {
             QString p = file();
             makeMarker(p, QStringLiteral("ZENFA"), dao::Value());
             return p;
         }},
        {"marker not a number",
         [&] {
             QString p = file();
             makeMarker(p, QStringLiteral("ZENFA"), QStringLiteral("duemilanove"));
             return p;
         }},
        {"marker beyond the range of a Single",
         [&] {
             QString p = file();
             // A Single ends near 3.4e38, so this text is a valid number that does not fit.
             makeMarker(p, QStringLiteral("ZENFA"), QStringLiteral("1e39"));
             return p;
         }},
        {"marker empty text",
         [&] {
             QString p = file();
             makeMarker(p, QStringLiteral("ZENFA"), QString(QLatin1String("")));
             return p;
         }},
        {"marker table without rows",
         [&] {
             QString p = file();
             makeMarker(p, QStringLiteral("ZENFA"), {}, false);
             return p;
         }},
        {"marker table in another letter case",
         [&] {
             QString p = file();
             // The version is the accepted one; only the letter case of the table's name makes
             // this file fail.
             makeMarker(p, QStringLiteral("Zenfa"), QStringLiteral("2009"));
             return p;
         }},
        {"no marker table",
         [&] {
             QString p = file();
             makeMarker(p, QStringLiteral("Altro"), QStringLiteral("2009"));
             return p;
         }},
        {"empty file",
         [&] {
             QString p = file();
             writeFile(p, {});
             return p;
         }},
        {"not a database",
         [&] {
             QString p = file();
             // The length is given because the literal contains a zero byte: 15 characters, the
             // zero and 15 more make 31. Without it the text would stop at the zero.
             writeFile(p, QByteArray("SQLite format 2\0 but not really", 31).repeated(40));
             return p;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString made = c.make();
        const QByteArray before = contentOf(made);
        testing_support::ScriptedDialogs dialogs;
        QString path = made;
        ControllaFormato(path);
        EXPECT_EQ(path, QString());
        ASSERT_EQ(dialogs.shown.size(), 1);
        EXPECT_EQ(dialogs.shown[0].text, kMessage);
        EXPECT_EQ(dialogs.shown[0].buttons, platform::mb::OKOnly);
        EXPECT_EQ(dialogs.shown[0].title, platform::AppTitle());
        EXPECT_EQ(contentOf(made), before);
    }
}

TEST(ControllaFormato, StoreErrorsReachTheCallerWithThePathAndTheFileUnchanged) {
    testing_support::TempDir dir;
    const QString job = dir.file(QStringLiteral("job.ZNF"));
    makeJob(job);
    const QByteArray sound = contentOf(job);
    int n = 0;
    // Writes a fresh copy of the sound job, lets `damage` alter it and returns its path. The file
    // closes as the lambda returns, so the change is on disk before the check reads it.
    auto copy = [&](const std::function<void(QFile&)>& damage) {
        const QString p = dir.file(QStringLiteral("f%1.ZNF").arg(++n));
        writeFile(p, sound);
        QFile f(p);
        EXPECT_TRUE(f.open(QIODevice::ReadWrite));
        damage(f);
        return p;
    };
    const QString locked = copy([](QFile&) {});
    sqlite3* writer = nullptr;
    ASSERT_EQ(sqlite3_open(locked.toUtf8().constData(), &writer), SQLITE_OK);
    // The transaction stays open through the whole loop, so the file is locked when its case runs;
    // the ROLLBACK at the end discards the update.
    execOrFail(writer, "BEGIN EXCLUSIVE; UPDATE ZENFA SET Utente = 'altra copia';");

    struct Case {
        const char* what;
        QString path;
        int error;
    };
    const Case cases[] = {
        {"a job another copy is writing", locked, dao::err::FileInUse},
        {"a job cut to half its length", copy([&](QFile& f) { f.resize(sound.size() / 2); }),
         dao::err::Corrupt},
        {"a job whose marker page is damaged", copy([](QFile& f) {
             // With pages of 4096 bytes this overwrites the second page only. The first, with the
             // header and the schema, stays whole, so the damage shows when the marker is read.
             f.seek(4096);
             f.write(QByteArray(4096, '\xff'));
         }),
         dao::err::Corrupt},
        {"a folder", dir.path(), dao::err::CannotOpen},
        {"a missing file", dir.file(QStringLiteral("missing.ZNF")), dao::err::FileNotFound},
        {"a pipe",
         [&] {
             const QString p = dir.file(QStringLiteral("pipe.ZNF"));
             ::mkfifo(p.toUtf8().constData(), 0600);
             return p;
         }(),
         dao::err::CannotOpen},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Opening a pipe to read it would wait for a writer.
        const bool regular = QFileInfo(c.path).isFile();
        const QByteArray before = regular ? contentOf(c.path) : QByteArray();
        testing_support::ScriptedDialogs dialogs;
        QString path = c.path;
        // The error comes as an exception, so no dialog may appear and the path must keep its
        // value, unlike for a file of the wrong format.
        EXPECT_EQ(errorOf([&] { ControllaFormato(path); }), c.error);
        EXPECT_EQ(path, c.path);
        EXPECT_TRUE(dialogs.shown.isEmpty());
        if (regular) {
            EXPECT_EQ(contentOf(c.path), before);
        }
    }
    sqlite3_exec(writer, "ROLLBACK;", nullptr, nullptr, nullptr);
    sqlite3_close(writer);
}

TEST(ControllaFormato, AJobThatCannotBeReadIsAStoreError) {
    testing_support::TempDir dir;
    const QString job = dir.file(QStringLiteral("job.ZNF"));
    makeJob(job);
    ::chmod(dir.path().toUtf8().constData(), 0755);
    ::chmod(job.toUtf8().constData(), 0);
    // Mode 0 does not stop a superuser, so the check runs as another user, who can still enter the
    // folder because of its 0755. The result says what failed: 1 for a wrong or absent error, 2
    // for a changed path or a dialog.
    const int result = asAnotherUser([&] {
        testing_support::ScriptedDialogs dialogs;
        QString path = job;
        int error = 0;
        try {
            ControllaFormato(path);
        } catch (const dao::DaoError& e) {
            error = e.number();
        }
        if (error != dao::err::CannotOpenFile) return 1;
        return path == job && dialogs.shown.isEmpty() ? 0 : 2;
    });
    EXPECT_EQ(result, 0);
}

TEST(ControllaFormato, AJobLeftByAnInterruptedWriteIsRolledBackAndPasses) {
    testing_support::TempDir dir;
    const QString job = dir.file(QStringLiteral("CASA.ZNF"));
    makeJob(job);
    const QByteArray file = job.toUtf8();

    // A child process changes the marker and fills the file past its page cache, so that the
    // change reaches the file itself, and is killed before it commits.
    int ready[2];
    // The child writes one byte here once its changes are made; killing it earlier could leave
    // nothing to roll back.
    ASSERT_EQ(pipe(ready), 0);
    const pid_t pid = fork();
    if (pid == 0) {
        sqlite3* db = nullptr;
        // _exit ends the child without running the exit handlers and static destructors it
        // inherited from the test program.
        if (sqlite3_open(file.constData(), &db) != SQLITE_OK) _exit(1);
        // 2000 rows of 1000 random bytes are about 2 MB, far beyond a cache of one page.
        const char* sql =
            "PRAGMA cache_size = 1; BEGIN; UPDATE ZENFA SET Versione = '2010';"
            "CREATE TABLE junk(x); WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM "
            "n WHERE i < 2000) INSERT INTO junk SELECT randomblob(1000) FROM n;";
        if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) _exit(2);
        if (write(ready[1], "1", 1) != 1) _exit(3);
        // Keeps the transaction open until the signal arrives.
        pause();
        _exit(4);
    }
    char c = 0;
    ASSERT_EQ(read(ready[0], &c, 1), 1);
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    close(ready[0]);
    close(ready[1]);
    // Ending by a signal rules out the child's own _exit codes, so the write was really cut off.
    ASSERT_TRUE(WIFSIGNALED(status));
    const QString journal = job + QStringLiteral("-journal");
    // A journal with content shows that there is a change to undo; without it the test would pass
    // on an intact job.
    ASSERT_GT(QFileInfo(journal).size(), 0);

    testing_support::ScriptedDialogs dialogs;
    QString path = job;
    ControllaFormato(path);
    EXPECT_EQ(path, job);
    EXPECT_TRUE(dialogs.shown.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(journal));
    auto db = dao::Database::OpenDatabase(job);
    // The table is gone and the version is 2009 again, so both parts of the unfinished transaction
    // were undone.
    EXPECT_TRUE(db->tableName(QStringLiteral("junk")).isEmpty());
    EXPECT_EQ(db->OpenRecordset(QStringLiteral("ZENFA"))->Fields(0).toString(), u"2009");
}

TEST(ControllaFormato, OnlyTheFirstRowOfTheMarkerTableIsRead) {
    // Thousands of rows after the marker, the last page of them damaged: a test that read them
    // all would fail on it.
    testing_support::TempDir dir;
    const QString path0 = dir.file(QStringLiteral("righe.ZNF"));
    makeMarker(path0, QStringLiteral("ZENFA"), QStringLiteral("2009"));
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path0.toUtf8().constData(), &db), SQLITE_OK);
    // '%050d' pads every number to 50 characters, so 5000 rows take over 250000 bytes, well above
    // the 40 pages (163840 bytes) asserted below. The marker's row was written first and stays far
    // from the last page.
    execOrFail(db,
               "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 5000) "
               "INSERT INTO ZENFA (Versione) SELECT printf('%050d', i) FROM n;");
    sqlite3_close(db);
    QFile f(path0);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_GT(f.size(), 40 * 4096);
    f.seek(f.size() - 4096);
    f.write(QByteArray(4096, '\xff'));
    // Closing writes the damaged page out before the file is opened again for the check.
    f.close();

    testing_support::ScriptedDialogs dialogs;
    QString path = path0;
    ControllaFormato(path);
    EXPECT_EQ(path, path0);
    EXPECT_TRUE(dialogs.shown.isEmpty());
}

}  // namespace
