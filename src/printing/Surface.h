#pragma once

// The one drawing surface the page engine draws on: the printer, the preview picture, or a
// recording fake in tests. Positions and text sizes are in twips of the page (1440 per inch),
// pen widths in device pixels, font sizes in points, colours as longs (0x00BBGGRR).

#include <QString>

#include <cstdint>

class QImage;

namespace printing {

using Colore = int32_t;

class Surface {
public:
    virtual ~Surface() = default;

    // Where the next print starts: the top-left corner of the text cell.
    virtual float currentX() const = 0;
    virtual float currentY() const = 0;
    virtual void setCurrentX(float x) = 0;
    virtual void setCurrentY(float y) = 0;

    // Prints `text` at the current position without a line end; currentX moves past the text.
    virtual void print(const QString& text) = 0;
    // The width and the height of `text` in the current font.
    virtual float textWidth(const QString& text) const = 0;
    virtual float textHeight(const QString& text) const = 0;

    // A line from (x1, y1) to (x2, y2), or with `box` the outline of the rectangle with those
    // corners.
    virtual void line(float x1, float y1, float x2, float y2, Colore color, bool box) = 0;
    // Whole pixels, at least 1.
    virtual void setDrawWidth(int width) = 0;
    virtual int drawWidth() const = 0;
    virtual void setFillColor(Colore color) = 0;
    virtual Colore fillColor() const = 0;
    // The colour of the text that follows.
    virtual void setForeColor(Colore color) = 0;
    virtual Colore foreColor() const = 0;

    virtual void setFontName(const QString& name) = 0;
    virtual QString fontName() const = 0;
    virtual void setFontSize(float points) = 0;
    virtual float fontSize() const = 0;
    virtual void setFontBold(bool on) = 0;
    virtual bool fontBold() const = 0;
    virtual void setFontItalic(bool on) = 0;
    virtual bool fontItalic() const = 0;
    virtual void setFontUnderline(bool on) = 0;
    virtual bool fontUnderline() const = 0;

    // Paints `picture` scaled into the rectangle (x, y, width, height).
    virtual void paintPicture(const QImage& picture, float x, float y, float width,
                              float height) = 0;

    // The page in twips, whole numbers: the whole sheet, its top-left corner the origin.
    virtual float pageWidth() const = 0;
    virtual float pageHeight() const = 0;
    // Page control; the preview picture ignores both.
    virtual void newPage() = 0;
    virtual void endDoc() = 0;
};

}  // namespace printing
