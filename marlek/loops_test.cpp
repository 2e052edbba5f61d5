// The event loops end to end: the main loop and the dialog loops of New,
// Plot options and Buddies, which events each serves and in which plot style
// each redraws, in and out of buddy mode; what the commands leave for the
// next. That the main log is flushed after each event and at New's OK is
// tested in process (marlek_test.cpp, cmdnew_test.cpp).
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

    // Slot 2 of the last plot holds drop 2, or in buddy mode the buddies'
    // mean: both begin with 27 degrees at 5 m and 26 degrees at 15 m, here
    // shifted by the waterfall step of 0.5 or not.
    static void expectSlot2(const std::string& out, bool buddyMode, bool shifted) {
        const std::string segment = std::string("\nline ") + (buddyMode ? "31" : "46") +
                                    (shifted ? " 3 0 27.500 -5.000 26.500 -15.000\n"
                                             : " 3 0 27.000 -5.000 26.000 -15.000\n");
        const std::string last = out.substr(out.rfind("\nunits "));
        EXPECT_NE(last.find(segment), std::string::npos) << last;
    }

    // The events the main loop logged, in order.
    std::vector<std::string> events() const {
        std::vector<std::string> found;
        for (const auto& l : mainLog())
            if (l.rfind("select case", 0) == 0) found.push_back(l);
        return found;
    }
};

const std::string kExitEvent = "select case itype= 2 0 40003 0 0 0 0 0 0.0 0.0 0.0 0.0 0 0 0 0 0";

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
            const std::string out =
                run(kWaterfall + (c.buddyMode ? kBuddyPlot : "key C\n") + c.opening + event +
                    "\ndump\n" + (*c.opening != '\0' ? "button 2\n" : "") + "key X\n");
            EXPECT_EQ(drawnAfter(c.handler), c.buddyMode ? 8 : 2);
            expectSlot2(out, c.buddyMode, c.shifted);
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

// OK in Plot options redraws in the style just taken, in buddy mode too.
TEST_F(Loops, PlotOptionsOkRedrawsInTheStyleTaken) {
    for (const bool buddyMode : {false, true}) {
        SCOPED_TRACE(buddyMode ? "in buddy mode" : "outside buddy mode");
        const std::string out =
            run((buddyMode ? kBuddyPlot : "key C\n") + kWaterfall + "dump\nkey X\n");
        expectSlot2(out, buddyMode, true);
    }
}

// While a dialog is up, menu commands (Exit and File too), the close
// request and clicks in the main window do nothing: the dialog stays up
// and the plot as it was.
TEST_F(Loops, DialogsLetNoOtherEventThrough) {
    for (const char* opening : {"key N\n", "key P\n", "key B\n"}) {
        SCOPED_TRACE(opening);
        // "fields" and "button 2" find the dialog still shown.
        const std::string out = run(
            std::string(opening) +
            "menu 40002\nmenu 40003\nmenu 40005\nclose\nclick\nfields\nbutton 2\ndump\nkey X\n");
        EXPECT_EQ(status_, 0);
        EXPECT_EQ(legendLines(out.substr(out.rfind("\nunits "))),
                  (std::vector<std::string>{"244 |    e.001 -21.34 177.95T1|"}));
        const auto logged = events();
        ASSERT_EQ(logged.size(), 2U);
        EXPECT_EQ(logged.back(), kExitEvent);
    }
}

// The main loop draws nothing for an event it does not serve.
TEST_F(Loops, MainLoopDrawsNothingForOtherEvents) {
    run("click\nkey shift+C\nkey ctrl+N\nmenu 40009\nkey X\n");
    const auto log = mainLog();
    EXPECT_EQ(events().size(), 5U);
    EXPECT_EQ(std::count_if(log.begin(), log.end(),
                            [](const std::string& l) { return l.rfind("DrawGraph:", 0) == 0; }),
              1);  // the first plot
    EXPECT_EQ(std::count(log.begin(), log.end(), "begin expose,resize"), 0);
}

// What each command leaves for the commands after it: the slot count that
// an exposure redraws, and the colour cursor that Continue advances.
TEST_F(Loops, WhatACommandLeavesForTheNext) {
    write("p131903s.001", testsupport::dropFile({"  5 27100 1", " 15 26400 1"}));
    struct Case {
        const char* name;
        const char* script;
        std::vector<std::string> legends;  // of the last plot
    };
    const Case cases[] = {
        {"New E: slot 1 of a fresh plot",
         "key C\nkey N\nbutton 1\nexpose\n",
         {"244 |    e.001 -21.34 177.95T1|"}},
        {"New E+S: slots 1 and 2",
         "key N\nradio 1006\nbutton 1\nexpose\n",
         {"244 |    s.001 -21.34 177.95T1|", "46 |    e.001 -21.34 177.95T1|"}},
        {"Redraw: the colour cursor where it was",
         "key R\nkey C\n",
         {"244 |    e.001 -21.34 177.95T1|", "46 |    e.002 -21.50 178.00T1|"}},
        {"File: slot 1 of the first plot",
         "key C\nkey F\nfile C:\\cruise\\control.dat\nexpose\n",
         {"244 |    e.001 -21.34 177.95T1|"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string out = run(std::string(c.script) + "dump\nkey X\n");
        EXPECT_EQ(legendLines(out.substr(out.rfind("\nunits "))), c.legends);
    }
}

// Slot 1 is drawn in the stored style by the first plot, New E, Continue
// and Redraw: with the waterfall set the plot says so, though slot 1 is
// never shifted. An E+S pair and the Buddies command draw it normal.
TEST_F(Loops, SlotOneIsDrawnInTheStoredStyle) {
    struct Case {
        const char* name;
        std::string script;
        bool note;  // "Waterfall mode" on the plot
    };
    const Case cases[] = {
        {"the first plot after File", "key F\nfile C:\\cruise\\control.dat\n", true},
        {"New E", "key N\nbutton 1\n", true},
        {"Redraw", "key R\n", true},
        {"New E+S", "key N\nradio 1006\nbutton 1\n", false},
        {"Buddies", kBuddyPlot, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string out = run(kWaterfall + c.script + "dump\nkey X\n");
        EXPECT_EQ(out.substr(out.rfind("\nunits ")).find("|Waterfall mode|") != std::string::npos,
                  c.note);
    }
}

}  // namespace
