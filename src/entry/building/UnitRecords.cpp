/*
 * Adds, copies, edits and deletes units and rooms, and makes the row and node texts that show
 * them. Each public operation that writes does so in one transaction, committed after its last
 * write, so a unit and its rooms change together. New numbers are the highest in use plus 1, and
 * keys are numbers padded on the left. Readers and writers share fixed field positions: a unit's
 * values start at field 2, a room's at field 3.
 */
#include "entry/building/UnitRecords.h"

#include "common/NumberText.h"

#include <cmath>
#include <limits>
#include <memory>

using dao::Value;

namespace lavoro {

namespace {

const QString& TabellaUI() {
    static const QString nome = QStringLiteral("Unità immobiliari");
    return nome;
}

const QString& TabellaVani() {
    static const QString nome = QStringLiteral("Vani");
    return nome;
}

// Padding with blanks makes text order equal number order: "    9" sorts before "   10", where "9"
// would sort after "10". Longer numbers are not cut, so this holds up to five characters.
constexpr int LarghezzaNumero = 5;
constexpr int NumeroFlag = 10;
// Cells 0 to 4 of a list row are the unit number and four text fields; the flags take cells 5 to
// 14.
constexpr int PrimaColonnaFlag = 5;

QString Allineato(qint64 numero) {
    return QString::number(numero).rightJustified(LarghezzaNumero, u' ');
}

// Field 0 of the one-row result of a Max query, + 1; 1 when the result holds no value.
int ProssimoNumero(dao::Database& db, const QString& sql) {
    auto rs = db.OpenRecordset(sql, dao::dbOpenSnapshot);
    int numero = 1;
    if (rs->RecordCount() > 0) {
        rs->MoveFirst();
        // Max over no rows still returns one row, holding Null, so the row count alone does not
        // show that there is nothing yet.
        if (!rs->FieldIsNull(0)) numero = rs->Fields(0).toInt() + 1;
    }
    rs->Close();
    return numero;
}

// Gaps are not filled: units 1 and 3 give 4. Deleting the highest unit does free its number for
// the next one.
int ProssimoNumeroUI(dao::Database& db) {
    return ProssimoNumero(
        db, QStringLiteral("SELECT Max([Riferimento unità]) AS Max FROM [Unità immobiliari];"));
}

int ProssimaPosizione(dao::Database& db, int unita) {
    return ProssimoNumero(db, QStringLiteral("SELECT Max([Posizione]) AS Max FROM [Vani] WHERE "
                                             "[Riferimento unità]=%1;")
                                  .arg(unita));
}

// The index gives the table its key order, without which MoveLast in ProssimaChiaveUI would not be
// sure to reach the highest key.
std::unique_ptr<dao::Recordset> ApriUIInOrdine(dao::Database& db) {
    auto rs = db.OpenRecordset(TabellaUI(), dao::dbOpenTable);
    rs->setIndex(QStringLiteral("Primarykey"));
    return rs;
}

// The key after the last one in key order; with no unit in the table, the new number's own.
QString ProssimaChiaveUI(dao::Recordset& tabella, int numero) {
    if (tabella.RecordCount() == 0) return ChiaveUI(numero);
    tabella.MoveLast();
    // The last key "   12" gives "   13", whatever the new unit's number is.
    return Allineato(static_cast<qint64>(Val(tabella.Fields(0).toString())) + 1);
}

void AggiungiRigaUI(dao::Recordset& tabella, const QString& chiave, int numero,
                    const CampiUI& campi) {
    tabella.AddNew();
    tabella.SetField(0, chiave);
    tabella.SetField(1, numero);
    for (int k = 0; k < static_cast<int>(campi.size()); ++k)
        tabella.SetField(2 + k, campi[k]);
    tabella.Update();
}

void AggiungiRigaVano(dao::Recordset& vani, const QString& chiave, int unita,
                      const Value& posizione, const CampiVano& campi = {}) {
    vani.AddNew();
    vani.SetField(0, chiave);
    vani.SetField(1, unita);
    vani.SetField(2, posizione);
    for (int k = 0; k < static_cast<int>(campi.size()); ++k)
        vani.SetField(3 + k, campi[k]);
    vani.Update();
}

// Gives a new unit its room at position 1, so that a unit starts with one room.
void AggiungiPrimoVano(dao::Database& db, const QString& chiaveUI, int numero) {
    auto vani = db.OpenRecordset(TabellaVani(), dao::dbOpenTable);
    AggiungiRigaVano(*vani, chiaveUI + Allineato(1), numero, 1);
    vani->Close();
}

CampiVano LeggiCampiVano(const dao::Recordset& rs) {
    CampiVano campi;
    for (int k = 0; k < static_cast<int>(campi.size()); ++k)
        campi[k] = rs.Fields(3 + k);
    return campi;
}

bool EsisteUI(dao::Database& db, int numero) {
    auto rs = db.OpenRecordset(
        QStringLiteral("SELECT [Chiave] FROM [Unità immobiliari] WHERE [Riferimento unità]=%1;")
            .arg(numero),
        dao::dbOpenSnapshot);
    return rs->RecordCount() > 0;
}

// The next position of unit `unita` with its key; none when the unit is not in the job.
std::optional<NuovoVano> ProssimoVano(dao::Database& db, int unita) {
    if (!EsisteUI(db, unita)) return std::nullopt;
    const int posizione = ProssimaPosizione(db, unita);
    return NuovoVano{posizione, ChiaveVano(unita, posizione)};
}

// Returns exactly ten characters, a capital X or a blank. Only a cell that is exactly "X" counts,
// and cells missing from a short row count as blank: X in cells 5 and 7 gives "X X" and seven
// blanks.
QString Flag(const QStringList& riga) {
    QString flag;
    for (int k = 1; k <= NumeroFlag; ++k) {
        const int colonna = PrimaColonnaFlag - 1 + k;
        flag += colonna < riga.size() && riga[colonna] == QLatin1String("X") ? u'X' : u' ';
    }
    return flag;
}

std::vector<VanoCopiato> CopiaVani(dao::Database& db, int sorgente, int numero,
                                   const QString& chiave) {
    std::vector<VanoCopiato> copiati;
    auto vani = db.OpenRecordset(TabellaVani(), dao::dbOpenTable);
    auto rs = db.OpenRecordset(
        QStringLiteral("SELECT * FROM [vani] WHERE [Riferimento unità]=%1;").arg(sorgente),
        dao::dbOpenSnapshot);
    // A source without rooms still yields a copy with one room, as a newly added unit has.
    if (rs->RecordCount() == 0) {
        vani->Close();
        AggiungiPrimoVano(db, chiave, numero);
        copiati.push_back({1, chiave + Allineato(1), Value()});
        return copiati;
    }
    // The rows come from a snapshot, so the rooms added in the loop do not turn up in it.
    for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) {
        // The second half of the source key is kept and only the unit half replaced: "    3    2"
        // copied to unit 7 becomes "    7    2". Positions stay as they were, gaps included.
        const QString chiaveVano = Allineato(numero) + rs->Fields(0).toString().mid(5, 5);
        AggiungiRigaVano(*vani, chiaveVano, numero, rs->Fields(2), LeggiCampiVano(*rs));
        copiati.push_back({rs->Fields(2).toInt(), chiaveVano, rs->Fields(3)});
    }
    return copiati;
}

}  // namespace

QString ChiaveUI(int numero) {
    return Allineato(numero);
}

// Unit 3, position 12 gives "    3   12". CopiaVani cuts the position out of this layout, so both
// halves must keep their width.
QString ChiaveVano(int unita, int posizione) {
    return Allineato(unita) + Allineato(posizione);
}

int NumeroCella(const QString& testo) {
    // In the default rounding mode halves go to the even number: 2.5 gives 2, 3.5 gives 4.
    const double v = std::nearbyint(Val(testo));
    // Values outside the 16-bit range give 0, so 40000 becomes 0. The test is written negated so
    // that a NaN, which fails both comparisons, gives 0 as well.
    if (!(v >= std::numeric_limits<int16_t>::min() && v <= std::numeric_limits<int16_t>::max()))
        return 0;
    return static_cast<int>(v);
}

QString TestoNodo(const QString& nome) {
    return nome.isEmpty() ? QStringLiteral("-") : nome;
}

QString TestoNodo(const Value& nome) {
    return TestoNodo(nome.toString());
}

QString RigaElencoUI(int numero, const CampiUI& campi) {
    QString riga = QString::number(numero);
    for (int k = 0; k < 4; ++k)
        riga += u'\t' + campi[k].toString();
    // With Null flags the row ends after five cells; otherwise it has fifteen, and a short flag
    // text leaves its last cells empty.
    if (!campi[4].isNull()) {
        const QString flag = campi[4].toString();
        for (int k = 0; k < NumeroFlag; ++k)
            riga += u'\t' + flag.mid(k, 1);
    }
    return riga;
}

// The number and the key are worked out before the row is added, since both depend on what the
// table already holds.
NuovaUI AggiungiUI(dao::Database& db) {
    dao::Transaction t(db);
    NuovaUI nuova;
    nuova.Numero = ProssimoNumeroUI(db);
    auto tabella = ApriUIInOrdine(db);
    nuova.Chiave = ProssimaChiaveUI(*tabella, nuova.Numero);
    AggiungiRigaUI(*tabella, nuova.Chiave, nuova.Numero, {});
    tabella->Close();
    AggiungiPrimoVano(db, nuova.Chiave, nuova.Numero);
    t.commit();
    return nuova;
}

void EliminaUI(dao::Database& db, int numero) {
    dao::Transaction t(db);
    db.Execute(QStringLiteral("DELETE * FROM [Unità immobiliari] WHERE [Riferimento unità]=%1;")
                   .arg(numero));
    // Rooms refer to their unit by number, and the highest number is given out again after a
    // deletion, so rooms left behind would appear under the next unit added.
    db.Execute(QStringLiteral("DELETE * FROM [Vani] WHERE [Riferimento unità]=%1;").arg(numero));
    t.commit();
}

UICopiata DuplicaUI(dao::Database& db, int numero) {
    dao::Transaction t(db);
    UICopiata copia;
    copia.Numero = ProssimoNumeroUI(db);
    auto tabella = ApriUIInOrdine(db);
    auto sorgente = db.OpenRecordset(
        QStringLiteral("SELECT * FROM [Unità immobiliari] WHERE [Riferimento unità]=%1;")
            .arg(numero),
        dao::dbOpenSnapshot);
    copia.Chiave = ProssimaChiaveUI(*tabella, copia.Numero);
    // A missing source does not stop the copy: the new unit is added with default values, and
    // SorgenteTrovata tells the caller.
    copia.SorgenteTrovata = sorgente->RecordCount() > 0;
    if (copia.SorgenteTrovata) {
        sorgente->MoveFirst();
        for (int k = 0; k < static_cast<int>(copia.Campi.size()); ++k)
            copia.Campi[k] = sorgente->Fields(2 + k);
    }
    AggiungiRigaUI(*tabella, copia.Chiave, copia.Numero, copia.Campi);
    sorgente->Close();
    tabella->Close();
    copia.Vani = CopiaVani(db, numero, copia.Numero, copia.Chiave);
    t.commit();
    return copia;
}

// Saves one edited cell of the list row. Column 0, the unit number, and columns from 15 on are
// refused before a transaction is opened.
bool MemorizzaUI(dao::Database& db, int numero, int colonna, const QStringList& riga) {
    if (colonna < 1 || colonna >= PrimaColonnaFlag + NumeroFlag) return false;
    dao::Transaction t(db);
    auto rs = db.OpenRecordset(
        QStringLiteral("SELECT * FROM [Unità immobiliari] WHERE [Riferimento unità] = %1;")
            .arg(numero),
        dao::dbOpenDynaset);
    if (rs->RecordCount() == 0) return false;
    rs->MoveFirst();
    rs->Edit();
    if (colonna >= PrimaColonnaFlag)
        rs->SetField(6, Flag(riga));
    else
        rs->SetField(colonna + 1,
                     Value::textOrNull(colonna < riga.size() ? riga[colonna] : QString()));
    rs->Update();
    rs->Close();
    t.commit();
    return true;
}

// The room goes after the unit's last position: 1, 2, 5 give 6. An unknown unit gives none, so no
// room is added without its unit.
std::optional<NuovoVano> AggiungiVano(dao::Database& db, int unita) {
    dao::Transaction t(db);
    const std::optional<NuovoVano> nuovo = ProssimoVano(db, unita);
    if (!nuovo) return std::nullopt;
    auto vani = db.OpenRecordset(TabellaVani(), dao::dbOpenTable);
    AggiungiRigaVano(*vani, nuovo->Chiave, unita, nuovo->Posizione);
    vani->Close();
    t.commit();
    return nuovo;
}

void EliminaVano(dao::Database& db, int unita, int posizione) {
    dao::Transaction t(db);
    db.Execute(
        QStringLiteral("DELETE * FROM [Vani] WHERE [Riferimento unità]=%1 AND [Posizione]=%2;")
            .arg(unita)
            .arg(posizione));
    t.commit();
}

// The copy takes the unit's next free position, not the one beside its source. As in DuplicaUI, a
// missing source still adds a room and is reported through SorgenteTrovata.
std::optional<VanoDuplicato> DuplicaVano(dao::Database& db, int unita, int posizione) {
    dao::Transaction t(db);
    const std::optional<NuovoVano> nuovo = ProssimoVano(db, unita);
    if (!nuovo) return std::nullopt;
    VanoDuplicato copia;
    copia.Posizione = nuovo->Posizione;
    copia.Chiave = nuovo->Chiave;
    auto vani = db.OpenRecordset(TabellaVani(), dao::dbOpenTable);
    auto sorgente = db.OpenRecordset(
        QStringLiteral("SELECT * FROM [vani] WHERE [Riferimento unità]=%1 AND [Posizione]=%2;")
            .arg(unita)
            .arg(posizione),
        dao::dbOpenSnapshot);
    copia.SorgenteTrovata = sorgente->RecordCount() > 0;
    if (copia.SorgenteTrovata) {
        sorgente->MoveFirst();
        copia.Campi = LeggiCampiVano(*sorgente);
    }
    AggiungiRigaVano(*vani, copia.Chiave, unita, copia.Posizione, copia.Campi);
    sorgente->Close();
    vani->Close();
    t.commit();
    return copia;
}

EsitoVano MemorizzaVano(dao::Database& db, int unita, int posizione, int colonna,
                        const QString& testo) {
    // The upper limit follows the size of CampiVano, so the columns that can be saved grow with
    // it.
    if (posizione < 1 || colonna < 1 || colonna > static_cast<int>(CampiVano().size()))
        return EsitoVano::Ignorato;
    dao::Transaction t(db);
    auto vani = db.OpenRecordset(TabellaVani(), dao::dbOpenTable);
    vani->setIndex(QStringLiteral("Primarykey"));
    // Seek searches the current index, so the index must be set first, and NoMatch must be checked
    // before Edit because only a match leaves a row to change.
    vani->Seek(QStringLiteral("="), ChiaveVano(unita, posizione));
    if (vani->NoMatch()) return EsitoVano::NonTrovato;
    vani->Edit();
    // Column 1 is field 3, the first value after key, unit and position.
    vani->SetField(colonna + 2, Value::textOrNull(testo));
    vani->Update();
    vani->Close();
    t.commit();
    return EsitoVano::Memorizzato;
}

}  // namespace lavoro
