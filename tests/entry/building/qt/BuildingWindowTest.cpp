/*
 * Fills a small job, opens the building window on it and compares the tree, the unit list, the
 * detail boxes and the room grid with what the job holds. Whether a unit is chosen by a tree node,
 * a list row or the arrow keys, the other views have to follow, and the Tag of TabFlex tells which
 * unit is on show. The filters act on the list alone. The last tests damage or close the job under
 * an open window and expect a message and no unit on show.
 */
#include "BuildingFixture.h"
#include "support/Utf16.h"

#include <sqlite3.h>

using namespace testing_building;

namespace {

using testing_support::u;

// Every node of the tree by index: key and the key of its parent.
QStringList nodi(const platform::KeyedTree& t) {
    // Nodes count from 1. A child reads "UI:1<Scala_A", and a root ends in "<" because it has no
    // parent.
    QStringList out;
    for (int i = 1; i <= t.Nodes().Count(); ++i) {
        const platform::TreeNode* n = t.Nodes().Item(i);
        out << n->Key() + u'<' + (n->Parent() ? n->Parent()->Key() : QString());
    }
    return out;
}

// The units and rooms go in out of key order, so a sorted result cannot come from the order of
// entry. Unit 2 has no staircase, unit 5 has a lower-case one, unit 7 has neither reference nor
// level, and key 6 is missing, so that row and key part ways at the end of the list.
class TreeTest : public BuildingTest {
protected:
    void SetUp() override {
        BuildingTest::SetUp();
        job.setStaircases({{u"A"_qs}, {u"B"_qs}});
        job.addUnit({4, Value(u"Quarta"_qs), Value(u"1"_qs), Value(u"A"_qs)});
        // In the last value each character stands for one table by position: "X x" marks the first
        // and the third, in either case, and leaves the second blank.
        job.addUnit({1, Value(u"Prima"_qs), Value(u"terra"_qs), Value(u"A"_qs), Value(u"3.10"_qs),
                     Value(u"X x"_qs)});
        job.addUnit({3, Value(u"Terza"_qs), Value(u"2"_qs), Value(u"B"_qs)});
        job.addUnit({2, Value(u"Seconda"_qs), Value(u"1"_qs)});
        job.addUnit({5, Value(u"Piccola"_qs), Value(u"1"_qs), Value(u"a"_qs)});
        job.addUnit({7, {}, {}, Value(u"B"_qs), {}, Value(u"X"_qs)});
        addRoom(job, 1, 2, Value(u"Cucina"_qs), Value(u"12"_qs));
        addRoom(job, 1, 1, Value(u"Bagno"_qs), Value(u"4.5"_qs));
        addRoom(job, 7, 3, Value(), Value(u"20"_qs));
    }
};

TEST_F(TreeTest, OpeningBuildsTheTreeInItsOrderAndShowsTheFirstUnitOfTheList) {
    Parametri& p = apri();
    EXPECT_EQ(nodi(*p.Navig()),
              (QStringList{u"Scala_<"_qs, u"UI:2<Scala_"_qs, u"Scala_A<"_qs, u"UI:1<Scala_A"_qs,
                           u"UI:1_V:1<UI:1"_qs, u"UI:1_V:2<UI:1"_qs, u"UI:4<Scala_A"_qs,
                           u"UI:5<Scala_A"_qs, u"Scala_B<"_qs, u"UI:3<Scala_B"_qs,
                           u"UI:7<Scala_B"_qs, u"UI:7_V:3<UI:7"_qs}));
    EXPECT_EQ(p.Navig()->Nodes().Item(u"Scala_"_qs)->Text(), u"Scala:");
    EXPECT_EQ(p.Navig()->Nodes().Item(u"Scala_B"_qs)->Text(), u"Scala: B");
    EXPECT_EQ(p.Navig()->Nodes().Item(u"UI:7"_qs)->Text(), u"UI:7");
    EXPECT_EQ(p.Navig()->Nodes().Item(u"UI:7_V:3"_qs)->Text(), u"V:3");

    // The list goes by key and ignores the staircases that order the tree. As key 6 is missing,
    // unit 7 is in row 6.
    EXPECT_EQ(colonna0(*p.UI()),
              (QStringList{u"1"_qs, u"2"_qs, u"3"_qs, u"4"_qs, u"5"_qs, u"7"_qs}));
    // Columns 5 to 14 hold one character of "X x" each: X, a blank, x, and then empty cells where
    // the value has ended.
    EXPECT_EQ(riga(*p.UI(), 1),
              (QStringList{u"1"_qs, u"Prima"_qs, u"terra"_qs, u"A"_qs, u"3.10"_qs, u"X"_qs, u" "_qs,
                           u"x"_qs, u""_qs, u""_qs, u""_qs, u""_qs, u""_qs, u""_qs, u""_qs}));
    EXPECT_EQ(p.UI()->Row(), 1);
    EXPECT_EQ(chiaveSelezionata(p), u"UI:1");
    EXPECT_EQ(p.Dati(0)->text(), u"Prima");
    EXPECT_EQ(p.Dati(1)->text(), u"terra");
    EXPECT_EQ(p.Dati(2)->text(), u"A");
    EXPECT_EQ(p.Dati(3)->text(), u"3.10");
    for (int k = 0; k < 10; ++k)
        EXPECT_EQ(p.Check1(k)->isChecked(), k == 0 || k == 2) << k;
    EXPECT_EQ(p.TabFlex()->Tag(), u"1");
    EXPECT_EQ(colonna0(*p.TabFlex()), (QStringList{u"1"_qs, u"2"_qs}));
    EXPECT_EQ(riga(*p.TabFlex(), 2).mid(0, 3), (QStringList{u"2"_qs, u"Cucina"_qs, u"12"_qs}));
    // Has to be 0 once the display is done; the damaged-job test asks the same after a failure.
    EXPECT_EQ(p.Aggiornamento(), 0);
}

TEST_F(TreeTest, ARoomClickShowsItsUnitAndARootClickChangesNothing) {
    Parametri& p = apri();
    clicNodo(u"UI:7_V:3"_qs);
    EXPECT_EQ(chiaveSelezionata(p), u"UI:7_V:3");
    EXPECT_EQ(p.UI()->Row(), 6);
    EXPECT_EQ(p.Dati(0)->text(), u"");
    EXPECT_EQ(p.Dati(2)->text(), u"B");
    for (int k = 0; k < 10; ++k)
        EXPECT_EQ(p.Check1(k)->isChecked(), k == 0) << k;
    EXPECT_EQ(p.TabFlex()->Tag(), u"7");
    EXPECT_EQ(riga(*p.TabFlex(), 1).mid(0, 3), (QStringList{u"3"_qs, u""_qs, u"20"_qs}));

    // A staircase root names no unit. It becomes the selected node, but boxes, grid and list row
    // stay with unit 7.
    clicNodo(u"Scala_A"_qs);
    EXPECT_EQ(chiaveSelezionata(p), u"Scala_A");
    EXPECT_EQ(p.TabFlex()->Tag(), u"7");
    EXPECT_EQ(p.Dati(2)->text(), u"B");
    EXPECT_EQ(p.UI()->Row(), 6);

    clicNodo(u"UI:4"_qs);
    EXPECT_EQ(p.Dati(0)->text(), u"Quarta");
    EXPECT_EQ(p.TabFlex()->Tag(), u"4");
    // A unit without rooms: the header and one empty row.
    EXPECT_EQ(colonna0(*p.TabFlex()), (QStringList{u""_qs}));
    EXPECT_EQ(p.Aggiornamento(), 0);
}

TEST_F(TreeTest, AListClickShowsTheUnitOfItsRow) {
    Parametri& p = apri();
    clicRiga(3);
    EXPECT_EQ(p.UI()->Row(), 3);
    EXPECT_EQ(chiaveSelezionata(p), u"UI:3");
    EXPECT_EQ(p.Dati(0)->text(), u"Terza");
    EXPECT_EQ(p.TabFlex()->Tag(), u"3");
}

TEST_F(TreeTest, ANodeReachedWithTheArrowKeysIsShownAsAClickShowsIt) {
    Parametri& p = apri();
    clicNodo(u"UI:2"_qs);
    ASSERT_EQ(p.Dati(0)->text(), u"Seconda");
    auto tasto = [&](Qt::Key k) {
        QTest::keyClick(p.Navig(), k);
        QApplication::processEvents();
    };
    tasto(Qt::Key_Down);  // the root of A: the unit on show stays
    EXPECT_EQ(chiaveSelezionata(p), u"Scala_A");
    EXPECT_EQ(p.Dati(0)->text(), u"Seconda");
    EXPECT_EQ(p.TabFlex()->Tag(), u"2");
    tasto(Qt::Key_Down);
    EXPECT_EQ(chiaveSelezionata(p), u"UI:1");
    EXPECT_EQ(p.Dati(0)->text(), u"Prima");
    EXPECT_EQ(p.Dati(2)->text(), u"A");
    EXPECT_TRUE(p.Check1(2)->isChecked());
    EXPECT_EQ(p.TabFlex()->Tag(), u"1");
    EXPECT_EQ(colonna0(*p.TabFlex()), (QStringList{u"1"_qs, u"2"_qs}));
    EXPECT_EQ(p.UI()->Row(), 1);
    // The last unit has a room node below it. Either node shows unit 7, so the unit is checked and
    // not the selected key.
    tasto(Qt::Key_End);  // the last unit, 7, has no reference
    EXPECT_EQ(p.Dati(0)->text(), u"");
    EXPECT_EQ(p.Dati(2)->text(), u"B");
    EXPECT_EQ(p.TabFlex()->Tag(), u"7");
    EXPECT_EQ(p.UI()->Row(), 6);
    // Home goes to the root without a code, which changes nothing, and Down from there reaches
    // unit 2.
    tasto(Qt::Key_Home);
    tasto(Qt::Key_Down);
    EXPECT_EQ(p.Dati(0)->text(), u"Seconda");
    EXPECT_EQ(p.TabFlex()->Tag(), u"2");
    EXPECT_EQ(p.Aggiornamento(), 0);
}

TEST_F(TreeTest, FiltersAloneTogetherBlankAndMatchingNothing) {
    Parametri& p = apri();
    // The staircase entries come from the job's list, so the "a" of unit 5 adds none. The levels
    // come from the units, each once: "1" is there for units 2, 4 and 5, and unit 7 without a
    // level adds nothing.
    EXPECT_EQ(voci(p.CodScala()), (QStringList{u" "_qs, u"A"_qs, u"B"_qs}));
    EXPECT_EQ(voci(p.Livello()), (QStringList{u" "_qs, u"1"_qs, u"2"_qs, u"terra"_qs}));
    EXPECT_EQ(voci(p.Combo1()), voci(p.CodScala()));
    EXPECT_EQ(voci(p.Combo2()), voci(p.CodScala()));

    // Entry 1 is A. Unit 5 is kept although its code is "a", so the filter does not mind case.
    scegli(p.CodScala(), 1);
    EXPECT_EQ(colonna0(*p.UI()), (QStringList{u"1"_qs, u"4"_qs, u"5"_qs}));
    // Both filters have to match: unit 1 drops out because its level is "terra".
    scegli(p.Livello(), 1);
    EXPECT_EQ(colonna0(*p.UI()), (QStringList{u"4"_qs, u"5"_qs}));
    scegli(p.CodScala(), 0);
    EXPECT_EQ(colonna0(*p.UI()), (QStringList{u"2"_qs, u"4"_qs, u"5"_qs}));
    // Staircase B has units 3 and 7, one on level 2 and one without a level, so with level 1
    // nothing is left but the empty row.
    scegli(p.CodScala(), 2);
    EXPECT_EQ(colonna0(*p.UI()), QStringList{u""_qs});
    EXPECT_EQ(p.UI()->Rows(), 2);
    // The empty row names no unit: a click on it shows nothing else.
    clicRiga(1);
    EXPECT_EQ(p.TabFlex()->Tag(), u"1");
    scegli(p.Livello(), 0);
    EXPECT_EQ(colonna0(*p.UI()), (QStringList{u"3"_qs, u"7"_qs}));

    // The list changes neither the tree nor the unit shown.
    EXPECT_EQ(p.Navig()->Nodes().Count(), 12);
    // The 12 nodes are three staircase roots, six units and three rooms, the same as before any
    // filter.
    EXPECT_EQ(p.Dati(0)->text(), u"Prima");
    // A unit that the list no longer shows leaves the current row where it was.
    const int riga = p.UI()->Row();
    clicNodo(u"UI:2"_qs);
    EXPECT_EQ(p.TabFlex()->Tag(), u"2");
    EXPECT_EQ(p.UI()->Row(), riga);
}

TEST_F(TreeTest, ShowingUnitsWritesNothingToTheJob) {
    // Reads both tables whole, field by field. A Null is written as <null>, so that a Null turned
    // into an empty string would show as a change.
    const auto contenuto = [this] {
        QStringList out;
        for (const char16_t* t : {u"SELECT * FROM [Unità immobiliari] ORDER BY [Chiave]",
                                  u"SELECT * FROM [Vani] ORDER BY [Chiave]"}) {
            auto rs = job.db().OpenRecordset(u(t), dao::dbOpenSnapshot);
            for (; !rs->Eof(); rs->MoveNext())
                for (int f = 0; f < rs->FieldCount(); ++f)
                    out << (rs->Fields(f).isNull() ? u"<null>"_qs : rs->Fields(f).toString());
        }
        return out;
    };
    const QStringList prima = contenuto();
    Parametri& p = apri();
    clicNodo(u"UI:7"_qs);
    clicRiga(1);
    scegli(p.CodScala(), 1);
    clicNodo(u"UI:3"_qs);
    EXPECT_EQ(contenuto(), prima);
}

TEST_F(BuildingTest, LookupListsFromTheGeneralDataAndTheCoefficientLists) {
    // A name is trimmed before use. One of blanks alone still counts as a table and shows as
    // "Tabella 2", while the tables with no name set have their boxes hidden.
    job.setTableName(1, Value(u"  Scale  "_qs));
    job.setTableName(2, Value(u"   "_qs));
    job.setStaircases({{u"A"_qs}, {u""_qs, u"senza codice"_qs}, {u"B"_qs}});
    // An entry with a code reads "[A] 1.00" and one without shows its value alone. The empty entry
    // is kept, so the positions still match the list.
    job.setList(1, {{u"1.00"_qs, u"A"_qs}, {u"0.90"_qs}, {u""_qs}});
    job.addUnit({1});
    Parametri& p = apri();
    EXPECT_EQ(p.Check1(0)->text(), u"Scale");
    EXPECT_FALSE(p.Check1(0)->isHidden());
    EXPECT_FALSE(p.Check1(1)->isHidden());
    EXPECT_EQ(p.Check1(1)->text(), u"Tabella 2");
    for (int k = 2; k < 10; ++k)
        EXPECT_TRUE(p.Check1(k)->isHidden()) << k;
    EXPECT_EQ(voci(p.Combo1()), (QStringList{u" "_qs, u"A"_qs, u"B"_qs}));
    EXPECT_EQ(p.Scelte().Voci[1], (std::vector<QString>{u"[A] 1.00"_qs, u"0.90"_qs, u""_qs}));
    // Units without level: one group, the Null one, and the filter has its blank entry only.
    EXPECT_EQ(voci(p.Livello()), QStringList{u" "_qs});
}

TEST_F(BuildingTest, AJobWithoutUnitsShowsRootsAndEmptyGrids) {
    job.setStaircases({{u"A"_qs}});
    Parametri& p = apri();
    EXPECT_EQ(nodi(*p.Navig()), (QStringList{u"Scala_<"_qs, u"Scala_A<"_qs}));
    EXPECT_EQ(colonna0(*p.UI()), QStringList{u""_qs});
    EXPECT_EQ(colonna0(*p.TabFlex()), QStringList{u""_qs});
    // No unit has been shown yet, so the Tag still holds the grid's own name and not a key.
    EXPECT_EQ(p.TabFlex()->Tag(), u"TabFlex");
    // Without units there is no level group at all, so even the blank entry is absent, unlike with
    // one unit that has no level.
    EXPECT_EQ(voci(p.Livello()), QStringList());
    EXPECT_EQ(riga(*p.TabFlex(), 0),
              (QStringList{u""_qs, u"Ambiente"_qs, u"Consistenza"_qs, u"Destinazione"_qs,
                           u"Orientamento"_qs, u"Prospetto"_qs, u(u"Luminosità"),
                           u(u"Funzionalità"), u"Piano riduttore"_qs}));
}

TEST_F(BuildingTest, ADamagedJobShowsTheErrorAndNoUnitPassesForAnother) {
    job.addUnit({1, Value(u"Prima"_qs)});
    job.addUnit({2, Value(u"Seconda"_qs)});
    addRoom(job, 1, 1, Value(u"Sala"_qs));
    Parametri& p = apri();
    ASSERT_EQ(p.TabFlex()->Tag(), u"1");
    // The table is dropped through the SQLite handle while the window is open. The unit's own row
    // can still be read, but its rooms cannot.
    ASSERT_EQ(sqlite3_exec(job.db().handle(), "DROP TABLE Vani", nullptr, nullptr, nullptr),
              SQLITE_OK);
    clicNodo(u"UI:2"_qs);
    EXPECT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages().value(0).startsWith(u"The following Error occurred:"));
    // Neither 1 nor 2 may remain here: the grid would otherwise name a unit whose rooms it does
    // not show.
    EXPECT_EQ(p.TabFlex()->Tag(), u"");
    EXPECT_EQ(p.Dati(0)->text(), u"");
    EXPECT_EQ(colonna0(*p.TabFlex()), QStringList{u""_qs});
    EXPECT_EQ(p.Aggiornamento(), 0);
    chiudi();

    // Opened again on the damaged job: the error box, and a window that still works.
    Parametri& q = apri();
    // The record was not cleared, so at least one message has to be new. The list below still
    // fills, because the table of units is whole.
    EXPECT_GE(dialogs.messages().size(), 2);
    EXPECT_EQ(colonna0(*q.UI()), (QStringList{u"1"_qs, u"2"_qs}));
    EXPECT_EQ(q.Aggiornamento(), 0);
}

TEST_F(BuildingTest, AJobClosedUnderTheWindowIsReportedNotUsed) {
    job.addUnit({1, Value(u"Prima"_qs)});
    job.addUnit({2, Value(u"Seconda"_qs)});
    Parametri& p = apri();
    // As a compaction leaves it when the job cannot be opened again.
    DbLavoro->Close();
    // Leaves the pointer null as well as the database closed, so the window has to check it before
    // each use.
    DbLavoro.reset();
    clicNodo(u"UI:2"_qs);
    scegli(p.CodScala(), 0);
    // One message for each of the two actions: the tree click and the filter choice both need the
    // job.
    ASSERT_EQ(dialogs.messages().size(), 2);
    EXPECT_TRUE(dialogs.messages()[0].contains(u"3420"));
    EXPECT_EQ(p.TabFlex()->Tag(), u"");
}

}  // namespace
