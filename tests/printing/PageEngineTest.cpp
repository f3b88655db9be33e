/*
 * Calls the drawing methods of PageEngine on surfaces that record what they receive, then compares
 * positions, texts, fonts and pens. Rows and columns become twips through PassoRiga and
 * PassoColonna, 200 and 84 unless a test changes them, so row 3 and column 2 land at y 600 and x
 * 168. Output goes to the printer by default, to the preview once a zoom and a surface are set,
 * and to a page file while a recording is open. The printer receives the document's font settings
 * in all three cases.
 */
#include "EngineFixture.h"

#include "printing/PageFile.h"

#include <QImage>

using testing_support::EngineTest;
using testing_support::FakeSurface;

namespace {

using PageEngineTest = EngineTest;

// At 10 points the fake's characters are 100 twips wide.
TEST_F(PageEngineTest, LeftTextIsCutFromItsEndToTheMaximumWidth) {
    // larghezza counts columns, and 0 means no limit. Ten columns of 84 make 840 twips, room for
    // eight characters; ten of 80 make 800, where eight fit exactly and are not cut. Half a column
    // is 42 twips and holds none.
    struct Case {
        float passoColonna, larghezza;
        QString testo, atteso;
    } casi[] = {
        {84, 0, QStringLiteral("abcdefghijklmnopqrstuvwxyz"),
         QStringLiteral("abcdefghijklmnopqrstuvwxyz")},
        {84, 10, QStringLiteral("abcdefghij"), QStringLiteral("abcdefgh")},  // 840 twips
        {80, 10, QStringLiteral("abcdefgh"), QStringLiteral("abcdefgh")},    // exactly 800
        {80, 10, QStringLiteral("abcdefghi"), QStringLiteral("abcdefgh")},
        {84, 0.5f, QStringLiteral("ab"), QString()},
    };
    for (const Case& c : casi) {
        // The cases share one printer, so earlier prints must go before the count below can be 1.
        printer.clear();
        e.PassoColonna = c.passoColonna;
        e.StampaTesto(3, 2, c.larghezza, c.testo);
        const auto p = printer.prints();
        // A text cut down to nothing still reaches the surface as one print with an empty string.
        ASSERT_EQ(p.size(), 1u) << c.testo.toStdString();
        EXPECT_EQ(p[0].text, c.atteso);
        EXPECT_FLOAT_EQ(p[0].x, 2 * c.passoColonna);
        EXPECT_FLOAT_EQ(p[0].y, 600);
    }
}

TEST_F(PageEngineTest, CentredAndRightTextsArePlacedOnTheirColumn) {
    e.StampaTestoCentrato(2, 40, 0, QStringLiteral("0123456789"));
    e.StampaTestoDestra(3, 40, 0, QStringLiteral("abc"));
    e.StampaTestoDestra(4, 40, 50, QStringLiteral("abc"));
    e.StampaTestoCentrato(5, 40, 5, QStringLiteral("0123456789"));  // cut to 4, then centred
    const auto p = printer.prints();
    ASSERT_EQ(p.size(), 4u);
    // Column 40 is 3360 twips. Ten characters are 1000 wide, so centring starts them 500 earlier.
    EXPECT_FLOAT_EQ(p[0].x, 2860);
    EXPECT_FLOAT_EQ(p[0].y, 400);
    EXPECT_FLOAT_EQ(p[1].x + printer.textWidth(p[1].text), 3360);
    EXPECT_FLOAT_EQ(p[2].x, 1680 - 300);
    EXPECT_EQ(p[3].text, QStringLiteral("0123"));
    // Five columns are 420 twips and hold four characters. Centring uses the 400 of the cut text,
    // not the 1000 of the full one.
    EXPECT_FLOAT_EQ(p[3].x, 3360 - 200);
}

TEST_F(PageEngineTest, StyledTextSetsItsStyleForItselfOnly) {
    // The document font is made different from the styled one in size and italics, so that the
    // last checks can tell whether it came back.
    e.ImpostaDimensione(9);
    e.ImpostaCorsivo(-1);
    // The style string has one position each for bold, italic and underline, so "101" is bold and
    // underlined. Positions that are absent count as off, as the empty string and "1" show below.
    e.StampaTestoStile(1, 10, 0, 12, 0, QStringLiteral("101"), QStringLiteral("abc"));
    e.StampaTestoStile(1, 10, 0, 12, 1, QString(), QStringLiteral("abc"));
    e.StampaTestoStile(1, 10, 0, 12, 7, QStringLiteral("1"), QStringLiteral("abc"));
    const auto p = printer.prints();
    ASSERT_EQ(p.size(), 3u);
    // The style replaces the document's attributes and does not add to them: the document is
    // italic here, the text is not.
    EXPECT_TRUE(p[0].bold && p[0].underline && !p[0].italic);
    EXPECT_FLOAT_EQ(p[0].fontSize, 12);
    EXPECT_FLOAT_EQ(p[0].x, 840);
    EXPECT_FALSE(p[1].bold || p[1].underline || p[1].italic);
    // At 12 points a character is 120 wide and the text 360. Alignment 1 ends it at the column; 7
    // is treated as centred and starts it 180 before.
    EXPECT_FLOAT_EQ(p[1].x, 840 - 360);
    EXPECT_TRUE(p[2].bold && !p[2].italic);
    EXPECT_FLOAT_EQ(p[2].x, 840 - 180);
    EXPECT_FALSE(printer.fontBold() || printer.fontUnderline());
    EXPECT_TRUE(printer.fontItalic());
    EXPECT_FLOAT_EQ(printer.fontSize(), 9);
}

TEST_F(PageEngineTest, StyledTextOnThePreviewKeepsThePrinterOnTheDocumentFont) {
    inAnteprima(0.5);
    e.ImpostaDimensione(10);
    e.StampaTestoStile(1, 10, 0, 12, 1, QStringLiteral("100"), QStringLiteral("abc"));
    const auto p = preview->prints();
    ASSERT_EQ(p.size(), 1u);
    EXPECT_TRUE(p[0].bold);
    // Zoom scales the font, 12 * 0.5 = 6, but not the position: x stays in document twips and the
    // text still measures 360.
    EXPECT_FLOAT_EQ(p[0].fontSize, 6);
    EXPECT_FLOAT_EQ(p[0].x, 840 - 360);
    EXPECT_TRUE(printer.prints().empty());
    EXPECT_FALSE(preview->fontBold() || printer.fontBold());
    // Afterwards both surfaces are back on the document's 10 points, which is 5 on the preview.
    EXPECT_FLOAT_EQ(preview->fontSize(), 5);
    EXPECT_FLOAT_EQ(printer.fontSize(), 10);
}

TEST_F(PageEngineTest, NumbersAreGroupedByThreeAndEndAtTheColumn) {
    // A blank goes before each full group of three digits left of the decimal point, even with
    // nothing in front of it: "123" becomes " 123", while "12.5" gets none. After a minus sign
    // with one digit in between, "-1234" becomes "-1 234". A decimal comma is drawn as a point.
    struct Case {
        QString numero, atteso;  // "" = nothing drawn
    } casi[] = {
        {QStringLiteral("1234,56"), QStringLiteral("1 234.56")},
        {QStringLiteral("123456"), QStringLiteral(" 123 456")},
        {QStringLiteral("123"), QStringLiteral(" 123")},
        {QStringLiteral("-1234"), QStringLiteral("-1 234")},
        {QStringLiteral("1234567,5"), QStringLiteral("1 234 567.5")},
        {QStringLiteral("12.5"), QStringLiteral("12.5")},
        {QStringLiteral("0"), QString()},
        {QStringLiteral("0,000"), QString()},
        {QString(), QString()},
        {QStringLiteral("   "), QString()},
        {QStringLiteral("abc"), QString()},
    };
    for (const Case& c : casi) {
        printer.clear();
        e.StampaNumero(2, 50, c.numero);
        const auto p = printer.prints();
        // Zero in whatever form, blanks and text that is no number leave the column empty, without
        // even an empty print.
        if (c.atteso.isEmpty()) {
            EXPECT_TRUE(p.empty()) << c.numero.toStdString();
            continue;
        }
        ASSERT_EQ(p.size(), 1u) << c.numero.toStdString();
        EXPECT_EQ(p[0].text, c.atteso);
        // The right edge stands at 50 * 84 = 4200. A leading blank counts in the width, so it
        // moves the start and not the end.
        EXPECT_FLOAT_EQ(p[0].x + printer.textWidth(p[0].text), 4200);
        EXPECT_FLOAT_EQ(p[0].y, 400);
    }
}

TEST_F(PageEngineTest, BoxWithShadowAddsTwoLinesTwiceAsThick) {
    e.DisegnaRiquadro(2, 10, 5, 30, 1, 1);
    const auto box = printer.callsOf(QStringLiteral("box"));
    const auto linee = printer.callsOf(QStringLiteral("line"));
    ASSERT_EQ(box.size(), 1u);
    // The arguments run top row, left column, bottom row, right column, while the recorded corners
    // are x before y.
    EXPECT_FLOAT_EQ(box[0].x, 840);
    EXPECT_FLOAT_EQ(box[0].y, 400);
    EXPECT_FLOAT_EQ(box[0].x2, 2520);
    EXPECT_FLOAT_EQ(box[0].y2, 1000);
    EXPECT_EQ(box[0].drawWidth, 1);
    ASSERT_EQ(linee.size(), 2u);
    // Horizontal at row 5.1 from column 10.35 to 30.1, vertical at column 30.1 from row 2.25.
    EXPECT_NEAR(linee[0].x, 869.4, 1e-3);
    // 5.1 * 200 = 1020, 10.35 * 84 = 869.4, 30.1 * 84 = 2528.4 and 2.25 * 200 = 450. The two lines
    // meet at the lower right corner. A tolerance is needed because these fractions have no exact
    // float form.
    EXPECT_NEAR(linee[0].y, 1020, 1e-3);
    EXPECT_NEAR(linee[0].x2, 2528.4, 1e-3);
    EXPECT_NEAR(linee[0].y2, 1020, 1e-3);
    EXPECT_NEAR(linee[1].x, 2528.4, 1e-3);
    EXPECT_NEAR(linee[1].y, 450, 1e-3);
    EXPECT_NEAR(linee[1].y2, 1020, 1e-3);
    for (const auto& l : linee) {
        EXPECT_EQ(l.drawWidth, 2);
        EXPECT_EQ(l.color, 0);
    }

    // The shadow wants exactly 1. Unlike the font flags, -1 does not switch it on.
    for (int16_t flag : {int16_t(-1), int16_t(0), int16_t(2)}) {
        printer.clear();
        e.DisegnaRiquadro(2, 10, 5, 30, 1, flag);
        EXPECT_EQ(printer.callsOf(QStringLiteral("box")).size(), 1u);
        EXPECT_TRUE(printer.callsOf(QStringLiteral("line")).empty()) << flag;
    }
}

TEST_F(PageEngineTest, PenWidthsAreRoundedAndScaledOnThePreview) {
    inAnteprima(0.2);
    e.LineaOrizzontale(3, 1, 20, 2);
    auto l = preview->callsOf(QStringLiteral("line"));
    ASSERT_EQ(l.size(), 1u);
    // 2 * 0.2 = 0.4 would round to 0, but the preview pen never goes below 1 here. The coordinates
    // that follow are not scaled.
    EXPECT_EQ(l[0].drawWidth, 1);
    EXPECT_FLOAT_EQ(l[0].x, 84);
    EXPECT_FLOAT_EQ(l[0].x2, 1680);
    EXPECT_FLOAT_EQ(l[0].y, 600);
    EXPECT_EQ(printer.drawWidth(), 2);

    inAnteprima(2);
    // The preview width is scaled before it is rounded, 2.5 * 2 = 5; rounding first would give 4.
    e.LineaVerticale(4, 1, 9, 2.5);  // the printer takes 2 (halves to even), the preview 5
    l = preview->callsOf(QStringLiteral("line"));
    ASSERT_EQ(l.size(), 1u);
    EXPECT_EQ(l[0].drawWidth, 5);
    EXPECT_FLOAT_EQ(l[0].x, 336);
    EXPECT_FLOAT_EQ(l[0].y, 200);
    EXPECT_FLOAT_EQ(l[0].y2, 1800);
    EXPECT_EQ(printer.drawWidth(), 2);
    EXPECT_TRUE(printer.callsOf(QStringLiteral("line")).empty());
}

TEST_F(PageEngineTest, FontsFollowTheDocumentOnPrinterAndScaledOnThePreview) {
    inAnteprima(0.5);
    e.ImpostaCarattere(QStringLiteral("Arial"));
    e.ImpostaDimensione(10);
    // Both -1 and 1 turn an attribute on; 0 turns it off.
    e.ImpostaGrassetto(-1);
    e.ImpostaCorsivo(1);
    e.ImpostaSottolineato(0);
    EXPECT_FLOAT_EQ(preview->fontSize(), 5);
    EXPECT_FLOAT_EQ(printer.fontSize(), 10);
    for (FakeSurface* s : {&printer, preview.get()}) {
        EXPECT_EQ(s->fontName(), QStringLiteral("Arial"));
        EXPECT_TRUE(s->fontBold() && s->fontItalic() && !s->fontUnderline());
    }
    // Nothing was recorded: the remembered font is only for recordings.
    EXPECT_TRUE(e.CarNome.isEmpty());
    EXPECT_EQ(e.CarGrassetto, 0);
}

TEST_F(PageEngineTest, RecordingSetsThePrinterAndAppendsTheRecordButDrawsNothing) {
    printing::InizioAnteprima(e);
    e.ImpostaGrassetto(-1);
    e.ImpostaColori(255, 65280);
    e.LineaOrizzontale(1, 2, 3, 3);
    e.StampaTesto(1, 1, 0, QStringLiteral("x"));
    // The recording has to be ended before its page file is read back.
    printing::FineStampa(e);
    EXPECT_TRUE(printer.fontBold());
    EXPECT_EQ(e.CarGrassetto, -1);
    EXPECT_EQ(printer.fillColor(), 255);
    EXPECT_EQ(printer.foreColor(), 65280);
    EXPECT_EQ(printer.drawWidth(), 3);
    EXPECT_TRUE(printer.drawings().isEmpty());
    // A record is a code followed by tab-separated fields. Numbers carry a blank or minus in front
    // and a blank behind, texts stand bare. The codes here are 12 bold, 14 colours, 31 horizontal
    // line and 21 left-aligned text.
    EXPECT_EQ(contenuto(printing::NomeFilePagina(0)), QByteArray(" 12 \t-1 \r\n"
                                                                 " 14 \t 255 \t 65280 \r\n"
                                                                 " 31 \t 1 \t 2 \t 3 \t 3 \r\n"
                                                                 " 21 \t 1 \t 1 \t 0 \tx\r\n"));
}

TEST_F(PageEngineTest, TextsTakeTheForeColourLinesStayBlack) {
    // The first colour is the fill, the second the text. Red sits in the low byte.
    e.ImpostaColori(0xFF0000, 0x0000FF);
    e.StampaTesto(1, 1, 0, QStringLiteral("rosso"));
    e.LineaOrizzontale(2, 1, 5, 1);
    EXPECT_EQ(printer.prints().at(0).color, 0x0000FF);
    EXPECT_EQ(printer.callsOf(QStringLiteral("line")).at(0).color, 0);
    EXPECT_EQ(printer.fillColor(), 0xFF0000);
}

TEST_F(PageEngineTest, PicturesArePaintedIntoTheirRectangleAndMissingOnesAreLeftOut) {
    QImage img(4, 3, QImage::Format_RGB32);
    img.fill(Qt::red);
    const QString file = temp.file(QStringLiteral("logo.png"));
    ASSERT_TRUE(img.save(file));
    // Here the order is row, left column, right column, bottom row, unlike the box: 20 * 84 = 1680
    // and 5 * 200 = 1000.
    e.StampaImmagine(2, 10, 20, 5, file);
    e.StampaImmagine(2, 10, 20, 5, temp.file(QStringLiteral("manca.png")));
    // A folder given as the picture is passed over like a missing file, without an error.
    e.StampaImmagine(2, 10, 20, 5, temp.path());
    const auto p = printer.callsOf(QStringLiteral("picture"));
    ASSERT_EQ(p.size(), 1u);
    EXPECT_FLOAT_EQ(p[0].x, 840);
    EXPECT_FLOAT_EQ(p[0].y, 400);
    EXPECT_FLOAT_EQ(p[0].x2, 1680);
    EXPECT_FLOAT_EQ(p[0].y2, 1000);
    EXPECT_EQ(p[0].text, QStringLiteral("4x3"));
}

TEST_F(PageEngineTest, PreviewWithoutASurfaceIsAnErrorNotACrash) {
    // A zoom other than 0 alone selects the preview, even when no surface has been given.
    e.Zoom = 0.5;
    EXPECT_ANY_THROW(e.StampaTesto(1, 1, 0, QStringLiteral("x")));
}

TEST(Incrementa, AddsTheStep) {
    float riga = 7;
    // The step is added in place through a reference, and a fractional step moves by part of a
    // row.
    printing::PageEngine::Incrementa(riga, 1);
    printing::PageEngine::Incrementa(riga, 0.5f);
    EXPECT_FLOAT_EQ(riga, 8.5f);
}

}  // namespace
