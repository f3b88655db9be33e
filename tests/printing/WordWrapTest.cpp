/*
 * Checks how StampaParagrafo breaks a text into lines and aligns them, and that ContaRighe counts
 * the same lines. Both take the text by reference and consume it; StampaParagrafo also moves the
 * row on and, when it passes the last row, leaves the unprinted rest in the string, so a caller
 * prints page after page until the string is empty. Alignment 1 is right, 2 centred and 3
 * justified. The fake surface gives every character the same width, 100 twips at 10 points, so
 * expected positions can be worked out by counting characters.
 */
#include "EngineFixture.h"

#include "printing/WordWrap.h"

#include "platform/RuntimeError.h"

#include <random>

using testing_support::EngineTest;
using testing_support::FakeSurface;

namespace {

using namespace printing;

// At 10 points and PassoColonna 100 every character of the fake is one column wide.
class WordWrapTest : public EngineTest {
protected:
    WordWrapTest() { e.PassoColonna = 100; }

    // parole(1, 3) gives "w01 w02 w03". Two digits keep each word three characters long, so a
    // width of 8 holds two words with their blanks.
    static QString parole(int prima, int ultima) {
        QStringList w;
        for (int i = prima; i <= ultima; ++i)
            w << QStringLiteral("w%1").arg(i, 2, 10, QLatin1Char('0'));
        return w.join(u' ');
    }
    // The texts printed on each row, in order.
    static QStringList testiPerRiga(const FakeSurface& s) {
        // A new entry starts when y differs from the print before, and pieces on the same row are
        // joined with a bar: a justified line of two prints reads "aaa  bbb |ccc".
        QStringList out;
        float riga = -1;
        for (const auto& p : s.prints()) {
            if (p.y != riga || out.isEmpty())
                out << p.text;
            else
                out.last() += u'|' + p.text;
            riga = p.y;
        }
        return out;
    }
};

TEST_F(WordWrapTest, EmptyTextPrintsNothing) {
    float riga = 7;
    QString testo;
    StampaParagrafo(e, 5, 20, riga, 30, testo, 3);
    EXPECT_FLOAT_EQ(riga, 7);
    EXPECT_TRUE(testo.isEmpty());
    // Empty text does not even reach the surface to be measured.
    EXPECT_TRUE(printer.calls.empty());
}

TEST_F(WordWrapTest, LastLinesStartAtTheColumnWhateverTheAlignment) {
    for (int16_t allineamento = 0; allineamento <= 3; ++allineamento) {
        printer.clear();
        float riga = 7;
        // Three paragraphs of one line each, so each line is the last of its paragraph. The empty
        // one still takes a row and is printed as a single blank.
        QString testo = QStringLiteral("a\r\n\r\nb");
        StampaParagrafo(e, 5, 20, riga, 30, testo, allineamento);
        EXPECT_FLOAT_EQ(riga, 10);
        EXPECT_TRUE(testo.isEmpty());
        const auto p = printer.prints();
        ASSERT_EQ(p.size(), 3u) << allineamento;
        const QString attesi[] = {QStringLiteral("a "), QStringLiteral(" "), QStringLiteral("b ")};
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(p[i].text, attesi[i]);
            EXPECT_FLOAT_EQ(p[i].x, 500);
            EXPECT_FLOAT_EQ(p[i].y, (7 + i) * 200);
        }
    }
}

TEST_F(WordWrapTest, JustifiedLinesEndAtTheRightEdgeAndTheLastLineIsLeft) {
    float riga = 1;
    QString testo = QStringLiteral("aaa bbb ccc ddd eee fff ggg hhh iii jjj kkk");
    // The line runs from 500 to 2750 twips. Five words with single blanks take 1900 of the 2250,
    // which leaves the 350 to share; the last word is printed apart, ending at the edge, and its
    // gap takes up the 50 that make no whole blank.
    StampaParagrafo(e, 5, 22.5, riga, 30, testo, 3);
    EXPECT_FLOAT_EQ(riga, 4);
    // 350 twips to share: three blanks, into the first three gaps.
    EXPECT_EQ(testiPerRiga(printer),
              (QStringList{QStringLiteral("aaa  bbb  ccc  ddd |eee"),
                           QStringLiteral("fff  ggg  hhh  iii |jjj"), QStringLiteral("kkk ")}));
    const auto p = printer.prints();
    ASSERT_EQ(p.size(), 5u);
    EXPECT_FLOAT_EQ(p[0].x, 500);
    EXPECT_FLOAT_EQ(p[1].x + printer.textWidth(p[1].text), 2750);
    EXPECT_FLOAT_EQ(p[3].x + printer.textWidth(p[3].text), 2750);
    EXPECT_FLOAT_EQ(p[4].x, 500);
}

TEST_F(WordWrapTest, RightAndCentredLinesAreAlignedWithTheirTrailingBlank) {
    float riga = 1;
    QString testo = QStringLiteral("aaa bbb ccc");
    StampaParagrafo(e, 5, 8, riga, 30, testo, 1);
    // The first call has used up the text and moved the row, so both are set again.
    riga = 1;
    testo = QStringLiteral("aaa bbb ccc");
    StampaParagrafo(e, 5, 8, riga, 30, testo, 2);
    const auto p = printer.prints();
    ASSERT_EQ(p.size(), 4u);
    EXPECT_EQ(p[0].text, QStringLiteral("aaa bbb "));
    // The right edge is (5 + 8) x 100 = 1300 twips. The text is 800 wide and so starts at 400,
    // left of its own column at 500.
    EXPECT_FLOAT_EQ(p[0].x, 1200 - 800);  // ends one column before the right edge
    EXPECT_EQ(p[1].text, QStringLiteral("ccc "));
    EXPECT_FLOAT_EQ(p[1].x, 500);
    // The middle of the line is 500 + 800 / 2 = 900 twips, and half of the 800 twips of text lies
    // to its left.
    EXPECT_FLOAT_EQ(p[2].x, 900 - 400);
    EXPECT_FLOAT_EQ(p[3].x, 500);
}

TEST_F(WordWrapTest, AParagraphStoppedAtTheLastRowGoesOnWhereItStopped) {
    // Two words a line: 20 lines, then 10, then one.
    const QString testo0 =
        parole(1, 40) + QStringLiteral("\r\n") + parole(41, 60) + QStringLiteral("\r\nfine");
    QString testo = testo0;
    float riga = 7;
    // Rows 7 to 30 hold 24 lines: the 20 of the first paragraph and 4 of the second, up to w48.
    // The rest starts at w49, with a blank after the last word of the interrupted paragraph, and
    // the row ends one past the last.
    StampaParagrafo(e, 0, 8, riga, 30, testo, 0);
    EXPECT_FLOAT_EQ(riga, 31);
    EXPECT_EQ(printer.prints().size(), 24u);
    EXPECT_EQ(printer.prints().back().y, 30 * 200);
    EXPECT_EQ(testo, parole(49, 60) + QStringLiteral(" \r\nfine"));

    riga = 7;
    // The 12 words left make 6 lines and "fine" one more, so the row goes from 7 to 14. The fake
    // was not cleared, so the prints of both calls can be joined and compared with the whole text.
    StampaParagrafo(e, 0, 8, riga, 30, testo, 0);
    EXPECT_FLOAT_EQ(riga, 14);
    EXPECT_TRUE(testo.isEmpty());
    QStringList stampate;
    for (const auto& p : printer.prints())
        stampate << p.text.split(u' ', Qt::SkipEmptyParts);
    EXPECT_EQ(stampate.join(u' '), parole(1, 60) + QStringLiteral(" fine"));

    QString copia = testo0;
    int16_t conteggio = 0;
    ContaRighe(e, 8, copia, conteggio);
    EXPECT_EQ(conteggio, 31);
    EXPECT_TRUE(copia.isEmpty());
}

TEST_F(WordWrapTest, AParagraphEndingOnTheLastRowHandsBackTheNextOne) {
    // The 48 words fill exactly 24 rows, so the break is used up with its paragraph and the rest
    // starts at the next word, with no empty line in front.
    QString testo = parole(1, 48) + QStringLiteral("\r\n") + parole(49, 50);
    float riga = 7;
    StampaParagrafo(e, 0, 8, riga, 30, testo, 3);
    EXPECT_FLOAT_EQ(riga, 31);
    EXPECT_EQ(testo, parole(49, 50));
}

TEST_F(WordWrapTest, BelowTheLastRowNothingIsPrintedAndTheTextComesBackWhole) {
    const QString testo0 = parole(1, 9) + QStringLiteral("\r\n\r\nx");
    QString testo = testo0;
    float riga = 31;
    StampaParagrafo(e, 0, 8, riga, 30, testo, 3);
    EXPECT_FLOAT_EQ(riga, 31);
    // With no line printed the text is not rebuilt: it has no blank added, unlike a paragraph
    // stopped halfway.
    EXPECT_EQ(testo, testo0);
    EXPECT_TRUE(printer.prints().empty());
}

TEST_F(WordWrapTest, CountsLinesAndParagraphs) {
    // A closing line break adds no line, but a break alone counts as one. When the column step or
    // the width is 0 the line has no width to wrap to, and each paragraph is one line: 40 words,
    // an empty paragraph and 3 words count as 3.
    struct Case {
        float passoColonna, larghezza;
        QString testo;
        int16_t righe;
    } casi[] = {
        {100, 1000, QStringLiteral("uno due\r\ntre quattro\r\ncinque\r\nsei sette\r\notto"), 5},
        {100, 1000, QStringLiteral("uno due\r\ntre quattro\r\ncinque\r\nsei sette\r\notto\r\n"), 5},
        {100, 1000, QString(), 0},
        {100, 1000, QStringLiteral("\r\n"), 1},
        {100, 8, parole(1, 9), 5},
        {0, 8, parole(1, 40) + QStringLiteral("\r\n\r\n") + parole(1, 3), 3},
        {100, 0, QStringLiteral("lunghissima parola\r\nx"), 2},
    };
    for (const Case& c : casi) {
        e.PassoColonna = c.passoColonna;
        QString testo = c.testo;
        // Starting from -1 shows that the counter is reset by the call, even for an empty text
        // that counts 0.
        int16_t conteggio = -1;
        ContaRighe(e, c.larghezza, testo, conteggio);
        EXPECT_EQ(conteggio, c.righe) << c.testo.toStdString();
        EXPECT_TRUE(testo.isEmpty());
    }
}

TEST_F(WordWrapTest, CountingPastTheSixteenBitRangeIsAnOverflow) {
    const QString riga = QStringLiteral("x\r\n");
    // One line for each "x", so this text reaches the largest 16-bit count and the next one goes a
    // single line past it, which raises error 6.
    QString testo = riga.repeated(32767);
    int16_t conteggio = 0;
    ContaRighe(e, 1000, testo, conteggio);
    EXPECT_EQ(conteggio, 32767);

    testo = riga.repeated(32768);
    try {
        ContaRighe(e, 1000, testo, conteggio);
        FAIL() << "no error, count " << conteggio;
    } catch (const platform::RuntimeError& err) {
        EXPECT_EQ(err.number(), 6);
    }
}

TEST_F(WordWrapTest, AJustifiedLineStopsAddingBlanksAfterAThousandProbes) {
    const QString x(600, u'x'), y(600, u'y'), z(600, u'z');
    // The first two words and their blank are 1201 characters of the 1300 wanted. The gap lies
    // after 600 characters and comes round again only after another lap of about 1200, past the
    // limit, so a single blank is added.
    QString testo = x + u' ' + y + u' ' + z;
    float riga = 1;
    // 99 blanks are wanted, but the one gap is met once in the first 1000 probes.
    StampaParagrafo(e, 0, 1300, riga, 30, testo, 3);
    const auto p = printer.prints();
    ASSERT_EQ(p.size(), 3u);
    EXPECT_EQ(p[0].text, x + QStringLiteral("  "));
    EXPECT_EQ(p[1].text, y);
    EXPECT_FLOAT_EQ(p[1].x + printer.textWidth(y), 130000);
    EXPECT_EQ(p[2].text, z + u' ');
}

TEST_F(WordWrapTest, AWordWiderThanTheLineStandsAloneFromTheColumn) {
    for (int16_t allineamento = 0; allineamento <= 3; ++allineamento) {
        printer.clear();
        float riga = 1;
        QString testo = QStringLiteral("ab cdefghijkl mn op");
        StampaParagrafo(e, 2, 6, riga, 30, testo, allineamento);
        const auto p = printer.prints();
        ASSERT_GE(p.size(), 3u);
        // Ten letters do not fit six columns, yet the word is neither cut nor aligned: it starts
        // at column 2, 200 twips, even though it is not the last line.
        EXPECT_EQ(p[1].text, QStringLiteral("cdefghijkl "));
        EXPECT_FLOAT_EQ(p[1].x, 200);
        EXPECT_FLOAT_EQ(riga, 4);
    }
}

TEST_F(WordWrapTest, LinesAreMeasuredOnThePrinterWhileDrawingOnThePreview) {
    FakeSurface altra(1.0);  // measures the zoomed font: half as wide as the printer
    e.Zoom = 0.5;
    e.DestAnteprima = &altra;
    // The size is set after the preview is attached, so that the preview receives the zoomed font.
    e.ImpostaDimensione(10);
    float riga = 1;
    QString testo = QStringLiteral("aaa bbb ccc");
    // Measured on the preview, the 11 characters would take 550 of the 800 twips and stay on one
    // line; the break after "bbb" shows that the printer's measure decides.
    StampaParagrafo(e, 0, 8, riga, 30, testo, 0);
    EXPECT_EQ(testiPerRiga(altra),
              (QStringList{QStringLiteral("aaa bbb "), QStringLiteral("ccc ")}));
    EXPECT_TRUE(printer.prints().empty());
}

// Whatever the text and width: every call prints or hands back less, the counter agrees with
// the lines printed, and without a width every paragraph is one line.
TEST_F(WordWrapTest, PageLoopsEndAndTheCounterAgreesForAnyText) {
    // The fixed seed gives the same texts on every run, so a failure can be repeated.
    std::mt19937 caso(20240611);
    const QString pezzi[] = {QStringLiteral(" "),
                             QStringLiteral("  "),
                             QStringLiteral("\r\n"),
                             QStringLiteral("a"),
                             QStringLiteral("bb"),
                             QStringLiteral("ccccccc"),
                             QStringLiteral("dddddddddddddddddd"),
                             QStringLiteral("\t")};
    for (int prova = 0; prova < 300; ++prova) {
        QString testo0;
        const int n = int(caso() % 40);
        for (int i = 0; i < n; ++i)
            testo0 += pezzi[caso() % std::size(pezzi)];
        const float larghezze[] = {0, 1, 3, 7.5f, 12, 40};
        const float larghezza = larghezze[caso() % std::size(larghezze)];
        const int16_t allineamento = int16_t(caso() % 4);

        QString copia = testo0;
        int16_t conteggio = 0;
        ContaRighe(e, larghezza, copia, conteggio);

        printer.clear();
        QString testo = testo0;
        int chiamate = 0, righe = 0;
        // The limit of 1000 calls turns an endless loop into a failure of the check after it.
        while (!testo.isEmpty() && chiamate < 1000) {
            ++chiamate;
            const QString prima = testo;
            float riga = 1;
            StampaParagrafo(e, 0, larghezza, riga, 4, testo, allineamento);
            // Each page has rows 1 to 4, and the row starts at 1, so its advance is the number of
            // lines printed.
            const int stampate = int(riga) - 1;
            ASSERT_TRUE(stampate > 0 || testo.size() < prima.size())
                << "text " << testo0.toStdString() << " width " << larghezza;
            righe += stampate;
        }
        ASSERT_TRUE(testo.isEmpty());
        EXPECT_EQ(conteggio, righe) << testo0.toStdString() << " width " << larghezza;
        if (larghezza == 0) {
            // Each break closes a paragraph, and a text that does not end in a break has one more:
            // "a\r\nbb" gives 2, "a\r\n" gives 1.
            int paragrafi = testo0.isEmpty() ? 0 : int(testo0.count(QStringLiteral("\r\n")));
            if (!testo0.isEmpty() && !testo0.endsWith(QStringLiteral("\r\n"))) ++paragrafi;
            EXPECT_EQ(conteggio, paragrafi) << testo0.toStdString();
        }
    }
}

}  // namespace
