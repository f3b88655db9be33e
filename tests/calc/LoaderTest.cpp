/*
 * Fills temporary jobs with lists, units and rooms, loads them through CaricaDatiCalcolo and
 * compares the resulting CalcData arrays with figures worked out by hand. A test builds a TempJob,
 * passes its database to the loader and then reads the arrays by unit, room and table, counting
 * from 1. The loader turns coefficient texts and list codes into Singles, multiplies them along
 * the consistency chain and reports a figure out of range as run-time error 6. Exact equality is
 * used on purpose, since the rounding of the stored values is part of what is checked. The last
 * test carries a large job on through the unit totals to the general thousandths.
 */
#include "calc/CalcData.h"
#include "calc/Thousandths.h"

#include "calc/CalcBuilder.h"
#include "platform/RuntimeError.h"
#include "support/TempJob.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <sys/resource.h>

using testing_support::TempJob;
using testing_support::Value;

namespace {

// Decodes as UTF-8, which the keys holding "é" further down depend on. T("") is an empty text and
// differs from Value(), the Null that several tests pass on purpose.
Value T(const char* text) {
    return Value(QString::fromUtf8(text));
}

// One unit (number 1) with one room of consistency 20 and the given coefficients.
TempJob::Room RoomOf(const std::array<Value, 6>& coef, Value consistenza = T("20")) {
    // Unit and position keep the defaults of TempJob::Room, so a test that adds a second room to
    // the unit has to set posizione itself, as the memory test does with 2.
    TempJob::Room r;
    r.ambiente = T("Soggiorno");
    r.consistenza = consistenza;
    r.coef = coef;
    return r;
}

// Only the first coefficient varies. With the other five at 1 the chain multiplies by nothing
// else, so C.T. equals the consistency times the destination coefficient.
std::array<Value, 6> Coefs(Value destinazione) {
    return {destinazione, T("1"), T("1"), T("1"), T("1"), T("1")};
}

}  // namespace

// A coefficient is either a plain number or a code in brackets looked up in its list. A code that
// isn't found gives 0 and no error, which makes the whole consistency of the room 0 as well.
TEST(Loader, CoefficientCodesResolveThroughTheirLists) {
    struct Case {
        const char* name;
        QList<QStringList> list;  // lines of list Var1
        Value destinazione;
        float expected;
    };
    // The cells of a list line are value, code and description. The search runs from the top,
    // takes the first line with the same code and stops at a line whose cells are all empty: [B]
    // below such a line gives 0, while a line with only a code is still a line and lets the search
    // go on.
    const std::vector<Case> cases = {
        {"code of a line", {{u"1.10"_qs, u"A"_qs, u"Soggiorno"_qs}}, T("[A]"), 1.1f},
        {"codes are case-sensitive", {{u"1.10"_qs, u"A"_qs, u"Soggiorno"_qs}}, T("[a]"), 0},
        {"plain number", {}, T("1.2"), 1.2f},
        {"comma is not a decimal point", {}, T("1,2"), 1},
        {"the empty line ends the list",
         {{u"1.0"_qs, u"A"_qs, {}}, {{}, {}, {}}, {u"0.9"_qs, u"B"_qs, {}}},
         T("[B]"),
         0},
        {"a line with a code and no value resolves to 0",
         {{u"1.0"_qs, u"A"_qs, {}}, {{}, u"C"_qs, {}}, {u"0.9"_qs, u"D"_qs, {}}},
         T("[C]"),
         0},
        {"the first of two lines of one code",
         {{u"0.8"_qs, u"A"_qs, {}}, {u"0.7"_qs, u"A"_qs, {}}},
         T("[A]"),
         0.8f},
        {"a code that no line carries", {{u"0.8"_qs, u"A"_qs, {}}}, T("[Z]"), 0},
        {"a number after the code", {{u"0.8"_qs, u"A1"_qs, {}}}, T("[A1]"), 0.8f},
        {"a line without code", {{u"0.8"_qs, {}, {}}, {u"0.6"_qs, u"B"_qs, {}}}, T("[B]"), 0.6f},
        {"a code is not the start of a longer one",
         {{u"0.8"_qs, u"A1"_qs, {}}, {u"0.7"_qs, u"A"_qs, {}}},
         T("[A]"),
         0.7f},
        {"a code holding a bracket", {{u"0.8"_qs, u"A]B"_qs, {}}}, T("[A]B]"), 0.8f},
        // "[A" begins "[A] 0.8"; what follows it is " 0.8".
        {"a code without its closing bracket", {{u"0.8"_qs, u"A"_qs, {}}}, T("[A"), 0.8f},
        {"a Null coefficient", {}, Value(), 0},
        {"an empty text", {}, T(""), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempJob job;
        // Cases without lines leave the list unset, so plain numbers and Null are also tried on a
        // job where list 1 was never written.
        if (!c.list.isEmpty()) job.setList(1, c.list);
        job.addUnit({1});
        job.addRoom(RoomOf(Coefs(c.destinazione)));
        CalcData d;
        CaricaDatiCalcolo(d, job.db());
        // These two are ASSERTs because the checks after them index unit 1 and room 1.
        ASSERT_EQ(d.NumUnita, 1);
        ASSERT_EQ(d.NumVani[1], 1);
        EXPECT_EQ(d.CoefDestinazione[1][1], c.expected);
        // The expected figure takes the same path as the loader: the coefficient is already a
        // Single, the product is made in double and rounded once. For 1.1f that is 20 x
        // 1.10000002384 = 22.0000004768, which rounds to 22.0f.
        const float cf = static_cast<float>(20.0 * static_cast<double>(c.expected));
        EXPECT_EQ(d.ConsistenzaFittizia[1][1], cf);
        EXPECT_EQ(d.ConsistenzaFinale[1][1], cf);
    }
}

// A list has to be held line by line with the cells each line really has. The codes looked up
// stand on the last two lines, so the load must read past the 1999 short lines and also cope with
// the wide one.
TEST(Loader, AListTakesMemoryAsItsTextDoesWhateverItsWidestLine) {
    // 2001 lines, the last with 32000 empty cells: as a grid of every line by the widest one
    // it would hold 64 million cells, some 1.5 GB.
    QString text = QStringLiteral("1.5\tA\tprima\r\n");
    // Gives codes C2 to C2000, one line each, with the value 0.9 that the second room expects.
    for (int r = 2; r <= 2000; ++r)
        text += QStringLiteral("0.9\tC%1\r\n").arg(r);
    text += QStringLiteral("0.7\tW") + QString(32000, u'\t') + QStringLiteral("\r\n");
    TempJob job;
    job.setList(1, Value(text));
    job.addUnit({1});
    job.addRoom(RoomOf(Coefs(T("[W]"))));
    job.addRoom([] {
        TempJob::Room r = RoomOf(Coefs(T("[C2000]")));
        r.posizione = 2;
        return r;
    }());

    // ru_maxrss is the highest memory use of the process so far, in kilobytes on Linux. The
    // difference therefore shows how far the load raised that peak, including memory it has
    // already given back.
    rusage before{};
    getrusage(RUSAGE_SELF, &before);
    CalcData d;
    CaricaDatiCalcolo(d, job.db());
    rusage after{};
    getrusage(RUSAGE_SELF, &after);

    EXPECT_EQ(d.CoefDestinazione[1][1], 0.7f);
    EXPECT_EQ(d.CoefDestinazione[1][2], 0.9f);
    const long growthKb = after.ru_maxrss - before.ru_maxrss;
    // 100 MB leaves ample room for the text and its cells, yet stays far below the 1.5 GB of a
    // full grid, so the result doesn't hang on small differences between allocators.
    EXPECT_LT(growthKb, 100 * 1024);
}

// A figure that doesn't fit a Single must stop the load with error 6 and not be stored as
// infinity. The largest Single is about 3.4028e38, so 3.4e38 passes while -3.5e38 fails on the
// negative side.
TEST(Loader, AFigureBeyondTheRangeOfASingleIsAnOverflow) {
    struct Case {
        const char* name;
        Value hPiano;
        Value consistenza;
        Value destinazione;
        bool overflow;
    };
    // In the last case each figure fits by itself, but 1e20 x 1e20 = 1e40 doesn't: the range has
    // to be checked on the products too. 1E+999 is beyond even a double, so it must be caught
    // while the text is being read.
    const std::vector<Case> cases = {
        {"the largest figures that are Singles", T("3.4e38"), T("3.4e38"), T("1"), false},
        {"floor height", T("1e39"), T("20"), T("1"), true},
        {"real consistency", T("1"), T("1e39"), T("1"), true},
        {"a number too large for any figure", T("1"), T("1E+999"), T("1"), true},
        {"coefficient", T("1"), T("20"), T("-3.5e38"), true},
        {"coefficient through its code", T("1"), T("20"), T("[Z]"), true},
        {"the product of the chain", T("1"), T("1e20"), T("1e20"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempJob job;
        // The list is there in each case, but only "[Z]" uses it. Its oversized value does no harm
        // in the first case, so a list value is judged when a room refers to it.
        job.setList(1, {{u"1e39"_qs, u"Z"_qs, {}}});
        job.addUnit({1, {}, {}, {}, c.hPiano});
        job.addRoom(RoomOf(Coefs(c.destinazione), c.consistenza));
        CalcData d;
        // 0 stands for a load that raised nothing. An exception of another type isn't caught here
        // and fails the test.
        int error = 0;
        try {
            CaricaDatiCalcolo(d, job.db());
        } catch (const platform::RuntimeError& e) {
            error = e.number();
        }
        EXPECT_EQ(error, c.overflow ? 6 : 0);
        if (!c.overflow) {
            // The arrays are read only after a complete load; what they hold after an error is
            // left open.
            EXPECT_EQ(d.ConsistenzaFinale[1][1], 3.4e38f);
        }
    }
}

// The six lists share the code K but give it different values, 1.1 to 1.6, so a coefficient looked
// up in a neighbour's list shows at once. The order of the array is the order of the lists:
// destination first, floor reducer last.
TEST(Loader, EachListServesItsOwnCoefficient) {
    TempJob job;
    for (int k = 1; k <= 6; ++k)
        job.setList(k, {{QString::number(1.0 + k / 10.0), u"K"_qs, {}}});
    job.addUnit({1});
    job.addRoom(RoomOf({T("[K]"), T("[K]"), T("[K]"), T("[K]"), T("[K]"), T("[K]")}, T("10")));
    CalcData d;
    CaricaDatiCalcolo(d, job.db());
    EXPECT_EQ(d.CoefDestinazione[1][1], 1.1f);
    EXPECT_EQ(d.CoefOrientamento[1][1], 1.2f);
    EXPECT_EQ(d.CoefProspetto[1][1], 1.3f);
    EXPECT_EQ(d.CoefLuminosita[1][1], 1.4f);
    EXPECT_EQ(d.CoefFunzionalita[1][1], 1.5f);
    EXPECT_EQ(d.CoefPianoRiduttore[1][1], 1.6f);
}

// The figures are chosen so that the wrong ways of rounding end exactly one Single step, 2^-23,
// below the right one. A comparison with tolerance such as EXPECT_FLOAT_EQ would accept them all.
TEST(Loader, ConsistencyChainRoundsOnceToSinglePerStoredValue) {
    // Coefficients of 1 + 2^-12 (exact as Singles): their products are exact in double
    // precision, so each stored value is the exact product rounded once to 24 bits.
    //   C.V.T. = (1 + 2^-12)^3 = 1 + 2^-11 + 2^-12 + 2^-23 + 2^-24 + 2^-36, rounded up to
    //            1 + 2^-11 + 2^-12 + 2^-22;
    //   C.T.   = that C.V.T. x (1 + 2^-12) = 1 + 2^-10 + 2^-22 + 2^-23 + 2^-24 + 2^-34,
    //            rounded up to 1 + 2^-10 + 2^-21.
    // A chain rounded to single at every product gives C.V.T. 1 + 2^-11 + 2^-12 + 2^-23 and
    // C.T. 1 + 2^-10 + 2^-22 + 2^-23; one that rounded C.T. from the unrounded C.V.T. gives
    // C.T. 1 + 2^-10 + 2^-22 + 2^-23 too.
    TempJob job;
    job.addUnit({1});
    const Value k = T("1.000244140625");  // 1 + 2^-12
    // With the destination at 1 the first product stays 1. The second, third and fourth
    // coefficients bring the three factors of C.V.T., and the sixth is the one that turns C.V.T.
    // into C.T.
    job.addRoom(RoomOf({T("1"), k, k, k, T("1"), k}, T("1")));
    CalcData d;
    CaricaDatiCalcolo(d, job.db());
    EXPECT_EQ(d.CoefOrientamento[1][1], 1.000244140625f);
    EXPECT_EQ(d.ConsistenzaFittizia[1][1], 1.0f);
    EXPECT_EQ(d.ConsistenzaVirtuale[1][1], 1.0007326602935791015625f);
    EXPECT_EQ(d.ConsistenzaFinale[1][1], 1.000977039337158203125f);
}

// Covers the texts of the job, the names of its tables and the fields of the units, with a gap in
// the table numbers and with Null in several fields.
TEST(Loader, GeneralDataAndTableNames) {
    TempJob job;
    job.setGeneral(1, T("Condominio Rossi"));
    job.setGeneral(2, T("Via Roma 1"));
    job.setGeneral(3, T("Note"));
    // The date is stored as a date value and has to come out as text, day first with points:
    // 05.03.2011.
    job.setGeneral(4, Value(QDateTime(QDate(2011, 3, 5), QTime(0, 0))));
    job.setGeneral(5, T("Relazione"));
    job.setTableName(1, T("Ascensore"));
    job.setTableName(2, T(""));  // an empty name still defines the table
    job.setTableName(4, T("Giardino"));
    // The lower-case staircase "a" is loaded as "A". The flag text has one character per table
    // number, so here tables 1, 2 and 4 are marked and table 3 isn't.
    job.addUnit({1, T("Appartamento 1"), T("1"), T("a"), T("3.5"), T("XX X      ")});
    job.addUnit({2, T("Appartamento 2"), Value(), Value(), Value(), T(" X ")});
    job.addUnit({3, T("Box"), T("T"), T("B"), T("2,5"), Value()});

    CalcData d;
    CaricaDatiCalcolo(d, job.db());
    EXPECT_EQ(d.Descrizione1, u"Condominio Rossi"_qs);
    EXPECT_EQ(d.Descrizione2, u"Via Roma 1"_qs);
    EXPECT_EQ(d.NoteLavoro, u"Note"_qs);
    EXPECT_EQ(d.DataLavoro, u"05.03.2011"_qs);
    EXPECT_EQ(d.TestoRelazione, u"Relazione"_qs);
    // Tables 1, 2 and 4 are defined, so they move up to places 1, 2 and 3. Table 2 counts although
    // its name is empty, because its entry exists.
    ASSERT_EQ(d.NumTabelle, 3);
    EXPECT_EQ(d.NomeTabella[1], u"Ascensore"_qs);
    EXPECT_EQ(d.NomeTabella[2], u""_qs);
    EXPECT_EQ(d.NomeTabella[3], u"Giardino"_qs);

    ASSERT_EQ(d.NumUnita, 3);
    EXPECT_EQ(d.RiferimentoUnita[1], u"Appartamento 1"_qs);
    EXPECT_EQ(d.LivelloUnita[1], u"1"_qs);
    EXPECT_EQ(d.ScalaUnita[1], u"A"_qs);
    EXPECT_EQ(d.HPiano[1], 3.5f);
    EXPECT_EQ(d.LivelloUnita[2], u""_qs);
    EXPECT_EQ(d.ScalaUnita[2], u""_qs);
    EXPECT_EQ(d.HPiano[2], 0.0f);
    // "2,5" gives 2: the number ends at the comma, as it does for coefficients.
    EXPECT_EQ(d.HPiano[3], 2.0f);
    EXPECT_EQ(d.NumVani[1], 0);

    // After the gap at "Tabella 3", the third defined table ("Tabella 4") takes flag 4.
    const QString expected[] = {{}, u"XXX"_qs, u" X "_qs, u"   "_qs};
    // Unit 1 has "XX X", so characters 1, 2 and 4 give XXX. Unit 2 has only three characters and
    // unit 3 a Null; whatever is missing counts as a blank, never as an error.
    for (int i = 1; i <= 3; ++i) {
        QString flags;
        for (int k = 1; k <= 3; ++k)
            flags += d.FlagTabella[i][k];
        EXPECT_EQ(flags, expected[i]) << "unit " << i;
    }
}

// Ten tables need a flag text of ten characters, the last of which must still be read. The flags
// alternate so that a shift by one place would swap X and blank in each table.
TEST(Loader, TenTablesLoadTenFlagsAndNullTextsGiveEmptyTexts) {
    TempJob job;
    for (int k = 1; k <= 10; ++k)
        job.setTableName(k, Value(QStringLiteral("T%1").arg(k)));
    job.addUnit({1, Value(), Value(), Value(), Value(), T("X X X X X ")});
    CalcData d;
    // Old texts are put in first, since a Null in the job must clear them and not merely leave
    // them untouched.
    d.DataLavoro = u"01.01.2000"_qs;
    d.Descrizione1 = u"earlier job"_qs;
    CaricaDatiCalcolo(d, job.db());
    ASSERT_EQ(d.NumTabelle, 10);
    EXPECT_EQ(d.NomeTabella[10], u"T10"_qs);
    for (int k = 1; k <= 10; ++k)
        EXPECT_EQ(d.FlagTabella[1][k], k % 2 ? u'X' : u' ') << k;
    EXPECT_EQ(d.DataLavoro, u""_qs);
    EXPECT_EQ(d.Descrizione1, u""_qs);
    EXPECT_EQ(d.RiferimentoUnita[1], u""_qs);
}

// Units come out by number and rooms by position, whatever the order they were stored in. Compared
// as unpadded text, 10 and 100 would come before 2.
TEST(Loader, UnitsInKeyOrderWithTheirOwnRoomsInPositionOrder) {
    TempJob job;
    // Stored out of order; unit 5 has no rooms; rooms of a unit 7 that does not exist.
    job.addUnit({10, T("dieci")});
    job.addUnit({2, T("due")});
    job.addUnit({5, T("cinque")});
    job.addUnit({100, T("cento")});
    job.addRoom(10, 2, T("2"));
    job.addRoom(2, 1, T("1"));
    job.addRoom(10, 1, T("3"));
    job.addRoom(7, 1, T("99"));
    job.addRoom(10, 12, T("4"));
    job.addRoom(100, 1, T("5"));

    CalcData d;
    // Stands for the result of an earlier computation; element 0 is unused, as in the other
    // arrays.
    d.MillGenerali = {Millesimi(), Millesimi::fromDouble(123.456)};
    CaricaDatiCalcolo(d, job.db());
    ASSERT_EQ(d.NumUnita, 4);
    EXPECT_EQ(d.NumeroUnita[1], 2);
    EXPECT_EQ(d.NumeroUnita[2], 5);
    EXPECT_EQ(d.NumeroUnita[3], 10);
    EXPECT_EQ(d.NumeroUnita[4], 100);
    EXPECT_EQ(d.RiferimentoUnita[3], u"dieci"_qs);
    EXPECT_EQ(d.NumVani[1], 1);
    EXPECT_EQ(d.NumVani[2], 0);
    ASSERT_EQ(d.NumVani[3], 3);
    EXPECT_EQ(d.ConsistenzaVano[3][1], 3.0f);
    EXPECT_EQ(d.ConsistenzaVano[3][2], 2.0f);
    EXPECT_EQ(d.ConsistenzaVano[3][3], 4.0f);
    // The room at position 12 becomes the third room: positions only give the order, and gaps
    // between them are closed.
    EXPECT_EQ(d.AmbienteVano[3][3], u"Vano 12"_qs);
    ASSERT_EQ(d.NumVani[4], 1);
    EXPECT_EQ(d.ConsistenzaVano[4][1], 5.0f);
    // The loader leaves the results of an earlier computation alone.
    EXPECT_EQ(d.MillGenerali[1], Millesimi::fromDouble(123.456));
    // Four units plus the unused element 0 need at least five places, so the result columns can be
    // indexed for each loaded unit.
    EXPECT_GE(d.MillScala.size(), 5u);
}

// A room belongs to a unit when its key starts with the unit's number, right-aligned in five
// characters. The unit's own key gives only the order of the units.
TEST(Loader, RoomsGoByTheUnitsNumbersWhateverTheUnitsKeys) {
    TempJob job;
    // Rows are written by SQL here so that a unit's key and number can differ and a room key can
    // have any form.
    const auto unit = [&](const char* chiave, int numero) {
        job.db().Execute(
            u"INSERT INTO [Unità immobiliari] (Chiave, [Riferimento unità]) VALUES "
            u"(?, ?)"_qs,
            {T(chiave), numero});
    };
    const auto room = [&](const char* chiave, const char* consistenza) {
        job.db().Execute(u"INSERT INTO Vani (Chiave, [Consistenza reale]) VALUES (?, ?)"_qs,
                         {T(chiave), T(consistenza)});
    };
    // Numbers that go down in key order, one number twice, and room keys that no unit's key
    // starts: a letter, a letter beyond ASCII, a key shorter than a unit's.
    unit("    1", 5);
    unit("    2", 3);
    unit("    3", 3);
    unit("    4", 10);
    unit("    5", 12);
    room("    3    1", "1");
    room("    3    2", "2");
    room("    4    1", "99");
    room("    5", "3");
    room("    5x", "4");
    room("    A    1", "99");
    room("    é    1", "99");
    room("   10    1", "5");
    room("   1", "99");
    room("   12    1", "6");
    room("   12é", "7");

    CalcData d;
    CaricaDatiCalcolo(d, job.db());
    ASSERT_EQ(d.NumUnita, 5);
    // The unit with key 1 has number 5 and so gets rooms 3 and 4. Both units numbered 3 get the
    // same two rooms. Consistency 99 marks the rooms that must reach nobody, such as the one
    // starting with 4, which is a unit's key but no unit's number.
    const std::vector<std::vector<float>> expected = {{3, 4}, {1, 2}, {1, 2}, {5}, {6, 7}};
    for (int i = 1; i <= d.NumUnita; ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(d.NumVani[i], static_cast<int>(expected[i - 1].size()));
        for (int j = 1; j <= d.NumVani[i]; ++j)
            EXPECT_EQ(d.ConsistenzaVano[i][j], expected[i - 1][j - 1]);
    }
}

// A new job isn't empty: it already holds unit 1 with one room. That room has no figures yet,
// which must load as 0 without an error.
TEST(Loader, ANewJobLoadsItsOneUnitWithOneEmptyRoom) {
    TempJob job(TempJob::NewJob);
    CalcData d;
    CaricaDatiCalcolo(d, job.db());
    ASSERT_EQ(d.NumUnita, 1);
    EXPECT_EQ(d.NumeroUnita[1], 1);
    ASSERT_EQ(d.NumVani[1], 1);
    EXPECT_EQ(d.ConsistenzaFinale[1][1], 0.0f);
    EXPECT_EQ(d.NumTabelle, 0);
}

// One CalcData takes two jobs in turn. The second gives less than the first, so old level,
// staircase, height or room count would show if the loader only wrote what it finds.
TEST(Loader, ALoadRewritesWhatAnEarlierJobLeft) {
    CalcData d;
    {
        // The block ends the first job before the second is created; only d lives on.
        TempJob first;
        first.addUnit({1, T("uno"), T("Terra"), T("A"), T("2")});
        first.addRoom(1, 1, T("10"));
        first.addRoom(1, 2, T("10"));
        CaricaDatiCalcolo(d, first.db());
        ASSERT_EQ(d.NumVani[1], 2);
    }
    TempJob second;
    second.addUnit({1, T("uno")});
    second.addRoom(1, 1, T("7"));
    CaricaDatiCalcolo(d, second.db());
    EXPECT_EQ(d.LivelloUnita[1], u""_qs);
    EXPECT_EQ(d.ScalaUnita[1], u""_qs);
    EXPECT_EQ(d.HPiano[1], 0.0f);
    EXPECT_EQ(d.NumVani[1], 1);
    EXPECT_EQ(d.ConsistenzaVano[1][1], 7.0f);
}

// Without arguments the loader reads the job that is open, which creating a TempJob is enough to
// bring about, and fills the program-wide Module1.
TEST(Loader, TheOpenJobLoadsIntoTheProgramsArrays) {
    TempJob job;
    job.addUnit({3, T("tre")});
    CaricaDatiCalcolo();
    ASSERT_EQ(Module1.NumUnita, 1);
    EXPECT_EQ(Module1.RiferimentoUnita[1], u"tre"_qs);
}

// Units, rooms and list lines all go well past small fixed sizes, and the last element of each is
// checked, so an array that stops growing too early would be noticed.
TEST(Loader, AJobBeyondThreeHundredUnitsIsHeldWhole) {
    TempJob job;
    // 400 units, one of them with 60 rooms; a list of 250 lines whose last code is used.
    QList<QStringList> lines;
    for (int r = 1; r <= 250; ++r)
        lines.append({u"1"_qs, QStringLiteral("C%1").arg(r), {}});
    // Only the last line, C250, has the value 2; the other 249 have 1. A search that stopped early
    // would give 0 and not 2.
    lines.last()[0] = u"2"_qs;
    for (int k = 1; k <= 6; ++k)
        job.setList(k, lines);
    job.inTransaction([&] {
        for (int u = 1; u <= 400; ++u) {
            job.addUnit({u, Value(QStringLiteral("U%1").arg(u))});
            job.addRoom(u, 1, T("10"), T("1"));
        }
        // Unit 400 already has its first room from the loop above, so positions 2 to 60 bring it
        // to 60 rooms.
        for (int p = 2; p <= 60; ++p)
            job.addRoom(400, p, T("1"), T("[C250]"));
    });
    CalcData d;
    CaricaDatiCalcolo(d, job.db());
    ASSERT_EQ(d.NumUnita, 400);
    EXPECT_EQ(d.RiferimentoUnita[400], u"U400"_qs);
    ASSERT_EQ(d.NumVani[400], 60);
    EXPECT_EQ(d.CoefDestinazione[400][60], 2.0f);
    EXPECT_EQ(d.CoefPianoRiduttore[400][60], 2.0f);

    // The totals come first because the general thousandths share them out.
    CalcolaTotaliUI(d);
    CalcolaMillGenerali(d);
    EXPECT_EQ(d.ConsTotaleUI[400], 10.0 + 59 * 1.0 * 2 * 2 * 2 * 2 * 2 * 2);
    Millesimi somma;
    for (int i = 1; i <= d.NumUnita; ++i)
        somma += d.MillGenerali[i];
    // The total is 400 x 10 + 59 x 64 = 7776. The 399 units of 1.286 make 513.114 and unit 400 has
    // 486.883, together 999.997; the missing 0.003 goes to unit 400, the largest, and the sum is
    // exactly 1000.
    EXPECT_EQ(somma, Millesimi::fromDouble(1000));
    EXPECT_EQ(d.MillGenerali[1], Millesimi::fromDouble(1.286));  // 10 / 7776
}
