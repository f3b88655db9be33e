/*
 * Checks the tables that a new job holds, first from outside through SQLite and then through the
 * dao layer. The expected table names, fields and first rows are written once as text, and both
 * SQLite tests compare against them, so a schema change has to be entered there. The later tests
 * go through DbLavoro and cover types, keys, empty text, access by position and the
 * ControllaVersione upgrade. The last test builds its own database, because the fixture would
 * already have made the tables.
 */
#include "NewJobFixture.h"

#include <QProcess>
#include <QStandardPaths>

#include <sqlite3.h>

using namespace jobdb_test;
namespace err = dao::err;

namespace {

// The order counts: the SQLite tests list tables by rowid, that is, in the order they were
// created, and compare the whole list.
const QStringList kTables = {u(u"ZENFA"), u(u"Dati Generali"), u(u"Unità immobiliari"), u(u"Vani"),
                             u(u"Variabili")};

// Fields in stored order. Other code reaches them by zero-based position, so inserting one in the
// middle shifts every later number.
QStringList expectedFields(const QString& table) {
    if (table == u(u"ZENFA")) return {u(u"Versione"), u(u"Utente")};
    if (table == u(u"Dati Generali")) {
        QStringList f = {u(u"Chiave"), u(u"Descrizione"), u(u"Descrizionee"),
                         u(u"Note"),   u(u"Data"),        u(u"Relazione")};
        // These ten take positions 6 to 15, which leaves "Tabella Codici" at 16, the position used
        // by the tests below.
        for (int k = 1; k <= 10; ++k)
            f << QStringLiteral("Tabella %1").arg(k);
        return f << u(u"Tabella Codici");
    }
    if (table == u(u"Unità immobiliari"))
        return {u(u"Chiave"),       u(u"Riferimento unità"), u(u"Riferimento"), u(u"Livello"),
                u(u"Codice scala"), u(u"H piano"),           u(u"Flag tabelle")};
    if (table == u(u"Vani"))
        return {u(u"Chiave"),       u(u"Riferimento unità"), u(u"Posizione"),
                u(u"Ambiente"),     u(u"Consistenza reale"), u(u"Destinazione"),
                u(u"Orientamento"), u(u"Prospetto"),         u(u"Luminosità"),
                u(u"Funzionalità"), u(u"Piano riduttore")};
    return {u(u"Var0"), u(u"Var1"), u(u"Var2"), u(u"Var3"), u(u"Var4"), u(u"Var5"), u(u"Var6")};
}

// The initial row of each table, "NULL" for Null, as the sqlite3 tool prints it.
QString expectedRow(const QString& table) {
    if (table == u(u"ZENFA")) return QStringLiteral("2009|NULL");
    // One key and sixteen Nulls make the seventeen fields of this table.
    if (table == u(u"Dati Generali"))
        return QStringLiteral("1") + QStringLiteral("|NULL").repeated(16);
    if (table == u(u"Unità immobiliari"))
        return QStringLiteral("    1|1") + QStringLiteral("|NULL").repeated(5);
    // The key is two numbers, each right-aligned in five characters: unit 1 and room 1 give "    1
    // 1". The two plain 1s that follow are the unit and the position.
    if (table == u(u"Vani"))
        return QStringLiteral("    1    1|1|1") + QStringLiteral("|NULL").repeated(8);
    // Seven fields holding one space each, not Null: six with a separator after them and a last
    // one without.
    return QStringLiteral(" |").repeated(6) + QStringLiteral(" ");
}

// SQL identifier quotes, needed because some table names contain a space.
QString quoted(const QString& name) {
    return QLatin1Char('"') + name + QLatin1Char('"');
}

class JobSchema : public NewJobFixture {};

// The job is a plain SQLite file: the tool that ships with SQLite sees the five tables, their
// fields in order and the initial rows.
TEST_F(JobSchema, NewJobOpensInTheSqliteTool) {
    // Close the job first, so that the other process reads a finished file and not one still held
    // open here.
    DbLavoro->Close();
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    if (tool.isEmpty())
        GTEST_SKIP() << "the sqlite3 tool is not installed; the C API test below covers the file";
    // Runs one statement in a separate read-only process. Checks in here are EXPECT and not
    // ASSERT, because ASSERT returns without a value and this lambda returns a string.
    auto run = [&](const QString& sql) {
        QProcess p;
        p.start(tool, {QStringLiteral("-batch"), QStringLiteral("-readonly"),
                       QStringLiteral("-nullvalue"), QStringLiteral("NULL"), path, sql});
        EXPECT_TRUE(p.waitForFinished(20000));
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        // The tool ends its output with a newline; dropping that one character lets "ok\n" compare
        // equal to "ok".
        return QString::fromUtf8(p.readAllStandardOutput()).chopped(1);
    };
    EXPECT_EQ(
        run(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE "
                           "'sqlite%' ORDER BY rowid;")),
        kTables.join(QLatin1Char('\n')));
    for (const QString& t : kTables) {
        SCOPED_TRACE(t.toStdString());
        EXPECT_EQ(run(QStringLiteral("SELECT name FROM pragma_table_info('%1');").arg(t)),
                  expectedFields(t).join(QLatin1Char('\n')));
        EXPECT_EQ(run(QStringLiteral("SELECT * FROM %1;").arg(quoted(t))), expectedRow(t));
    }
    EXPECT_EQ(run(QStringLiteral("PRAGMA integrity_check;")), QStringLiteral("ok"));
}

// The same checks without the external tool, so they also run where the previous test is skipped.
TEST_F(JobSchema, NewJobThroughTheCApi) {
    DbLavoro->Close();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr),
              SQLITE_OK);
    // Gives each row as its cells joined by "|", the layout expectedRow uses. If the prepare
    // fails, st stays null: the step then returns no row, finalizing null does nothing, and the
    // result is an empty list.
    auto rows = [&](const QString& sql) {
        QStringList out;
        sqlite3_stmt* st = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &st, nullptr), SQLITE_OK);
        while (sqlite3_step(st) == SQLITE_ROW) {
            QStringList cells;
            // The type is asked before the text, since reading a column as text may convert it and
            // make its type unreliable.
            for (int i = 0; i < sqlite3_column_count(st); ++i)
                cells << (sqlite3_column_type(st, i) == SQLITE_NULL
                              ? QStringLiteral("NULL")
                              : QString::fromUtf8(
                                    reinterpret_cast<const char*>(sqlite3_column_text(st, i))));
            out << cells.join(QLatin1Char('|'));
        }
        sqlite3_finalize(st);
        return out;
    };
    EXPECT_EQ(
        rows(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE "
                            "'sqlite%' ORDER BY rowid")),
        kTables);
    for (const QString& t : kTables) {
        SCOPED_TRACE(t.toStdString());
        EXPECT_EQ(rows(QStringLiteral("SELECT name FROM pragma_table_info('%1')").arg(t)),
                  expectedFields(t));
        EXPECT_EQ(rows(QStringLiteral("SELECT * FROM %1").arg(quoted(t))),
                  QStringList{expectedRow(t)});
    }
    sqlite3_close(db);
}

// Samples fields by position: "Vani" 0 is its ten-character key, room for two five-character
// numbers. The size is compared for Text fields only, so the 0 given for other types is not
// checked.
TEST_F(JobSchema, TypesSizesAndIndexesAsSpecified) {
    struct Case {
        const char16_t* table;
        int field;
        dao::DataType type;
        int size;
        bool zeroLength;
    };
    using T = dao::DataType;
    const Case cases[] = {
        {u"ZENFA", 0, T::Text, 50, true},
        {u"ZENFA", 1, T::Text, 50, true},
        {u"Dati Generali", 0, T::Long, 0, false},
        {u"Dati Generali", 1, T::Text, 30, true},
        {u"Dati Generali", 3, T::Memo, 0, true},
        {u"Dati Generali", 4, T::Date, 0, false},
        {u"Dati Generali", 15, T::Text, 50, true},
        {u"Dati Generali", 16, T::Memo, 0, true},
        {u"Unità immobiliari", 0, T::Text, 5, false},
        {u"Unità immobiliari", 1, T::Integer, 0, false},
        {u"Unità immobiliari", 2, T::Text, 23, true},
        {u"Unità immobiliari", 4, T::Text, 1, true},
        {u"Unità immobiliari", 6, T::Text, 10, true},
        {u"Vani", 0, T::Text, 10, false},
        {u"Vani", 2, T::Integer, 0, false},
        {u"Vani", 10, T::Text, 15, true},
        {u"Variabili", 6, T::Memo, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(u(c.table).toStdString() + " " + std::to_string(c.field));
        // Keep the definition in a local: f refers into its field list and must not outlive it.
        const dao::TableDef t = DbLavoro->tableDefs().Item(u(c.table));
        const dao::Field& f = t.Fields.at(c.field);
        EXPECT_EQ(f.Type, c.type);
        if (c.type == T::Text) {
            EXPECT_EQ(f.Size, c.size);
        }
        EXPECT_EQ(f.AllowZeroLength, c.zeroLength);
    }
    EXPECT_EQ(DbLavoro->tableDefs().Item(u(u"Dati Generali")).Fields[0].Attributes,
              dao::dbAutoIncrField);
    for (const QString& t : kTables) {
        const dao::TableDef def = DbLavoro->tableDefs().Item(t);
        const dao::Index* pk = def.primaryIndex();
        // "ZENFA" and "Variabili" must have no primary index, the other three must have one, so a
        // null pk is the right answer for two tables.
        const bool keyed = t != u(u"ZENFA") && t != u(u"Variabili");
        ASSERT_EQ(pk != nullptr, keyed) << t.toStdString();
        if (pk) {
            EXPECT_EQ(pk->Name, QStringLiteral("PrimaryKey"));
            EXPECT_EQ(pk->Fields, QList<QString>{QStringLiteral("Chiave")});
        }
    }
}

TEST_F(JobSchema, KeysRefuseEmptyTextOtherTextFieldsKeepIt) {
    for (const QString& t : {u(u"Unità immobiliari"), u(u"Vani")}) {
        SCOPED_TRACE(t.toStdString());
        auto rs = DbLavoro->OpenRecordset(t, dao::dbOpenTable);
        // The whole sequence is inside the lambda, so the test does not fix which of the three
        // calls reports the error.
        EXPECT_EQ(errorOf([&] {
                      rs->AddNew();
                      rs->SetField(0, QString(QLatin1String("")));
                      rs->Update();
                  }),
                  err::ZeroLength);
        // Drops the pending new row; the count must still be the single row the job started with.
        rs->CancelUpdate();
        EXPECT_EQ(rs->RecordCount(), 1);
    }
    auto rs = DbLavoro->OpenRecordset(u(u"Unità immobiliari"), dao::dbOpenTable);
    rs->Edit();
    rs->SetField(2, QString(QLatin1String("")));
    rs->Update();
    // This line tells empty text from Null. The next one cannot, because a null QString and an
    // empty one compare equal.
    EXPECT_FALSE(rs->Fields(2).isNull());
    EXPECT_EQ(rs->Fields(2).toString(), QString());
}

TEST_F(JobSchema, GeneralDataFoundInAnyCaseAndReadByPosition) {
    // Table and index names are deliberately spelled in another case than the schema has:
    // "generali" for "Generali", "Primarykey" for "PrimaryKey".
    auto rs = DbLavoro->OpenRecordset(QStringLiteral("Dati generali"), dao::dbOpenTable);
    rs->setIndex(QStringLiteral("Primarykey"));
    ASSERT_GE(rs->FieldCount(), 17);
    EXPECT_EQ(rs->Fields(0).toInt(), 1);
    rs->Edit();
    // Text given to the date field is read day first: "05/03/2011" becomes 5 March, not 3 May.
    rs->SetField(4, QStringLiteral("05/03/2011"));
    rs->SetField(16, QStringLiteral("A\tScala A\t50\r\n"));
    rs->Update();
    EXPECT_EQ(rs->Fields(16).toString(), QStringLiteral("A\tScala A\t50\r\n"));
    EXPECT_EQ(rs->Fields(4).toDateTime().date(), QDate(2011, 3, 5));
}

TEST_F(JobSchema, UpgradeAddsTheCoefficientListsOnce) {
    // Without this table the job is in the state the upgrade has to mend. The first
    // ControllaVersione makes the table and its row of single spaces; the second must find it and
    // add nothing, hence still one row and five tables.
    DbLavoro->Execute(QStringLiteral("DROP TABLE [Variabili];"));
    ControllaVersione();
    auto rs = DbLavoro->OpenRecordset(QStringLiteral("Variabili"), dao::dbOpenSnapshot);
    ASSERT_EQ(rs->RecordCount(), 1);
    ASSERT_EQ(rs->FieldCount(), 7);
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(rs->Fields(i), dao::Value(QStringLiteral(" ")));
    rs->Close();
    ControllaVersione();
    EXPECT_EQ(count(QStringLiteral("Variabili")), 1);
    EXPECT_EQ(DbLavoro->tableDefs().Count(), 5);
}

TEST_F(JobSchema, UpgradeLeavesAnEmptyCoefficientTableAlone) {
    // The table stays but has no rows. The upgrade goes by the table's presence, so it must
    // neither fail nor put the initial row back.
    DbLavoro->Execute(QStringLiteral("DELETE * FROM Variabili;"));
    EXPECT_NO_THROW(ControllaVersione());
    EXPECT_EQ(count(QStringLiteral("Variabili")), 0);
}

// The first failure ends the schema build with the tables made so far left in the file.
TEST(JobSchemaCreation, FailureReachesTheCaller) {
    testing_support::TempDir dir;
    DbLavoro = dao::Database::CreateDatabase(dir.file(QStringLiteral("x.ZNF")), QString());
    // Occupies the name of the third table in creation order, so the build gets through two tables
    // before it fails.
    dao::TableDef clash = DbLavoro->CreateTableDef(u(u"Unità immobiliari"));
    clash.AppendField(clash.CreateField(QStringLiteral("X"), dao::DataType::Text, 5));
    DbLavoro->tableDefs().Append(clash);
    EXPECT_EQ(errorOf([] { CreaTabelleBase(); }), err::TableExists);
    // The clashing table plus "ZENFA" and "Dati Generali", made before the failure and not rolled
    // back.
    EXPECT_EQ(DbLavoro->tableDefs().Count(), 3);
    // DbLavoro is global and outlives the test, so it is released by hand before dir goes.
    DbLavoro.reset();
}

}  // namespace
