// The File command: another control file, and the viewer again in its folder.
#pragma once

#include "program_state.h"
#include "wkit/kit.h"

namespace marlek {

// True when a control file was picked and can be opened: the new paths are
// built, the main log and the main window are closed, and the start-up must
// go on from its restart point. False leaves everything as it was.
bool cmdfile(wkit::Kit& kit, program_state& s);

}  // namespace marlek
