#pragma once

// The two documents that precede the calculation: the cover page "TABELLE MILLESIMALI" and the
// technical report "RELAZIONE". Each sets its own pitches and fonts and ends with NuovaPagina;
// neither ends the document.

#include "calc/CalcData.h"

#include <QString>

namespace printing {
class PageEngine;
}

// "Rif. - ", the reference in upper case, " -". The job data hold no reference text, so the
// documents print the line with nothing between the two dashes.
QString RigaRiferimento(const QString& riferimento = {});

void StampaPrimaPagina(const CalcData& dati, printing::PageEngine& e);
// Draws nothing (after the status message) when the report text is "".
void StampaRelazione(const CalcData& dati, printing::PageEngine& e);

// The program's own: Module1 on the program's engine.
void StampaPrimaPagina();
void StampaRelazione();
