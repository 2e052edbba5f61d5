// A full plot to measure: 35 slots of 1000 levels, as deep as the default
// depth range, with class 2 stretches, flag changes and class-5 runs, so
// that every slot takes the overlay and the second pass.
#pragma once

#include <memory>

#include "marlek/types.h"

namespace marlekbench {

// Owned on the heap: a plot_set is some 700 kB.
std::unique_ptr<marlek::plot_set> fullPlot();

// The plot settings of the default plot: 0 to 30 degrees, -950 to 0 metres.
marlek::plot_settings defaultSettings();

// The compared drop of the generated archive: June, at 20 N 150 W, where its
// near records lie, as buddy list entry 1.
void generatedCompared(marlek::buddy_entry& compared);

}  // namespace marlekbench
