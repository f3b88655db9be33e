/*
 * Paints with vector calls on a 32 by 32 grid and scales the painter for each size, so one set of
 * coordinates serves pixmaps from 16 to 256 pixels. The building goes down first and the pie then
 * covers its lower right corner.
 */
#include "shell/ProgramIcon.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

const QColor Contorno(60, 60, 60);

void disegnaQuote(QPainter& p) {
    const QRectF torta(15, 15, 16, 16);
    p.setPen(QPen(Contorno, 1));
    p.setBrush(Qt::white);
    p.drawEllipse(torta);
    p.setBrush(QColor(40, 90, 170));
    // Angles are in sixteenths of a degree and negative spans run clockwise: blue goes from 90 to
    // -35, yellow from there to -130, and the other 140 degrees stay white.
    p.drawPie(torta, 90 * 16, -125 * 16);
    p.setBrush(QColor(230, 170, 40));
    p.drawPie(torta, -35 * 16, -95 * 16);
}

QPixmap immagine(int lato) {
    QPixmap pm(lato, lato);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(lato / 32.0, lato / 32.0);
    p.translate(-3, 0);
    DisegnaEdificio(p);
    // Takes back the shift that moved only the building left to make room for the pie.
    p.translate(3, 0);
    disegnaQuote(p);
    return pm;
}

}  // namespace

void DisegnaEdificio(QPainter& p) {
    p.setPen(QPen(Contorno, 1.5));
    p.setBrush(QColor(225, 205, 170));
    p.drawRect(QRectF(7.5, 9.5, 17, 19));
    QPainterPath tetto;
    tetto.moveTo(5, 10);
    tetto.lineTo(16, 3);
    tetto.lineTo(27, 10);
    tetto.closeSubpath();
    p.setBrush(QColor(170, 60, 40));
    p.drawPath(tetto);
    p.setBrush(QColor(120, 170, 220));
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 2; ++c)
            p.drawRect(QRectF(10.5 + c * 7, 12.5 + r * 5, 4, 3));
}

QIcon IconaProgramma() {
    QIcon icona;
    for (int lato : {16, 24, 32, 48, 64, 128, 256})
        icona.addPixmap(immagine(lato));
    return icona;
}
