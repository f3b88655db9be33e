// The allocation window: its basis options and lists as the job fills them, the choices it
// hands to the allocation sheet, and the runs with no document or a refused amount.

#include "calc/qt/AllocationWindow.h"

#include "calc/qt/WindowFixture.h"
#include "common/NumberText.h"
#include "common/qt/InputFieldFilter.h"
#include "support/Pasting.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include <memory>

namespace {

using calc::Riparto;
using testing_calc::TempJob;
using testing_calc::Value;
using testing_support::PageFiles;
using testing_support::WhenPreviewOpens;

// Drives the allocation window as a user would and checks its controls, the pages it sends to the
// printer or the preview, and the messages it shows. A test first fills the job, then calls apri,
// which loads the window from that job, and then types the amount and clicks the buttons by their
// object names. Printed text ends up in the fixture's printer, while preview text has to be read
// from the page files in a WhenPreviewOpens callback, set up before the click that opens the
// preview.
class AllocationWindowTest : public testing_calc::WindowTest {
protected:
    // Form_Load reads the job, so units and tables have to be added before this call. A second
    // call destroys the earlier window, and references returned before it are then dangling. The
    // checks are EXPECT because ASSERT cannot be used in a function that returns a value.
    Riparto& apri() {
        window = std::make_unique<Riparto>(e, dati);
        EXPECT_TRUE(window->Form_Load());
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        return *window;
    }
    // Finds a control by object name and type, and gives null when either does not match. Most
    // callers use the result unchecked, so a renamed control crashes the test instead of failing
    // it.
    template <typename T>
    T* controllo(const char* nome) const {
        return window->findChild<T*>(QString::fromLatin1(nome));
    }
    QStringList voci(const char* lista) const {
        QStringList out;
        auto* c = controllo<QComboBox>(lista);
        for (int i = 0; i < c->count(); ++i)
            out << c->itemText(i);
        return out;
    }
    // Keeps one of the first three sections and clears the other two; -1 matches none and clears
    // all three. Sezione_3 is left as it is, being a calculation option and not a document.
    void soloSezione(int tenuta) {
        for (int i = 0; i < 3; ++i)
            controllo<QCheckBox>(qPrintable(QStringLiteral("Sezione_%1").arg(i)))
                ->setChecked(i == tenuta);
    }
    // Sends real key events, so the text passes through the box's input filter, which setText
    // would bypass.
    void importo(const QString& testo) {
        auto* d = controllo<QLineEdit>("Dati_0");
        d->setFocus();
        QTest::keyClicks(d, testo);
    }
    // Belongs to the derived class, so it is destroyed before the engine and the arrays of the
    // base fixture on which it was built.
    std::unique_ptr<Riparto> window;
};

TEST_F(AllocationWindowTest, OpensOnTheGeneralBasisAndEachBasisShowsItsList) {
    unita(2);
    job.setTableName(1, Value(u"Ascensore"));
    Riparto& w = apri();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Riparto importo"));
    EXPECT_EQ(controllo<QLabel>("Deslbl_0")->text(), QStringLiteral(" Importo da ripartire"));
    auto* dati0 = controllo<QLineEdit>("Dati_0");
    EXPECT_TRUE(dati0->text().isEmpty());
    EXPECT_EQ(dati0->maxLength(), 12);
    EXPECT_EQ(InputFieldFilter::tag(dati0), QStringLiteral("EOL"));
    EXPECT_EQ(w.childAt(dati0->mapTo(&w, dati0->rect().center())), dati0)
        << "nothing lies over the box to take its clicks";
    EXPECT_EQ(controllo<QGroupBox>("Frame1")->title(), QStringLiteral("Opzioni di stampa"));
    EXPECT_EQ(controllo<QCheckBox>("Sezione_3")->text(),
              QStringLiteral("Calc. indice proporz. alla consist."));
    for (const char* s : {"Sezione_0", "Sezione_1", "Sezione_2", "Sezione_3"})
        EXPECT_TRUE(controllo<QCheckBox>(s)->isChecked()) << s;
    EXPECT_EQ(controllo<QCheckBox>("Sezione_0")->text(), QStringLiteral(" Prima pagina"));

    // In order: the table list, the staircase list and the proportional index option. isVisible is
    // true only when the window itself is shown, which apri has seen to.
    auto visibili = [&] {
        return QList<bool>{controllo<QComboBox>("Tabella")->isVisible(),
                           controllo<QComboBox>("Scala")->isVisible(),
                           controllo<QCheckBox>("Sezione_3")->isVisible()};
    };
    EXPECT_TRUE(controllo<QRadioButton>("TabSel_0")->isChecked());
    EXPECT_EQ(visibili(), QList<bool>({false, false, false}));
    clicca(w, "TabSel_1");
    EXPECT_EQ(visibili(), QList<bool>({true, false, false}));
    clicca(w, "TabSel_2");
    EXPECT_EQ(visibili(), QList<bool>({false, true, true}));
    clicca(w, "TabSel_0");
    EXPECT_EQ(visibili(), QList<bool>({false, false, false}));
}

TEST_F(AllocationWindowTest, StaircaseListKeepsTheOrderOfFirstAppearanceWithTheEmptyCode) {
    // The second B must not add an entry, and the unit without a code adds an empty one: four
    // units give three entries, B, A and the empty text.
    const Value codici[] = {Value(u"B"), Value(u"A"), Value(u"B"), Value()};
    for (int u = 1; u <= 4; ++u) {
        job.addUnit(
            {u, Value(QStringLiteral("Interno %1").arg(u)), Value(u"Primo"), codici[u - 1]});
        job.addRoom(u, 1, Value(u"25"));
    }
    apri();
    EXPECT_EQ(voci("Scala"), QStringList({u"B"_qs, u"A"_qs, QString()}));
    EXPECT_EQ(controllo<QComboBox>("Scala")->currentIndex(), 0);
}

TEST_F(AllocationWindowTest, ChoosingTheSecondTableAllocatesByTableTwo) {
    for (int u = 1; u <= 3; ++u) {
        // The three units have the same marks and equal rooms, so the shares come out alike and it
        // is the heading that tells which table was used.
        job.addUnit({u, Value(QStringLiteral("Interno %1").arg(u)), Value(u"Primo"), Value(),
                     Value(), Value(u"XXX")});
        job.addRoom(u, 1, Value(u"25"));
    }
    job.setTableName(1, Value(u"Ascensore"));
    job.setTableName(2, Value(u"Riscaldamento"));
    job.setTableName(3, Value(u"Cortile"));
    Riparto& w = apri();
    EXPECT_EQ(voci("Tabella"), QStringList({u"Ascensore"_qs, u"Riscaldamento"_qs, u"Cortile"_qs}));
    EXPECT_EQ(controllo<QComboBox>("Tabella")->currentIndex(), 0);

    clicca(w, "TabSel_1");
    // Entry 1 is the second table. It differs from the entry selected on opening, so a choice that
    // was ignored would show up as "Ascensore".
    controllo<QComboBox>("Tabella")->setCurrentIndex(1);
    importo(QStringLiteral("300"));
    soloSezione(2);
    QString testo;
    // The text is collected while the preview is up, because the page files do not outlast it.
    WhenPreviewOpens anteprima(
        [&](printing::frmPreview&) { testo = pagineRegistrate().join(u'\n'); });
    clicca(w, "Anteprima");
    ASSERT_TRUE(anteprima.seen);
    EXPECT_TRUE(testo.contains(u"DETERMINAZIONE MILLESIMI Riscaldamento")) << testo.toStdString();
    EXPECT_FALSE(testo.contains(u"Ascensore"));
    // 300,00 by 333.334, 333.333 and 333.333 thousandths: 100,00 each.
    EXPECT_EQ(testo.count(u"100,00"), 3);
    EXPECT_TRUE(testo.contains(u"300,00"));
    EXPECT_FALSE(w.isVisible());
}

TEST_F(AllocationWindowTest, AJobWithoutNamedTablesOrUnitsHidesThatBasis) {
    struct Caso {
        int unita;
        bool tabella;
        bool tabellaVisibile, scalaVisibile;
    };
    // One unit and no table leaves the staircase basis; a table and no units leaves the table
    // basis. Each case hides just one of the two.
    for (const Caso& c : {Caso{1, false, false, true}, Caso{0, true, true, false}}) {
        SCOPED_TRACE(c.unita);
        // A job of its own for each case, so the units and tables of one case do not show in the
        // next.
        TempJob lavoro;
        if (c.tabella) lavoro.setTableName(1, Value(u"Ascensore"));
        for (int u = 1; u <= c.unita; ++u) {
            lavoro.addUnit({u, Value(u"Interno"), Value(u"Primo")});
            lavoro.addRoom(u, 1, Value(u"25"));
        }
        apri();
        EXPECT_EQ(controllo<QRadioButton>("TabSel_1")->isVisible(), c.tabellaVisibile);
        EXPECT_EQ(controllo<QRadioButton>("TabSel_2")->isVisible(), c.scalaVisibile);
        EXPECT_TRUE(controllo<QRadioButton>("TabSel_0")->isVisible());
        // Destroys the window while the job it was loaded from still exists; lavoro goes at the
        // end of this pass.
        window.reset();
    }
}

TEST_F(AllocationWindowTest, WithEveryDocumentClearedBothButtonsCloseTheWindow) {
    unita(2);
    Riparto& stampa = apri();
    soloSezione(-1);
    printer.clear();
    clicca(stampa, "Stampa");
    EXPECT_FALSE(stampa.isVisible());
    EXPECT_TRUE(stampati().isEmpty());

    // This replaces the first window, so stampa must not be used from here on.
    Riparto& anteprima = apri();
    soloSezione(-1);
    QString caption;
    WhenPreviewOpens preview([&](printing::frmPreview& p) {
        // With nothing to show the preview still opens, with zero pages and a caption that says
        // so, whereas printing just closes the window.
        EXPECT_EQ(p.Pagine(), 0);
        caption = p.findChild<QWidget*>(QStringLiteral("ScorriPagine_Caption"))
                      ->property("text")
                      .toString();
    });
    clicca(anteprima, "Anteprima");
    ASSERT_TRUE(preview.seen);
    EXPECT_EQ(caption, QStringLiteral("Nessuna pagina"));
    EXPECT_FALSE(anteprima.isVisible());
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

// Thousandths beyond 1000 (a negative room) make a unit's share larger than the amount.
TEST_F(AllocationWindowTest, ARefusedAmountStopsBeforeTheCoverPageAndKeepsTheWindowOpen) {
    job.addUnit({1, Value(u"Interno 1"), Value(u"Primo")});
    job.addRoom(1, 1, Value(u"25"));
    job.addUnit({2, Value(u"Interno 2"), Value(u"Primo")});
    // The total is 25 - 20 = 5, so unit 1 has 25 / 5 = 5 times the whole, or 5000 thousandths. Its
    // share of 999999999999 would be 4999999999995, beyond the maximum.
    job.addRoom(2, 1, Value(u"-20"));
    for (const char* pulsante : {"Anteprima", "Stampa"}) {
        SCOPED_TRACE(pulsante);
        // A new window for each button, with every section checked, so the cover page would come
        // first if the refusal did not stop it.
        Riparto& w = apri();
        importo(QStringLiteral("999999999999"));
        printer.clear();
        dialogs.shown.clear();
        WhenPreviewOpens preview([](printing::frmPreview&) {});
        clicca(w, pulsante);
        // Lets pending events run, so that a preview opened late would still be noticed by the
        // next check.
        QApplication::processEvents();
        EXPECT_FALSE(preview.seen);
        ASSERT_EQ(dialogs.messages().size(), 1);
        // The amount is within the box's maximum: the message names the unit whose share is not.
        EXPECT_EQ(dialogs.messages()[0],
                  QStringLiteral("Quota troppo grande per il riparto: la quota dell'U.I. "
                                 "Interno 1 supera il massimo di 999 999 999 999,99"));
        EXPECT_TRUE(w.isVisible());
        EXPECT_TRUE(stampati().isEmpty());
        EXPECT_TRUE(PageFiles(temp.path()).isEmpty());
    }
}

// The box holds twelve characters: its largest amount is allocated whole to the one unit.
TEST_F(AllocationWindowTest, TheLargestAmountOfTheBoxIsAllocatedWhereNoShareExceedsIt) {
    unita(1);
    Riparto& w = apri();
    // Twelve nines fill the box, which leaves no room for decimals; the sheet therefore shows
    // ",00".
    importo(QStringLiteral("999999999999"));
    clicca(w, "Sezione_0");
    clicca(w, "Sezione_1");
    clicca(w, "Stampa");
    QApplication::processEvents();
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_FALSE(w.isVisible());
    const QStringList stampato = stampati();
    EXPECT_GE(stampato.count(QStringLiteral("999 999 999 999,00")), 2)
        << stampato.join(u'|').toStdString();
}

}  // namespace

namespace {

// A pasted amount is the keys it holds: taken whole, with its decimal comma, or refused whole.
TEST_F(AllocationWindowTest, APastedAmountIsTakenWholeOrRefusedWithABeep) {
    apri();
    // This local hides the fixture method importo for the rest of the test.
    auto* importo = controllo<QLineEdit>("Dati_0");
    importo->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    for (const auto via : {testing_support::Via::Menu, testing_support::Via::Rilascio}) {
        importo->clear();
        // Refused as a whole: the digits are not picked out to make 129.
        testing_support::incolla(importo, u"12abc9"_qs, via);
        EXPECT_TRUE(importo->text().isEmpty()) << testing_support::nomeVia(via);
        testing_support::incolla(importo, u"1.250,755"_qs, via);
        EXPECT_TRUE(importo->text().isEmpty()) << testing_support::nomeVia(via);
    }
    // Two refused texts by each of two ways of pasting, one beep for each.
    EXPECT_EQ(dialogs.beeps, 4);
    testing_support::incolla(importo, u"1250,75"_qs, testing_support::Via::CtrlV);
    EXPECT_EQ(importo->text(), u"1250,75");
    QTest::keyClick(importo, Qt::Key_Tab);
    EXPECT_EQ(importo->text(), u"1250,75") << "an amount is left as typed";
    // Val takes only a point as the decimal sign, so the comma has to be converted by
    // TestoNumerico first; Val alone would stop at 1250.
    EXPECT_EQ(Val(TestoNumerico(importo->text())), 1250.75);
}

}  // namespace
