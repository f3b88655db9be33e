/*
 * Checks the way from room consistencies to thousandths: unit totals, columns that share out 1000,
 * special tables and the staircase columns with their floor index. The data comes from
 * CalcBuilder, without a database. CalcolaTotaliUI has to run first wherever the unit totals serve
 * as weights, and the staircase tests call AzzeraScale before CalcolaScala. The results land in
 * columns of the same CalcData, which later calls overwrite, so a test reads them straight after
 * the call. The last test compares the direct rounding of a share with the result of formatting it
 * as report text and reading it back.
 */
#include "calc/Thousandths.h"

#include "calc/CalcBuilder.h"
#include "common/NumberText.h"
#include "platform/RuntimeError.h"

#include <gtest/gtest.h>

#include <cmath>

#include <QString>

#include <random>
#include <utility>
#include <vector>

using calc_test::CalcBuilder;
using calc_test::M;

namespace {

// Drops the unused element 0 so that a column can be compared with a plain list. The column must
// hold at least n + 1 elements.
std::vector<Millesimi> Column(const std::vector<Millesimi>& a, int n) {
    return std::vector<Millesimi>(a.begin() + 1, a.begin() + 1 + n);
}

std::vector<Millesimi> Ms(std::initializer_list<double> values) {
    std::vector<Millesimi> out;
    for (double v : values)
        out.push_back(M(v));
    return out;
}

}  // namespace

// The rooms are Singles and the sum is a double, so the expected value adds double(0.1f) and its
// fellows; adding 0.1, 0.2 and 0.3 as doubles would give a slightly different figure.
TEST(UnitTotals, SumEveryRoomInDoublePrecisionAndGiveZeroWithoutRooms) {
    CalcBuilder b;
    b.unit(0.1).room(1, 0.2f).room(1, 0.3f);
    b.d.AggiungiUnita();  // no rooms
    CalcolaTotaliUI(b.d);
    EXPECT_EQ(b.d.ConsTotaleUI[1], double(0.1f) + double(0.2f) + double(0.3f));
    EXPECT_EQ(b.d.ConsTotaleUI[2], 0.0);
}

struct ColumnCase {
    const char* name;
    std::vector<double> weights;
    std::vector<Millesimi> expected;
};

// Each share is rounded by itself, then the first of the largest takes what is missing or in
// excess. Six shares of 166.667 make 1000.002, so the first drops to 166.665. With weights 1, 1,
// 2, 2, 1 the sum is 999.999, and the third unit, the first of the two largest, rises to 285.715.
TEST(ThousandthsColumn, AddsUpWithTheResidueOnTheFirstLargestShare) {
    const std::vector<ColumnCase> cases = {
        {"three equal units", {1, 1, 1}, Ms({333.334, 333.333, 333.333})},
        {"six equal units",
         {5, 5, 5, 5, 5, 5},
         Ms({166.665, 166.667, 166.667, 166.667, 166.667, 166.667})},
        {"one and two", {1, 2}, Ms({333.333, 666.667})},
        {"half rounds away from zero, then the largest is lowered",
         {250.0005, 749.9995},
         Ms({250.001, 749.999})},
        {"largest not first", {1, 1, 2, 2, 1}, Ms({142.857, 142.857, 285.715, 285.714, 142.857})},
        {"all zero", {0, 0, 0}, Ms({0, 0, 0})},
        {"a single unit", {7.5}, Ms({1000})},
        {"zero weight beside others", {0, 3}, Ms({0, 1000})},
    };
    for (const ColumnCase& c : cases) {
        SCOPED_TRACE(c.name);
        CalcBuilder b;
        // Element 0 is a placeholder, since units count from 1. The weights go in separately as
        // doubles because a room would round 250.0005 to a Single and the tie would be lost;
        // b.unit(w) only provides the number of units.
        std::vector<double> pesi = {0};
        double totale = 0;
        for (double w : c.weights) {
            b.unit(w);
            pesi.push_back(w);
            totale += w;
        }
        std::vector<Millesimi> colonna;
        // The flags mark each unit as a member. The total is handed over, not summed inside, so it
        // has to match the weights of the members for the column to reach 1000.
        CalcolaColonna(b.d, std::vector<char>(pesi.size(), 1), pesi, totale, ModelloMillGenerali(),
                       colonna);
        EXPECT_EQ(Column(colonna, b.d.NumUnita), c.expected);
    }
}

// Unit 4 starts with a room of 0 and gets two of 3, so the totals are 2, 2, 2 and 6. The shares
// 166.667 three times and 500 make 1000.001, and the excess comes off the largest, leaving
// 499.999.
TEST(GeneralThousandths, ShareTheUnitTotalsOfAllUnits) {
    CalcBuilder b;
    b.units({2, 2, 2, 0});
    b.room(4, 3.0f).room(4, 3.0f);
    CalcolaTotaliUI(b.d);
    CalcolaMillGenerali(b.d);
    EXPECT_EQ(Column(b.d.MillGenerali, 4), Ms({166.667, 166.667, 166.667, 499.999}));
}

// The column is also cleared for units outside it: unit 2 gets 0 although it has a weight of its
// own.
TEST(ThousandthsColumn, NonMembersGetZeroAndNoResidueWhenNoShareIsPositive) {
    CalcBuilder b;
    b.units({1, 1, 1, 1});
    CalcolaTotaliUI(b.d);
    // Starts out filled with 99, so a place that the calculation fails to write can't pass for a
    // zero.
    std::vector<Millesimi> colonna(5, M(99));
    CalcolaColonna(b.d, {0, 1, 0, 1, 1}, b.d.ConsTotaleUI, 3.0, ModelloMillColonna(), colonna);
    EXPECT_EQ(Column(colonna, 4), Ms({333.334, 0, 333.333, 333.333}));

    // A negative total: every share is negative, so no unit is kept for the residue.
    CalcolaColonna(b.d, {0, 1, 1, 0, 0}, {0, -1, -2, 0, 0}, 3.0, ModelloMillColonna(), colonna);
    EXPECT_EQ(Column(colonna, 4), Ms({-333.333, -666.667, 0, 0}));
}

// Checks one share alone, without any residue. 1 / 2000000 x 1000 = 0.0005 has to become 0.001,
// where rounding half to even would give 0; negative shares mirror this.
TEST(ThousandthsColumn, ShareRoundsHalfAwayFromZero) {
    struct Case {
        double peso, totale;
        Millesimi expected;
    };
    const std::vector<Case> cases = {
        {1, 2000000, M(0.001)},    // 0.0005
        {-1, 2000000, M(-0.001)},  // -0.0005
        {1, 2500000, M(0.0)},      // 0.0004
        {2, 3, M(666.667)},        // 666.6666...
        {1, 3, M(333.333)},        //
        {1, 7, M(142.857)},
        // wider than the column's template: still the whole share, rounded to three decimals
        {12345, 1, M(12345000.0)},
        {-200, 1, M(-200000.0)},
        {1000, 0.007, M(142857142.857)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.peso << " / " << c.totale);
        // The template passed in describes a printed column, but a share wider than it must keep
        // its full value.
        EXPECT_EQ(QuotaMillesimi(c.peso, c.totale, ModelloMillColonna()), c.expected);
    }
}

// The flag has to match exactly: small x counts like a blank. In table 1 units 1 and 2 are members
// with 10 and 30, hence 250 and 750.
TEST(SpecialTables, OnlyACapitalXMakesAMember) {
    CalcBuilder b;
    b.tables(3);
    b.unit(10, {}, 0, QStringLiteral("X x"));
    b.unit(30, {}, 0, QStringLiteral("Xx "));
    b.unit(60, {}, 0, QStringLiteral(" X "));
    CalcolaTotaliUI(b.d);

    // Each call rewrites MillTabella as a whole, so a table has to be read before the next one is
    // computed.
    CalcolaMillTabella(b.d, 1);
    EXPECT_EQ(Column(b.d.MillTabella, 3), Ms({250, 750, 0}));
    EXPECT_TRUE(MembroTabella(b.d, 1, 1));
    EXPECT_FALSE(MembroTabella(b.d, 2, 2));

    CalcolaMillTabella(b.d, 2);
    EXPECT_EQ(Column(b.d.MillTabella, 3), Ms({0, 0, 1000}));

    CalcolaMillTabella(b.d, 3);  // only small x or blanks
    // A table without members gives a column of zeros; there is no total to divide by and no share
    // to take a residue.
    EXPECT_EQ(Column(b.d.MillTabella, 3), Ms({0, 0, 0}));
}

// Each code is listed once, and codes that are empty or only blanks are left out. Membership is
// stricter: the unit with code "" belongs to the empty code, but the one with " " does not.
TEST(Staircases, ListedInOrderOfFirstAppearanceWithoutBlankCodes) {
    CalcBuilder b;
    for (const char* s : {"B", "A", "B", "", " ", "C", "A"})
        b.unit(1, QString::fromLatin1(s));
    EXPECT_EQ(ElencoScale(b.d), (QStringList{u"B"_qs, u"A"_qs, u"C"_qs}));
    EXPECT_TRUE(MembroScala(b.d, 4, QString()));
    EXPECT_FALSE(MembroScala(b.d, 5, QString()));
}

// The weight is the percent divided by 100, taken from the first line whose code matches without
// regard to case: "A" finds the line "a" with 30 and never reaches the 80. Blank, zero and
// unreadable percents, as well as unknown codes, give 0.5. There is no upper limit at 1, since 150
// gives 1.5. The comma counts as a decimal point here ("12,5" is 0.125), unlike in the figures the
// loader reads.
TEST(Staircases, WeightOfTheFloorColumnComesFromTheFirstLineOfTheCode) {
    const RigheScale righe = {
        {u"a"_qs, u"Scala A"_qs, u"30"_qs},
        {u"A"_qs, u"altra"_qs, u"80"_qs},
        {u"B"_qs, {}, u" "_qs},
        {u"C"_qs, {}, u"0"_qs},
        {u"D"_qs, {}, u"150"_qs},
        {u"E"_qs, {}, u"12,5"_qs},
        {u"F"_qs, {}, u"abc"_qs},
        {QString(), {}, u"20"_qs},
    };
    struct Case {
        const char* code;
        float w;
    };
    const std::vector<Case> cases = {{"A", 0.3f}, {"a", 0.3f}, {"B", 0.5f},
                                     {"C", 0.5f}, {"D", 1.5f}, {"E", 0.125f},
                                     {"F", 0.5f}, {"Z", 0.5f}, {"", 0.2f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(PesoPiano(righe, QString::fromLatin1(c.code)), c.w);
    }
    EXPECT_EQ(PesoPiano({}, u"A"_qs), 0.5f);
    // The search can find nothing and then gives a null pointer, so the result is tested before it
    // is followed.
    ASSERT_NE(TrovaRigaScala(righe, u"A"_qs), nullptr);
    EXPECT_EQ(TrovaRigaScala(righe, u"A"_qs)->Descrizione, u"Scala A"_qs);
}

namespace {

// Staircase A: one unit of 60 on floor 2, two of 20 on floor 1; a unit of staircase B between.
CalcBuilder WorkedStaircase() {
    CalcBuilder b;
    b.unit(60, u"A"_qs, 2);
    b.unit(50, u"B"_qs, 3);
    b.unit(20, u"A"_qs, 1);
    b.unit(20, u"A"_qs, 1);
    // The totals are already computed on return, so a caller goes straight on to AzzeraScale and
    // CalcolaScala.
    CalcolaTotaliUI(b.d);
    return b;
}

}  // namespace

// The simple index is the unit's total times its floor height: 60 x 2 = 120 and 20 x 1 = 20. The
// proportional one multiplies the height by the unit's share of its own floor: 60/60 x 2 = 2 and
// 20/40 x 1 = 0.5. MILL.PIANO then shares 1000 by these indexes. With 2, 0.5 and 0.5 the rounded
// shares make 1000.001, so the first becomes 666.666. The unit of staircase B counts in neither.
TEST(Staircases, FloorIndexBothVariantsWithTheWorkedFigures) {
    struct Case {
        bool proporzionale;
        std::vector<float> indici;
        std::vector<Millesimi> piano;
    };
    const std::vector<Case> cases = {
        {true, {2, 0, 0.5f, 0.5f}, Ms({666.666, 0, 166.667, 166.667})},
        {false, {120, 0, 20, 20}, Ms({750, 0, 125, 125})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.proporzionale);
        CalcBuilder b = WorkedStaircase();
        AzzeraScale(b.d);
        CalcolaScala(b.d, u"A"_qs, c.proporzionale, {});
        EXPECT_EQ(std::vector<float>(b.d.IndiceHP.begin() + 1, b.d.IndiceHP.begin() + 5), c.indici);
        EXPECT_EQ(Column(b.d.MillTabella, 4), Ms({600, 0, 200, 200}));
        EXPECT_EQ(Column(b.d.MillPiano, 4), c.piano);
    }
}

// On a single floor the height is a common factor and cancels out, so both variants must give the
// same 750 and 250 although their indexes differ.
TEST(Staircases, TwoUnitsOnOneFloorShareItInProportion) {
    for (bool proporzionale : {true, false}) {
        CalcBuilder b;
        b.unit(30, u"A"_qs, 1.5f);
        b.unit(10, u"A"_qs, 1.5f);
        CalcolaTotaliUI(b.d);
        AzzeraScale(b.d);
        CalcolaScala(b.d, u"A"_qs, proporzionale, {});
        EXPECT_EQ(b.d.IndiceHP[1], proporzionale ? 0.75f * 1.5f : 45.0f);
        EXPECT_EQ(b.d.IndiceHP[2], proporzionale ? 0.25f * 1.5f : 15.0f);
        EXPECT_EQ(Column(b.d.MillPiano, 2), Ms({750, 250}));
    }
}

TEST(Staircases, BlendWeighsTheFloorColumnByItsPercent) {
    struct Case {
        const char* percent;
        std::vector<Millesimi> scala;
    };
    // MILL.PROP. 600, 200, 200 and MILL.PIANO 750, 125, 125 (simple floor index).
    const std::vector<Case> cases = {
        {"30", Ms({645, 0, 177.5, 177.5})}, {"", Ms({675, 0, 162.5, 162.5})},
        {"0", Ms({675, 0, 162.5, 162.5})},  {"100", Ms({750, 0, 125, 125})},
        {"150", Ms({825, 0, 87.5, 87.5})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.percent);
        CalcBuilder b = WorkedStaircase();
        AzzeraScale(b.d);
        CalcolaScala(b.d, u"A"_qs, false,
                     {{u"A"_qs, u"Scala A"_qs, QString::fromLatin1(c.percent)}});
        EXPECT_EQ(Column(b.d.MillScala, 4), c.scala);
    }
}

// With heights of 0 there is nothing to share by floor. The 40 percent must then be ignored,
// otherwise the staircase would add up to only 600.
TEST(Staircases, FloorColumnIsZeroWithoutFloorHeightsAndTheBlendFollowsTheProportional) {
    CalcBuilder b;
    b.unit(10, u"A"_qs, 0);
    b.unit(20, u"A"_qs, 0);
    b.unit(30, u"A"_qs, 0);
    CalcolaTotaliUI(b.d);
    for (bool proporzionale : {true, false}) {
        AzzeraScale(b.d);
        CalcolaScala(b.d, u"A"_qs, proporzionale, {{u"A"_qs, {}, u"40"_qs}});
        EXPECT_EQ(Column(b.d.MillPiano, 3), Ms({0, 0, 0}));
        EXPECT_EQ(Column(b.d.MillTabella, 3), Ms({166.667, 333.333, 500}));
        EXPECT_EQ(Column(b.d.MillScala, 3), Column(b.d.MillTabella, 3));
    }
}

// After staircase B the units of A stand at 0 in the three columns, so a caller has to use the
// figures of one staircase before computing the next. IndiceHP instead gathers the indexes of the
// staircases computed so far; 150 is 50 x 3.
TEST(Staircases, EachStaircaseOverwritesTheColumnsButKeepsEarlierFloorIndexes) {
    CalcBuilder b = WorkedStaircase();
    AzzeraScale(b.d);
    CalcolaScala(b.d, u"A"_qs, false, {});
    CalcolaScala(b.d, u"B"_qs, false, {});
    EXPECT_EQ(Column(b.d.MillTabella, 4), Ms({0, 1000, 0, 0}));
    EXPECT_EQ(Column(b.d.MillPiano, 4), Ms({0, 1000, 0, 0}));
    EXPECT_EQ(Column(b.d.MillScala, 4), Ms({0, 1000, 0, 0}));
    EXPECT_EQ(std::vector<float>(b.d.IndiceHP.begin() + 1, b.d.IndiceHP.begin() + 5),
              (std::vector<float>{120, 150, 20, 20}));

    // AzzeraScale is what clears the gathered indexes along with the columns; CalcolaScala doesn't
    // do it.
    AzzeraScale(b.d);
    EXPECT_EQ(std::vector<float>(b.d.IndiceHP.begin() + 1, b.d.IndiceHP.begin() + 5),
              (std::vector<float>{0, 0, 0, 0}));
    EXPECT_EQ(Column(b.d.MillScala, 4), Ms({0, 0, 0, 0}));
}

// The staircase total and the floor total are both 0 and mustn't be divided by. The unit of
// staircase B keeps the building's total above zero, so the zeros can only come from the staircase
// itself.
TEST(Staircases, ZeroTotalsGiveZeroColumns) {
    CalcBuilder b;
    b.unit(0, u"A"_qs, 2);
    b.unit(0, u"A"_qs, 2);
    b.unit(5, u"B"_qs, 2);
    CalcolaTotaliUI(b.d);
    for (bool proporzionale : {true, false}) {
        AzzeraScale(b.d);
        CalcolaScala(b.d, u"A"_qs, proporzionale, {});
        EXPECT_EQ(Column(b.d.MillTabella, 3), Ms({0, 0, 0}));
        EXPECT_EQ(Column(b.d.MillPiano, 3), Ms({0, 0, 0}));
        EXPECT_EQ(Column(b.d.MillScala, 3), Ms({0, 0, 0}));
        EXPECT_EQ(b.d.IndiceHP[1], 0.0f);
    }
    // A staircase code that no unit carries.
    CalcolaScala(b.d, u"Z"_qs, false, {});
    EXPECT_EQ(Column(b.d.MillScala, 3), Ms({0, 0, 0}));
}

// The index is stored as a Single: 1e10 x 1e30 = 1e40 is too large, while the proportional 0.5 x
// 1e30 fits. The weight is a Single as well, and 1e41 / 100 = 1e39 is beyond its range.
TEST(Staircases, AFloorIndexOrWeightBeyondTheRangeOfASingleIsAnOverflow) {
    struct Case {
        const char* name;
        float hPiano;
        bool proporzionale;
        const char* percent;
        bool overflow;
    };
    const std::vector<Case> cases = {
        {"floor index", 1e30f, false, "30", true},
        {"floor index within the range", 1e30f, true, "30", false},
        {"weight of the floor column", 1, false, "1e41", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CalcBuilder b;
        b.unit(1e10, u"A"_qs, c.hPiano);
        b.unit(1e10, u"A"_qs, c.hPiano);
        CalcolaTotaliUI(b.d);
        AzzeraScale(b.d);
        int error = 0;
        try {
            CalcolaScala(b.d, u"A"_qs, c.proporzionale,
                         {{u"A"_qs, {}, QString::fromLatin1(c.percent)}});
        } catch (const platform::RuntimeError& e) {
            error = e.number();
        }
        EXPECT_EQ(error, c.overflow ? 6 : 0);
        if (!c.overflow) {
            EXPECT_EQ(Column(b.d.MillScala, 2), Ms({500, 500}));
        }
    }
}

// The empty code is a staircase like any other to CalcolaScala, although ElencoScale never lists
// it, so a caller that wants these units has to ask for them. The null QString passed here matches
// the units' empty code.
TEST(Staircases, TheEmptyCodeGathersTheUnitsWithoutStaircase) {
    CalcBuilder b;
    b.unit(10, QString(), 1);
    b.unit(30, u"A"_qs, 1);
    b.unit(30, QString(), 1);
    CalcolaTotaliUI(b.d);
    AzzeraScale(b.d);
    CalcolaScala(b.d, QString(), false, {});
    EXPECT_EQ(Column(b.d.MillTabella, 3), Ms({250, 0, 750}));
    EXPECT_EQ(Column(b.d.MillScala, 3), Ms({250, 0, 750}));
}

// The share through FormattaRiga itself whatever the share, with room in front of the point
// for every digit of it: a share wider than its printed column keeps its value.
Millesimi QuotaMillesimiFormattata(double peso, double totale, const QString& modello) {
    // With a total of 0 this is infinite. The width is then left alone, because the upper limit in
    // the condition below keeps infinity away from the cast to int.
    const double x = peso / totale * 1000.0;
    // A number has floor(log10) + 1 digits before the point; the two further places leave room for
    // a sign. For 12345000, with 8 digits, 10 marks are put in front.
    QString largo = modello;
    if (std::fabs(x) >= 1.0 && std::fabs(x) < 1e12)
        largo.prepend(QString(static_cast<int>(std::floor(std::log10(std::fabs(x)))) + 3, u'#'));
    // The value makes the round trip through text, so the rounding is the formatter's own and not
    // arithmetic repeated here.
    return Millesimi::fromDouble(Val(FormattaRiga(largo, Str(x))));
}

TEST(ThousandthsColumn, ShareRoundsExactlyAsTheReportLineFormatterDoes) {
    // Halves at the fourth decimal, ties of the 15th digit, tiny, large and negative shares.
    std::vector<std::pair<double, double>> cases = {
        {1, 3},
        {2, 3},
        {1, 7},
        {1, 6},
        {1.0005, 1000},
        {2.0005, 1000},
        {0.0005, 1},
        {-0.0005, 1},
        {1, 1e9},
        {5, 1e7},
        {9998.9995, 1000},
        {9999.5, 1000},
        {12345, 1},
        {-1, 3},
        {0, 5},
        {1e-300, 1},
        {1, 0},
        {-1, 0},
    };
    // The seed is fixed and the sequence of mt19937 is laid down by the C++ standard, so a failing
    // pair turns up again on the next run.
    std::mt19937 draw(4242);
    for (int n = 0; n < 20000; ++n) {
        // Totals run from 1 to about 14286.6. Dividing by 7 gives most of them an endless binary
        // fraction, which puts the shares just beside round figures.
        const double totale = 1 + draw() % 100000 / 7.0;
        // Works backwards from a share that is a multiple of 0.0005 below 1000, so about half of
        // the draws land on or right next to a tie at the fourth decimal.
        cases.push_back({static_cast<double>(draw() % 2000000) / 2000.0 * totale / 1000.0, totale});
        // Weights of two decimals held as Singles, the precision in which room consistencies are
        // stored.
        cases.push_back({static_cast<float>(draw() % 100000) / 100.0f, totale});
    }
    // Both templates are tried on each pair. ASSERT stops at the first difference and prints it,
    // where EXPECT could flood the output with thousands.
    for (const auto& [peso, totale] : cases)
        for (const QString& modello : {ModelloMillGenerali(), ModelloMillColonna()})
            ASSERT_EQ(QuotaMillesimi(peso, totale, modello),
                      QuotaMillesimiFormattata(peso, totale, modello))
                << peso << " / " << totale << " with " << modello.toStdString();
}
