// The drop-file reader on 1000-level files from a warm page cache, in levels
// per second: the files named by --drop_list (one host path a line, as the
// archive generator's files), else one such file written here.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench_options.h"
#include "marlek/types.h"
#include "marlek/winrdfl.h"
#include "subroutines/textfile.h"
#include "testsupport/scratch.h"
#include "wkit/files.h"

namespace {

namespace fs = std::filesystem;

// A drop file of 1000 levels in the archive's layout: two header lines, then
// depth, temperature in thousandths and class 1 per CR LF line.
std::string dropFileBytes() {
    std::string bytes;
    char line[64];
    std::snprintf(line, sizeof line, "%-35s\r\n%-21s\r\n", "archived drop 5", "p089203");
    bytes += line;
    for (int k = 0; k < marlek::kMaxLevels; ++k) {
        const double t = 25.0 - 20.0 * (1.0 - std::exp(-k / 250.0)) + 0.01 * (k % 7);
        std::snprintf(line, sizeof line, "%3d %5ld %1d    \r\n", k, std::lround(t * 1000), 1);
        bytes += line;
    }
    return bytes;
}

// The drop files to read, by their names on drive Z: (the host's root).
struct DropFiles {
    std::vector<std::string> names;
    wkit::Files files{rootDrive()};
    std::unique_ptr<testsupport::ScratchDir> scratch;  // the written file, when no list is given

    static wkit::DriveMap rootDrive() {
        wkit::DriveMap drives;
        drives.setRoot('z', "/");
        return drives;
    }

    DropFiles() {
        std::vector<fs::path> hostPaths;
        if (!marlekbench::options().dropList.empty()) {
            std::ifstream list(marlekbench::options().dropList);
            for (std::string line; std::getline(list, line);)
                if (!line.empty()) hostPaths.emplace_back(fs::absolute(line));
        } else {
            scratch = std::make_unique<testsupport::ScratchDir>("marlek-bench");
            const fs::path file = scratch->path() / "p089203e.005";
            std::ofstream(file, std::ios::binary) << dropFileBytes();
            hostPaths.push_back(file);
        }
        for (const fs::path& p : hostPaths)
            if (auto name = files.drives().fromHost(p)) names.push_back(*name);
        if (names.empty()) throw std::runtime_error("no drop files to read");
    }
};

// The characters of a drop-file name before its kind letter: the name ends
// in the kind letter, "." and three digits.
int nameOffset(const std::string& name) {
    return static_cast<int>(name.size()) - 5;
}

void BM_WinrdflFile(benchmark::State& state) {
    const DropFiles drops;
    auto profile = std::make_unique<marlek::drop_profile>();
    // Once through every file, so that the page cache holds them all.
    std::int64_t perPass = 0;
    for (const std::string& name : drops.names) {
        marlek::winrdfl(drops.files, name, *profile, nameOffset(name));
        if (profile->status != marlek::kReadOk)
            state.SkipWithError(("cannot read " + name).c_str());
        perPass += profile->count;
    }
    std::int64_t levels = 0;
    std::size_t next = 0;
    for (auto _ : state) {
        const std::string& name = drops.names[next];
        next = next + 1 == drops.names.size() ? 0 : next + 1;
        marlek::winrdfl(drops.files, name, *profile, nameOffset(name));
        levels += profile->count;
        benchmark::DoNotOptimize(profile->levels.temperature(1));
    }
    state.SetItemsProcessed(levels);
    state.counters["files"] = static_cast<double>(drops.names.size());
    state.counters["levels_per_file"] =
        static_cast<double>(perPass) / static_cast<double>(drops.names.size());
}
BENCHMARK(BM_WinrdflFile);

// The same levels from bytes in memory: the parsing alone, without opening
// and reading the file.
void BM_WinrdflBytes(benchmark::State& state) {
    const std::string bytes = dropFileBytes();
    auto profile = std::make_unique<marlek::drop_profile>();
    std::int64_t levels = 0;
    for (auto _ : state) {
        marlek::TextReader in = marlek::TextReader::fromBytes(bytes);
        marlek::winrdfl(in, "p089203e.005", *profile, 7);
        levels += profile->count;
        benchmark::DoNotOptimize(profile->levels.temperature(1));
    }
    state.SetItemsProcessed(levels);
}
BENCHMARK(BM_WinrdflBytes);

}  // namespace
