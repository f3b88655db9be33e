#pragma once

// The preview picture as a drawing surface: a QPainter on an image whose whole area shows a
// page of pageWidth x pageHeight twips, so that the engine draws on it in twips of the page.
// Font sizes and pen widths arrive already multiplied by the zoom; with zoom = image width in
// screen twips / page width, a zoomed font has the size on the picture that the page's font
// has on the page.

#include "printing/PainterSurface.h"

#include <QImage>
#include <QSize>

#include <memory>

class QPainter;

namespace printing {

class PreviewSurface : public PainterSurface {
public:
    PreviewSurface();
    ~PreviewSurface() override;

    // A white picture of `pixels` showing a page of the given size in twips at `zoom`.
    void imposta(QSize pixels, float pageWidth, float pageHeight, double zoom);
    // What has been drawn so far.
    QImage immagine();

    float pageWidth() const override { return pageWidth_; }
    float pageHeight() const override { return pageHeight_; }
    void newPage() override {}
    void endDoc() override {}

protected:
    QPainter& pittore() override;
    const QPaintDevice& dispositivo() const override { return image_; }

private:
    QImage image_;
    std::unique_ptr<QPainter> painter_;
    float pageWidth_ = 1, pageHeight_ = 1;
};

}  // namespace printing
