// The amount of one unit: thousandths x cents / 1000 rounded half to even, shown whole.

#include "calc/Allocation.h"

#include <gtest/gtest.h>

namespace {

Millesimi M(double v) {
    return Millesimi::fromDouble(v);
}

TEST(UnitAmount, RoundsHalvesToTheEvenCent) {
    struct Case {
        double millesimi;
        const char* typed;
        int64_t cents;
    } cases[] = {
        {333.334, "100", 3333},  // 3333.34 cents
        {333.333, "100", 3333},  // 3333.33
        {500, "0,03", 2},        // 1.5 cents
        {500, "0.05", 2},        // 2.5 cents
        {500, "0.07", 4},        // 3.5 cents
        {500, "0.09", 4},        // 4.5 cents
        {1000, "1 234,56", 123456},
        {250, "-0.06", -2},  // -1.5 cents
        {500, "", 0},
        {0, "100", 0},
        // Halves that binary doubles would put on the wrong side: 1.15 x 100 is held as
        // 114.99999999999999 and 0.575 cents as 0.57499999999999996.
        {500, "1.15", 58},             // 57.5 cents
        {500, "1.45", 72},             // 72.5 cents
        {100, "1.15", 12},             // 11.5 cents
        {333.334, "0.15", 5},          // 5.00001 cents
        {1000, "0.575", 58},           // 57.5 cents
        {123.457, "81 000", 1000002},  // 1000001.7 cents
    };
    for (const Case& c : cases) {
        const auto q = QuotaImporto(M(c.millesimi), CentesimiDigitati(QString::fromUtf8(c.typed)));
        ASSERT_TRUE(q.has_value()) << c.typed;
        EXPECT_EQ(*q, c.cents) << c.millesimi << " of " << c.typed;
    }
}

TEST(UnitAmount, ShownWholeBeyondTheSheetTemplate) {
    EXPECT_EQ(TestoImporto(3333), QStringLiteral("33,33"));
    EXPECT_EQ(TestoImporto(0), QString());
    EXPECT_EQ(TestoImporto(2), QStringLiteral("0,02"));
    // "######0.00" holds less than 10 000 000,00: the wider figures keep every digit.
    EXPECT_EQ(TestoImporto(999999999), QStringLiteral("9 999 999,99"));
    EXPECT_EQ(TestoImporto(1666666667), QStringLiteral("16 666 666,67"));
    EXPECT_EQ(TestoImporto(CentesimiMassimi), QStringLiteral("999 999 999 999,99"));
    EXPECT_EQ(TestoImporto(-CentesimiMassimi), QStringLiteral("-999 999 999 999,99"));
}

TEST(UnitAmount, BeyondTheLargestAmountGivesNothing) {
    EXPECT_FALSE(QuotaImporto(M(1000), 1e14).has_value());
    EXPECT_FALSE(QuotaImporto(M(2000), 6e13).has_value());
    EXPECT_TRUE(QuotaImporto(M(1000), double(CentesimiMassimi)).has_value());
    EXPECT_FALSE(QuotaImporto(M(1000), CentesimiDigitati(QStringLiteral("1e400"))).has_value());
}

}  // namespace
