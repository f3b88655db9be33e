/*
 * Draws the cover page and the technical report on a page engine, from texts already loaded into a
 * CalcData. Both functions set font and pitches, write the page state so that a replay knows them,
 * draw at row and column positions, and close their pages with NuovaPagina. The cover takes one
 * page; the report goes on page after page until its text is used up.
 */
#include "calc/CoverAndReport.h"

#include "calc/Sheets.h"

#include "common/NumberText.h"
#include "common/WindowServices.h"
#include "printing/PageEngine.h"
#include "printing/PageFile.h"
#include "printing/WordWrap.h"

#include <cmath>

using printing::PageEngine;

namespace {

// True for "" as well, so a job without a date gets no "Data - " line.
bool SoloSpazi(const QString& s) {
    for (QChar c : s)
        if (c != u' ') return false;
    return true;
}

}  // namespace

QString RigaRiferimento(const QString& riferimento) {
    return QStringLiteral("Rif. - ") + riferimento.toUpper() + QStringLiteral(" -");
}

void StampaPrimaPagina(const CalcData& d, PageEngine& e) {
    MessaggioStato(QStringLiteral("Stampa prima pagina"), true);
    e.PassoRiga = 240;
    e.PassoColonna = 144;
    fogli::DimensioniPagina(e);
    e.ImpostaCarattere(QStringLiteral("Arial"));
    e.ImpostaDimensione(9);
    printing::ScriviStatoPagina(e);

    e.StampaTestoDestra(7, 74, 0, RigaRiferimento());
    e.ImpostaDimensione(12);
    e.LineaOrizzontale(20, 5, 76, 6);
    e.ImpostaDimensione(20);
    e.StampaTestoCentrato(21.5f, 40.5f, 0, QStringLiteral("TABELLE MILLESIMALI"));
    e.StampaTestoCentrato(23.5f, 40.5f, 0, d.Descrizione1);
    e.StampaTestoCentrato(25.5f, 40.5f, 0, d.Descrizione2);
    e.LineaOrizzontale(29, 5, 76, 6);
    e.ImpostaDimensione(12);
    e.ImpostaGrassetto(-1);
    if (!SoloSpazi(d.DataLavoro))
        e.StampaTesto(60, 60, 0, QStringLiteral("Data - ") + d.DataLavoro);
    e.ImpostaGrassetto(0);

    // The notes are laid out in rows of 300 twips; the page state tells a replay so.
    e.PassoRiga = 300;
    printing::ScriviStatoPagina(e);
    float riga = 31.25f;
    // A copy, because StampaParagrafo changes the text it is given and the job data must stay as
    // they are.
    QString note = d.NoteLavoro;
    printing::StampaParagrafo(e, 12, 58, riga, 41.25f, note, 3);
    printing::NuovaPagina(e);
}

void StampaRelazione(const CalcData& d, PageEngine& e) {
    MessaggioStato(QStringLiteral("Stampa relazione tecnica"), true);
    if (d.TestoRelazione.isEmpty()) return;

    e.ImpostaCarattere(QStringLiteral("Arial"));
    fogli::DimensioniPagina(e);
    e.ImpostaDimensione(10);
    // Both pitches are measured on the "M" of the size 10 font, so they must be taken before the
    // title switches to 16.
    e.PassoRiga = 2 * e.Stampante().textHeight(QStringLiteral("M"));
    e.PassoColonna = e.Stampante().textWidth(QStringLiteral("M"));
    e.ImpostaDimensione(16);
    e.ImpostaGrassetto(-1);
    printing::ScriviStatoPagina(e);
    e.StampaTesto(5, 15, 0, QStringLiteral("RELAZIONE"));
    e.ImpostaDimensione(10);
    e.ImpostaGrassetto(0);

    QString resto = d.TestoRelazione;
    int pagina = 0;
    // StampaParagrafo takes from `resto` the text it has drawn; what is left goes to the next
    // page, and the loop ends when nothing remains.
    while (!resto.isEmpty()) {
        e.ImpostaDimensione(9);
        ++pagina;
        e.StampaTesto(3, 55, 0, QStringLiteral("Pag. n.") + Str(pagina));
        e.StampaTesto(3.7f, 55, 0, RigaRiferimento());
        e.ImpostaDimensione(10);
        // Set again for each page, so the text restarts below the page number and reference lines.
        float riga = 7;
        printing::StampaParagrafo(e, 15, 45, riga, 30, resto, 3);
        printing::NuovaPagina(e);
    }
}

void StampaPrimaPagina() {
    StampaPrimaPagina(Module1, printing::ProgramEngine());
}

void StampaRelazione() {
    StampaRelazione(Module1, printing::ProgramEngine());
}
