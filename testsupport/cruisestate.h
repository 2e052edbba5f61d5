// A program state as the start-up leaves it for cruise p131903, for tests
// that run one command or routine on it: its main log in memory, its
// temperature range 0 to 30 and f1 naming one of its drop files.
#pragma once

#include <memory>
#include <sstream>
#include <string_view>

#include "marlek/program_state.h"

namespace testsupport {

// f1: a drop file of the cruise folder C:\cruise, as C:\cruise\p131903e.001.
inline std::unique_ptr<marlek::program_state> cruiseState(std::string_view f1) {
    auto s = std::make_unique<marlek::program_state>();
    s->mainLog.open(std::make_unique<std::ostringstream>());
    s->acruise.assign("p131903");
    s->paths.f1.assign(f1);
    s->paths.len_f1 = 17;  // C:\cruise\p131903
    s->plot.tm_pl_mx = 30.0F;
    return s;
}

}  // namespace testsupport
