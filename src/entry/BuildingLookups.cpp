/*
 * Gathers ten name entries, a code list and the distinct levels from the database.
 * LeggiDatiFinestra reads the first two from one row of "Dati generali", through AzioneNome and
 * CodiciScala, and queries the levels separately.
 */
#include "entry/BuildingLookups.h"

#include "common/GridText.h"
#include "platform/dao/Dao.h"

#include <algorithm>

namespace {

// Null gives Nascondi, blank or only spaces gives Lascia, and " A " gives Mostra with "A".
NomeTabella AzioneNome(const dao::Value& nome) {
    if (nome.isNull()) return {NomeTabella::Azione::Nascondi, QString()};
    const QString testo = nome.toString().trimmed();
    if (testo.isEmpty()) return {NomeTabella::Azione::Lascia, QString()};
    return {NomeTabella::Azione::Mostra, testo};
}

std::optional<QStringList> LeggiLivelli(dao::Database& db) {
    auto rs = db.OpenRecordset(
        QStringLiteral("Select [Livello] FROM [Unità immobiliari] GROUP BY [Livello];"),
        dao::dbOpenSnapshot);
    // No rows gives nullopt; rows holding only a null level give an empty list.
    if (rs->RecordCount() == 0) return std::nullopt;
    QStringList livelli;
    for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) {
        const dao::Value v = rs->Fields(0);
        if (!v.isNull()) livelli << v.toString();
    }
    rs->Close();
    return livelli;
}

}  // namespace

QStringList CodiciScala(const QString& tabellaCodici) {
    const auto [righe, celle] = DimensioniTesto(tabellaCodici);
    // The column bound is at least 4, so column 1 exists even for narrower text.
    StringArray linee(0, righe, 0, std::max(celle, 4));
    DividiTesto(tabellaCodici, linee);
    QStringList codici;
    for (int i = 1; i <= righe; ++i)
        if (!linee(i, 1).isEmpty()) codici << linee(i, 1);
    return codici;
}

DatiFinestra LeggiDatiFinestra(dao::Database& db) {
    DatiFinestra d;
    auto rs = db.OpenRecordset(QStringLiteral("Dati generali"), dao::dbOpenTable);
    rs->setIndex(QStringLiteral("PrimaryKey"));
    // An empty table gets a row first, so MoveFirst has one to land on.
    if (rs->RecordCount() == 0) {
        rs->AddNew();
        rs->SetField(0, 1);
        rs->Update();
    }
    rs->MoveFirst();
    // Field 6 goes to tabelle[0] and field 15 to tabelle[9].
    for (int k = 1; k <= 10; ++k)
        d.tabelle[static_cast<size_t>(k - 1)] = AzioneNome(rs->Fields(5 + k));
    const dao::Value codici = rs->Fields(16);
    if (!codici.isNull()) d.codiciScala = CodiciScala(codici.toString());
    rs->Close();
    d.livelli = LeggiLivelli(db);
    return d;
}
