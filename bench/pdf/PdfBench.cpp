// The whole document of the benchmark job (cover page, report, every sheet, "Esteso") printed
// into a PDF through the program's printer surface, against a bare loop that draws the same
// texts, lines and boxes, in the same fonts and at the same places, with a plain QPainter on a
// QPdfWriter of the same resolution. The items of the bare loop are recorded once, on a
// surface that measures with the printer and writes down what the engine asks it to draw.

#include "calc/CalcData.h"
#include "calc/CoverAndReport.h"
#include "calc/Sheets.h"
#include "common/Settings.h"
#include "printing/PageEngine.h"
#include "printing/PageFile.h"
#include "printing/PrinterSurface.h"

#include "support/BenchmarkJob.h"
#include "support/TempDir.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <tuple>
#include <vector>

namespace {

// Dots per inch, shared by the printer, the recorder's scale and the bare writer. They have to
// agree, or the recorded positions would land elsewhere on the bare page.
constexpr int Resolution = 600;

// The program's printer when it writes a PDF.
void SetUpPrinter(QPrinter& p, const QString& file) {
    p.setOutputFormat(QPrinter::PdfFormat);
    p.setResolution(Resolution);
    p.setPageSize(QPageSize(QPageSize::A4));
    // Puts the origin at the corner of the paper, which the bare writer matches with zero margins.
    p.setFullPage(true);
    p.setOutputFileName(file);
}

// One thing drawn on a page, in device pixels.
struct Item {
    // Page marks a page break; the fields for place, text and pen mean nothing for it.
    enum Kind { Text, Line, Box, Page };
    explicit Item(Kind k) : kind(k) {}
    Kind kind;
    int font = -1;  // index into Recorder::fonts
    QPointF a, b;   // text: the baseline origin; line, box: the corners
    QString text;
    int pen = 1;
    QColor color;
};

// Forwards everything to the printer surface (so that the engine measures and places texts as
// it does when it prints) and writes down what is drawn, with the font it is drawn in.
class Recorder : public printing::Surface {
public:
    // The engine works in units of 1/1440 inch, so the scale is 600 / 1440: a position of 1440
    // becomes pixel 600. Surface and device are held by reference and must outlive the recorder.
    explicit Recorder(printing::PrinterSurface& s, const QPaintDevice& device)
        : s_(s), device_(device), scale_(Resolution / 1440.0) {}

    std::vector<Item> items;
    // fonts and ascents grow together in font(), so one index serves both.
    std::vector<QFont> fonts;
    std::vector<double> ascents;

    float currentX() const override { return s_.currentX(); }
    float currentY() const override { return s_.currentY(); }
    void setCurrentX(float x) override { s_.setCurrentX(x); }
    void setCurrentY(float y) override { s_.setCurrentY(y); }
    void print(const QString& text) override {
        Item it(Item::Text);
        // font() has to come before the position is worked out, because it adds the ascent of a
        // font not met before.
        it.font = font();
        // The engine's position is the top of the text, while QPainter::drawText wants the
        // baseline, hence the ascent: at y = 1440 with an ascent of 50 pixels, the text is drawn
        // at 650.
        it.a = QPointF(s_.currentX() * scale_, s_.currentY() * scale_ + ascents[it.font]);
        it.text = text;
        it.color = colour(s_.foreColor());
        items.push_back(it);
        // The text is not passed on to the surface, so the move to its right end, which the engine
        // relies on for what follows, is made here.
        s_.setCurrentX(s_.currentX() + s_.textWidth(text));
    }
    float textWidth(const QString& text) const override { return s_.textWidth(text); }
    float textHeight(const QString& text) const override { return s_.textHeight(text); }
    void line(float x1, float y1, float x2, float y2, printing::Colore color, bool box) override {
        Item it(box ? Item::Box : Item::Line);
        it.a = QPointF(x1 * scale_, y1 * scale_);
        it.b = QPointF(x2 * scale_, y2 * scale_);
        // Pen width is taken at the moment of drawing, as the engine may change it before the next
        // line.
        it.pen = s_.drawWidth();
        it.color = colour(color);
        items.push_back(it);
    }
    // Settings live in the wrapped surface alone. Measuring, the getters and font() read them
    // there, so each change has to be passed on.
    void setDrawWidth(int width) override { s_.setDrawWidth(width); }
    int drawWidth() const override { return s_.drawWidth(); }
    void setFillColor(printing::Colore c) override { s_.setFillColor(c); }
    printing::Colore fillColor() const override { return s_.fillColor(); }
    void setForeColor(printing::Colore c) override { s_.setForeColor(c); }
    printing::Colore foreColor() const override { return s_.foreColor(); }
    void setFontName(const QString& name) override { s_.setFontName(name); }
    QString fontName() const override { return s_.fontName(); }
    void setFontSize(float points) override { s_.setFontSize(points); }
    float fontSize() const override { return s_.fontSize(); }
    void setFontBold(bool on) override { s_.setFontBold(on); }
    bool fontBold() const override { return s_.fontBold(); }
    void setFontItalic(bool on) override { s_.setFontItalic(on); }
    bool fontItalic() const override { return s_.fontItalic(); }
    void setFontUnderline(bool on) override { s_.setFontUnderline(on); }
    bool fontUnderline() const override { return s_.fontUnderline(); }
    void paintPicture(const QImage&, float, float, float, float) override {}
    float pageWidth() const override { return s_.pageWidth(); }
    float pageHeight() const override { return s_.pageHeight(); }
    // Noted but not forwarded: the scratch printer stays on its first page.
    void newPage() override { items.emplace_back(Item::Page); }
    // Ignored, because BM_BarePainterLoop ends the scratch document itself once the engine is
    // gone.
    void endDoc() override {}

private:
    // Red is in the lowest byte: 0x0000FF is red and 0xFF0000 is blue.
    static QColor colour(printing::Colore c) {
        return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
    }
    // Gives the index of the font now set on the surface, adding it the first time its name, size
    // and three styles occur together. The first font gets 0, and later texts in it get 0 again
    // without another QFont.
    int font() {
        const auto key = std::make_tuple(s_.fontName(), s_.fontSize(), s_.fontBold(),
                                         s_.fontItalic(), s_.fontUnderline());
        auto it = index_.find(key);
        if (it != index_.end()) return it->second;
        QFont f(s_.fontName());
        f.setPointSizeF(s_.fontSize());
        f.setBold(s_.fontBold());
        f.setItalic(s_.fontItalic());
        f.setUnderline(s_.fontUnderline());
        fonts.push_back(f);
        // Measured against the printer device, so the ascent is in pixels of the printing
        // resolution and not of the screen.
        ascents.push_back(QFontMetricsF(f, &device_).ascent());
        return index_[key] = int(fonts.size()) - 1;
    }

    printing::PrinterSurface& s_;
    const QPaintDevice& device_;
    double scale_;
    std::map<std::tuple<QString, float, bool, bool, bool>, int> index_;
};

// Filled by the two benchmarks and read by main; a mean of zero means that its benchmark has not
// run.
struct Figures {
    double programMs = 0;
    double bareMs = 0;
    int pages = 0;
    qint64 programBytes = 0;
    qint64 bareBytes = 0;
};
Figures figures;

testing_support::TempDir& Folder() {
    static testing_support::TempDir temp;
    return temp;
}

// ZENFA_BENCH_PDF_DIR names a folder where the two PDFs are left, to be compared.
void Keep(const QString& pdf) {
    const QString folder = qEnvironmentVariable("ZENFA_BENCH_PDF_DIR");
    if (folder.isEmpty()) return;
    const QString copy = QDir(folder).filePath(QFileInfo(pdf).fileName());
    // QFile::copy does not overwrite, so a PDF left by an earlier run has to go first.
    QFile::remove(copy);
    QFile::copy(pdf, copy);
}

// The documents as the thousandths window prints them, every sheet and "Esteso".
void Documents(printing::PageEngine& e) {
    // The three parts go through one engine into one document, which FineStampa ends. Module1 must
    // be loaded by then, which Prepare sees to.
    StampaPrimaPagina(Module1, e);
    StampaRelazione(Module1, e);
    SceltaProspetto scelta;
    scelta.esteso = true;
    StampaProspetto(Module1, e, bench_support::BenchmarkJob().db(), scelta);
    printing::FineStampa(e);
}

// Both benchmarks call this before their timing starts; the flag lets whichever comes first load
// the job and the other reuse it.
void Prepare() {
    static bool done = false;
    if (done) return;
    done = true;
    ImpostaCartellaProgramma(Folder().path());
    CaricaDatiCalcolo(Module1, bench_support::BenchmarkJob().db());
}

template <typename F>
double MeanMs(benchmark::State& state, F f) {
    double total = 0;
    int64_t n = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        f();
        total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                     .count();
        ++n;
    }
    return total / double(n);
}

void BM_PrintDocumentsThroughThePrinter(benchmark::State& state) {
    Prepare();
    const QString pdf = Folder().file(QStringLiteral("programma.pdf"));
    figures.programMs = MeanMs(state, [&] {
        // Printer, surface and engine are made anew in each iteration, so the time includes
        // setting up the PDF and finishing it. The same file is written each time, and its size is
        // read after the last.
        QPrinter printer(QPrinter::HighResolution);
        SetUpPrinter(printer, pdf);
        printing::PrinterSurface surface(printer);
        printing::PageEngine e(surface);
        Documents(e);
    });
    figures.programBytes = QFileInfo(pdf).size();
    Keep(pdf);
}

void BM_BarePainterLoop(benchmark::State& state) {
    Prepare();
    // The items, recorded once.
    QPrinter scratch(QPrinter::HighResolution);
    // Serves only for measuring while the items are recorded, and has a file name of its own so
    // that it cannot touch the compared PDFs.
    SetUpPrinter(scratch, Folder().file(QStringLiteral("scratch.pdf")));
    printing::PrinterSurface printer(scratch);
    Recorder recorder(printer, scratch);
    {
        // The inner block destroys the engine before the scratch document is ended.
        printing::PageEngine e(recorder);
        Documents(e);
    }
    printer.endDoc();
    // A page break with nothing after it would add a blank page to the bare PDF. Text, Page, Page
    // is cut back to Text.
    while (!recorder.items.empty() && recorder.items.back().kind == Item::Page)
        recorder.items.pop_back();

    const QString pdf = Folder().file(QStringLiteral("bare.pdf"));
    int pages = 0;
    figures.bareMs = MeanMs(state, [&] {
        QPdfWriter writer(pdf);
        writer.setResolution(Resolution);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter p(&writer);
        // The writer is already on its first page when painting begins, so only breaks are
        // counted: two breaks make three pages. The count starts again at each iteration.
        pages = 1;
        int font = -1;
        for (const Item& it : recorder.items) {
            switch (it.kind) {
                case Item::Text:
                    // The font is set only when it differs from the last one; -1 matches no index,
                    // so the first text sets its own.
                    if (it.font != font) p.setFont(recorder.fonts[font = it.font]);
                    p.setPen(it.color);
                    p.drawText(it.a, it.text);
                    break;
                case Item::Line:
                case Item::Box: {
                    QPen pen(it.color);
                    pen.setWidth(it.pen);
                    p.setPen(pen);
                    p.setBrush(Qt::NoBrush);
                    if (it.kind == Item::Line)
                        p.drawLine(it.a, it.b);
                    else
                        p.drawRect(QRectF(it.a, it.b).normalized());
                    break;
                }
                case Item::Page:
                    writer.newPage();
                    ++pages;
                    break;
            }
        }
        // Ends the PDF inside the timed part, as the program's own printing also has to finish its
        // file.
        p.end();
    });
    figures.pages = pages;
    figures.bareBytes = QFileInfo(pdf).size();
    Keep(pdf);
}

// A fixed count spares the trial runs that look for one, and each trial would record the items
// again.
BENCHMARK(BM_BarePainterLoop)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PrintDocumentsThroughThePrinter)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    // Has to be set before the application object is created, which is when Qt chooses its
    // platform; a value already given is respected.
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Both are needed even for the first line, since the page count comes from the bare loop: 600
    // ms over 300 pages prints as 2.00 ms a page.
    if (figures.programMs > 0 && figures.bareMs > 0) {
        std::printf(
            "printing the documents into a PDF: %.0f ms, %d pages, %.2f ms a page, %.1f MB\n",
            figures.programMs, figures.pages, figures.programMs / figures.pages,
            figures.programBytes / 1048576.0);
        std::printf("bare QPainter loop on QPdfWriter: %.0f ms, %.1f MB\n", figures.bareMs,
                    figures.bareBytes / 1048576.0);
        std::printf("ratio: %.2f (target: at most 1.3)\n", figures.programMs / figures.bareMs);
    }
    return 0;
}
