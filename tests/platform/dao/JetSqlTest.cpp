/*
 * Checks how Jet SQL becomes SQL that SQLite runs, first as text and then by its results. The
 * first test compares the output of translateSql with expected strings and needs no database. The
 * JetQueries tests take the store of StoreFixture, add six units whose names differ in case,
 * accent or Null, and send Jet statements through OpenRecordset and Execute. The counts and
 * numbers they expect follow from those six rows, so a change to the rows changes the
 * expectations.
 */
#include "StoreFixture.h"
#include "support/Utf16.h"

using namespace dao_test;
namespace err = dao::err;

namespace {

using testing_support::u;

// The comparison is exact, spaces included: dropping the star of DELETE * leaves two spaces
// behind, and the closing semicolon goes. Brackets inside quoted text are not names and stay as
// they are. A double-quoted Jet string becomes a single-quoted one with its apostrophes doubled,
// so "it's" turns into 'it''s'.
TEST(JetSql, TranslatesTheJetForms) {
    struct Case {
        const char16_t* jet;
        const char16_t* sqlite;
    };
    // A GROUP BY without an ORDER BY gains one on the same column; a statement that brings its
    // own, such as ORDER BY a DESC, keeps it unchanged.
    const Case cases[] = {
        {u"DELETE * FROM STAMPA;", u"DELETE  FROM STAMPA"},
        {u"DELETE * FROM [Vani] WHERE [Riferimento unità]=3 AND [Posizione]=2;",
         u"DELETE  FROM \"Vani\" WHERE \"Riferimento unità\"=3 AND \"Posizione\"=2"},
        {u"SELECT Max([Riferimento unità]) AS Max FROM [Unità immobiliari];",
         u"SELECT Max(\"Riferimento unità\") AS Max FROM \"Unità immobiliari\""},
        {u"Select [Livello] FROM [Unità immobiliari] GROUP BY [Livello];",
         u"Select \"Livello\" FROM \"Unità immobiliari\" GROUP BY \"Livello\" ORDER BY "
         u"\"Livello\""},
        {u"SELECT a FROM t GROUP BY a HAVING Count(*) > 1 ORDER BY a DESC",
         u"SELECT a FROM t GROUP BY a HAVING Count(*) > 1 ORDER BY a DESC"},
        {u"SELECT * FROM t WHERE a = \"it's\" & 'x'", u"SELECT * FROM t WHERE a = 'it''s' || 'x'"},
        {u"SELECT UCase(a), LCase([b]), Len(c), Mid(d, 2, 3) FROM t",
         u"SELECT UCase(a), LCase(\"b\"), length(c), substr(d, 2, 3) FROM t"},
        {u"SELECT DISTINCTROW a FROM t", u"SELECT DISTINCT a FROM t"},
        {u"SELECT '[not a name]', \"DELETE * FROM\" FROM t",
         u"SELECT '[not a name]', 'DELETE * FROM' FROM t"},
        {u"SELECT [a\"b] FROM t", u"SELECT \"a\"\"b\" FROM t"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(u(c.jet).toStdString());
        EXPECT_EQ(dao::Database::translateSql(u(c.jet)), u(c.sqlite));
    }
    EXPECT_EQ(errorOf([] { dao::Database::translateSql(QStringLiteral("SELECT 'open")); }),
              err::SyntaxError);
    EXPECT_EQ(errorOf([] { dao::Database::translateSql(QStringLiteral("SELECT [open")); }),
              err::SyntaxError);
}

class JetQueries : public StoreFixture {
protected:
    // The base SetUp has to run first, since it creates the database and the table that addUnit
    // writes to.
    void SetUp() override {
        StoreFixture::SetUp();
        // Rows 1 and 2 differ only in ASCII case, rows 5 and 6 only in the case of an accented
        // letter. The nullptr of row 4 is stored as Null, not as empty text.
        const struct {
            int n;
            const char16_t* nome;
        } rows[] = {{1, u"Primo"}, {2, u"PRIMO"}, {3, u"secondo"},
                    {4, nullptr},  {5, u"Àtrio"}, {6, u"àtrio"}};
        for (const auto& r : rows)
            addUnit(QStringLiteral("%1").arg(r.n, 5), r.n,
                    r.nome ? dao::Value(u(r.nome)) : dao::Value());
    }
};

TEST_F(JetQueries, MaxAsMaxAndGroupsInAscendingOrderIgnoringCase) {
    auto mx =
        db->OpenRecordset(u(u"SELECT Max([Numero]) AS Max FROM [Unità];"), dao::dbOpenSnapshot);
    ASSERT_EQ(mx->RecordCount(), 1);
    EXPECT_EQ(mx->FieldName(0), QStringLiteral("Max"));
    EXPECT_EQ(mx->Fields(0).toInt(), 6);
    // Max over no rows still yields one record, which holds Null, so the count is 1 and not 0.
    auto none = db->OpenRecordset(
        u(u"SELECT Max([Numero]) AS Max FROM [Unità] WHERE [Numero] > 10;"), dao::dbOpenSnapshot);
    ASSERT_EQ(none->RecordCount(), 1);
    EXPECT_TRUE(none->Fields(0).isNull());

    auto groups =
        db->OpenRecordset(u(u"Select [Nome] FROM [Unità] GROUP BY [Nome];"), dao::dbOpenSnapshot);
    QStringList seen;
    // Names are lowered before comparing because either Primo or PRIMO may stand for their merged
    // group. Null sorts ahead of all text.
    while (!groups->Eof()) {
        seen << (groups->Fields(0).isNull() ? QStringLiteral("<null>")
                                            : groups->Fields(0).toString().toLower());
        groups->MoveNext();
    }
    // Letters beyond ASCII compare by their exact code: "Àtrio" and "àtrio" stay two groups.
    EXPECT_EQ(seen, (QStringList{QStringLiteral("<null>"), QStringLiteral("primo"),
                                 QStringLiteral("secondo"), u(u"àtrio"), u(u"àtrio")}));
}

TEST_F(JetQueries, TextComparisonIgnoresLetterCase) {
    auto rs = db->OpenRecordset(u(u"SELECT Numero FROM [Unità] WHERE Nome = ? ORDER BY Numero"),
                                dao::dbOpenSnapshot, {QStringLiteral("pRiMo")});
    ASSERT_EQ(rs->RecordCount(), 2);
    EXPECT_EQ(rs->Fields(0).toInt(), 1);
    auto lower = db->OpenRecordset(u(u"SELECT Numero FROM [Unità] WHERE LCase(Nome) = LCase(?)"),
                                   dao::dbOpenSnapshot, {QStringLiteral("SECONDO")});
    EXPECT_EQ(lower->RecordCount(), 1);
}

TEST_F(JetQueries, LCaseAndUCaseChangeAccentedLettersToo) {
    auto folded = db->OpenRecordset(
        u(u"SELECT Numero FROM [Unità] WHERE LCase(Nome) = LCase(?) ORDER BY Numero"),
        dao::dbOpenSnapshot, {u(u"ÀTRIO")});
    ASSERT_EQ(folded->RecordCount(), 2);
    EXPECT_EQ(folded->Fields(0).toInt(), 5);
    // Row 4 has no name, and UCase passes its Null through instead of turning it into empty text.
    auto upper = db->OpenRecordset(
        u(u"SELECT UCase(Nome), LCase(Nome) FROM [Unità] WHERE Numero IN (4, 6) ORDER BY Numero"),
        dao::dbOpenSnapshot);
    ASSERT_EQ(upper->RecordCount(), 2);
    EXPECT_TRUE(upper->Fields(0).isNull());
    upper->MoveNext();
    EXPECT_EQ(upper->Fields(0).toString(), u(u"ÀTRIO"));
    EXPECT_EQ(upper->Fields(1).toString(), u(u"àtrio"));
}

TEST_F(JetQueries, ExecuteRunsActionStatementsOnly) {
    db->Execute(u(u"DELETE * FROM [UNITÀ] WHERE [Numero]=2;"));
    EXPECT_EQ(count(u(u"Unità")), 5);
    db->Execute(u(u"DELETE * FROM [unità];"));
    EXPECT_EQ(count(u(u"Unità")), 0);
    EXPECT_EQ(errorOf([&] { db->Execute(u(u"SELECT * FROM [Unità]")); }), err::CannotExecuteSelect);
    EXPECT_EQ(errorOf([&] { db->Execute(u(u"DELETE * FROM [Nessuna];")); }), err::ObjectNotFound);
    EXPECT_EQ(errorOf([&] { db->Execute(u(u"DELETE * FORM [Unità];")); }), err::SyntaxError);
    // Two statements in one call must raise, and the table count below shows that the DROP did not
    // take effect.
    EXPECT_NE(errorOf([&] { db->Execute(u(u"DELETE FROM [Unità]; DROP TABLE [Unità]")); }), 0);
    EXPECT_EQ(db->tableDefs().Count(), 2);
}

}  // namespace
