#include "shell/ProgramIcon.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

// On a 64 by 64 grid, scaled to the picture's size.
void disegna(QPainter& p) {
    const QColor contorno(50, 50, 60);
    p.setPen(QPen(contorno, 2));
    p.setBrush(QColor(225, 205, 170));
    p.drawRect(QRectF(8, 18, 36, 42));
    QPainterPath tetto;
    tetto.moveTo(4, 20);
    tetto.lineTo(26, 5);
    tetto.lineTo(48, 20);
    tetto.closeSubpath();
    p.setBrush(QColor(170, 60, 40));
    p.drawPath(tetto);
    p.setPen(QPen(contorno, 1.2));
    p.setBrush(QColor(120, 170, 220));
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 3; ++c)
            p.drawRect(QRectF(12.5 + c * 11, 23.5 + r * 9, 6, 5));

    const QRectF torta(30, 30, 32, 32);
    p.setPen(QPen(contorno, 2));
    p.setBrush(Qt::white);
    p.drawEllipse(torta);
    p.setBrush(QColor(40, 90, 170));
    p.drawPie(torta, 90 * 16, -125 * 16);
    p.setBrush(QColor(230, 170, 40));
    p.drawPie(torta, -35 * 16, -95 * 16);
}

QPixmap immagine(int lato) {
    QPixmap pm(lato, lato);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(lato / 64.0, lato / 64.0);
    disegna(p);
    return pm;
}

}  // namespace

QIcon IconaProgramma() {
    QIcon icona;
    for (int lato : {16, 24, 32, 48, 64, 128, 256})
        icona.addPixmap(immagine(lato));
    return icona;
}
