#pragma once

// The calculation sheets of the thousandths window (StampaProspetto): unit detail, general
// thousandths, one sheet per special table and one per staircase, with the text files
// "consistenza.out", "calcolo.out" and "scale.out" of the same figures. Also the page pieces
// that the allocation sheet shares with them.

#include "calc/CalcData.h"
#include "calc/Thousandths.h"

#include <QString>

#include <vector>

namespace dao {
class Database;
}
namespace printing {
class PageEngine;
}

// What StampaProspetto reads from the thousandths window; the defaults are the window's.
struct SceltaProspetto {
    QString primaPagina = QStringLiteral("1");  // Dati(0): number of the first page
    bool dettaglio = true;                      // TabSel(0) "Dettaglio U.I."
    bool generali = true;                       // TabSel(1) "Millesimi generali"
    bool tabelle = true;                        // TabSel(2) "Tabelle"
    bool scale = true;                          // TabSel(3) "Scale"
    bool indiceProporzionale = true;            // TabSel(4) "Calc. indice prop. cons."
    bool esteso = true;                         // OpzSta(0) "Esteso"; false = "Compatto"
};

// The text files, in the program folder.
inline QString FileConsistenza() {
    return QStringLiteral("consistenza.out");
}
inline QString FileCalcolo() {
    return QStringLiteral("calcolo.out");
}
inline QString FileScale() {
    return QStringLiteral("scale.out");
}

// Computes and draws the ticked sheets of the job `db` loaded into `dati`, and writes the text
// files of the ticked sheets into the program folder. Ends its last sheet with NuovaPagina and
// does not end the document. Errors of the store, of a text file (platform::RuntimeError) or of
// the drawing reach the caller; every text file is opened before anything is drawn.
void StampaProspetto(CalcData& dati, printing::PageEngine& e, dao::Database& db,
                     const SceltaProspetto& scelta);
// The program's own: Module1, the program's engine, DbLavoro.
void StampaProspetto(const SceltaProspetto& scelta);

// Page pieces shared by the calculation and allocation sheets.
namespace fogli {

// What a sheet shows instead of a figure that does not apply to the unit.
inline QString Trattini() {
    return QStringLiteral(" ------     ");
}

// A number as every sheet prints it: its Str text through FormattaRiga.
QString Cifra(const QString& modello, float valore);
QString Cifra(const QString& modello, double valore);
QString Cifra(const QString& modello, Millesimi valore);

// The lines of "Tabella Codici" (field 16 of "Dati generali", read only when the table has
// more than 16 fields), as many as ContaRighe counts at 1000 columns.
RigheScale LeggiRigheScale(printing::PageEngine& e, dao::Database& db);

// "  DETERMINAZIONE MILLESIMI " with the description of the staircase's line, or "SCALA " and
// the code when it has no line or a blank description.
QString TitoloScala(const RigheScale& righe, const QString& s);

// The page of the documents: the printer's page size in whole twips.
void DimensioniPagina(printing::PageEngine& e);

// A rule from column 5 to column 130, half a row below `riga`.
void Filetto(printing::PageEngine& e, float riga);

// Rows 3 to 7 of every page: rules, date, job path and descriptions, page number. `riga`
// comes in at 2 and leaves at 7.
void IntestazionePagina(printing::PageEngine& e, float& riga, const CalcData& dati,
                        const QString& nomeLavoro, int pagina);

// One head of a column: left at the column, or ending at it.
struct Testa {
    float colonna;
    bool destra;
    QString testo;
};

// Rows 8 to 13 of the general, table and staircase sheets: the title in 11 points (with a
// width limit in columns, 0 = none), rules, the column heads in bold. `riga` leaves at 13.
void TestaTabella(printing::PageEngine& e, float& riga, const QString& titolo,
                  float larghezzaTitolo, const std::vector<Testa>& teste);

}  // namespace fogli
