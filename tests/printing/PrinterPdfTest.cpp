/*
 * Prints short documents through PageEngine and PrinterSurface to a real PDF and reads it back
 * with pdftotext and pdfinfo. Several tests share documento(), which draws two pages, and
 * controllaDocumento(), which checks their number and texts, so a recorded, a direct and a
 * restarted print must give the same result. A direct print is closed with FineStampa before the
 * PDF is read; a recorded one is closed first and then printed by StampaPagine. The last two tests
 * do without the fixture.
 */
#include "platform/dao/Dao.h"
#include "platform/print/Printer.h"
#include "printing/PageEngine.h"
#include "printing/PageFile.h"
#include "printing/PrinterSurface.h"
#include "printing/WordWrap.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QPageSize>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <memory>

using testing_support::TempDir;

namespace {

using namespace printing;

// Returns an empty string when the program cannot start, runs past 30 seconds or exits with an
// error, so callers see output in which nothing is found.
QString esegui(const QString& programma, const QStringList& argomenti) {
    QProcess p;
    p.start(programma, argomenti);
    if (!p.waitForFinished(30000) || p.exitCode() != 0) return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

class PrinterPdfTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty() ||
            QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty())
            GTEST_SKIP() << "pdftotext and pdfinfo (poppler-utils) are needed to read the PDF";
        // qgetenv gives a null array for a variable that is not set, which lets TearDown tell an
        // unset TEMP from an empty one. The flag is needed as well because TearDown also runs
        // after a skipped SetUp, when oldTemp_ is null although TEMP was not touched.
        oldTemp_ = qgetenv("TEMP");
        tempImpostato_ = true;
        qputenv("TEMP", temp.path().toUtf8());
        pdf = temp.file(QStringLiteral("stampa.pdf"));
        // The program's printer when it writes a PDF; with a system printer installed the test
        // must not print on paper, so it takes a PDF printer set up the same way.
        if (platform::PrinterIsPdfFile()) {
            // The program's printer outlives the test, so its path is kept here and put back in
            // TearDown; with the test's own printer oldPdf_ stays empty and nothing is restored.
            oldPdf_ = platform::PrinterPdfPath();
            platform::SetPrinterPdfPath(pdf);
            printer = &platform::ProgramPrinter();
        } else {
            proprio_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
            proprio_->setOutputFormat(QPrinter::PdfFormat);
            proprio_->setPageSize(QPageSize(QPageSize::A4));
            proprio_->setOutputFileName(pdf);
            // Full page puts the origin at the corner of the sheet instead of at the margins, and
            // the positions checked below are counted from that corner.
            proprio_->setFullPage(true);
            printer = proprio_.get();
        }
        surface = std::make_unique<PrinterSurface>(*printer);
        engine = std::make_unique<PageEngine>(*surface);
    }
    void TearDown() override {
        if (tempImpostato_ && oldTemp_.isNull())
            qunsetenv("TEMP");
        else if (tempImpostato_)
            qputenv("TEMP", oldTemp_);
        if (!oldPdf_.isEmpty()) platform::SetPrinterPdfPath(oldPdf_);
    }

    // Two pages, ended as every document ends: with a page break.
    void documento() {
        PageEngine& e = *engine;
        e.PassoRiga = 200;
        e.PassoColonna = 84;
        e.LarghezzaPagina = e.Stampante().pageWidth();
        e.AltezzaPagina = e.Stampante().pageHeight();
        e.ImpostaCarattere(QStringLiteral("Times New Roman"));
        e.ImpostaDimensione(9);
        e.ImpostaGrassetto(0);
        ScriviStatoPagina(e);
        e.StampaTestoCentrato(3, 70, 0, QStringLiteral("TABELLE MILLESIMALI"));
        e.StampaTesto(5, 10, 0, QStringLiteral("Riferimento"));
        e.StampaNumero(6, 60, QStringLiteral("1234,56"));
        e.DisegnaRiquadro(2, 5, 8, 135, 1, 1);
        NuovaPagina(e);
        e.ImpostaGrassetto(-1);
        e.StampaTesto(5, 10, 0, QStringLiteral("Seconda"));
        e.ImpostaGrassetto(0);
        // StampaParagrafo moves the row on and takes the printed text out of the string, so both
        // must be variables.
        float riga = 7;
        QString testo = QStringLiteral("Relazione tecnica sul calcolo dei millesimi di proprietà.");
        StampaParagrafo(e, 10, 60, riga, 60, testo, 3);
        e.LineaOrizzontale(20, 10, 70, 2);
        NuovaPagina(e);
    }

    QString pagina(int n) {
        const QString p = QString::number(n);
        // Giving n as first and last page limits the text to that sheet, and the final dash sends
        // it to standard output, where esegui reads it.
        return esegui(QStringLiteral("pdftotext"),
                      {QStringLiteral("-f"), p, QStringLiteral("-l"), p, QStringLiteral("-layout"),
                       pdf, QStringLiteral("-")});
    }
    int pagine() {
        const QString info = esegui(QStringLiteral("pdfinfo"), {pdf});
        const auto m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
        return m.hasMatch() ? m.captured(1).toInt() : -1;
    }
    void controllaDocumento() {
        ASSERT_TRUE(QFile::exists(pdf));
        // The document ends with a page break, so a count of 3 would mean that the break had left
        // an empty sheet behind.
        EXPECT_EQ(pagine(), 2);
        const QString uno = pagina(1), due = pagina(2);
        EXPECT_TRUE(uno.contains(QStringLiteral("TABELLE MILLESIMALI"))) << uno.toStdString();
        EXPECT_TRUE(uno.contains(QStringLiteral("Riferimento")));
        EXPECT_TRUE(uno.contains(QStringLiteral("1 234.56")));
        EXPECT_FALSE(uno.contains(QStringLiteral("Seconda")));
        EXPECT_TRUE(due.contains(QStringLiteral("Seconda"))) << due.toStdString();
        EXPECT_TRUE(due.contains(QStringLiteral("proprietà")));
        EXPECT_FALSE(due.contains(QStringLiteral("Riferimento")));
    }

    TempDir temp;
    QString pdf;
    QPrinter* printer = nullptr;
    std::unique_ptr<PrinterSurface> surface;
    std::unique_ptr<PageEngine> engine;

private:
    QByteArray oldTemp_;
    bool tempImpostato_ = false;
    QString oldPdf_;
    std::unique_ptr<QPrinter> proprio_;
};

TEST_F(PrinterPdfTest, TheSheetIsA4InTwips) {
    EXPECT_FLOAT_EQ(surface->pageWidth(), 11900);
    EXPECT_FLOAT_EQ(surface->pageHeight(), 16840);
    EXPECT_EQ(printer->outputFileName(), pdf);
}

TEST_F(PrinterPdfTest, ARecordedDocumentPrintedFromItsPageFilesHoldsItsTextsOnTheirPages) {
    // FilePagina is set to 1 before InizioAnteprima and back to 0 before StampaPagine: the first
    // run goes to page files and opens no document on the printer, and the second writes the PDF.
    engine->FilePagina = 1;
    InizioAnteprima(*engine);
    documento();
    FineStampa(*engine);
    engine->FilePagina = 0;
    // NumPagina ends one below the number of pages: two pages leave it at 1, while StampaPagine is
    // asked for pages 1 to 2.
    ASSERT_EQ(engine->NumPagina, 1);
    EXPECT_FALSE(surface->documentoAperto());
    StampaPagine(*engine, 1, 2);
    EXPECT_FALSE(surface->documentoAperto());
    controllaDocumento();
}

TEST_F(PrinterPdfTest, ADirectPrintHoldsTheSameAndLeavesNoEmptySheet) {
    documento();
    FineStampa(*engine);
    controllaDocumento();
}

TEST_F(PrinterPdfTest, TextsArePlacedInTwipsFromTheCornerOfTheSheet) {
    documento();
    FineStampa(*engine);
    // With -bbox each word comes with its box in points, measured from the top left of the page; a
    // point is 20 twips.
    const QString html =
        esegui(QStringLiteral("pdftotext"),
               {QStringLiteral("-bbox"), QStringLiteral("-f"), QStringLiteral("1"),
                QStringLiteral("-l"), QStringLiteral("1"), pdf, QStringLiteral("-")});
    const auto m = QRegularExpression(
                       QStringLiteral("xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\"[^>]*>Riferimento<"))
                       .match(html);
    ASSERT_TRUE(m.hasMatch()) << html.toStdString();
    // Column 10 x 84 twips = 42 points from the left edge; row 5 x 200 twips = 50 points down
    // to the top of the text cell.
    EXPECT_NEAR(m.captured(1).toDouble(), 42.0, 0.5);
    EXPECT_NEAR(m.captured(2).toDouble(), 50.0, 1.5);
}

TEST_F(PrinterPdfTest, AnAbortedDocumentLeavesNoFileAndTheNextOneIsPrintedWhole) {
    PageEngine& e = *engine;
    e.PassoRiga = 200;
    e.PassoColonna = 84;
    // The first text opens the document, so there is something to abort.
    e.StampaTesto(5, 10, 0, QStringLiteral("Documento interrotto"));
    ASSERT_TRUE(surface->documentoAperto());
    surface->annullaDocumento();
    EXPECT_FALSE(surface->documentoAperto());
    EXPECT_FALSE(QFile::exists(pdf)) << "no half document is left";
    documento();
    FineStampa(e);
    controllaDocumento();
}

TEST(PrinterSurfaceError, APdfPrinterWithoutAFileSaysSo) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString());
    PrinterSurface surface(printer);
    try {
        // A document begins with the first print and not in the constructor, so error 482 is
        // expected from this call.
        surface.print(QStringLiteral("x"));
        FAIL() << "a printer without a file cannot begin a document";
    } catch (const dao::DaoError& e) {
        EXPECT_EQ(e.number(), 482);
        EXPECT_TRUE(e.description().startsWith(u"Nessun file PDF scelto per la stampa"))
            << e.description().toStdString();
    }
}

TEST(ProgramPrinter, WithoutASystemPrinterWritesZenfaPdf) {
    if (!platform::PrinterIsPdfFile()) GTEST_SKIP() << "a system printer is installed";
    const QString prima = platform::PrinterPdfPath();
    // The reference is taken before the path changes, to show that SetPrinterPdfPath acts on this
    // same printer.
    QPrinter& p = platform::ProgramPrinter();
    EXPECT_EQ(p.outputFormat(), QPrinter::PdfFormat);
    EXPECT_TRUE(prima.endsWith(QStringLiteral("/Zenfa.pdf"))) << prima.toStdString();
    TempDir temp;
    platform::SetPrinterPdfPath(temp.file(QStringLiteral("altro.pdf")));
    EXPECT_EQ(p.outputFileName(), temp.file(QStringLiteral("altro.pdf")));
    EXPECT_EQ(platform::PrinterPdfPath(), temp.file(QStringLiteral("altro.pdf")));
    platform::SetPrinterPdfPath(prima);
}

}  // namespace
