/*
 * Compares two ways of printing the same random document: drawn straight on a fake surface, and
 * recorded to page files that are then replayed on another. The seed fixes the document, so
 * documento() can be run twice and the two lists of drawing calls must match one by one, in order.
 * Sixty seeds vary the operations, their arguments and the decimal separator. The separator and
 * TEMP belong to the whole process, so they are set for the test and put back after the loop.
 */
#include "EngineFixture.h"

#include "common/Globals.h"
#include "printing/PageFile.h"
#include "printing/WordWrap.h"

#include <QImage>

#include <functional>
#include <random>

using testing_support::FakeSurface;
using testing_support::TempDir;

namespace {

using namespace printing;

// Taking the array by reference lets N be deduced from it. Each call draws one number, and C++
// leaves open the order in which the arguments of one call are evaluated, so a seed stands for one
// document within a build but may give another with a different compiler.
template <typename T, size_t N>
const T& uno(std::mt19937& caso, const T (&valori)[N]) {
    return valori[caso() % N];
}

// A random document of a few pages that uses every operation with awkward arguments.
void documento(PageEngine& e, uint32_t seme, const QString& immagine) {
    std::mt19937 caso(seme);
    // Values such as 0.1f and 3.3f have no exact binary form, so a recording that rounded them
    // could move a drawing on replay.
    const float righe[] = {0, 1, 2.5f, 12.25f, 80, 3.3f};
    const float colonne[] = {0, 3.5f, 40, 0.1f, 120};
    const float larghezze[] = {0, 5, 10.5f, 2};
    const QString testi[] = {QString(),
                             QStringLiteral("abc"),
                             QStringLiteral("a\tb"),
                             QStringLiteral("àèìòù €"),
                             QStringLiteral("riga\r\ndue"),
                             QStringLiteral("  spazi  "),
                             QStringLiteral("Totale generale")};
    const QString numeri[] = {
        QStringLiteral("1234,56"),     QStringLiteral("0"),   QString(),
        QStringLiteral("-98765.4321"), QStringLiteral("abc"), QStringLiteral(" 12 3"),
        QStringLiteral("1000")};
    const QString stili[] = {QString(), QStringLiteral("1"), QStringLiteral("101"),
                             QStringLiteral(" 11"), QStringLiteral("abc")};
    const QString caratteri[] = {QStringLiteral("Arial"), QStringLiteral("Times New Roman"),
                                 QStringLiteral("Courier New")};
    const float dimensioni[] = {9, 10.5f, 12, 8};
    const float spessori[] = {0.5f, 1, 2, 2.5f, 3};
    const int16_t flag[] = {-1, 0, 1};
    const double colori[] = {0, 255, 16777215, 12.5};
    const float passiRiga[] = {200, 240, 300}, passiColonna[] = {84, 144, 100};

    e.PassoRiga = 200;
    e.PassoColonna = 84;
    e.ImpostaCarattere(QStringLiteral("Times New Roman"));
    e.ImpostaDimensione(9);
    e.ImpostaGrassetto(0);
    // The page state carries no colours: a document that uses them sets them first.
    e.ImpostaColori(0, 0);
    ScriviStatoPagina(e);
    // Between 40 and 119 operations.
    const int operazioni = 40 + int(caso() % 80);
    for (int i = 0; i < operazioni; ++i) {
        // Cases 0 to 17 are one operation each; 18, 19 and 20 fall to the default, which prints a
        // plain text at column 1 and so comes up three times as often as any single case.
        switch (caso() % 21) {
            case 0:
                e.StampaTesto(uno(caso, righe), uno(caso, colonne), uno(caso, larghezze),
                              uno(caso, testi));
                break;
            case 1:
                e.StampaTestoCentrato(uno(caso, righe), uno(caso, colonne), uno(caso, larghezze),
                                      uno(caso, testi));
                break;
            case 2:
                e.StampaTestoDestra(uno(caso, righe), uno(caso, colonne), caso() % 2 ? 0 : 12.5f,
                                    uno(caso, testi));
                break;
            case 3:
                // The flag runs from -1 to 2. The cast to int comes before the subtraction because
                // the generator's numbers are unsigned, and 0 - 1 would wrap round.
                e.StampaTestoStile(uno(caso, righe), uno(caso, colonne), uno(caso, larghezze),
                                   uno(caso, dimensioni), int16_t(int(caso() % 4) - 1),
                                   uno(caso, stili), uno(caso, testi));
                break;
            case 4:
                e.StampaNumero(uno(caso, righe), uno(caso, colonne), uno(caso, numeri));
                break;
            case 5:
                e.LineaOrizzontale(uno(caso, righe), uno(caso, colonne), uno(caso, colonne),
                                   uno(caso, spessori));
                break;
            case 6:
                e.LineaVerticale(uno(caso, colonne), uno(caso, righe), uno(caso, righe),
                                 uno(caso, spessori));
                break;
            case 7:
                e.DisegnaRiquadro(uno(caso, righe), uno(caso, colonne), uno(caso, righe),
                                  uno(caso, colonne), uno(caso, spessori), uno(caso, flag));
                break;
            case 8:
                // About half the images name a file that does not exist, and the replay must treat
                // it just as the direct print does.
                e.StampaImmagine(uno(caso, righe), uno(caso, colonne), 10, 4,
                                 caso() % 2 ? immagine : QStringLiteral("/manca.png"));
                break;
            case 9:
                e.ImpostaColori(uno(caso, colori), uno(caso, colori));
                break;
            case 10:
                e.ImpostaCarattere(uno(caso, caratteri));
                break;
            case 11:
                e.ImpostaDimensione(uno(caso, dimensioni));
                break;
            case 12:
                e.ImpostaGrassetto(uno(caso, flag));
                break;
            case 13:
                e.ImpostaSottolineato(uno(caso, flag));
                break;
            case 14:
                e.ImpostaCorsivo(uno(caso, flag));
                break;
            case 15:
                // The steps are plain assignments, so the page state is written again after them
                // to carry the new values into the recording.
                e.PassoRiga = uno(caso, passiRiga);
                e.PassoColonna = uno(caso, passiColonna);
                ScriviStatoPagina(e);
                break;
            case 16: {
                // The paragraph function changes both the row and the text, so each call gets
                // fresh variables; whatever does not fit by row + 3 is dropped.
                float riga = uno(caso, righe);
                QString testo = QStringLiteral(
                    "Il presente elaborato riporta le tabelle\r\n\r\n"
                    "millesimali dell'edificio");
                StampaParagrafo(e, uno(caso, colonne), 20, riga, riga + 3, testo,
                                int16_t(caso() % 4));
                break;
            }
            case 17:
                NuovaPagina(e);
                break;
            default:
                e.StampaTesto(uno(caso, righe), 1, 0, uno(caso, testi));
                break;
        }
    }
    NuovaPagina(e);
}

TEST(RecordReplay, ARecordedDocumentReplaysTheCallsOfTheDirectOne) {
    TempDir temp;
    const QByteArray oldTemp = qgetenv("TEMP");
    qputenv("TEMP", temp.path().toUtf8());
    QImage img(3, 2, QImage::Format_RGB32);
    img.fill(Qt::blue);
    const QString immagine = temp.file(QStringLiteral("logo.png"));
    ASSERT_TRUE(img.save(immagine));

    for (uint32_t seme = 1; seme <= 60; ++seme) {
        // Every other document is recorded in an Italian locale, with decimal commas.
        SepDecimale = seme % 2 ? QStringLiteral(",") : QStringLiteral(".");
        // A new surface and engine for each seed keep the fonts, colours and steps of one document
        // from reaching the next.
        FakeSurface direttaStampante;
        PageEngine diretta(direttaStampante);
        documento(diretta, seme, immagine);
        FineStampa(diretta);

        FakeSurface stampante;
        PageEngine registrata(stampante);
        // FilePagina must be on before InizioAnteprima and stay on until FineStampa, so that the
        // whole document is recorded; it is turned off before StampaPagine, which then draws on
        // the surface.
        registrata.FilePagina = 1;
        InizioAnteprima(registrata);
        documento(registrata, seme, immagine);
        FineStampa(registrata);
        registrata.FilePagina = 0;
        // Recording must draw nothing, and the surface is emptied afterwards so that the list
        // compared below comes from the replay alone.
        EXPECT_TRUE(stampante.drawings().isEmpty());
        stampante.clear();
        // NumPagina is one less than the number of pages, so the last page to print is NumPagina +
        // 1.
        StampaPagine(registrata, 1, int16_t(registrata.NumPagina + 1));

        const QStringList attese = direttaStampante.drawings(), avute = stampante.drawings();
        // Two empty lists would also be equal, so a document must have drawn something for the
        // comparison to count. The sizes are compared first because the loop indexes both lists by
        // the length of one.
        ASSERT_GT(attese.size(), 5);
        ASSERT_EQ(avute.size(), attese.size()) << "seed " << seme;
        for (int i = 0; i < attese.size(); ++i)
            ASSERT_EQ(avute[i], attese[i]) << "seed " << seme << " call " << i;
    }
    SepDecimale = QStringLiteral(".");
    if (oldTemp.isNull())
        qunsetenv("TEMP");
    else
        qputenv("TEMP", oldTemp);
}

}  // namespace
