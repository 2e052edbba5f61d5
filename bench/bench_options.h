// The benchmarks' own command-line options, taken before Google
// Benchmark's.
#pragma once

#include <string>

namespace marlekbench {

struct Options {
    std::string dropList;   // --drop_list=FILE: drop files to read, one host path a line
    std::string indexFile;  // --index_file=FILE: an archive index to search
};

const Options& options();

// Takes the options it knows out of argv.
void takeOptions(int& argc, char** argv);

}  // namespace marlekbench
