// The archive buddy search over an index of half a million records from a
// warm page cache, beside a bare pass over the same file's bytes that only
// finds its line ends: the floor for any one pass. The index is the one
// --index_file names (as the archive generator writes it,
// ROOT/xbt-archive/p08.dat), else one written here in the same layout.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "bench_options.h"
#include "fixture.h"
#include "marlek/buddies.h"
#include "marlek/types.h"
#include "subroutines/logfile.h"
#include "testsupport/scratch.h"
#include "wkit/files.h"

namespace {

namespace fs = std::filesystem;

constexpr int kRecords = marlek::kMaxCandidates;

// An index of line p08 in the generator's layout: CR LF lines of cruises of
// 1986 to 2025 scattered 30 degrees about 20N 150W, one in ten unusable,
// the first 998 within a degree of it.
void writeIndex(const fs::path& file) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> wide(-30.0, 30.0), near(-0.9, 0.9), chance(0.0, 1.0);
    std::uniform_int_distribution<int> yearPick(0, 39), monthPick(1, 12);
    std::ofstream out(file, std::ios::binary);
    char line[64];
    for (int i = 0; i < kRecords; ++i) {
        const int pick = yearPick(rng);
        const int yy = pick < 14 ? 86 + pick : pick - 14;
        const int mm = monthPick(rng);
        const bool close = i < marlek::kMaxBuddies;
        const double lat = 20.0 + (close ? near(rng) : wide(rng));
        const double lon = -150.0 + (close ? near(rng) : wide(rng));
        const int usable = close || chance(rng) < 0.9 ? 1 : 0;
        std::snprintf(line, sizeof line, "p08%02d%02d %3d %2d %2d %2d %2d %8ld%8ld %2d\r\n", yy, mm,
                      i % 999 + 1, 1, mm, 0, 0, std::lround(lat * 1000), std::lround(lon * 1000),
                      usable);
        out << line;
    }
}

bool sameName(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// The index to search, on drive C: as the search names it.
struct Archive {
    std::unique_ptr<testsupport::ScratchDir> scratch;
    fs::path index;  // host path
    std::string line = "p08";
    wkit::DriveMap drives;

    Archive() {
        const std::string& given = marlekbench::options().indexFile;
        if (!given.empty()) {
            index = fs::absolute(given);
            const std::string stem = index.stem().string();
            if (index.extension() == ".dat" && stem.size() == 3 &&
                sameName(index.parent_path().filename().string(), "xbt-archive")) {
                line = stem;
                drives.setRoot('c', index.parent_path().parent_path());
                return;
            }
            // Under another name: linked into an archive folder of its own.
            scratch = std::make_unique<testsupport::ScratchDir>("marlek-bench-archive");
            fs::create_directories(scratch->path() / "xbt-archive");
            fs::create_symlink(index, scratch->path() / "xbt-archive" / "p08.dat");
        } else {
            scratch = std::make_unique<testsupport::ScratchDir>("marlek-bench-archive");
            fs::create_directories(scratch->path() / "xbt-archive");
            index = scratch->path() / "xbt-archive" / "p08.dat";
            writeIndex(index);
        }
        drives.setRoot('c', scratch->path());
    }

    std::int64_t bytes() const { return static_cast<std::int64_t>(fs::file_size(index)); }
};

// The bare pass: the file read in chunks, its line ends counted.
std::int64_t countLines(const fs::path& file, std::vector<char>& chunk) {
    std::FILE* f = std::fopen(file.c_str(), "rb");
    if (f == nullptr) return -1;
    std::int64_t lines = 0;
    for (;;) {
        const std::size_t got = std::fread(chunk.data(), 1, chunk.size(), f);
        if (got == 0) break;
        const char* p = chunk.data();
        const char* const end = p + got;
        while ((p = static_cast<const char*>(
                    std::memchr(p, '\n', static_cast<std::size_t>(end - p)))) != nullptr) {
            ++lines;
            ++p;
        }
    }
    std::fclose(f);
    return lines;
}

std::vector<char> scanChunk() {
    return std::vector<char>(64 * 1024);
}

void BM_BuddiesSearch(benchmark::State& state) {
    const Archive archive;
    const wkit::Files files(archive.drives);
    std::vector<char> chunk = scanChunk();
    const std::int64_t lines = countLines(archive.index, chunk);  // and a warm page cache
    if (lines < 0) state.SkipWithError("cannot read the index");
    const std::int64_t records = std::min<std::int64_t>(lines, marlek::kMaxCandidates);

    auto table = std::make_unique<marlek::candidate_table>();
    auto list = std::make_unique<marlek::buddy_list>();
    marlekbench::generatedCompared(list->entry(1));
    marlek::buddy_search criteria;  // space only, one degree each way, every year
    criteria.idrive = 3;
    criteria.iline = 1;
    marlek::buddy_search_state search;
    marlek::LogFile log;  // closed: the log costs nothing here
    const marlek::FixedText<13> cruise(archive.line + "0000");

    int count = 0;
    for (auto _ : state) {
        count = marlek::searchBuddies(files, criteria, cruise, search, *table, *list, log);
        benchmark::DoNotOptimize(list->entry(count).lat);
    }
    state.SetItemsProcessed(state.iterations() * records);
    state.SetBytesProcessed(state.iterations() * archive.bytes());
    state.counters["records"] = static_cast<double>(records);
    state.counters["candidates"] = static_cast<double>(table->rows.size());
    state.counters["buddies"] = count - 1;
}
BENCHMARK(BM_BuddiesSearch)->Unit(benchmark::kMillisecond);

void BM_IndexLineScan(benchmark::State& state) {
    const Archive archive;
    std::vector<char> chunk = scanChunk();
    std::int64_t lines = countLines(archive.index, chunk);
    if (lines < 0) state.SkipWithError("cannot read the index");
    for (auto _ : state) {
        lines = countLines(archive.index, chunk);
        benchmark::DoNotOptimize(lines);
    }
    state.SetItemsProcessed(state.iterations() * std::min<std::int64_t>(lines, kRecords));
    state.SetBytesProcessed(state.iterations() * archive.bytes());
    state.counters["records"] = static_cast<double>(lines);
}
BENCHMARK(BM_IndexLineScan)->Unit(benchmark::kMillisecond);

}  // namespace
