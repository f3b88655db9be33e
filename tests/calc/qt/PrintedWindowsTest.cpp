// End to end through the program's own printer into a PDF read back with pdftotext: the
// thousandths window printed directly, and a page range printed from its preview.

#include "calc/qt/AllocationWindow.h"
#include "calc/qt/ThousandthsWindow.h"

#include "calc/qt/WindowFixture.h"
#include "common/WindowServices.h"
#include "platform/print/Printer.h"
#include "printing/PageFile.h"
#include "support/PdfText.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>

namespace {

using testing_support::PdfPages;

using calc::Millesimi;
using testing_support::WhenPreviewOpens;

// Prints from the two calculation windows through the program's shared printer into a PDF, and
// checks the text that pdftotext reads back page by page. SetUp directs that printer to a file in
// the test's folder, adds three equal units and prepares the answer of the printer dialog, all
// before a window is loaded. The tests then click the buttons and look for headings in the pages,
// using this search, which counts from 0 and gives -1 when no page holds the text.
int FirstPageWith(const QStringList& pages, const QString& text) {
    for (int i = 0; i < pages.size(); ++i)
        if (pages[i].contains(text)) return i;
    return -1;
}

class PrintedWindowsTest : public testing_calc::WindowTest {
protected:
    void SetUp() override {
        // A skip here returns from SetUp and the test body is not run, so a machine without the
        // tool reports no failure.
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            GTEST_SKIP() << "pdftotext is not installed";
        QPrinter& printer = platform::ProgramPrinter();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        unita(3);
        dialogs.answerPrinter(range);
    }
    // The program's engine is shared by the whole process, so a zoom set by one preview would
    // otherwise carry over to the next test.
    void TearDown() override { printing::ProgramEngine().Zoom = 0; }

    const QString pdf = temp.file(QStringLiteral("documenti.pdf"));
    // The dialog is accepted with pages 2 to 3. It applies to the print started from the preview,
    // where just two pages are expected.
    platform::PrinterDialogResult range{true, 2, 3};
};

TEST_F(PrintedWindowsTest, PrintHoldsCoverReportAndSheetsWithTheJobsThousandthsInOrder) {
    Millesimi w;
    ASSERT_TRUE(w.Form_Load());
    w.show();
    clicca(w, "Stampa");
    EXPECT_FALSE(w.isVisible());

    const QStringList pages = PdfPages(pdf);
    const int cover = FirstPageWith(pages, QStringLiteral("TABELLE MILLESIMALI"));
    const int report = FirstPageWith(pages, QStringLiteral("RELAZIONE"));
    const int sheet = FirstPageWith(pages, QStringLiteral("DETERMINAZIONE MILLESIMI GENERALI"));
    // Stops here when the cover is missing or not first; the checks below index the pages, and an
    // index of -1 would be out of bounds.
    ASSERT_EQ(cover, 0) << pages.join(u"\n-----\n").toStdString();
    EXPECT_EQ(report, 1);
    ASSERT_GT(sheet, report);
    EXPECT_TRUE(pages[0].contains(u"Condominio Aurora"));
    EXPECT_TRUE(pages[report].contains(u"Criteri adottati per il calcolo."));
    // 75 of consistency in three equal units: the first takes the odd ten-thousandth.
    for (const char16_t* t : {u"333.334", u"333.333", u"1000.000"})
        EXPECT_TRUE(pages[sheet].contains(QString::fromUtf16(t)))
            << QString::fromUtf16(t).toStdString();
}

TEST_F(PrintedWindowsTest, ARangePrintedFromThePreviewHoldsExactlyThosePages) {
    Millesimi w;
    ASSERT_TRUE(w.Form_Load());
    w.findChild<QCheckBox*>(QStringLiteral("TabSel_0"))->setChecked(false);
    w.show();
    int registrate = 0;
    WhenPreviewOpens anteprima([&](printing::frmPreview& p) {
        registrate = p.Pagine();
        // Clicks the preview's own print button, which has the same object name as the one in the
        // window behind it.
        QTest::mouseClick(p.findChild<QAbstractButton*>(QStringLiteral("Stampa")), Qt::LeftButton);
    });
    clicca(w, "Anteprima");
    ASSERT_TRUE(anteprima.seen);
    // The job must have at least the three pages that a range ending at 3 needs.
    EXPECT_GE(registrate, 3);

    const QStringList pages = PdfPages(pdf);
    ASSERT_EQ(pages.size(), 2) << pages.join(u"\n-----\n").toStdString();
    // Page 1 of the preview is the cover, so a range from 2 begins with the report.
    EXPECT_TRUE(pages[0].contains(u"RELAZIONE"));
    EXPECT_TRUE(pages[1].contains(u"DETERMINAZIONE MILLESIMI GENERALI"));
    EXPECT_FALSE(pages.join(u'\n').contains(u"TABELLE MILLESIMALI"));
    EXPECT_TRUE(testing_support::PageFiles(temp.path()).isEmpty());
}

// Stands in for the main window's services: it keeps the last status text and ignores the other
// requests.
class StatusBar final : public MainServices {
public:
    QString testo;
    void setStatusText(const QString& text) override { testo = text; }
    QString statusText() const override { return testo; }
    void setBusyPointer(bool) override {}
    void setMenuItem(int, const QString&, bool, bool) override {}
    void popupMenu() override {}
};

// "Stampa" of either window over the PDF file a former print left: the user is asked first; No
// leaves the file as it was and the window open, Yes replaces it, and the status bar says where.
TEST_F(PrintedWindowsTest, PrintingOverAFormerPdfAsksFirstAndTheStatusBarSaysWhereItWent) {
    StatusBar stato;
    MainServices::install(&stato);
    const QString domanda = u"Il file "_qs + QDir::toNativeSeparators(pdf) + u" esiste già.\nSostituirlo?"_qs;
    // A generic lambda, because the two windows are different types that share the same steps. An
    // ASSERT in it leaves only the lambda, so the services are still uninstalled at the end.
    const auto prova = [&](auto& w, const char* nome) {
        SCOPED_TRACE(nome);
        {
            // The inner block closes the file, so its content is on disk before the window looks
            // for it.
            QFile vecchio(pdf);
            ASSERT_TRUE(vecchio.open(QIODevice::WriteOnly | QIODevice::Truncate));
            vecchio.write("vecchio");
        }
        ASSERT_TRUE(w.Form_Load());
        w.show();
        dialogs.shown.clear();
        dialogs.answerMsgBox(platform::mb::No);
        clicca(w, "Stampa");
        EXPECT_EQ(dialogs.messages(), QStringList{domanda});
        EXPECT_TRUE(w.isVisible());
        {
            QFile f(pdf);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_EQ(f.readAll(), QByteArray("vecchio"));
        }

        // The same window is used again without reloading, since the answer No left it open.
        dialogs.shown.clear();
        dialogs.answerMsgBox(platform::mb::Yes);
        clicca(w, "Stampa");
        EXPECT_EQ(dialogs.messages(), QStringList{domanda});
        EXPECT_FALSE(w.isVisible());
        EXPECT_TRUE(PdfPages(pdf).join(u'\n').contains(u"TABELLE MILLESIMALI"));
        EXPECT_EQ(stato.testo, u"Documento salvato nel file "_qs + QDir::toNativeSeparators(pdf));
    };
    Millesimi millesimi;
    prova(millesimi, "Millesimi");
    calc::Riparto riparto;
    prova(riparto, "Riparto");
    // stato is local to this test, so the global pointer has to be cleared before it goes out of
    // scope.
    MainServices::install(nullptr);
}

}  // namespace
