// The view commands that draw drops from their files: Continue and Redraw,
// and what every drop put on the plot goes through.
#pragma once

#include "program_state.h"
#include "wkit/kit.h"

namespace marlek {

// Reads the drop file f1 names into slot `slot`, labels it from station
// entry `station` and draws it in the current colour with the style given.
void showdrop(wkit::Kit& kit, program_state& s, int slot, int station, int istyle, float waterstep);

// Clears the drawing area and draws the axes of the settings in force.
void freshplot(wkit::Kit& kit, program_state& s);

void cmdcontinue(wkit::Kit& kit, program_state& s);
void cmdredraw(wkit::Kit& kit, program_state& s);

}  // namespace marlek
