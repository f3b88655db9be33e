/*
 * Copies coefficient lists and their descriptions between database tables and fixed-size arrays,
 * opening and closing a recordset in each call. Reading the lists also makes sure that their row
 * exists, which the writing relies on.
 */
#include "entry/lists/CoefficientLists.h"

namespace {

const QString TabellaVariabili = QStringLiteral("Variabili");

}  // namespace

DescrizioniListe LeggiDescrizioni(dao::Database& base) {
    DescrizioniListe descrizioni;
    auto rs = base.OpenRecordset(QStringLiteral("Coefficenti"), dao::dbOpenTable);
    // DAO raises an error on MoveFirst in an empty table, hence the count first.
    if (rs->RecordCount() > 0) rs->MoveFirst();
    for (int r = 0; !rs->Eof() && r < NumeroDescrizioni; ++r, rs->MoveNext())
        if (!rs->FieldIsNull(0)) descrizioni[static_cast<size_t>(r)] = rs->Fields(0).toString();
    rs->Close();
    return descrizioni;
}

CampiVariabili LeggiCampiVariabili(dao::Database& lavoro) {
    auto rs = lavoro.OpenRecordset(TabellaVariabili, dao::dbOpenTable);
    if (rs->RecordCount() == 0) {
        rs->AddNew();
        for (int i = 0; i < NumeroCampiVariabili; ++i)
            rs->SetField(i, dao::Value(QStringLiteral(" ")));
        rs->Update();
    }
    rs->MoveFirst();
    CampiVariabili campi;
    for (int i = 0; i < NumeroCampiVariabili; ++i)
        if (!rs->FieldIsNull(i)) campi[static_cast<size_t>(i)] = rs->Fields(i).toString();
    rs->Close();
    return campi;
}

void ScriviCampiVariabili(dao::Database& lavoro, const CampiVariabili& campi) {
    auto rs = lavoro.OpenRecordset(TabellaVariabili, dao::dbOpenTable);
    // No row is added here: LeggiCampiVariabili must have run on this database before.
    rs->MoveFirst();
    rs->Edit();
    for (int i = 0; i < NumeroCampiVariabili; ++i)
        rs->SetField(i, dao::Value::textOrNull(campi[static_cast<size_t>(i)]));
    rs->Update();
    rs->Close();
}
