#pragma once

#include "support/ErrorNumber.h"
#include "support/Utf16.h"
#include "support/TempJob.h"

#include "entry/building/UnitRecords.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <initializer_list>

namespace records_test {

using dao::Value;
using testing_support::TempJob;

using testing_support::u;

inline QString tabellaUI() {
    return u(u"Unità immobiliari");
}

// Every field of a row as text; Null shows as "<Null>" so that it differs from "".
inline QStringList testi(dao::Recordset& rs) {
    QStringList t;
    for (int f = 0; f < rs.FieldCount(); ++f)
        t << (rs.FieldIsNull(f) ? QStringLiteral("<Null>") : rs.Fields(f).toString());
    return t;
}

// A job without units or rooms, open as DbLavoro.
class Records : public ::testing::Test {
protected:
    dao::Database& db() { return job.db(); }

    void addUnits(std::initializer_list<int> numeri) {
        for (int n : numeri)
            job.addUnit({n});
    }
    void addRooms(int unita, std::initializer_list<int> posizioni) {
        for (int p : posizioni)
            job.addRoom(unita, p, Value(QStringLiteral("%1.5").arg(p)));
    }

    // The row of "Unità immobiliari" or "Vani" whose key is `chiave`; empty when there is none.
    QStringList riga(const QString& tabella, const QString& chiave) {
        auto rs = db().OpenRecordset(tabella, dao::dbOpenTable);
        rs->setIndex(QStringLiteral("PrimaryKey"));
        rs->Seek(QStringLiteral("="), chiave);
        return rs->NoMatch() ? QStringList() : testi(*rs);
    }
    QStringList rigaUI(int numero) { return riga(tabellaUI(), TempJob::chiaveUI(numero)); }
    QStringList rigaVano(int unita, int posizione) {
        return riga(QStringLiteral("Vani"), TempJob::chiaveVano(unita, posizione));
    }

    // The keys of a table in key order.
    QStringList chiavi(const QString& tabella) {
        auto rs = db().OpenRecordset(tabella, dao::dbOpenTable);
        rs->setIndex(QStringLiteral("PrimaryKey"));
        QStringList k;
        for (; !rs->Eof(); rs->MoveNext())
            k << rs->Fields(0).toString();
        return k;
    }

    // Every row of both tables, for a job that must stay as it was.
    QStringList contenuto() {
        QStringList righe;
        for (const QString& t : {tabellaUI(), QStringLiteral("Vani")}) {
            auto rs = db().OpenRecordset(t, dao::dbOpenTable);
            rs->setIndex(QStringLiteral("PrimaryKey"));
            for (; !rs->Eof(); rs->MoveNext())
                righe << testi(*rs).join(u'|');
        }
        return righe;
    }

    TempJob job;
};

}  // namespace records_test
