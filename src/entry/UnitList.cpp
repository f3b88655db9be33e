/*
 * Queries the units with the filters that are set and turns each record into one Tab-joined row.
 * TestoFiltro decides whether a chooser's entry filters at all, and its result fits either
 * optional argument of RigheElencoUI.
 */
#include "entry/UnitList.h"

#include "platform/dao/Dao.h"

std::optional<QString> TestoFiltro(int indice, const QString& testo) {
    if (indice <= 0 || testo.trimmed().isEmpty()) return std::nullopt;
    return testo;
}

QStringList RigheElencoUI(dao::Database& db, const std::optional<QString>& scala,
                          const std::optional<QString>& livello) {
    // Each condition is added together with its parameter because the values are matched to the
    // question marks by position. With both filters the staircase comes first in both lists.
    QStringList condizioni;
    dao::Params parametri;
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
        QString riga = QString::number(rs->Fields(1).toInt());
        for (int f = 2; f <= 5; ++f)
            riga += u'\t' + rs->Fields(f).toString();
        const dao::Value flag = rs->Fields(6);
        // A row has five cells when the flags are Null and fifteen otherwise, since mid gives an
        // empty cell past the end of a short text.
        if (!flag.isNull()) {
            const QString t = flag.toString();
            for (int k = 0; k < 10; ++k)
                riga += u'\t' + t.mid(k, 1);
        }
        righe << riga;
    }
    rs->Close();
    return righe;
}
