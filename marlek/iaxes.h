// A fresh plot: user units, left and top axes, grids, ticks and labels.
#pragma once

#include "wkit/kit.h"

namespace marlek {

// Draws the frame for temperatures tmin..tmax and depths zbot..ztop (metres,
// negative downward). Leaves in force: the frame's units, a solid 1-pixel
// line, colour 223, set "H", spacing "P", size 0.7 x 0.7, right alignment.
void iaxes(wkit::Kit& kit, float tmin, float tmax, float tstep, float zbot, float ztop, float zstep,
           int idepthgrid, int itempgrid, int itempinterval);

}  // namespace marlek
