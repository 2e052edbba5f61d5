// How New, Plot_Options and Buddies run their dialog once it is shown.
#pragma once

#include <functional>

#include "wkit/kit.h"

namespace marlek {

// Reads events until push button 1 (OK) or 2 (Cancel) and returns which. An
// exposure or resize of the main window runs redraw; every other event,
// menu commands included, is dropped. Nothing is logged.
int dialog_loop(wkit::Kit& kit, const std::function<void()>& redraw);

}  // namespace marlek
