#include "plotslots.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "drawgraph.h"
#include "iaxes.h"

namespace marlek {
namespace {

bool validSlot(int s) {
    return s >= 1 && s <= kMaxSlots;
}

// A two-digit date field: right-aligned, "**" when the value does not fit
// two characters, and a "0" in front of any value below 10 (as 05).
std::string dateField(std::int32_t v) {
    std::string field = "**";
    if (v > -10 && v < 100) {
        char buf[4];
        std::snprintf(buf, sizeof buf, "%2d", static_cast<int>(v));
        field = buf;
    }
    if (v < 10) field[0] = '0';
    return field;
}

// Fixed-point with two decimals, right-aligned in six characters; six "*"
// when the rounded value needs more room. The buffer holds the widest float
// in full, so nothing is cut; NaN and infinities have no such form.
std::string degreesField(float v) {
    if (!std::isfinite(v)) return "******";
    char buf[64];
    const int n = std::snprintf(buf, sizeof buf, "%6.2f", static_cast<double>(v));
    if (n < 0 || n > 6) return "******";
    return buf;
}

// The redraw colour of slot i in buddy mode: the compared drop (drawgraph
// turns it to 222), the mean, the envelopes of one, three and five standard
// deviations, and the buddies added later.
int buddyColour(int i) {
    if (i == 1) return colourEntry(redraw_colours, 1);
    if (i == 2) return 31;
    if (i <= 4) return 90;
    if (i <= 6) return 154;
    return 190;
}

}  // namespace

void xferarray(const drop_profile& profile, plot_set& plots, int s) {
    if (!validSlot(s)) return;
    plot_slot& slot = plots.slot(s);
    // A count outside the tables' capacity is cut to it, so the copy never
    // reads or writes past a slot.
    const int n = std::clamp(profile.count, 0, kMaxLevels);
    for (int j = 1; j <= n; ++j) {
        slot.levels.depth(j) = profile.levels.depth(j);
        slot.levels.temperature(j) = profile.levels.temperature(j);
        slot.levels.temperature2(j) = profile.levels.temperature2(j);
        slot.levels.level_class(j) = profile.levels.level_class(j);
        slot.levels.level_flag(j) = profile.levels.level_flag(j);
    }
    slot.count = n;
    slot.label = profile.label;
}

void writeinfoes(plot_set& plots, int s, const station& source, const FixedText<13>& acruise) {
    if (!validSlot(s)) return;
    ProfileLabel& label = plots.slot(s).label;
    label.put(11, degreesField(source.lat));
    label.put(18, degreesField(source.lon));
    label.put(1, dateField(source.year));
    label.put(3, dateField(source.month));
    label.set(10, ' ');
    label.set(17, ' ');
    label.set(24, 'T');
    label.set(25,
              source.type >= 0 && source.type <= 9 ? static_cast<char>('0' + source.type) : '*');
    // Drops of the cruise's own start month (yymm in the cruise name) show
    // no date.
    if (label.sub(1, 4) == acruise.sub(4, 4)) label.put(1, "    ");
}

void drawBuddyTitle(wkit::Kit& kit, const plot_settings& settings, const FixedText<11>& abudtitle) {
    const float tmin = settings.tm_pl_mn, tmax = settings.tm_pl_mx;
    const float zbot = settings.zbot, ztop = settings.ztop;
    kit.igrcharout(tmin + 0.15F * (tmax - tmin), ztop - 0.028F * (ztop - zbot), abudtitle.view());
}

void redisplayp(wkit::Kit& kit, LogFile& mainLog, const plot_settings& settings, int ibuddy,
                const plot_set& plots, int slot_count, const FixedText<11>& abudtitle) {
    // Its own colour, so the commands' current colour and cursor stay as
    // they are.
    int colour = colourEntry(redraw_colours, 1);
    const float tmin = settings.tm_pl_mn;
    const float tmax = settings.tm_pl_mx;
    const float zbot = settings.zbot;
    const float ztop = settings.ztop;

    kit.windowclear();
    iaxes(kit, tmin, tmax, 5.0F, zbot, ztop, settings.zstep, settings.idepthgrid,
          settings.itempgrid, settings.itempinterval);

    // The title takes the text settings that iaxes leaves: black, right
    // aligned, 0.7 by 0.7, system font.
    if (ibuddy == 1) drawBuddyTitle(kit, settings, abudtitle);

    // Slots beyond the plot's capacity do not exist.
    const int count = std::min(slot_count, kMaxSlots);
    int cursor = 1;
    for (int i = 1; i <= count; ++i) {
        if (ibuddy == 1) {
            colour = buddyColour(i);
        } else {
            cursor = cursor % 11 + 1;
            colour = colourEntry(redraw_colours, cursor);
        }
        drawgraph(kit, mainLog, colour, plots, i, tmin, tmax, zbot, ztop, ibuddy,
                  settings.linewidth, settings.iclass, settings.istyle, settings.waterstep);
    }
}

}  // namespace marlek
