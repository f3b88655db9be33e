/*
 * Runs the job's SQL and its recordset walks against a small, known set of units and rooms. The
 * fixture replaces the initial rows with data chosen to show differences: two spellings of one
 * staircase and level, a Null staircase and a gap in the room numbers. Queries, deletions, edits
 * and key searches are then checked by row counts and by reading fields back. DELETE * and LCase
 * are Access forms that SQLite itself does not know, so these tests also cover how the dao layer
 * handles them.
 */
#include "NewJobFixture.h"

using namespace jobdb_test;

namespace {

// Pads with blanks on the left to five characters: 2 gives "    2" and 12 gives "   12". Text
// order then equals number order, up to 99999; a longer number would break both the order and the
// split of room keys.
QString key(int n) {
    return QStringLiteral("%1").arg(n, 5);
}

// Units 1 (staircase "A", level "Primo"), 2 ("a", "PRIMO") and 5 (no staircase, "Terra") with
// rooms 1-1, 1-2, 2-1, 5-1 and 5-3.
class JobStatements : public NewJobFixture {
protected:
    void SetUp() override {
        NewJobFixture::SetUp();
        // A new job already holds unit 1 and room 1-1, whose keys would collide with the rows
        // added below.
        DbLavoro->Execute(QStringLiteral("DELETE * FROM [Unità immobiliari];"));
        DbLavoro->Execute(QStringLiteral("DELETE * FROM [Vani];"));
        const struct {
            int n;
            const char16_t* scala;
            const char16_t* livello;
        } units[] = {{1, u"A", u"Primo"}, {2, u"a", u"PRIMO"}, {5, nullptr, u"Terra"}};
        auto ui = DbLavoro->OpenRecordset(u(u"Unità immobiliari"), dao::dbOpenTable);
        for (const auto& x : units) {
            ui->AddNew();
            ui->SetField(0, key(x.n));
            ui->SetField(1, x.n);
            ui->SetField(3, u(x.livello));
            // A missing staircase is stored as Null, not as empty text; the IS NULL query depends
            // on it.
            ui->SetField(4, x.scala ? dao::Value(u(x.scala)) : dao::Value());
            ui->Update();
        }
        auto vani = DbLavoro->OpenRecordset(u(u"Vani"), dao::dbOpenTable);
        // Unit 5 has rooms 1 and 3 but no 2, so the highest position (3) differs from the number
        // of rooms (2).
        for (const auto& r : {std::pair{1, 1}, {1, 2}, {2, 1}, {5, 1}, {5, 3}}) {
            vani->AddNew();
            vani->SetField(0, key(r.first) + key(r.second));
            vani->SetField(1, r.first);
            vani->SetField(2, r.second);
            vani->SetField(3, QStringLiteral("V%1.%2").arg(r.first).arg(r.second));
            vani->Update();
        }
    }
};

// Every query the program issues on a job, as it writes it.
TEST_F(JobStatements, QueriesRunAsWritten) {
    struct Case {
        const char16_t* sql;
        dao::Params params;
        int rows;
        const char* first;  // field 0 of the first row; nullptr = Null
    };
    // Max over no rows, as for unit 9, still gives one row, and its value is Null. The staircase
    // query with "A" finds units 1 and 2, because text is compared without regard to case.
    const Case cases[] = {
        {u"SELECT Max([Riferimento unità]) AS Max FROM [Unità immobiliari];", {}, 1, "5"},
        {u"SELECT Max([Posizione]) AS Max FROM [Vani] WHERE [Riferimento unità]=5;", {}, 1, "3"},
        {u"SELECT Max([Posizione]) AS Max FROM [Vani] WHERE [Riferimento unità]=9;",
         {},
         1,
         nullptr},
        {u"SELECT * FROM [Unità immobiliari] WHERE [Riferimento unità]=2;", {}, 1, "    2"},
        {u"SELECT * FROM [Unità immobiliari] WHERE [Riferimento unità]=7;", {}, 0, ""},
        {u"SELECT * FROM [vani] WHERE [Riferimento unità]=5;", {}, 2, "    5    1"},
        {u"SELECT * FROM [vani] WHERE [Riferimento unità]=1 AND [Posizione]=2;",
         {},
         1,
         "    1    2"},
        {u"Select [Livello] FROM [Unità immobiliari] GROUP BY [Livello];", {}, 2, nullptr},
        {u"SELECT * FROM [Unità immobiliari] WHERE [Codice scala] = ? ORDER BY [Chiave];",
         {u"A"},
         2,
         "    1"},
        {u"SELECT * FROM [Unità immobiliari] WHERE [Codice scala] IS NULL ORDER BY [Chiave];",
         {},
         1,
         "    5"},
        {u"SELECT * FROM [Vani] WHERE [Riferimento unità] = ? ORDER BY [Posizione];",
         {5},
         2,
         "    5    1"},
        {u"SELECT * FROM [Unità immobiliari] WHERE LCase([Codice scala]) = LCase(?) AND "
         u"LCase([Livello]) = "
         u"LCase(?) ORDER BY [Riferimento unità];",
         {u"a", u"primo"},
         2,
         "    1"},
        {u"SELECT * FROM [Unità immobiliari] ORDER BY [Riferimento unità];", {}, 3, "    1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(u(c.sql).toStdString());
        auto rs = DbLavoro->OpenRecordset(u(c.sql), dao::dbOpenSnapshot, c.params);
        ASSERT_EQ(rs->RecordCount(), c.rows);
        // There is no first row to look at, so the "" given for such a case is never compared.
        if (c.rows == 0) continue;
        rs->MoveFirst();
        const dao::Value v = rs->Fields(0);
        if (c.first == nullptr) {
            // The GROUP BY case: ascending, one group for "Primo" and "PRIMO".
            if (rs->FieldName(0) == QStringLiteral("Livello")) {
                // Either spelling may stand for the merged group, so the case is taken out before
                // comparing.
                EXPECT_EQ(v.toString().toLower(), QStringLiteral("primo"));
                rs->MoveNext();
                EXPECT_EQ(rs->Fields(0).toString(), QStringLiteral("Terra"));
            } else {
                EXPECT_TRUE(v.isNull());
            }
        } else {
            EXPECT_EQ(v.toString(), QString::fromUtf8(c.first));
        }
    }
}

TEST_F(JobStatements, DeleteStatementsTakeEffectAtOnce) {
    struct Case {
        const char16_t* sql;
        int units;
        int rooms;
    };
    // The cases build on each other and their order matters. From 3 units and 5 rooms, the first
    // removes room 1-2. Deleting unit 5 leaves its rooms in place (2 and 4), so they need their
    // own statement (2 and 2). The last matches nothing and must change nothing, without an error.
    const Case cases[] = {
        {u"DELETE * FROM [Vani] WHERE [Riferimento unità]=1 AND [Posizione]=2;", 3, 4},
        {u"DELETE * FROM [Unità immobiliari] WHERE [Riferimento unità]=5;", 2, 4},
        {u"DELETE * FROM [Vani] WHERE [Riferimento unità]=5;", 2, 2},
        {u"DELETE * FROM [Unità immobiliari] WHERE [Riferimento unità]=9;", 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(u(c.sql).toStdString());
        DbLavoro->Execute(u(c.sql));
        EXPECT_EQ(count(u(u"Unità immobiliari")), c.units);
        EXPECT_EQ(count(u(u"Vani")), c.rooms);
    }
}

TEST_F(JobStatements, UnitDynasetIsEdited) {
    auto rs = DbLavoro->OpenRecordset(
        u(u"SELECT * FROM [Unità immobiliari] WHERE [Riferimento unità] = 2;"), dao::dbOpenDynaset);
    ASSERT_GT(rs->RecordCount(), 0);
    rs->MoveFirst();
    rs->Edit();
    rs->SetField(2, QStringLiteral("Interno 2"));
    // Exactly ten characters, the full size of this field; the trailing blanks must survive
    // storing.
    rs->SetField(6, QStringLiteral("X  X      "));
    rs->SetField(3, dao::Value());
    rs->Update();
    rs->Close();
    // Read back through a second recordset, so the values come from the table and not from the
    // edited row.
    auto t = DbLavoro->OpenRecordset(u(u"Unità immobiliari"), dao::dbOpenTable);
    t->setIndex(QStringLiteral("Primarykey"));
    t->Seek(QStringLiteral("="), key(2));
    ASSERT_FALSE(t->NoMatch());
    EXPECT_EQ(t->Fields(2).toString(), QStringLiteral("Interno 2"));
    EXPECT_EQ(t->Fields(6).toString(), QStringLiteral("X  X      "));
    EXPECT_TRUE(t->Fields(3).isNull());
    // A text longer than its field is refused and the row keeps what it held.
    auto again = DbLavoro->OpenRecordset(
        u(u"SELECT * FROM [Unità immobiliari] WHERE [Riferimento unità] = 2;"), dao::dbOpenDynaset);
    again->Edit();
    // The staircase field holds one character. SetField must accept the longer text, since only
    // Update is inside errorOf; the size is enforced when the row is written.
    again->SetField(4, QStringLiteral("AB"));
    EXPECT_EQ(errorOf([&] { again->Update(); }), dao::err::FieldTooSmall);
    auto check = DbLavoro->OpenRecordset(
        u(u"SELECT [Codice scala] FROM [Unità immobiliari] WHERE [Riferimento unità] = 2;"),
        dao::dbOpenSnapshot);
    EXPECT_EQ(check->Fields(0).toString(), QStringLiteral("a"));
}

// The loader's walk: units in key order, the rooms of each found with Seek ">=" and read while
// the unit part of the key matches.
TEST_F(JobStatements, RoomsOfEachUnitBySeek) {
    auto ui = DbLavoro->OpenRecordset(u(u"Unità immobiliari"), dao::dbOpenTable);
    ui->setIndex(QStringLiteral("PrimaryKey"));
    auto vani = DbLavoro->OpenRecordset(u(u"Vani"), dao::dbOpenTable);
    vani->setIndex(QStringLiteral("PrimaryKey"));
    QStringList walk;
    while (!ui->NoMatch() && !ui->Eof()) {
        const QString k = ui->Fields(0).toString();
        // The bare unit key sorts before its longer room keys, so "    1" lands on "    1    1".
        vani->Seek(QStringLiteral(">="), k);
        QStringList rooms;
        // After the seek no key is below k, so <= works as equality here. For unit 1 the walk
        // reads rooms 1 and 2 and stops at "    2    1". A unit without rooms would land on the
        // next unit's first room and get an empty list.
        while (!vani->NoMatch() && !vani->Eof() && vani->Fields(0).toString().left(5) <= k) {
            rooms << QString::number(vani->Fields(2).toInt());
            vani->MoveNext();
        }
        walk << ui->Fields(1).toString() + QLatin1Char(':') + rooms.join(QLatin1Char(','));
        ui->MoveNext();
    }
    EXPECT_EQ(walk, (QStringList{QStringLiteral("1:1,2"), QStringLiteral("2:1"),
                                 QStringLiteral("5:1,3")}));
}

}  // namespace
