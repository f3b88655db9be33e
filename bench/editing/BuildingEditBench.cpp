// A value typed into a room cell of the building window and committed with Enter, on the
// benchmark job (300 units of 50 rooms), until it is stored in the job file.

#include "support/BenchmarkJob.h"
#include "support/TempDir.h"

#include "common/Settings.h"
#include "entry/building/qt/BuildingWindow.h"
#include "jobdb/JobGlobals.h"
#include "platform/qt/FlexGrid.h"

#include <QApplication>
#include <QMdiArea>
#include <QTabWidget>
#include <QTest>

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

// The focus widget is looked up again for each character, because the first key may open a cell
// editor that takes the focus for the rest.
void digita(const QString& testo) {
    for (const QChar c : testo)
        QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_unknown, c,
                            Qt::NoModifier);
}

// Reads the value back from the database and not from the grid, so it proves the store. No
// matching room gives an empty string, which cannot equal a typed value such as "10.5".
QString consistenzaSalvata(int unita, int posizione) {
    auto rs = DbLavoro->OpenRecordset(
        QStringLiteral("SELECT [Consistenza reale] FROM [Vani] WHERE [Riferimento unità]=%1 AND "
                       "[Posizione]=%2")
            .arg(unita)
            .arg(posizione),
        dao::dbOpenSnapshot);
    return rs->RecordCount() > 0 ? rs->Fields(0).toString() : QString();
}

void BM_TypeIntoARoomCellAndPressEnter(benchmark::State& state) {
    // Called for its effect: the job must exist before the window opens on it.
    bench_support::BenchmarkJob();
    testing_support::TempDir programma;
    ImpostaCartellaProgramma(programma.path());
    QMdiArea area;
    area.resize(1400, 900);
    area.show();
    // Typed keys go to QApplication::focusWidget(), which is null while no window is active.
    QApplication::setActiveWindow(&area);
    Parametri* p = MostraParametri(&area);
    QApplication::processEvents();
    // The page is switched before the grid is given the focus, since a widget on a hidden page
    // does not receive it.
    p->tbsOptions()->setCurrentIndex(2);
    platform::FlexGrid* g = p->TabFlex();
    g->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();

    int i = 0;
    QString valore;
    for (auto _ : state) {
        state.PauseTiming();
        // Rows run from 1 to 50 and values from 10.5 to 16.5. As 50 leaves 1 when divided by 7, a
        // row gets a new value on each visit: row 1 takes 10.5 first and 11.5 fifty iterations
        // later.
        const int riga = i % 50 + 1;
        valore = QStringLiteral("%1.5").arg(10 + i % 7);
        ++i;
        g->setRow(riga);
        g->setCol(2);
        state.ResumeTiming();
        digita(valore);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
    // Only the last value is checked: after 200 iterations that is row 50 with 13.5.
    const int ultima = (i - 1) % 50 + 1;
    if (consistenzaSalvata(p->TabFlex()->Tag().toInt(), ultima) != valore)
        state.SkipWithError("the value was not stored");
    ImpostaCartellaProgramma(QString());
}
BENCHMARK(BM_TypeIntoARoomCellAndPressEnter)->Unit(benchmark::kMillisecond)->Iterations(200);

}  // namespace

int main(int argc, char** argv) {
    // Must be set before QApplication is constructed, which picks the platform; a value already in
    // the environment is kept.
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
