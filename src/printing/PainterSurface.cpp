/*
 * Draws text, lines and pictures through the QPainter that a derived class supplies, turning twips
 * into device pixels with sx_ and sy_. A print does not move x_: it leaves its text in stampato_,
 * and currentX adds the width once the position is wanted. That width depends on font and scale,
 * so the font setters and impostaScala settle it before changing either. Measured widths are kept
 * per font until the scale changes.
 */
#include "printing/PainterSurface.h"

#include <QColor>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>

#include <tuple>

namespace printing {

namespace {

// Red sits in the low byte: 0x00FF8000 gives red 0, green 128, blue 255.
QColor colore(Colore c) {
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

// Beyond this many texts of one font the widths are measured afresh: a long session of
// previews must not hold every text it ever printed.
constexpr int MaxLarghezze = 1 << 16;

}  // namespace

bool PainterSurface::ChiaveFont::operator<(const ChiaveFont& o) const {
    return std::tie(famiglia, punti, grassetto, corsivo, sottolineato) <
           std::tie(o.famiglia, o.punti, o.grassetto, o.corsivo, o.sottolineato);
}

PainterSurface::PainterSurface() {
    font_.setPointSizeF(10);
}

PainterSurface::~PainterSurface() = default;

void PainterSurface::impostaScala(double sx, double sy) const {
    // The pending text was printed at the old scale, so its width must be divided by the old sx_.
    if (!stampato_.isEmpty()) {
        x_ += textWidth(stampato_);
        stampato_.clear();
    }
    sx_ = sx;
    sy_ = sy;
    // larghezze_ points into this map; fontCambiato must follow to null it.
    larghezzePerFont_.clear();
    fontCambiato();
}

float PainterSurface::currentX() const {
    if (!stampato_.isEmpty()) {
        x_ += textWidth(stampato_);
        stampato_.clear();
    }
    return x_;
}

void PainterSurface::setCurrentX(float x) {
    x_ = x;
    // An explicit position replaces the pending advance, which currentX would otherwise add to the
    // new x.
    stampato_.clear();
}

const QFontMetricsF& PainterSurface::metriche() const {
    controllaScala();
    if (!metrics_) metrics_ = std::make_unique<QFontMetricsF>(font_, &dispositivo());
    return *metrics_;
}

void PainterSurface::fontCambiato() const {
    metrics_.reset();
    larghezze_ = nullptr;
}

PainterSurface::Larghezze& PainterSurface::larghezze() const {
    if (!larghezze_) {
        // Inserting other fonts does not move a std::map element, so the pointer holds until the
        // map is cleared.
        larghezze_ = &larghezzePerFont_[{font_.family(), font_.pointSizeF(), font_.bold(),
                                         font_.italic(), font_.underline()}];
        if (larghezze_->size() > MaxLarghezze) larghezze_->clear();
    }
    return *larghezze_;
}

void PainterSurface::print(const QString& text) {
    const float x = currentX();
    // A painter begun here resets fontSulPittore_, so this call must come before the test below.
    QPainter& p = pittore();
    controllaScala();
    if (!fontSulPittore_) {
        p.setFont(font_);
        fontSulPittore_ = true;
    }
    p.setPen(colore(fore_));
    // drawText wants the baseline, while y_ is the top of the cell; the ascent is already in
    // pixels and is not scaled.
    p.drawText(QPointF(x * sx_, y_ * sy_ + metriche().ascent()), text);
    stampato_ = text;
}

float PainterSurface::textWidth(const QString& text) const {
    // Must precede larghezze(): its scale check may empty the map and leave an earlier reference
    // dangling.
    const QFontMetricsF& m = metriche();
    Larghezze& l = larghezze();
    auto it = l.constFind(text);
    if (it != l.constEnd()) return *it;
    // Pixels back to twips: at 600 dots per inch sx_ is 600/1440, so 250 pixels make 600 twips.
    const float w = float(m.horizontalAdvance(text) / sx_);
    l.insert(text, w);
    return w;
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
    // normalized() accepts the two corners in either order.
    if (box)
        p.drawRect(QRectF(a, b).normalized());
    else
        p.drawLine(a, b);
}

void PainterSurface::setFontName(const QString& name) {
    // Called for its effect: the pending text is measured in the font it was printed with.
    currentX();
    fontSulPittore_ = false;
    font_.setFamily(name);
    fontCambiato();
}

void PainterSurface::setFontSize(float points) {
    currentX();
    fontSulPittore_ = false;
    // A size of zero or less keeps the current one.
    if (points > 0) font_.setPointSizeF(points);
    fontCambiato();
}

void PainterSurface::setFontBold(bool on) {
    currentX();
    fontSulPittore_ = false;
    font_.setBold(on);
    fontCambiato();
}

void PainterSurface::setFontItalic(bool on) {
    currentX();
    fontSulPittore_ = false;
    font_.setItalic(on);
    fontCambiato();
}

void PainterSurface::setFontUnderline(bool on) {
    currentX();
    fontSulPittore_ = false;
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
