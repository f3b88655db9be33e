#pragma once

// The printer as a drawing surface: a QPainter on the program's QPrinter, in twips of the whole
// sheet. The document is opened at the first thing drawn; a new page is started only when
// something is drawn on it, so a document that ends right after a page break leaves no empty
// sheet.

#include "printing/Surface.h"

#include <QFont>

#include <memory>

class QPainter;
class QPrinter;
class QFontMetricsF;

namespace printing {

class PrinterSurface : public Surface {
public:
    explicit PrinterSurface(QPrinter& printer);
    ~PrinterSurface() override;

    float currentX() const override { return x_; }
    float currentY() const override { return y_; }
    void setCurrentX(float x) override { x_ = x; }
    void setCurrentY(float y) override { y_ = y; }
    void print(const QString& text) override;
    float textWidth(const QString& text) const override;
    float textHeight(const QString& text) const override;
    void line(float x1, float y1, float x2, float y2, Colore color, bool box) override;
    void setDrawWidth(int width) override;
    int drawWidth() const override { return drawWidth_; }
    void setFillColor(Colore color) override { fill_ = color; }
    Colore fillColor() const override { return fill_; }
    void setForeColor(Colore color) override { fore_ = color; }
    Colore foreColor() const override { return fore_; }
    void setFontName(const QString& name) override;
    QString fontName() const override { return font_.family(); }
    void setFontSize(float points) override;
    float fontSize() const override { return float(font_.pointSizeF()); }
    void setFontBold(bool on) override;
    bool fontBold() const override { return font_.bold(); }
    void setFontItalic(bool on) override;
    bool fontItalic() const override { return font_.italic(); }
    void setFontUnderline(bool on) override;
    bool fontUnderline() const override { return font_.underline(); }
    void paintPicture(const QImage& picture, float x, float y, float width, float height) override;
    float pageWidth() const override;
    float pageHeight() const override;
    void newPage() override;
    void endDoc() override;

    // True while a document is open on the printer.
    bool documentoAperto() const;

private:
    QPainter& pittore();
    const QFontMetricsF& metriche() const;
    void fontCambiato();

    QPrinter& printer_;
    std::unique_ptr<QPainter> painter_;
    QFont font_;
    mutable std::unique_ptr<QFontMetricsF> metrics_;
    float x_ = 0, y_ = 0;
    int drawWidth_ = 1;
    Colore fill_ = 0, fore_ = 0;
    int pagineInSospeso_ = 0;
};

}  // namespace printing
