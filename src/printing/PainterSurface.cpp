#include "printing/PainterSurface.h"

#include <QColor>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>

namespace printing {

namespace {

QColor colore(Colore c) {
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

}  // namespace

PainterSurface::PainterSurface() {
    font_.setPointSizeF(10);
}

PainterSurface::~PainterSurface() = default;

void PainterSurface::impostaScala(double sx, double sy) const {
    sx_ = sx;
    sy_ = sy;
    fontCambiato();
}

const QFontMetricsF& PainterSurface::metriche() const {
    controllaScala();
    if (!metrics_) metrics_ = std::make_unique<QFontMetricsF>(font_, &dispositivo());
    return *metrics_;
}

void PainterSurface::fontCambiato() const {
    metrics_.reset();
}

void PainterSurface::print(const QString& text) {
    QPainter& p = pittore();
    controllaScala();
    p.setFont(font_);
    p.setPen(colore(fore_));
    p.drawText(QPointF(x_ * sx_, y_ * sy_ + metriche().ascent()), text);
    x_ += textWidth(text);
}

float PainterSurface::textWidth(const QString& text) const {
    const double pixel = metriche().horizontalAdvance(text);
    return float(pixel / sx_);
}

float PainterSurface::textHeight(const QString&) const {
    const double pixel = metriche().height();
    return float(pixel / sy_);
}

void PainterSurface::line(float x1, float y1, float x2, float y2, Colore color, bool box) {
    QPainter& p = pittore();
    controllaScala();
    QPen pen(colore(color));
    pen.setWidth(drawWidth_);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    const QPointF a(x1 * sx_, y1 * sy_), b(x2 * sx_, y2 * sy_);
    if (box)
        p.drawRect(QRectF(a, b).normalized());
    else
        p.drawLine(a, b);
}

void PainterSurface::setFontName(const QString& name) {
    font_.setFamily(name);
    fontCambiato();
}

void PainterSurface::setFontSize(float points) {
    if (points > 0) font_.setPointSizeF(points);
    fontCambiato();
}

void PainterSurface::setFontBold(bool on) {
    font_.setBold(on);
    fontCambiato();
}

void PainterSurface::setFontItalic(bool on) {
    font_.setItalic(on);
    fontCambiato();
}

void PainterSurface::setFontUnderline(bool on) {
    font_.setUnderline(on);
    fontCambiato();
}

void PainterSurface::paintPicture(const QImage& picture, float x, float y, float width,
                                  float height) {
    QPainter& p = pittore();
    controllaScala();
    p.drawImage(QRectF(x * sx_, y * sy_, width * sx_, height * sy_), picture);
}

}  // namespace printing
