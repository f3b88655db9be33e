// The calculation sheets drawn straight on the printer.

#include "calc/CalcData.h"
#include "calc/Sheets.h"
#include "common/Settings.h"
#include "platform/RuntimeError.h"
#include "printing/PageEngine.h"

#include "support/FakeSurface.h"
#include "support/JobFixture.h"

#include <gtest/gtest.h>

using testing_support::FakeSurface;
using testing_support::JobFixture;

namespace {

class DirectSheets : public ::testing::Test {
protected:
    void SetUp() override { CaricaDatiCalcolo(dati, job.db()); }
    void TearDown() override { ImpostaCartellaProgramma(QString()); }

    QStringList Printed() const {
        QStringList out;
        for (const auto& c : printer.prints())
            out << c.text;
        return out;
    }

    JobFixture job{JobFixture::NewJob};
    CalcData dati;
    FakeSurface printer;
    printing::PageEngine e{printer};
};

TEST_F(DirectSheets, AProgramFolderThatCannotBeWrittenStopsThemBeforeAnythingIsDrawn) {
    ImpostaCartellaProgramma(job.dir().file(QStringLiteral("cartella/che/non/esiste")));
    try {
        StampaProspetto(dati, e, job.db(), SceltaProspetto());
        FAIL() << "no error";
    } catch (const platform::RuntimeError& err) {
        EXPECT_EQ(err.number(), 75);
    }
    EXPECT_TRUE(printer.drawings().isEmpty()) << printer.drawings().join(u'\n').toStdString();
}

TEST_F(DirectSheets, AnEmptyFirstPageBoxNumbersTheFirstPageZero) {
    ImpostaCartellaProgramma(job.dir().path());
    SceltaProspetto scelta;
    scelta.primaPagina.clear();
    StampaProspetto(dati, e, job.db(), scelta);
    const QStringList printed = Printed();
    // A new job: the unit-detail and the general sheet (its unit has no staircase).
    EXPECT_EQ(printed.filter(QStringLiteral("PAG. N.")),
              (QStringList{u"PAG. N. 0"_qs, u"PAG. N. 1"_qs}));
    EXPECT_EQ(printer.callsOf(QStringLiteral("newPage")).size(), 2u);
}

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
        printer.clear();
        SceltaProspetto scelta;
        scelta.primaPagina = QString::fromUtf8(c.typed);
        scelta.dettaglio = false;
        if (!c.firstPage) {
            try {
                StampaProspetto(dati, e, job.db(), scelta);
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

}  // namespace
