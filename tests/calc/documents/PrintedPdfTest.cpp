// The cover page, the report and the calculation of a small job printed through the program's
// own printer into a PDF, read back with pdftotext.

#include "calc/CalcData.h"
#include "calc/CoverAndReport.h"
#include "calc/Sheets.h"
#include "common/Settings.h"
#include "platform/print/Printer.h"
#include "printing/PageEngine.h"
#include "printing/PageFile.h"

#include "support/TempJob.h"
#include "support/PdfText.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <cstdio>

using testing_support::TempJob;
using testing_support::Value;

namespace {

using testing_support::PdfPages;

// A line of the page holding all the texts, in this order.
bool HasRow(const QString& page, const QStringList& texts) {
    for (const QString& line : page.split(u'\n')) {
        // The search for each text starts where the previous match ended, so order counts and one
        // occurrence cannot serve twice: in "Primo Interno 1" the texts "Interno 1", "Primo" do
        // not match. Anything may stand between them, so column widths do not matter.
        qsizetype from = 0;
        bool all = true;
        for (const QString& t : texts) {
            from = line.indexOf(t, from);
            if (from < 0) {
                all = false;
                break;
            }
            from += t.size();
        }
        if (all) return true;
    }
    return false;
}

TEST(PrintedDocuments, CoverReportAndCalculationReachThePdf) {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";

    TempJob job;
    job.setGeneral(1, Value(u"Condominio Aurora"));
    job.setGeneral(2, Value(u"Via Roma 12"));
    job.setGeneral(3, Value(u"Rilievi del marzo 2011."));
    job.setGeneral(4, Value(QDateTime(QDate(2011, 3, 5), QTime(0, 0))));
    job.setGeneral(5, Value(u"Criteri adottati per il calcolo.\r\nSecondo paragrafo."));
    for (int u = 1; u <= 3; ++u) {
        job.addUnit({u, Value(QStringLiteral("Interno %1").arg(u)), Value(u"Primo"), Value(),
                     Value(), Value()});
        job.addRoom(u, 1, Value(u"25"));
    }
    // The document calls below take no job data, so the job is loaded into the shared Module1
    // before them.
    CaricaDatiCalcolo(Module1, job.db());

    const QString pdf = job.dir().file(QStringLiteral("documenti.pdf"));
    // The printer and the engine are shared by the whole program, so the output and the engine's
    // state are set here before anything is drawn.
    QPrinter& printer = platform::ProgramPrinter();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    ImpostaCartellaProgramma(job.dir().path());

    printing::PageEngine& e = printing::ProgramEngine();
    // With 0 the pages go straight to the printer and not into page files.
    e.FilePagina = 0;
    e.Zoom = 0;
    StampaPrimaPagina();
    StampaRelazione();
    SceltaProspetto scelta;
    scelta.dettaglio = false;
    StampaProspetto(scelta);
    // The print must be ended before the PDF is read back.
    printing::FineStampa(e);
    ImpostaCartellaProgramma(QString());

    const QStringList pages = PdfPages(pdf);
    if (qEnvironmentVariableIsSet("ZENFA_SHOW_PDF"))
        std::printf("%s\n", qPrintable(pages.join(u'\f')));
    // The checks below index three pages, so a wrong count has to stop the test here.
    ASSERT_EQ(pages.size(), 3) << pages.join(u"\n-----\n").toStdString();
    EXPECT_TRUE(pages[0].contains(u"TABELLE MILLESIMALI"));
    EXPECT_TRUE(pages[0].contains(u"Condominio Aurora"));
    EXPECT_TRUE(pages[0].contains(u"Data - 05.03.2011"));
    EXPECT_TRUE(pages[1].contains(u"RELAZIONE"));
    // Page numbers restart with each document: the report is the second page of the PDF and the
    // calculation the third, yet both show 1.
    EXPECT_TRUE(pages[1].contains(u"Pag. n. 1"));
    EXPECT_TRUE(pages[1].contains(u"Secondo paragrafo."));
    const QString& sheet = pages[2];
    EXPECT_TRUE(sheet.contains(u"DETERMINAZIONE MILLESIMI GENERALI"));
    EXPECT_TRUE(sheet.contains(u"PAG. N. 1"));
    // Three equal units of 25 out of 75 get 333.333 each, which sums to 999.999; the first takes
    // the missing 0.001, and the total row reads 1000.000.
    EXPECT_TRUE(HasRow(sheet, {u"Interno 1"_qs, u"Primo"_qs, u"25.0000"_qs, u"333.334"_qs}));
    EXPECT_TRUE(HasRow(sheet, {u"Interno 2"_qs, u"Primo"_qs, u"25.0000"_qs, u"333.333"_qs}));
    EXPECT_TRUE(HasRow(sheet, {u"Interno 3"_qs, u"Primo"_qs, u"25.0000"_qs, u"333.333"_qs}));
    EXPECT_TRUE(HasRow(sheet, {u"1000.000"_qs}));
}

}  // namespace
