/*
 * Exercises Recordset as a cursor over the "Unità" table: moving, seeking by key, editing, and
 * reading fields as values or as UTF-8 bytes. Tests add units out of key order, open a recordset
 * through units() or OpenRecordset, and compare the Numero column, field 1, with the expected
 * sequence. Table recordsets follow stored order until an index is set, and Seek needs that index.
 * Several tests write through a second recordset or a statement while the first stays positioned,
 * because its next move has to see those writes. Position and edit state carry over from line to
 * line, so the order of calls within a test matters.
 */
#include "StoreFixture.h"
#include "support/Utf16.h"

#include <sqlite3.h>

#include <iterator>

using namespace dao_test;
namespace err = dao::err;

namespace {

using testing_support::u;
// Pads the number with spaces on the left to five characters, the size of Chiave. A space sorts
// before the digits, so text order equals numeric order: "    2" comes before "   12", while the
// bare "2" would come after "12". This holds for numbers from 0 to 99999.
QString key(int n) {
    return QStringLiteral("%1").arg(n, 5);
}

class Recordsets : public StoreFixture {
protected:
    // Units stored out of key order, so stored order and key order differ.
    void addUnits(std::initializer_list<int> numbers) {
        for (int n : numbers)
            addUnit(key(n), n, QStringLiteral("U%1").arg(n));
    }
    // Reads from the current record onwards, not from the first, and leaves the recordset at Eof.
    // Callers can thus check what follows a Seek, but must reposition before reading again.
    std::vector<int> readNumbers(dao::Recordset& rs) {
        std::vector<int> out;
        while (!rs.Eof()) {
            out.push_back(rs.Fields(1).toInt());
            rs.MoveNext();
        }
        return out;
    }
    // Gives a table recordset in key order. Setting the index also places it on the first record,
    // if there is one, so callers may read at once.
    std::unique_ptr<dao::Recordset> units() {
        auto rs = db->OpenRecordset(u(u"Unità"), dao::dbOpenTable);
        rs->setIndex(QStringLiteral("PrimaryKey"));
        return rs;
    }
};

TEST_F(Recordsets, TableInStoredOrderThenInKeyOrder) {
    addUnits({12, 2, 7});
    auto rs = db->OpenRecordset(u(u"Unità"), dao::dbOpenTable);
    EXPECT_EQ(readNumbers(*rs), (std::vector<int>{12, 2, 7}));
    // The recordset is at Eof here; choosing the index takes it back to the first record, now in
    // key order.
    rs->setIndex(QStringLiteral("PrimaryKey"));
    EXPECT_EQ(readNumbers(*rs), (std::vector<int>{2, 7, 12}));
    EXPECT_EQ(rs->RecordCount(), 3);
    // Reaching Eof is allowed, but a further MoveNext from there raises. MoveLast still works from
    // Eof.
    EXPECT_EQ(errorOf([&] { rs->MoveNext(); }), err::NoCurrentRecord);
    EXPECT_EQ(errorOf([&] { rs->Fields(0); }), err::NoCurrentRecord);
    rs->MoveLast();
    EXPECT_EQ(rs->Fields(1).toInt(), 12);
    rs->MovePrevious();
    EXPECT_EQ(rs->Fields(1).toInt(), 7);
    // From 7 the first step back reaches 2 and the second passes the first record, which gives Bof
    // without an error.
    rs->MovePrevious();
    rs->MovePrevious();
    EXPECT_TRUE(rs->Bof());
    // The table has eight fields, 0 to 7. There is no current record at Bof either, yet the error
    // names the field, so the field number is checked before the position.
    EXPECT_EQ(errorOf([&] { rs->Fields(9); }), err::ItemNotFound);
}

TEST_F(Recordsets, EmptyTableIsAtBothEnds) {
    auto rs = units();
    EXPECT_TRUE(rs->Eof());
    EXPECT_TRUE(rs->Bof());
    EXPECT_EQ(rs->RecordCount(), 0);
    EXPECT_EQ(errorOf([&] { rs->MoveFirst(); }), err::NoCurrentRecord);
    EXPECT_EQ(errorOf([&] { rs->MoveLast(); }), err::NoCurrentRecord);
}

TEST_F(Recordsets, SeekComparisons) {
    addUnits({30, 10, 20});
    auto rs = units();
    struct Case {
        const char* op;
        QString key;
        int found;  // 0 = NoMatch
    };
    // With keys 10, 20 and 30 stored, a key between two records goes to the neighbour on the
    // operator's side: ">=" 15 finds 20 and "<=" 25 finds 20. The strict operators skip an equal
    // key, so "<" 20 finds 10 and "<" 10 finds nothing. The last case spells out the padding that
    // key() produces.
    const Case cases[] = {
        {"=", key(20), 20},  {"=", key(15), 0},   {">=", key(15), 20},
        {">=", key(10), 10}, {">=", key(31), 0},  {">", key(20), 30},
        {">", key(30), 0},   {"<=", key(25), 20}, {"<=", key(20), 20},
        {"<", key(20), 10},  {"<", key(10), 0},   {"=", QStringLiteral("   20"), 20},
    };
    // One recordset serves all the cases, so each Seek starts from wherever the previous one
    // ended, a NoMatch included.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.op) + c.key.toStdString());
        rs->Seek(QString::fromLatin1(c.op), c.key);
        EXPECT_EQ(rs->NoMatch(), c.found == 0);
        if (c.found) {
            EXPECT_EQ(rs->Fields(1).toInt(), c.found);
        }
    }
    // After a match the following records come in key order.
    rs->Seek(QStringLiteral(">="), key(11));
    EXPECT_EQ(readNumbers(*rs), (std::vector<int>{20, 30}));
    // Seeks from a found record, forwards and back, each go on in key order from their match.
    rs->Seek(QStringLiteral(">="), key(20));
    rs->MoveNext();
    EXPECT_EQ(rs->Fields(1).toInt(), 30);
    // The current record already is 30, and ">=" must return it instead of stepping on to a later
    // one.
    rs->Seek(QStringLiteral(">="), key(30));
    EXPECT_EQ(rs->Fields(1).toInt(), 30);
    rs->Seek(QStringLiteral(">="), key(1));
    EXPECT_EQ(readNumbers(*rs), (std::vector<int>{10, 20, 30}));
    // Two different refusals: a table recordset without a chosen index lacks something the caller
    // can set, while a snapshot does not support Seek at all.
    auto plain = db->OpenRecordset(u(u"Unità"), dao::dbOpenTable);
    EXPECT_EQ(errorOf([&] { plain->Seek(QStringLiteral("="), key(1)); }), err::NoCurrentIndex);
    auto snap = db->OpenRecordset(u(u"Unità"), dao::dbOpenSnapshot);
    EXPECT_EQ(errorOf([&] { snap->Seek(QStringLiteral("="), key(1)); }), err::NotSupported);
}

TEST_F(Recordsets, SeekIgnoresLetterCaseOfTextKeys) {
    addUnit(QStringLiteral("abc"), 1);
    auto rs = units();
    // The match ignores case, but the field still returns the spelling that was stored.
    rs->Seek(QStringLiteral("="), QStringLiteral("ABC"));
    ASSERT_FALSE(rs->NoMatch());
    EXPECT_EQ(rs->Fields(0).toString(), QStringLiteral("abc"));
}

// A Seek enters the index: its cost does not grow with the table.
TEST_F(Recordsets, SeekGoesThroughTheIndex) {
    // One transaction around the 5000 inserts avoids a commit to disk for each of them.
    db->BeginTrans();
    for (int n = 1; n <= 5000; ++n)
        addUnit(key(n), n % 30000);
    db->CommitTrans();
    auto rs = units();
    const qint64 before = rs->engineSteps();
    for (int n = 4000; n < 4100; ++n) {
        rs->Seek(QStringLiteral(">="), key(n));
        ASSERT_FALSE(rs->NoMatch());
        ASSERT_EQ(rs->Fields(0).toString(), key(n));
    }
    // The average covers 100 seeks together with the reads between them. Integer division makes
    // the check pass for a total below 20000 steps.
    const qint64 perSeek = (rs->engineSteps() - before) / 100;
    EXPECT_LT(perSeek, 200) << "a scan would take thousands of steps";
}

// Seeks ">=" mixed with MoveNext, keys going forwards and back, in any letter case, against a
// recordset that enters the index for every Seek.
TEST_F(Recordsets, SeekAfterReadingOnFindsWhatAFreshSeekFinds) {
    // Letter case is ignored for ASCII while accented letters compare by code, so the stored order
    // is a, AB, ac, B, b1, b2, C, cz, à, àb, numbered 1 to 10. For example "ad" finds B, "d" finds
    // à, the empty key finds a, and "ÿ" lies after the last key and finds nothing.
    const QString stored[] = {u(u"a"),  u(u"AB"), u(u"ac"), u(u"B"), u(u"b1"),
                              u(u"b2"), u(u"C"),  u(u"cz"), u(u"à"), u(u"àb")};
    for (int n = 0; n < static_cast<int>(std::size(stored)); ++n)
        addUnit(stored[n], n + 1);
    const QString keys[] = {u(u""),   u(u"A"),  u(u"aB"), u(u"ab"), u(u"AC"), u(u"ad"), u(u"b"),
                            u(u"B1"), u(u"b3"), u(u"c"),  u(u"CZ"), u(u"d"),  u(u"à"),  u(u"ÿ")};
    auto rs = units();
    auto fresh = units();
    uint32_t seed = 7;
    // A fixed seed repeats the same walk on each run, so a failing step can be reproduced. The
    // shift drops the lowest bits, which repeat after short cycles in a generator of this form.
    auto next = [&seed](size_t n) { return ((seed = seed * 1103515245u + 12345u) >> 8) % n; };
    for (int step = 0; step < 3000; ++step) {
        // About two steps in three read on and the rest seek. At Eof the walk has to seek, as
        // MoveNext would raise there.
        if (!rs->Eof() && next(3) != 0) {
            rs->MoveNext();
            fresh->MoveNext();
        } else {
            const QString& k = keys[next(std::size(keys))];
            SCOPED_TRACE(k.toStdString());
            rs->Seek(QStringLiteral(">="), k);
            // Going to the first record before the Seek breaks the run of reading on, so this
            // recordset is the reference for the one that seeks from where it stands.
            fresh->MoveFirst();
            fresh->Seek(QStringLiteral(">="), k);
            ASSERT_EQ(rs->NoMatch(), fresh->NoMatch());
        }
        ASSERT_EQ(rs->Eof(), fresh->Eof()) << "step " << step;
        if (!rs->Eof()) {
            ASSERT_EQ(rs->Fields(1).toInt(), fresh->Fields(1).toInt()) << step;
        }
        // A reader of the key on some records only, as the key read is kept for the next Seek.
        if (!rs->Eof() && next(2) == 0) {
            ASSERT_EQ(rs->FieldUtf8(0).toByteArray(), fresh->FieldUtf8(0).toByteArray());
        }
    }
}

// What was written since the last Seek can lie between the record left and the current one.
TEST_F(Recordsets, SeekAfterReadingOnSeesRecordsWrittenMeanwhile) {
    addUnits({10, 30, 50});
    auto rs = units();
    rs->Seek(QStringLiteral(">="), key(10));
    rs->MoveNext();
    ASSERT_EQ(rs->Fields(1).toInt(), 30);
    // Key 20 now lies between the record left, 10, and the current one, 30. Answering the Seek for
    // 15 from those two remembered records would return 30 and miss it.
    addUnit(key(20), 20);
    rs->Seek(QStringLiteral(">="), key(15));
    ASSERT_FALSE(rs->NoMatch());
    EXPECT_EQ(rs->Fields(1).toInt(), 20);

    rs->MoveNext();
    ASSERT_EQ(rs->Fields(1).toInt(), 30);
    // The reverse case: the current record itself disappears. From 25 the Seek has to pass over
    // the deleted 30 and land on 50.
    db->Execute(QStringLiteral("DELETE FROM [Unità] WHERE Numero = 30"));
    rs->Seek(QStringLiteral(">="), key(25));
    ASSERT_FALSE(rs->NoMatch());
    EXPECT_EQ(rs->Fields(1).toInt(), 50);
}

TEST_F(Recordsets, SeekAfterReadingOnSeesARolledBackWrite) {
    addUnits({10, 30});
    db->BeginTrans();
    addUnit(key(20), 20);
    auto rs = units();
    rs->Seek(QStringLiteral(">="), key(10));
    rs->MoveNext();
    ASSERT_EQ(rs->Fields(1).toInt(), 20);
    // The recordset stands on 20, a record the rollback removes while the recordset stays open.
    // Units 10 and 30 were written before the transaction and remain, so seeking 15 must give 30.
    db->Rollback();
    rs->Seek(QStringLiteral(">="), key(15));
    ASSERT_FALSE(rs->NoMatch());
    EXPECT_EQ(rs->Fields(1).toInt(), 30);
}

TEST_F(Recordsets, AddNewKeepsTheCurrentRecord) {
    addUnits({1, 3});
    auto rs = units();
    // Standing on 3 makes the outcome visible: the new record 2 sorts before it, and after Update
    // the current record is 3 again, not the added one.
    rs->MoveLast();
    rs->AddNew();
    rs->SetField(0, key(2));
    rs->SetField(1, 2);
    EXPECT_EQ(rs->Fields(1).toInt(), 2);  // the edit buffer
    rs->Update();
    EXPECT_EQ(rs->Fields(1).toInt(), 3);
    rs->MoveFirst();
    EXPECT_EQ(readNumbers(*rs), (std::vector<int>{1, 2, 3}));
}

TEST_F(Recordsets, EditUpdateAndDelete) {
    addUnits({1, 2, 3});
    auto rs = units();
    rs->Seek(QStringLiteral("="), key(2));
    rs->Edit();
    rs->SetField(2, QStringLiteral("due"));
    rs->SetField(3, dao::Value());
    rs->Update();
    EXPECT_EQ(rs->Fields(2).toString(), QStringLiteral("due"));
    rs->MoveNext();
    EXPECT_EQ(rs->Fields(1).toInt(), 3);

    rs->Seek(QStringLiteral("="), key(2));
    rs->Delete();
    // The deleted record stays current but unreadable until the next move; MoveNext then continues
    // from its place in key order to 3.
    EXPECT_EQ(errorOf([&] { rs->Fields(0); }), err::RecordDeleted);
    rs->MoveNext();
    EXPECT_EQ(rs->Fields(1).toInt(), 3);
    EXPECT_EQ(rs->RecordCount(), 2);

    EXPECT_EQ(errorOf([&] { rs->SetField(2, QStringLiteral("x")); }), err::UpdateWithoutEdit);
    EXPECT_EQ(errorOf([&] { rs->Update(); }), err::UpdateWithoutEdit);
    rs->Edit();
    rs->SetField(2, QStringLiteral("tre"));
    // CancelUpdate drops the buffer, so the field reads as stored again.
    rs->CancelUpdate();
    EXPECT_EQ(rs->Fields(2).toString(), QStringLiteral("U3"));
}

TEST_F(Recordsets, EditedKeyMovesTheRecordInKeyOrder) {
    addUnits({1, 2, 3});
    auto rs = units();
    rs->Edit();
    rs->SetField(0, key(9));
    // The record keeps its Numero of 1 but now sorts last, and it stays current at its new place.
    // The first MoveNext therefore reaches Eof and the second one raises.
    rs->Update();
    EXPECT_EQ(rs->Fields(0).toString(), key(9));
    EXPECT_EQ(errorOf([&] {
                  rs->MoveNext();
                  rs->MoveNext();
              }),
              err::NoCurrentRecord);
    rs->MoveFirst();
    EXPECT_EQ(readNumbers(*rs), (std::vector<int>{2, 3, 1}));
}

TEST_F(Recordsets, WritesWhileARecordsetIsPositionedReachTheFile) {
    addUnits({1, 2});
    auto rs = units();
    rs->MoveFirst();  // a live statement on the table
    rs->Edit();
    rs->SetField(2, QStringLiteral("scritto"));
    rs->Update();
    // A separate connection sees only committed data. Finding the new name there proves that
    // Update does not leave its write pending while the recordset still holds a record.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open_v2(path.toUtf8().constData(), &other, SQLITE_OPEN_READONLY, nullptr),
              SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(other, "SELECT \"Nome\" FROM \"Unità\" WHERE \"Numero\" = 1", -1,
                                 &st, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    // The text belongs to the statement and must be compared before the finalize; the statement in
    // turn has to be finalized before the connection can close.
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "scritto");
    sqlite3_finalize(st);
    sqlite3_close(other);
}

TEST_F(Recordsets, DynasetOfAQueryCanBeEdited) {
    addUnits({1, 3, 5});
    auto rs =
        db->OpenRecordset(u(u"SELECT * FROM [Unità] WHERE [Numero] = 3;"), dao::dbOpenDynaset);
    ASSERT_EQ(rs->RecordCount(), 1);
    rs->MoveFirst();
    rs->Edit();
    rs->SetField(2, QStringLiteral("tre"));
    rs->Update();
    rs->Close();
    // An independent recordset reads the table again, which shows that the edit reached the table
    // and not just the dynaset.
    auto check = units();
    check->Seek(QStringLiteral("="), key(3));
    EXPECT_EQ(check->Fields(2).toString(), QStringLiteral("tre"));

    auto none =
        db->OpenRecordset(u(u"SELECT * FROM [Unità] WHERE [Numero] = 4;"), dao::dbOpenDynaset);
    EXPECT_EQ(none->RecordCount(), 0);
    EXPECT_TRUE(none->Eof());
    EXPECT_EQ(errorOf([&] { none->Edit(); }), err::NoCurrentRecord);

    auto snap = db->OpenRecordset(u(u"SELECT * FROM [Unità]"), dao::dbOpenSnapshot);
    EXPECT_EQ(errorOf([&] { snap->Edit(); }), err::NotUpdatable);
    // A group stands for no single stored row, so even a dynaset of it refuses Edit.
    auto grouped =
        db->OpenRecordset(u(u"SELECT Nome FROM [Unità] GROUP BY Nome"), dao::dbOpenDynaset);
    EXPECT_EQ(errorOf([&] { grouped->Edit(); }), err::NotUpdatable);
}

TEST_F(Recordsets, DynasetAddNewAndRefusal) {
    addUnits({1});
    auto rs = db->OpenRecordset(u(u"SELECT * FROM [Unità]"), dao::dbOpenDynaset);
    rs->AddNew();
    rs->SetField(0, key(1));
    rs->SetField(1, 9);
    // A refused Update leaves the edit to the caller, who cancels it here before starting the next
    // AddNew.
    EXPECT_EQ(errorOf([&] { rs->Update(); }), err::DuplicateKey);
    rs->CancelUpdate();
    rs->AddNew();
    rs->SetField(0, key(2));
    rs->SetField(1, 2);
    rs->Update();
    EXPECT_EQ(rs->RecordCount(), 2);
    EXPECT_EQ(count(u(u"Unità")), 2);
}

TEST_F(Recordsets, ValuesFromTheUserAreBoundNeverSpliced) {
    // Spliced into a statement, this text would end the literal and drop the table. Bound to a
    // parameter it is an ordinary value: it matches no name, is stored in Note as it stands, and
    // both tables remain.
    const QString hostile = QStringLiteral("x'; DROP TABLE \"Unità\"; --");
    addUnit(key(1), 1, QStringLiteral("O'Brien"));
    auto rs = db->OpenRecordset(u(u"SELECT Numero FROM [Unità] WHERE Nome = ?"),
                                dao::dbOpenSnapshot, {hostile});
    EXPECT_EQ(rs->RecordCount(), 0);
    db->Execute(u(u"UPDATE [Unità] SET Note = ? WHERE Nome = ?"),
                {hostile, QStringLiteral("o'brien")});
    auto check = db->OpenRecordset(u(u"Unità"), dao::dbOpenSnapshot);
    EXPECT_EQ(check->Fields(6).toString(), hostile);
    EXPECT_EQ(db->tableDefs().Count(), 2);
    // One placeholder and an empty list of values raise an error.
    EXPECT_EQ(errorOf([&] { db->Execute(u(u"DELETE FROM [Unità] WHERE Numero = ?"), {}); }), 3061);
}

// What every reader of FieldUtf8 relies on: the bytes of the field's text, Null apart from "".
void expectUtf8OfEveryField(const dao::Recordset& rs) {
    for (int f = 0; f < rs.FieldCount(); ++f) {
        SCOPED_TRACE(rs.FieldName(f).toStdString());
        const dao::Value value = rs.Fields(f);
        const QByteArrayView text = rs.FieldUtf8(f);
        EXPECT_EQ(rs.FieldIsNull(f), value.isNull());
        // Null and empty text have the same bytes, none, so the comparison of contents below
        // cannot tell them apart; this check does.
        EXPECT_EQ(text.isNull(), value.isNull());
        EXPECT_EQ(text.toByteArray(), value.toString().toUtf8());
    }
    // The whole record in one call, and any stretch of it, reads as field by field.
    std::vector<QByteArrayView> row(static_cast<size_t>(rs.FieldCount()));
    rs.FieldsUtf8(0, rs.FieldCount(), row.data());
    for (int f = 0; f < rs.FieldCount(); ++f) {
        EXPECT_EQ(row[f].isNull(), rs.FieldUtf8(f).isNull()) << f;
        EXPECT_EQ(row[f].toByteArray(), rs.FieldUtf8(f).toByteArray()) << f;
    }
    // Output starts at index 0 whatever the first field is: reading two fields from field 1 puts
    // field 2 into two[1].
    QByteArrayView two[2];
    rs.FieldsUtf8(1, 2, two);
    EXPECT_EQ(two[1].toByteArray(), rs.FieldUtf8(2).toByteArray());
}

TEST_F(Recordsets, FieldUtf8GivesTheTextOfEveryKindOfField) {
    // Record 1 has a Null name, record 2 an empty one and record 3 one with two- and three-byte
    // characters. The edits below add a number, dates, text with a line break and doubles.
    addUnit(key(1), 1);
    addUnit(key(2), 2, QString());
    addUnit(key(3), 3, u(u"Città è €"));
    {
        auto rs = units();
        rs->Seek(QStringLiteral("="), key(2));
        rs->Edit();
        rs->SetField(2, QStringLiteral(""));
        rs->SetField(4, 123456);
        rs->SetField(5, QDateTime(QDate(2011, 3, 5), QTime(0, 0)));
        rs->SetField(6, u(u"più righe\r\ncon ü"));
        rs->SetField(7, 2.5);
        rs->Update();
        rs->Seek(QStringLiteral("="), key(3));
        rs->Edit();
        rs->SetField(7, 3.0);
        rs->SetField(5, QDateTime(QDate(1999, 12, 31), QTime(23, 59, 58)));
        rs->Update();
    }
    const auto check = [&](dao::Recordset& rs) {
        while (!rs.Eof()) {
            expectUtf8OfEveryField(rs);
            rs.MoveNext();
        }
    };
    {
        SCOPED_TRACE("table");
        // The temporary recordset lives until the end of the full statement, so the reference is
        // valid throughout the check.
        check(*units());
    }
    for (int type : {dao::dbOpenDynaset, dao::dbOpenSnapshot}) {
        SCOPED_TRACE(type);
        check(*db->OpenRecordset(u(u"SELECT * FROM [Unità] ORDER BY Chiave"), type));
    }

    auto rs = units();
    EXPECT_TRUE(rs->FieldUtf8(2).isNull());
    rs->MoveNext();
    EXPECT_FALSE(rs->FieldUtf8(2).isNull());
    EXPECT_TRUE(rs->FieldUtf8(2).isEmpty());
    EXPECT_EQ(rs->FieldUtf8(7), QByteArrayView("2.5"));
    rs->MoveNext();
    // The expected text is spelled as bytes: à is c3 a0, è is c3 a8 and the euro sign e2 82 ac. A
    // whole number in a Double reads without decimals, 3.0 as "3".
    EXPECT_EQ(rs->FieldUtf8(2), QByteArrayView("Citt\xc3\xa0 \xc3\xa8 \xe2\x82\xac"));
    EXPECT_EQ(rs->FieldUtf8(7), QByteArrayView("3"));
}

TEST_F(Recordsets, FieldsUtf8RaisesBeforeReadingAnything) {
    addUnit(key(1), 1, u(u"Uno"));
    auto rs = units();
    QByteArrayView out[3] = {QByteArrayView("x"), QByteArrayView("x"), QByteArrayView("x")};
    // Three fields from 6 would reach field 8, one past the last. Fields 6 and 7 exist, yet
    // nothing may be written, so the output still holds its "x".
    EXPECT_EQ(errorOf([&] { rs->FieldsUtf8(6, 3, out); }), err::ItemNotFound);
    EXPECT_EQ(errorOf([&] { rs->FieldsUtf8(-1, 2, out); }), err::ItemNotFound);
    EXPECT_EQ(out[0], QByteArrayView("x"));
    rs->AddNew();
    rs->SetField(2, u(u"Nuovo"));
    // During AddNew the views come from the edit buffer, where a field not yet set reads as Null.
    rs->FieldsUtf8(1, 2, out);
    EXPECT_TRUE(out[0].isNull());
    EXPECT_EQ(out[1], QByteArrayView("Nuovo"));
    rs->CancelUpdate();
    rs->MoveNext();
    EXPECT_EQ(errorOf([&] { rs->FieldsUtf8(0, 2, out); }), err::NoCurrentRecord);
}

TEST_F(Recordsets, FieldUtf8FollowsTheCurrentRecord) {
    addUnits({1, 2, 3});
    auto rs = units();
    // Views of several fields of one record hold together, also after Fields reads them.
    const QByteArrayView chiave = rs->FieldUtf8(0);
    const QByteArrayView nome = rs->FieldUtf8(2);
    // Numero is an integer that has to be turned into text, and doing so must not disturb the two
    // views taken before it. Asking for the same field again further down must not disturb this
    // view either.
    const QByteArrayView numero = rs->FieldUtf8(1);
    rs->Fields(0);
    rs->Fields(1);
    EXPECT_EQ(chiave, key(1).toUtf8());
    EXPECT_EQ(nome, QByteArrayView("U1"));
    EXPECT_EQ(numero, QByteArrayView("1"));
    EXPECT_EQ(rs->FieldUtf8(1), QByteArrayView("1"));
    EXPECT_EQ(numero, QByteArrayView("1"));

    rs->MoveNext();
    EXPECT_EQ(rs->FieldUtf8(2), QByteArrayView("U2"));
    rs->Seek(QStringLiteral(">="), key(3));
    EXPECT_EQ(rs->FieldUtf8(2), QByteArrayView("U3"));
    EXPECT_EQ(rs->FieldUtf8(1), QByteArrayView("3"));

    rs->Seek(QStringLiteral("="), key(2));
    rs->Edit();
    rs->SetField(2, u(u"né"));
    // While an edit is open the bytes follow the buffer at each SetField, to Null and back, and
    // after Update they match what was stored.
    EXPECT_EQ(rs->FieldUtf8(2), QByteArrayView("n\xc3\xa9"));
    rs->SetField(2, dao::Value());
    EXPECT_TRUE(rs->FieldUtf8(2).isNull());
    EXPECT_TRUE(rs->FieldIsNull(2));
    rs->SetField(2, u(u"sì"));
    rs->Update();
    EXPECT_EQ(rs->FieldUtf8(2), QByteArrayView("s\xc3\xac"));
    EXPECT_EQ(rs->FieldUtf8(0), key(2).toUtf8());
    rs->MoveNext();
    EXPECT_EQ(rs->FieldUtf8(2), QByteArrayView("U3"));

    EXPECT_EQ(errorOf([&] { rs->FieldUtf8(99); }), err::ItemNotFound);
    rs->MoveNext();
    EXPECT_EQ(errorOf([&] { rs->FieldUtf8(0); }), err::NoCurrentRecord);
    EXPECT_EQ(errorOf([&] { rs->FieldIsNull(0); }), err::NoCurrentRecord);
    rs->MoveFirst();
    rs->Delete();
    EXPECT_EQ(errorOf([&] { rs->FieldUtf8(0); }), err::RecordDeleted);
}

}  // namespace
