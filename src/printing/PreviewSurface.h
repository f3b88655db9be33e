#pragma once

// The preview picture as a drawing surface: a QPainter on an image whose whole area shows a
// page of pageWidth x pageHeight twips, so that the engine draws on it in twips of the page.
// Font sizes and pen widths arrive already multiplied by the zoom; with zoom = image width in
// screen twips / page width, a zoomed font has the size on the picture that the page's font
// has on the page.

#include "printing/Surface.h"

#include <QFont>
#include <QImage>
#include <QSize>

#include <memory>

class QPainter;
class QFontMetricsF;

namespace printing {

class PreviewSurface : public Surface {
public:
    PreviewSurface();
    ~PreviewSurface() override;

    // A white picture of `pixels` showing a page of the given size in twips at `zoom`.
    void imposta(QSize pixels, float pageWidth, float pageHeight, double zoom);
    // What has been drawn so far.
    QImage immagine();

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
    float fontSize() const override { return size_; }
    void setFontBold(bool on) override;
    bool fontBold() const override { return font_.bold(); }
    void setFontItalic(bool on) override;
    bool fontItalic() const override { return font_.italic(); }
    void setFontUnderline(bool on) override;
    bool fontUnderline() const override { return font_.underline(); }
    void paintPicture(const QImage& picture, float x, float y, float width, float height) override;
    float pageWidth() const override { return pageWidth_; }
    float pageHeight() const override { return pageHeight_; }
    void newPage() override {}
    void endDoc() override {}

private:
    QPainter& pittore();
    const QFontMetricsF& metriche() const;
    void fontCambiato();

    QImage image_;
    std::unique_ptr<QPainter> painter_;
    QFont font_;
    float size_ = 10;
    mutable std::unique_ptr<QFontMetricsF> metrics_;
    float pageWidth_ = 1, pageHeight_ = 1;
    double sx_ = 1, sy_ = 1, pixelPerPunto_ = 1;
    float x_ = 0, y_ = 0;
    int drawWidth_ = 1;
    Colore fill_ = 0, fore_ = 0;
};

}  // namespace printing
