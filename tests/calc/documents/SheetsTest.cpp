// The calculation sheets drawn straight on the printer.

#include "calc/CalcData.h"
#include "calc/Allocation.h"
#include "calc/Sheets.h"
#include "common/Settings.h"
#include "platform/RuntimeError.h"
#include "printing/PageEngine.h"

#include "support/FakeSurface.h"
#include "support/ScriptedDialogs.h"
#include "support/TempJob.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>

using testing_support::FakeSurface;
using testing_support::TempJob;

namespace {

// Prints the calculation sheets and the allocation sheet on a recording surface, then checks the
// drawn texts, the text files written to the program folder and the errors raised. SetUp loads
// dati from a new job, and the tests pass dati, the engine e and the job's database to the
// printing functions, while printer keeps what e draws. dati is a loaded copy, so a test that
// changes the database calls CaricaDatiCalcolo again before it prints. The tests that read a text
// file, or that expect the sheets to be drawn, first point the program folder at the job's own
// directory.
class DirectSheets : public ::testing::Test {
protected:
    void SetUp() override { CaricaDatiCalcolo(dati, job.db()); }
    // The program folder is a setting that outlives the fixture, so it is emptied here to keep one
    // test's folder from reaching the next.
    void TearDown() override { ImpostaCartellaProgramma(QString()); }

    QStringList Printed() const {
        QStringList out;
        for (const auto& c : printer.prints())
            out << c.text;
        return out;
    }

    TempJob job{TempJob::NewJob};
    CalcData dati;
    FakeSurface printer;
    // Built from printer, so it has to stay declared after it: members are constructed in the
    // order of declaration.
    printing::PageEngine e{printer};
};

TEST_F(DirectSheets, AProgramFolderThatCannotBeWrittenStopsThemBeforeAnythingIsDrawn) {
    ImpostaCartellaProgramma(job.dir().file(QStringLiteral("cartella/che/non/esiste")));
    try {
        StampaProspetto(dati, e, job.db(), SceltaProspetto());
        // FAIL returns from the test at once, so the check on the drawings below runs only when
        // the error was raised.
        FAIL() << "no error";
    } catch (const platform::RuntimeError& err) {
        EXPECT_EQ(err.number(), 75);
    }
    // An empty list shows that the folder is tried before the first drawing, so a failure leaves
    // no half-printed sheet.
    EXPECT_TRUE(printer.drawings().isEmpty()) << printer.drawings().join(u'\n').toStdString();
}

TEST_F(DirectSheets, AnEmptyFirstPageBoxNumbersTheFirstPageZero) {
    ImpostaCartellaProgramma(job.dir().path());
    SceltaProspetto scelta;
    // An empty text is not an error: numbering starts from 0, and the second page is therefore 1.
    scelta.primaPagina.clear();
    StampaProspetto(dati, e, job.db(), scelta);
    const QStringList printed = Printed();
    // A new job: the unit-detail and the general sheet (its unit has no staircase).
    EXPECT_EQ(printed.filter(QStringLiteral("PAG. N.")),
              (QStringList{u"PAG. N. 0"_qs, u"PAG. N. 1"_qs}));
    // Two pages give two newPage calls, so there is one for each page and not just one between
    // them.
    EXPECT_EQ(printer.callsOf(QStringLiteral("newPage")).size(), 2u);
}

// The accepted range is symmetrical, from -32767 to 32767: -32768 is refused although a signed
// sixteen-bit number could hold it. In the printed text a minus sign takes the place of the blank
// before the number.
TEST_F(DirectSheets, TheFirstPageNumberIsASixteenBitWholeNumber) {
    ImpostaCartellaProgramma(job.dir().path());
    struct Case {
        const char* typed;
        const char16_t* firstPage;  // nullptr: error 6 before anything is drawn
    } cases[] = {
        {"32767", u"PAG. N. 32767"}, {"32768", nullptr}, {"-32767", u"PAG. N.-32767"},
        {"-32768", nullptr},         {"1e9", nullptr},   {"7", u"PAG. N. 7"},
    };
    for (const Case& c : cases) {
        // The surface is shared by all the cases; without this the page numbers of an earlier case
        // would be counted again.
        printer.clear();
        SceltaProspetto scelta;
        scelta.primaPagina = QString::fromUtf8(c.typed);
        // Without the unit detail this job prints one page. That is what lets 32767 pass, since a
        // second page would be number 32768.
        scelta.dettaglio = false;
        if (!c.firstPage) {
            try {
                StampaProspetto(dati, e, job.db(), scelta);
                // ADD_FAILURE does not return, so one wrong case does not hide the results of
                // those after it.
                ADD_FAILURE() << c.typed << ": no error";
            } catch (const platform::RuntimeError& err) {
                EXPECT_EQ(err.number(), 6) << c.typed;
            }
            EXPECT_TRUE(printer.drawings().isEmpty()) << c.typed;
            continue;
        }
        StampaProspetto(dati, e, job.db(), scelta);
        EXPECT_EQ(Printed().filter(QStringLiteral("PAG. N.")),
                  QStringList{QString::fromUtf16(c.firstPage)})
            << c.typed;
    }
}

TEST_F(DirectSheets, RoomNumbersFromOneHundredOnShowWhole) {
    ImpostaCartellaProgramma(job.dir().path());
    job.inTransaction([&] {
        // The new job already has room 1 in unit 1, so adding 2 to 120 makes an unbroken run.
        for (int p = 2; p <= 120; ++p)
            job.addRoom(1, p, dao::Value(QStringLiteral("1")));
    });
    CaricaDatiCalcolo(dati, job.db());
    SceltaProspetto scelta;
    // Leaves the unit detail as the only sheet, so the figures of the other sheets cannot mix with
    // the room numbers.
    scelta.generali = scelta.tabelle = scelta.scale = false;
    StampaProspetto(dati, e, job.db(), scelta);

    // The room numbers are the only texts of digits and blanks alone.
    static const QRegularExpression soloCifre(QStringLiteral("^ *[0-9]+$"));
    QStringList numeri = Printed().filter(soloCifre);
    QStringList attesi;
    // rightJustified pads but does not cut: 7 becomes " 7", while 100 stays "100" although it is
    // wider than two places.
    for (int j = 1; j <= 120; ++j)
        attesi << QString::number(j).rightJustified(2);
    EXPECT_EQ(numeri, attesi);

    QFile f(QDir(job.dir().path()).filePath(FileConsistenza()));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> righe = f.readAll().split('\n');
    ASSERT_GE(righe.size(), 120);
    EXPECT_EQ(righe[98].split('\t').value(1), QByteArray("99 -  Vano 99"));
    EXPECT_EQ(righe[99].split('\t').value(1), QByteArray("100 -  Vano 100"));
    EXPECT_EQ(righe[119].split('\t').value(1), QByteArray("120 -  Vano 120"));
}

TEST_F(DirectSheets, AStaircaseStoppedByAnErrorLeavesTheLinesOfTheOnesBefore) {
    ImpostaCartellaProgramma(job.dir().path());
    // The unit and room of a new job are removed, so that the file compared below holds the two
    // units added here and no other.
    job.db().Execute(QStringLiteral("DELETE * FROM [Vani]"));
    job.db().Execute(QStringLiteral("DELETE * FROM [Unità immobiliari]"));
    job.addUnit({1, dao::Value(u"U1"), dao::Value(u"P1"), dao::Value(u"A"), dao::Value(u"1")});
    job.addRoom(1, 1, dao::Value(u"10"));
    // Its floor index, 1e30 x 1e20, is beyond the range of a Single.
    job.addUnit({2, dao::Value(u"U2"), dao::Value(u"P2"), dao::Value(u"B"), dao::Value(u"1e30")});
    // Each factor fits a Single by itself, so the loading succeeds; only the product, 1e50,
    // overflows, and it is first needed when staircase B is worked out.
    job.addRoom(2, 1, dao::Value(u"1e20"));
    CaricaDatiCalcolo(dati, job.db());
    SceltaProspetto scelta;
    scelta.dettaglio = scelta.generali = scelta.tabelle = false;
    scelta.indiceProporzionale = false;
    try {
        StampaProspetto(dati, e, job.db(), scelta);
        FAIL() << "no error";
    } catch (const platform::RuntimeError& err) {
        EXPECT_EQ(err.number(), 6);
    }
    QFile f(QDir(job.dir().path()).filePath(FileScale()));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The whole file is compared: staircase A is complete, with its index 10 x 1 = 10.0000, and
    // not even the heading of B follows it.
    EXPECT_EQ(f.readAll(), QByteArray("A\r\n"
                                      "U1\tP1\t   10.0000\t 1000.000\t    1.0000\t 1000.000\t"
                                      " 1000.000\r\n"));
}

TEST_F(DirectSheets, ThePageNumberOfTheLastPageIsASixteenBitWholeNumberToo) {
    ImpostaCartellaProgramma(job.dir().path());
    // 100 units of one room each, in staircases A and B and all in table 1. An A4 page holds
    // 80 rows: 64 units on a general, table or staircase sheet, 16 on a compact unit detail.
    job.db().Execute(QStringLiteral("DELETE * FROM [Vani]"));
    job.db().Execute(QStringLiteral("DELETE * FROM [Unità immobiliari]"));
    job.setTableName(1, dao::Value(u"Scale"));
    job.inTransaction([&] {
        for (int u = 1; u <= 100; ++u) {
            job.addUnit(
                {u, {}, {}, dao::Value(u <= 50 ? u"A" : u"B"), dao::Value(u"1"), dao::Value(u"X")});
            job.addRoom(u, 1, dao::Value(u"10"));
        }
    });
    CaricaDatiCalcolo(dati, job.db());
    struct Case {
        const char* what;
        bool esteso;
        bool soloDettaglio;
        int pagine;
    } cases[] = {
        // 7 detail pages (6 of 16 units and one of 4), 2 general, 2 table, 2 x 2 staircase.
        {"every sheet, compact", false, false, 15},
        {"extended unit detail alone: a page per unit", true, true, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SceltaProspetto scelta;
        scelta.esteso = c.esteso;
        // The extended case keeps only the unit detail, so its page count is simply the number of
        // units.
        if (c.soloDettaglio) scelta.generali = scelta.tabelle = scelta.scale = false;

        // The highest start whose last page is still 32767. For 15 pages it is 32767 - 15 + 1 =
        // 32753, for 100 pages 32668.
        const int ultimaPossibile = 32767 - c.pagine + 1;
        printer.clear();
        scelta.primaPagina = QString::number(ultimaPossibile);
        StampaProspetto(dati, e, job.db(), scelta);
        const QStringList pagine = Printed().filter(QStringLiteral("PAG. N."));
        // Has to stop the test on a wrong count, because last() must not be called on an empty
        // list.
        ASSERT_EQ(pagine.size(), c.pagine);
        EXPECT_EQ(pagine.last(), u"PAG. N. 32767"_qs);

        printer.clear();
        // One higher and the last page would be 32768. The start itself is still valid, so the
        // refusal depends on the number of pages.
        scelta.primaPagina = QString::number(ultimaPossibile + 1);
        try {
            StampaProspetto(dati, e, job.db(), scelta);
            ADD_FAILURE() << "no error";
        } catch (const platform::RuntimeError& err) {
            EXPECT_EQ(err.number(), 6);
        }
        // The error belongs to the last page, yet nothing is drawn: the range is checked before
        // the first page and not when the number is reached.
        EXPECT_TRUE(printer.drawings().isEmpty());
    }
}

}  // namespace

// A room of 123456 square metres does not fit the sheet's eight places: the sheet and the text
// file show the field full of "*" rather than a cut figure, and the unit's total, which fits
// its nine places, is the whole sum.
TEST_F(DirectSheets, ARoomFigureWiderThanItsColumnFillsItWithStars) {
    ImpostaCartellaProgramma(job.dir().path());
    job.inTransaction([&] {
        job.addRoom(1, 2, dao::Value(QStringLiteral("123456")));
        // Eight characters, the widest figure that still fits; 123456.00 has nine.
        job.addRoom(1, 3, dao::Value(QStringLiteral("99999.99")));
    });
    CaricaDatiCalcolo(dati, job.db());
    SceltaProspetto scelta;
    scelta.generali = scelta.tabelle = scelta.scale = false;
    StampaProspetto(dati, e, job.db(), scelta);

    const QStringList printed = Printed();
    // Real, fictitious, virtual and total consistency of room 2; the unit's total in full.
    EXPECT_EQ(printed.filter(QStringLiteral("*")), QStringList(4, u"********"_qs))
        << printed.join(u'|').toStdString();
    // These are the last eight characters of 123456.00, which is how a figure cut on the left
    // would look.
    EXPECT_FALSE(printed.contains(u"23456.00"_qs));
    EXPECT_EQ(printed.filter(QStringLiteral("99999.99")).size(), 4);
    // 123456.00 + 99999.99 = 223455.99: the total is summed from the values and not from the
    // starred texts, and the job's own first room adds nothing.
    EXPECT_TRUE(printed.contains(u"223455.99"_qs));

    QFile f(QDir(job.dir().path()).filePath(FileConsistenza()));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> righe = f.readAll().split('\n');
    ASSERT_GE(righe.size(), 3);
    const QList<QByteArray> vano2 = righe[1].split('\t');
    ASSERT_EQ(vano2.size(), 12);
    EXPECT_EQ(vano2[1], QByteArray(" 2 -  Vano 2"));
    // The same four figures as on the sheet; field 3, between the first two, keeps its normal
    // value.
    for (int campo : {2, 4, 9, 11})
        EXPECT_EQ(vano2[campo].trimmed(), QByteArray("********")) << campo;
    EXPECT_EQ(vano2[3], QByteArray(" 1.000"));
    EXPECT_EQ(righe[2].split('\t').value(2), QByteArray("99999.99"));
}

// The largest amount that an allocation takes, to the cent, goes whole to a unit of 1000
// thousandths; a cent more is refused.
TEST_F(DirectSheets, TheLargestAmountIsAllocatedToTheCent) {
    // All the consistency belongs to the job's single unit, so it holds the full 1000 thousandths
    // and its share equals the amount.
    job.inTransaction([&] { job.addRoom(1, 2, dao::Value(QStringLiteral("25"))); });
    CaricaDatiCalcolo(dati, job.db());
    testing_support::ScriptedDialogs dialogs;
    SceltaRiparto scelta;
    scelta.importo = QStringLiteral("999999999999,99");
    EXPECT_TRUE(StampaRiparto(dati, e, job.db(), scelta));
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_GE(Printed().count(u"999 999 999 999,99"_qs), 2) << Printed().join(u'|').toStdString();

    printer.clear();
    scelta.importo = QStringLiteral("1000000000000");
    // An amount over the limit is not thrown as an error: the function shows one message and
    // returns false.
    EXPECT_FALSE(StampaRiparto(dati, e, job.db(), scelta));
    EXPECT_EQ(dialogs.messages(),
              QStringList{u"Importo troppo grande per il riparto: il massimo è 999 999 999 999,99"_qs});
}
