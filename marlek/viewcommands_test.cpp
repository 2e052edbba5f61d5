// Continue and Redraw in buddy mode, on the state the Buddies command leaves:
// the compared drop in slot 1, its statistics in slots 2 to 8, buddy cursor
// 1 and Continue index 2.
#include "viewcommands.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "testsupport/cruisestate.h"
#include "testsupport/scratch.h"
#include "testsupport/scriptedkit.h"

namespace marlek {
namespace {

namespace fs = std::filesystem;

const char* const kDrop =
    "header line one\r\n"
    "header line two\r\n"
    "  5 20000 1    \r\n"
    " 15 19000 1    \r\n";

class BuddyMode : public ::testing::Test {
  protected:
    BuddyMode() {
        const fs::path archive = scratch_.path() / "c" / "xbt-archive" / "p13" / "1803";
        fs::create_directories(archive);
        fs::create_directories(scratch_.path() / "c" / "cruise");
        std::ofstream(scratch_.path() / "c" / "cruise" / "p131903s.005", std::ios::binary) << kDrop;
        for (const char* n : {"p131803e.011", "p131803e.012", "p131803e.013"})
            std::ofstream(archive / n, std::ios::binary) << kDrop;

        s_->stations.count = 9;
        s_->stations.entry(5).type = 4;
        view_state& v = s_->view;
        v.ibuddy = 1;
        v.icompared = 5;
        v.idrop = 5;
        v.ibudcursor = 1;
        v.icontinue = 2;
        v.slot_count = 8;
        v.icolcursor = 2;
        v.icolour = 190;
        buddy_list& b = s_->buddies;
        b.count = 4;  // the compared drop and three buddies
        b.entry(1).lat = -20.0F;
        b.entry(1).lon = 170.0F;
        b.entry(1).month = 3;
        b.entry(1).year = 19;
        for (int n = 2; n <= 4; ++n) {
            buddy_entry& e = b.entry(n);
            e.apath.assign("C:\\xbt-archive\\p13\\1803\\p131803e.000");
            e.drop = 9 + n;
            e.lat = -20.5F;
            e.lon = 170.5F;
            e.month = 3;
            e.year = 18;
        }
    }

    // The legend lines drawn since the last clear: colour and label.
    std::vector<std::string> legends() const {
        std::vector<std::string> out;
        for (const auto& p : kit_.display().items())
            if (p.kind == wkit::Primitive::Kind::text && p.widthFactor == 0.8F)
                out.push_back(std::to_string(p.colour) + " " + p.text);
        return out;
    }

    testsupport::ScratchDir scratch_{"buddymode"};
    testsupport::ScriptedKit scripted_{[this] {
        wkit::DriveMap drives;
        drives.setRoot('c', scratch_.path() / "c");
        return wkit::Files(drives);
    }()};
    wkit::Kit& kit_ = scripted_.kit;
    std::unique_ptr<program_state> s_ = testsupport::cruiseState("C:\\cruise\\p131903s.005");
};

TEST_F(BuddyMode, ContinueStepsThroughTheBuddiesWithoutTheAxesBlack) {
    view_state& v = s_->view;
    v.icolcursor = 4;  // the next colours would be entries 5, 6, 7: 6 is passed over
    cmdcontinue(kit_, *s_);
    cmdcontinue(kit_, *s_);
    EXPECT_EQ(legends(), (std::vector<std::string>{"131 1803e.011 -20.50 170.50T*",
                                                   "191 1803e.012 -20.50 170.50T*"}));
    EXPECT_EQ(v.slot_count, 10);
    EXPECT_EQ(v.ibudcursor, 3);
    EXPECT_EQ(v.icolcursor, 7);
    EXPECT_EQ(v.idrop, 5);  // the cruise's drop number stays
    EXPECT_EQ(s_->buddies.entry(3).apath.view(), "C:\\xbt-archive\\p13\\1803\\p131803e.012");
    // Past the last buddy nothing is drawn.
    cmdcontinue(kit_, *s_);
    const auto before = kit_.display().items().size();
    cmdcontinue(kit_, *s_);
    EXPECT_EQ(kit_.display().items().size(), before);
    EXPECT_EQ(v.ibudcursor, 4);
}

// The cycle wraps after its eleventh colour, for the buddies of Continue
// and for the buddy that Redraw shows; only Continue passes over entry 6.
TEST_F(BuddyMode, BuddiesWrapTheColourCycleAfterItsEleventhEntry) {
    struct Case {
        const char* name;
        void (*command)(wkit::Kit&, program_state&);
        int repeat;
        int cursor;                        // before
        std::vector<std::string> colours;  // of the buddies drawn
    };
    const Case cases[] = {
        {"Continue from entry 9", cmdcontinue, 3, 9, {"122", "156", "30"}},
        {"Redraw from entry 11", cmdredraw, 1, 11, {"30"}},
        {"Redraw from entry 5", cmdredraw, 1, 5, {"223"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        s_->view.icolcursor = c.cursor;
        s_->view.ibudcursor = 1;
        s_->view.slot_count = 8;
        for (int n = 0; n < c.repeat; ++n) c.command(kit_, *s_);
        std::vector<std::string> colours;
        for (const auto& l : legends())
            if (l.find("1803e.") != std::string::npos) colours.push_back(l.substr(0, l.find(' ')));
        EXPECT_EQ(colours, c.colours);
        kit_.windowclear();
    }
}

class FullBuddyPlot : public BuddyMode, public ::testing::WithParamInterface<int> {};

// Also with the E+S kind left from an earlier New: no buddy is passed over.
TEST_P(FullBuddyPlot, StartsAgainWithTheComparedDropWhateverTheKind) {
    view_state& v = s_->view;
    v.drop_kind = GetParam();
    v.slot_count = 35;
    kit_.igrcharout(0.0F, 0.0F, "the full plot");
    cmdcontinue(kit_, *s_);
    // A fresh plot: the old picture is gone, the axes are drawn.
    EXPECT_EQ(kit_.display().dump().find("the full plot"), std::string::npos);
    EXPECT_EQ(kit_.display().items().front().colour, 223);
    // The buddy whose turn it was waits for the next Continue.
    EXPECT_EQ(legends(), (std::vector<std::string>{"222     s.005 -20.00 170.00T4"}));
    EXPECT_EQ(v.slot_count, 1);
    EXPECT_EQ(v.icolour, 222);
    EXPECT_EQ(v.ibudcursor, 1);
    cmdcontinue(kit_, *s_);
    EXPECT_EQ(legends().back().substr(legends().back().find(' ') + 1), "1803e.011 -20.50 170.50T*");
}

INSTANTIATE_TEST_SUITE_P(Kinds, FullBuddyPlot, ::testing::Values(kKindE, kKindS, kKindES));

TEST_F(BuddyMode, RedrawShowsTheComparedDropWithTheBuddyAtTheContinueIndex) {
    view_state& v = s_->view;
    v.idrop = 3;  // the current drop is not the compared one
    cmdredraw(kit_, *s_);
    // The compared drop labelled from its station entry, then buddy entry 2
    // in the next cycle colour (entry 3: 46).
    EXPECT_EQ(legends(), (std::vector<std::string>{"222 0000s.005   0.00   0.00T4",
                                                   "46 1803e.011 -20.50 170.50T*"}));
    EXPECT_EQ(v.slot_count, 2);
    EXPECT_EQ(v.icolcursor, 3);
    // After a search without buddies slot 2 stays empty.
    s_->buddies.count = 1;
    cmdredraw(kit_, *s_);
    EXPECT_EQ(legends(), (std::vector<std::string>{"222 0000s.005   0.00   0.00T4"}));
    EXPECT_EQ(v.slot_count, 1);
}

}  // namespace
}  // namespace marlek
