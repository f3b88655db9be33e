/*
 * Fits the page to the available width first and falls back on the height when the result is too
 * tall, then passes the enlarged picture size in pixels and the matching zoom to the surface.
 */
#include "printing/PreviewLayout.h"

#include "platform/Twips.h"
#include "printing/PageEngine.h"
#include "printing/PreviewSurface.h"

#include <QSize>

#include <cmath>

namespace printing {

QSizeF ImpostaAnteprima(PageEngine& e, PreviewSurface& superficie, const FinestraAnteprima& f,
                        int16_t ingrandimento) {
    e.Stampante().endDoc();
    e.DestAnteprima = &superficie;
    e.LarghezzaPagina = std::round(e.Stampante().pageWidth());
    e.AltezzaPagina = std::round(e.Stampante().pageHeight());

    const double disponibileL = 0.8 * f.larghezza;
    const double disponibileA = 0.8 * (f.altezza - f.altezzaBarra);
    double larghezza = disponibileL;
    double altezza = disponibileL * e.AltezzaPagina / e.LarghezzaPagina;
    // Page 12000 x 16000, available 8000 x 6400: the height would be 10667, so the picture becomes
    // 4800 x 6400 and Zoom 0.4.
    if (altezza > disponibileA) {
        altezza = disponibileA;
        larghezza = disponibileA * e.LarghezzaPagina / e.AltezzaPagina;
    }
    e.Zoom = larghezza / e.LarghezzaPagina;

    larghezza *= ingrandimento;
    altezza *= ingrandimento;
    // Zoom grows with the size, so it stays picture width over page width.
    e.Zoom *= ingrandimento;

    const QSize pixel(int(std::lround(larghezza / platform::TwipsPerPixelX())),
                      int(std::lround(altezza / platform::TwipsPerPixelY())));
    superficie.imposta(pixel, e.LarghezzaPagina, e.AltezzaPagina, e.Zoom);
    return {larghezza, altezza};
}

}  // namespace printing
