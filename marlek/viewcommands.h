// The view commands that draw drops from their files: Continue and Redraw,
// and what every drop put on the plot goes through.
#pragma once

#include <string_view>

#include "program_state.h"
#include "wkit/kit.h"

namespace marlek {

// Draws slot `slot` in the current colour with the style given.
void drawslot(wkit::Kit& kit, program_state& s, int slot, int istyle, float waterstep);

// Copies the drop last read (s.profile) into slot `slot`, labels it from
// source and draws it.
void showprofile(wkit::Kit& kit, program_state& s, int slot, const station& source, int istyle,
                 float waterstep);

// Reads the drop file name (its kind letter after offset characters) into
// slot `slot`, labels it from source and draws it in the current colour with
// the style given.
void showfile(wkit::Kit& kit, program_state& s, int slot, std::string_view name, int offset,
              const station& source, int istyle, float waterstep);

// The same for the drop file f1 names, labelled from station entry `station`.
void showdrop(wkit::Kit& kit, program_state& s, int slot, int station, int istyle, float waterstep);

// Clears the drawing area and draws the axes of the settings in force.
void freshplot(wkit::Kit& kit, program_state& s);

// The label sources of buddy mode: a buddy's date and position with the type
// code "*", and the compared drop as buddy entry 1 with its own type code.
station buddySource(const buddy_entry& b);
station comparedSource(const program_state& s);

void cmdcontinue(wkit::Kit& kit, program_state& s);
void cmdredraw(wkit::Kit& kit, program_state& s);

}  // namespace marlek
