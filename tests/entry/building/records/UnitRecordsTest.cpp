/*
 * Tests the operations on units and rooms against a temporary job, comparing whole stored rows as
 * text so that a change to a neighbouring field is noticed too. Most tests fill the job, run one
 * operation, then check both the value it returned and what the tables hold. Tests of refused
 * operations take contenuto() before and after and expect no difference. The last tests need no
 * job: they check how a list row is built and how a cell's text is read as a number.
 */
#include "RecordsFixture.h"

#include <sqlite3.h>

using namespace records_test;
using testing_support::errorOf;

namespace {

// Must be the same text that testi() gives for a Null field, since rows are compared with it.
const QString Null = QStringLiteral("<Null>");

QStringList nulls(int n) {
    QStringList t;
    for (int i = 0; i < n; ++i)
        t << Null;
    return t;
}

// Unit 4 of staircase "B" in tables 1 and 3, with rooms 1 and 3 whose every field has a value.
TempJob::Room stanza(int unita, int posizione) {
    // The position goes into the texts so that mixed-up rooms would show: room 3 gets "Camera 3",
    // "13.25" and the coefficients "0.90", "[C1]", "0.92", "[C3]", "0.94", "[C5]".
    TempJob::Room r;
    r.unit = unita;
    r.posizione = posizione;
    r.ambiente = Value(QStringLiteral("Camera %1").arg(posizione));
    r.consistenza = Value(QStringLiteral("1%1.25").arg(posizione));
    for (int k = 0; k < 6; ++k)
        r.coef[k] = Value(k % 2 ? QStringLiteral("[C%1]").arg(k) : QStringLiteral("0.9%1").arg(k));
    return r;
}

// The eight texts that stanza() stores after key, unit and position. The two functions must be
// changed together.
QStringList campiStanza(int posizione) {
    QStringList t{QStringLiteral("Camera %1").arg(posizione),
                  QStringLiteral("1%1.25").arg(posizione)};
    for (int k = 0; k < 6; ++k)
        t << (k % 2 ? QStringLiteral("[C%1]").arg(k) : QStringLiteral("0.9%1").arg(k));
    return t;
}

// Turns the fields an operation returned into the same form as a stored row, so both can be
// compared with campiStanza() or nulls(8).
QStringList testiDi(const std::array<Value, 8>& campi) {
    QStringList t;
    for (const Value& v : campi)
        t << (v.isNull() ? Null : v.toString());
    return t;
}

// The next number is the highest plus one and gaps are not filled: 1, 2 and 5 give 6, not 3. The
// new unit has just its key and number, the other five fields being Null, and its room 1 has eight
// Null fields after key, unit and position.
TEST_F(Records, AddingAUnitGivesTheNextNumberItsKeyAndItsFirstRoom) {
    addUnits({1, 2, 5});
    const lavoro::NuovaUI nuova = lavoro::AggiungiUI(db());
    EXPECT_EQ(nuova.Numero, 6);
    EXPECT_EQ(nuova.Chiave, QStringLiteral("    6"));
    EXPECT_EQ(rigaUI(6), QStringList({QStringLiteral("    6"), QStringLiteral("6")}) + nulls(5));
    EXPECT_EQ(rigaVano(6, 1), QStringList({QStringLiteral("    6    1"), QStringLiteral("6"),
                                           QStringLiteral("1")}) +
                                  nulls(8));
    EXPECT_EQ(chiavi(tabellaUI()), QStringList({QStringLiteral("    1"), QStringLiteral("    2"),
                                                QStringLiteral("    5"), QStringLiteral("    6")}));
}

// With no highest number to add to, counting starts from zero, so the unit is 1 and its room has
// the key "    1    1".
TEST_F(Records, TheFirstUnitOfAJobWithoutUnitsIsNumberOne) {
    const lavoro::NuovaUI nuova = lavoro::AggiungiUI(db());
    EXPECT_EQ(nuova.Numero, 1);
    EXPECT_EQ(nuova.Chiave, QStringLiteral("    1"));
    EXPECT_EQ(chiavi(QStringLiteral("Vani")), QStringList({QStringLiteral("    1    1")}));
}

// The number comes from the units still stored. Of 1, 2, 5 and 6, deleting 6 leaves 5 as the
// highest and 6 is given again; deleting 2 leaves 6, so 7 follows.
TEST_F(Records, ANumberDeletedAtTheTopIsGivenAgainOneBelowStaysAGap) {
    const struct {
        int eliminata;
        int prossima;
        QStringList rimaste;
    } cases[] = {
        {6, 6, {QStringLiteral("    1"), QStringLiteral("    2"), QStringLiteral("    5")}},
        {2, 7, {QStringLiteral("    1"), QStringLiteral("    5"), QStringLiteral("    6")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.eliminata);
        TempJob j;  // the job of this case replaces the test's as DbLavoro
        for (int n : {1, 2, 5, 6}) {
            j.addUnit({n});
            j.addRoom(n, 1, Value(u"10"));
            j.addRoom(n, 2, Value(u"12"));
        }
        lavoro::EliminaUI(j.db(), c.eliminata);
        EXPECT_EQ(chiavi(tabellaUI()), c.rimaste);
        // An empty row means the key was not found: the rooms go with their unit. Four units with
        // two rooms each make eight, and six must remain.
        EXPECT_TRUE(rigaVano(c.eliminata, 1).isEmpty());
        EXPECT_TRUE(rigaVano(c.eliminata, 2).isEmpty());
        EXPECT_EQ(chiavi(QStringLiteral("Vani")).size(), 6);
        EXPECT_EQ(lavoro::AggiungiUI(j.db()).Numero, c.prossima);
    }
}

// Positions are counted within each unit: rooms 1, 2 and 4 of unit 3 lead to 5, while unit 7
// without rooms starts at 1.
TEST_F(Records, AddingARoomGivesTheUnitsNextPosition) {
    addUnits({3, 7});
    addRooms(3, {1, 2, 4});
    const struct {
        int unita;
        int posizione;
        const char* chiave;
    } cases[] = {{3, 5, "    3    5"}, {7, 1, "    7    1"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.unita);
        const auto nuovo = lavoro::AggiungiVano(db(), c.unita);
        ASSERT_TRUE(nuovo);
        EXPECT_EQ(nuovo->Posizione, c.posizione);
        EXPECT_EQ(nuovo->Chiave, QString::fromLatin1(c.chiave));
        EXPECT_EQ(rigaVano(c.unita, c.posizione),
                  QStringList({QString::fromLatin1(c.chiave), QString::number(c.unita),
                               QString::number(c.posizione)}) +
                      nulls(8));
    }
}

// Rooms are not renumbered after a deletion, since the position is part of their key. With 1 and 3
// left, the next one is 4.
TEST_F(Records, DeletingARoomKeepsTheOthersAndItsPositionIsNotGivenAgainBelowTheTop) {
    addUnits({3});
    addRooms(3, {1, 2, 3});
    const QStringList primo = rigaVano(3, 1);
    const QStringList terzo = rigaVano(3, 3);
    lavoro::EliminaVano(db(), 3, 2);
    EXPECT_EQ(chiavi(QStringLiteral("Vani")),
              QStringList({QStringLiteral("    3    1"), QStringLiteral("    3    3")}));
    EXPECT_EQ(rigaVano(3, 1), primo);
    EXPECT_EQ(rigaVano(3, 3), terzo);
    EXPECT_EQ(lavoro::AggiungiVano(db(), 3)->Posizione, 4);
}

// The copy goes after the highest position of the unit, not after its source: copying room 1 with
// room 4 present gives 5. The returned fields and the stored row are both checked, because either
// could be wrong alone.
TEST_F(Records, DuplicatingARoomCopiesItsFieldsToTheNextPosition) {
    addUnits({3});
    job.addRoom(stanza(3, 1));
    job.addRoom(stanza(3, 4));
    const auto copia = lavoro::DuplicaVano(db(), 3, 1);
    ASSERT_TRUE(copia);
    EXPECT_TRUE(copia->SorgenteTrovata);
    EXPECT_EQ(copia->Posizione, 5);
    EXPECT_EQ(copia->Chiave, QStringLiteral("    3    5"));
    EXPECT_EQ(testiDi(copia->Campi), campiStanza(1));
    EXPECT_EQ(copia->testoNodo(), QStringLiteral("Camera 1"));
    EXPECT_EQ(rigaVano(3, 5), QStringList({QStringLiteral("    3    5"), QStringLiteral("3"),
                                           QStringLiteral("5")}) +
                                  campiStanza(1));
}

// The unit exists but has no room 0, so a room is still added at position 2 with Null fields.
// SorgenteTrovata tells this apart from a real copy, and a room without a name shows as "-".
TEST_F(Records, DuplicatingARoomThatIsNotThereAddsAnEmptyRoom) {
    addUnits({3});
    job.addRoom(stanza(3, 1));
    const auto copia = lavoro::DuplicaVano(db(), 3, 0);
    ASSERT_TRUE(copia);
    EXPECT_FALSE(copia->SorgenteTrovata);
    EXPECT_EQ(copia->Posizione, 2);
    EXPECT_EQ(testiDi(copia->Campi), nulls(8));
    EXPECT_EQ(copia->testoNodo(), QStringLiteral("-"));
    EXPECT_EQ(rigaVano(3, 2), QStringList({QStringLiteral("    3    2"), QStringLiteral("3"),
                                           QStringLiteral("2")}) +
                                  nulls(8));
}

// The copy gets number 10 because unit 9 is the highest, and the key becomes "   10" with three
// blanks. Rooms keep their positions 1 and 3, gap included, and only the unit part of their keys
// changes.
TEST_F(Records, DuplicatingAUnitCopiesItsFieldsAndEachRoomUnderTheNextNumber) {
    job.addUnit({4, Value(u"Interno 4"), Value(u"Primo"), Value(u"B"), Value(u"1.5"),
                 Value(u"X X       ")});
    job.addUnit({9});
    job.addRoom(stanza(4, 1));
    job.addRoom(stanza(4, 3));
    const QStringList prima = contenuto();

    const lavoro::UICopiata copia = lavoro::DuplicaUI(db(), 4);
    EXPECT_TRUE(copia.SorgenteTrovata);
    EXPECT_EQ(copia.Numero, 10);
    EXPECT_EQ(copia.Chiave, QStringLiteral("   10"));
    EXPECT_EQ(rigaUI(10), QStringList({QStringLiteral("   10"), QStringLiteral("10"),
                                       QStringLiteral("Interno 4"), QStringLiteral("Primo"),
                                       QStringLiteral("B"), QStringLiteral("1.5"),
                                       QStringLiteral("X X       ")}));
    for (int p : {1, 3}) {
        SCOPED_TRACE(p);
        EXPECT_EQ(rigaVano(10, p), QStringList({QStringLiteral("   10    %1").arg(p),
                                                QStringLiteral("10"), QString::number(p)}) +
                                       campiStanza(p));
    }
    ASSERT_EQ(copia.Vani.size(), 2u);
    EXPECT_EQ(copia.Vani[0].Posizione, 1);
    EXPECT_EQ(copia.Vani[0].Chiave, QStringLiteral("   10    1"));
    EXPECT_EQ(copia.Vani[0].testoNodo(), QStringLiteral("Camera 1"));
    EXPECT_EQ(copia.Vani[1].Posizione, 3);
    EXPECT_EQ(copia.Vani[1].testoNodo(), QStringLiteral("Camera 3"));
    // Number, four fields and ten flag cells, split by tabs. The stored "X X       " gives "X", a
    // blank, "X" and seven more blanks.
    EXPECT_EQ(copia.rigaElenco(), QStringLiteral("10\tInterno 4\tPrimo\tB\t1.5\tX\t \tX\t \t \t \t "
                                                 "\t \t \t "));
    EXPECT_EQ(copia.codiceScala(), QStringLiteral("B"));
    EXPECT_EQ(copia.testoNodo(), QStringLiteral("Interno 4"));
    // The source is left as it was: the job holds it and the copy, nothing else.
    QStringList dopo = contenuto();
    for (const QString& r : prima)
        EXPECT_TRUE(dopo.removeOne(r)) << r.toStdString();
    // Once the earlier rows are taken out, what remains is unit 10 and its two rooms.
    EXPECT_EQ(dopo.size(), 3);
}

// Either way the copy is number 5, since 4 is the highest, and gets room 1 with Null fields, as a
// newly added unit does. Its flags are Null, so the list row ends after the four text fields.
TEST_F(Records, DuplicatingAUnitWithoutRoomsOrAMissingUnitGivesTheCopyOneEmptyRoom) {
    const struct {
        int sorgente;
        bool trovata;
        const char* riga;
        const char* nodo;
    } cases[] = {
        {4, true, "5\tInterno 4\t\t\t", "Interno 4"},
        {7, false, "5\t\t\t\t", "-"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sorgente);
        TempJob j;
        j.addUnit({2});
        j.addUnit({4, Value(u"Interno 4")});
        const lavoro::UICopiata copia = lavoro::DuplicaUI(j.db(), c.sorgente);
        EXPECT_EQ(copia.SorgenteTrovata, c.trovata);
        EXPECT_EQ(copia.Numero, 5);
        EXPECT_EQ(copia.rigaElenco(), QString::fromLatin1(c.riga));
        EXPECT_EQ(copia.testoNodo(), QString::fromLatin1(c.nodo));
        EXPECT_EQ(copia.codiceScala(), QString());
        ASSERT_EQ(copia.Vani.size(), 1u);
        EXPECT_EQ(copia.Vani[0].Posizione, 1);
        EXPECT_EQ(copia.Vani[0].Chiave, QStringLiteral("    5    1"));
        EXPECT_EQ(copia.Vani[0].testoNodo(), QStringLiteral("-"));
        EXPECT_EQ(chiavi(QStringLiteral("Vani")), QStringList({QStringLiteral("    5    1")}));
        EXPECT_EQ(rigaVano(5, 1), QStringList({QStringLiteral("    5    1"), QStringLiteral("5"),
                                               QStringLiteral("1")}) +
                                      nulls(8));
    }
}

// The texts of a row of the unit list: number, four fields, ten flags.
QStringList rigaElenco(std::initializer_list<std::pair<int, const char*>> celle) {
    // Cells that are not given stay empty, which lets a test see whether an operation reads more
    // of the row than the edited column.
    QStringList riga(15);
    riga[0] = QStringLiteral("3");
    for (const auto& c : celle)
        riga[c.first] = QString::fromLatin1(c.second);
    return riga;
}

// Column c is stored in field c + 1, because the row starts with key and number. The flag cells
// passed here are empty, yet the stored flag text must stay: an edit in columns 1 to 4 leaves it
// alone.
TEST_F(Records, StoringAUnitCellWritesItsFieldAndAnEmptiedCellAsNull) {
    job.addUnit(
        {3, Value(u"Interno"), Value(u"Terra"), Value(u"A"), Value(u"2.5"), Value(u"X         ")});
    const struct {
        int colonna;
        const char* testo;
        int campo;
        QString atteso;
    } cases[] = {
        {1, "Interno 3", 2, QStringLiteral("Interno 3")},
        {2, "Secondo", 3, QStringLiteral("Secondo")},
        {3, "C", 4, QStringLiteral("C")},
        {4, "3.25", 5, QStringLiteral("3.25")},
        {1, "", 2, Null},
        {4, "", 5, Null},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.colonna);
        // The expected row starts from what is stored now, since each case builds on the one
        // before, and differs in a single field.
        QStringList atteso = rigaUI(3);
        atteso[c.campo] = c.atteso;
        EXPECT_TRUE(lavoro::MemorizzaUI(db(), 3, c.colonna, rigaElenco({{c.colonna, c.testo}})));
        EXPECT_EQ(rigaUI(3), atteso);
    }
}

// Columns 5 to 14 become characters 0 to 9 of the flag text, whichever of them was edited. "X" in
// 5 and 8 and "x" in 7 give "X  X      ", so none of the ten old marks is kept. The name stays
// although its cell is empty here.
TEST_F(Records, FlagsAreRebuiltFromAllTenColumnsCountingOnlyACapitalX) {
    job.addUnit({3, Value(u"Interno"), {}, {}, {}, Value(u"XXXXXXXXXX")});
    EXPECT_TRUE(lavoro::MemorizzaUI(db(), 3, 7, rigaElenco({{5, "X"}, {7, "x"}, {8, "X"}})));
    EXPECT_EQ(rigaUI(3)[6], QStringLiteral("X  X      "));
    EXPECT_EQ(rigaUI(3)[2], QStringLiteral("Interno"));
}

// Three refusals: a unit that doesn't exist, the number 0, and column 0, which holds the number
// itself and can't be edited.
TEST_F(Records, StoringIntoAUnitThatIsNotThereStoresNothing) {
    job.addUnit({3, Value(u"Interno")});
    const QStringList prima = contenuto();
    EXPECT_FALSE(lavoro::MemorizzaUI(db(), 4, 1, rigaElenco({{1, "Altro"}})));
    EXPECT_FALSE(lavoro::MemorizzaUI(db(), 0, 1, rigaElenco({{1, "Altro"}})));
    EXPECT_FALSE(lavoro::MemorizzaUI(db(), 3, 0, rigaElenco({{1, "Altro"}})));
    EXPECT_EQ(contenuto(), prima);
}

// Column 1 is field 3 and column 8 is field 10, after key, unit and position. Each column is first
// given a text and then emptied, so that Null has a value to replace.
TEST_F(Records, StoringARoomCellWritesItsFieldAndAnEmptiedCellAsNull) {
    addUnits({3});
    job.addRoom(stanza(3, 2));
    for (int colonna = 1; colonna <= 8; ++colonna) {
        SCOPED_TRACE(colonna);
        for (const QString& testo : {QStringLiteral("nuovo %1").arg(colonna), QString()}) {
            QStringList atteso = rigaVano(3, 2);
            atteso[colonna + 2] = testo.isEmpty() ? Null : testo;
            EXPECT_EQ(lavoro::MemorizzaVano(db(), 3, 2, colonna, testo),
                      lavoro::EsitoVano::Memorizzato);
            EXPECT_EQ(rigaVano(3, 2), atteso);
        }
    }
}

TEST_F(Records, AStoreOrAnAddOnARoomOrUnitThatIsNotThereChangesNothing) {
    addUnits({3, 5});
    addRooms(3, {1, 2});
    // Unit 5 existed until here, so the calls below use a number that was once valid, as a screen
    // not yet refreshed might.
    lavoro::EliminaUI(db(), 5);
    const QStringList prima = contenuto();
    EXPECT_EQ(lavoro::MemorizzaVano(db(), 3, 4, 1, QStringLiteral("Bagno")),
              lavoro::EsitoVano::NonTrovato);
    EXPECT_EQ(lavoro::MemorizzaVano(db(), 5, 1, 1, QStringLiteral("Bagno")),
              lavoro::EsitoVano::NonTrovato);
    // Position 0 names no room and is reported as Ignorato, unlike a position that could exist but
    // has no row, which gives NonTrovato.
    EXPECT_EQ(lavoro::MemorizzaVano(db(), 3, 0, 1, QStringLiteral("Bagno")),
              lavoro::EsitoVano::Ignorato);
    // An add to a missing unit returns nothing and writes nothing. Otherwise the table would hold
    // a room whose unit doesn't exist.
    EXPECT_FALSE(lavoro::AggiungiVano(db(), 5));
    EXPECT_FALSE(lavoro::DuplicaVano(db(), 5, 1));
    EXPECT_FALSE(lavoro::AggiungiVano(db(), 0));
    lavoro::EliminaVano(db(), 5, 1);
    EXPECT_EQ(contenuto(), prima);
}

// Refuses every row of "Vani" added at position `posizione`, as a full disk or a damaged file
// would refuse a write in the middle of an operation.
void rifiutaVaniInPosizione(dao::Database& db, int posizione) {
    // RAISE(ABORT) undoes only the refused statement and leaves a transaction's earlier ones in
    // place, so the operation has to take those back itself. The position is written into the SQL
    // because a trigger can't hold bound parameters.
    const QByteArray sql = QStringLiteral(
                               "CREATE TRIGGER rifiuta BEFORE INSERT ON \"Vani\" WHEN "
                               "NEW.\"Posizione\" = %1 BEGIN SELECT RAISE(ABORT, "
                               "'rifiutato'); END")
                               .arg(posizione)
                               .toUtf8();
    ASSERT_EQ(sqlite3_exec(db.handle(), sql.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
}

// Each case fails at a chosen point: at room 3 after two rooms were copied, at room 1 after the
// unit was added, or at position 4, the next one after three rooms. The last has no trigger and
// fails on a text of 16 characters.
TEST_F(Records, AFailingStepLeavesTheJobAsItWas) {
    job.addUnit({4, Value(u"Interno 4")});
    for (int p : {1, 2, 3})
        job.addRoom(stanza(4, p));
    const QStringList prima = contenuto();
    const struct {
        const char* caso;
        int rifiutata;
        std::function<void()> operazione;
    } cases[] = {
        {"a duplicate refused at its third room", 3, [&] { lavoro::DuplicaUI(db(), 4); }},
        {"a new unit refused at its first room", 1, [&] { lavoro::AggiungiUI(db()); }},
        {"a room copy refused", 4, [&] { lavoro::DuplicaVano(db(), 4, 1); }},
        {"a text longer than its field", 0,
         [&] { lavoro::MemorizzaVano(db(), 4, 2, 1, QStringLiteral("sedici caratteri")); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caso);
        if (c.rifiutata) rifiutaVaniInPosizione(db(), c.rifiutata);
        EXPECT_NE(errorOf(c.operazione), 0);
        EXPECT_EQ(contenuto(), prima);
        // The trigger stays in the database until dropped. Left there, it would refuse rows of the
        // next cases, and its name could not be used again.
        sqlite3_exec(db().handle(), "DROP TRIGGER IF EXISTS rifiuta", nullptr, nullptr, nullptr);
    }
    // Nothing of a refused operation is left pending: the next one is stored whole.
    EXPECT_EQ(lavoro::DuplicaUI(db(), 4).Vani.size(), 3u);
    // The three rooms of unit 4 and the three of its copy.
    EXPECT_EQ(chiavi(QStringLiteral("Vani")).size(), 6);
}

// A Null flag text gives no flag cells at all. Any other text gives ten: characters past its end
// become empty cells, so "X" is followed by nine empty ones, while stored blanks stay blanks.
TEST(UnitListRow, FlagCellsFollowTheStoredTextAndANullFieldGivesNone) {
    const struct {
        Value flag;
        const char* riga;
    } cases[] = {
        {Value(), "3\tA\t\t\t"},
        {Value(u"X"), "3\tA\t\t\t\tX\t\t\t\t\t\t\t\t\t"},
        {Value(u" X        "), "3\tA\t\t\t\t \tX\t \t \t \t \t \t \t \t "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.riga);
        EXPECT_EQ(lavoro::RigaElencoUI(3, {Value(u"A"), {}, {}, {}, c.flag}),
                  QString::fromLatin1(c.riga));
    }
}

// Text that is no number, or one beyond 32767 such as 40000, gives 0, a number under which
// MemorizzaUI stores nothing. A leading blank is accepted and the sign is kept.
TEST(GridCellNumber, OnlyAWholeNumberOfIntegerRangeNamesARow) {
    const struct {
        const char* testo;
        int numero;
    } cases[] = {{"", 0}, {"12", 12}, {" 7", 7}, {"abc", 0}, {"40000", 0}, {"-3", -3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.testo);
        EXPECT_EQ(lavoro::NumeroCella(QString::fromLatin1(c.testo)), c.numero);
    }
}

}  // namespace
