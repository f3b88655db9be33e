/*
 * Checks the surface that draws a page as a picture, both driven by PageEngine and called
 * directly. The fixture gives the engine and the preview the same A4 sheet of 11900 x 16840 twips;
 * rows and columns become twips (200 to a row, 84 to a column), then pixels, which the tests read
 * back from immagine(). A printer surface with the same font stands beside it, so that text
 * measures can be compared.
 */
#include "printing/PageEngine.h"
#include "printing/PreviewSurface.h"
#include "printing/PrinterSurface.h"

#include <gtest/gtest.h>

#include <QPageSize>
#include <QPrinter>

namespace {

using namespace printing;

// A page of A4 on a picture of 600 x 850 pixels, zoomed as on a 96 dpi screen.
class PreviewSurfaceTest : public ::testing::Test {
protected:
    PreviewSurfaceTest() : printer(QPrinter::HighResolution), stampante(printer), e(stampante) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setFullPage(true);
        e.LarghezzaPagina = 11900;
        e.AltezzaPagina = 16840;
        // A width of 600 pixels at 96 dpi is 9000 twips, so the zoom is 9000 / 11900, about 0.756.
        // Zoom and DestAnteprima are set before the font, because ImpostaDimensione hands the
        // preview a size already multiplied by the zoom.
        e.Zoom = 600 * 1440.0 / 96 / 11900;
        preview.imposta(QSize(600, 850), 11900, 16840, e.Zoom);
        e.DestAnteprima = &preview;
        e.PassoRiga = 200;
        e.PassoColonna = 84;
        e.ImpostaCarattere(QStringLiteral("Times New Roman"));
        e.ImpostaDimensione(9);
    }
    static bool scuro(const QImage& img, int x, int y) { return qGray(img.pixel(x, y)) < 128; }

    // The order of declaration matters: stampante is built on printer and e on stampante, so each
    // must exist before the next.
    QPrinter printer;
    PrinterSurface stampante;
    PreviewSurface preview;
    PageEngine e;
};

TEST_F(PreviewSurfaceTest, DrawsInTwipsOfThePageScaledToThePicture) {
    e.LineaOrizzontale(40, 10, 130, 2);  // y = 8000 twips: pixel 8000 x 850 / 16840 = 403.8
    e.LineaVerticale(70, 10, 30, 1);     // x = 5880 twips: pixel 296.5
    const QImage img = preview.immagine();
    // A line at 403.8 may darken either of two pixel rows, so one dark pixel is enough; the checks
    // six pixels away bound its place and thickness.
    EXPECT_TRUE(scuro(img, 300, 404) || scuro(img, 300, 403));
    EXPECT_FALSE(scuro(img, 300, 398));
    EXPECT_FALSE(scuro(img, 300, 410));
    EXPECT_TRUE(scuro(img, 296, 150) || scuro(img, 297, 150));
    EXPECT_FALSE(scuro(img, 290, 150));
    EXPECT_FALSE(scuro(img, 38, 404));  // the line starts at column 10: pixel 42
    EXPECT_TRUE(scuro(img, 46, 404) || scuro(img, 46, 403));
}

TEST_F(PreviewSurfaceTest, ZoomedFontsMeasureLikeThePrintersFont) {
    EXPECT_NEAR(preview.fontSize(), 9 * e.Zoom, 1e-4);
    EXPECT_FLOAT_EQ(stampante.fontSize(), 9);
    const QString t = QStringLiteral("Tabelle millesimali di proprietà generale");
    const float sullaStampante = stampante.textWidth(t), sullAnteprima = preview.textWidth(t);
    EXPECT_GT(sullaStampante, 2000);
    // Both widths are in twips of the page: the preview's font is smaller by the zoom, but so is
    // its page, and the ratio stays near 1.
    EXPECT_NEAR(sullAnteprima / sullaStampante, 1.0, 0.08);
    EXPECT_NEAR(preview.textHeight(t) / stampante.textHeight(t), 1.0, 0.15);
}

TEST_F(PreviewSurfaceTest, ThePrinterMeasuresInTwipsWhateverItsResolution) {
    const QString t = QStringLiteral("Consistenza ragguagliata");
    const float prima = stampante.textWidth(t);
    printer.setResolution(300);
    EXPECT_NEAR(stampante.textWidth(t) / prima, 1.0, 0.03);
    EXPECT_NEAR(stampante.textWidth(QStringLiteral("M")), 9 * 20 * 0.833, 20);
}

TEST_F(PreviewSurfaceTest, TextIsDrawnBelowItsPosition) {
    e.ImpostaDimensione(20);
    e.StampaTesto(10, 20, 0, QStringLiteral("MMMMMMMM"));  // top-left at 1680, 2000 twips
    const QImage img = preview.immagine();
    // The corner falls at pixel 84, 100. Twenty points zoomed by 0.756 are about 20 pixels high,
    // so the text must fit a box of 200 x 30 below and to the right of it.
    const int x0 = int(1680 * 600 / 11900.0), y0 = int(2000 * 850 / 16840.0);
    int scuri = 0, fuori = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (scuro(img, x, y)) {
                if (x >= x0 && y >= y0 && y < y0 + 30 && x < x0 + 200)
                    ++scuri;
                else
                    ++fuori;
            }
    EXPECT_GT(scuri, 50);
    EXPECT_EQ(fuori, 0);
}

TEST_F(PreviewSurfaceTest, APrintLeavesThePositionPastItsTextInTheFontItWasPrintedIn) {
    const QString uno = QStringLiteral("Millesimi"), due = QStringLiteral(" generali");
    const float larghezzaUno = preview.textWidth(uno), larghezzaDue = preview.textWidth(due);
    preview.setCurrentX(1000);
    preview.setCurrentY(500);
    preview.print(uno);
    preview.print(due);
    // The font changes before the position is read, so a position worked out late, with the new
    // font, would come out too far right.
    preview.setFontSize(preview.fontSize() * 3);
    preview.setFontBold(true);
    EXPECT_FLOAT_EQ(preview.currentX(), 1000 + larghezzaUno + larghezzaDue);
    // A width is the new font's, not one remembered from the font before.
    EXPECT_GT(preview.textWidth(uno), 2.5 * larghezzaUno);
    preview.setFontSize(preview.fontSize() / 3);
    preview.setFontBold(false);
    EXPECT_FLOAT_EQ(preview.textWidth(uno), larghezzaUno);
}

TEST_F(PreviewSurfaceTest, SettingUpAgainClearsThePicture) {
    e.DisegnaRiquadro(5, 5, 20, 50, 3, 1);
    // Half the pixels with half the zoom still show the whole page.
    preview.imposta(QSize(300, 425), 11900, 16840, e.Zoom / 2);
    const QImage img = preview.immagine();
    EXPECT_EQ(img.size(), QSize(300, 425));
    for (int y = 0; y < img.height(); y += 5)
        for (int x = 0; x < img.width(); x += 5)
            ASSERT_FALSE(scuro(img, x, y));
}

}  // namespace
