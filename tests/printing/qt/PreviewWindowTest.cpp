// The preview window over recorded pages: stepping, magnification, printing a range on the
// printer, and the page files deleted when it closes.

#include "printing/PageEngine.h"
#include "printing/PageFile.h"
#include "printing/qt/PageScroller.h"
#include "printing/qt/PreviewWindow.h"

#include "jobdb/JobGlobals.h"
#include "jobdb/JobSchema.h"
#include "platform/dao/Dao.h"

#include "support/FakeSurface.h"
#include "support/PreviewSupport.h"
#include "support/ScriptedDialogs.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

#include <memory>

namespace {

using printing::frmPreview;
using printing::PageScroller;
using testing_support::FakeSurface;
using testing_support::PageFiles;
using testing_support::ScriptedDialogs;
using testing_support::TempDir;
using testing_support::TempFolder;

// The number in the text ties a printed line to its page, so a list of printed texts shows which
// pages were replayed and in what order.
QString Contenuto(int pagina) {
    return QStringLiteral("Contenuto pagina %1").arg(pagina);
}

// Counts the paintings of a widget.
class Pitture : public QObject {
public:
    // Qt drops an event filter when the filter object dies, so a counter on the stack may end
    // before the widget it watches.
    explicit Pitture(QWidget* w) { w->installEventFilter(this); }
    int n = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++n;
        // Returning false passes the event on, so the widget still paints while it is counted.
        return false;
    }
};

// A printer that refuses to print.
class StampanteGuasta : public FakeSurface {
public:
    // The throw comes in the middle of replaying a page, so the error has to pass through the
    // engine before the window can report it.
    void print(const QString&) override {
        throw dao::DaoError(482, QStringLiteral("La stampante non accetta la stampa"));
    }
};

// Records pages with the real engine, opens the preview on them and gives the tests short ways to
// reach its widgets. Printer, dialogs and temporary folder belong to the test, so nothing reaches
// a real printer or waits for a user.
class PreviewWindowTest : public ::testing::Test {
protected:
    // DbBase is global and would outlive the test: closing and clearing it here lets the next test
    // start without a database. The window goes first, while the database is still open.
    void TearDown() override {
        window.reset();
        if (DbBase) DbBase->Close();
        DbBase.reset();
    }

    // `pagine` pages recorded as a document records them, each with its own text.
    void registra(printing::PageEngine& motore, int pagine) {
        // FilePagina is 1 from before InizioAnteprima until after FineStampa, then goes back to 0
        // before a window replays the pages.
        motore.FilePagina = 1;
        printing::InizioAnteprima(motore);
        for (int p = 1; p <= pagine; ++p) {
            // Steps and font are set again for each page, ahead of ScriviStatoPagina, so a page
            // replayed on its own does not depend on the one before it.
            motore.PassoRiga = 240;
            motore.PassoColonna = 84;
            motore.ImpostaCarattere(QStringLiteral("Arial"));
            motore.ImpostaDimensione(10);
            printing::ScriviStatoPagina(motore);
            motore.StampaTesto(5, 10, 0, Contenuto(p));
            // Row 6 with a row step of 240 puts this rule at 6 x 240 = 1440 from the top; the
            // single page test looks for dark pixels at that height.
            motore.LineaOrizzontale(6, 5, 130, 2);
            // NuovaPagina also follows the last page. Three pages give three page files, with no
            // empty fourth.
            printing::NuovaPagina(motore);
        }
        printing::FineStampa(motore);
        motore.FilePagina = 0;
    }

    // Takes the engine as a parameter so that a test can open the preview on a printer of its own,
    // such as one that fails.
    frmPreview& apri(printing::PageEngine& motore, int pagine) {
        registra(motore, pagine);
        window = std::make_unique<frmPreview>(motore);
        window->resize(800, 900);
        window->show();
        // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
        // function that returns a reference.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        return *window;
    }
    frmPreview& apri(int pagine) { return apri(e, pagine); }

    QString caption() const {
        return window->findChild<PageScroller*>(QStringLiteral("ScorriPagine"))->caption();
    }
    QToolButton* pulsante(PageScroller::Azione a) const {
        return window->findChild<PageScroller*>(QStringLiteral("ScorriPagine"))->pulsante(a);
    }
    QWidget* pic() const { return window->findChild<QWidget*>(QStringLiteral("Pic")); }
    QScrollBar* scroll(const char* nome) const {
        return window->findChild<QScrollBar*>(QString::fromLatin1(nome));
    }
    void clickStampa() {
        QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("Stampa")),
                          Qt::LeftButton);
    }
    // Texts come out in the order they were printed, so one comparison checks the pages, their
    // order and that none is repeated.
    QStringList stampati(const FakeSurface& stampante) const {
        QStringList out;
        for (const auto& c : stampante.prints())
            out << c.text;
        return out;
    }
    static platform::PrinterDialogResult intervallo(int da, int a) {
        platform::PrinterDialogResult r;
        r.accepted = true;
        r.fromPage = da;
        r.toPage = a;
        return r;
    }

    // Members are built in this order and destroyed in reverse: tempEnv needs the path of temp,
    // the engine needs the printer, and the window, being last, goes before all of them.
    TempDir temp;
    TempFolder tempEnv{temp.path()};
    FakeSurface printer;
    printing::PageEngine e{printer};
    ScriptedDialogs dialogs;
    std::unique_ptr<frmPreview> window;
};

// The base database is not open here: the pages show all the same.
TEST_F(PreviewWindowTest, TwelvePagesStepWithPageDownAndTheScrollerButtons) {
    frmPreview& w = apri(12);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Anteprima di Stampa"));
    EXPECT_EQ(caption(), QStringLiteral("Pagina 1/12"));
    // NumPagina counts from 0 and the caption from 1: "Pagina 2/12" goes with NumPagina 1, and the
    // last of twelve pages is 11.
    EXPECT_EQ(e.NumPagina, 0);

    QTest::keyClick(&w, Qt::Key_PageDown);
    EXPECT_EQ(caption(), QStringLiteral("Pagina 2/12"));
    EXPECT_EQ(e.NumPagina, 1);
    QTest::keyClick(&w, Qt::Key_PageUp);
    EXPECT_EQ(caption(), QStringLiteral("Pagina 1/12"));

    QTest::mouseClick(pulsante(PageScroller::Ultima), Qt::LeftButton);
    EXPECT_EQ(caption(), QStringLiteral("Pagina 12/12"));
    EXPECT_EQ(e.NumPagina, 11);
    QTest::mouseClick(pulsante(PageScroller::Precedente), Qt::LeftButton);
    EXPECT_EQ(caption(), QStringLiteral("Pagina 11/12"));

    // The step from page 11 to 12 must be counted first. It proves that the counter sees
    // paintings, so the zero expected afterwards means something.
    Pitture pitture(pic());
    QTest::keyClick(&w, Qt::Key_PageDown);
    // Repaints wait in the event queue; without this call the count would be read before they
    // happen.
    QApplication::processEvents();
    ASSERT_GT(pitture.n, 0) << "a page that changes is painted";
    pitture.n = 0;
    QTest::mouseClick(pulsante(PageScroller::Successiva), Qt::LeftButton);
    QTest::keyClick(&w, Qt::Key_PageDown);
    QApplication::processEvents();
    EXPECT_EQ(caption(), QStringLiteral("Pagina 12/12"));
    EXPECT_EQ(pitture.n, 0) << "next on the last page draws nothing again";

    QTest::mouseClick(pulsante(PageScroller::Prima), Qt::LeftButton);
    EXPECT_EQ(caption(), QStringLiteral("Pagina 1/12"));
}

TEST_F(PreviewWindowTest, PageDownWithShiftCtrlOrAltDoesNothing) {
    frmPreview& w = apri(12);
    // The caption is checked after each modifier, and page 1 must still be there, so a step made
    // by one key could not be hidden by the next.
    for (Qt::KeyboardModifier m : {Qt::ShiftModifier, Qt::ControlModifier, Qt::AltModifier}) {
        QTest::keyClick(&w, Qt::Key_PageDown, m);
        EXPECT_EQ(caption(), QStringLiteral("Pagina 1/12")) << "modifier " << m;
    }
}

TEST_F(PreviewWindowTest, OnePageIsShownAndTheScrollerDoesNothing) {
    frmPreview& w = apri(1);
    EXPECT_EQ(w.Pagine(), 1);
    QApplication::processEvents();
    const QImage pagina = static_cast<printing::PaginaAnteprima*>(pic())->immagine();
    // Samples the middle of the picture at the height of the rule: 1440 of 16840, so row 72 in a
    // picture 842 pixels high. In grey levels white is 255, and a value under 128 means a dark
    // line was drawn there.
    EXPECT_LT(pagina.convertToFormat(QImage::Format_Grayscale8)
                  .pixelColor(pagina.width() / 2, int(6 * 240 * pagina.height() / 16840.0))
                  .value(),
              128)
        << "the page's rule is drawn";
    // Both a key and a button are tried, since they reach the page change by different ways. With
    // a single page the caption carries no "/1".
    QTest::keyClick(&w, Qt::Key_PageDown);
    QTest::mouseClick(pulsante(PageScroller::Ultima), Qt::LeftButton);
    EXPECT_EQ(caption(), QStringLiteral("Pagina 1"));
    EXPECT_EQ(e.NumPagina, 0);
}

TEST_F(PreviewWindowTest, NoRecordedPageShowsAnEmptyPageWithoutReplaying) {
    // Recording is started and ended with no page between, which leaves NumPagina at -1.
    e.FilePagina = 1;
    printing::InizioAnteprima(e);
    printing::FineStampa(e);
    e.FilePagina = 0;
    ASSERT_EQ(e.NumPagina, -1);
    window = std::make_unique<frmPreview>(e);
    window->show();
    QApplication::processEvents();
    EXPECT_EQ(window->Pagine(), 0);
    EXPECT_EQ(caption(), QStringLiteral("Nessuna pagina"));
    EXPECT_FALSE(window->findChild<QPushButton*>(QStringLiteral("Stampa"))->isEnabled());
    // An attempt to replay a page that was not recorded would end in an error message, so an empty
    // list shows that none was made.
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'\n').toStdString();
}

TEST_F(PreviewWindowTest, AClickDoublesThePageAroundThePointAndASecondRestoresIt) {
    frmPreview& w = apri(3);
    QWidget* p = pic();
    const QSize intera = p->size();
    const QPoint centro = p->geometry().center();
    const QPoint quarto(p->width() / 4, p->height() / 4);
    // One pixel of the page is worth 1000 / width units of the scroll bar, plus one for rounding:
    // a page 500 pixels wide allows a difference of 3.
    const double tolleranza = 1000.0 / p->width() + 1;

    // The click falls at a quarter of the page. On a page 600 wide that is pixel 150; doubled, the
    // same point is pixel 300 of 1200, still a quarter, hence 250 of 1000 on the bars.
    QTest::mouseClick(p, Qt::LeftButton, {}, quarto);
    EXPECT_EQ(w.Ingrandimento(), 2);
    EXPECT_NEAR(p->width(), 2 * intera.width(), 1);
    EXPECT_NEAR(p->height(), 2 * intera.height(), 1);
    EXPECT_NEAR(scroll("HScroll1")->value(), 250, tolleranza);
    EXPECT_NEAR(scroll("VScroll1")->value(), 250, tolleranza);
    const QPoint cliccato = p->mapTo(&w, quarto * 2);
    EXPECT_NEAR(cliccato.x(), centro.x(), 3) << "the clicked point stands where the centre was";
    EXPECT_NEAR(cliccato.y(), centro.y(), 3);

    // The second click is near the corner on purpose: going back to single size ignores the point,
    // centres the page and puts both bars at 500.
    QTest::mouseClick(p, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(w.Ingrandimento(), 1);
    EXPECT_EQ(p->size(), intera);
    EXPECT_EQ(scroll("HScroll1")->value(), 500);
    EXPECT_EQ(scroll("VScroll1")->value(), 500);
    EXPECT_EQ(p->geometry().center(), centro);
}

TEST_F(PreviewWindowTest, ScrollBarsMoveTheMagnifiedPageByHalfItsSize) {
    apri(2);
    QWidget* p = pic();
    QTest::mouseClick(p, Qt::LeftButton, {}, QPoint(p->width() / 3, p->height() / 3));
    // The click at a third left the bars away from the middle. Both are set to 500 first, so that
    // the position saved next is the centred one.
    scroll("HScroll1")->setValue(500);
    scroll("VScroll1")->setValue(500);
    const QPoint centrata = p->pos();
    scroll("HScroll1")->setValue(0);
    // Half the bar's travel moves the page by half its magnified size. A page 1200 wide goes 600
    // pixels right when the bar drops from 500 to 0; the vertical bar going up to 1000 moves the
    // page upwards.
    EXPECT_NEAR(p->x() - centrata.x(), p->width() / 2, 1);
    scroll("VScroll1")->setValue(1000);
    EXPECT_NEAR(centrata.y() - p->y(), p->height() / 2, 1);
}

TEST_F(PreviewWindowTest, PrintingTheRangeTwoToThreePrintsExactlyThosePagesAndCloses) {
    frmPreview& w = apri(12);
    // The answer must be waiting before the click, because the dialog is asked for while the click
    // is being handled. Clearing the printer drops earlier calls, so the list holds just what this
    // print sends.
    dialogs.answerPrinter(intervallo(2, 3));
    printer.clear();
    clickStampa();

    ASSERT_EQ(dialogs.shown.size(), 1);
    const platform::PrinterDialogRequest& r = dialogs.shown[0].printer;
    EXPECT_FALSE(r.setupOnly);
    EXPECT_EQ(r.title, QStringLiteral("Opzioni di stampa"));
    EXPECT_EQ(r.flags, 0x1C0004);
    EXPECT_EQ(r.minPage, 1);
    EXPECT_EQ(r.maxPage, 12);
    EXPECT_EQ(r.fromPage, 1);
    EXPECT_EQ(r.toPage, 12);

    EXPECT_EQ(stampati(printer), QStringList({Contenuto(2), Contenuto(3)}));
    EXPECT_FALSE(printer.callsOf(QStringLiteral("endDoc")).empty());
    // Zoom stays 0 after a print that ends well, as the window closes. After a failed one it is
    // above 0, because the preview is drawn again.
    EXPECT_EQ(e.Zoom, 0);
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(PageFiles(temp.path()).isEmpty());
}

TEST_F(PreviewWindowTest, PrintingWithoutARangePrintsEveryPage) {
    apri(3);
    // Accepted with fromPage and toPage left at their defaults, which stands for no range chosen.
    platform::PrinterDialogResult tutte;
    tutte.accepted = true;
    dialogs.answerPrinter(tutte);
    printer.clear();
    clickStampa();
    EXPECT_EQ(stampati(printer), QStringList({Contenuto(1), Contenuto(2), Contenuto(3)}));
}

TEST_F(PreviewWindowTest, CancellingThePrintDialogPrintsNothingAndKeepsTheWindowOpen) {
    frmPreview& w = apri(3);
    printer.clear();
    // No answer was prepared for the printer dialog, so it comes back as cancelled.
    clickStampa();
    EXPECT_TRUE(stampati(printer).isEmpty());
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_EQ(PageFiles(temp.path()).size(), 3);
    QTest::keyClick(&w, Qt::Key_PageDown);
    EXPECT_EQ(caption(), QStringLiteral("Pagina 2/3"));
}

TEST_F(PreviewWindowTest, AFailingPrinterShowsTheErrorAndKeepsThePreviewAndItsPages) {
    StampanteGuasta guasta;
    printing::PageEngine motore(guasta);
    frmPreview& w = apri(motore, 3);
    // Leaves page 1 before printing, so that the checks below can tell a return to the page on
    // view from a return to the first.
    QTest::keyClick(&w, Qt::Key_PageDown);
    dialogs.answerPrinter(intervallo(1, 3));
    clickStampa();

    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages()[0].contains(u"La stampante non accetta la stampa"));
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(PageFiles(temp.path()).size(), 3);
    EXPECT_EQ(caption(), QStringLiteral("Pagina 2/3"));
    EXPECT_EQ(motore.NumPagina, 1);
    EXPECT_GT(motore.Zoom, 0) << "the page is drawn on the preview again";
    QTest::keyClick(&w, Qt::Key_PageDown);
    EXPECT_EQ(caption(), QStringLiteral("Pagina 3/3"));
}

TEST_F(PreviewWindowTest, TheFrameCanBeResizedMaximisedAndClosed) {
    frmPreview& w = apri(2);
    EXPECT_TRUE(w.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(w.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_LT(w.minimumWidth(), w.maximumWidth());
    EXPECT_LT(w.minimumHeight(), w.maximumHeight());
}

TEST_F(PreviewWindowTest, EscClosesTheWindowAndDeletesThePageFiles) {
    frmPreview& w = apri(4);
    ASSERT_EQ(PageFiles(temp.path()).size(), 4);
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(PageFiles(temp.path()).isEmpty());
    // Esc hides the window but the object still exists. The engine's pointer to the preview
    // picture is checked once the object is destroyed.
    window.reset();
    EXPECT_EQ(e.DestAnteprima, nullptr) << "the engine keeps no picture of a closed preview";
}

TEST_F(PreviewWindowTest, TablePrintHoldsOneRowPerPageOfThePreview) {
    const QString base = QStringLiteral(ZENFA_TEST_PROGRAM_DIR) + QStringLiteral("/Zenfa.mdb");
    // The test works on a copy in the temporary folder, so the rows it writes do not reach the
    // program's own database.
    ASSERT_TRUE(QFile::copy(base, temp.file(QStringLiteral("Zenfa.mdb"))));
    DbBase = ApriDbBase(temp.path());
    // A row left from an earlier preview: it must be gone when the new one has written pages 1 to
    // 3.
    DbBase->Execute(QStringLiteral("INSERT INTO Stampa (NumeroPagina) VALUES (99)"));

    apri(3);
    auto rs = DbBase->OpenRecordset(QStringLiteral("SELECT NumeroPagina FROM Stampa"),
                                    dao::dbOpenSnapshot);
    QList<int> pagine;
    for (; !rs->Eof(); rs->MoveNext())
        pagine << rs->Fields(0).toInt();
    EXPECT_EQ(pagine, QList<int>({1, 2, 3}));
}

TEST_F(PreviewWindowTest, ATablePrintThatCannotBeWrittenIsReportedAndThePagesShow) {
    const QString base = QStringLiteral(ZENFA_TEST_PROGRAM_DIR) + QStringLiteral("/Zenfa.mdb");
    ASSERT_TRUE(QFile::copy(base, temp.file(QStringLiteral("Zenfa.mdb"))));
    // The last argument opens the database read-only, which makes the writing of table Stampa
    // fail.
    DbBase = dao::Database::OpenDatabase(temp.file(QStringLiteral("Zenfa.mdb")), false, true);

    frmPreview& w = apri(3);
    // One message for the whole opening, not one per page, and the first page is still shown.
    EXPECT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(caption(), QStringLiteral("Pagina 1/3"));
    EXPECT_EQ(e.NumPagina, 0);
    QTest::keyClick(&w, Qt::Key_PageDown);
    EXPECT_EQ(caption(), QStringLiteral("Pagina 2/3"));
}

}  // namespace
