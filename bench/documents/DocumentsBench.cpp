// The whole calculation document of the benchmark job (every sheet, "Compatto", with the three
// text files) and its staircase allocation, recorded into page files as a preview records them;
// the recording against writing the same bytes, line by line, to as many files with plain
// buffered writes.

#include "calc/Allocation.h"
#include "calc/CalcData.h"
#include "calc/Sheets.h"
#include "common/Settings.h"
#include "printing/PageEngine.h"
#include "printing/PageFile.h"

#include "support/BenchmarkJob.h"
#include "support/FakeSurface.h"
#include "support/TempDir.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// Figures of the last recording of one document. Zero pages means that it was not recorded, and
// main then prints nothing for it.
struct Run {
    double meanMs = 0;
    int pages = 0;
    qint64 pageBytes = 0;
    qint64 textBytes = 0;
};
Run prospetto;
Run riparto;
double plainMs = 0;

// The files of a recording of the calculation document, as names and lines.
struct File {
    QString name;
    std::vector<QByteArray> lines;
};

std::vector<File> FilesIn(const QString& folder) {
    std::vector<File> written;
    for (const QFileInfo& f : QDir(folder).entryInfoList(
             {QStringLiteral("~VRK*.Tmp"), QStringLiteral("*.out")}, QDir::Files, QDir::Name)) {
        QFile in(f.filePath());
        if (!in.open(QIODevice::ReadOnly)) std::abort();
        File file{f.fileName(), {}};
        while (!in.atEnd())
            file.lines.push_back(in.readLine());
        written.push_back(std::move(file));
    }
    return written;
}

qint64 FolderBytes(const QString& folder, const QString& pattern) {
    qint64 bytes = 0;
    for (const QFileInfo& f : QDir(folder).entryInfoList({pattern}, QDir::Files))
        bytes += f.size();
    return bytes;
}

// A temporary folder for the page and text files, the benchmark job loaded, and an engine that
// records into page files as a preview does; the files go with it.
struct Recorder {
    Recorder() {
        qputenv("TEMP", temp.path().toLocal8Bit());
        ImpostaCartellaProgramma(temp.path());
        CaricaDatiCalcolo(Module1, bench_support::BenchmarkJob().db());
    }
    ~Recorder() {
        printing::CancellaFilePagina();
        qunsetenv("TEMP");
        ImpostaCartellaProgramma(QString());
    }
    template <typename F>
    void record(F document) {
        e.FilePagina = 1;
        printing::InizioAnteprima(e);
        document(e);
        printing::FineStampa(e);
        e.FilePagina = 0;
    }
    testing_support::TempDir temp;
    testing_support::FakeSurface printer;
    printing::PageEngine e{printer};
};

// Records `document` into page files `state.iterations()` times.
template <typename F>
void Record(benchmark::State& state, Run& run, F document) {
    Recorder r;
    double totalMs = 0;
    int64_t n = 0;
    for (auto _ : state) {
        r.printer.clear();
        const auto start = std::chrono::steady_clock::now();
        r.record(document);
        totalMs +=
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count();
        ++n;
    }
    run.meanMs = totalMs / double(n);
    run.pages = r.e.NumPagina + 1;
    run.pageBytes = FolderBytes(r.temp.path(), QStringLiteral("~VRK*.Tmp"));
    run.textBytes = FolderBytes(r.temp.path(), QStringLiteral("*.out"));
    state.counters["pages"] = run.pages;
}

void CalculationDocument(printing::PageEngine& e) {
    SceltaProspetto scelta;
    scelta.esteso = false;
    StampaProspetto(Module1, e, bench_support::BenchmarkJob().db(), scelta);
}

void BM_CalculationDocument(benchmark::State& state) {
    Record(state, prospetto, CalculationDocument);
}

// The files of one recording of the calculation document, made once whichever benchmarks run
// and in whatever order: the bytes that the plain writes write.
const std::vector<File>& CalculationFiles() {
    static const std::vector<File> files = [] {
        Recorder r;
        r.record(CalculationDocument);
        return FilesIn(r.temp.path());
    }();
    return files;
}
size_t plainFiles = 0;

void BM_PlainBufferedWrites(benchmark::State& state) {
    const std::vector<File>& written = CalculationFiles();
    if (written.empty()) state.SkipWithError("the calculation document wrote no files");
    testing_support::TempDir temp;
    double totalMs = 0;
    int64_t n = 0;
    for (auto _ : state) {
        // New files each time, as a recording makes them; the removal is not timed.
        for (const File& f : written)
            QFile::remove(temp.file(f.name));
        const auto start = std::chrono::steady_clock::now();
        for (const File& f : written) {
            std::FILE* out = std::fopen(temp.file(f.name).toLocal8Bit().constData(), "wb");
            if (!out) std::abort();
            for (const QByteArray& line : f.lines)
                std::fwrite(line.constData(), 1, size_t(line.size()), out);
            std::fclose(out);
        }
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count();
        state.SetIterationTime(ms / 1000.0);
        totalMs += ms;
        ++n;
    }
    plainMs = totalMs / double(n);
    plainFiles = written.size();
    state.counters["files"] = double(written.size());
}

// Leaves keep at false, so the lines held in `written` remain those of the calculation document.
void BM_StaircaseAllocation(benchmark::State& state) {
    SceltaRiparto scelta;
    // The amount is given as text, with a decimal comma.
    scelta.importo = QStringLiteral("123456,78");
    scelta.base = SceltaRiparto::Base::Scala;
    scelta.scala = QStringLiteral("C");
    Record(state, riparto, [&](printing::PageEngine& e) {
        StampaRiparto(Module1, e, bench_support::BenchmarkJob().db(), scelta);
    });
}

BENCHMARK(BM_CalculationDocument)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_PlainBufferedWrites)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseManualTime();
BENCHMARK(BM_StaircaseAllocation)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (prospetto.pages > 0)
        std::printf(
            "calculation document, all sheets, Compatto: %.1f ms, %d pages, "
            "%.1f MB of page files, %.1f MB of text files\n",
            prospetto.meanMs, prospetto.pages, prospetto.pageBytes / 1048576.0,
            prospetto.textBytes / 1048576.0);
    if (plainMs > 0)
        std::printf("plain buffered writes of the same bytes to %zu files: %.1f ms\n", plainFiles,
                    plainMs);
    if (prospetto.pages > 0 && plainMs > 0)
        std::printf("ratio: %.2f (target: at most 4)\n", prospetto.meanMs / plainMs);
    if (riparto.pages > 0)
        std::printf("staircase allocation: %.1f ms, %d pages, %.1f KB of page files\n",
                    riparto.meanMs, riparto.pages, riparto.pageBytes / 1024.0);
    return 0;
}
