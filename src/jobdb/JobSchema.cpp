/*
 * Builds the tables of a new job, checks the format of a job file and opens the base database.
 * CreaTabelleBase and ControllaVersione work on DbLavoro, which must already be open, and share
 * CreaVariabili, so a table added later has the same shape as one made with the job.
 * ControllaFormato instead opens the file by its path, apart from DbLavoro, and reports a refusal
 * by emptying that path. Store errors that have no meaning of their own here go on to the caller.
 */
#include "jobdb/JobSchema.h"

#include "common/Settings.h"
#include "common/WindowServices.h"
#include "jobdb/JobGlobals.h"
#include "platform/Dialogs.h"

#include <QDir>
#include <QLocale>

#include <cmath>
#include <limits>

using dao::DataType;

namespace {

// One column of a table to create. `dimensione` is given for Text and is 0 for the other types;
// `lunghezzaZero` counts only for Text and Memo.
struct CampoDef {
    const char16_t* nome;
    DataType tipo;
    int dimensione;
    bool lunghezzaZero;
};

// Assembles the whole definition, fields and index, before appending it to the database in the
// last step. With `conChiave` or `contatore` the list must hold a field named Chiave, because both
// look for that name.
void CreaTabella(const QString& nome, std::initializer_list<CampoDef> campi, bool conChiave,
                 bool contatore) {
    dao::TableDef td = DbLavoro->CreateTableDef(nome);
    for (const CampoDef& c : campi) {
        dao::Field f = td.CreateField(QString::fromUtf16(c.nome), c.tipo, c.dimensione);
        td.AppendField(f);
        // The attributes are set on the field held by the definition, not on the local `f` it was
        // appended from.
        dao::Field& aggiunto = td.Fields.back();
        if (contatore && aggiunto.Name == QLatin1String("Chiave"))
            aggiunto.Attributes = dao::dbAutoIncrField;
        else if ((c.tipo == DataType::Text || c.tipo == DataType::Memo) && c.lunghezzaZero)
            aggiunto.AllowZeroLength = true;
    }
    if (conChiave) {
        dao::Index ix = td.CreateIndex(QStringLiteral("PrimaryKey"));
        ix.Fields.append(QStringLiteral("Chiave"));
        ix.Primary = true;
        td.AppendIndex(ix);
    }
    DbLavoro->tableDefs().Append(td);
}

// Values go in by zero-based field position, so reordering a table's field list means changing its
// rows here too. Fields not listed are left unset, and an empty list still adds a row.
void AggiungiRiga(const QString& tabella,
                  std::initializer_list<std::pair<int, dao::Value>> valori) {
    auto rs = DbLavoro->OpenRecordset(tabella, dao::dbOpenTable);
    rs->AddNew();
    for (const auto& v : valori)
        rs->SetField(v.first, v.second);
    rs->Update();
    rs->Close();
}

void CreaVariabili() {
    CreaTabella(QStringLiteral("Variabili"),
                {{u"Var0", DataType::Memo, 0, true},
                 {u"Var1", DataType::Memo, 0, true},
                 {u"Var2", DataType::Memo, 0, true},
                 {u"Var3", DataType::Memo, 0, true},
                 {u"Var4", DataType::Memo, 0, true},
                 {u"Var5", DataType::Memo, 0, true},
                 {u"Var6", DataType::Memo, 0, true}},
                false, false);
    // One space, not an empty text, in each of the seven fields.
    const dao::Value blank(QStringLiteral(" "));
    AggiungiRiga(
        QStringLiteral("Variabili"),
        {{0, blank}, {1, blank}, {2, blank}, {3, blank}, {4, blank}, {5, blank}, {6, blank}});
}

// Field 0 of the first row of the marker table read as a single-precision number; a table
// without rows, a field that is not a number, or no Single, reads as 0, which no format passes.
// Only the first row is read, however many the table holds.
float MarcatoreFormato(dao::Database& db) {
    dao::TableDefs& defs = db.tableDefs();
    const int n = defs.Count();
    // Looking the name up in the list first lets a database without the table read as 0 instead of
    // raising an error on opening it.
    for (int i = 0; i < n; ++i) {
        if (defs.Item(i).Name != QLatin1String("ZENFA")) continue;
        auto rs = db.OpenRecordset(QStringLiteral("ZENFA"), dao::dbOpenTable);
        if (rs->Eof()) return 0;
        rs->MoveFirst();
        const dao::Value v = rs->Fields(0);
        rs->Close();
        if (v.isNull()) return 0;
        bool ok = false;
        // The C locale keeps the decimal sign a point whatever the regional settings, so one file
        // reads alike on every computer.
        const double d = QLocale::c().toDouble(v.toString().trimmed(), &ok);
        // The range is tested before narrowing, because converting a double too large for a float
        // is undefined. The same test turns "inf" and "nan" into 0.
        return ok && std::fabs(d) <= std::numeric_limits<float>::max() ? static_cast<float>(d)
                                                                       : 0.0f;
    }
    return 0;
}

// The marker of the file at `path`, 0 for a file that is no database at all. Any other error of
// the store (a file locked, unreadable or damaged) reaches the caller: it says nothing of the
// file's format.
float MarcatoreFile(const QString& path) {
    std::unique_ptr<dao::Database> db;
    try {
        // Read-only: the file under test is never written, whatever it holds.
        db = dao::Database::OpenDatabase(path, false, true);
    } catch (const dao::DaoError& e) {
        if (e.number() == dao::err::UnrecognizedFormat) return 0;
        throw;
    }
    const float valore = MarcatoreFormato(*db);
    db->Close();
    return valore;
}

}  // namespace

// Gives a new job its tables and one starting row in each. None of these tables may exist yet in
// DbLavoro.
void CreaTabelleBase() {
    CreaTabella(QStringLiteral("ZENFA"),
                {{u"Versione", DataType::Text, 50, true}, {u"Utente", DataType::Text, 50, true}},
                false, false);
    // Position 0 is Versione, the field MarcatoreFormato reads back, here as 2009. Another field
    // placed before it would break the format check.
    AggiungiRiga(QStringLiteral("ZENFA"), {{0, dao::Value(QStringLiteral("2009"))}});

    CreaTabella(QStringLiteral("Dati Generali"),
                {{u"Chiave", DataType::Long, 0, false},
                 {u"Descrizione", DataType::Text, 30, true},
                 {u"Descrizionee", DataType::Text, 30, true},
                 {u"Note", DataType::Memo, 0, true},
                 {u"Data", DataType::Date, 0, false},
                 {u"Relazione", DataType::Memo, 0, true},
                 {u"Tabella 1", DataType::Text, 50, true},
                 {u"Tabella 2", DataType::Text, 50, true},
                 {u"Tabella 3", DataType::Text, 50, true},
                 {u"Tabella 4", DataType::Text, 50, true},
                 {u"Tabella 5", DataType::Text, 50, true},
                 {u"Tabella 6", DataType::Text, 50, true},
                 {u"Tabella 7", DataType::Text, 50, true},
                 {u"Tabella 8", DataType::Text, 50, true},
                 {u"Tabella 9", DataType::Text, 50, true},
                 {u"Tabella 10", DataType::Text, 50, true},
                 {u"Tabella Codici", DataType::Memo, 0, true}},
                true, true);
    // No values are needed: Chiave is a counter in this table, so the store numbers the row
    // itself.
    AggiungiRiga(QStringLiteral("Dati Generali"), {});

    CreaTabella(QStringLiteral("Unità immobiliari"),
                {{u"Chiave", DataType::Text, 5, false},
                 {u"Riferimento unità", DataType::Integer, 0, false},
                 {u"Riferimento", DataType::Text, 23, true},
                 {u"Livello", DataType::Text, 20, true},
                 {u"Codice scala", DataType::Text, 1, true},
                 {u"H piano", DataType::Text, 10, true},
                 {u"Flag tabelle", DataType::Text, 10, true}},
                true, false);
    // The key is text, the number right-aligned in five characters: four spaces and "1" fill the
    // field's size of 5. With this padding 2 sorts before 10, which plain text would reverse. The
    // same number goes into field 1 as an Integer.
    AggiungiRiga(QStringLiteral("Unità immobiliari"),
                 {{0, dao::Value(QStringLiteral("    1"))}, {1, dao::Value(1)}});

    CreaTabella(QStringLiteral("Vani"),
                {{u"Chiave", DataType::Text, 10, false},
                 {u"Riferimento unità", DataType::Integer, 0, false},
                 {u"Posizione", DataType::Integer, 0, false},
                 {u"Ambiente", DataType::Text, 15, true},
                 {u"Consistenza reale", DataType::Text, 15, true},
                 {u"Destinazione", DataType::Text, 15, true},
                 {u"Orientamento", DataType::Text, 15, true},
                 {u"Prospetto", DataType::Text, 15, true},
                 {u"Luminosità", DataType::Text, 15, true},
                 {u"Funzionalità", DataType::Text, 15, true},
                 {u"Piano riduttore", DataType::Text, 15, true}},
                true, false);
    // The key joins two five-character numbers, unit 1 and position 1, into the ten characters the
    // field allows. Fields 1 and 2 repeat them as Integers, so key and fields must be kept in
    // step.
    AggiungiRiga(
        QStringLiteral("Vani"),
        {{0, dao::Value(QStringLiteral("    1    1"))}, {1, dao::Value(1)}, {2, dao::Value(1)}});

    CreaVariabili();
}

// Adds Variabili to an open job that lacks it. The outer handler takes the missing table, the
// inner one an existing table without rows; any other error is thrown on.
void ControllaVersione() {
    try {
        auto rs = DbLavoro->OpenRecordset(QStringLiteral("Variabili"), dao::dbOpenTable);
        try {
            rs->MoveFirst();
        } catch (const dao::DaoError& e) {
            // A table without its row is left as it is: the coefficient-lists window adds it.
            if (e.number() != dao::err::NoCurrentRecord) throw;
        }
        rs->Close();
    } catch (const dao::DaoError& e) {
        if (e.number() != dao::err::ObjectNotFound) throw;
        CreaVariabili();
    }
}

// `path` is both input and answer: it stays as it was when the format matches and comes back empty
// after the message when it does not. When the file cannot be read, the error is thrown and `path`
// is untouched.
void ControllaFormato(QString& path) {
    // Opening a file that another copy of the program is writing waits for it.
    InizioAttesa();
    float valore = 0;
    try {
        valore = MarcatoreFile(path);
    } catch (...) {
        // Each way out must close the wait begun above, the failing one included.
        FineAttesa();
        throw;
    }
    // Ended before the message box, so that the user does not answer it in the waiting state.
    FineAttesa();
    // Both sides are floats, so a version with a fraction would still match: 2.1 as a float
    // differs from 2.1 as a double.
    if (valore != static_cast<float>(VersioneFormato)) {
        platform::MsgBox(
            QStringLiteral("Formato non compatibile, eseguire la conversione dell'archivio"),
            platform::mb::OKOnly, platform::AppTitle());
        path.clear();
    }
}

// The database and the settings file with its password are both looked up in `programFolder`.
// Unlike the read-only opening in MarcatoreFile, the third argument is false here, so the base can
// be written. The caller owns the result; DbBase is not set here.
std::unique_ptr<dao::Database> ApriDbBase(const QString& programFolder) {
    const QDir folder(programFolder);
    const QString path = folder.filePath(QStringLiteral("Zenfa.mdb"));
    const QString password = LeggiIni(QStringLiteral("Database"), QStringLiteral("Password"),
                                      folder.filePath(QStringLiteral("Zenfa.ini")))
                                 .toString();
    const QString connect =
        QStringLiteral(";DATABASE=") + path + QStringLiteral(";UID=admin;PWD=") + password;
    return dao::Database::OpenDatabase(path, false, false, connect);
}
