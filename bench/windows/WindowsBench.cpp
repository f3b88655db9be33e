// The preview of the benchmark job as a user meets it: from "Anteprima" of the thousandths
// window (every sheet ticked) to the first page painted in the preview, and one page flip
// (PageDown to the page painted on the picture). Runs offscreen unless a platform is set.

#include "calc/CalcData.h"
#include "calc/qt/ThousandthsWindow.h"
#include "common/Settings.h"
#include "jobdb/JobGlobals.h"
#include "jobdb/JobSchema.h"
#include "printing/PageEngine.h"
#include "printing/qt/PreviewWindow.h"

#include "support/BenchmarkJob.h"
#include "support/ScriptedDialogs.h"
#include "support/TempDir.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// Notes when the page picture of the preview is painted.
class PaintWatch : public QObject {
public:
    Clock::time_point painted, shown;
    int paints = 0;

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Paint && o->objectName() == QLatin1String("Pic")) {
            painted = Clock::now();
            ++paints;
        }
        if (e->type() == QEvent::Show && o->objectName() == QLatin1String("frmPreview"))
            shown = Clock::now();
        return false;
    }
};

struct Figures {
    std::vector<double> firstPage;
    std::vector<double> recording;
    std::vector<double> flips;
    int pages = 0;
};

void WaitForPaint(PaintWatch& watch, int before) {
    for (int i = 0; i < 10000 && watch.paints == before; ++i)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
}

// One run: Anteprima, the first page, `flips` PageDowns, Esc.
void Run(Figures& f, int flips) {
    calc::Millesimi window;
    if (!window.Form_Load()) std::exit(1);
    window.show();
    PaintWatch watch;
    qApp->installEventFilter(&watch);
    auto* anteprima = window.findChild<QAbstractButton*>(QStringLiteral("Anteprima"));
    QTimer::singleShot(0, [&] {
        // Waits for the preview's first paint, then flips and closes it.
        const auto start = Clock::now();
        auto poll = std::make_shared<QTimer>();
        poll->setInterval(0);
        QObject::connect(poll.get(), &QTimer::timeout, [&, poll, start] {
            auto* preview = qobject_cast<printing::frmPreview*>(QApplication::activeModalWidget());
            if (!preview || watch.paints == 0) return;
            poll->stop();
            f.firstPage.push_back(Ms(start, watch.painted));
            f.recording.push_back(Ms(start, watch.shown));
            f.pages = preview->Pagine();
            for (int k = 0; k < flips; ++k) {
                const int before = watch.paints;
                const auto t0 = Clock::now();
                QKeyEvent down(QEvent::KeyPress, Qt::Key_PageDown, Qt::NoModifier);
                QApplication::sendEvent(preview, &down);
                WaitForPaint(watch, before);
                f.flips.push_back(Ms(t0, watch.painted));
            }
            preview->reject();
        });
        poll->start();
        anteprima->click();
    });
    QApplication::processEvents();
    while (window.isVisible())
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    qApp->removeEventFilter(&watch);
}

double Mean(const std::vector<double>& v) {
    double s = 0;
    for (double x : v)
        s += x;
    return v.empty() ? 0 : s / double(v.size());
}

}  // namespace

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    testing_support::ScriptedDialogs dialogs;
    testing_support::TempDir temp;
    qputenv("TEMP", temp.path().toLocal8Bit());
    ImpostaCartellaProgramma(temp.path());
    // The base database open as in the program, so that table "Stampa" is refilled too.
    QFile::copy(QStringLiteral(ZENFA_BENCH_PROGRAM_DIR "/Zenfa.mdb"),
                temp.file(QStringLiteral("Zenfa.mdb")));
    DbBase = ApriDbBase(temp.path());
    bench_support::BenchmarkJob();

    Figures f;
    Run(f, 5);  // warm-up: fonts, caches
    f = Figures{};
    for (int r = 0; r < 5; ++r)
        Run(f, 20);

    std::printf(
        "preview of the thousandths, every sheet (%d units of %d rooms): first page painted "
        "%.1f ms mean, %.1f ms best (target: under 500 ms), of which %.1f ms recording the "
        "documents; %d pages\n",
        bench_support::Units, bench_support::RoomsPerUnit, Mean(f.firstPage),
        *std::min_element(f.firstPage.begin(), f.firstPage.end()), Mean(f.recording), f.pages);
    std::printf(
        "page flip, PageDown to the page painted: %.2f ms mean, %.2f ms worst "
        "(target: under 20 ms), %zu flips\n",
        Mean(f.flips), *std::max_element(f.flips.begin(), f.flips.end()), f.flips.size());
    DbBase->Close();
    DbBase.reset();
    qunsetenv("TEMP");
    ImpostaCartellaProgramma(QString());
    return 0;
}
