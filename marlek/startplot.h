// The start-up's first plot and the main loop's redraw on exposure.
#pragma once

#include "program_state.h"
#include "wkit/kit.h"

namespace marlek {

// Drop 1 of the "e" files on a fresh plot, in slot 1.
void firstplot(wkit::Kit& kit, program_state& s);

// The whole plot again from memory; in buddy mode unshifted, in the normal style.
void exposeredraw(wkit::Kit& kit, program_state& s);

}  // namespace marlek
