// How New, Plot_Options and Buddies run their dialog once it is shown.
#pragma once

#include <functional>
#include <string>

#include "wkit/kit.h"

namespace marlek {

// Reads events until push button 1 (OK) or 2 (Cancel) and returns which. An
// exposure or resize of the main window runs redraw; every other event,
// menu commands included, is dropped. Nothing is logged.
int dialog_loop(wkit::Kit& kit, const std::function<void()>& redraw);

// The same, with a handler for field changes (when those are delivered);
// ended receives the type and record of the event that ended the loop.
int dialog_loop(wkit::Kit& kit, const std::function<void()>& redraw,
                const std::function<void()>& fieldChanged, int& endType, wkit::EventRecord& ended);

// An event record as the main log writes it: the 16 values, each after a
// blank; entries 8 to 11 are reals.
std::string eventValues(const wkit::EventRecord& m);

}  // namespace marlek
