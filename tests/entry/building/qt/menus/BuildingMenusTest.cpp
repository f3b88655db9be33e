// The building window's right-click menus over real grids, and the list, rooms grid, tree and
// job they leave.

#include "entry/building/qt/BuildingFixture.h"
#include "entry/building/qt/BuildingRecords.h"
#include "support/Utf16.h"

#include "common/Globals.h"
#include "common/WindowServices.h"

#include <QContextMenuEvent>
#include <QFile>

#include <sqlite3.h>

#include <ostream>

// GoogleTest finds PrintTo by argument-dependent lookup, and QString is a global type, so this
// must stand outside the namespaces. With it a failed comparison shows readable UTF-8 text, also
// for the elements of a QStringList.
void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

using namespace testing_building;

namespace {

using testing_support::u;

// The main window's six right-click items and the choice a user makes on the menu.
class MenuFinto final : public MainServices {
public:
    struct Voce {
        QString caption;
        bool visible = false;
    };
    // The services are reached through one installed pointer, so just one MenuFinto may live at a
    // time; the destructor clears it so that no pointer to a dead object stays behind.
    MenuFinto() { MainServices::install(this); }
    ~MenuFinto() override { MainServices::install(nullptr); }

    void setStatusText(const QString& text) override { stato = text; }
    QString statusText() const override { return stato; }
    void setBusyPointer(bool) override {}
    // Keeps what was last set for each item, hidden ones included; index must lie below
    // NumeroVociMenuDx, the size of the array. The last flag is not recorded.
    void setMenuItem(int index, const QString& caption, bool visible, bool) override {
        voci[index] = {caption, visible};
    }
    // Runs the choice before it returns, so when a simulated click or key comes back the command
    // has already been carried out and a test can check its result at once. In the tests 0 adds, 1
    // deletes and 2 duplicates.
    void popupMenu() override {
        ++aperture;
        if (scelta >= 0) DxMouse_Click(static_cast<int16_t>(scelta));
    }

    // Captions come in item order without their indexes; hidden items drop out, so comparing with
    // an exact list also proves that no further item is shown.
    QStringList mostrate() const {
        QStringList out;
        for (const Voce& v : voci)
            if (v.visible) out << v.caption;
        return out;
    }

    QString stato;
    Voce voci[NumeroVociMenuDx];
    int aperture = 0;
    int scelta = -1;  // -1: the menu closes without a choice
};

// Every node of the tree by index: key, text and the key of its parent.
QStringList nodi(const platform::KeyedTree& t) {
    QStringList out;
    // Nodes are counted from 1. A unit under the root for no staircase reads UI:1=Interno 1<Scala_
    // and a root ends in a bare <.
    for (int i = 1; i <= t.Nodes().Count(); ++i) {
        const platform::TreeNode* n = t.Nodes().Item(i);
        out << n->Key() + u'=' + n->Text() + u'<' + (n->Parent() ? n->Parent()->Key() : QString());
    }
    return out;
}

// Adds to BuildingTest the menu and the mouse steps that lead to it. A test fills the job, opens
// the window with apri(), puts the current cell or the selection in place and then calls menu() or
// apriConTasto().
class MenuTest : public BuildingTest {
protected:
    // The centre of column 1 of row `row`, the grid's current cell and selection kept.
    static QPoint punto(platform::FlexGrid& g, int row) {
        // cellRect() speaks of the current cell, so that cell is moved to the wanted row and then
        // put back. RowSel is restored last, after the calls that move the current cell, so that
        // these cannot undo it.
        const int r = g.Row(), c = g.Col(), rs = g.RowSel();
        g.setRow(row);
        g.setCol(1);
        const QPoint p = g.cellRect().center();
        g.setRow(r);
        g.setCol(c);
        g.setRowSel(rs);
        return p;
    }
    // Selects rows `da` to `a` as a user does: a click on the first, a shifted click on the
    // other.
    void seleziona(platform::FlexGrid& g, int da, int a) {
        // The first row may be greater than the second, which gives a range selected upwards. In
        // the list the click also brings the clicked unit on show.
        QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, punto(g, da));
        if (a != da)
            QTest::mouseClick(g.viewport(), Qt::LeftButton, Qt::ShiftModifier, punto(g, a));
    }
    // A right click over the current cell with the choice `scelta` made on the menu.
    void menu(platform::FlexGrid& g, int scelta) {
        // The choice is set first because the menu answers within the mouse events. The click
        // falls on the current cell, so the caller decides the row beforehand; the choice stays
        // set for later openings.
        menuDx.scelta = scelta;
        const QPoint p = g.cellRect().center();
        QTest::mousePress(g.viewport(), Qt::RightButton, {}, p);
        QTest::mouseRelease(g.viewport(), Qt::RightButton, {}, p);
    }
    void paginaVani() {
        w->tbsOptions()->setCurrentIndex(2);
        QApplication::processEvents();
    }

    // Keys are padded with blanks to five places for each number, so text order is number order: "
    // 9" comes before "   10".
    QStringList chiavi(const QString& tabella) {
        QStringList out;
        auto rs = job.db().OpenRecordset(
            u"SELECT [Chiave] FROM [%1] ORDER BY [Chiave];"_qs.arg(tabella), dao::dbOpenSnapshot);
        for (; !rs->Eof(); rs->MoveNext())
            out << rs->Fields(0).toString();
        return out;
    }

    MenuFinto menuDx;
};

TEST_F(MenuTest, CaptionsOfARangeSelectedUpwardsAndOfASingleRowWithAnEmptyName) {
    job.addUnit({1, Value(u"Prima"_qs)});
    job.addUnit({2, Value(u"Seconda"_qs)});
    // Unit 3 has no reference and room 3 a Null name; their captions must end after the fixed
    // words and a blank, and the items stay visible.
    job.addUnit({3});
    addRoom(job, 1, 1, Value(u"Bagno"_qs));
    addRoom(job, 1, 2, Value(u"Cucina"_qs));
    addRoom(job, 1, 3, Value());
    addRoom(job, 1, 4, Value(u(u"Sala da pranzo")));
    Parametri& p = apri();
    const QStringList prima = contenuto();
    const QStringList alberoPrima = nodi(*p.Navig());

    // Each case gives the rows in the order they are clicked; the captions name the lower row
    // first either way. The room cases come before those on the list because a click on a unit
    // shows its rooms, and rooms 1 to 4 belong to unit 1.
    const struct {
        const char* caso;
        bool vani;
        int da, a;
        QStringList voci;
    } cases[] = {
        {"rooms 4 up to 2",
         true,
         4,
         2,
         {u"Aggiungi vano"_qs, u"Elimina vani da Cucina a Sala da pranzo"_qs,
          u"Duplica vani da Cucina a Sala da pranzo"_qs}},
        {"rooms 2 down to 4",
         true,
         2,
         4,
         {u"Aggiungi vano"_qs, u"Elimina vani da Cucina a Sala da pranzo"_qs,
          u"Duplica vani da Cucina a Sala da pranzo"_qs}},
        {"a room without name",
         true,
         3,
         3,
         {u"Aggiungi vano"_qs, u"Elimina vano "_qs, u"Duplica vano "_qs}},
        {"units 2 up to 1",
         false,
         2,
         1,
         {u"Aggiungi singola U.I."_qs, u"Elimina U.I. da Prima a Seconda"_qs,
          u"Duplica U.I. da Prima a Seconda"_qs}},
        {"a unit without Riferimento",
         false,
         3,
         3,
         {u"Aggiungi singola U.I."_qs, u"Elimina U.I. "_qs, u"Duplica U.I. "_qs}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caso);
        platform::FlexGrid& g = c.vani ? *p.TabFlex() : *p.UI();
        p.tbsOptions()->setCurrentIndex(c.vani ? 2 : 0);
        QApplication::processEvents();
        seleziona(g, c.da, c.a);
        const int aperture = menuDx.aperture;
        menu(g, -1);
        EXPECT_EQ(menuDx.aperture, aperture + 1);
        EXPECT_EQ(menuDx.mostrate(), c.voci);
        EXPECT_EQ(SceltaMenu, u"-1");
        // Items 3 to 5 stay hidden; the menu closed without a choice changes nothing.
        EXPECT_EQ(contenuto(), prima);
        EXPECT_EQ(nodi(*p.Navig()), alberoPrima);
        if (c.vani)
            EXPECT_EQ(colonna0(g), (QStringList{u"1"_qs, u"2"_qs, u"3"_qs, u"4"_qs}));
        else
            EXPECT_EQ(colonna0(g), (QStringList{u"1"_qs, u"2"_qs, u"3"_qs}));
    }
}

// The two keys that ask for a context menu: Shift+F10, which the grid answers itself, and the
// Menu key, which the platform turns into a context-menu event of reason Keyboard.
enum class Tasto { ShiftF10, Menu };

// Both ways act on the grid itself, not on its viewport as the mouse does. The Menu key's event
// carries the centre of the grid, a point unrelated to the selected rows, so the captions must
// come from the selection.
void apriConTasto(platform::FlexGrid& g, Tasto t) {
    if (t == Tasto::ShiftF10) {
        QTest::keyClick(&g, Qt::Key_F10, Qt::ShiftModifier);
    } else {
        const QPoint centro = g.rect().center();
        QContextMenuEvent e(QContextMenuEvent::Keyboard, centro, g.mapToGlobal(centro));
        // sendEvent delivers at once, so the event may live on the stack and the choice has run on
        // return.
        QApplication::sendEvent(&g, &e);
    }
}

TEST_F(MenuTest, MenuKeyAndShiftF10OpenTheSameMenuOverTheSelectedRowsAndRunTheChoice) {
    job.addUnit({1, Value(u"Prima"_qs)});
    job.addUnit({2, Value(u"Seconda"_qs)});
    job.addUnit({3, Value(u"Terza"_qs)});
    addRoom(job, 1, 1, Value(u"Bagno"_qs));
    Parametri& p = apri();
    for (const Tasto t : {Tasto::ShiftF10, Tasto::Menu}) {
        SCOPED_TRACE(t == Tasto::ShiftF10 ? "Shift+F10" : "Menu key");
        platform::FlexGrid& g = *p.UI();
        seleziona(g, 3, 2);
        g.setFocus(Qt::OtherFocusReason);
        const int aperture = menuDx.aperture;
        menuDx.scelta = -1;
        apriConTasto(g, t);
        EXPECT_EQ(menuDx.aperture, aperture + 1);
        EXPECT_EQ(menuDx.mostrate(),
                  (QStringList{u"Aggiungi singola U.I."_qs, u"Elimina U.I. da Seconda a Terza"_qs,
                               u"Duplica U.I. da Seconda a Terza"_qs}));
        EXPECT_EQ(chiavi(u(u"Unità immobiliari")),
                  (QStringList{u"    1"_qs, u"    2"_qs, u"    3"_qs}));
    }

    // Chosen with the keys, a command runs as from the right button.
    menuDx.scelta = 1;
    // The range 2 to 3 from the loop is still selected, so this deletes units 2 and 3 and leaves
    // unit 1.
    apriConTasto(*p.UI(), Tasto::Menu);
    EXPECT_EQ(chiavi(u(u"Unità immobiliari")), QStringList{u"    1"_qs});
    EXPECT_EQ(colonna0(*p.UI()), QStringList{u"1"_qs});

    // Unit 1 is put on show so that the rooms grid has its Bagno; the duplicate then takes
    // position 2.
    clicRiga(1);
    paginaVani();
    seleziona(*p.TabFlex(), 1, 1);
    p.TabFlex()->setFocus(Qt::OtherFocusReason);
    menuDx.scelta = 2;
    apriConTasto(*p.TabFlex(), Tasto::ShiftF10);
    EXPECT_EQ(menuDx.mostrate(),
              (QStringList{u"Aggiungi vano"_qs, u"Elimina vano Bagno"_qs, u"Duplica vano Bagno"_qs}));
    EXPECT_EQ(chiavi(u"Vani"_qs), (QStringList{u"    1    1"_qs, u"    1    2"_qs}));
    EXPECT_EQ(colonna0(*p.TabFlex()), (QStringList{u"1"_qs, u"2"_qs}));
}

TEST_F(MenuTest, NoMenuOverTheHeaderRowOrColumnZeroNorForAnotherButton) {
    job.addUnit({1, Value(u"Prima"_qs)});
    job.addUnit({2, Value(u"Seconda"_qs)});
    Parametri& p = apri();
    platform::FlexGrid& g = *p.UI();
    // The choice passed is 0, add a unit: should a menu open here, the unit count below would grow
    // as well as the counter.
    g.setRow(0);
    g.setCol(1);
    menu(g, 0);
    g.setRow(1);
    g.setCol(0);
    menu(g, 0);
    g.setCol(1);
    menuDx.scelta = 0;
    // The right button would open the menu over this cell, so just the button makes the
    // difference.
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, g.cellRect().center());
    QTest::mouseClick(g.viewport(), Qt::MiddleButton, {}, g.cellRect().center());
    EXPECT_EQ(menuDx.aperture, 0);
    EXPECT_EQ(chiavi(u(u"Unità immobiliari")).size(), 2);
}

TEST_F(MenuTest, DeletingUnitsOverRowsThreeToFiveTakesThoseUnitsAndTheirRoomsOnly) {
    for (int n = 1; n <= 6; ++n) {
        job.addUnit({n, Value(u"Interno %1"_qs.arg(n))});
        addRoom(job, n, 1, Value(u"Sala"_qs));
    }
    Parametri& p = apri();
    // With units 1 to 6, row and unit numbers agree before the delete. Each row removed moves the
    // later ones up, so the range must be worked through without losing its place; afterwards row
    // 3 holds unit 6.
    seleziona(*p.UI(), 5, 3);
    menu(*p.UI(), 1);

    EXPECT_EQ(colonna0(*p.UI()), (QStringList{u"1"_qs, u"2"_qs, u"6"_qs}));
    EXPECT_EQ(p.UI()->TextMatrix(3, 1), u"Interno 6");
    EXPECT_EQ(
        chiavi(u(u"Unità immobiliari")),
        (QStringList{TempJob::chiaveUI(1), TempJob::chiaveUI(2), TempJob::chiaveUI(6)}));
    EXPECT_EQ(chiavi(u"Vani"_qs),
              (QStringList{TempJob::chiaveVano(1, 1), TempJob::chiaveVano(2, 1),
                           TempJob::chiaveVano(6, 1)}));
    EXPECT_EQ(nodi(*p.Navig()), (QStringList{u"Scala_=Scala:<"_qs, u"UI:1=Interno 1<Scala_"_qs,
                                             u"UI:1_V:1=Sala<UI:1"_qs, u"UI:2=Interno 2<Scala_"_qs,
                                             u"UI:2_V:1=Sala<UI:2"_qs, u"UI:6=Interno 6<Scala_"_qs,
                                             u"UI:6_V:1=Sala<UI:6"_qs}));
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_F(MenuTest, DuplicatingRoomsOverRowsOneToTwoCopiesEachAfterTheHighestPosition) {
    // The lone unit has number 3 but stands in row 1, so a mix-up of row and unit number would
    // show in the keys.
    job.addUnit({3, Value(u"Terza"_qs)});
    addRoom(job, 3, 1, Value(u"Bagno"_qs), Value(u"4.5"_qs));
    addRoom(job, 3, 2, Value(u"Cucina"_qs), Value(u"12"_qs));
    Parametri& p = apri();
    paginaVani();
    seleziona(*p.TabFlex(), 1, 2);
    // The highest position is 2, so Bagno gets 3; that makes 3 the highest and Cucina gets 4.
    menu(*p.TabFlex(), 2);

    EXPECT_EQ(colonna0(*p.TabFlex()), (QStringList{u"1"_qs, u"2"_qs, u"3"_qs, u"4"_qs}));
    EXPECT_EQ(riga(*p.TabFlex(), 3), (QStringList{u"3"_qs, u"Bagno"_qs, u"4.5"_qs, u""_qs, u""_qs,
                                                  u""_qs, u""_qs, u""_qs, u""_qs}));
    EXPECT_EQ(riga(*p.TabFlex(), 4), (QStringList{u"4"_qs, u"Cucina"_qs, u"12"_qs, u""_qs, u""_qs,
                                                  u""_qs, u""_qs, u""_qs, u""_qs}));
    // The empty coefficients must be copied as Null. The grid cells above read as empty text, so
    // it takes the stored rows to tell.
    const QStringList c = contenuto();
    EXPECT_TRUE(c.contains(TempJob::chiaveVano(3, 3) +
                           u"|3|3|Bagno|4.5|<Null>|<Null>|<Null>|<Null>|<Null>|<Null>"_qs));
    EXPECT_TRUE(c.contains(TempJob::chiaveVano(3, 4) +
                           u"|3|4|Cucina|12|<Null>|<Null>|<Null>|<Null>|<Null>|<Null>"_qs));
    const QStringList n = nodi(*p.Navig());
    EXPECT_EQ(n.mid(n.size() - 2),
              (QStringList{u"UI:3_V:3=Bagno<UI:3"_qs, u"UI:3_V:4=Cucina<UI:3"_qs}));
}

TEST_F(MenuTest, AddingAUnitIgnoresTheSelectionAndAppendsItsRowAndNodes) {
    for (int n : {1, 2, 5})
        job.addUnit({n, Value(u"Interno %1"_qs.arg(n))});
    Parametri& p = apri();
    seleziona(*p.UI(), 1, 3);
    // The new number is the highest plus one: 5 gives 6, neither the free 3 nor the row count. The
    // three selected rows do not make three units.
    menu(*p.UI(), 0);

    EXPECT_EQ(colonna0(*p.UI()), (QStringList{u"1"_qs, u"2"_qs, u"5"_qs, u"6"_qs}));
    EXPECT_EQ(riga(*p.UI(), 4), QStringList{u"6"_qs} + QStringList(14, QString()));
    EXPECT_EQ(chiavi(u(u"Unità immobiliari")).value(3), u"    6");
    // The new unit is stored with a first empty room at position 1; the other units have none, so
    // this is the sole key.
    EXPECT_EQ(chiavi(u"Vani"_qs), QStringList{u"    6    1"_qs});
    const QStringList n = nodi(*p.Navig());
    EXPECT_EQ(n.mid(n.size() - 2), (QStringList{u"UI:6=-<Scala_"_qs, u"UI:6_V:1=-<UI:6"_qs}));
}

TEST_F(MenuTest, DuplicatingAUnitAppendsItsRowAndHangsTheCopyUnderItsStaircase) {
    job.setStaircases({{u"A"_qs}, {u"B"_qs}});
    // The unit's code is a small a while the root stands for A: the copy must still hang under
    // Scala_A. The highest number in the job is 9, so the copy becomes 10.
    job.addUnit({4, Value(u"Quarta"_qs), Value(u"1"_qs), Value(u"a"_qs), Value(u"3.10"_qs),
                 Value(u"X  X      "_qs)});
    job.addUnit({9, Value(u"Nona"_qs)});
    addRoom(job, 4, 1, Value(u"Bagno"_qs), Value(u"4.5"_qs));
    // Positions 1 and 3 leave a gap, which the copy keeps: its rooms are again 1 and 3.
    addRoom(job, 4, 3, Value(), Value(u"20"_qs));
    Parametri& p = apri();
    seleziona(*p.UI(), 1, 1);
    menu(*p.UI(), 2);

    ASSERT_EQ(p.UI()->Rows(), 4);
    // The ten flags fill one cell each, X in places 1 and 4; an unset flag is a blank, not an
    // empty cell.
    EXPECT_EQ(riga(*p.UI(), 3), (QStringList{u"10"_qs, u"Quarta"_qs, u"1"_qs, u"a"_qs, u"3.10"_qs,
                                             u"X"_qs, u" "_qs, u" "_qs, u"X"_qs, u" "_qs, u" "_qs,
                                             u" "_qs, u" "_qs, u" "_qs, u" "_qs}));
    const QStringList n = nodi(*p.Navig());
    EXPECT_EQ(n.mid(n.size() - 3),
              (QStringList{u"UI:10=Quarta<Scala_A"_qs, u"UI:10_V:1=Bagno<UI:10"_qs,
                           u"UI:10_V:3=-<UI:10"_qs}));
    // Ordered by key the two rooms of unit 4 come first, so mid(2) starts at those of the copy.
    EXPECT_EQ(chiavi(u"Vani"_qs).mid(2), (QStringList{u"   10    1"_qs, u"   10    3"_qs}));
    // The rooms grid still shows the unit it showed.
    EXPECT_EQ(p.TabFlex()->Tag(), u"4");
    EXPECT_EQ(colonna0(*p.TabFlex()), (QStringList{u"1"_qs, u"3"_qs}));
}

TEST_F(MenuTest, TheEmptyRowOfAGridNamesNothingToDeleteAndGivesWayToANewRow) {
    Parametri& p = apri();
    // No unit was ever shown: the rooms commands have no unit to work on.
    paginaVani();
    p.TabFlex()->setRow(1);
    p.TabFlex()->setCol(1);
    // The menu does open over the empty row, but both commands end without a record, as the rooms
    // grid has no unit.
    menu(*p.TabFlex(), 0);
    menu(*p.TabFlex(), 2);
    EXPECT_EQ(menuDx.aperture, 2);
    EXPECT_TRUE(contenuto().isEmpty());
    EXPECT_EQ(colonna0(*p.TabFlex()), QStringList{u""_qs});

    // Delete on the list's empty row: nothing goes, the row stays.
    p.tbsOptions()->setCurrentIndex(0);
    p.UI()->setRow(1);
    p.UI()->setCol(1);
    menu(*p.UI(), 1);
    EXPECT_EQ(colonna0(*p.UI()), QStringList{u""_qs});
    // Duplicate on it: a blank unit with its first room, shown in place of the empty row.
    menu(*p.UI(), 2);
    // With no unit in the job the numbers start at 1, and the new row takes the place of the empty
    // one rather than standing under it.
    EXPECT_EQ(colonna0(*p.UI()), QStringList{u"1"_qs});
    EXPECT_EQ(chiavi(u"Vani"_qs), QStringList{u"    1    1"_qs});
    EXPECT_EQ(nodi(*p.Navig()),
              (QStringList{u"Scala_=Scala:<"_qs, u"UI:1=-<Scala_"_qs, u"UI:1_V:1=-<UI:1"_qs}));
    // Deleting the only unit leaves the list one empty row, as a fresh load shows it.
    menu(*p.UI(), 1);
    EXPECT_EQ(colonna0(*p.UI()), QStringList{u""_qs});
    EXPECT_EQ(riga(*p.UI(), 1), QStringList(15, QString()));
    EXPECT_TRUE(contenuto().isEmpty());
    EXPECT_EQ(nodi(*p.Navig()), QStringList{u"Scala_=Scala:<"_qs});
}

TEST_F(MenuTest, RoomsOfAUnitWithoutRoomsReplaceAndLeaveTheEmptyRow) {
    job.addUnit({2, Value(u"Seconda"_qs)});
    Parametri& p = apri();
    // The tag holds the number of the unit on show; the room commands write to that unit, here 2,
    // though it stands in row 1.
    ASSERT_EQ(p.TabFlex()->Tag(), u"2");
    paginaVani();
    seleziona(*p.TabFlex(), 1, 1);
    // Duplicate on the empty row: position 0 names no room, so an empty room is added.
    menu(*p.TabFlex(), 2);
    EXPECT_EQ(riga(*p.TabFlex(), 1), QStringList{u"1"_qs} + QStringList(8, QString()));
    // Two rows are the header and the new room, so the empty row has been replaced, not followed.
    EXPECT_EQ(p.TabFlex()->Rows(), 2);
    menu(*p.TabFlex(), 0);
    EXPECT_EQ(colonna0(*p.TabFlex()), (QStringList{u"1"_qs, u"2"_qs}));
    EXPECT_EQ(chiavi(u"Vani"_qs), (QStringList{u"    2    1"_qs, u"    2    2"_qs}));

    seleziona(*p.TabFlex(), 2, 1);
    menu(*p.TabFlex(), 1);
    EXPECT_EQ(colonna0(*p.TabFlex()), QStringList{u""_qs});
    EXPECT_TRUE(chiavi(u"Vani"_qs).isEmpty());
    EXPECT_EQ(nodi(*p.Navig()), (QStringList{u"Scala_=Scala:<"_qs, u"UI:2=Seconda<Scala_"_qs}));
    // The next room after the top ones were deleted takes position 1 again.
    menu(*p.TabFlex(), 0);
    // The position is the highest one left plus one, and with no room left this is 1.
    EXPECT_EQ(chiavi(u"Vani"_qs), QStringList{u"    2    1"_qs});
}

TEST_F(MenuTest, DeletingTheUnitOnShowEmptiesTheRoomsGridAndStopsTheRoomCommands) {
    job.addUnit({1, Value(u"Prima"_qs)});
    job.addUnit({2, Value(u"Seconda"_qs)});
    addRoom(job, 1, 1, Value(u"Bagno"_qs));
    addRoom(job, 1, 2, Value(u"Cucina"_qs));
    Parametri& p = apri();
    ASSERT_EQ(p.TabFlex()->Tag(), u"1");
    seleziona(*p.UI(), 1, 1);
    menu(*p.UI(), 1);
    // With the tag empty the room commands below have no unit to write to; a stale 1 would hang
    // rooms on a deleted unit.
    EXPECT_EQ(p.TabFlex()->Tag(), u"");
    EXPECT_EQ(colonna0(*p.TabFlex()), QStringList{u""_qs});
    EXPECT_EQ(riga(*p.TabFlex(), 1), QStringList(9, QString()));

    paginaVani();
    p.TabFlex()->setRow(1);
    p.TabFlex()->setCol(1);
    menu(*p.TabFlex(), 0);
    menu(*p.TabFlex(), 2);
    EXPECT_TRUE(chiavi(u"Vani"_qs).isEmpty());
    EXPECT_EQ(nodi(*p.Navig()), (QStringList{u"Scala_=Scala:<"_qs, u"UI:2=Seconda<Scala_"_qs}));
    EXPECT_EQ(colonna0(*p.TabFlex()), QStringList{u""_qs});

    // Deleting a unit that is not on show leaves the rooms grid alone.
    seleziona(*p.UI(), 1, 1);  // shows unit 2
    ASSERT_EQ(p.TabFlex()->Tag(), u"2");
    // Unit 3 is made through the record class over the window's own grids and tree, so unit 2
    // stays on show and the copy can be deleted beside it.
    ASSERT_TRUE(RecordEdificio(*p.UI(), *p.TabFlex(), *p.Navig()).DuplicaUI(2));
    ASSERT_TRUE(p.EliminaUI(3));
    EXPECT_EQ(p.TabFlex()->Tag(), u"2");
}

TEST_F(MenuTest, DeletingTheUnitOnShowWithTheMenuKeyEmptiesItsDetailPage) {
    job.addUnit({1, Value(u"Prima"_qs), Value(u"terra"_qs)});
    job.addUnit({2, Value(u"Seconda"_qs), Value(u"1"_qs)});
    Parametri& p = apri();
    ASSERT_EQ(p.Dati(0)->text(), u"Prima");
    seleziona(*p.UI(), 1, 1);
    p.UI()->setFocus(Qt::OtherFocusReason);
    menuDx.scelta = 1;
    apriConTasto(*p.UI(), Tasto::Menu);
    ASSERT_EQ(contenuto().size(), 1);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(p.Dati(i)->text(), u"") << i;
    EXPECT_FALSE(p.Dati(0)->isEnabled());
    EXPECT_EQ(chiaveSelezionata(p), u"");
}

TEST_F(MenuTest, DeletingTheUnitOnShowEmptiesItsDetailPage) {
    job.setTableName(1, Value(u"Scale"_qs));
    // The named table and the X in the first flag give Check1(0) its tick, so that the page has a
    // tick to lose.
    job.addUnit({1, Value(u"Prima"_qs), Value(u"terra"_qs), Value(), Value(u"3.10"_qs),
                 Value(u"X         "_qs)});
    job.addUnit({2, Value(u"Seconda"_qs), Value(u"1"_qs)});
    Parametri& p = apri();
    ASSERT_EQ(p.Dati(0)->text(), u"Prima");
    ASSERT_TRUE(p.Check1(0)->isChecked());
    seleziona(*p.UI(), 1, 1);
    menu(*p.UI(), 1);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(p.Dati(i)->text(), u"") << i;
    for (int k = 0; k < 10; ++k)
        EXPECT_FALSE(p.Check1(k)->isChecked()) << k;
    EXPECT_EQ(colonna0(*p.TabFlex()), QStringList{u""_qs});
    EXPECT_EQ(chiaveSelezionata(p), u"");
    // Kept for the comparison after the lost keys and click: it proves that unit 2, now in row 1,
    // did not receive them.
    const QStringList rimasto = contenuto();
    ASSERT_EQ(rimasto.size(), 1);
    EXPECT_TRUE(rimasto.value(0).contains(u"|Seconda|1|"_qs)) << rimasto.value(0).toStdString();
    EXPECT_EQ(riga(*p.UI(), 1).mid(0, 3), (QStringList{u"2"_qs, u"Seconda"_qs, u"1"_qs}));

    // With no unit on show the page takes nothing: typed keys and a click on a box are lost
    // to no unit, so the boxes refuse them.
    QTest::keyClicks(p.Dati(0), u"Fantasma"_qs);
    QTest::mouseClick(p.Check1(1), Qt::LeftButton);
    EXPECT_EQ(p.Dati(0)->text(), u"");
    EXPECT_FALSE(p.Check1(1)->isChecked());
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(p.Dati(i)->isEnabled()) << i;
    EXPECT_EQ(contenuto(), rimasto);

    // Showing a unit again gives the page back its boxes.
    seleziona(*p.UI(), 1, 1);
    p.UI()->setFocus();
    QTest::mouseClick(p.UI()->viewport(), Qt::LeftButton, {}, punto(*p.UI(), 1));
    QApplication::processEvents();
    EXPECT_EQ(p.Dati(0)->text(), u"Seconda");
    EXPECT_TRUE(p.Dati(0)->isEnabled());
    EXPECT_TRUE(p.Check1(1)->isEnabled());
}

TEST_F(MenuTest, TheFirstRightClickAfterAShowOrAFilterOpensTheMenuOverADataRow) {
    job.setStaircases({{u"A"_qs}});
    job.addUnit({1, Value(u"Prima"_qs), Value(), Value(u"A"_qs)});
    job.addUnit({2, Value(u"Seconda"_qs)});
    addRoom(job, 1, 1, Value(u"Bagno"_qs));
    addRoom(job, 2, 1, Value(u"Cucina"_qs));
    Parametri& p = apri();
    // Right-clicks a row with no left click before it, so the menu depends on the current cell
    // that filling the grid left behind.
    auto clicDestro = [&](platform::FlexGrid& g, int row) {
        const QPoint dove = punto(g, row);
        QTest::mousePress(g.viewport(), Qt::RightButton, {}, dove);
        QTest::mouseRelease(g.viewport(), Qt::RightButton, {}, dove);
        QApplication::processEvents();
    };
    paginaVani();
    clicDestro(*p.TabFlex(), 1);  // the rooms of the unit shown at opening
    EXPECT_EQ(menuDx.aperture, 1);
    EXPECT_EQ(menuDx.mostrate(), (QStringList{u"Aggiungi vano"_qs, u"Elimina vano Bagno"_qs,
                                              u"Duplica vano Bagno"_qs}));

    w->tbsOptions()->setCurrentIndex(0);
    QApplication::processEvents();
    clicNodo(u"UI:2"_qs);
    QApplication::processEvents();
    paginaVani();
    clicDestro(*p.TabFlex(), 1);
    EXPECT_EQ(menuDx.aperture, 2);
    EXPECT_EQ(menuDx.mostrate().value(1), u"Elimina vano Cucina");

    w->tbsOptions()->setCurrentIndex(0);
    QApplication::processEvents();
    scegli(p.CodScala(), 1);  // staircase A: unit 1 alone
    ASSERT_EQ(colonna0(*p.UI()), QStringList{u"1"_qs});
    clicDestro(*p.UI(), 1);
    EXPECT_EQ(menuDx.aperture, 3);
    EXPECT_EQ(menuDx.mostrate().value(1), u"Elimina U.I. Prima");
    // Back to every unit: the row of the unit on show is the current one.
    scegli(p.CodScala(), 0);
    ASSERT_EQ(colonna0(*p.UI()), (QStringList{u"1"_qs, u"2"_qs}));
    clicDestro(*p.UI(), 2);
    EXPECT_EQ(menuDx.aperture, 4);
    EXPECT_EQ(menuDx.mostrate().value(1), u"Elimina U.I. Seconda");
    EXPECT_EQ(contenuto().size(), 4);  // nothing was chosen, nothing changed
}

TEST_F(MenuTest, AUnitWhoseStaircaseHasNoRootIsCopiedIntoTheListAndTheJobOnly) {
    // A code no longer in the staircase table, and an empty code, which no root stands for.
    for (const QString& codice : {u"Z"_qs, u""_qs}) {
        SCOPED_TRACE(codice.toStdString());
        job.setStaircases({{u"A"_qs}});
        // The second pass starts again from an empty job, as unit 3 is added anew for each code.
        job.db().Execute(u"DELETE * FROM [Vani]"_qs);
        job.db().Execute(u(u"DELETE * FROM [Unità immobiliari]"));
        job.addUnit({3, Value(u"Terza"_qs), {}, Value(codice)});
        addRoom(job, 3, 1, Value(u"Sala"_qs));
        Parametri& p = apri();
        const QStringList alberoPrima = nodi(*p.Navig());
        EXPECT_TRUE(RecordEdificio(*p.UI(), *p.TabFlex(), *p.Navig()).DuplicaUI(3));
        EXPECT_EQ(colonna0(*p.UI()), (QStringList{u"3"_qs, u"4"_qs}));
        EXPECT_EQ(chiavi(u"Vani"_qs), (QStringList{u"    3    1"_qs, u"    4    1"_qs}));
        // The copy has no node, as no root can carry it. This still counts as success, and the
        // delete below must likewise manage without a node.
        EXPECT_EQ(nodi(*p.Navig()), alberoPrima);
        EXPECT_TRUE(p.EliminaUI(4));
        EXPECT_EQ(colonna0(*p.UI()), QStringList{u"3"_qs});
        EXPECT_TRUE(dialogs.messages().isEmpty());
        chiudi();
    }
}

// An unreadable file gives empty bytes, so a caller must check for that: two failed reads would
// compare equal.
QByteArray bytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST_F(MenuTest, AFailingCopyLeavesTheJobFileAndTheWindowAsTheyWereAndEndsTheRange) {
    for (int n : {1, 2}) {
        job.addUnit({n, Value(u"Interno %1"_qs.arg(n))});
        for (int pos : {1, 2, 3})
            addRoom(job, n, pos, Value(u"Vano %1"_qs.arg(pos)));
    }
    // The file refuses the third room of any copy, as a full disk would refuse a write in the
    // middle of the operation.
    ASSERT_EQ(sqlite3_exec(job.db().handle(),
                           "CREATE TRIGGER rifiuta BEFORE INSERT ON \"Vani\" WHEN "
                           "NEW.\"Riferimento unità\" > 2 AND NEW.\"Posizione\" = 3 "
                           "BEGIN SELECT RAISE(ABORT, 'rifiutato'); END",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    Parametri& p = apri();
    // Read after the window is open, so that anything stored while opening is not taken for a
    // change. Comparing bytes is stricter than comparing rows: it also shows writes that leave the
    // same records.
    const QByteArray file = bytes(job.path());
    ASSERT_FALSE(file.isEmpty());
    const QStringList albero = nodi(*p.Navig());

    seleziona(*p.UI(), 1, 2);
    // The copy of unit 1 is unit 3: its record and rooms 1 and 2 are accepted, then room 3 is
    // refused. So there are writes to take back when the failure comes.
    menu(*p.UI(), 2);

    EXPECT_EQ(bytes(job.path()), file);
    EXPECT_EQ(colonna0(*p.UI()), (QStringList{u"1"_qs, u"2"_qs}));
    EXPECT_EQ(nodi(*p.Navig()), albero);
    // One error box: the second row is not tried after the first failed.
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages()[0].startsWith(u"The following Error occurred:"));
    // The status text must come back to Pronto after a failure too.
    EXPECT_EQ(menuDx.stato, u"Pronto");
}

}  // namespace
