// The Buddies command: the criteria in dialog 103, the archive search, the
// statistics and the buddy plot, and buddy mode.
#pragma once

#include "program_state.h"
#include "wkit/kit.h"

namespace marlek {

void cmdbuddies(wkit::Kit& kit, program_state& s);

}  // namespace marlek
