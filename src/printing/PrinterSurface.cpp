#include "printing/PrinterSurface.h"

#include "platform/dao/Dao.h"
#include "platform/print/Printer.h"
#include "printing/PageEngine.h"

#include <QFile>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>

namespace printing {

namespace {

constexpr int PrinterError = 482;

// What the user can act on: the PDF file that is missing, or the printer that refused.
QString erroreStampante(const QPrinter& printer) {
    if (printer.outputFormat() == QPrinter::PdfFormat && printer.outputFileName().isEmpty())
        return QStringLiteral(
            "Nessun file PDF scelto per la stampa: indicarlo con "
            "\"Imposta stampante ...\"");
    if (printer.outputFormat() == QPrinter::PdfFormat)
        return QStringLiteral("Il file PDF \"") + printer.outputFileName() +
               QStringLiteral("\" non può essere scritto");
    return QStringLiteral("La stampante \"") + printer.printerName() +
           QStringLiteral("\" non accetta la stampa");
}

}  // namespace

PrinterSurface::PrinterSurface(QPrinter& printer) : printer_(printer) {
    controllaScala();
}

// The printer set-up may change the printer, and with it the resolution.
void PrinterSurface::controllaScala() const {
    if (printer_.resolution() == risoluzione_) return;
    risoluzione_ = printer_.resolution();
    impostaScala(risoluzione_ / 1440.0, risoluzione_ / 1440.0);
}

PrinterSurface::~PrinterSurface() {
    if (documentoAperto()) painter_->end();
}

bool PrinterSurface::documentoAperto() const {
    return painter_ && painter_->isActive();
}

const QPaintDevice& PrinterSurface::dispositivo() const {
    return printer_;
}

QPainter& PrinterSurface::pittore() {
    if (!painter_) painter_ = std::make_unique<QPainter>();
    if (!painter_->isActive()) {
        if (!painter_->begin(&printer_))
            throw dao::DaoError(PrinterError, erroreStampante(printer_));
        pittoreAzzerato();
    }
    for (; pagineInSospeso_ > 0; --pagineInSospeso_)
        printer_.newPage();
    return *painter_;
}

float PrinterSurface::pageWidth() const {
    return float(printer_.pageLayout().fullRectPoints().width() * 20);
}

float PrinterSurface::pageHeight() const {
    return float(printer_.pageLayout().fullRectPoints().height() * 20);
}

void PrinterSurface::newPage() {
    ++pagineInSospeso_;
}

// Qt's PDF and CUPS engines write out an aborted document all the same: a PDF file is then
// removed, so that no half document is left for a whole one.
void PrinterSurface::annullaDocumento() {
    pagineInSospeso_ = 0;
    if (!documentoAperto()) return;
    printer_.abort();
    painter_->end();
    if (printer_.outputFormat() == QPrinter::PdfFormat && !printer_.outputFileName().isEmpty())
        QFile::remove(printer_.outputFileName());
}

QString PrinterSurface::filePdf() const {
    if (printer_.outputFormat() != QPrinter::PdfFormat) return {};
    return printer_.outputFileName();
}

void PrinterSurface::endDoc() {
    pagineInSospeso_ = 0;
    if (documentoAperto()) painter_->end();
}

PageEngine& ProgramEngine() {
    static PrinterSurface* stampante = new PrinterSurface(platform::ProgramPrinter());
    static PageEngine* engine = new PageEngine(*stampante);
    return *engine;
}

}  // namespace printing
