#pragma once

// Word wrapping: paragraphs separated by CR LF, words parted at blanks, lines as wide as the
// printer's TextWidth in the document's font allows.

#include "printing/PageEngine.h"

#include <QString>

#include <cstdint>

namespace printing {

// Alignment 0 left, 1 right, 2 centred, 3 justified. Prints from `riga` down to `ultimaRiga`;
// on return `riga` is the row after the last printed line and `testo` holds what was not
// printed ("" when everything was).
void StampaParagrafo(PageEngine& e, float colonna, float larghezza, float& riga, float ultimaRiga,
                     QString& testo, int16_t allineamento);
// The lines StampaParagrafo would print for `testo` at `larghezza` columns; `testo` is
// consumed ("" on return). More than 32767 lines raise Overflow (platform::RuntimeError 6).
void ContaRighe(PageEngine& e, float larghezza, QString& testo, int16_t& conteggio);

}  // namespace printing
