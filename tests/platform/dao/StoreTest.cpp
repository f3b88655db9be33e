/*
 * Checks what the store keeps in its file: table definitions, field rules, Null, converted values,
 * auto-numbering and transactions, and how databases are created, opened, compacted and repaired.
 * Most tests start from the two tables of StoreFixture and use db or a recordset on it. Where the
 * question is what reached the disk, they close db and then reopen it, open the file with SQLite
 * directly, or overwrite its bytes. Closing first matters, as the checks should see the file and
 * not the state of an open connection.
 */
#include "StoreFixture.h"
#include "support/Utf16.h"

#include <QFile>

#include <sqlite3.h>

using dao::DataType;
using namespace dao_test;
namespace err = dao::err;

namespace {

using testing_support::u;

class Store : public StoreFixture {};

TEST_F(Store, TableDefinitionsReadBackAsCreated) {
    // Reopening makes the definitions come from the file and not from the objects SetUp built.
    db->Close();
    db = dao::Database::OpenDatabase(path);
    ASSERT_EQ(db->tableDefs().Count(), 2);
    const dao::TableDef t = db->tableDefs().Item(0);
    EXPECT_EQ(t.Name, u(u"Unità"));
    // An assertion that stops the test here keeps the loop below from indexing past the end.
    ASSERT_EQ(t.Fields.size(), 8u);
    struct Expected {
        const char16_t* name;
        DataType type;
        int size;
        bool zeroLength;
    };
    const Expected fields[] = {
        {u"Chiave", DataType::Text, 5, false}, {u"Numero", DataType::Integer, 0, false},
        {u"Nome", DataType::Text, 10, true},   {u"Sigla", DataType::Text, 3, false},
        {u"Totale", DataType::Long, 0, false}, {u"Data", DataType::Date, 0, false},
        {u"Note", DataType::Memo, 0, false},   {u"Area", DataType::Double, 0, false}};
    for (size_t i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(t.Fields[i].Name, u(fields[i].name));
        EXPECT_EQ(t.Fields[i].Type, fields[i].type);
        // A size is compared for Text alone; the zeros given for the other types are placeholders
        // that are not checked.
        if (fields[i].type == DataType::Text) {
            EXPECT_EQ(t.Fields[i].Size, fields[i].size);
        }
        EXPECT_EQ(t.Fields[i].AllowZeroLength, fields[i].zeroLength);
    }
    ASSERT_NE(t.primaryIndex(), nullptr);
    EXPECT_EQ(t.primaryIndex()->Name, QStringLiteral("PrimaryKey"));
    EXPECT_EQ(t.primaryIndex()->Fields, QList<QString>{QStringLiteral("Chiave")});

    const dao::TableDef c = db->tableDefs().Item(1);
    // The mask tests one flag and lets other attributes be set beside it.
    EXPECT_EQ(c.Fields[0].Attributes & dao::dbAutoIncrField, dao::dbAutoIncrField);
    ASSERT_NE(c.primaryIndex(), nullptr);
    EXPECT_EQ(c.primaryIndex()->Name, QStringLiteral("PrimaryKey"));
    EXPECT_EQ(errorOf([&] { db->tableDefs().Item(2); }), err::ItemNotFound);
}

TEST_F(Store, NamesMatchWithoutRegardToLetterCase) {
    addUnit(QStringLiteral("    1"), 1);
    EXPECT_EQ(db->tableDefs().Item(u(u"UNITÀ")).Name, u(u"Unità"));
    EXPECT_EQ(db->tableDefs().Item(QStringLiteral("contatori")).Name, QStringLiteral("Contatori"));
    auto rs = db->OpenRecordset(u(u"unitÀ"), dao::dbOpenTable);
    rs->setIndex(QStringLiteral("Primarykey"));
    // The index is chosen in another letter case, but Index() returns the name as it was defined.
    EXPECT_EQ(rs->Index(), QStringLiteral("PrimaryKey"));
    EXPECT_EQ(rs->Fields(1).toInt(), 1);
    EXPECT_EQ(errorOf([&] { rs->setIndex(QStringLiteral("Secondario")); }), err::NotAnIndex);
    // SQL names: brackets, any case, letters beyond ASCII included.
    auto q = db->OpenRecordset(u(u"SELECT [NUMERO] FROM [UNITÀ] WHERE [chiave] = ?;"),
                               dao::dbOpenSnapshot, {QStringLiteral("    1")});
    ASSERT_EQ(q->RecordCount(), 1);
    EXPECT_EQ(q->Fields(0).toInt(), 1);
    EXPECT_EQ(errorOf([&] { db->OpenRecordset(QStringLiteral("Assente"), dao::dbOpenTable); }),
              err::ObjectNotFound);
    // The clash is found although the case differs, and it is what gets reported even though the
    // new definition has no fields.
    EXPECT_EQ(
        errorOf([&] { db->tableDefs().Append(db->CreateTableDef(QStringLiteral("CONTATORI"))); }),
        err::TableExists);
}

// Each value Jet refuses is refused by the file with a number and a description; nothing is
// written.
TEST_F(Store, RefusedValuesWriteNothing) {
    addUnit(QStringLiteral("    1"), 1, QStringLiteral("primo"));
    struct Case {
        const char* what;
        int field;
        dao::Value value;
        int error;
    };
    // The limits are missed by one where there is a limit: 11 characters for a size of 10, 32768
    // and -32769 for 16 bits, and 2147483648 for 32 bits. That last value is shifted as a 64-bit
    // number because it does not fit in a 32-bit int.
    const Case cases[] = {
        {"text longer than its size", 2, QStringLiteral("12345678901"), err::FieldTooSmall},
        {"empty text in a key", 0, QString(), err::ZeroLength},
        {"empty text without zero length", 3, QString(), err::ZeroLength},
        {"Null key", 0, dao::Value(), err::NullInIndex},
        {"duplicate key", 0, QStringLiteral("    1"), err::DuplicateKey},
        {"Integer above 16 bits", 1, 32768, err::DataTypeConversion},
        {"Integer below 16 bits", 1, -32769, err::DataTypeConversion},
        {"Long above 32 bits", 4, qint64(1) << 31, err::DataTypeConversion},
        {"text in an Integer", 1, QStringLiteral("abc"), err::DataTypeConversion},
        {"text in a Date", 5, QStringLiteral("not a date"), err::DataTypeConversion},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto rs = db->OpenRecordset(QStringLiteral("Unità"), dao::dbOpenTable);
        // The whole sequence is wrapped because the test leaves open whether SetField or Update
        // raises. The key is first set to a free value, so the tested value is the only fault; in
        // the cases for field 0 it replaces that key.
        const int error = errorOf([&] {
            rs->AddNew();
            rs->SetField(0, QStringLiteral("    2"));
            rs->SetField(c.field, c.value);
            rs->Update();
        });
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(count(QStringLiteral("Unità")), 1);
        // The same value through Edit leaves the stored row as it was.
        if (c.field != 0 || c.error != err::DuplicateKey) {
            auto ed = db->OpenRecordset(QStringLiteral("Unità"), dao::dbOpenTable);
            EXPECT_EQ(errorOf([&] {
                          ed->Edit();
                          ed->SetField(c.field, c.value);
                          ed->Update();
                      }),
                      c.error);
        }
        // A new snapshot stands on the only row, whose key, number and name must all have survived
        // both attempts.
        auto check = db->OpenRecordset(QStringLiteral("Unità"), dao::dbOpenSnapshot);
        EXPECT_EQ(check->Fields(0).toString(), QStringLiteral("    1"));
        EXPECT_EQ(check->Fields(1).toInt(), 1);
        EXPECT_EQ(check->Fields(2).toString(), QStringLiteral("primo"));
    }
}

TEST_F(Store, TheFileItselfRefusesWritersThatBypassTheStore) {
    db->Close();
    // This connection has just what SQLite itself provides, so the refusals must come from rules
    // written into the tables and not from checks in the dao classes.
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &raw), SQLITE_OK);
    const char* bad[] = {
        "INSERT INTO \"Unità\" (\"Chiave\", \"Numero\") VALUES ('123456', 1)",
        "INSERT INTO \"Unità\" (\"Chiave\", \"Numero\") VALUES ('', 1)",
        "INSERT INTO \"Unità\" (\"Chiave\", \"Numero\") VALUES (NULL, 1)",
        "INSERT INTO \"Unità\" (\"Chiave\", \"Numero\") VALUES ('1', 40000)",
        "INSERT INTO \"Unità\" (\"Chiave\", \"Numero\") VALUES ('1', 1.5)",
        "INSERT INTO \"Unità\" (\"Chiave\", \"Data\") VALUES ('1', '5 marzo')",
        "INSERT INTO \"Contatori\" (\"Pagina\") VALUES (-40000)",
    };
    // Several statements reuse the key '1'. It cannot clash as long as the earlier ones are
    // refused, so each is stopped by the value it is meant to test: a key of six characters, an
    // empty or Null key, 40000, 1.5, a date in words, -40000.
    for (const char* sql : bad) {
        SCOPED_TRACE(sql);
        EXPECT_EQ(sqlite3_exec(raw, sql, nullptr, nullptr, nullptr), SQLITE_CONSTRAINT);
    }
    // An accepted row shows that the rules do not refuse everything: an empty Nome is allowed.
    EXPECT_EQ(
        sqlite3_exec(raw,
                     "INSERT INTO \"Unità\" (\"Chiave\", \"Numero\", \"Nome\") VALUES ('a', 1, '')",
                     nullptr, nullptr, nullptr),
        SQLITE_OK);
    // Key 'A' collides with the 'a' just stored, since the uniqueness of the key ignores letter
    // case too.
    EXPECT_EQ(sqlite3_exec(raw, "INSERT INTO \"Unità\" (\"Chiave\") VALUES ('A')", nullptr, nullptr,
                           nullptr),
              SQLITE_CONSTRAINT);
    sqlite3_close(raw);
}

TEST_F(Store, NullStaysDistinctFromEmptyText) {
    // The two units differ only in key, number and the kind of missing name: empty text for the
    // first, Null for the second. IS NULL must later find just the second.
    addUnit(QStringLiteral("    1"), 1, QString(QLatin1String("")));
    addUnit(QStringLiteral("    2"), 2, dao::Value());
    db->Close();
    db = dao::Database::OpenDatabase(path);
    auto rs = db->OpenRecordset(QStringLiteral("Unità"), dao::dbOpenTable);
    rs->setIndex(QStringLiteral("PrimaryKey"));
    EXPECT_FALSE(rs->Fields(2).isNull());
    EXPECT_EQ(rs->Fields(2).toString(), QString());
    rs->MoveNext();
    EXPECT_TRUE(rs->Fields(2).isNull());
    EXPECT_TRUE(rs->Fields(3).isNull());
    auto q = db->OpenRecordset(QStringLiteral("SELECT Chiave FROM [Unità] WHERE Nome IS NULL"),
                               dao::dbOpenSnapshot);
    ASSERT_EQ(q->RecordCount(), 1);
    EXPECT_EQ(q->Fields(0).toString(), QStringLiteral("    2"));
}

TEST_F(Store, ValuesKeepTheirFieldTypes) {
    auto rs = db->OpenRecordset(QStringLiteral("Unità"), dao::dbOpenTable);
    rs->AddNew();
    rs->SetField(0, QStringLiteral("k"));
    // Values are converted to the type of their field: " 12 " loses its spaces and becomes the
    // number 12, 42 becomes the text "42", and "05/03/2011" is read day first, as 5 March.
    rs->SetField(1, QStringLiteral(" 12 "));
    rs->SetField(2, 42);
    rs->SetField(5, QStringLiteral("05/03/2011"));
    rs->SetField(7, QStringLiteral("1.25"));
    rs->Update();
    // Adding a record does not make it current, so the test moves to it; it is the only one in the
    // table.
    rs->MoveFirst();
    EXPECT_EQ(rs->Fields(1), dao::Value(12));
    EXPECT_EQ(rs->Fields(2).variant().typeId(), QMetaType::QString);
    EXPECT_EQ(rs->Fields(2).toString(), QStringLiteral("42"));
    EXPECT_EQ(rs->Fields(5).toDateTime(), QDateTime(QDate(2011, 3, 5), QTime(0, 0)));
    EXPECT_DOUBLE_EQ(rs->Fields(7).toDouble(), 1.25);
}

TEST_F(Store, AutoNumberedKeyFillsItselfAndNeverRepeats) {
    auto rs = db->OpenRecordset(QStringLiteral("Contatori"), dao::dbOpenTable);
    rs->setIndex(QStringLiteral("PrimaryKey"));
    // Chiave is never set here, so Update has to supply 1, 2 and 3.
    for (int p = 1; p <= 3; ++p) {
        rs->AddNew();
        rs->SetField(1, p);
        rs->Update();
    }
    rs->MoveFirst();
    EXPECT_EQ(rs->Fields(0).toInt(), 1);
    rs->MoveLast();
    EXPECT_EQ(rs->Fields(0).toInt(), 3);
    db->Execute(QStringLiteral("DELETE * FROM CONTATORI;"));
    rs->AddNew();
    rs->SetField(1, 1);
    rs->Update();
    rs->MoveFirst();
    // The table was emptied, yet the next number is 4 and not 1: numbers of deleted rows are not
    // given out again. A key noted elsewhere thus cannot come to mean another row.
    EXPECT_EQ(rs->Fields(0).toInt(), 4);
    EXPECT_EQ(rs->RecordCount(), 1);
}

TEST(StoreFiles, OpeningWhatIsNotADatabaseFails) {
    testing_support::TempDir dir;
    const QString text = dir.file(QStringLiteral("text.znf"));
    QFile f(text);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("this is not a database file, only some text long enough to be read\n");
    f.close();
    const QString empty = dir.file(QStringLiteral("empty.znf"));
    // Opening and closing without writing leaves a file of zero bytes. It counts as an
    // unrecognized format and is not taken for a new database.
    QFile e(empty);
    ASSERT_TRUE(e.open(QIODevice::WriteOnly));
    e.close();
    struct Case {
        QString path;
        int error;
    };
    const Case cases[] = {{dir.file(QStringLiteral("missing.znf")), err::FileNotFound},
                          {text, err::UnrecognizedFormat},
                          {empty, err::UnrecognizedFormat},
                          {dir.path(), err::CannotOpen}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        EXPECT_EQ(errorOf([&] { dao::Database::OpenDatabase(c.path); }), c.error);
    }
    // Creation refuses a path that is already in use, even though the file there is plain text and
    // no database.
    EXPECT_EQ(errorOf([&] { dao::Database::CreateDatabase(text, QString()); }),
              err::DatabaseExists);
}

TEST_F(Store, CompactionCopiesEveryRowIntoANewFile) {
    addUnit(QStringLiteral("    1"), 1, QStringLiteral("uno"));
    addUnit(QStringLiteral("    2"), 2);
    db->Close();
    const QString copy = dir.file(QStringLiteral("copy.znf"));
    // The target must not exist yet; the same call further down fails because the first copy is
    // still there.
    dao::Database::CompactDatabase(path, copy);
    auto c = dao::Database::OpenDatabase(copy);
    auto rs = c->OpenRecordset(u(u"Unità"), dao::dbOpenTable);
    EXPECT_EQ(rs->RecordCount(), 2);
    EXPECT_EQ(rs->Fields(2).toString(), QStringLiteral("uno"));
    EXPECT_EQ(c->tableDefs().Item(u(u"Unità")).Fields[0].AllowZeroLength, false);
    EXPECT_EQ(errorOf([&] { dao::Database::CompactDatabase(path, copy); }), err::DatabaseExists);

    // A damaged source gives an error and no half-made copy.
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    // ReadWrite does not truncate the file, so size() is still the full length. The first 4096
    // bytes stay intact and the rest is overwritten, which leaves the beginning of a database with
    // damaged content behind it.
    f.seek(4096);
    f.write(QByteArray(static_cast<int>(f.size()) - 4096, '\x5a'));
    f.close();
    const QString second = dir.file(QStringLiteral("second.znf"));
    EXPECT_NE(errorOf([&] { dao::Database::CompactDatabase(path, second); }), 0);
    EXPECT_FALSE(QFile::exists(second));
}

TEST_F(Store, RepairChecksTheFileAndKeepsItsRows) {
    addUnit(QStringLiteral("    1"), 1);
    db->Close();
    dao::Database::RepairDatabase(path);
    auto again = dao::Database::OpenDatabase(path);
    EXPECT_EQ(again->OpenRecordset(u(u"Unità"))->RecordCount(), 1);
    // Closed before the file is overwritten, so no open connection stands between the damage and
    // the second repair.
    again->Close();
    // A file whose pages are overwritten with garbage cannot be repaired.
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    // The first 100 bytes, the length of SQLite's file header, are kept. The file still looks like
    // a database from its start, and the failure has to come from checking what follows.
    f.seek(100);
    f.write(QByteArray(static_cast<int>(f.size()) - 100, '\x5a'));
    f.close();
    EXPECT_NE(errorOf([&] { dao::Database::RepairDatabase(path); }), 0);
}

TEST_F(Store, ReadOnlyDatabaseRefusesWrites) {
    db->Close();
    // The last argument opens the database read-only.
    db = dao::Database::OpenDatabase(path, false, true);
    auto rs = db->OpenRecordset(u(u"Unità"), dao::dbOpenTable);
    // The refusal comes at AddNew, before the caller has filled in a record that could not be
    // stored.
    EXPECT_EQ(errorOf([&] { rs->AddNew(); }), err::NotUpdatable);
    EXPECT_EQ(errorOf([&] { db->Execute(QStringLiteral("DELETE * FROM [Unità];")); }),
              err::NotUpdatable);
}

TEST_F(Store, ClosingTheDatabaseClosesItsRecordsets) {
    addUnit(QStringLiteral("    1"), 1);
    auto rs = db->OpenRecordset(u(u"Unità"), dao::dbOpenTable);
    db->Close();
    // The recordset object outlives the connection, since the test still owns it. Using it must
    // raise an error instead of touching a statement that is gone, and the closed database answers
    // in the same way.
    EXPECT_EQ(errorOf([&] { rs->Fields(0); }), err::ObjectClosed);
    EXPECT_EQ(errorOf([&] { db->tableDefs().Count(); }), err::ObjectClosed);
}

// What a crash would lose is only what was never committed.
TEST_F(Store, CommitsAreSyncedToDiskThroughARollbackJournal) {
    // Returns the first column of the first row as text, copied before the statement is finalized.
    // If the statement cannot be prepared, st stays null, the step gives no row and the result is
    // an empty string, which fails the comparison.
    auto pragma = [](dao::Database& d, const char* name) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(d.handle(), name, -1, &st, nullptr);
        const QString v =
            sqlite3_step(st) == SQLITE_ROW
                ? QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)))
                : QString();
        sqlite3_finalize(st);
        return v;
    };
    // Both ways of getting a connection are checked, creating and opening. SQLite does not store
    // the synchronous setting in the file, so it has to hold for each new connection.
    for (int reopened = 0; reopened < 2; ++reopened) {
        SCOPED_TRACE(reopened);
        if (reopened) {
            db->Close();
            db = dao::Database::OpenDatabase(path);
        }
        EXPECT_EQ(pragma(*db, "PRAGMA journal_mode"), QStringLiteral("delete"));
        EXPECT_EQ(pragma(*db, "PRAGMA synchronous"), QStringLiteral("2"));  // FULL
    }
}

TEST_F(Store, TransactionsCommitOrRollBackTogether) {
    // The transaction belongs to the database, so it covers both units although each is written
    // through a recordset of its own.
    db->BeginTrans();
    addUnit(QStringLiteral("    1"), 1);
    addUnit(QStringLiteral("    2"), 2);
    db->Rollback();
    EXPECT_EQ(count(u(u"Unità")), 0);
    db->BeginTrans();
    // The same key can be used again because the rollback removed the first row that had it.
    addUnit(QStringLiteral("    1"), 1);
    db->CommitTrans();
    EXPECT_EQ(count(u(u"Unità")), 1);
}

}  // namespace
