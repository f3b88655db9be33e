// The page picture fitted into the preview window: proportions of the printer page, 0.8 of the
// window below the tool band, Zoom, and the double magnification.

#include "printing/PageEngine.h"
#include "printing/PreviewLayout.h"
#include "printing/PreviewSurface.h"

#include "support/FakeSurface.h"

#include <gtest/gtest.h>

namespace {

using printing::FinestraAnteprima;

struct CasoLayout {
    const char* nome;
    FinestraAnteprima finestra;
    int16_t ingrandimento;
    double larghezza, altezza, zoom;
};

// Printer page 11906 x 16838 twips; every figure worked out by hand from the window.
const CasoLayout casi[] = {
    // 0.8 x 12000 = 9600 wide would be 13578 high: the height 0.8 x (9000 - 375) = 6900
    // limits, the width is about 4879 and Zoom about 0.41.
    {"height limits", {12000, 9000, 375}, 1, 4878.9286, 6900, 0.4097874},
    {"height limits, double size",
     {12000, 9000, 375},
     2,
     2 * 6900 * 11906.0 / 16838,
     13800,
     2 * 6900.0 / 16838},
    // 0.8 x 6000 = 4800 wide is 6788.4 high, below 0.8 x (20000 - 375) = 15700.
    {"width limits", {6000, 20000, 375}, 1, 4800, 4800 * 16838.0 / 11906, 4800.0 / 11906},
};

TEST(ImpostaAnteprima, FitsThePrinterPageIntoTheWindowBelowItsToolBand) {
    for (const CasoLayout& c : casi) {
        SCOPED_TRACE(c.nome);
        testing_support::FakeSurface printer(1.0, 11906, 16838);
        printing::PageEngine e(printer);
        printing::PreviewSurface superficie;
        const QSizeF s = printing::ImpostaAnteprima(e, superficie, c.finestra, c.ingrandimento);
        EXPECT_NEAR(s.width(), c.larghezza, 1e-3);
        EXPECT_NEAR(s.height(), c.altezza, 1e-6);
        EXPECT_NEAR(e.Zoom, c.zoom, 1e-6);
        EXPECT_EQ(e.LarghezzaPagina, 11906);
        EXPECT_EQ(e.AltezzaPagina, 16838);
        EXPECT_EQ(e.DestAnteprima, &superficie);
        EXPECT_EQ(superficie.pageWidth(), 11906);
        ASSERT_FALSE(printer.callsOf(QStringLiteral("endDoc")).empty())
            << "the printer's document is ended first";
    }
}

}  // namespace
