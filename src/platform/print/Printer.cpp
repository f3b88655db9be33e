#include "platform/print/Printer.h"

#include <QDir>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>

namespace platform {

namespace {

QString& pdfPath() {
    static QString path = [] {
        QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        if (folder.isEmpty() || !QDir(folder).exists()) folder = QDir::homePath();
        return QDir(folder).filePath(QStringLiteral("Zenfa.pdf"));
    }();
    return path;
}

bool& isPdf() {
    static bool pdf = false;
    return pdf;
}

}  // namespace

QPrinter& ProgramPrinter() {
    static QPrinter* printer = [] {
        auto* p = new QPrinter(QPrinter::HighResolution);
        if (QPrinterInfo::defaultPrinter().isNull()) {
            isPdf() = true;
            p->setOutputFormat(QPrinter::PdfFormat);
            // Pen widths are in device pixels: those of a common office printer.
            p->setResolution(600);
            p->setPageSize(QPageSize(QPageSize::A4));
            p->setOutputFileName(pdfPath());
        }
        // Pages are laid out on the whole sheet, the origin at its top-left corner.
        p->setFullPage(true);
        return p;
    }();
    return *printer;
}

bool PrinterIsPdfFile() {
    ProgramPrinter();
    return isPdf();
}

QString PrinterPdfPath() {
    return pdfPath();
}

void SetPrinterPdfPath(const QString& path) {
    pdfPath() = path;
    if (PrinterIsPdfFile()) ProgramPrinter().setOutputFileName(path);
}

}  // namespace platform
