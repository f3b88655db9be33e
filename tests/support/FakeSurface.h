#pragma once

// A drawing surface with known text metrics that records every call, so that layouts can be
// checked to the twip.
//
// Metrics: every character is (font size x 10 / scale) twips wide and a text is
// (font size x 20 / scale) twips high; so at 10 points "abc" is 300 twips wide. Give a surface
// that stands for the preview picture the engine's Zoom as its scale: the zoomed font then
// measures like the printer's, as on the real preview.

#include "printing/Surface.h"

#include <QImage>
#include <QString>
#include <QStringList>

#include <vector>

namespace testing_support {

class FakeSurface : public printing::Surface {
public:
    struct Call {
        QString op;            // "print", "line", "box", "picture", "newPage", "endDoc",
                               // or the name of a setter ("setFontName", ...)
        float x = 0, y = 0;    // print: the current position; line, box, picture: corner
        float x2 = 0, y2 = 0;  // line, box: the other corner; picture: width, height
        QString text;          // print: the text; setters: the value as text
        // The state in force when the call was made.
        QString fontName;
        float fontSize = 0;
        bool bold = false, italic = false, underline = false;
        int drawWidth = 1;
        printing::Colore color = 0;  // print: fore colour; line, box: the line's colour
        printing::Colore fill = 0;
    };

    explicit FakeSurface(double scale = 1.0, float pageWidth = 11900, float pageHeight = 16840)
        : scale_(scale), pageWidth_(pageWidth), pageHeight_(pageHeight) {}

    std::vector<Call> calls;

    // The drawing calls (print, line, box, picture, newPage, endDoc), each with the state that
    // it draws with, one text line each: two surfaces that drew the same output give equal lists.
    QStringList drawings() const {
        QStringList out;
        for (const Call& c : calls) {
            if (c.op.startsWith(QLatin1String("set"))) continue;
            QString d = c.op;
            if (c.op == QLatin1String("print"))
                d += QStringLiteral(" %1,%2 [%3] %4/%5/%6%7%8 col=%9")
                         .arg(double(c.x), 0, 'f', 3)
                         .arg(double(c.y), 0, 'f', 3)
                         .arg(c.text, c.fontName)
                         .arg(double(c.fontSize), 0, 'f', 3)
                         .arg(QChar(c.bold ? u'B' : u'-'), QChar(c.italic ? u'I' : u'-'),
                              QChar(c.underline ? u'U' : u'-'))
                         .arg(c.color);
            else if (c.op != QLatin1String("newPage") && c.op != QLatin1String("endDoc"))
                d += QStringLiteral(" %1,%2 %3,%4")
                         .arg(double(c.x), 0, 'f', 3)
                         .arg(double(c.y), 0, 'f', 3)
                         .arg(double(c.x2), 0, 'f', 3)
                         .arg(double(c.y2), 0, 'f', 3) +
                     (c.op == QLatin1String("picture")
                          ? QStringLiteral(" [%1]").arg(c.text)
                          : QStringLiteral(" pen=%1 col=%2").arg(c.drawWidth).arg(c.color));
            out << d;
        }
        return out;
    }
    // The calls named `op`.
    std::vector<Call> callsOf(const QString& op) const {
        std::vector<Call> out;
        for (const Call& c : calls)
            if (c.op == op) out.push_back(c);
        return out;
    }
    std::vector<Call> prints() const { return callsOf(QStringLiteral("print")); }
    void clear() { calls.clear(); }

    float currentX() const override { return x_; }
    float currentY() const override { return y_; }
    void setCurrentX(float x) override { x_ = x; }
    void setCurrentY(float y) override { y_ = y; }

    void print(const QString& text) override {
        Call c = state(QStringLiteral("print"));
        c.x = x_;
        c.y = y_;
        c.text = text;
        c.color = fore_;
        calls.push_back(c);
        x_ += textWidth(text);
    }
    float textWidth(const QString& text) const override {
        return float(text.size() * double(size_) * 10.0 / scale_);
    }
    float textHeight(const QString&) const override { return float(double(size_) * 20.0 / scale_); }

    void line(float x1, float y1, float x2, float y2, printing::Colore color, bool box) override {
        Call c = state(box ? QStringLiteral("box") : QStringLiteral("line"));
        c.x = x1;
        c.y = y1;
        c.x2 = x2;
        c.y2 = y2;
        c.color = color;
        calls.push_back(c);
    }
    void setDrawWidth(int width) override {
        drawWidth_ = width < 1 ? 1 : width;
        setter(QStringLiteral("setDrawWidth"), QString::number(width));
    }
    int drawWidth() const override { return drawWidth_; }
    void setFillColor(printing::Colore color) override {
        fill_ = color;
        setter(QStringLiteral("setFillColor"), QString::number(color));
    }
    printing::Colore fillColor() const override { return fill_; }
    void setForeColor(printing::Colore color) override {
        fore_ = color;
        setter(QStringLiteral("setForeColor"), QString::number(color));
    }
    printing::Colore foreColor() const override { return fore_; }

    void setFontName(const QString& name) override {
        name_ = name;
        setter(QStringLiteral("setFontName"), name);
    }
    QString fontName() const override { return name_; }
    void setFontSize(float points) override {
        size_ = points;
        setter(QStringLiteral("setFontSize"), QString::number(double(points)));
    }
    float fontSize() const override { return size_; }
    void setFontBold(bool on) override {
        bold_ = on;
        setter(QStringLiteral("setFontBold"), QString::number(on));
    }
    bool fontBold() const override { return bold_; }
    void setFontItalic(bool on) override {
        italic_ = on;
        setter(QStringLiteral("setFontItalic"), QString::number(on));
    }
    bool fontItalic() const override { return italic_; }
    void setFontUnderline(bool on) override {
        underline_ = on;
        setter(QStringLiteral("setFontUnderline"), QString::number(on));
    }
    bool fontUnderline() const override { return underline_; }

    void paintPicture(const QImage& picture, float x, float y, float width, float height) override {
        Call c = state(QStringLiteral("picture"));
        c.x = x;
        c.y = y;
        c.x2 = width;
        c.y2 = height;
        c.text = QStringLiteral("%1x%2").arg(picture.width()).arg(picture.height());
        calls.push_back(c);
    }

    float pageWidth() const override { return pageWidth_; }
    float pageHeight() const override { return pageHeight_; }
    void newPage() override { calls.push_back(state(QStringLiteral("newPage"))); }
    void endDoc() override { calls.push_back(state(QStringLiteral("endDoc"))); }

private:
    Call state(const QString& op) const {
        Call c;
        c.op = op;
        c.fontName = name_;
        c.fontSize = size_;
        c.bold = bold_;
        c.italic = italic_;
        c.underline = underline_;
        c.drawWidth = drawWidth_;
        c.fill = fill_;
        return c;
    }
    void setter(const QString& op, const QString& value) {
        Call c = state(op);
        c.text = value;
        calls.push_back(c);
    }

    double scale_;
    float pageWidth_, pageHeight_;
    float x_ = 0, y_ = 0;
    int drawWidth_ = 1;
    printing::Colore fill_ = 0, fore_ = 0;
    QString name_;
    float size_ = 10;
    bool bold_ = false, italic_ = false, underline_ = false;
};

}  // namespace testing_support
