/*
 * Runs a caller's drawing callback in one of two modes, recording it into page files for the
 * preview or sending it to the printer, inside a trap that turns an exception into a false result.
 * Both modes change the shared PageEngine, so their catch blocks end the wait state and reset the
 * engine before rethrowing to the trap. The preview opens after recording has succeeded, outside
 * that trap.
 */
#include "printing/qt/DocumentRun.h"

#include "common/WindowServices.h"
#include "printing/PageEngine.h"
#include "printing/PageFile.h"
#include "printing/PrinterSurface.h"
#include "printing/qt/PreviewWindow.h"

#include <QWidget>

namespace printing {

namespace {

void statoStampante(PageEngine& e) {
    try {
        e.ChiudiFilePagina();
    } catch (...) {
        // The run has failed already; a page file that cannot be flushed is deleted below.
    }
    e.FilePagina = 0;
    e.Zoom = 0;
    CancellaFilePagina();
    AnnullaDocumento(e);
}

}  // namespace

void AnnullaDocumento(PageEngine& e) {
    if (auto* stampante = dynamic_cast<PrinterSurface*>(&e.Stampante()))
        stampante->annullaDocumento();
    else
        e.Stampante().endDoc();
}

bool EseguiAnteprima(PageEngine& e, QWidget* finestra, const std::function<void()>& documenti) {
    const bool registrato = ConTrappola(Trap::Full, [&] {
        try {
            e.Stampante().endDoc();
            e.FilePagina = 1;
            InizioAnteprima(e);
            InizioAttesa(finestra);
            documenti();
            FineAttesa(finestra);
            FineStampa(e);
            e.FilePagina = 0;
        } catch (...) {
            // This can run before InizioAttesa was reached, for instance when endDoc throws, so
            // FineAttesa has to bear a call without its partner.
            FineAttesa(finestra);
            statoStampante(e);
            throw;
        }
    });
    if (!registrato) return false;
    frmPreview::Mostra(e, finestra);
    e.Zoom = 0;
    MessaggioStato(QString(), false);
    return true;
}

bool EseguiStampa(PageEngine& e, QWidget* finestra, const std::function<void()>& documenti) {
    return ConTrappola(Trap::Full, [&] {
        try {
            InizioAttesa(finestra);
            documenti();
            FineStampa(e);
            FineAttesa(finestra);
            MessaggioStato(QString(), false);
        } catch (...) {
            FineAttesa(finestra);
            statoStampante(e);
            throw;
        }
    });
}

}  // namespace printing
