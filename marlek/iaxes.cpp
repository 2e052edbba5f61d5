#include "iaxes.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace marlek {
namespace {

constexpr int kMaxDepthGridLines = 200;
constexpr int kMaxTempGridLines = 100;
// Enough for a fine step over a deep range (0.05 m over 950 m); beyond it
// an axis is a solid bar on any screen. The bound keeps a huge typed range
// from running for millions of ticks.
constexpr int kMaxTicks = 20000;

// One axis of the frame: the user units from lo to hi and the margin that
// every tick and label position uses.
struct Axis {
    float margin;
    float lo, hi;
};

bool usable(const Axis& a) {
    return std::isfinite(a.lo) && std::isfinite(a.hi) && std::isfinite(a.hi - a.lo) &&
           a.hi - a.lo != 0.0F;
}

// The frame of one axis: the range widened by fraction of its span at both
// ends. An inverted range stays inverted (the plot is mirrored), since its
// span is not zero. Equal ends are widened around the value by fraction of
// the larger of the default span and the value itself, so that the frame
// still has a width for huge values. Whatever still gives no finite, non-empty
// frame (NaN, spans that overflow) falls back to the default frame, so the
// kit never receives a zero, NaN or infinite span.
Axis frameAxis(float lo, float hi, float fraction, float defaultLo, float defaultHi) {
    const float margin = fraction * (hi - lo);
    Axis a{margin, lo - margin, hi + margin};
    if (usable(a)) return a;
    if (lo == hi) {
        const float widened = fraction * std::fmax(defaultHi - defaultLo, std::fabs(lo));
        a = {widened, lo - widened, hi + widened};
        if (usable(a)) return a;
    }
    const float fallback = fraction * (defaultHi - defaultLo);
    return {fallback, defaultLo - fallback, defaultHi + fallback};
}

// The tick value truncated toward zero as a right-aligned integer of two
// characters; "**" when it does not fit. The range test is made in float so
// that no huge value or NaN reaches the integer conversion.
std::string temperatureLabel(float t) {
    if (!(t > -10.0F && t < 100.0F)) return "**";
    char buf[16];
    std::snprintf(buf, sizeof buf, "%2d", static_cast<int>(t));
    return buf;
}

// The absolute tick depth truncated toward zero in three characters; "***"
// from 1000 m down.
std::string depthLabel(float z) {
    const float a = std::fabs(z);
    if (!(a < 1000.0F)) return "***";
    char buf[16];
    std::snprintf(buf, sizeof buf, "%3d", static_cast<int>(a));
    return buf;
}

// Depth labels stand at whole hundreds of metres only; the test stays in
// float (no integer conversion of z / 100).
bool wholeHundred(float z) {
    return z - 100.0F * std::trunc(z / 100.0F) == 0.0F;
}

}  // namespace

void iaxes(wkit::Kit& kit, float tmin, float tmax, float tstep, float zbot, float ztop, float zstep,
           int idepthgrid, int itempgrid, int itempinterval) {
    // Frame: the data area with a margin of 5 % of the temperature span
    //    left and right and 4 % of the depth span below and above.
    const Axis xa = frameAxis(tmin, tmax, 0.05F, 0.0F, 30.0F);
    const Axis ya = frameAxis(zbot, ztop, 0.04F, -950.0F, 0.0F);
    const float dT = xa.margin;
    const float dZ = ya.margin;
    kit.IGrUnits(xa.lo, ya.lo, xa.hi, ya.hi);

    // Line settings.
    kit.igrlinewidth(1);
    kit.igrlinetype(0);
    kit.IGrColourN(223);

    // Left and top axes.
    kit.igrmoveto(tmin, zbot);
    kit.igrlineto(tmin, ztop);
    kit.igrlineto(tmax, ztop);

    // Depth grid: the first line is drawn before any test; the count
    //    bounds a step of zero or less.
    if (idepthgrid == 1) {
        kit.IGrColourN(6);
        float z = zbot + zstep;
        for (int n = 0; n < kMaxDepthGridLines; ++n) {
            kit.igrmoveto(tmin, z);
            kit.igrlineto(tmax, z);
            z += zstep;
            if (z > ztop) break;
        }
    }

    // Temperature grid, every interval whole degrees from Tmin on (none at
    //    Tmin itself).
    if (itempgrid == 1) {
        kit.IGrColourN(6);
        const auto interval = static_cast<float>(itempinterval);
        float t = tmin + interval;
        for (int n = 0; n < kMaxTempGridLines; ++n) {
            kit.igrmoveto(t, zbot);
            kit.igrlineto(t, ztop);
            t += interval;
            if (t > tmax) break;
        }
    }

    // Text settings.
    kit.IGrColourN(223);
    kit.igrcharspacing("P");
    kit.IGrCharSet("H");
    kit.igrcharsize(0.9F, 0.8F);
    kit.igrcharjustify("C");

    // Temperature ticks below the top axis, their labels above it. A step
    //    of zero or less, or one that no longer moves the value, ends the
    //    pass after the tick it has drawn.
    {
        float t = tmin;
        for (int n = 0; n < kMaxTicks && t <= tmax; ++n) {
            kit.igrmoveto(t, ztop);
            kit.igrlineto(t, ztop - 0.2F * dZ);
            kit.igrcharout(t, ztop + 0.4F * dZ, temperatureLabel(t));
            if (!(tstep > 0.0F)) break;
            const float next = t + tstep;
            if (next == t) break;
            t = next;
        }
    }

    // The depth labels and the unit labels end at their points.
    kit.igrcharjustify("R");

    // Depth ticks left of the left axis, labels at whole hundreds; the
    //    same ending rules as the temperature ticks.
    {
        float z = zbot;
        for (int n = 0; n < kMaxTicks && z <= ztop; ++n) {
            kit.igrmoveto(tmin, z);
            kit.igrlineto(tmin - 0.1F * dT, z);
            if (wholeHundred(z)) kit.igrcharout(tmin - 0.2F * dT, z, depthLabel(z));
            if (!(zstep > 0.0F)) break;
            const float next = z + zstep;
            if (next == z) break;
            z = next;
        }
    }

    // Unit labels, right-aligned; the raised small "o" before the "C"
    //     is the degree sign.
    kit.igrcharsize(0.9F, 0.8F);
    kit.IGrColourN(223);
    kit.igrcharout(tmin + 0.7F * dT, ztop + 0.4F * dZ, "C");
    kit.igrcharout(tmin - 0.5F * dT, ztop, "m");
    kit.igrcharsize(0.7F, 0.7F);
    kit.igrcharout(tmin + 0.45F * dT, ztop + 0.51F * dZ, "o");
}

}  // namespace marlek
