// The plot's memory: a drop into a slot, its legend label, and the full
// redraw from memory.
#pragma once

#include "subroutines/ftext.h"
#include "subroutines/logfile.h"
#include "types.h"
#include "wkit/kit.h"

namespace marlek {

// Slot s takes the profile's levels 1..count, its level count and its label.
void xferarray(const drop_profile& profile, plot_set& plots, int s);

// Completes label(s) from the drop's station entry and the cruise name:
// date, latitude, longitude and type code around positions 5-9.
void writeinfoes(plot_set& plots, int s, const station& source, const FixedText<13>& acruise);

// Draws the buddy title near the top left of the plot area, with the text
// settings in force.
void drawBuddyTitle(wkit::Kit& kit, const plot_settings& settings, const FixedText<11>& abudtitle);

// Clears the window and draws the axes, the buddy title (buddy mode) and
// slots 1..slot_count again, each in its redraw colour.
void redisplayp(wkit::Kit& kit, LogFile& mainLog, const plot_settings& settings, int ibuddy,
                const plot_set& plots, int slot_count, const FixedText<11>& abudtitle);

}  // namespace marlek
