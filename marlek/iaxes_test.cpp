/*
 * Runs iaxes on a scripted kit and compares the recorded primitives with expected coordinates,
 * texts and styles. A test passes an Args to draw, then picks items out of the display by kind,
 * colour, direction, alignment or text length. The expected margins come from the Args drawn last,
 * so draw has to run before them. Three parameterised suites share the fixture and run tables of
 * cases over ticks with labels, grid lines and the frame. Many floats are compared exactly, so
 * their expected values must be built with the same arithmetic as in iaxes.
 */
#include "iaxes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "resources.h"
#include "testsupport/scriptedkit.h"
#include "wkit/scripted.h"

namespace marlek {
namespace {

using wkit::Align;
using wkit::Primitive;
using Kind = wkit::Primitive::Kind;

// The inputs of one iaxes call. A case starts from these defaults and changes just what it is
// about, so changing a default shifts the expected values of many cases below.
struct Args {
    float tmin = 0.0F, tmax = 30.0F, tstep = 5.0F;
    // From -950 to 0 by 50 gives 20 ticks, and 0 is hit exactly. The bottom is not a whole
    // hundred, so the first tick has no label.
    float zbot = -950.0F, ztop = 0.0F, zstep = 50.0F;
    // A grid is drawn when its switch is exactly 1. The interval is a whole number of degrees and
    // is independent of tstep.
    int idepthgrid = 1, itempgrid = 1, itempinterval = 1;
};

// from, from + step, ... by repeated float addition, as the axes advance.
std::vector<float> steps(float from, float step, int n) {
    // The size test comes before each push, so n of zero gives an empty list, and a step of zero
    // gives n equal values, as a grid with such a step does.
    std::vector<float> v;
    for (float x = from; static_cast<int>(v.size()) < n; x += step) v.push_back(x);
    return v;
}

using Labels = std::vector<std::pair<float, std::string>>;

// Holds the kit and the finders that sort recorded items into axes, grids, ticks and labels. The
// finders rely on the colours, the alignment and the drawing order of iaxes, so a change to one of
// these there needs a change here.
class AxesTest : public ::testing::Test {
  protected:
    // Keeps a copy of the arguments, because dT, dZ and the parameterised tests work out expected
    // positions from a_ afterwards.
    void draw(const Args& a) {
        a_ = a;
        iaxes(kit_, a.tmin, a.tmax, a.tstep, a.zbot, a.ztop, a.zstep, a.idepthgrid, a.itempgrid,
              a.itempinterval);
    }
    // The live list, not a copy. The finders return pointers into it, which must not be used after
    // further drawing or a clear.
    const std::vector<Primitive>& items() const { return kit_.display().items(); }

    // The margins of an ordinary (finite, non-empty) range.
    float dT() const { return 0.05F * (a_.tmax - a_.tmin); }
    // Same form as the margin in frameAxis, fraction times (hi - lo), so that exact comparison
    // works. For equal ends this gives 0, while iaxes then uses a widened margin; FrameCase
    // therefore carries its margins itself.
    float dZ() const { return 0.04F * (a_.ztop - a_.zbot); }

    // The colour tells the roles apart: 223 for axes and ticks, 6 for both grids. The result keeps
    // the drawing order.
    std::vector<const Primitive*> lines(int colour) const {
        std::vector<const Primitive*> v;
        for (const auto& p : items())
            if (p.kind == Kind::line && p.colour == colour) v.push_back(&p);
        return v;
    }
    // Depth grid lines are horizontal, temperature grid lines vertical.
    std::vector<float> depthGrid() const {
        // The two grids share colour 6, so direction is what separates them. This needs tmin and
        // tmax to differ: with equal ends a depth grid line shrinks to a point and passes the test
        // for a temperature grid line as well.
        std::vector<float> ys;
        for (const auto* p : lines(6))
            if (p->y1 == p->y2) ys.push_back(p->y1);
        return ys;
    }
    std::vector<float> tempGrid() const {
        std::vector<float> xs;
        for (const auto* p : lines(6))
            if (p->x1 == p->x2) xs.push_back(p->x1);
        return xs;
    }
    // Ticks are the black lines after the two axes: temperature ticks hang
    // vertically from the top axis, depth ticks stick out level to the left.
    std::vector<const Primitive*> ticks(bool vertical) const {
        std::vector<const Primitive*> v;
        // Starts at 2 because the left axis is vertical and the top axis level, both in colour
        // 223; from 0 they would be counted as one tick of each direction.
        for (std::size_t i = 2; i < items().size(); ++i) {
            const Primitive& p = items()[i];
            if (p.kind == Kind::line && p.colour == 223 && (vertical ? p.x1 == p.x2 : p.y1 == p.y2))
                v.push_back(&p);
        }
        return v;
    }
    std::vector<const Primitive*> tempTicks() const { return ticks(true); }
    std::vector<const Primitive*> depthTicks() const { return ticks(false); }
    // Temperature labels are centred with two characters and depth labels right-aligned with
    // three. The unit labels are right-aligned too, but their single character keeps them out of
    // the depth labels.
    std::vector<const Primitive*> texts(Align align, std::size_t length) const {
        std::vector<const Primitive*> v;
        for (const auto& p : items())
            if (p.kind == Kind::text && p.align == align && p.text.size() == length)
                v.push_back(&p);
        return v;
    }
    // An exact match on the whole text is enough, since tick labels have two or three characters
    // and cannot equal "C", "m" or "o". Gives null when the label was not drawn, so callers assert
    // before they use it.
    const Primitive* unitLabel(const std::string& text) const {
        for (const auto& p : items())
            if (p.kind == Kind::text && p.text == text) return &p;
        return nullptr;
    }

    // Has to be declared before kit_, which is bound to its member: members are initialised in the
    // order of declaration.
    testsupport::ScriptedKit scripted_;
    wkit::Kit& kit_ = scripted_.kit;
    Args a_;
};

TEST_F(AxesTest, DefaultPlotLayout) {
    draw({});
    ASSERT_FALSE(items().empty());
    // Looks at each item, not just the first, so that a change of units partway through the
    // drawing would show.
    for (const auto& p : items()) {
        EXPECT_FLOAT_EQ(p.units.x1, -1.5F);
        EXPECT_FLOAT_EQ(p.units.y1, -988.0F);
        EXPECT_FLOAT_EQ(p.units.x2, 31.5F);
        EXPECT_FLOAT_EQ(p.units.y2, 38.0F);
    }

    // Left axis up, then the top axis; no bottom or right axis.
    ASSERT_GE(items().size(), 2U);
    const Primitive& left = items()[0];
    const Primitive& top = items()[1];
    EXPECT_EQ(left.kind, Kind::line);
    EXPECT_EQ(left.colour, 223);
    EXPECT_EQ(left.lineWidth, 1);
    EXPECT_EQ(left.lineType, 0);
    // The axes run between the caller's own values and not out to the frame edges at -1.5 and
    // -988. No arithmetic touches these values, so they are compared exactly.
    EXPECT_EQ((std::vector<float>{left.x1, left.y1, left.x2, left.y2}),
              (std::vector<float>{0.0F, -950.0F, 0.0F, 0.0F}));
    EXPECT_EQ((std::vector<float>{top.x1, top.y1, top.x2, top.y2}),
              (std::vector<float>{0.0F, 0.0F, 30.0F, 0.0F}));

    // The grid line at 0 is drawn after the top axis and covers it.
    EXPECT_EQ(depthGrid(), steps(-900.0F, 50.0F, 19));
    EXPECT_EQ(depthGrid().back(), 0.0F);
    // The line at 30 is included: the loop stops only once the next value, 31, is greater than
    // tmax.
    EXPECT_EQ(tempGrid(), steps(1.0F, 1.0F, 30));
    // Grid lines span the data area from edge to edge, without the margins.
    for (const auto* p : lines(6)) {
        EXPECT_EQ(p->lineWidth, 1);
        if (p->y1 == p->y2) {
            EXPECT_EQ(p->x1, 0.0F);
            EXPECT_EQ(p->x2, 30.0F);
        } else {
            EXPECT_EQ(p->y1, -950.0F);
            EXPECT_EQ(p->y2, 0.0F);
        }
    }

    // Both ends are ticked, 0 and 30, hence 30 / 5 + 1 = 7. A tick is 0.2 * 38 = 7.6 long and
    // hangs down from the top axis, so y1 is the upper end.
    ASSERT_EQ(tempTicks().size(), 7U);
    EXPECT_FLOAT_EQ(tempTicks()[0]->y1 - tempTicks()[0]->y2, 7.6F);
    const auto tLabels = texts(Align::centre, 2);
    ASSERT_EQ(tLabels.size(), 7U);
    // The label stands 0.4 * 38 = 15.2 above the top axis. Its text is padded to two characters,
    // so 0 reads " 0".
    EXPECT_FLOAT_EQ(tLabels[0]->y1, 15.2F);
    EXPECT_EQ(tLabels[0]->text, " 0");
    EXPECT_EQ(tLabels[6]->text, "30");

    // 950 / 50 + 1 = 20 ticks, each 0.1 * 1.5 = 0.15 long. Every second one falls on a whole
    // hundred, from -900 to 0, which leaves 10 labels.
    ASSERT_EQ(depthTicks().size(), 20U);
    EXPECT_FLOAT_EQ(depthTicks()[0]->x1 - depthTicks()[0]->x2, 0.15F);
    const auto zLabels = texts(Align::right, 3);
    ASSERT_EQ(zLabels.size(), 10U);
    // The text ends 0.2 * 1.5 = 0.3 left of the axis, beyond the end of the tick at 0.15.
    EXPECT_FLOAT_EQ(zLabels[0]->x1, -0.3F);
    EXPECT_EQ(zLabels[0]->text, "900");
    EXPECT_EQ(zLabels[9]->text, "  0");
    for (const auto* p : tLabels) {
        EXPECT_EQ(p->colour, 223);
        EXPECT_EQ(p->charSet, 'H');
        EXPECT_EQ(p->spacing, 'P');
        EXPECT_EQ(p->widthFactor, 0.9F);
        EXPECT_EQ(p->heightFactor, 0.8F);
    }
    for (const auto* p : zLabels) {
        EXPECT_EQ(p->colour, 223);
        // The size needs checking here because iaxes switches to 0.7 by 0.7 later for the "o"; the
        // depth labels must be drawn before that.
        EXPECT_EQ(p->widthFactor, 0.9F);
        EXPECT_EQ(p->heightFactor, 0.8F);
    }
}

TEST_F(AxesTest, UnitLabels) {
    draw({});
    const Primitive* c = unitLabel("C");
    const Primitive* m = unitLabel("m");
    const Primitive* o = unitLabel("o");
    // Stops the test on a missing label, since the lines below dereference all three pointers.
    ASSERT_TRUE(c && m && o);
    // The offsets come from margins of 1.5 and 38: 0.7 * 1.5 = 1.05 and 0.4 * 38 = 15.2 for the
    // "C", 0.5 * 1.5 = 0.75 to the left for the "m", and 0.45 * 1.5 = 0.675 with 0.51 * 38 = 19.38
    // for the "o".
    EXPECT_FLOAT_EQ(c->x1, 1.05F);
    EXPECT_FLOAT_EQ(c->y1, 15.2F);
    EXPECT_FLOAT_EQ(m->x1, -0.75F);
    EXPECT_FLOAT_EQ(m->y1, 0.0F);
    EXPECT_FLOAT_EQ(o->x1, 0.675F);
    EXPECT_FLOAT_EQ(o->y1, 19.38F);
    // The same float arithmetic exactly.
    EXPECT_EQ(c->x1, 0.0F + 0.7F * dT());
    EXPECT_EQ(o->y1, 0.0F + 0.51F * dZ());
    for (const Primitive* p : {c, m, o}) {
        EXPECT_EQ(p->colour, 223);
        EXPECT_EQ(p->align, Align::right);
        EXPECT_EQ(p->charSet, 'H');
    }
    EXPECT_EQ(std::make_pair(c->widthFactor, c->heightFactor), std::make_pair(0.9F, 0.8F));
    EXPECT_EQ(std::make_pair(m->widthFactor, m->heightFactor), std::make_pair(0.9F, 0.8F));
    EXPECT_EQ(std::make_pair(o->widthFactor, o->heightFactor), std::make_pair(0.7F, 0.7F));
}

// What later drawing inherits: units, a solid black 1-pixel line, and black
// right-aligned text in the system font at 0.7 by 0.7.
TEST_F(AxesTest, LeavesTheKitStateLaterDrawingRelies) {
    // Each setting first gets a value other than the one iaxes leaves behind. A setting that iaxes
    // failed to make would then show up in the line and text drawn afterwards.
    kit_.igrlinewidth(5);
    kit_.igrlinetype(2);
    kit_.IGrColourN(30);
    kit_.igrcharsize(2.0F, 2.0F);
    kit_.igrcharjustify("L");
    kit_.IGrCharSet("D");
    kit_.igrcharspacing("F");
    draw({});
    // Copied by value, because the drawing below adds items to the list and may move the ones
    // already there.
    const wkit::Units frame = items().front().units;
    kit_.igrmoveto(1.0F, -1.0F);
    kit_.igrlineto(2.0F, -2.0F);
    kit_.igrcharout(3.0F, -3.0F, "x");
    // The line and the text added after draw are the last two items. The references are taken only
    // now, when nothing more is added.
    const Primitive& line = items()[items().size() - 2];
    const Primitive& text = items().back();
    EXPECT_EQ(line.units, frame);
    EXPECT_EQ(line.colour, 223);
    EXPECT_EQ(line.lineWidth, 1);
    EXPECT_EQ(line.lineType, 0);
    EXPECT_EQ(text.colour, 223);
    EXPECT_EQ(text.charSet, 'H');
    EXPECT_EQ(text.spacing, 'P');
    EXPECT_EQ(text.widthFactor, 0.7F);
    EXPECT_EQ(text.heightFactor, 0.7F);
    EXPECT_EQ(text.align, Align::right);
}

// One set of arguments with the ticks and labels it must give, in drawing order. The tempTicks
// values serve twice, as tick positions and as label positions; depthLabels pairs a depth with its
// text, since most cases label only some of the depth ticks.
struct TickCase {
    const char* name;
    Args args;
    std::vector<float> tempTicks;
    std::vector<std::string> tempLabels;  // one per tick
    std::vector<float> depthTicks;
    Labels depthLabels;
};
// Lets the test library print a failing case by name instead of as raw bytes. It is found by
// argument lookup, so it must stay in the namespace of TickCase.
void PrintTo(const TickCase& c, std::ostream* os) {
    *os << c.name;
}

// The expected depth labels for whole hundreds from from up to to, both included; from must itself
// be a whole hundred. With deep given, that text replaces the number at 1000 m and deeper: from
// -1200 the first three labels are "***" and the fourth is "900".
Labels hundreds(float from, float to, const char* deep = nullptr) {
    Labels v;
    for (float z = from; z <= to; z += 100.0F) {
        char buf[8];
        std::snprintf(buf, sizeof buf, "%3d", static_cast<int>(std::fabs(z)));
        v.emplace_back(z, deep != nullptr && z <= -1000.0F ? deep : buf);
    }
    return v;
}

const std::vector<std::string> kDefaultTempLabels = {" 0", " 5", "10", "15", "20", "25", "30"};

// Depths from -950 by 33.3, each one float addition after the one before.
// 33.3 is not exact in binary, so from the fourth value on these part from
// -950 + n * 33.3 (-850.100037 against -850.099976); no value is a whole
// hundred.
const std::vector<float> kBy33p3 = {
    -950.0F,      -916.700012F, -883.400024F, -850.100037F, -816.800049F, -783.500061F,
    -750.200073F, -716.900085F, -683.600098F, -650.30011F,  -617.000122F, -583.700134F,
    -550.400146F, -517.100159F, -483.800171F, -450.500183F, -417.200195F, -383.900208F,
    -350.60022F,  -317.300232F, -284.000244F, -250.700241F, -217.400238F, -184.100235F,
    -150.800232F, -117.500229F, -84.2002258F, -50.9002266F, -17.6002274F,
};

// Adds a TickCase parameter to the fixture, so that the finders and margins work unchanged in each
// case.
class AxesTicks : public AxesTest, public ::testing::WithParamInterface<TickCase> {};

// Positions are compared with == and not within a tolerance: ticks must come from repeated
// addition, and a tolerance would let multiplication by a count pass as well.
TEST_P(AxesTicks, TicksAndLabels) {
    const TickCase& c = GetParam();
    draw(c.args);

    // Collects before comparing, so a missing or extra tick shows as a difference between whole
    // lists and no index can run past the end.
    std::vector<float> tx;
    for (const auto* p : tempTicks()) {
        tx.push_back(p->x1);
        EXPECT_EQ(p->y2, a_.ztop - 0.2F * dZ());
    }
    EXPECT_EQ(tx, c.tempTicks);
    std::vector<std::string> tl;
    for (const auto* p : texts(Align::centre, 2)) {
        tl.push_back(p->text);
        EXPECT_EQ(p->y1, a_.ztop + 0.4F * dZ());
    }
    EXPECT_EQ(tl, c.tempLabels);
    // Each label must stand at the x of its own tick, so the tick list is also the expected list
    // of label positions.
    std::vector<float> tlx;
    for (const auto* p : texts(Align::centre, 2)) tlx.push_back(p->x1);
    EXPECT_EQ(tlx, c.tempTicks);

    std::vector<float> zy;
    for (const auto* p : depthTicks()) {
        zy.push_back(p->y1);
        EXPECT_EQ(p->x2, a_.tmin - 0.1F * dT());
    }
    EXPECT_EQ(zy, c.depthTicks);
    // Depth and text are compared as pairs, which also catches a right text at the wrong tick.
    Labels zl;
    for (const auto* p : texts(Align::right, 3)) {
        zl.emplace_back(p->y1, p->text);
        EXPECT_EQ(p->x1, a_.tmin - 0.2F * dT());
    }
    EXPECT_EQ(zl, c.depthLabels);
}

// Default arguments with one change applied, so that a case in a table states only what differs.
// It takes a plain function pointer, so the lambdas passed in cannot capture anything.
Args with(void (*f)(Args&)) {
    Args a;
    f(a);
    return a;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AxesTicks,
    ::testing::Values(
        TickCase{"Default",
                 {},
                 steps(0.0F, 5.0F, 7),
                 kDefaultTempLabels,
                 steps(-950.0F, 50.0F, 20),
                 hundreds(-900.0F, 0.0F)},
        TickCase{"Bottom1200", with([](Args& a) { a.zbot = -1200.0F; }), steps(0.0F, 5.0F, 7),
                 kDefaultTempLabels, steps(-1200.0F, 50.0F, 25), hundreds(-1200.0F, 0.0F, "***")},
        TickCase{"TminMinus12",
                 with([](Args& a) { a.tmin = -12.0F; }),
                 steps(-12.0F, 5.0F, 9),
                 {"**", "-7", "-2", " 3", " 8", "13", "18", "23", "28"},
                 steps(-950.0F, 50.0F, 20),
                 hundreds(-900.0F, 0.0F)},
        TickCase{"Tmin2p5",
                 with([](Args& a) { a.tmin = 2.5F; }),
                 steps(2.5F, 5.0F, 6),
                 {" 2", " 7", "12", "17", "22", "27"},
                 steps(-950.0F, 50.0F, 20),
                 hundreds(-900.0F, 0.0F)},
        TickCase{"TminMinus2p5",
                 with([](Args& a) { a.tmin = -2.5F; }),
                 steps(-2.5F, 5.0F, 7),
                 {"-2", " 2", " 7", "12", "17", "22", "27"},
                 steps(-950.0F, 50.0F, 20),
                 hundreds(-900.0F, 0.0F)},
        // A top above the surface: the labels there show the absolute value too.
        TickCase{"TopAboveTheSurface", with([](Args& a) { a.ztop = 200.0F; }), steps(0.0F, 5.0F, 7),
                 kDefaultTempLabels, steps(-950.0F, 50.0F, 24), hundreds(-900.0F, 200.0F)},
        // 0 is neither ticked nor labelled: the last tick is at -20.
        TickCase{"DepthStep30",
                 with([](Args& a) { a.zstep = 30.0F; }),
                 steps(0.0F, 5.0F, 7),
                 kDefaultTempLabels,
                 steps(-950.0F, 30.0F, 32),
                 {{-800.0F, "800"}, {-500.0F, "500"}, {-200.0F, "200"}}},
        TickCase{"DepthStep2000",
                 with([](Args& a) { a.zstep = 2000.0F; }),
                 steps(0.0F, 5.0F, 7),
                 kDefaultTempLabels,
                 {-950.0F},
                 {}},
        // Steps that are not exact in binary: the values of repeated float
        // addition (by multiplication the temperatures from 1.8 on and the
        // last label, " 3", would differ).
        TickCase{"InexactSteps",
                 with(
                     [](Args& a) {
                         // The additions drift to 2.99999976 at the eleventh tick. It still lies
                         // within tmax and is drawn, and truncation labels it " 2" although it
                         // stands almost at 3.
                         a.tmax = 3.0F;
                         a.tstep = 0.3F;
                         a.zstep = 33.3F;
                     }),
                 {0.0F, 0.300000012F, 0.600000024F, 0.900000036F, 1.20000005F, 1.5F, 1.79999995F,
                  2.0999999F, 2.39999986F, 2.69999981F, 2.99999976F},
                 {" 0", " 0", " 0", " 0", " 1", " 1", " 1", " 2", " 2", " 2", " 2"},
                 kBy33p3,
                 {}},
        // A step of zero or less ticks the bottom (labelled when due) and stops.
        TickCase{"DepthStep0",
                 with([](Args& a) { a.zstep = 0.0F; }),
                 steps(0.0F, 5.0F, 7),
                 kDefaultTempLabels,
                 {-950.0F},
                 {}},
        TickCase{"DepthStepEmptyField",
                 with(
                     [](Args& a) {
                         // A whole hundred, unlike the default -950, so the single tick drawn
                         // before the negative step ends the pass must also carry its label.
                         a.zbot = -900.0F;
                         a.zstep = -999.0F;
                     }),
                 steps(0.0F, 5.0F, 7),
                 kDefaultTempLabels,
                 {-900.0F},
                 {{-900.0F, "900"}}},
        TickCase{"DepthStepNaN",
                 with([](Args& a) { a.zstep = std::numeric_limits<float>::quiet_NaN(); }),
                 steps(0.0F, 5.0F, 7),
                 kDefaultTempLabels,
                 {-950.0F},
                 {}},
        TickCase{"TempStep0",
                 with([](Args& a) { a.tstep = 0.0F; }),
                 {0.0F},
                 {" 0"},
                 steps(-950.0F, 50.0F, 20),
                 hundreds(-900.0F, 0.0F)},
        TickCase{"TempStepNegative",
                 with([](Args& a) { a.tstep = -5.0F; }),
                 {0.0F},
                 {" 0"},
                 steps(-950.0F, 50.0F, 20),
                 hundreds(-900.0F, 0.0F)},
        // Past 2^27 a step of 5 no longer moves a float: one tick, then stop.
        TickCase{"TempStepStalls",
                 with(
                     [](Args& a) {
                         // Floats are 16 apart from here up, so adding 5 rounds back to the same
                         // value. The upper end lies well above, so the test for an unmoved value
                         // has to end the pass, not the range test.
                         a.tmin = 134217728.0F;
                         a.tmax = 2.0e8F;
                     }),
                 {134217728.0F},
                 {"**"},
                 steps(-950.0F, 50.0F, 20),
                 hundreds(-900.0F, 0.0F)},
        TickCase{"DepthStepStalls",
                 with(
                     [](Args& a) {
                         // Floats are 64 apart near 1e9. The default step of 50 is more than half
                         // of that and would still move the value, so the case needs a step of 5.
                         // The depth is a whole hundred and gets a label, shown as stars.
                         a.zbot = -1.0e9F;
                         a.zstep = 5.0F;
                     }),
                 steps(0.0F, 5.0F, 7),
                 kDefaultTempLabels,
                 {-1.0e9F},
                 {{-1.0e9F, "***"}}},
        // Inverted ranges tick nothing.
        TickCase{"InvertedRanges",
                 with(
                     [](Args& a) {
                         // With tmin at 30 and tmax at 0 the loop condition is already false for
                         // the first value, so not even one tick is drawn. The depth range behaves
                         // in the same way.
                         std::swap(a.tmin, a.tmax);
                         std::swap(a.zbot, a.ztop);
                     }),
                 {},
                 {},
                 {},
                 {}}),
    [](const ::testing::TestParamInfo<TickCase>& info) { return info.param.name; });

// The temperature range would need 200000001 ticks and the depth range 20001, one more than the
// bound. The last depth tick is therefore at -50 and the one at 0 is cut off.
TEST_F(AxesTest, TickPassesStopAfterTwentyThousandTicks) {
    draw(with([](Args& a) {
        a.tmax = 1.0e9F;
        a.zbot = -1.0e6F;
    }));
    const auto t = tempTicks();
    ASSERT_EQ(t.size(), 20000U);
    EXPECT_EQ(t.back()->x1, steps(0.0F, 5.0F, 20000).back());
    const auto z = depthTicks();
    ASSERT_EQ(z.size(), 20000U);
    EXPECT_EQ(z.back()->y1, steps(-1.0e6F, 50.0F, 20000).back());
}

// A fine step over a deep range still reaches the top: 1901 ticks of 0.5 m.
TEST_F(AxesTest, FineDepthStepReachesTheTop) {
    // 0.5 is exact in binary, so the sum reaches exactly 0 after 1900 steps and the top tick is
    // not lost to rounding.
    draw(with([](Args& a) { a.zstep = 0.5F; }));
    const auto z = depthTicks();
    ASSERT_EQ(z.size(), 1901U);
    EXPECT_EQ(z.back()->y1, 0.0F);
}

// Labels of values that do not fit show stars; no huge value goes through
// an integer conversion (-1e10 m lies beyond any 32-bit integer).
TEST_F(AxesTest, LabelsOfValuesThatDoNotFit) {
    // Both sides of each limit appear: -9.99 and 99.9 still fit, while -10 and 100 do not.
    // Truncation toward zero turns -0.5 into a plain " 0" without a minus sign.
    const std::vector<std::pair<float, std::string>> temps = {
        {0.0F, " 0"},    {9.99F, " 9"},    {-0.5F, " 0"},    {-9.99F, "-9"},
        {-10.0F, "**"},  {99.9F, "99"},    {100.0F, "**"},   {1.0e10F, "**"},
        {3.0e38F, "**"}, {-3.0e38F, "**"}, {-1.0e10F, "**"},
    };
    for (const auto& [t, text] : temps) {
        // One label is expected per value, so labels of the value before must be gone from the
        // display.
        kit_.windowclear();
        Args a;
        // Equal ends give exactly one tick: the first value passes the range test, and the next is
        // either beyond tmax or, for the huge values, unmoved by the step.
        a.tmin = t;
        a.tmax = t;
        draw(a);
        const auto labels = texts(Align::centre, 2);
        ASSERT_EQ(labels.size(), 1U) << t;
        EXPECT_EQ(labels[0]->text, text) << t;
    }
    // An empty text means that no label is expected: -999 fits in three characters but is not a
    // whole hundred.
    const std::vector<std::pair<float, std::string>> depths = {
        {0.0F, "  0"}, {-100.0F, "100"}, {-999.0F, ""}, {-1000.0F, "***"}, {-1.0e10F, "***"}};
    for (const auto& [z, text] : depths) {
        kit_.windowclear();
        Args a;
        a.zbot = z;
        a.ztop = z;
        draw(a);
        const auto labels = texts(Align::right, 3);
        if (text.empty()) {
            EXPECT_TRUE(labels.empty()) << z;
            continue;
        }
        ASSERT_EQ(labels.size(), 1U) << z;
        EXPECT_EQ(labels[0]->text, text) << z;
    }
}

// One set of arguments with the y values of the depth grid and the x values of the temperature
// grid, in drawing order.
struct GridCase {
    const char* name;
    Args args;
    std::vector<float> depthGrid;
    std::vector<float> tempGrid;
};
void PrintTo(const GridCase& c, std::ostream* os) {
    *os << c.name;
}

// The depth grid of a step of 33.3: from one step above the bottom.
const std::vector<float> kGrid33p3(kBy33p3.begin() + 1, kBy33p3.end());

// A suite apart from AxesTicks because grids end by other rules: they draw their first line
// untested and go on with a step of zero until their line count is reached.
class AxesGrids : public AxesTest, public ::testing::WithParamInterface<GridCase> {};

TEST_P(AxesGrids, GridLines) {
    const GridCase& c = GetParam();
    draw(c.args);
    // Whole lists are compared, so both the number of lines and the float drift of repeated
    // addition count.
    EXPECT_EQ(depthGrid(), c.depthGrid);
    EXPECT_EQ(tempGrid(), c.tempGrid);
}

// An interval of 0 repeats x = 0 a hundred times and one of -1 runs from -1 to -100, while a depth
// step of 0 draws two hundred lines at -950. A depth step of 2000 puts its one line at -950 + 2000
// = 1050, above the top of the range.
INSTANTIATE_TEST_SUITE_P(
    Cases, AxesGrids,
    ::testing::Values(GridCase{"Default", {}, steps(-900.0F, 50.0F, 19), steps(1.0F, 1.0F, 30)},
                      // The first line of each grid is drawn before any test.
                      GridCase{"DepthStep2000",
                               with([](Args& a) { a.zstep = 2000.0F; }),
                               {1050.0F},
                               steps(1.0F, 1.0F, 30)},
                      GridCase{"Interval40",
                               with([](Args& a) { a.itempinterval = 40; }),
                               steps(-900.0F, 50.0F, 19),
                               {40.0F}},
                      GridCase{"Interval7",
                               with([](Args& a) { a.itempinterval = 7; }),
                               steps(-900.0F, 50.0F, 19),
                               {7.0F, 14.0F, 21.0F, 28.0F}},
                      GridCase{"InexactDepthStep", with([](Args& a) { a.zstep = 33.3F; }),
                               kGrid33p3, steps(1.0F, 1.0F, 30)},
                      // Steps of zero or less stop at the line counts.
                      GridCase{"Interval0", with([](Args& a) { a.itempinterval = 0; }),
                               steps(-900.0F, 50.0F, 19), std::vector<float>(100, 0.0F)},
                      GridCase{"IntervalNegative", with([](Args& a) { a.itempinterval = -1; }),
                               steps(-900.0F, 50.0F, 19), steps(-1.0F, -1.0F, 100)},
                      GridCase{"DepthStep0", with([](Args& a) { a.zstep = 0.0F; }),
                               std::vector<float>(200, -950.0F), steps(1.0F, 1.0F, 30)},
                      GridCase{"DepthGridSwitch2",
                               with([](Args& a) { a.idepthgrid = 2; }),
                               {},
                               steps(1.0F, 1.0F, 30)},
                      GridCase{"TempGridSwitch2",
                               with([](Args& a) { a.itempgrid = 2; }),
                               steps(-900.0F, 50.0F, 19),
                               {}},
                      GridCase{"BothGridsOff",
                               with(
                                   [](Args& a) {
                                       // Any value other than 1 turns a grid off, so 0 here acts
                                       // like the 2 in the cases above.
                                       a.idepthgrid = 0;
                                       a.itempgrid = 0;
                                   }),
                               {},
                               {}}),
    [](const ::testing::TestParamInfo<GridCase>& info) { return info.param.name; });

// The units expected for a range, with the margins given separately, since for equal or unusable
// ranges they do not follow from the span. A margin is negative when its range is inverted.
struct FrameCase {
    const char* name;
    Args args;
    wkit::Units frame;
    float dT, dZ;  // the margins that ticks and labels use
};
void PrintTo(const FrameCase& c, std::ostream* os) {
    *os << c.name;
}

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();
// As both ends of a range it passes the first widening step but not its check: adding 5 %
// overflows to infinity, so only the default frame is left.
constexpr float kMax = std::numeric_limits<float>::max();

// Takes the frame as left, bottom, right, top, the order in which iaxes hands it to the kit. For
// inverted ranges left is the larger x and bottom the larger y.
FrameCase frameOf(const char* name, Args a, float x1, float y1, float x2, float y2, float dT,
                  float dZ) {
    return {name, a, {x1, y1, x2, y2}, dT, dZ};
}

// The default frame, also the fallback for ranges that give no usable one.
const float kDT = 0.05F * 30.0F;
// Written as a product instead of 38, so that it is rounded in the same way as the margin in
// frameAxis; the units are compared exactly.
const float kDZ = 0.04F * 950.0F;

class AxesFrames : public AxesTest, public ::testing::WithParamInterface<FrameCase> {};

// The kit is never handed a zero, NaN or infinite span, and the caller's
// range is still what is drawn.
TEST_P(AxesFrames, UserUnits) {
    // The frame may fall back to the default while axes and labels keep to the caller's values.
    // The test therefore takes the units from the case but the positions from its arguments plus
    // the expected margin.
    const FrameCase& c = GetParam();
    draw(c.args);
    ASSERT_FALSE(items().empty());
    for (const auto& p : items()) {
        ASSERT_EQ(p.units, c.frame);
        ASSERT_TRUE(std::isfinite(p.units.x2 - p.units.x1));
        ASSERT_TRUE(std::isfinite(p.units.y2 - p.units.y1));
        ASSERT_NE(p.units.x2 - p.units.x1, 0.0F);
        ASSERT_NE(p.units.y2 - p.units.y1, 0.0F);
    }
    const Primitive* m = unitLabel("m");
    ASSERT_NE(m, nullptr);
    // A NaN temperature makes the label position NaN, which equals nothing, not even itself, so
    // the comparison is left out.
    if (std::isfinite(c.args.tmin)) {
        EXPECT_EQ(m->x1, c.args.tmin - 0.5F * c.dT);
    }
    const Primitive* o = unitLabel("o");
    ASSERT_NE(o, nullptr);
    if (std::isfinite(c.args.ztop)) {
        EXPECT_EQ(o->y1, c.args.ztop + 0.51F * c.dZ);
    }
    // The left axis stands on the caller's values.
    if (!std::isnan(c.args.tmin)) {
        // The left axis is the first item drawn and starts at tmin itself, even when the frame
        // around it is the default one.
        EXPECT_EQ(items()[0].x1, c.args.tmin) << "left axis";
    }
}

// For equal ends at 1e9 the value exceeds the default span of 30, so the margin is 5 % of the
// value, 5e7. A margin of 1.5 would vanish there, where floats are 64 apart.
const float kHugeDT = 0.05F * 1.0e9F;

// Equal ends at 10 give 10 - 1.5 to 10 + 1.5, since the default span 30 is larger than 10; at -500
// the span 950 gives a margin of 38. The swapped temperatures give 31.5 to -1.5 with a margin of
// -1.5, so offsets from it are mirrored too.
INSTANTIATE_TEST_SUITE_P(
    Cases, AxesFrames,
    ::testing::Values(frameOf("Default", {}, -kDT, -950.0F - kDZ, 30.0F + kDT, kDZ, kDT, kDZ),
                      // Equal ends are widened around the value.
                      frameOf("EqualTemperatures", with([](Args& a) { a.tmin = a.tmax = 10.0F; }),
                              10.0F - kDT, -950.0F - kDZ, 10.0F + kDT, kDZ, kDT, kDZ),
                      frameOf("EqualDepths", with([](Args& a) { a.zbot = a.ztop = -500.0F; }), -kDT,
                              -500.0F - 0.04F * 950.0F, 30.0F + kDT, -500.0F + 0.04F * 950.0F, kDT,
                              0.04F * 950.0F),
                      frameOf("EqualHugeTemperatures",
                              with([](Args& a) { a.tmin = a.tmax = 1.0e9F; }), 1.0e9F - kHugeDT,
                              -950.0F - kDZ, 1.0e9F + kHugeDT, kDZ, kHugeDT, kDZ),
                      // Inverted ranges are drawn as given, mirrored.
                      frameOf("InvertedTemperatures",
                              with([](Args& a) { std::swap(a.tmin, a.tmax); }), 30.0F + kDT,
                              -950.0F - kDZ, -kDT, kDZ, -kDT, kDZ),
                      frameOf("InvertedDepths", with([](Args& a) { std::swap(a.zbot, a.ztop); }),
                              -kDT, kDZ, 30.0F + kDT, -950.0F - kDZ, kDT, -kDZ),
                      // No finite frame: the default one.
                      frameOf("SpanOverflows", with([](Args& a) {
                                  // Each end is finite, but their difference of 6e38 is beyond the
                                  // float range, so the margin is already infinite.
                                  a.tmin = -3.0e38F;
                                  a.tmax = 3.0e38F;
                              }),
                              -kDT, -950.0F - kDZ, 30.0F + kDT, kDZ, kDT, kDZ),
                      frameOf("FrameOverflows", with([](Args& a) {
                                  // Here the span of 3.4e38 still just fits. Widening it by 4 % at
                                  // both ends gives about 3.67e38, which does not, so the check
                                  // has to look at the widened frame and not at the given range.
                                  a.zbot = -1.7e38F;
                                  a.ztop = 1.7e38F;
                              }),
                              -kDT, -950.0F - kDZ, 30.0F + kDT, kDZ, kDT, kDZ),
                      frameOf("EqualLargestFloat", with([](Args& a) { a.tmin = a.tmax = kMax; }),
                              -kDT, -950.0F - kDZ, 30.0F + kDT, kDZ, kDT, kDZ),
                      frameOf("NaNTemperature", with([](Args& a) { a.tmin = kNaN; }), -kDT,
                              -950.0F - kDZ, 30.0F + kDT, kDZ, kDT, kDZ),
                      frameOf("InfiniteTop", with([](Args& a) { a.ztop = kInf; }), -kDT,
                              -950.0F - kDZ, 30.0F + kDT, kDZ, kDT, kDZ)),
    [](const ::testing::TestParamInfo<FrameCase>& info) { return info.param.name; });

}  // namespace
}  // namespace marlek
