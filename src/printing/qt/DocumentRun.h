#pragma once

// The two ways a window produces its documents: recorded into page files and shown in the
// preview, or drawn straight on the printer. A failure on the way is shown in the error box and
// leaves the engine in its printer state (nothing recording, Zoom 0, the page files of the
// failed run deleted, no document open on the printer), so that the next run works.

#include <functional>

class QWidget;

namespace printing {

class PageEngine;

// Ends the document open on the printer as a failed one; a PDF file of it is removed.
void AnnullaDocumento(PageEngine& e);

// Ends the printer's document, records `documenti`, shows the preview modally over `finestra`
// and returns once it has closed; false when the recording failed.
bool EseguiAnteprima(PageEngine& e, QWidget* finestra, const std::function<void()>& documenti);
// Draws `documenti` on the printer and ends the document; false when it failed, or when the
// user would not have a former PDF file replaced. The status bar then says where it went.
bool EseguiStampa(PageEngine& e, QWidget* finestra, const std::function<void()>& documenti);

}  // namespace printing
