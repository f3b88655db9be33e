/*
 * Draws random jobs and checks rules that must hold for any of them, without fixed expected
 * figures. Each job goes through the totals, the general thousandths, its tables and its
 * staircases, and after each step ExpectSoundColumn compares the column with weights gathered by
 * the test itself. The seed is fixed, so a failure comes back under the same job number.
 */
#include "calc/Thousandths.h"

#include "calc/CalcBuilder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

using calc_test::CalcBuilder;

namespace {

// Raw engine output only, so that every platform draws the same jobs.
class Draw {
public:
    explicit Draw(uint32_t seed) : engine_(seed) {}
    // n must not be 0.
    uint32_t below(uint32_t n) { return engine_() % n; }
    bool chance(uint32_t percent) { return below(100) < percent; }

private:
    std::mt19937 engine_;
};

// Units may have no rooms, and rooms may count 0, so some columns have a total of zero. The
// staircase codes include an empty text and a blank.
CalcData RandomJob(Draw& draw) {
    CalcBuilder b;
    b.tables(static_cast<int>(draw.below(MaxTabelle + 1)));
    const QString codes[] = {QString(), u"A"_qs, u"B"_qs, u"C"_qs, u" "_qs};
    const float heights[] = {0.0f, 1.0f, 1.5f, 2.0f, 3.25f};
    const int units = 1 + static_cast<int>(draw.below(60));
    for (int u = 0; u < units; ++u) {
        const int i = b.d.AggiungiUnita();
        b.d.ScalaUnita[i] = codes[draw.below(5)];
        b.d.HPiano[i] = heights[draw.below(5)];
        // About half the flags are X, a tenth a lower case x and the rest blank; the lower case x
        // must not count as membership.
        for (int k = 1; k <= MaxTabelle; ++k)
            b.d.FlagTabella[i][k] = draw.chance(50) ? u'X' : (draw.chance(20) ? u'x' : u' ');
        const int rooms = static_cast<int>(draw.below(6));
        for (int r = 0; r < rooms; ++r) {
            // One room in ten is 0; the others run from 0.00 to 199.99 in steps of a hundredth.
            const float ct =
                draw.chance(10) ? 0.0f : static_cast<float>(draw.below(20000)) / 100.0f;
            b.room(i, ct);
        }
    }
    return b.d;
}

// Counts the columns with a non-zero total over the whole run, since the others return before the
// sum is checked.
int checkedColumns = 0;

// A column with a non-zero total sums to exactly 1000.000 and every share is its weight's
// share of 1000 to within half a thousandth, except the one unit that took the residue.
void ExpectSoundColumn(const CalcData& d, const std::vector<char>& membri,
                       const std::vector<double>& pesi, const std::vector<Millesimi>& colonna,
                       const char* what) {
    SCOPED_TRACE(what);
    double totale = 0;
    for (int i = 1; i <= d.NumUnita; ++i)
        if (membri[i]) totale += pesi[i];
    Millesimi somma;
    int lontane = 0;
    for (int i = 1; i <= d.NumUnita; ++i) {
        // Units outside the group, and all units when the weights add up to 0, must have a share
        // of exactly 0. This also catches shares left over from the table or staircase computed
        // before.
        if (!membri[i] || totale == 0) {
            EXPECT_EQ(colonna[i].tenThousandths(), 0) << "unit " << i;
            continue;
        }
        somma += colonna[i];
        // The extra 1e-9 absorbs floating-point error when a share lies right on the half.
        if (std::abs(colonna[i].toDouble() - pesi[i] / totale * 1000.0) > 0.0005 + 1e-9) ++lontane;
    }
    if (totale == 0) return;
    ++checkedColumns;
    // Shares are held in ten-thousandths, so 1000.000 is 10000000.
    EXPECT_EQ(somma.tenThousandths(), 10000000);
    EXPECT_LE(lontane, 1);
}

}  // namespace

TEST(ThousandthsProperty, RandomJobsAddUpToExactlyOneThousand) {
    Draw draw(20110305);
    for (int job = 0; job < 300; ++job) {
        SCOPED_TRACE(testing::Message() << "job " << job);
        CalcData d = RandomJob(draw);
        const int n = d.NumUnita;
        CalcolaTotaliUI(d);
        CalcolaMillGenerali(d);
        ExpectSoundColumn(d, std::vector<char>(n + 1, 1), d.ConsTotaleUI, d.MillGenerali,
                          "general");

        for (int t = 1; t <= d.NumTabelle; ++t) {
            CalcolaMillTabella(d, t);
            std::vector<char> membri(n + 1, 0);
            for (int i = 1; i <= n; ++i)
                membri[i] = d.FlagTabella[i][t] == u'X';
            ExpectSoundColumn(d, membri, d.ConsTotaleUI, d.MillTabella, "table");
        }

        // Only A and B have a line here; the other codes test staircases without one.
        const RigheScale righe = {{u"A"_qs, {}, u"30"_qs}, {u"B"_qs, {}, u"75"_qs}};
        for (bool proporzionale : {false, true}) {
            // Clears the staircase results, so that the second mode does not start from those of
            // the first.
            AzzeraScale(d);
            for (const QString& s : ElencoScale(d)) {
                CalcolaScala(d, s, proporzionale, righe);
                std::vector<char> membri(n + 1, 0);
                std::vector<double> indici(n + 1, 0.0);
                for (int i = 1; i <= n; ++i) {
                    membri[i] = d.ScalaUnita[i] == s;
                    // Read after CalcolaScala, because the floor column is checked against the
                    // indexes that this call worked with.
                    if (membri[i]) indici[i] = d.IndiceHP[i];
                }
                ExpectSoundColumn(d, membri, d.ConsTotaleUI, d.MillTabella, "MILL.PROP.");
                ExpectSoundColumn(d, membri, indici, d.MillPiano, "MILL.PIANO");
                const double w = PesoPiano(righe, s);
                // The complement is rounded to single while w stays double, so for w = 0.3 it is
                // 0.7 as a Single, slightly less than 0.7. The blend then weighs the two columns
                // as already rounded to thousandths, not the raw weights.
                const double v = static_cast<float>(1.0 - w);
                std::vector<double> miscela(n + 1, 0.0);
                for (int i = 1; i <= n; ++i)
                    if (membri[i])
                        miscela[i] =
                            d.MillTabella[i].toDouble() * v + d.MillPiano[i].toDouble() * w;
                ExpectSoundColumn(d, membri, miscela, d.MillScala, "MILL.SCALA");
            }
        }
    }
    // The draw must reach many non-trivial columns, or the property says nothing.
    EXPECT_GT(checkedColumns, 3000);
}
