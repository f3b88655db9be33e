#pragma once

// ImpostaAnteprima: sizes the preview picture to the printer page's proportions inside its
// window and makes it the engine's drawing destination.

#include <QSizeF>

#include <cstdint>

namespace printing {

class PageEngine;
class PreviewSurface;

// The window's outer size and the height of its tool band, in twips.
struct FinestraAnteprima {
    double larghezza = 0;
    double altezza = 0;
    double altezzaBarra = 0;
};

// Ends the printer's document, takes the printer page as LarghezzaPagina x AltezzaPagina, fits
// the page into 0.8 of the window below its tool band, sets Zoom, multiplies size and Zoom by
// `ingrandimento`, and clears `superficie` to a white page of that size. Returns the size of
// the picture in twips.
QSizeF ImpostaAnteprima(PageEngine& e, PreviewSurface& superficie, const FinestraAnteprima& f,
                        int16_t ingrandimento);

}  // namespace printing
