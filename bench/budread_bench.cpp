// The buddy statistics over 998 buddies of 1000 levels from a warm page
// cache: the files named by --drop_list (host paths in the archive's layout,
// ROOT/xbt-archive/LINE/YYMM/CRUISEe.NNN, as the archive generator writes
// them), else 998 such files written here. And the peak resident size of a
// whole search of the --index_file archive with the statistics after it.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench_options.h"
#include "fixture.h"
#include "marlek/buddies.h"
#include "marlek/budread.h"
#include "marlek/types.h"
#include "subroutines/logfile.h"
#include "testsupport/scratch.h"
#include "wkit/files.h"

namespace {

namespace fs = std::filesystem;
using marlek::kMaxLevels;

constexpr int kBuddies = marlek::kMaxBuddyEntries - 1;

// A drop file of 1000 levels in the archive's layout: depth, temperature in
// thousandths and class 1 per CR LF line.
std::string dropFileBytes(int drop) {
    std::string bytes;
    char line[64];
    std::snprintf(line, sizeof line, "%-35s\r\n%-21s\r\n", "archived drop", "p08");
    bytes += line;
    const double t0 = 24.0 + 0.002 * (drop % 1000);
    for (int k = 0; k < kMaxLevels; ++k) {
        const double t = t0 - 20.0 * (1.0 - std::exp(-k / 250.0)) + 0.01 * ((k + drop) % 7);
        std::snprintf(line, sizeof line, "%3d %5ld %1d    \r\n", k, std::lround(t * 1000), 1);
        bytes += line;
    }
    return bytes;
}

// The buddies of one search, with the drive C: that holds their archive.
struct Buddies {
    std::unique_ptr<testsupport::ScratchDir> scratch;  // the written files, when no list is given
    std::unique_ptr<marlek::buddy_list> list = std::make_unique<marlek::buddy_list>();
    wkit::DriveMap drives;

    Buddies() {
        list->count = 1;
        const std::string& dropList = marlekbench::options().dropList;
        if (!dropList.empty()) {
            std::ifstream in(dropList);
            for (std::string line; std::getline(in, line);)
                if (!line.empty()) add(fs::absolute(line));
        } else {
            write();
        }
        if (list->count == 1) throw std::runtime_error("no drop files to read");
    }

    // 998 files of twelve cruises in one year.
    void write() {
        scratch = std::make_unique<testsupport::ScratchDir>("marlek-bench-budread");
        for (int b = 1; b <= kBuddies; ++b) {
            char cruise[8], name[16];
            std::snprintf(cruise, sizeof cruise, "p0806%02d", b % 12 + 1);
            std::snprintf(name, sizeof name, "%se.%03d", cruise, b);
            const fs::path folder = scratch->path() / "xbt-archive" / "p08" / (cruise + 3);
            fs::create_directories(folder);
            std::ofstream(folder / name, std::ios::binary) << dropFileBytes(b);
            add(folder / name);
        }
    }

    // A list entry naming host file p, ROOT/xbt-archive/LINE/YYMM/CRUISEk.NNN,
    // with ROOT as drive C:.
    void add(const fs::path& p) {
        const std::string file = p.filename().string();
        const fs::path root = p.parent_path().parent_path().parent_path().parent_path();
        if (!drives.root('c')) drives.setRoot('c', root);
        const std::string apath = "C:\\xbt-archive\\" +
                                  p.parent_path().parent_path().filename().string() + "\\" +
                                  p.parent_path().filename().string() + "\\" + file;
        if (apath.size() != 36 || file.size() != 12 || file[8] != '.' ||
            drives.toHost(apath) != p || list->count == marlek::kMaxBuddyEntries)
            throw std::runtime_error("not an archive drop file of its drive: " + p.string());
        marlek::buddy_entry& e = list->entry(++list->count);
        e.apath = marlek::FixedText<36>(apath);
        e.drop = std::stoi(file.substr(9));
    }
};

// The process's peak resident size so far, in MB.
double peakResidentMb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

std::int64_t levelsRead(const marlek::buddy_list& list, const marlek::budread_tables& work) {
    std::int64_t n = 0;
    for (int i = 2; i <= list.count; ++i) n += work.count(i);
    return n;
}

void BM_Budread(benchmark::State& state) {
    std::unique_ptr<const Buddies> buddies;
    try {
        buddies = std::make_unique<const Buddies>();
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return;
    }
    const wkit::Files files(buddies->drives);
    marlek::buddy_list& list = *buddies->list;
    auto work = std::make_unique<marlek::budread_tables>();
    auto stats = std::make_unique<marlek::buddy_stats>();
    // Once, so that the page cache holds every file, and to see them all read.
    marlek::budread(files, list, 1, *work, *stats);
    const std::int64_t levels = levelsRead(list, *work);
    for (int i = 2; i <= list.count; ++i)
        if (work->count(i) == 0)
            state.SkipWithError(("cannot read " + list.entry(i).apath.str()).c_str());
    for (auto _ : state) {
        marlek::budread(files, list, 1, *work, *stats);
        benchmark::DoNotOptimize(stats->mean(1));
    }
    state.SetItemsProcessed(state.iterations() * levels);
    state.counters["buddies"] = list.count - 1;
    state.counters["levels"] = static_cast<double>(levels);
    state.counters["stats_levels"] = stats->count;
}
BENCHMARK(BM_Budread)->Unit(benchmark::kMillisecond)->UseRealTime();

// A search of the whole index around 20N 150W, space only, every year, "e"
// files, then the statistics of what it found, with the program's own
// tables. peak_rss_mb is the process's peak: run this benchmark alone for
// a figure of its own (start_rss_mb is the peak before its first run).
void BM_SearchAndStatistics(benchmark::State& state) {
    const std::string& index = marlekbench::options().indexFile;
    if (index.empty()) {
        state.SkipWithError("needs --index_file=ROOT/xbt-archive/LINE.dat");
        return;
    }
    // Google Benchmark runs this function more than once: the size before
    // its first run.
    static const double startMb = peakResidentMb();
    wkit::DriveMap drives;
    drives.setRoot('c', fs::absolute(index).parent_path().parent_path());
    const wkit::Files files(drives);

    marlek::buddy_search criteria;
    criteria.imode = 2;
    criteria.alat = 1.0F;
    criteria.alon = 1.0F;
    criteria.iyear = 0;
    criteria.iletter = 1;
    criteria.idrive = 3;
    criteria.iline = 1;
    const marlek::FixedText<13> acruise("p080000");
    marlek::buddy_search_state search;
    marlek::LogFile log;  // not open: its lines go nowhere
    auto candidates = std::make_unique<marlek::candidate_table>();
    auto list = std::make_unique<marlek::buddy_list>();
    auto work = std::make_unique<marlek::budread_tables>();
    auto stats = std::make_unique<marlek::buddy_stats>();
    marlekbench::generatedCompared(list->entry(1));

    int count = 1;
    for (auto _ : state) {
        for (int i = 1; i <= marlek::kMaxBuddyEntries; ++i) list->entry(i).apath.set(32, 'e');
        count = marlek::searchBuddies(files, criteria, acruise, search, *candidates, *list, log);
        marlek::budread(files, *list, criteria.iletter, *work, *stats);
        benchmark::DoNotOptimize(stats->mean(1));
    }
    state.counters["buddies"] = count - 1;
    state.counters["levels"] = static_cast<double>(levelsRead(*list, *work));
    state.counters["start_rss_mb"] = startMb;
    state.counters["peak_rss_mb"] = peakResidentMb();
}
BENCHMARK(BM_SearchAndStatistics)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
