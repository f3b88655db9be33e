/*
 * Checks the branches that RamiAlbero builds from a job and a list of staircase codes, the node
 * keys they use, and the fields and rooms read for one unit. Each case fills a TempJob and
 * compares the whole result, so a wrong order fails as much as a wrong text. For the tree, righe
 * flattens the branches into "key|text|parent" strings, which lets one list comparison cover
 * order, text and nesting.
 */
#include "entry/building/BuildingTree.h"
#include "support/Utf16.h"
#include "entry/building/UnitDetail.h"

#include "support/TempJob.h"

#include <gtest/gtest.h>

namespace {

using testing_support::TempJob;
using testing_support::Value;

using testing_support::u;

// The nodes in the order the tree adds them: each root, then its nodes.
QStringList righe(const std::vector<RamoAlbero>& rami) {
    QStringList out;
    // A root has an empty padre, so its line ends with the bar, as in "Scala_A|Scala: A|".
    const auto riga = [&out](const NodoAlbero& n) {
        out << n.chiave + u'|' + n.testo + u'|' + n.padre;
    };
    for (const RamoAlbero& r : rami) {
        riga(r.radice);
        for (const NodoAlbero& n : r.nodi)
            riga(n);
    }
    return out;
}

void addRoom(TempJob& job, int unit, int pos, const Value& ambiente) {
    TempJob::Room r;
    r.unit = unit;
    r.posizione = pos;
    r.ambiente = ambiente;
    job.addRoom(r);
}

TEST(NodeKeys, UnitNumberIsReadFromUnitAndRoomKeysOnly) {
    const struct {
        const char16_t* key;
        std::optional<int> number;
    } cases[] = {{u"UI:7", 7},
                 {u"UI:7_V:12", 7},
                 {u"UI:123_V:4", 123},
                 {u"Scala_", std::nullopt},
                 {u"Scala_A", std::nullopt},
                 {u"UI:", std::nullopt}};
    // The number ends where the room part starts, so "UI:123_V:4" gives 123; "UI:" has no digits
    // and gives no number.
    for (const auto& c : cases)
        EXPECT_EQ(albero::NumeroUI(u(c.key)), c.number) << u(c.key).toStdString();
    EXPECT_EQ(albero::ChiaveNodoVano(7, 12), u"UI:7_V:12");
    // Without a code the text ends at the colon, with no blank after it.
    EXPECT_EQ(albero::TestoRadice(QString()), u"Scala:");
    EXPECT_EQ(albero::TestoRadice(u"B"_qs), u"Scala: B");
}

TEST(TreeContent, RootsThenUnitsInKeyOrderThenRoomsInPositionOrder) {
    TempJob job;
    // Added out of order, so that the key order has to come from the store.
    job.addUnit({4, Value(u"Quarta"_qs), {}, Value(u"A"_qs)});
    job.addUnit({1, Value(u"Prima"_qs), {}, Value(u"A"_qs)});
    job.addUnit({3, Value(u"Terza"_qs), {}, Value(u"B"_qs)});
    job.addUnit({2, Value(u"Seconda"_qs)});
    addRoom(job, 1, 2, Value(u"Cucina"_qs));
    addRoom(job, 1, 1, Value(u"Bagno"_qs));
    addRoom(job, 3, 1, Value(u"Sala"_qs));

    // The root "Scala_" comes first although the codes passed do not name it, and it takes unit 2,
    // whose code is Null. Under A, unit 1 and its rooms 1 and 2 come before unit 4, which was
    // added first.
    EXPECT_EQ(
        righe(RamiAlbero(job.db(), {u"A"_qs, u"B"_qs})),
        (QStringList{u"Scala_|Scala:|"_qs, u"UI:2|Seconda|Scala_"_qs, u"Scala_A|Scala: A|"_qs,
                     u"UI:1|Prima|Scala_A"_qs, u"UI:1_V:1|Bagno|UI:1"_qs,
                     u"UI:1_V:2|Cucina|UI:1"_qs, u"UI:4|Quarta|Scala_A"_qs, u"Scala_B|Scala: B|"_qs,
                     u"UI:3|Terza|Scala_B"_qs, u"UI:3_V:1|Sala|UI:3"_qs}));
}

TEST(TreeContent, CodesMatchWhateverTheirCaseAndUnknownCodesGetNoNode) {
    TempJob job;
    job.addUnit({1, Value(u"Piccola"_qs), {}, Value(u"a"_qs)});
    job.addUnit({2, Value(u"Accento"_qs), {}, Value(u(u"è"))});
    job.addUnit({3, Value(u"Orfana"_qs), {}, Value(u"Z"_qs)});
    // An empty code is not a Null one: this unit gets no node, not even under "Scala_", just as
    // unit 3 gets none because Z is not among the codes.
    job.addUnit({4, Value(u"Vuota"_qs), {}, Value(u""_qs)});

    // "a" repeats "A" but for its case: the first line keeps the one root.
    EXPECT_EQ(
        righe(RamiAlbero(job.db(), {u"A"_qs, u(u"È"), u"a"_qs})),
        (QStringList{u"Scala_|Scala:|"_qs, u"Scala_A|Scala: A|"_qs, u"UI:1|Piccola|Scala_A"_qs,
                     u(u"Scala_È|Scala: È|"), u(u"UI:2|Accento|Scala_È")}));
}

TEST(TreeContent, NullOrEmptyTextsShowTheNodeNames) {
    TempJob job;
    job.addUnit({7});
    job.addUnit({8, Value(u""_qs)});
    addRoom(job, 7, 3, Value());
    addRoom(job, 8, 1, Value(u""_qs));
    // The fallback for a room is the last part of its key alone: "UI:7_V:3" shows "V:3".
    EXPECT_EQ(righe(RamiAlbero(job.db(), {})),
              (QStringList{u"Scala_|Scala:|"_qs, u"UI:7|UI:7|Scala_"_qs, u"UI:7_V:3|V:3|UI:7"_qs,
                           u"UI:8|UI:8|Scala_"_qs, u"UI:8_V:1|V:1|UI:8"_qs}));
}

TEST(TreeContent, ABlankCodeHasARootButTakesNoUnit) {
    TempJob job;
    job.addUnit({1});
    // The root text has two blanks, one after the colon and one that is the code itself. The
    // unit's Null code does not match the blank, so it stays under "Scala_".
    EXPECT_EQ(righe(RamiAlbero(job.db(), {u" "_qs})),
              (QStringList{u"Scala_|Scala:|"_qs, u"UI:1|UI:1|Scala_"_qs, u"Scala_ |Scala:  |"_qs}));
}

TEST(TreeContent, AJobWithoutUnitsHasOnlyItsRoots) {
    TempJob job;
    EXPECT_EQ(righe(RamiAlbero(job.db(), {u"A"_qs})),
              (QStringList{u"Scala_|Scala:|"_qs, u"Scala_A|Scala: A|"_qs}));
}

TEST(UnitDetail, FieldsAndTheTableFlagsOfOneUnit) {
    TempJob job;
    job.addUnit({1, Value(u"Prima"_qs), Value(u"terra"_qs), Value(u"A"_qs), Value(u"3.10"_qs),
                 Value(u"X x"_qs)});
    job.addUnit({2, {}, {}, {}, {}, Value(u"X"_qs)});
    job.addUnit({3});

    const auto prima = LeggiSchedaUnita(job.db(), 1);
    ASSERT_TRUE(prima);
    EXPECT_EQ(prima->dati, (std::array<QString, 4>{u"Prima"_qs, u"terra"_qs, u"A"_qs, u"3.10"_qs}));
    // Each character of the flags text stands for one table by its position, and a small x counts
    // too: "X x" sets flags 0 and 2. Positions past the end of the text are false.
    EXPECT_EQ(prima->tabelle, (std::array<bool, 10>{true, false, true, false, false, false, false,
                                                    false, false, false}));
    const auto seconda = LeggiSchedaUnita(job.db(), 2);
    ASSERT_TRUE(seconda);
    EXPECT_EQ(seconda->dati, (std::array<QString, 4>{}));
    EXPECT_EQ(seconda->tabelle, (std::array<bool, 10>{true}));
    const auto terza = LeggiSchedaUnita(job.db(), 3);
    ASSERT_TRUE(terza);
    EXPECT_EQ(terza->tabelle, (std::array<bool, 10>{}));
    // A unit that does not exist gives no result, unlike unit 3, which exists and gives empty
    // flags.
    EXPECT_FALSE(LeggiSchedaUnita(job.db(), 9));
}

TEST(UnitDetail, RoomRowsOfOneUnitInPositionOrder) {
    TempJob job;
    job.addUnit({1});
    job.addUnit({2});
    TempJob::Room r;
    r.unit = 1;
    r.posizione = 4;
    r.ambiente = Value(u"Sala"_qs);
    r.consistenza = Value(u"20.5"_qs);
    r.coef = {Value(u"[A]"_qs), Value(u"1"_qs), {}, Value(u"0.9"_qs), {}, Value(u"1.1"_qs)};
    job.addRoom(r);
    addRoom(job, 1, 2, Value());
    addRoom(job, 2, 1, Value(u"Altro"_qs));

    // A row has nine cells: position, name, area and the six coefficients. Empty cells keep their
    // tabs, so room 2 is its number and eight tabs. The room of unit 2 must not appear.
    EXPECT_EQ(RigheVani(job.db(), 1),
              (QStringList{u"2\t\t\t\t\t\t\t\t"_qs, u"4\tSala\t20.5\t[A]\t1\t\t0.9\t\t1.1"_qs}));
    EXPECT_TRUE(RigheVani(job.db(), 3).isEmpty());
}

}  // namespace
