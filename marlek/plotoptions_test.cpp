/*
 * Runs the plot options command against a scripted dialog and looks at it from both ends. One test
 * cancels and reads the texts the dialog was filled with; the other presses OK after changing a
 * setting and boils the redrawn plot and the log down to a few short texts. Those are compared
 * with the result of an untouched dialog, so a setting that reaches the wrong part of the plot
 * shows up as well. The expected texts depend on the profile and the settings that the test puts
 * in place before the call.
 */
#include "plotoptions.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "testsupport/scriptedkit.h"

namespace marlek {
namespace {

// The fields dialog 108 shows for the settings in force; Cancel leaves them.
TEST(PlotOptions, ShowsDepthsAsPositiveMetresAndZeroWithoutASign) {
    struct Case {
        float ztop, zbot;
        const char* top;
        const char* bottom;
    };
    // A stored depth of 0 or -0.0 must both show as "0.0". The last row needs six characters for
    // "1200.0" where the field has five, so it shows stars, yet the stored depth has to survive
    // the Cancel.
    const Case cases[] = {
        {0.0F, -950.0F, "0.0", "950.0"},
        {-0.0F, -950.0F, "0.0", "950.0"},
        {-100.0F, -500.0F, "100.0", "500.0"},
        {0.0F, -1200.0F, "0.0", "*****"},  // too wide for (f5.1)
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bottom);
        testsupport::ScriptedKit scripted;
        // Any button but 1 makes plotoptions return before it reads a field back.
        scripted.script.str("button 2\n");
        wkit::Kit& kit = scripted.kit;
        // plotoptions only selects the dialog, so it has to be loaded beforehand.
        kit.WDialogLoad(108);
        auto s = std::make_unique<program_state>();
        s->mainLog.open(std::make_unique<std::ostringstream>());
        s->plot.ztop = c.ztop;
        s->plot.zbot = c.zbot;
        plotoptions(kit, *s);
        std::string top, bottom;
        kit.WDialogSelect(108);
        kit.WDialogGetString(1055, top);
        // Read as text, because a number would hide a minus sign before zero and could not show
        // the stars.
        kit.WDialogGetString(1056, bottom);
        EXPECT_EQ(top, c.top);
        EXPECT_EQ(bottom, c.bottom);
        EXPECT_EQ(s->plot.zbot, c.zbot);
        EXPECT_EQ(s->plot.ztop, c.ztop);
    }
}

// One decimal, so that small rounding differences of float coordinates do not matter in the
// comparisons.
std::string fixed1(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(v));
    return text;
}

// What OK took, as the redraw shows it: the frame, both grids, each
// slot's first point and the widths of its segments, and the log line.
using Effects = std::map<std::string, std::string>;

// Sorts the drawn lines by colour: 6 is the grid, 244 the first slot and 46 the second. A slot
// that draws no line gets no entry at all, which also makes a comparison fail.
Effects effects(const wkit::Kit& kit, const std::string& log) {
    Effects e;
    const auto& items = kit.display().items();
    if (!items.empty()) {
        const wkit::Units& u = items.front().units;
        e["units"] = fixed1(u.x1) + " " + fixed1(u.y1) + " " + fixed1(u.x2) + " " + fixed1(u.y2);
    }
    struct Grid {
        int count = 0;
        std::string first, last;
    };
    std::map<std::string, Grid> grids;
    for (const auto& p : items) {
        if (p.kind != wkit::Primitive::Kind::line) continue;
        if (p.colour == 6) {
            // A grid line: how many, the first and the last.
            const bool depth = p.y1 == p.y2;
            Grid& g = grids[depth ? "depth grid" : "temperature grid"];
            // Set on every line, so it ends as the last one; the first line's value is copied
            // while the count is still 0.
            g.last = fixed1(depth ? p.y1 : p.x1);
            if (g.count++ == 0) g.first = g.last;
        } else if (p.colour == 244 || p.colour == 46) {
            std::string& slot = e[p.colour == 244 ? "slot 1" : "slot 2"];
            // The first segment also records where the curve starts; after that only the widths
            // are added, one for each segment.
            if (slot.empty()) slot = "x " + fixed1(p.x1) + " widths";
            slot += " " + std::to_string(p.lineWidth);
        }
    }
    for (const char* name : {"depth grid", "temperature grid"}) {
        // Indexing creates an empty entry when no such line was drawn, so a grid switched off
        // reads "none".
        const Grid& g = grids[name];
        e[name] =
            g.count == 0 ? "none" : std::to_string(g.count) + " from " + g.first + " to " + g.last;
    }
    // The last such line counts.
    const auto at = log.rfind("plot i&xwater ");
    e["log"] = at == std::string::npos ? "" : log.substr(at, log.find('\n', at) - at);
    return e;
}

// Every field that OK takes changes what the redraw draws, each in its own
// way: one field changed at a time, every other effect stays as it was.
TEST(PlotOptions, EachFieldTakenAtOkChangesItsPartOfThePlot) {
    struct Case {
        const char* name;
        const char* typed;        // before OK
        Effects changed;          // the effects that differ from an untouched dialog's
        float stepBefore = 0.0F;  // a waterfall step in force before, with its style
    };
    // The frame leaves a twentieth of the temperature range and a twenty-fifth of the depth range
    // on either side: 2 to 28 gives 0.7 to 29.3, and -480 to -20 gives -498.4 to -1.6. Grid lines
    // start one step above the lower end, so interval 5 draws 7, 12, 17, 22 and 27. A curve ends
    // at the first level whose class is not chosen: with 1059 it stops at class 4 with widths 2 1,
    // and the class 1 level behind it is not drawn. The waterfall moves the second slot from 20.0
    // to 20.5.
    const Case cases[] = {
        {"nothing typed", "", {}},
        {"1038 minimum",
         "type 1038 4\n",
         {{"units", "2.8 -498.4 29.2 -1.6"}, {"temperature grid", "24 from 5.0 to 28.0"}}},
        {"1039 maximum",
         "type 1039 25\n",
         {{"units", "0.9 -498.4 26.1 -1.6"}, {"temperature grid", "23 from 3.0 to 25.0"}}},
        {"1055 top",
         "type 1055 100\n",
         {{"units", "0.7 -495.2 29.3 -84.8"}, {"depth grid", "9 from -440.0 to -120.0"}}},
        {"1056 bottom",
         "type 1056 700\n",
         {{"units", "0.7 -727.2 29.3 7.2"}, {"depth grid", "17 from -660.0 to -20.0"}}},
        {"1057 depth step", "type 1057 100\n", {{"depth grid", "4 from -380.0 to -80.0"}}},
        {"1028 depth grid", "check 1028 0\n", {{"depth grid", "none"}}},
        {"1029 temperature grid", "check 1029 0\n", {{"temperature grid", "none"}}},
        {"1033 grid interval", "type 1033 5\n", {{"temperature grid", "5 from 7.0 to 27.0"}}},
        {"1059 classes 1, 2, 3, 5",
         "radio 1059\n",
         {{"slot 1", "x 20.0 widths 2 1"}, {"slot 2", "x 20.0 widths 2 1"}}},
        {"1060 classes 1, 2, 3, 4, 5",
         "radio 1060\n",
         {{"slot 1", "x 20.0 widths 2 1 1 3"}, {"slot 2", "x 20.0 widths 2 1 1 3"}}},
        {"1065 waterfall with 1067 step",
         "radio 1065\ntype 1067 0.5\n",
         {{"slot 2", "x 20.5 widths 2"}, {"log", "plot i&xwater 2 0.5"}}},
        {"1065 waterfall alone", "radio 1065\n", {{"log", "plot i&xwater 2 0.0"}}},
        {"1067 step in the normal style", "type 1067 0.5\n", {}},
        {"1064 normal after a waterfall", "radio 1064\n", {}, 0.5F},
    };
    // Filled by the first row, which types nothing and therefore has to stay first.
    Effects untouched;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::ScriptedKit scripted;
        scripted.script.str(std::string(c.typed) + "button 1\n");
        wkit::Kit& kit = scripted.kit;
        kit.WDialogLoad(108);
        auto s = std::make_unique<program_state>();
        auto log = std::make_unique<std::ostringstream>();
        // Stays valid after the move, which hands over the pointer but leaves the stream where it
        // is.
        const std::ostringstream& written = *log;
        s->mainLog.open(std::move(log));
        // Settings unlike the dialog's template, so that every put shows.
        plot_settings& o = s->plot;
        o.tm_pl_mn = 2.0F;
        o.tm_pl_mx = 28.0F;
        o.ztop = -20.0F;
        o.zbot = -480.0F;
        o.zstep = 40.0F;
        if (c.stepBefore != 0.0F) {
            // The step is meant to count only together with its style, so both are put in force;
            // choosing the normal style must then bring it back to 0.
            o.istyle = 2;
            o.waterstep = c.stepBefore;
        }
        // Two slots of a profile whose levels below the first are of the
        // classes 6 (drawn in the plot's line width), 3, 4 and 1.
        for (int k = 1; k <= 2; ++k) {
            plot_slot& p = s->plots.slot(k);
            p.count = 5;
            const int classes[] = {1, 6, 3, 4, 1};
            for (int j = 1; j <= 5; ++j) {
                // Depths from -100 to -300 and temperatures from 20 down to 16 stay within the
                // limits of every row.
                p.levels.depth(j) = -50.0F - 50.0F * static_cast<float>(j);
                p.levels.temperature(j) = 21.0F - static_cast<float>(j);
                // Both temperatures are equal, so the curve is the same whichever of them is
                // drawn.
                p.levels.temperature2(j) = p.levels.temperature(j);
                p.levels.level_class(j) = classes[j - 1];
            }
            p.label.assign(k == 1 ? "    e.001" : "    e.002");
        }
        s->view.slot_count = 2;

        plotoptions(kit, *s);
        EXPECT_EQ(scripted.diagnostics.str(), "");
        const Effects got = effects(kit, written.str());
        if (untouched.empty()) {
            untouched = got;
            // Pins the starting point to fixed values; without this the other rows would only be
            // compared with whatever the first one drew.
            EXPECT_EQ(untouched, (Effects{{"units", "0.7 -498.4 29.3 -1.6"},
                                          {"depth grid", "11 from -440.0 to -40.0"},
                                          {"temperature grid", "26 from 3.0 to 28.0"},
                                          {"slot 1", "x 20.0 widths 2"},
                                          {"slot 2", "x 20.0 widths 2"},
                                          {"log", "plot i&xwater 1 0.0"}}));
        }
        Effects expected = untouched;
        // Only the effects named in the row are replaced; the rest must equal the untouched ones.
        for (const auto& [what, value] : c.changed) expected[what] = value;
        EXPECT_EQ(got, expected);
        // Set on OK without a field of its own, and seen above as the width of the class 6
        // segment.
        EXPECT_EQ(o.linewidth, 2);
    }
}

}  // namespace
}  // namespace marlek
