// Recording a long document into page files, and replaying single pages onto a preview picture.

#include "printing/PageEngine.h"
#include "printing/PageFile.h"
#include "printing/PreviewSurface.h"
#include "printing/PrinterSurface.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QPageSize>
#include <QPrinter>
#include <QTemporaryDir>

#include <cstdlib>
#include <memory>

namespace {

using namespace printing;

constexpr int Pagine = 300;
constexpr int RighePerPagina = 80;

// Shared by both benchmarks, so whatever one of them leaves set in the engine is what the next one
// starts from.
struct Banco {
    Banco() : printer(QPrinter::HighResolution), stampante(printer), e(stampante) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setFullPage(true);
        printer.setOutputFileName(cartella.filePath(QStringLiteral("bench.pdf")));
        // Set while the object is built, before a recording can start, and for the whole process:
        // code that asks for TEMP from here on gets this folder.
        qputenv("TEMP", cartella.path().toUtf8());
    }

    // A calculation sheet's worth of text: 80 lines a page, each a reference, a description and
    // two figures.
    void registra() {
        // FilePagina goes to 1 before InizioAnteprima and back to 0 after FineStampa, so the whole
        // recording runs between the two settings.
        e.FilePagina = 1;
        InizioAnteprima(e);
        e.PassoRiga = 200;
        e.PassoColonna = 84;
        e.ImpostaCarattere(QStringLiteral("Times New Roman"));
        e.ImpostaDimensione(9);
        e.ImpostaGrassetto(0);
        ScriviStatoPagina(e);
        for (int p = 0; p < Pagine; ++p) {
            for (int r = 0; r < RighePerPagina; ++r) {
                const float riga = float(r + 2);
                // The four kinds of call take equal turns: 20 of each on a page, 24000 calls in a
                // document of 300 pages.
                switch (r % 4) {
                    case 0:
                        e.StampaTesto(riga, 3, 0, QStringLiteral("Unità immobiliare A-%1").arg(r));
                        break;
                    case 1:
                        e.StampaTestoCentrato(riga, 70, 30,
                                              QStringLiteral("Appartamento piano %1").arg(p));
                        break;
                    case 2:
                        e.StampaNumero(riga, 110,
                                       QStringLiteral("%1,%2").arg(p * 37 + r).arg(r % 1000));
                        break;
                    default:
                        e.StampaTestoDestra(riga, 135, 0, QStringLiteral("%1.125").arg(r * 13));
                        break;
                }
            }
            NuovaPagina(e);
        }
        FineStampa(e);
        e.FilePagina = 0;
    }

    // Declaration order is construction order: the folder gives the printer its file name, the
    // printer goes to stampante, and stampante goes to the engine. Reordering these members would
    // hand over objects not yet built.
    QTemporaryDir cartella;
    QPrinter printer;
    PrinterSurface stampante;
    PageEngine e;
};

Banco& banco() {
    // Built at the first call, which comes from a running benchmark and so after main has created
    // the application object. It is not deleted, so no Qt member is destroyed at exit after that
    // object has gone.
    static Banco* b = new Banco;
    return *b;
}

void BM_Registra300PagineDa80Righe(benchmark::State& state) {
    Banco& b = banco();
    for (auto _ : state) {
        b.registra();
        benchmark::DoNotOptimize(b.e.NumPagina);
    }
    state.counters["pagine"] = b.e.NumPagina + 1;
}
BENCHMARK(BM_Registra300PagineDa80Righe)->Unit(benchmark::kMillisecond);

void BM_RiproduciUnaPaginaSuAnteprima600x850(benchmark::State& state) {
    Banco& b = banco();
    // Recorded outside the loop, so the time measured is that of the replay alone.
    b.registra();
    PreviewSurface anteprima;
    b.e.LarghezzaPagina = b.stampante.pageWidth();
    b.e.AltezzaPagina = b.stampante.pageHeight();
    // The scale that fits the page into 600 pixels: 600 x 1440 / 96 is 9000, so a page width of
    // 12000 would give 0.75.
    b.e.Zoom = 600 * 1440.0 / 96 / b.e.LarghezzaPagina;
    b.e.DestAnteprima = &anteprima;
    int pagina = 0;
    for (auto _ : state) {
        anteprima.imposta(QSize(600, 850), b.e.LarghezzaPagina, b.e.AltezzaPagina, b.e.Zoom);
        b.e.NumPagina = int16_t(pagina);
        RiproduciPagina(b.e);
        benchmark::DoNotOptimize(anteprima.immagine().constBits());
        // 37 and 300 share no factor, so the jumps (0, 37, ... 296, 33) reach each page once
        // before one repeats, and neighbouring pages are not replayed in a row.
        pagina = (pagina + 37) % Pagine;
    }
    // The engine outlives the local anteprima, so its pointer must be cleared before this function
    // returns.
    b.e.Zoom = 0;
    b.e.DestAnteprima = nullptr;
}
BENCHMARK(BM_RiproduciUnaPaginaSuAnteprima600x850)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Must come before the application object, which picks its platform when constructed. A value
    // already in the environment is kept.
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
