/*
 * Builds the unit list from a query that carries only the conditions of the filters in use, and
 * leaves the layout of each row to lavoro::RigaElencoUI.
 */
#include "entry/building/UnitList.h"

#include "entry/building/UnitRecords.h"
#include "platform/dao/Dao.h"

std::optional<QString> TestoFiltro(int indice, const QString& testo) {
    // Trimming serves the test only; the text returned keeps its outer blanks.
    if (indice <= 0 || testo.trimmed().isEmpty()) return std::nullopt;
    return testo;
}

QStringList RigheElencoUI(dao::Database& db, const std::optional<QString>& scala,
                          const std::optional<QString>& livello) {
    QStringList condizioni;
    dao::Params parametri;
    // Each condition and its parameter are added together, because the values fill the question
    // marks in order: staircase first, then level.
    if (scala) {
        condizioni << QStringLiteral("LCase([Codice scala]) = LCase(?)");
        parametri << *scala;
    }
    if (livello) {
        condizioni << QStringLiteral("LCase([Livello]) = LCase(?)");
        parametri << *livello;
    }
    QString sql = QStringLiteral("SELECT * FROM [Unità immobiliari]");
    if (!condizioni.isEmpty()) sql += QStringLiteral(" WHERE ") + condizioni.join(u" AND ");
    sql += QStringLiteral(" ORDER BY [Riferimento unità];");

    auto rs = db.OpenRecordset(sql, dao::dbOpenSnapshot, parametri);
    QStringList righe;
    righe.reserve(rs->RecordCount());
    for (; !rs->Eof(); rs->MoveNext()) {
        // The values start at field 2, after the key and the unit number.
        lavoro::CampiUI campi;
        for (int k = 0; k < static_cast<int>(campi.size()); ++k)
            campi[static_cast<size_t>(k)] = rs->Fields(2 + k);
        righe << lavoro::RigaElencoUI(rs->Fields(1).toInt(), campi);
    }
    rs->Close();
    return righe;
}
