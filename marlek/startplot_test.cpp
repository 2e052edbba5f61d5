#include "startplot.h"

#include <gtest/gtest.h>

#include <sstream>

#include "resources.h"
#include "testsupport/scriptedkit.h"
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

}  // namespace
}  // namespace marlek
