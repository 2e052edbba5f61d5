// Google Benchmark's main, with the benchmarks' own options and, for the
// painter, a GUI application for fonts (offscreen unless QT_QPA_PLATFORM
// says otherwise).
#include <benchmark/benchmark.h>

#include <string_view>

#include "bench_options.h"

#ifdef MARLEK_BENCH_PAINT
#include <QGuiApplication>
#endif

namespace marlekbench {
namespace {
// Built on first use, so it is ready whatever the order of static initialization.
Options& mutableOptions() {
    static Options o;
    return o;
}
}  // namespace

const Options& options() {
    return mutableOptions();
}

// Must run before benchmark::Initialize, since the unrecognized-argument check would reject these
// options. The others move down in order: {prog, --drop_list=a, --x} becomes {prog, --x} with argc
// 2. A repeated option keeps its last value.
void takeOptions(int& argc, char** argv) {
    if (argc < 1) return;
    constexpr std::string_view kDropList = "--drop_list=";
    constexpr std::string_view kIndexFile = "--index_file=";
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg(argv[i]);
        if (arg.starts_with(kDropList))
            mutableOptions().dropList = std::string(arg.substr(kDropList.size()));
        else if (arg.starts_with(kIndexFile))
            mutableOptions().indexFile = std::string(arg.substr(kIndexFile.size()));
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
    // kept never exceeds the old argc, so this stays within argv, whose last slot was already
    // null.
    argv[argc] = nullptr;
}

}  // namespace marlekbench

int main(int argc, char** argv) {
    marlekbench::takeOptions(argc, argv);
#ifdef MARLEK_BENCH_PAINT
    // Set before the application is constructed, because Qt picks its platform then.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
#endif
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
