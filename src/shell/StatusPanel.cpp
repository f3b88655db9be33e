/*
 * Replaces QLabel's painting of the text, which would clip a long message, with a shortened copy
 * fitted at each repaint. Measuring and drawing share rettangoloTesto(), so the text that was
 * fitted is the text that fits.
 */
#include "shell/StatusPanel.h"

#include <QPainter>
#include <QStyle>

QRect PannelloStato::rettangoloTesto() const {
    // The indent a framed QLabel gives its text, so the panel reads as the others do.
    const int rientro = indent() >= 0      ? indent()
                        : frameWidth() > 0 ? fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2
                                           : 0;
    // The indent counts on the left only, while the margin is taken from all four sides.
    return contentsRect().adjusted(margin() + rientro, margin(), -margin(), -margin());
}

QString PannelloStato::testoMostrato() const {
    return fontMetrics().elidedText(text(), Qt::ElideMiddle, rettangoloTesto().width());
}

void PannelloStato::paintEvent(QPaintEvent*) {
    QPainter p(this);
    drawFrame(&p);
    style()->drawItemText(&p, rettangoloTesto(),
                          QStyle::visualAlignment(layoutDirection(), alignment()), palette(),
                          isEnabled(), testoMostrato(), foregroundRole());
}
