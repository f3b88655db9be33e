#include "printing/qt/DocumentRun.h"

#include "common/WindowServices.h"
#include "platform/Dialogs.h"
#include "printing/PageEngine.h"
#include "printing/PageFile.h"
#include "printing/PrinterSurface.h"
#include "printing/qt/PreviewWindow.h"

#include <QDir>
#include <QFileInfo>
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

namespace {

// With no printer the document goes into a PDF file: one that a former print left there is
// replaced only when the user says so.
bool SostituzioneConsentita(const QString& pdf) {
    if (pdf.isEmpty() || !QFileInfo::exists(pdf)) return true;
    const int risposta = platform::MsgBox(
        QStringLiteral("Il file %1 esiste già.\nSostituirlo?").arg(QDir::toNativeSeparators(pdf)),
        platform::mb::YesNo | platform::mb::Question | platform::mb::DefaultButton2,
        platform::AppTitle());
    return risposta == platform::mb::Yes;
}

}  // namespace

bool EseguiStampa(PageEngine& e, QWidget* finestra, const std::function<void()>& documenti) {
    auto* stampante = dynamic_cast<PrinterSurface*>(&e.Stampante());
    const QString pdf =
        stampante && !stampante->documentoAperto() ? stampante->filePdf() : QString();
    if (!SostituzioneConsentita(pdf)) return false;
    return ConTrappola(Trap::Full, [&] {
        try {
            InizioAttesa(finestra);
            documenti();
            FineStampa(e);
            FineAttesa(finestra);
            MessaggioStato(pdf.isEmpty() ? QString()
                                         : QStringLiteral("Documento salvato nel file ") +
                                               QDir::toNativeSeparators(pdf),
                           false);
        } catch (...) {
            FineAttesa(finestra);
            statoStampante(e);
            throw;
        }
    });
}

}  // namespace printing
