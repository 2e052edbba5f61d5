// Painting the kit's display list with Qt, on screen or into a PNG file.
//
// Lines: palette colours, width in pixels (0 counts as 1), no antialiasing,
// so that each pixel a line covers holds its exact palette colour. A wider
// line has round ends, as a wide pen on Windows: the pixels whose centres
// lie within half its width of the segment, so that a polyline of short
// wide segments runs on without notches; a wide line of no length draws
// nothing. Line type 0 is solid; 1 dotted, 2 dashed, 3 dash-dot, 4
// dash-dot-dot; other types draw solid. A line reaching far outside the area is cut to a frame
// a little larger than the area first, its visible part unchanged.
// Nothing is painted in units without a finite, non-zero span, nor at a
// point that is not finite; a text whose box lies outside the area is
// skipped.
// Texts: the whole text, blanks included, its baseline through the point and
// aligned there by its measured width. Proportional spacing takes a
// sans-serif font, fixed spacing a monospace one. The character height is
// the font's cell, ascent and descent together, as a font's height is on
// Windows; the advance of the digit "0" is scaled to the character width,
// so that a number of n digits is n character widths wide.
#pragma once

#include <string>

#include "wkit/display.h"

class QPainter;

namespace wkit {

// How the lines are painted. batched: runs of solid lines of one colour and
// width together, and none that a later line of the same place, width and
// type paints over again. oneByOne: every line on its own, in the list's
// order. Both give the same pixels; oneByOne is there to show that.
enum class LinePainting { batched, oneByOne };

// Paints the list over a white width x height area at the painter's origin.
void paintDisplayList(QPainter& painter, const DisplayList& list, int width, int height,
                      LinePainting mode = LinePainting::batched);

// Renders the list into a width x height PNG file; false when it cannot be
// written. Creates a GUI application for fonts when the process has none
// (offscreen unless QT_QPA_PLATFORM says otherwise).
bool renderPng(const DisplayList& list, int width, int height, const std::string& file);

}  // namespace wkit
