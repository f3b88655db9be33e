// The thousandths window: its controls as it opens, the frames its sheet boxes show and hide,
// and the documents it hands to the preview or the printer, in their fixed order.

#include "calc/qt/ThousandthsWindow.h"

#include "calc/qt/WindowFixture.h"
#include "common/qt/InputFieldFilter.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>

#include <memory>

namespace {

using calc::Millesimi;
using testing_support::PageFiles;
using testing_support::WhenPreviewOpens;

class ThousandthsWindowTest : public testing_calc::WindowTest {
protected:
    // Each call destroys the window of the call before, so a reference returned earlier must not
    // be used afterwards. The checks are EXPECT because the ASSERT macros cannot be used in a
    // function that returns a value.
    Millesimi& apri() {
        window = std::make_unique<Millesimi>(e, dati);
        EXPECT_TRUE(window->Form_Load());
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        return *window;
    }
    QCheckBox* casella(const char* nome) const {
        return window->findChild<QCheckBox*>(QString::fromLatin1(nome));
    }
    // Ticks the one box whose index equals `tenuta` and clears the other two. With -1 no index
    // matches, so all three end up cleared.
    void soloSezione(int tenuta) {
        for (int i = 0; i < 3; ++i)
            casella(qPrintable(QStringLiteral("Sezione_%1").arg(i)))->setChecked(i == tenuta);
    }
    // Built on e and dati of the base class. As a member of the derived class it is destroyed
    // before them.
    std::unique_ptr<Millesimi> window;
};

TEST_F(ThousandthsWindowTest, OpensWithEveryBoxTickedAndTheGivenCaptions) {
    unita(2);
    Millesimi& w = apri();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Calcolo millesimi"));
    // The leading blank in the three Sezione captions is part of what is compared.
    const std::pair<const char*, const char16_t*> caselle[] = {
        {"TabSel_0", u"Dettaglio U.I."},
        {"TabSel_1", u"Millesimi generali"},
        {"TabSel_2", u"Tabelle"},
        {"TabSel_3", u"Scale"},
        {"TabSel_4", u"Calc. indice prop. cons."},
        {"Sezione_0", u" Prima pagina"},
        {"Sezione_1", u" Relazione"},
        {"Sezione_2", u" Calcolo"}};
    for (const auto& [nome, caption] : caselle) {
        QCheckBox* c = casella(nome);
        ASSERT_NE(c, nullptr) << nome;
        EXPECT_EQ(c->text(), QString::fromUtf16(caption)) << nome;
        EXPECT_TRUE(c->isChecked()) << nome;
        // isVisible() also needs the parents to be shown, which is why apri() shows the window
        // first.
        EXPECT_TRUE(c->isVisible()) << nome;
    }
    auto* esteso = w.findChild<QRadioButton*>(QStringLiteral("OpzSta_0"));
    auto* compatto = w.findChild<QRadioButton*>(QStringLiteral("OpzSta_1"));
    EXPECT_EQ(esteso->text(), QStringLiteral("Esteso"));
    EXPECT_TRUE(esteso->isChecked());
    EXPECT_EQ(compatto->text(), QStringLiteral("Compatto"));
    EXPECT_EQ(w.findChild<QGroupBox*>(QStringLiteral("Frame3D1"))->title(),
              QStringLiteral("Formato dettaglio"));
    EXPECT_EQ(w.findChild<QGroupBox*>(QStringLiteral("Frame_2"))->title(),
              QStringLiteral("opzioni di stampa"));
    EXPECT_EQ(w.findChild<QTabWidget*>(QStringLiteral("TabStrip1"))->tabText(0),
              QStringLiteral("Generale"));
    EXPECT_EQ(w.findChild<QLabel*>(QStringLiteral("Deslbl_0"))->text(),
              QStringLiteral("Numero prima pagina di stampa"));
    auto* dati0 = w.findChild<QLineEdit*>(QStringLiteral("Dati_0"));
    EXPECT_EQ(dati0->text(), QStringLiteral("1"));
    EXPECT_EQ(dati0->maxLength(), 3);
    EXPECT_EQ(InputFieldFilter::tag(dati0), QStringLiteral("IOL"));
    // childAt() gives the topmost child at that point, so a label or frame stretched over the box
    // would be returned in its place.
    EXPECT_EQ(w.childAt(dati0->mapTo(&w, dati0->rect().center())), dati0)
        << "nothing lies over the box to take its clicks";
    EXPECT_EQ(dati.NumUnita, 2) << "the job is loaded as the window opens";
}

TEST_F(ThousandthsWindowTest, FirstPageBoxTakesDigitsOnly) {
    unita(1);
    Millesimi& w = apri();
    auto* dati0 = w.findChild<QLineEdit*>(QStringLiteral("Dati_0"));
    dati0->setFocus();
    // The box opens with "1". With that selected, the typed 1 replaces it, the letter is refused
    // with a beep and the 2 is appended, giving "12".
    dati0->selectAll();
    QTest::keyClicks(dati0, QStringLiteral("1a2"));
    EXPECT_EQ(dati0->text(), QStringLiteral("12"));
    EXPECT_GT(dialogs.beeps, 0);
}

TEST_F(ThousandthsWindowTest, DetailAndStaircaseBoxesShowTheirOptions) {
    unita(1);
    Millesimi& w = apri();
    auto* formato = w.findChild<QGroupBox*>(QStringLiteral("Frame3D1"));
    // The boxes open ticked, so the first click on each one clears it and hides what depends on
    // it, and the second click brings it back.
    clicca(w, "TabSel_0");
    EXPECT_FALSE(formato->isVisible());
    clicca(w, "TabSel_0");
    EXPECT_TRUE(formato->isVisible());
    clicca(w, "TabSel_3");
    EXPECT_FALSE(casella("TabSel_4")->isVisible());
    // The staircase box must leave the format frame alone, since that frame depends on TabSel_0
    // only.
    EXPECT_TRUE(formato->isVisible());
    clicca(w, "TabSel_3");
    EXPECT_TRUE(casella("TabSel_4")->isVisible());
}

TEST_F(ThousandthsWindowTest, WithNoDocumentTickedBothButtonsDoNothing) {
    unita(1);
    Millesimi& w = apri();
    soloSezione(-1);
    // Drops whatever was recorded while the window opened, so the empty list checked below speaks
    // for the two clicks alone.
    printer.clear();
    WhenPreviewOpens anteprima([](printing::frmPreview&) {});
    clicca(w, "Anteprima");
    clicca(w, "Stampa");
    // Gives a preview whose opening was merely queued the chance to appear before its absence is
    // checked.
    QApplication::processEvents();
    EXPECT_FALSE(anteprima.seen);
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(PageFiles(temp.path()).isEmpty());
    EXPECT_TRUE(printer.calls.empty());
}

TEST_F(ThousandthsWindowTest, PreviewRecordsTheTickedDocumentsInTheirOrder) {
    struct Caso {
        int sezione;  // -1: all three
        QStringList primeRighe;
    };
    // With the detail box cleared and three units, each document fills one page, so the number of
    // expected first lines is also the expected number of pages.
    const Caso casi[] = {
        {-1, {u"TABELLE MILLESIMALI"_qs, u"RELAZIONE"_qs, u"DETERMINAZIONE MILLESIMI GENERALI"_qs}},
        {2, {u"DETERMINAZIONE MILLESIMI GENERALI"_qs}},
    };
    unita(3);
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.sezione);
        // A fresh window for each case, because the preview closes the one it was started from.
        Millesimi& w = apri();
        if (c.sezione >= 0) soloSezione(c.sezione);
        casella("TabSel_0")->setChecked(false);
        QStringList pagine;
        WhenPreviewOpens anteprima([&](printing::frmPreview& p) {
            // The page files exist only while the preview is up, so their text is collected inside
            // the callback. After the click the folder is expected to be empty again.
            pagine = pagineRegistrate();
            EXPECT_EQ(p.Pagine(), pagine.size());
        });
        clicca(w, "Anteprima");
        ASSERT_TRUE(anteprima.seen);
        ASSERT_EQ(pagine.size(), c.primeRighe.size());
        for (int i = 0; i < pagine.size(); ++i)
            EXPECT_TRUE(pagine[i].contains(c.primeRighe[i])) << i;
        if (c.sezione == 2) {
            EXPECT_FALSE(pagine.join(u'\n').contains(u"TABELLE MILLESIMALI"));
            EXPECT_FALSE(pagine.join(u'\n').contains(u"RELAZIONE"));
        }
        EXPECT_FALSE(w.isVisible()) << "the window closes after the preview";
        // The engine belongs to the fixture and serves both cases, so it must come back to its
        // resting state before the next window uses it.
        EXPECT_EQ(e.Zoom, 0);
        EXPECT_EQ(e.FilePagina, 0);
        EXPECT_TRUE(PageFiles(temp.path()).isEmpty());
    }
}

TEST_F(ThousandthsWindowTest, TypedFirstPageNumberReachesTheSheets) {
    unita(2);
    Millesimi& w = apri();
    // Only the calculation sheets are kept, so the page numbers found in the text come from them.
    soloSezione(2);
    auto* dati0 = w.findChild<QLineEdit*>(QStringLiteral("Dati_0"));
    dati0->setFocus();
    dati0->selectAll();
    QTest::keyClicks(dati0, QStringLiteral("7"));
    QString testo;
    WhenPreviewOpens anteprima(
        [&](printing::frmPreview&) { testo = pagineRegistrate().join(u'\n'); });
    clicca(w, "Anteprima");
    ASSERT_TRUE(anteprima.seen);
    EXPECT_TRUE(testo.contains(u"PAG. N. 7"));
    // The carriage return closes the number. Without it "PAG. N. 1" would also match pages 10 to
    // 19, which a run starting at 7 can reach.
    EXPECT_FALSE(testo.contains(u"PAG. N. 1\r"));
}

TEST_F(ThousandthsWindowTest, APrintAfterAPreviewDrawsOnThePrinter) {
    unita(2);
    apri();
    // Esc closes the preview without printing, so the first click on Anteprima leaves nothing but
    // the state of the engine behind.
    WhenPreviewOpens anteprima(
        [](printing::frmPreview& p) { QTest::keyClick(&p, Qt::Key_Escape); });
    clicca(*window, "Anteprima");
    ASSERT_TRUE(anteprima.seen);
    ASSERT_EQ(e.Zoom, 0);

    // The second window works on the same engine, so a Zoom or page file left open by the preview
    // would carry over into this print.
    Millesimi& w = apri();
    // Cleared after the window is open, so that the texts and calls below come from the print
    // alone.
    printer.clear();
    clicca(w, "Stampa");
    const QStringList testi = stampati();
    // indexOf() compares whole entries and gives -1 for a missing one. The cover therefore needs
    // its own check for 0 or more, as -1 would pass the "less than" below. A missing report or
    // sheet fails those comparisons by itself.
    const auto pos = [&](const QString& t) { return testi.indexOf(t); };
    ASSERT_GE(pos(u"TABELLE MILLESIMALI"_qs), 0) << testi.join(u'|').toStdString();
    EXPECT_LT(pos(u"TABELLE MILLESIMALI"_qs), pos(u"RELAZIONE"_qs));
    EXPECT_LT(pos(u"RELAZIONE"_qs), pos(u"DETERMINAZIONE MILLESIMI GENERALI"_qs));
    EXPECT_FALSE(printer.callsOf(QStringLiteral("endDoc")).empty());
    EXPECT_TRUE(PageFiles(temp.path()).isEmpty()) << "nothing was recorded";
    EXPECT_FALSE(w.isVisible());
}

TEST_F(ThousandthsWindowTest, AFailingSheetIsReportedAndTheNextRunWorks) {
    unita(2);
    // The window opens while the program folder is still good, so loading succeeds and only the
    // writing of the sheets fails.
    Millesimi& w = apri();
    // The ".out" files cannot be written into a folder that does not exist.
    ImpostaCartellaProgramma(temp.file(QStringLiteral("manca")));
    {
        // Lives in a block of its own, so this watcher is gone before the print and before the
        // last preview sets up another.
        WhenPreviewOpens nessuna([](printing::frmPreview&) {});
        clicca(w, "Anteprima");
        QApplication::processEvents();
        EXPECT_FALSE(nessuna.seen);
    }
    // The messages add up over the test: one after the failed preview, two after the failed print.
    ASSERT_EQ(dialogs.messages().size(), 1);
    // A failed run leaves the window open, which lets the same window be used for the next
    // attempts.
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(e.FilePagina, 0);
    EXPECT_EQ(e.Zoom, 0);
    EXPECT_TRUE(PageFiles(temp.path()).isEmpty());
    printer.clear();
    clicca(w, "Stampa");
    ASSERT_EQ(dialogs.messages().size(), 2);
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(printer.callsOf(QStringLiteral("endDoc")).empty())
        << "the printer holds no document of the failed print";

    // With the folder back, the same window and engine must work again, which shows that the two
    // failures left nothing half open.
    ImpostaCartellaProgramma(temp.path());
    // More than two pages means that at least one sheet was recorded after the cover and the
    // report.
    WhenPreviewOpens anteprima([](printing::frmPreview& p) { EXPECT_GT(p.Pagine(), 2); });
    clicca(w, "Anteprima");
    EXPECT_TRUE(anteprima.seen) << dialogs.messages().join(u'\n').toStdString();
}

}  // namespace
