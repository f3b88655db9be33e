#include "entry/building/BuildingLookups.h"

#include "entry/lists/GeneralData.h"

#include "common/GridText.h"
#include "platform/dao/Dao.h"

#include <QSet>

#include <algorithm>

namespace {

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
    if (rs->RecordCount() == 0) return std::nullopt;
    // The store groups capital and small letters together for plain letters only; accented
    // ones are folded here, so that one level is one entry as the filter itself folds it.
    QStringList livelli;
    QSet<QString> visti;
    for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) {
        const dao::Value v = rs->Fields(0);
        if (v.isNull()) continue;
        const QString livello = v.toString();
        if (visti.contains(livello.toLower())) continue;
        visti.insert(livello.toLower());
        livelli << livello;
    }
    rs->Close();
    return livelli;
}

}  // namespace

QStringList CodiciScala(const QString& tabellaCodici) {
    // Only the code of each line is kept, so that the table takes as much as its text, whatever
    // the number of cells of its widest line.
    QStringList codici;
    LeggiCelle(tabellaCodici, [&](int, int cella, const QString& testo) {
        if (cella == 1 && !testo.isEmpty()) codici << testo;
    });
    return codici;
}

DatiFinestra LeggiDatiFinestra(dao::Database& db) {
    DatiFinestra d;
    auto rs = ApriRigaDatiGenerali(db);
    for (int k = 1; k <= 10; ++k)
        d.tabelle[static_cast<size_t>(k - 1)] = AzioneNome(rs->Fields(5 + k));
    const dao::Value codici = rs->Fields(16);
    if (!codici.isNull()) d.codiciScala = CodiciScala(codici.toString());
    rs->Close();
    d.livelli = LeggiLivelli(db);
    return d;
}
