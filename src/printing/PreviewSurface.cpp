#include "printing/PreviewSurface.h"

#include <QPainter>

namespace printing {

PreviewSurface::PreviewSurface() {
    imposta(QSize(1, 1), 1, 1, 1);
}

PreviewSurface::~PreviewSurface() = default;

void PreviewSurface::imposta(QSize pixels, float pageWidth, float pageHeight, double zoom) {
    painter_.reset();
    image_ = QImage(pixels.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    image_.fill(Qt::white);
    pageWidth_ = pageWidth > 0 ? pageWidth : 1;
    pageHeight_ = pageHeight > 0 ? pageHeight : 1;
    const double sx = image_.width() / double(pageWidth_);
    // A point is 20 twips of the page, and the zoomed size already carries the zoom once: the
    // picture's resolution makes the zoomed point as large as the page's point.
    const double pixelPerPunto = 20.0 * sx / (zoom > 0 ? zoom : 1.0);
    const int puntiPerMetro = qMax(1, qRound(pixelPerPunto * 72.0 / 0.0254));
    image_.setDotsPerMeterX(puntiPerMetro);
    image_.setDotsPerMeterY(puntiPerMetro);
    impostaScala(sx, image_.height() / double(pageHeight_));
    setCurrentX(0);
    setCurrentY(0);
}

QImage PreviewSurface::immagine() {
    painter_.reset();
    return image_;
}

QPainter& PreviewSurface::pittore() {
    if (!painter_) {
        painter_ = std::make_unique<QPainter>(&image_);
        painter_->setRenderHint(QPainter::TextAntialiasing, true);
        pittoreAzzerato();
    }
    return *painter_;
}

}  // namespace printing
