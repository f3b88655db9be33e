/*
 * Creates a fresh store for each test and gives the tests short ways to add a unit and count rows.
 * SetUp builds each table definition completely, with fields and primary index, before appending
 * it to the database. Tests address fields by number, which is the order of the AppendField calls,
 * so new fields belong at the end.
 */
#pragma once

#include "platform/dao/Dao.h"
#include "support/Utf16.h"
#include "support/ErrorNumber.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace dao_test {

// A store with two tables shaped like a job's: "Unità" with a text key and "Contatori" with an
// auto-numbered key.
class StoreFixture : public ::testing::Test {
protected:
    // A derived fixture that overrides this must call it before using db.
    void SetUp() override {
        path = dir.file(QStringLiteral("store.znf"));
        db =
            dao::Database::CreateDatabase(path, QStringLiteral(";LANGID=0x0409;CP=1252;COUNTRY=0"));
        dao::TableDef td = db->CreateTableDef(QStringLiteral("Unità"));
        td.AppendField(td.CreateField(QStringLiteral("Chiave"), dao::DataType::Text, 5));
        td.AppendField(td.CreateField(QStringLiteral("Numero"), dao::DataType::Integer));
        dao::Field nome = td.CreateField(QStringLiteral("Nome"), dao::DataType::Text, 10);
        // Nome accepts empty text, while Chiave and Sigla keep the default and refuse it; tests
        // rely on that difference.
        nome.AllowZeroLength = true;
        td.AppendField(nome);
        td.AppendField(td.CreateField(QStringLiteral("Sigla"), dao::DataType::Text, 3));
        td.AppendField(td.CreateField(QStringLiteral("Totale"), dao::DataType::Long));
        td.AppendField(td.CreateField(QStringLiteral("Data"), dao::DataType::Date));
        td.AppendField(td.CreateField(QStringLiteral("Note"), dao::DataType::Memo));
        td.AppendField(td.CreateField(QStringLiteral("Area"), dao::DataType::Double));
        dao::Index ix = td.CreateIndex(QStringLiteral("PrimaryKey"));
        ix.Fields.append(QStringLiteral("Chiave"));
        ix.Primary = true;
        td.AppendIndex(ix);
        db->tableDefs().Append(td);

        dao::TableDef c = db->CreateTableDef(QStringLiteral("Contatori"));
        dao::Field k = c.CreateField(QStringLiteral("Chiave"), dao::DataType::Long);
        k.Attributes = dao::dbAutoIncrField;
        c.AppendField(k);
        c.AppendField(c.CreateField(QStringLiteral("Pagina"), dao::DataType::Integer));
        dao::Index pk = c.CreateIndex(QStringLiteral("PrimaryKey"));
        pk.Fields.append(QStringLiteral("Chiave"));
        pk.Primary = true;
        c.AppendIndex(pk);
        db->tableDefs().Append(c);
    }

    // Opens its own recordset, so one held by the test keeps its position. Fields after Nome stay
    // Null, and so does Nome when no name is given.
    void addUnit(const QString& key, int number, const dao::Value& name = {}) {
        auto rs = db->OpenRecordset(QStringLiteral("Unità"), dao::dbOpenTable);
        rs->AddNew();
        rs->SetField(0, key);
        rs->SetField(1, number);
        rs->SetField(2, name);
        rs->Update();
    }

    int count(const QString& table) {
        auto rs = db->OpenRecordset(table, dao::dbOpenTable);
        return rs->RecordCount();
    }

    // Members are destroyed in reverse order, so db goes before the directory that holds its file.
    // Keep db below dir.
    testing_support::TempDir dir;
    QString path;
    std::unique_ptr<dao::Database> db;
};

using testing_support::u;

using testing_support::errorOf;

}  // namespace dao_test
