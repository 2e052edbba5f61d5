// One slot of the plot: its legend line, the waterfall note, the profile
// with class widths and colours, the flag texts and the class-5 overlay.
#pragma once

#include "subroutines/logfile.h"
#include "types.h"
#include "wkit/kit.h"

namespace marlek {

// Draws slot k of plots in colour; colour becomes 222 for the compared drop
// of a buddy-mode plot (ibuddy 1, k 1). Writes "DrawGraph:Drop=" to mainLog
// once per pass.
void drawgraph(wkit::Kit& kit, LogFile& mainLog, int& colour, const plot_set& plots, int k,
               float tmin, float tmax, float zbot, float ztop, int ibuddy, int linewidth,
               int iclass, int istyle, float waterstep);

}  // namespace marlek
