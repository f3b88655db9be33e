#pragma once

// A base database of our own with the table "Coefficenti" holding the rows a test gives, opened
// as DbBase for the test's lifetime.

#include "support/TempDir.h"

#include "jobdb/JobGlobals.h"
#include "platform/dao/Dao.h"

#include <QStringList>

namespace testing_entry {

class BaseFixture {
public:
    // A null QString stores a Null field.
    explicit BaseFixture(const QStringList& descrizioni) {
        DbBase = dao::Database::CreateDatabase(dir_.file(QStringLiteral("Zenfa.mdb")),
                                               QStringLiteral(";LANGID=0x0409;CP=1252;COUNTRY=0"));
        dao::TableDef def = DbBase->CreateTableDef(QStringLiteral("Coefficenti"));
        def.AppendField(
            def.CreateField(QStringLiteral("TestoCoefficiente"), dao::DataType::Text, 50));
        DbBase->tableDefs().Append(def);
        auto rs = DbBase->OpenRecordset(QStringLiteral("Coefficenti"), dao::dbOpenTable);
        for (const QString& d : descrizioni) {
            rs->AddNew();
            rs->SetField(0, d.isNull() ? dao::Value() : dao::Value(d));
            rs->Update();
        }
        rs->Close();
    }
    ~BaseFixture() {
        if (DbBase) DbBase->Close();
        DbBase.reset();
    }
    BaseFixture(const BaseFixture&) = delete;
    BaseFixture& operator=(const BaseFixture&) = delete;

    // "Lista 0" .. "Lista <n - 1>".
    static QStringList righe(int n) {
        QStringList out;
        for (int r = 0; r < n; ++r)
            out << QStringLiteral("Lista %1").arg(r);
        return out;
    }

private:
    testing_support::TempDir dir_;
};

}  // namespace testing_entry
