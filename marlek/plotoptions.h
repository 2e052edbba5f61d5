// The Plot_Options command: dialog 108, the settings taken on OK, the redraw.
#pragma once

#include "program_state.h"
#include "wkit/kit.h"

namespace marlek {

void plotoptions(wkit::Kit& kit, program_state& s);

}  // namespace marlek
