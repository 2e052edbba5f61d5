// The New command: dialog 101 "Choose Drop", and a fresh plot of that drop.
#pragma once

#include "program_state.h"
#include "wkit/kit.h"

namespace marlek {

void cmdnew(wkit::Kit& kit, program_state& s);

}  // namespace marlek
