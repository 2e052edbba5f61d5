// The full redraw of a plot of 35 slots of 1000 levels: building its display
// list, and painting that list with Qt.
#include <benchmark/benchmark.h>

#include <memory>
#include <ostream>
#include <sstream>

#include "fixture.h"
#include "marlek/plotslots.h"
#include "marlek/resources.h"
#include "subroutines/ftext.h"
#include "subroutines/logfile.h"
#include "wkit/kit.h"
#include "wkit/scripted.h"

#ifdef MARLEK_BENCH_PAINT
#include <QImage>
#include <QPainter>

#include "wkit/qt/paint.h"
#endif

namespace {

// A kit on the scripted back end, whose display list is all that is kept.
struct ScriptedKit {
    std::istringstream script;
    std::ostringstream transcript, diagnostics;
    wkit::ScriptedBackend backend{script, transcript, diagnostics};
    wkit::Kit kit{backend, marlek::programResources(), wkit::Files(wkit::DriveMap{})};
};

// The main log's lines are formatted as usual and go nowhere.
marlek::LogFile discardingLog() {
    return marlek::LogFile(std::make_unique<std::ostream>(nullptr));
}

void redraw(wkit::Kit& kit, marlek::LogFile& log, const marlek::plot_set& plots) {
    const marlek::plot_settings settings = marlekbench::defaultSettings();
    marlek::redisplayp(kit, log, settings, 0, plots, marlek::kMaxSlots, marlek::FixedText<11>());
}

void BM_RedisplayBuildList(benchmark::State& state) {
    const auto plots = marlekbench::fullPlot();
    ScriptedKit k;
    marlek::LogFile log = discardingLog();
    for (auto _ : state) {
        redraw(k.kit, log, *plots);
        benchmark::DoNotOptimize(k.kit.display().items().data());
        benchmark::ClobberMemory();
    }
    state.counters["primitives"] = static_cast<double>(k.kit.display().items().size());
}
BENCHMARK(BM_RedisplayBuildList)->Unit(benchmark::kMillisecond);

#ifdef MARLEK_BENCH_PAINT
// Arguments: the drawing area's width and height.
void BM_RedisplayPaint(benchmark::State& state) {
    const auto plots = marlekbench::fullPlot();
    ScriptedKit k;
    marlek::LogFile log = discardingLog();
    redraw(k.kit, log, *plots);
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    QImage image(width, height, QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter painter(&image);
        wkit::paintDisplayList(painter, k.kit.display(), width, height);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["primitives"] = static_cast<double>(k.kit.display().items().size());
}
BENCHMARK(BM_RedisplayPaint)
    ->Args({1920, 1080})
    ->Args({1000, 640})
    ->ArgNames({"w", "h"})
    ->Unit(benchmark::kMillisecond);
#endif

}  // namespace
