/*
 * Checks the rows that RigheElencoUI lists for a job under an optional staircase and an optional
 * level, and how TestoFiltro turns a combo choice into such a filter. An absent filter leaves its
 * field unchecked. Rows are tab-separated texts with the unit number first, which numeri cuts out
 * when the cells do not matter.
 */
#include "entry/building/UnitList.h"
#include "support/Utf16.h"

#include "support/TempJob.h"

#include <gtest/gtest.h>

namespace {

using testing_support::TempJob;
using testing_support::Value;

using testing_support::u;

// The unit numbers of the rows.
QStringList numeri(const QStringList& righe) {
    QStringList out;
    for (const QString& r : righe)
        out << r.section(u'\t', 0, 0);
    return out;
}

// Six units added out of key order, with codes and levels that differ in letter case. Unit 3 has a
// Null code and unit 6 a Null level.
class UnitListTest : public ::testing::Test {
protected:
    void SetUp() override {
        job.addUnit({5, Value(u"Quinta"_qs), Value(u"1"_qs), Value(u"A"_qs)});
        job.addUnit({1, Value(u"Prima"_qs), Value(u"terra"_qs), Value(u"A"_qs)});
        job.addUnit({2, Value(u"Seconda"_qs), Value(u"1"_qs), Value(u"a"_qs)});
        job.addUnit({3, {}, Value(u"1"_qs)});
        job.addUnit({4, {}, Value(u(u"Àttico")), Value(u"B"_qs)});
        job.addUnit({6, {}, {}, Value(u"B"_qs)});
    }
    TempJob job;
};

TEST_F(UnitListTest, FiltersAloneAndTogetherIgnoringLetterCase) {
    const struct {
        const char* what;
        std::optional<QString> scala, livello;
        QStringList attesi;
    } cases[] = {
        {"no filter", {}, {}, {u"1"_qs, u"2"_qs, u"3"_qs, u"4"_qs, u"5"_qs, u"6"_qs}},
        {"staircase A takes a too", u"A"_qs, {}, {u"1"_qs, u"2"_qs, u"5"_qs}},
        {"staircase b", u"b"_qs, {}, {u"4"_qs, u"6"_qs}},
        {"level 1 leaves out Null codes only where asked",
         {},
         u"1"_qs,
         {u"2"_qs, u"3"_qs, u"5"_qs}},
        {"both", u"A"_qs, u"1"_qs, {u"2"_qs, u"5"_qs}},
        {"accented level in the other case", {}, u(u"àTTICO"), {u"4"_qs}},
        {"nothing matches", u"C"_qs, {}, {}},
        {"blanks count in the text", u"A "_qs, {}, {}},
    };
    // With both filters a unit must pass each: A gives 1, 2, 5 and level 1 gives 2, 3, 5, so 2 and
    // 5 remain.
    for (const auto& c : cases)
        EXPECT_EQ(numeri(RigheElencoUI(job.db(), c.scala, c.livello)), c.attesi) << c.what;
}

TEST_F(UnitListTest, AFilterTextIsAValueNotPartOfTheQuery) {
    // Pasted into the query, the quote would close the literal and '1'='1' would let the units
    // through. Compared as a value, it equals no code.
    const QString iniezione = u"A' OR '1'='1"_qs;
    EXPECT_TRUE(RigheElencoUI(job.db(), iniezione, {}).isEmpty());
    EXPECT_TRUE(RigheElencoUI(job.db(), {}, u"1\") OR (1=1"_qs).isEmpty());
}

TEST(UnitListRows, CellsOfTheFieldsAndOfTheTableFlags) {
    TempJob job;
    job.addUnit({1, Value(u"Prima"_qs), Value(u"terra"_qs), Value(u"A"_qs), Value(u"3.10"_qs),
                 Value(u"X  X      "_qs)});
    job.addUnit({2, {}, {}, {}, {}, Value(u"X"_qs)});
    job.addUnit({3});
    // Five field cells come first, then one cell for each character of a ten-place flags text. A
    // short text is filled up with empty cells, but a Null one adds none, so unit 3 ends after
    // five cells.
    EXPECT_EQ(RigheElencoUI(job.db(), {}, {}),
              (QStringList{u"1\tPrima\tterra\tA\t3.10\tX\t \t \tX\t \t \t \t \t \t "_qs,
                           u"2\t\t\t\t\tX\t\t\t\t\t\t\t\t\t"_qs, u"3\t\t\t\t"_qs}));
}

TEST(UnitListFilter, OnlyAChosenEntryWithTextFilters) {
    const struct {
        int indice;
        const char16_t* testo;
        std::optional<QString> atteso;
    } cases[] = {{-1, u"A", std::nullopt}, {0, u" ", std::nullopt}, {0, u"A", std::nullopt},
                 {2, u"  ", std::nullopt}, {1, u"A", u"A"_qs},      {3, u" b ", u" b "_qs}};
    // Entry 0 gives no filter even with the text "A". A text that passes keeps its blanks: " b "
    // is not trimmed.
    for (const auto& c : cases)
        EXPECT_EQ(TestoFiltro(c.indice, u(c.testo)), c.atteso) << c.indice;
}

}  // namespace
