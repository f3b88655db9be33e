/*
 * Reads and writes the single general-data row as an array of texts. Reading creates the row when
 * it is missing; writing expects to find it.
 */
#include "entry/lists/GeneralData.h"

namespace {

std::unique_ptr<dao::Recordset> apriDatiGenerali(dao::Database& lavoro) {
    auto rs = lavoro.OpenRecordset(QStringLiteral("Dati generali"), dao::dbOpenTable);
    rs->setIndex(QStringLiteral("PrimaryKey"));
    return rs;
}

}  // namespace

std::unique_ptr<dao::Recordset> ApriRigaDatiGenerali(dao::Database& lavoro) {
    auto rs = apriDatiGenerali(lavoro);
    if (rs->RecordCount() == 0) {
        rs->AddNew();
        rs->SetField(0, dao::Value(1));
        rs->Update();
    }
    rs->MoveFirst();
    return rs;
}

CampiDatiGenerali LeggiCampiDatiGenerali(dao::Database& lavoro) {
    auto rs = ApriRigaDatiGenerali(lavoro);
    CampiDatiGenerali campi;
    // Field 0 is the key, so element i belongs to field i + 1: the date, element 3, is field 4.
    for (int i = 0; i < NumeroCampiDatiGenerali; ++i)
        if (!rs->FieldIsNull(i + 1)) campi[static_cast<size_t>(i)] = rs->Fields(i + 1).toString();
    rs->Close();
    return campi;
}

bool ScriviCampiDatiGenerali(dao::Database& lavoro, const CampiDatiGenerali& campi) {
    auto rs = apriDatiGenerali(lavoro);
    rs->MoveFirst();
    rs->Edit();
    for (int i = 0; i < NumeroCampiDatiGenerali; ++i) {
        try {
            rs->SetField(i + 1, dao::Value::textOrNull(campi[static_cast<size_t>(i)]));
        } catch (const dao::DaoError& e) {
            // Only a failed conversion of the date becomes a false result; other errors go on to
            // the caller. CancelUpdate drops the fields already set in this edit.
            if (i != CampoData || e.number() != dao::err::DataTypeConversion) throw;
            rs->CancelUpdate();
            rs->Close();
            return false;
        }
    }
    rs->Update();
    rs->Close();
    return true;
}
