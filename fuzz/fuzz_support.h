// What the fuzz targets share.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <source_location>
#include <sstream>
#include <string>
#include <string_view>

#include "subroutines/textfile.h"

namespace marlek::fuzz {

// A broken promise is a finding: say which one, then crash for libFuzzer.
inline void require(bool holds, std::source_location where = std::source_location::current()) {
    if (holds) return;
    std::fprintf(stderr, "promise broken at %s:%u\n", where.file_name(),
                 static_cast<unsigned>(where.line()));
    std::abort();
}

// The bytes as the program meets a file: through a stream, read in chunks.
inline TextReader streamReader(std::string_view bytes) {
    return TextReader(std::make_unique<std::istringstream>(std::string(bytes)));
}

}  // namespace marlek::fuzz
