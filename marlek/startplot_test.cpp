#include "startplot.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "resources.h"
#include "testsupport/cruise.h"
#include "testsupport/scriptedkit.h"
#include "testsupport/scriptrun.h"
#include "wkit/scripted.h"

namespace marlek {
namespace {

// A program state with slot s holding a straight profile of three levels.
void putSlot(program_state& s, int slot, const char* label) {
    plot_slot& p = s.plots.slot(slot);
    p.count = 3;
    for (int j = 1; j <= 3; ++j) {
        p.levels.depth(j) = -10.0F * static_cast<float>(j);
        p.levels.temperature(j) = 20.0F - static_cast<float>(j);
        p.levels.temperature2(j) = p.levels.temperature(j);
        p.levels.level_class(j) = 1;
    }
    p.label.assign(label);
}

class ExposeTest : public ::testing::Test {
  protected:
    ExposeTest() { s_.plot.tm_pl_mx = 30.0F; }

    // The x of the first point of the line primitives in colour c.
    std::vector<float> lineStarts(int colour) const {
        std::vector<float> xs;
        for (const auto& p : kit_.display().items())
            if (p.kind == wkit::Primitive::Kind::line && p.colour == colour) xs.push_back(p.x1);
        return xs;
    }

    testsupport::ScriptedKit scripted_;
    wkit::Kit& kit_ = scripted_.kit;
    program_state s_;
};

// The redraw reads no file: the kit here has no drive at all.
TEST_F(ExposeTest, RedrawsFromMemoryInTheRedrawColours) {
    putSlot(s_, 1, "    e.001");
    putSlot(s_, 2, "    e.002");
    s_.view.slot_count = 2;
    s_.view.icolour = 46;
    s_.view.icolcursor = 3;
    exposeredraw(kit_, s_);
    EXPECT_EQ(lineStarts(244).size(), 2U);
    EXPECT_EQ(lineStarts(46).size(), 2U);
    // The commands' colour state is as it was.
    EXPECT_EQ(s_.view.icolour, 46);
    EXPECT_EQ(s_.view.icolcursor, 3);
}

TEST_F(ExposeTest, BuddyModeRedrawsUnshiftedAndKeepsTheStoredStyle) {
    putSlot(s_, 1, "    e.001");
    putSlot(s_, 2, "    e.002");
    s_.view.slot_count = 2;
    s_.plot.istyle = 2;
    s_.plot.waterstep = 2.0F;
    for (const int ibuddy : {1, 0}) {
        SCOPED_TRACE(ibuddy);
        s_.view.ibuddy = ibuddy;
        exposeredraw(kit_, s_);
        // Slot 2 is drawn in 31 in buddy mode, in 244's successor 46 outside it.
        const auto starts = lineStarts(ibuddy == 1 ? 31 : 46);
        ASSERT_FALSE(starts.empty());
        EXPECT_FLOAT_EQ(starts.front(), ibuddy == 1 ? 19.0F : 21.0F);
        EXPECT_EQ(s_.plot.istyle, 2);
        EXPECT_EQ(s_.plot.waterstep, 2.0F);
    }
}

// End to end: the first plot after a File restart, in the folder of the
// picked control file, draws drop 1 with the style and step that Plot
// options left, since File keeps them.
class FirstPlotAfterFile : public testsupport::ScriptRun {
  protected:
    void SetUp() override {
        ScriptRun::SetUp();
        const char* const stations =
            "   1     1         3 03 19  4  5  6   -21337   177954  12   34    56\r\n"
            "   2     1         3 04 19  4  5  6   -21500   178000  12   34    56\r\n";
        const char* const drop1 =
            "header line one\r\nheader line two\r\n  5 27123 1\r\n"
            " 15 26500 1\r\n";
        write("control.dat", testsupport::kCruiseControl);
        write("stations.dat", stations);
        write("p131903e.001", drop1);
        write("p131903s.001", drop1);
        const std::filesystem::path other = drives() / "c" / "other";
        std::filesystem::create_directories(other);
        std::ofstream(other / "control.dat", std::ios::binary)
            << "Ship Name =x\r\nCruise Name =q990101\r\nOperator Name =y\r\n";
        std::ofstream(other / "stations.dat", std::ios::binary) << stations;
        for (const char* name : {"q990101e.001", "q990101e.002", "q990101s.002"})
            std::ofstream(other / name, std::ios::binary) << drop1;
    }
};

TEST_F(FirstPlotAfterFile, DrawsDrop1InTheStoredStyle) {
    struct Case {
        const char* name;
        std::string options;  // Plot options before File
        bool note;
    };
    const Case cases[] = {
        {"waterfall with a step of 0.5", "key P\nradio 1065\ntype 1067 0.5\nbutton 1\n", true},
        {"normal", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string out =
            run(c.options + "key F\nfile C:\\other\\control.dat\ndump\nkey X\n");
        const auto at = out.find("title MARLEK-q990101\n");
        ASSERT_NE(at, std::string::npos) << out.substr(0, 300);
        const std::string first = out.substr(at);
        // Slot 1 is never shifted; the note tells the style.
        EXPECT_NE(first.find("line 244 3 0 27.123 -5.000 26.500 -15.000\n"), std::string::npos)
            << first.substr(0, 300);
        EXPECT_EQ(first.find("text 30 H P 0.80 0.70 R 3.900 -26.600 |Waterfall mode|\n") !=
                      std::string::npos,
                  c.note);
    }
}

// The first plot is of the "e" files whatever kind New chose before File:
// Continue then puts drop 2 beside drop 1 in the next cycle colour.
TEST_F(FirstPlotAfterFile, StartsAgainWithTheEFiles) {
    const std::string out =
        run("key N\nradio 1006\nbutton 1\nkey F\nfile C:\\other\\control.dat\nkey C\ndump\n"
            "key X\n");
    const auto at = out.find("title MARLEK-q990101\n");
    ASSERT_NE(at, std::string::npos) << out.substr(0, 300);
    EXPECT_EQ(testsupport::legendLines(out.substr(at), true),
              (std::vector<std::string>{"244 |1903e.001 -21.34 177.95T1|",
                                        "46 |1904e.002 -21.50 178.00T1|"}));
}

}  // namespace
}  // namespace marlek
