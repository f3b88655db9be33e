#pragma once

// What the printer and the preview picture share: a QPainter on a device, positions in twips
// scaled to device pixels, the font measured on that device.

#include "printing/Surface.h"

#include <QFont>
#include <QHash>
#include <QString>

#include <map>
#include <memory>

class QFontMetricsF;
class QPaintDevice;
class QPainter;

namespace printing {

class PainterSurface : public Surface {
public:
    ~PainterSurface() override;

    float currentX() const override;
    float currentY() const override { return y_; }
    void setCurrentX(float x) override;
    void setCurrentY(float y) override { y_ = y; }
    void print(const QString& text) override;
    float textWidth(const QString& text) const override;
    float textHeight(const QString& text) const override;
    void line(float x1, float y1, float x2, float y2, Colore color, bool box) override;
    void setDrawWidth(int width) override { drawWidth_ = width < 1 ? 1 : width; }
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

protected:
    PainterSurface();
    // The painter, active on the device.
    virtual QPainter& pittore() = 0;
    virtual const QPaintDevice& dispositivo() const = 0;
    // Device pixels per twip; the device's resolution or size has changed.
    void impostaScala(double sx, double sy) const;
    // Called before every measure and drawing: a device whose resolution can change under the
    // surface sets its scale again here.
    virtual void controllaScala() const {}
    // The painter has begun anew on its device and holds none of the surface's settings.
    void pittoreAzzerato() { fontSulPittore_ = false; }

private:
    const QFontMetricsF& metriche() const;
    void fontCambiato() const;

    // The fonts of a document are few and their texts repeat (figures, heads, names), so the
    // width of a text is measured once per font and device scale.
    struct ChiaveFont {
        QString famiglia;
        double punti;
        bool grassetto, corsivo, sottolineato;
        bool operator<(const ChiaveFont& o) const;
    };
    using Larghezze = QHash<QString, float>;
    Larghezze& larghezze() const;

    QFont font_;
    mutable std::unique_ptr<QFontMetricsF> metrics_;
    mutable std::map<ChiaveFont, Larghezze> larghezzePerFont_;
    mutable Larghezze* larghezze_ = nullptr;
    mutable double sx_ = 1, sy_ = 1;
    // The painter's font is font_.
    bool fontSulPittore_ = false;
    // A print leaves the current position past its text; the width is measured only when the
    // position is asked for.
    mutable float x_ = 0;
    mutable QString stampato_;
    float y_ = 0;
    int drawWidth_ = 1;
    Colore fill_ = 0, fore_ = 0;
};

}  // namespace printing
