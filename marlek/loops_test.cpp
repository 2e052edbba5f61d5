// The event loops end to end: the main loop's redraw, the dialog loops of
// New, Plot options and Buddies, and which plot style each draws in, in and
// out of buddy mode; and what Continue, Redraw and an E+S pair leave.
#include <algorithm>
#include <string>
#include <vector>

#include "testsupport/buddycruise.h"

namespace {

using testsupport::legendLines;

// The waterfall with a step of 0.5 set through Plot options.
const std::string kWaterfall = "key P\nradio 1065\ntype 1067 0.5\nbutton 1\n";
const std::string kBuddyPlot = "key B\nbutton 1\nbutton 1021\n";

class Loops : public testsupport::BuddyCruise {
  protected:
    // The profile lines drawn after the main log's last line `from` until
    // the next event of the main loop.
    int drawnAfter(const std::string& from) const {
        const auto log = mainLog();
        const auto last = std::find(log.rbegin(), log.rend(), from);
        if (last == log.rend()) return -1;
        int n = 0;
        for (auto at = last.base(); at != log.end() && at->rfind("select case", 0) != 0; ++at)
            if (at->rfind("DrawGraph:Drop=", 0) == 0) ++n;
        return n;
    }
};

// An exposure or a resize redraws every slot: in the main loop and in the
// dialogs of New and Plot options with the stored style, except that the
// main loop draws buddy mode unshifted; in dialog 103 always unshifted.
TEST_F(Loops, RedrawsServeExposureAndResizeInTheirStyle) {
    struct Case {
        const char* opening;  // the dialog shown meanwhile; empty for the main loop
        const char* handler;  // the main log's line where the redraw begins
        bool buddyMode;
        bool shifted;
    };
    const Case cases[] = {
        {"", "begin expose,resize", false, true}, {"", "begin expose,resize", true, false},
        {"key N\n", "case new", false, true},     {"key N\n", "case new", true, true},
        {"key P\n", "case ID_PLOT", false, true}, {"key P\n", "case ID_PLOT", true, true},
        {"key B\n", "id_bud", false, false},      {"key B\n", "id_bud", true, false},
    };
    for (const auto& c : cases) {
        for (const char* event : {"expose", "resize"}) {
            SCOPED_TRACE(std::string(c.opening) + event + (c.buddyMode ? " in buddy mode" : ""));
            // Slot 2 holds drop 2, or in buddy mode the buddies' mean: both
            // begin with 27 degrees at 5 m and 26 degrees at 15 m.
            const std::string out =
                run(kWaterfall + (c.buddyMode ? kBuddyPlot : "key C\n") + c.opening + event +
                    "\ndump\n" + (*c.opening != '\0' ? "button 2\n" : "") + "key X\n");
            EXPECT_EQ(drawnAfter(c.handler), c.buddyMode ? 8 : 2);
            const std::string segment = std::string("\nline ") + (c.buddyMode ? "31" : "46") +
                                        (c.shifted ? " 3 0 27.500 -5.000 26.500 -15.000\n"
                                                   : " 3 0 27.000 -5.000 26.000 -15.000\n");
            EXPECT_NE(out.substr(out.rfind("\nunits ")).find(segment), std::string::npos)
                << out.substr(out.rfind("\nunits "));
        }
    }
}

// In buddy mode Continue, Redraw and the main loop's redraw draw as if the
// stored style were normal: the waterfall changes nothing they draw.
TEST_F(Loops, BuddyModeDrawsTheSameWithTheWaterfallStored) {
    for (const char* action :
         {"key C\n", "key C\nexpose\n", "key C\nresize\n", "key C\nkey R\n", "key R\n"}) {
        SCOPED_TRACE(action);
        const std::string script = kBuddyPlot + action + "dump\nkey X\n";
        const std::string normal = run(script);
        EXPECT_EQ(run(kWaterfall + script), normal);
        const auto log = mainLog();
        EXPECT_EQ(std::count(log.begin(), log.end(), "plot i&xwater 2 0.5"), 1);
        // Each shows the first buddy beside the compared drop.
        EXPECT_NE(normal.find("|0606e.005 -21.00 178.00T*|"), std::string::npos) << normal;
    }
}

// An E+S pair, from New or from Continue, leaves the colour cursor where
// New put it; the Buddies command and Continue in buddy mode then advance
// it from there.
TEST_F(Loops, AnEPlusSPairLeavesTheColourCursor) {
    write("p131903s.002", testsupport::dropFile({"  5 27000 1", " 15 26000 1"}));
    struct Case {
        const char* name;
        const char* before;
        const char* colour;  // of the first buddy: two steps past the cursor
    };
    const Case cases[] = {
        {"start-up: cursor 2", "", "94"},
        {"New E: cursor 2", "key N\nbutton 1\n", "94"},
        {"New E+S: cursor 1", "key N\nradio 1006\nbutton 1\n", "46"},
        {"New E+S, then Continue's pair", "key N\nradio 1006\nbutton 1\nkey C\n", "46"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string out = run(std::string(c.before) +
                                    "key B\ntype 1008 1\nbutton 1\nbutton 1021\nkey C\ndump\n"
                                    "key X\n");
        const auto legends = legendLines(out.substr(out.rfind("\nunits ")));
        ASSERT_FALSE(legends.empty());
        EXPECT_EQ(legends.back(), std::string(c.colour) + " |0606e.005 -21.00 178.00T*|");
    }
}

}  // namespace
