#include "printing/PrinterSurface.h"

#include "platform/dao/Dao.h"
#include "platform/print/Printer.h"
#include "printing/PageEngine.h"

#include <QPageLayout>
#include <QPainter>
#include <QPrinter>

namespace printing {

namespace {

constexpr int PrinterError = 482;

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
            throw dao::DaoError(PrinterError, QStringLiteral("Printer error"));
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
