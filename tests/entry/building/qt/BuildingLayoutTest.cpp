/*
 * Opens the building window on small jobs and checks its column widths, minimum size, the places
 * of tree, bar and pages, its keys and the accessible names of its controls. Qt gives positions in
 * pixels, and most are turned into twips before they are compared, with Tolleranza for the
 * rounding. apri() opens the window and chiudi() closes it, which is when the column widths go
 * into the settings, so a test that writes settings does so before apri(). After a resize the
 * events have to run before geometry is read.
 */
#include "BuildingFixture.h"

#include "platform/RuntimeError.h"

#include <QAccessible>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QTimer>
#include <QToolBar>

#include <cstdlib>
#include <functional>

using namespace testing_building;
using platform::PixelsToTwipsX;
using platform::PixelsToTwipsY;

namespace {

// One pixel of rounding either way.
constexpr int Tolleranza = 16;

// A twip is 1/1440 of an inch, so at 96 dots per inch a pixel is 15 twips and 4 pixels give 60. A
// difference of one pixel then stays within Tolleranza.
int twipsX(int px) {
    return PixelsToTwipsX(px);
}

TEST_F(BuildingTest, ColumnWidthsFromTheSettingsAndAllTwentyFourWrittenOnClosing) {
    scriviIni("[Parametri]\r\nTabUI3=2000\r\nTabUI4=\r\nTabUI5=abc\r\nTabFlex2=1500\r\n");
    Parametri& p = apri();
    const int zero = p.UI()->ColWidth(0);
    // Column 0 has no saved width here, so it gets the width of " 00 " in the window's font. An
    // advance of 20.5 pixels at 15 twips each is 307.5, which lround makes 308.
    const int atteso = static_cast<int>(std::lround(
        QFontMetricsF(p.font()).horizontalAdvance(u" 00 "_qs) * platform::TwipsPerPixelX()));
    EXPECT_EQ(zero, atteso);
    EXPECT_EQ(p.TabFlex()->ColWidth(0), atteso);
    // At 15 twips a pixel, 2000 twips is 133.3 pixels. The exact match asks the grid to keep the
    // width in twips and not to round it through pixels.
    EXPECT_EQ(p.UI()->ColWidth(3), 2000);
    EXPECT_EQ(p.TabFlex()->ColWidth(2), 1500);
    // Empty and not a number count as absent: the grid's default, as column 6 has.
    EXPECT_EQ(p.UI()->ColWidth(4), p.UI()->ColWidth(6));
    EXPECT_EQ(p.UI()->ColWidth(5), p.UI()->ColWidth(6));
    // Shows that the default differs from the saved 2000, so the check on column 3 cannot pass by
    // chance.
    EXPECT_NE(p.UI()->ColWidth(6), 2000);

    p.UI()->setColWidth(1, 3210);
    chiudi();
    const QString testo = ini();
    // Fifteen columns here and nine below make the twenty-four. The pattern asks for digits up to
    // the line end, so an empty value would not count as written.
    for (int j = 0; j < 15; ++j)
        EXPECT_TRUE(testo.contains(QRegularExpression(QStringLiteral("TabUI%1=\\d+\r?\n").arg(j))))
            << j;
    for (int j = 0; j < 9; ++j)
        EXPECT_TRUE(
            testo.contains(QRegularExpression(QStringLiteral("TabFlex%1=\\d+\r?\n").arg(j))))
            << j;
    // The equals sign keeps TabUI1 from matching TabUI10 to TabUI14.
    EXPECT_TRUE(testo.contains(u"TabUI1=3210"));
    EXPECT_TRUE(testo.contains(u"TabUI3=2000"));

    // The widths written are the ones the next opening finds.
    Parametri& q = apri();
    EXPECT_EQ(q.UI()->ColWidth(1), 3210);
    EXPECT_EQ(q.UI()->ColWidth(0), atteso);
}

TEST_F(BuildingTest, ColumnsAndHeadersOfTheUnitList) {
    Parametri& p = apri();
    const platform::FlexGrid& g = *p.UI();
    ASSERT_EQ(g.Cols(), 15);
    EXPECT_EQ(g.FixedRows(), 1);
    EXPECT_EQ(g.FixedCols(), 1);
    // One digit for each column, read by position: column 0 has 7, columns 1 to 3 have 1, column 4
    // has 7 and the other ten have 4.
    const QString allineamenti = u"711174444444444"_qs;
    for (int j = 0; j < 15; ++j) {
        EXPECT_EQ(g.ColAlignment(j), allineamenti.mid(j, 1).toInt()) << j;
        EXPECT_EQ(g.FixedAlignment(j), 4) << j;
    }
    EXPECT_EQ(g.TextMatrix(0, 0), u"");
    EXPECT_EQ(g.TextMatrix(0, 3), u"Scala");
    EXPECT_EQ(g.TextMatrix(0, 14), u"T10");
    for (int j = 1; j < 9; ++j)
        EXPECT_EQ(p.TabFlex()->ColAlignment(j), j == 1 ? 1 : 7) << j;
}

TEST_F(BuildingTest, TheWindowKeepsItsMinimumSize) {
    Parametri& p = apri();
    sub()->resize(50, 50);
    QApplication::processEvents();
    // The least width is not fixed but counts from where the tab strip begins: with the strip at
    // 3000 twips the window stops at 7615. The height below follows the top of the page in the
    // same way.
    const int schede = twipsX(p.tbsOptions()->x());
    EXPECT_NEAR(p.outerWidthTwips(), schede + 4615, Tolleranza);
    const int pagina = PixelsToTwipsY(p.picOptions(1)->y());
    EXPECT_NEAR(p.outerHeightTwips(), pagina + 5380, Tolleranza);
    // The detail page then still holds its widest box.
    EXPECT_GE(p.picOptions(1)->width(), p.Dati(1)->x() + p.Dati(1)->width());

    // The small size of a minimized window must not be taken for its real one, so the minimum has
    // to hold again after the restore.
    sub()->showMinimized();
    QApplication::processEvents();
    sub()->showNormal();
    QApplication::processEvents();
    EXPECT_NEAR(p.outerWidthTwips(), schede + 4615, Tolleranza);
}

TEST_F(BuildingTest, LayoutOfTreeSplitterTabStripAndPages) {
    Parametri& p = apri();
    sub()->resize(1200, 800);
    QApplication::processEvents();
    const QRect albero = p.Navig()->geometry();
    const QRect schede = p.tbsOptions()->geometry();
    EXPECT_NEAR(twipsX(albero.x()), 30, Tolleranza);
    EXPECT_NEAR(twipsX(p.FR()->x()), twipsX(albero.x()) + twipsX(albero.width()), Tolleranza);
    // The tree starts at 30 and the strip at the tree's width plus 60, which leaves 30 twips
    // between them for the bar.
    EXPECT_NEAR(twipsX(schede.x()), twipsX(albero.width()) + 60, Tolleranza);
    // QRect::right() is x + width - 1, so the 1 is added back to get the true edge.
    EXPECT_NEAR(twipsX(schede.right() + 1), twipsX(p.width()) - 30, Tolleranza);
    EXPECT_EQ(albero.height(), schede.height());
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(twipsX(p.picOptions(i)->x()), twipsX(schede.x()) + 60, Tolleranza) << i;
        EXPECT_NEAR(twipsX(p.picOptions(i)->width()), twipsX(schede.width()) - 120, Tolleranza);
    }
    EXPECT_NEAR(PixelsToTwipsY(p.UI()->y()), 360, Tolleranza);
    EXPECT_NEAR(twipsX(p.UI()->width()), twipsX(p.picOptions(0)->width()) - 120, Tolleranza);
}

TEST_F(BuildingTest, DraggingTheSplitterMovesTreeAndTabStripByTheSameAmount) {
    Parametri& p = apri();
    sub()->resize(1300, 800);
    QApplication::processEvents();
    const int albero = p.Navig()->width();
    const int schede = p.tbsOptions()->width();
    QFrame* fr = p.FR();
    const QPoint dentro(fr->width() / 2, fr->height() / 2);
    // Pressed, moved with the left button held, then released at the point it was moved to.
    const auto trascina = [&](int dx, const std::function<void()>& durante) {
        QTest::mousePress(fr, Qt::LeftButton, {}, dentro);
        const QPointF punto(dentro + QPoint(dx, 0));
        // Built by hand so that it carries the left button as held, with no button changing, as a
        // real drag does.
        QMouseEvent move(QEvent::MouseMove, punto, fr->mapToGlobal(punto), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(fr, &move);
        durante();
        // The point is relative to the bar. Once the bar has followed the move, the same local
        // point lies where the mouse was taken.
        QTest::mouseRelease(fr, Qt::LeftButton, {}, dentro);
        QApplication::processEvents();
    };
    trascina(100, [&] {
        // While dragging only the bar moves.
        EXPECT_EQ(p.Navig()->width(), albero);
        EXPECT_EQ(p.tbsOptions()->width(), schede);
    });
    EXPECT_NEAR(p.Navig()->width(), albero + 100, 1);
    EXPECT_NEAR(p.tbsOptions()->width(), schede - 100, 1);
    EXPECT_EQ(p.picOptions(0)->x(), p.tbsOptions()->x() + platform::TwipsToPixelsX(60));

    // Dragged far to the left or right the bar stops where tree and tab strip stay usable.
    for (int dx : {-5000, 5000}) {
        // Either distance is far beyond the 1300 pixels of the window, so the limits decide where
        // the bar stops: at least 900 twips for the tree and 4500 for the strip. The second drag
        // starts from where the first one ended.
        trascina(dx, [] {});
        EXPECT_GE(twipsX(p.Navig()->width()), 900 - Tolleranza) << dx;
        EXPECT_GE(twipsX(p.tbsOptions()->width()), 4500 - Tolleranza) << dx;
        EXPECT_GE(p.width(), p.tbsOptions()->geometry().right()) << dx;
    }
}

TEST_F(BuildingTest, CtrlTabSelectsTheNextPageAndKeepsWhatPagesHold) {
    Parametri& p = apri();
    QTabWidget* t = p.tbsOptions();
    EXPECT_EQ(t->currentIndex(), 0);
    EXPECT_TRUE(p.picOptions(0)->isVisible());
    p.UI()->setFocus();
    QTest::keyClick(p.UI(), Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(t->currentIndex(), 1);
    EXPECT_TRUE(p.picOptions(1)->isVisible());
    EXPECT_FALSE(p.picOptions(0)->isVisible());
    p.Dati(3)->setFocus();
    QTest::keyClick(p.Dati(3), Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(t->currentIndex(), 2);
    p.TabFlex()->setFocus();
    // Ctrl+Shift+Tab is not the page switch.
    QTest::keyClick(p.TabFlex(), Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(t->currentIndex(), 2);
    QTest::keyClick(p.TabFlex(), Qt::Key_Tab, Qt::ControlModifier);
    // From the last page the key goes round to the first: 0, 1, 2 and back to 0, sent from a grid,
    // a text box and the other grid.
    EXPECT_EQ(t->currentIndex(), 0);
    EXPECT_EQ(p.UI()->Rows(), 2);
    EXPECT_TRUE(p.picOptions(0)->isVisible());
    EXPECT_FALSE(p.picOptions(2)->isVisible());
}

TEST_F(BuildingTest, ToolbarButtonsByTheirExactKeys) {
    Parametri& p = apri();
    const QList<QAction*> azioni = p.Toolbar1()->actions();
    ASSERT_EQ(azioni.size(), 3);
    EXPECT_EQ(azioni[0]->objectName(), u"Calc");
    EXPECT_EQ(azioni[0]->toolTip(), u"Calcolatrice");
    EXPECT_EQ(azioni[1]->toolTip(), u"Calcolo millesimi");
    EXPECT_EQ(azioni[2]->toolTip(), u"Riparto importo");

    // Without a calculator on this desktop "Calc" reports it; other keys do nothing at all.
    const QByteArray path = qgetenv("PATH");
    // The search path is narrowed to the test's own directory, so the outcome does not depend on
    // which programs the machine has.
    qputenv("PATH", programma.path().toUtf8());
    for (const QString& key : {u"calc"_qs, u"CALC"_qs, u"Altro"_qs, u""_qs})
        p.Toolbar1_ButtonClick(key);
    EXPECT_TRUE(dialogs.shown.isEmpty());
    p.Toolbar1_ButtonClick(u"Calc"_qs);
    // Put back before the assertion, which leaves the test when it fails and would let later tests
    // run with the changed path.
    qputenv("PATH", path);
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages()[0].contains(u"Impossibile trovare il file"));

    // "Mill" and "Rip" show their windows modally over this one.
    for (const QString& key : {u"Mill"_qs, u"Rip"_qs}) {
        QString modale;
        // Set before the click because the modal window holds up the call. If none appears, the
        // name stays empty and the comparison fails.
        QTimer::singleShot(0, [&modale] {
            if (QWidget* m = QApplication::activeModalWidget()) {
                modale = m->objectName();
                m->close();
            }
        });
        p.Toolbar1_ButtonClick(key);
        EXPECT_EQ(modale, key == u"Mill" ? u"Millesimi"_qs : u"Riparto"_qs) << key.toStdString();
    }
}

}  // namespace

namespace {

// The width a cell's text needs in the grid: its advance and the two margins of the grid.
int pixelTesto(const platform::FlexGrid& g, const QString& t) {
    return g.fontMetrics().horizontalAdvance(t) + 4;
}

TEST_F(BuildingTest, NumberingColumnsGrowToTheirWidestNumberAndKeepAWiderSavedWidth) {
    job.addUnit({7});
    job.addUnit({111});
    addRoom(job, 111, 1, Value(u"Bagno"_qs));
    addRoom(job, 111, 105, Value(u"Cucina"_qs));
    Parametri& p = apri();
    EXPECT_GE(platform::TwipsToPixelsX(p.UI()->ColWidth(0)), pixelTesto(*p.UI(), u"111"_qs));
    // The window opens on unit 7, which has no rooms, so unit 111 has to be chosen before its room
    // numbers can widen the column.
    clicNodo(u"UI:111"_qs);
    EXPECT_EQ(p.TabFlex()->TextMatrix(2, 0), u"105");
    EXPECT_GE(platform::TwipsToPixelsX(p.TabFlex()->ColWidth(0)),
              pixelTesto(*p.TabFlex(), u"105"_qs));
    chiudi();

    // Written after chiudi(), which saves the widths and would replace this one. Growing to fit
    // the numbers may only widen a column, so the saved 3000 has to stay.
    scriviIni("[Parametri]\r\nTabUI0=3000\r\n");
    Parametri& q = apri();
    EXPECT_EQ(q.UI()->ColWidth(0), 3000);
}

// No label of the two pages with labels runs under another control, and each shows its text whole.
TEST_F(BuildingTest, LabelsOfTheListAndDetailPagesAreWholeAndUncovered) {
    Parametri& p = apri();
    for (QWidget* pagina : {p.picOptions(0), p.picOptions(1)}) {
        const QList<QLabel*> etichette = pagina->findChildren<QLabel*>();
        ASSERT_FALSE(etichette.isEmpty());
        for (QLabel* l : etichette) {
            SCOPED_TRACE(l->objectName().toStdString());
            EXPECT_GE(l->width(), l->sizeHint().width());
            // Geometry is relative to the parent, so only direct children of the page can be
            // compared with its labels.
            for (QWidget* altro : pagina->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
                // isHidden() tells whether a control was hidden itself. isVisible() would be false
                // for everything on the page that is not in front, and the check would skip it
                // all.
                if (altro == l || qobject_cast<QLabel*>(altro) || altro->isHidden()) continue;
                EXPECT_FALSE(l->geometry().intersects(altro->geometry()))
                    << altro->objectName().toStdString();
            }
        }
    }
}

QString nomeAccessibile(QWidget* w) {
    QAccessibleInterface* i = QAccessible::queryAccessibleInterface(w);
    return i ? i->text(QAccessible::Name) : QString();
}

TEST_F(BuildingTest, BoxesAndChoosersAreAnnouncedWithTheLabelBesideThem) {
    // Only the first table gets a name, so the second box has to fall back on "Tabella 2".
    job.setTableName(1, Value(u"Scale & Box"_qs));
    Parametri& p = apri();
    const std::pair<QWidget*, const char16_t*> attesi[] = {
        {p.Dati(0), u"Riferimento"},  {p.Dati(1), u"Livello"},   {p.Dati(2), u"Codice scala"},
        {p.Dati(3), u"H piano"},      {p.Combo1(), u"Codice scala"},
        {p.CodScala(), u"Scala"},     {p.Livello(), u"Livello"}, {p.Check1(0), u"Scale & Box"},
        {p.Check1(1), u"Tabella 2"},
    };
    for (const auto& [box, nome] : attesi)
        EXPECT_EQ(nomeAccessibile(box), QString::fromUtf16(nome)) << box->objectName().toStdString();
}

}  // namespace
