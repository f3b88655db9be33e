/*
 * Reads one unit's detail fields and its rooms from snapshots, relying on the field order of the
 * two tables because the queries select every column.
 */
#include "entry/building/UnitDetail.h"

#include "platform/dao/Dao.h"

std::optional<SchedaUnita> LeggiSchedaUnita(dao::Database& db, int numero) {
    auto rs = db.OpenRecordset(
        QStringLiteral("SELECT * FROM [Unità immobiliari] WHERE [Riferimento unità] = ?;"),
        dao::dbOpenSnapshot, {numero});
    if (rs->RecordCount() == 0) return std::nullopt;
    rs->MoveFirst();
    SchedaUnita s;
    for (int i = 0; i < 4; ++i)
        s.dati[static_cast<size_t>(i)] = rs->Fields(2 + i).toString();
    const QString flag = rs->Fields(6).toString();
    // Characters past the end of a short text count as not set: "X x" marks tables 1 and 3 only.
    for (int k = 0; k < 10; ++k)
        s.tabelle[static_cast<size_t>(k)] = k < flag.size() && (flag[k] == u'X' || flag[k] == u'x');
    rs->Close();
    return s;
}

QStringList RigheVani(dao::Database& db, int numero) {
    auto rs = db.OpenRecordset(
        QStringLiteral("SELECT * FROM [Vani] WHERE [Riferimento unità] = ? ORDER BY [Posizione];"),
        dao::dbOpenSnapshot, {numero});
    QStringList righe;
    righe.reserve(rs->RecordCount());
    for (; !rs->Eof(); rs->MoveNext()) {
        QString riga = rs->Fields(2).toString();
        // Field 2 starts the row without a Tab and fields 3 to 10 follow, so each row has nine
        // cells.
        for (int f = 3; f <= 10; ++f)
            riga += u'\t' + rs->Fields(f).toString();
        righe << riga;
    }
    rs->Close();
    return righe;
}
