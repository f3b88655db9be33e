#pragma once

// The printer as a drawing surface: a QPainter on the program's QPrinter, in twips of the whole
// sheet. The document is opened at the first thing drawn; a new page is started only when
// something is drawn on it, so a document that ends right after a page break leaves no empty
// sheet.

#include "printing/PainterSurface.h"

#include <memory>

class QPainter;
class QPrinter;

namespace printing {

class PrinterSurface : public PainterSurface {
public:
    explicit PrinterSurface(QPrinter& printer);
    ~PrinterSurface() override;

    float pageWidth() const override;
    float pageHeight() const override;
    void newPage() override;
    void endDoc() override;

    // True while a document is open on the printer.
    bool documentoAperto() const;
    // Ends the open document as a failed one: a PDF file is not left behind.
    void annullaDocumento();
    // The file the printer writes when it prints into a PDF file; "" for a real printer.
    QString filePdf() const;

protected:
    QPainter& pittore() override;
    const QPaintDevice& dispositivo() const override;
    void controllaScala() const override;

private:
    QPrinter& printer_;
    std::unique_ptr<QPainter> painter_;
    int pagineInSospeso_ = 0;
    mutable int risoluzione_ = 0;
};

}  // namespace printing
