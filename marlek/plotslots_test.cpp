/*
 * Checks how a drop is copied into a plot slot, how its legend label is composed and how the whole
 * plot is redrawn from memory. The slot and label tests start from a set whose slots all hold
 * marker values, call xferarray or writeinfoes, and then look both at what had to change and at
 * what had to stay. The redraw tests fill the slots with two-level drops under unique labels, call
 * redisplayp on a scripted kit and find the results in its display list by text and colour. The
 * axes are not spelled out: they are compared with what iaxes alone draws on a second kit.
 */
#include "plotslots.h"

#include <gtest/gtest.h>

#include <climits>
#include <limits>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "iaxes.h"
#include "resources.h"
#include "testsupport/scriptedkit.h"
#include "wkit/scripted.h"

namespace marlek {
namespace {

using wkit::Primitive;
using Kind = wkit::Primitive::Kind;

// A drop of n levels whose values tell the level they came from.
std::unique_ptr<drop_profile> makeProfile(int n, const char* label) {
    // The tables are filled to their full capacity whatever n is, so a copy that runs past the
    // count brings visible values with it, and n itself may lie outside the tables. Level 3, for
    // example, holds depth -3, temperatures 10.003 and 20.003, class 3 and flag "WS ".
    auto p = std::make_unique<drop_profile>();
    for (int j = 1; j <= kMaxLevels; ++j) {
        const auto f = static_cast<float>(j);
        p->levels.depth(j) = -f;
        p->levels.temperature(j) = 10.0F + f / 1000.0F;
        p->levels.temperature2(j) = 20.0F + f / 1000.0F;
        p->levels.level_class(j) = j % 6;
        p->levels.level_flag(j) = LevelFlag(j % 2 == 0 ? "AB " : "WS ");
    }
    p->count = n;
    p->label.assign(label);
    return p;
}

// Fills slot s with marker values that no drop carries.
void fillOld(plot_set& plots, int s) {
    // None of these markers can come from makeProfile: its depths are negative, its temperatures
    // start above 10, its classes stay within 0..5 and its flags are "AB " or "WS ".
    plot_slot& slot = plots.slot(s);
    for (int j = 1; j <= kMaxLevels; ++j) {
        slot.levels.depth(j) = 7.0F;
        slot.levels.temperature(j) = 7.0F;
        slot.levels.temperature2(j) = 7.0F;
        slot.levels.level_class(j) = 77;
        slot.levels.level_flag(j) = LevelFlag("old");
    }
    slot.count = 99;
    slot.label.assign("old label");
}

// The values are compared exactly, since a copy must not change them; the streamed j names the
// level in a failure message.
void expectLevel(const plot_slot& slot, int j, const drop_profile& p) {
    EXPECT_EQ(slot.levels.depth(j), p.levels.depth(j)) << j;
    EXPECT_EQ(slot.levels.temperature(j), p.levels.temperature(j)) << j;
    EXPECT_EQ(slot.levels.temperature2(j), p.levels.temperature2(j)) << j;
    EXPECT_EQ(slot.levels.level_class(j), p.levels.level_class(j)) << j;
    EXPECT_EQ(slot.levels.level_flag(j), p.levels.level_flag(j)) << j;
}

// xferarray writes the five fields of a level in one step, so depth, class and flag are enough to
// tell whether the level was touched.
void expectOld(const plot_slot& slot, int j) {
    EXPECT_EQ(slot.levels.depth(j), 7.0F) << j;
    EXPECT_EQ(slot.levels.level_class(j), 77) << j;
    EXPECT_EQ(slot.levels.level_flag(j), LevelFlag("old")) << j;
}

// Fills all slots before each test, so a write to a wrong slot or level replaces a marker. The
// member initializer of plots_ runs before the constructor body, which is why the body can already
// use the set.
class SlotTest : public ::testing::Test {
  protected:
    SlotTest() {
        for (int s = 1; s <= kMaxSlots; ++s) fillOld(*plots_, s);
    }
    std::unique_ptr<plot_set> plots_ = std::make_unique<plot_set>();
};

// Levels 1..n, the count and the whole label; what lies above the count and
// the other slots stay as they were.
TEST_F(SlotTest, CopiesTheLevelsTheCountAndTheLabel) {
    // Level 4 is the first one above the count. The source holds -4 there, so a loop running one
    // step too far would replace the marker depth of 7.
    const auto p = makeProfile(3, "    e.007");
    xferarray(*p, *plots_, 4);
    const plot_slot& slot = plots_->slot(4);
    for (int j = 1; j <= 3; ++j) expectLevel(slot, j, *p);
    expectOld(slot, 4);
    expectOld(slot, kMaxLevels);
    EXPECT_EQ(slot.count, 3);
    // The label is compared at its full 25 characters: the nine that were assigned, then 16
    // blanks.
    EXPECT_EQ(slot.label.str(), "    e.007                ");
    // The neighbours on both sides catch a slot index that is off by one in either direction.
    for (int s : {3, 5}) {
        EXPECT_EQ(plots_->slot(s).count, 99);
        EXPECT_EQ(plots_->slot(s).label.trimmed(), "old label");
        expectOld(plots_->slot(s), 1);
    }
}

// With a count of 0 the level loop does not run, but the count and the label are still taken over,
// so the old 99 must give way to 0.
TEST_F(SlotTest, AnUnreadableDropCopiesNoLevels) {
    const auto p = makeProfile(0, "    no007");
    xferarray(*p, *plots_, 1);
    EXPECT_EQ(plots_->slot(1).count, 0);
    EXPECT_EQ(plots_->slot(1).label.str(), "    no007                ");
    expectOld(plots_->slot(1), 1);
}

// Takes the upper limit of both indexes at once: the last slot and the last level are valid,
// because both count from 1.
TEST_F(SlotTest, CopiesAFullProfileIntoTheLastSlot) {
    const auto p = makeProfile(kMaxLevels, "    s.123");
    xferarray(*p, *plots_, kMaxSlots);
    EXPECT_EQ(plots_->slot(kMaxSlots).count, kMaxLevels);
    expectLevel(plots_->slot(kMaxSlots), 1, *p);
    expectLevel(plots_->slot(kMaxSlots), kMaxLevels, *p);
}

// A count beyond the tables is cut to their capacity, a negative one to
// zero; a slot number outside 1..35 changes nothing.
TEST_F(SlotTest, NeverCopiesPastTheTables) {
    // Only the count is too large; the source tables are full up to kMaxLevels, so the last level
    // has a value to compare.
    auto p = makeProfile(kMaxLevels + 500, "    e.001");
    xferarray(*p, *plots_, 2);
    EXPECT_EQ(plots_->slot(2).count, kMaxLevels);
    expectLevel(plots_->slot(2), kMaxLevels, *p);

    p->count = -3;
    xferarray(*p, *plots_, 3);
    EXPECT_EQ(plots_->slot(3).count, 0);
    expectOld(plots_->slot(3), 1);

    p->count = 5;
    // The count is valid again here, so the slot number alone must stop the copy. The check starts
    // at slot 4 because slots 2 and 3 hold the results of the calls above.
    for (int s : {0, -1, kMaxSlots + 1}) xferarray(*p, *plots_, s);
    for (int s = 4; s <= kMaxSlots; ++s) {
        EXPECT_EQ(plots_->slot(s).count, 99) << s;
        expectOld(plots_->slot(s), 1);
    }
}

// One row of the label table. The name also becomes part of the test's name, so it must be unique
// and made of letters and digits; after must give all 25 positions, blanks included.
struct LabelCase {
    const char* name;
    station source;
    const char* cruise;
    const char* before;  // the label as the drop-file reader left it
    const char* after;
};
// GoogleTest finds this by argument-dependent lookup and prints the name in its messages instead
// of the bytes of the struct.
void PrintTo(const LabelCase& c, std::ostream* os) {
    *os << c.name;
}

// Takes the year before the month, in the order the label shows them, and sets the fields by name.
// The drop number keeps its default, since writeinfoes does not read it.
station st(int year, int month, float lat, float lon, int type) {
    station s;
    s.year = year;
    s.month = month;
    s.lat = lat;
    s.lon = lon;
    s.type = type;
    return s;
}

// Values that need the explicit finite test in the label code: printed with a width of six, "nan"
// and "inf" would fit the field and pass the length check.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// Adds the table rows to the slot fixture, so each row gets a freshly filled plot set of its own.
class LabelTest : public SlotTest, public ::testing::WithParamInterface<LabelCase> {};

TEST_P(LabelTest, ComposesTheLegendLabel) {
    const LabelCase& c = GetParam();
    // Slot 6 first gets the reader's label, because writeinfoes replaces positions 1-4 and 10-25
    // and leaves 5-9 alone. The count of 99 and the labels of slots 5 and 7 must survive the call.
    plots_->slot(6).label.assign(c.before);
    writeinfoes(*plots_, 6, c.source, FixedText<13>(c.cruise));
    EXPECT_EQ(plots_->slot(6).label.str(), c.after);
    EXPECT_EQ(plots_->slot(6).count, 99);
    EXPECT_EQ(plots_->slot(5).label.trimmed(), "old label");
    EXPECT_EQ(plots_->slot(7).label.trimmed(), "old label");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LabelTest,
    ::testing::Values(
        // Positions: yymm, 5-9 from the reader, blank, latitude, blank,
        // longitude, "T" and the type code.
        LabelCase{"DateFilledWithZeros", st(5, 3, 32.75F, -45.678F, 4), "p080105", "    e.007",
                  "0503e.007  32.75 -45.68T4"},
        LabelCase{"CruiseStartMonthShowsNoDate", st(5, 3, 32.75F, -45.678F, 4), "p080503",
                  "    e.007", "    e.007  32.75 -45.68T4"},
        LabelCase{"TwoDigitDate", st(12, 11, 0.0F, 0.0F, 0), "p080105", "    s.123",
                  "1211s.123   0.00   0.00T0"},
        LabelCase{"UnreadableDropStillGetsDateAndPosition", st(5, 3, -45.678F, 200.5F, 9),
                  "p080105", "    no007", "0503no007 -45.68 200.50T9"},
        LabelCase{"CoordinatesThatDoNotFit", st(99, 10, -99.996F, -123.45F, 1), "p08", "    e.001",
                  "9910e.001 ****** ******T1"},
        LabelCase{"LargestThatFit", st(0, 0, -99.99F, 999.99F, 1), "", "    e.001",
                  "0000e.001 -99.99 999.99T1"},
        LabelCase{"ThousandDoesNotFit", st(1, 1, 1000.0F, 999.996F, 1), "", "    e.001",
                  "0101e.001 ****** ******T1"},
        LabelCase{"HugeCoordinates", st(1, 1, 3.4e38F, -3.4e38F, 1), "", "    e.001",
                  "0101e.001 ****** ******T1"},
        LabelCase{"NotNumbers", st(1, 1, kNaN, kInf, 1), "", "    e.001",
                  "0101e.001 ****** ******T1"},
        LabelCase{"TypeCodeBeyondOneDigit", st(5, 3, 1.0F, 2.0F, 12), "", "    e.001",
                  "0503e.001   1.00   2.00T*"},
        LabelCase{"NegativeTypeCode", st(5, 3, 1.0F, 2.0F, -3), "", "    e.001",
                  "0503e.001   1.00   2.00T*"},
        LabelCase{"DateThatDoesNotFit", st(100, 12, 1.0F, 2.0F, 1), "", "    e.001",
                  "**12e.001   1.00   2.00T1"},
        // Any value below 10 takes the "0", also over a sign or the stars.
        LabelCase{"HugeDate", st(INT_MAX, INT_MIN, 1.0F, 2.0F, INT_MIN), "", "    e.001",
                  "**0*e.001   1.00   2.00T*"},
        LabelCase{"NegativeDate", st(-5, -12, 1.0F, 2.0F, 1), "", "    e.001",
                  "050*e.001   1.00   2.00T1"},
        LabelCase{"NegativeDateAtTheEdge", st(-10, -9, 1.0F, 2.0F, 1), "", "    e.001",
                  "0*09e.001   1.00   2.00T1"},
        // Positions 5-9 stay; 10 and 17 are blanked.
        LabelCase{"KeepsOnlyTheReadersPart", st(5, 3, 1.0F, 2.0F, 1), "",
                  "xxxxxxxxxxxxxxxxxxxxxxxxx", "0503xxxxx   1.00   2.00T1"}),
    [](const ::testing::TestParamInfo<LabelCase>& info) { return info.param.name; });

// The two numbers just outside the valid range must return before a label is looked up; afterwards
// the labels of all 35 slots are checked for the old text.
TEST_F(SlotTest, LabelOfASlotOutsideThePlotIsNotWritten) {
    for (int s : {0, kMaxSlots + 1}) writeinfoes(*plots_, s, st(5, 3, 1.0F, 2.0F, 1), {});
    for (int s = 1; s <= kMaxSlots; ++s) EXPECT_EQ(plots_->slot(s).label.trimmed(), "old label");
}

// A slot of two plain levels (class 7 keeps the line width it is given)
// with a label of its own.
void putSlot(plot_set& plots, int s) {
    // The temperature equals the slot number, so a drawn line shows which slot it came from.
    // Labels run from "0503e.101" to "0503e.135"; being unique, they let legendIndex find a slot
    // by its text.
    plot_slot& slot = plots.slot(s);
    slot.count = 2;
    for (int j = 1; j <= 2; ++j) {
        slot.levels.depth(j) = -100.0F * static_cast<float>(j);
        slot.levels.temperature(j) = static_cast<float>(s);
        slot.levels.temperature2(j) = static_cast<float>(s);
        slot.levels.level_class(j) = 7;
        slot.levels.level_flag(j) = LevelFlag();
    }
    slot.label.assign("0503e." + std::to_string(100 + s));
}

// Holds a scripted kit, a log kept in memory and a full set of small drops. Tests change settings_
// first, then call redraw and inspect items(). The title is exactly 11 characters long, so it
// fills its field without padding.
class RedrawTest : public ::testing::Test {
  protected:
    RedrawTest() {
        settings_.tm_pl_mx = 30.0F;
        for (int s = 1; s <= kMaxSlots; ++s) putSlot(*plots_, s);
        title_.assign(" 12 Buddies");
    }

    void redraw(int ibuddy, int slots) {
        redisplayp(kit_, log_, settings_, ibuddy, *plots_, slots, title_);
    }
    // Refers to the kit's own list, which a redraw clears and fills again. Pointers and indexes
    // taken from it, including those from title() and legendIndex(), are good only until the next
    // redraw.
    const std::vector<Primitive>& items() const { return kit_.display().items(); }

    // Index of the legend line of slot s.
    std::ptrdiff_t legendIndex(int s) const {
        // Compares with the padded label and returns the first match, or -1 when the slot has no
        // legend line.
        for (std::size_t i = 0; i < items().size(); ++i)
            if (items()[i].kind == Kind::text && items()[i].text == plots_->slot(s).label.view())
                return static_cast<std::ptrdiff_t>(i);
        return -1;
    }
    // A slot without a legend gives -1 in its place, so the comparison fails with a readable list
    // instead of indexing outside the display.
    std::vector<int> legendColours(int slots) const {
        std::vector<int> v;
        for (int s = 1; s <= slots; ++s) {
            const auto i = legendIndex(s);
            v.push_back(i < 0 ? -1 : items()[static_cast<std::size_t>(i)].colour);
        }
        return v;
    }
    // Returns null when no title was drawn, which is what the tests outside buddy mode expect.
    const Primitive* title() const {
        for (const auto& p : items())
            if (p.kind == Kind::text && p.text == title_.view()) return &p;
        return nullptr;
    }
    // What iaxes alone draws for the settings, with the tick step of 5.
    std::string axesAlone() {
        // Uses a kit of its own, so the display under test stays untouched. It reads settings_ at
        // the time of the call; changing them between the redraw and this call would make the two
        // differ.
        testsupport::ScriptedKit scripted;
        wkit::Kit& kit = scripted.kit;
        iaxes(kit, settings_.tm_pl_mn, settings_.tm_pl_mx, 5.0F, settings_.zbot, settings_.ztop,
              settings_.zstep, settings_.idepthgrid, settings_.itempgrid, settings_.itempinterval);
        return kit.display().dump();
    }
    // Copies the first n primitives into a new list, so that a part of the display can be compared
    // as text with a complete dump.
    std::string prefixDump(std::size_t n) const {
        wkit::DisplayList d;
        for (std::size_t i = 0; i < n && i < items().size(); ++i) d.add(items()[i]);
        return d.dump();
    }

    // The order of these members matters: kit_ refers into scripted_, and log_ takes ownership of
    // the stream that logText_ points to. logText_ is therefore only a view for reading the log
    // and must not be deleted here.
    testsupport::ScriptedKit scripted_;
    wkit::Kit& kit_ = scripted_.kit;
    std::ostringstream* logText_ = new std::ostringstream;
    LogFile log_{std::unique_ptr<std::ostream>(logText_)};
    plot_settings settings_;
    std::unique_ptr<plot_set> plots_ = std::make_unique<plot_set>();
    FixedText<11> title_;
};

// The window is cleared first; with no slots only the axes and grids are
// drawn, exactly as iaxes draws them with the settings and a tick step of 5.
TEST_F(RedrawTest, NoSlotsRedrawsTheAxesOnly) {
    settings_.tm_pl_mn = 2.0F;
    settings_.tm_pl_mx = 22.0F;
    settings_.zbot = -500.0F;
    settings_.ztop = -20.0F;
    settings_.zstep = 25.0F;
    settings_.idepthgrid = 0;
    settings_.itempinterval = 3;
    // Leaves a line in the display beforehand; it would appear in the dump if the window were not
    // cleared.
    kit_.igrmoveto(0.0F, 0.0F);
    kit_.igrlineto(1.0F, 1.0F);
    redraw(0, 0);
    EXPECT_EQ(kit_.display().dump(), axesAlone());
    // Each drawn slot writes to the log, so with no slots it stays empty.
    EXPECT_EQ(logText_->str(), "");
}

TEST_F(RedrawTest, SlotsTakeTheRedrawColoursByPosition) {
    // The cursor moves before it is used: slot 1 takes entry 2, slot 10 takes entry 11, slot 11
    // wraps round to entry 1 with colour 30, and slot 12 is back at entry 2 with the 244 of slot
    // 1.
    redraw(0, 12);
    EXPECT_EQ(legendColours(12),
              (std::vector<int>{244, 46, 94, 131, 223, 190, 50, 102, 122, 156, 30, 244}));
    EXPECT_EQ(title(), nullptr);
}

TEST_F(RedrawTest, BuddyModeColoursAndTitle) {
    // Ten slots reach each branch of the buddy colours: 1, 2, 3-4, 5-6 and 7 upwards.
    redraw(1, 10);
    // Slot 1, the compared drop, is passed entry 1 and drawn in 222.
    EXPECT_EQ(legendColours(10), (std::vector<int>{222, 31, 90, 90, 154, 154, 190, 190, 190, 190}));
    const Primitive* t = title();
    ASSERT_NE(t, nullptr);
    EXPECT_FLOAT_EQ(t->x1, 4.5F);
    EXPECT_FLOAT_EQ(t->y1, -26.6F);
    // Repeats the float arithmetic of drawBuddyTitle, so here the comparison can be exact.
    EXPECT_EQ(t->x1, 0.0F + 0.15F * 30.0F);
    EXPECT_EQ(t->y1, 0.0F - 0.028F * 950.0F);
    // drawBuddyTitle sets no colour, alignment, size or font. These values are what iaxes leaves
    // in the kit, so a change to its last text settings shows up here.
    EXPECT_EQ(t->colour, 223);
    EXPECT_EQ(t->align, wkit::Align::right);
    EXPECT_EQ(t->widthFactor, 0.7F);
    EXPECT_EQ(t->heightFactor, 0.7F);
    EXPECT_EQ(t->charSet, 'H');
    EXPECT_EQ(t->spacing, 'P');
    EXPECT_EQ(t->text, " 12 Buddies");
    // Drawn right after the axes, before the first slot.
    EXPECT_EQ(prefixDump(static_cast<std::size_t>(t - items().data())), axesAlone());
    // The first slot's legend must be the very next primitive after the title.
    EXPECT_EQ(legendIndex(1), t - items().data() + 1);
}

// The title ends at 15 % of the temperature span right of Tmin and 2.8 % of
// the depth span below the top; the legend lines go to the profile drawing
// with the ranges too. Both follow wherever the ranges lie.
TEST_F(RedrawTest, TitleAndLegendsFollowTheRanges) {
    struct Case {
        const char* name;
        float tmin, tmax, zbot, ztop;
        float titleX, titleY, legendX, legend2Y;
    };
    // For the second row the title lies at 2 + 0.15 * 20 = 5 and -20 - 0.028 * 480 = -33.44. The
    // legend x is 4 % of the temperature span right of Tmax, here 22 + 0.8. The second legend line
    // works out at -30 less 0.056 of the depth span: 480 gives -56.88 and 200 gives -41.2.
    const Case cases[] = {
        {"default ranges", 0.0F, 30.0F, -950.0F, 0.0F, 4.5F, -26.6F, 31.2F, -83.2F},
        {"2 to 22 degrees, 20 to 500 m", 2.0F, 22.0F, -500.0F, -20.0F, 5.0F, -33.44F, 22.8F,
         -56.88F},
        {"-2 to 8 degrees, 100 to 300 m", -2.0F, 8.0F, -300.0F, -100.0F, -0.5F, -105.6F, 8.4F,
         -41.2F},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        settings_.tm_pl_mn = c.tmin;
        settings_.tm_pl_mx = c.tmax;
        settings_.zbot = c.zbot;
        settings_.ztop = c.ztop;
        redraw(1, 2);
        const Primitive* t = title();
        ASSERT_NE(t, nullptr);
        EXPECT_FLOAT_EQ(t->x1, c.titleX);
        EXPECT_FLOAT_EQ(t->y1, c.titleY);
        const auto legend = legendIndex(2);
        ASSERT_GE(legend, 0);
        EXPECT_FLOAT_EQ(items()[static_cast<std::size_t>(legend)].x1, c.legendX);
        EXPECT_FLOAT_EQ(items()[static_cast<std::size_t>(legend)].y1, c.legend2Y);
    }
}

// A nonzero value other than 1 must give the ordinary colours and no title.
TEST_F(RedrawTest, OnlyOneMeansBuddyMode) {
    redraw(2, 3);
    EXPECT_EQ(legendColours(3), (std::vector<int>{244, 46, 94}));
    EXPECT_EQ(title(), nullptr);
}

// Width, class option, plot style and waterfall step go to the profile
// drawing unchanged.
TEST_F(RedrawTest, PassesThePlotSettingsToTheProfileDrawing) {
    // Slot 3 takes entry 4, colour 94, and its two levels make a single line. The line starts at
    // temperature 3 plus two waterfall steps of 0.5, one for each slot before it, so at 4.
    settings_.linewidth = 4;
    settings_.waterstep = 0.5F;
    settings_.istyle = 2;
    redraw(0, 3);
    std::vector<const Primitive*> profile;
    for (const auto& p : items())
        if (p.kind == Kind::line && p.colour == 94) profile.push_back(&p);  // slot 3
    ASSERT_EQ(profile.size(), 1U);
    EXPECT_EQ(profile[0]->lineWidth, 4);
    EXPECT_EQ(profile[0]->x1, 3.0F + 0.5F * 2.0F);
    bool note = false;
    for (const auto& p : items())
        note = note || (p.kind == Kind::text && p.text == "Waterfall mode");
    EXPECT_TRUE(note);
}

// The redraw keeps nothing and sets all it uses: a second one, after a
// drawing that left other settings in the kit, draws the same.
TEST_F(RedrawTest, RepeatsExactlyWhateverTheKitWasLeftIn) {
    // The log is emptied for each mode, so the count at the end covers just the two redraws of
    // that mode.
    for (const int ibuddy : {0, 1}) {
        SCOPED_TRACE(ibuddy);
        logText_->str("");
        redraw(ibuddy, 13);
        const std::string first = kit_.display().dump();
        // Disturbs the units, the colour, the line and text settings and the current point.
        // Whatever the redraw does not set again for itself would change the second dump.
        kit_.IGrUnits(-5.0F, -5.0F, 5.0F, 5.0F);
        kit_.IGrColourN(6);
        kit_.igrlinewidth(7);
        kit_.igrlinetype(3);
        kit_.IGrCharSet("S");
        kit_.igrcharspacing("F");
        kit_.igrcharsize(2.0F, 1.5F);
        kit_.igrcharjustify("L");
        kit_.igrmoveto(4.0F, 4.0F);
        redraw(ibuddy, 13);
        EXPECT_EQ(kit_.display().dump(), first);
        const std::string log = logText_->str();
        std::size_t lines = 0;
        for (std::size_t at = log.find("DrawGraph:Drop="); at != std::string::npos;
             at = log.find("DrawGraph:Drop=", at + 1))
            ++lines;
        // Two redraws of 13 slots with one log line per slot.
        EXPECT_EQ(lines, 26U);
    }
}

// The plot holds 35 slots; a larger count draws those.
TEST_F(RedrawTest, SlotCountBeyondThePlotDrawsItsSlots) {
    redraw(0, kMaxSlots + 10);
    EXPECT_GE(legendIndex(kMaxSlots), 0);
    // A label is drawn at its full 25 characters, trailing blanks included, so the length picks
    // the legend lines out from the other texts.
    std::size_t legends = 0;
    for (const auto& p : items())
        if (p.kind == Kind::text && p.text.size() == 25) ++legends;
    EXPECT_EQ(legends, static_cast<std::size_t>(kMaxSlots));
}

}  // namespace
}  // namespace marlek
