// The documents of a job of several sheets printed into a PDF through the printer surface, read
// back with pdftotext and compared with the text kept in pdf/testo.txt: whatever the printer
// path does to go faster, the printed page must read the same, character for character and
// column for column. The job is opened by its bare file name, so that the page heads are
// the same wherever the test runs.
//
// ZENFA_UPDATE_GOLDEN=1 writes the text that the program prints into pdf/testo.txt instead;
// a change so made must be read and checked by hand before it is committed.

#include "DocumentCase.h"

#include "printing/PrinterSurface.h"

#include <gtest/gtest.h>

#include <QPageSize>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>

using documents_test::DocumentCase;
using documents_test::ReadBytes;
using documents_test::WriteBytes;

namespace {

QString PdfFolder() {
    return QStringLiteral(ZENFA_PDF_GOLDEN_DIR);
}

QByteArray PdfText(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(60000) || p.exitCode() != 0) return {};
    return p.readAllStandardOutput();
}

// The program's printer when it writes a PDF: 600 dots per inch, A4, the whole sheet.
class GoldenPdf : public ::testing::Test {
protected:
    void SetUp() override {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            GTEST_SKIP() << "pdftotext (poppler-utils) is needed to read the PDF";
        pdf_ = temp_.file(QStringLiteral("documenti.pdf"));
        printer_.setOutputFormat(QPrinter::PdfFormat);
        printer_.setResolution(600);
        printer_.setPageSize(QPageSize(QPageSize::A4));
        printer_.setFullPage(true);
        printer_.setOutputFileName(pdf_);
        qputenv("TEMP", temp_.path().toLocal8Bit());
        ImpostaCartellaProgramma(temp_.path());
    }
    void TearDown() override {
        qunsetenv("TEMP");
        ImpostaCartellaProgramma(QString());
    }

    // The three documents, in the order the thousandths window draws them.
    static void Draw(DocumentCase& c, printing::PageEngine& e) {
        const QString prima = QDir::currentPath();
        QDir::setCurrent(c.job().dir().path());
        auto lavoro = dao::Database::OpenDatabase(QFileInfo(c.job().path()).fileName());
        QDir::setCurrent(prima);
        StampaPrimaPagina(c.dati(), e);
        StampaRelazione(c.dati(), e);
        StampaProspetto(c.dati(), e, *lavoro, c.Prospetto());
        lavoro->Close();
    }

    void Compare() {
        QByteArray text = PdfText(pdf_);
        ASSERT_FALSE(text.isEmpty());
        const QString golden = PdfFolder() + QStringLiteral("/testo.txt");
        if (qEnvironmentVariableIntValue("ZENFA_UPDATE_GOLDEN") == 1) {
            WriteBytes(golden, text);
            GTEST_SKIP() << "golden text rewritten";
        }
        const QByteArray expected = ReadBytes(golden);
        ASSERT_FALSE(expected.isEmpty());
        EXPECT_GT(expected.count('\f'), 10) << "a job of several sheets";
        const QList<QByteArray> a = expected.split('\n'), b = text.split('\n');
        for (int n = 0; n < a.size() || n < b.size(); ++n) {
            const QByteArray left = n < a.size() ? a[n] : QByteArray("<end>");
            const QByteArray right = n < b.size() ? b[n] : QByteArray("<end>");
            ASSERT_EQ(left.toStdString(), right.toStdString()) << "line " << n + 1;
        }
    }

    testing_support::TempDir temp_;
    QString pdf_;
    QPrinter printer_{QPrinter::HighResolution};
};

TEST_F(GoldenPdf, APrintedJobReadsAsItsGoldenText) {
    DocumentCase c(DocumentCase::Load(PdfFolder() + QStringLiteral("/case.json")));
    printing::PrinterSurface surface(printer_);
    printing::PageEngine e(surface);
    Draw(c, e);
    printing::FineStampa(e);
    Compare();
}

TEST_F(GoldenPdf, AJobPrintedFromItsPageFilesReadsTheSame) {
    if (qEnvironmentVariableIntValue("ZENFA_UPDATE_GOLDEN") == 1)
        GTEST_SKIP() << "the golden text comes from the direct print";
    DocumentCase c(DocumentCase::Load(PdfFolder() + QStringLiteral("/case.json")));
    printing::PrinterSurface surface(printer_);
    printing::PageEngine e(surface);
    e.FilePagina = 1;
    printing::InizioAnteprima(e);
    Draw(c, e);
    printing::FineStampa(e);
    e.FilePagina = 0;
    printing::StampaPagine(e, 1, int16_t(e.NumPagina + 1));
    Compare();
}

}  // namespace
