/*
 * Draws hand-built slots through drawgraph on a recording kit and compares the primitives, the log
 * lines and the returned colour with worked-out values. The fixture fills a slot, calls drawgraph
 * once per case and sorts the recorded items into lines, texts and passes. Lines and flag texts
 * are compared exactly, while legend and note positions go through EXPECT_FLOAT_EQ because their
 * factors are not exact in float. The recording, the log text and the kit state are shared by the
 * cases of one test, so a looping test clears the display, and the log where it counts lines,
 * before it draws. A probe line and text drawn last reveal the state left behind, and the later
 * tests cover the guards, a golden dump and the golden comparison itself.
 */
#include "drawgraph.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "resources.h"
#include "testsupport/golden.h"
#include "testsupport/scratch.h"
#include "testsupport/scriptedkit.h"
#include "wkit/scripted.h"

namespace marlek {
namespace {

using wkit::Align;
using wkit::Primitive;

// Level j of the test profiles lies at temperature 10 + j, depth -50 j, with
// its second temperature 4.5 degrees lower: all exact in float, so points
// compare exactly.
float tAt(int j) {
    return 10.0F + static_cast<float>(j);
}
float zAt(int j) {
    return -50.0F * static_cast<float>(j);
}
float t2At(int j) {
    return 5.5F + static_cast<float>(j);
}

// passes() finds the start of a pass by an exact match with this text, so it has to fill the whole
// label: a shorter one would be padded with blanks and no longer match.
constexpr const char* kLabel = "E0042 03/91 -32.1 115.7 1";  // 25 characters
constexpr const char* kBlank3 = "   ";

// With these limits the legend spacing is 0.028 * 950 = 26.6, which puts the legend line of slot 1
// at (31.2, -56.6) and the note at (3.9, -26.6). istyle is passed on, but drawgraph ignores it and
// goes by waterstep.
struct Options {
    float tmin = 0.0F, tmax = 30.0F, zbot = -950.0F, ztop = 0.0F;
    int ibuddy = 0, linewidth = 2, iclass = 1, istyle = 1;
    float waterstep = 0.0F;
};

// Equality is exact on the floats, so expected points must be computed with the same values as the
// drawing. type stays 0 in expected segments because a pass sets line type 0 before it moves to
// level 1.
struct Seg {
    float x1, y1, x2, y2;
    int colour, width, type = 0;
    friend bool operator==(const Seg&, const Seg&) = default;
    friend std::ostream& operator<<(std::ostream& os, const Seg& s) {
        return os << "(" << s.x1 << "," << s.y1 << ")-(" << s.x2 << "," << s.y2 << ") c" << s.colour
                  << " w" << s.width << " t" << s.type;
    }
};

// A profile segment from level a to level b.
Seg seg(int a, int b, int colour, int width, float offset = 0.0F) {
    // The offset is added to the temperature alone, as drawgraph does: with offset 1, level 2 lies
    // at (13, -100) instead of (12, -100).
    return {tAt(a) + offset, zAt(a), tAt(b) + offset, zAt(b), colour, width};
}

// x and y are the anchor handed to the kit, and align says which end of the text sits there: right
// for the legend and the note, left for flags.
struct Txt {
    std::string text;
    float x, y;
    int colour;
    float wf, hf;
    Align align;
    friend bool operator==(const Txt&, const Txt&) = default;
    friend std::ostream& operator<<(std::ostream& os, const Txt& t) {
        return os << "|" << t.text << "| at (" << t.x << "," << t.y << ") c" << t.colour << " "
                  << t.wf << "x" << t.hf << " a" << static_cast<int>(t.align);
    }
};

// The flag text of level j as drawn.
Txt flag(int j, std::string text, int colour, float offset = 0.0F) {
    // The additions run in the order drawgraph uses, temperature, then 0.2, then offset. Float
    // addition depends on its order, and flagTexts() results are compared exactly.
    return {std::move(text), tAt(j) + 0.2F + offset, zAt(j), colour, 0.4F, 0.4F, Align::left};
}

// What the next drawing inherits, read from a probe line and text drawn
// right after the call.
struct State {
    // penX and penY are where the probe line starts, which is where drawgraph left the pen. One
    // colour is enough, since probe() checks that its line and its text agree.
    int colour, width, type;
    float penX, penY;
    char set, spacing;
    float wf, hf;
    Align align;
    friend bool operator==(const State&, const State&) = default;
    friend std::ostream& operator<<(std::ostream& os, const State& s) {
        return os << "c" << s.colour << " w" << s.width << " t" << s.type << " pen(" << s.penX
                  << "," << s.penY << ") " << s.set << s.spacing << " " << s.wf << "x" << s.hf
                  << " a" << static_cast<int>(s.align);
    }
};

// An empty text counts as blank as well, because the search then finds nothing.
bool blank(std::string_view s) {
    return s.find_first_not_of(' ') == std::string_view::npos;
}

// GoogleTest builds a new fixture for each TEST_F, so slots, log and kit state do not carry over
// from one test to the next. They do carry over between the cases looped over inside one test.
class DrawGraph : public ::testing::Test {
  protected:
    DrawGraph() {
        // The log takes over the stream, so the raw pointer has to be fetched before the move,
        // which leaves text null. logText_ owns nothing and is valid as long as log_ keeps that
        // stream.
        auto text = std::make_unique<std::ostringstream>();
        logText_ = text.get();
        log_.open(std::move(text));
        // The frame the axes lay out for 0..30 degrees and 0..950 metres.
        kit_.IGrUnits(-1.5F, -988.0F, 31.5F, 38.0F);
    }

    // Slot k holds one level per class; flags default to blanks.
    void setSlot(int k, const std::vector<std::int32_t>& classes,
                 const std::vector<const char*>& flags = {}, std::string_view label = kLabel) {
        // Levels beyond the new count keep what an earlier call stored there. That does not show,
        // since drawgraph reads no further than count.
        plot_slot& s = plots_->slot(k);
        s.count = static_cast<int>(classes.size());
        s.label = label;
        for (int j = 1; j <= s.count; ++j) {
            // Levels count from 1 and the vectors from 0: level 3 takes its class from classes[2].
            const auto i = static_cast<std::size_t>(j - 1);
            s.levels.depth(j) = zAt(j);
            s.levels.temperature(j) = tAt(j);
            s.levels.level_class(j) = classes[i];
            // Unlike a drop file's, so that a point taken from it at a level
            // not of class 5 shows.
            s.levels.temperature2(j) = t2At(j);
            // A flag list shorter than the classes is filled up with blanks. Blanks are also what
            // a pass takes as the flag before level 1, so a slot without flags yields no flag
            // text.
            s.levels.level_flag(j) = std::string_view(i < flags.size() ? flags[i] : kBlank3);
        }
    }

    // Draws slot k; returns the colour handed back.
    int draw(int k, int colour, const Options& o = {}) {
        // colour is this function's own copy. drawgraph changes it through its reference
        // parameter, so the return is the one way a test sees the new value, such as 222 for a
        // compared drop given 46.
        drawgraph(kit_, log_, colour, *plots_, k, o.tmin, o.tmax, o.zbot, o.ztop, o.ibuddy,
                  o.linewidth, o.iclass, o.istyle, o.waterstep);
        return colour;
    }

    // Hands on the kit's list without copying it, so later drawing shows up in it, the two items
    // of probe() included. Checks on the item count therefore come before the probe.
    const std::vector<Primitive>& items() const { return kit_.display().items(); }

    // The segments keep the order in which they were drawn. Tests rely on that to tell the first
    // profile, the overlay and the second profile apart.
    std::vector<Seg> lines() const {
        std::vector<Seg> v;
        for (const auto& p : items())
            if (p.kind == Primitive::Kind::line)
                v.push_back({p.x1, p.y1, p.x2, p.y2, p.colour, p.lineWidth, p.lineType});
        return v;
    }
    // Texts with something to see; whether the kit records a text of blanks
    // is its own affair.
    std::vector<Txt> texts() const {
        std::vector<Txt> v;
        for (const auto& p : items())
            if (p.kind == Primitive::Kind::text && !blank(p.text))
                v.push_back({p.text, p.x1, p.y1, p.colour, p.widthFactor, p.heightFactor, p.align});
        return v;
    }
    // The width factor tells flags from the rest: flagText() sets 0.4 and the legend and the note
    // are drawn at 0.8. The exact comparison holds because the factor is recorded as it was set,
    // without arithmetic.
    std::vector<Txt> flagTexts() const {
        std::vector<Txt> v;
        for (const auto& t : texts())
            if (t.wf == 0.4F) v.push_back(t);
        return v;
    }

    // The primitives of each pass: a pass starts with the legend line.
    std::vector<std::vector<Primitive>> passes() const {
        std::vector<std::vector<Primitive>> v;
        for (const auto& p : items()) {
            // Items before the first legend line belong to no pass and are dropped. The overlay is
            // drawn before the second legend line, so it lands at the end of the first group.
            if (p.kind == Primitive::Kind::text && p.text == kLabel) v.emplace_back();
            if (!v.empty()) v.back().push_back(p);
        }
        return v;
    }

    std::vector<std::string> logLines() const {
        std::vector<std::string> v;
        std::istringstream in(logText_->str());
        // The newline that ends the last log line adds no empty entry, so the size of the result
        // is the number of lines written, one per pass.
        for (std::string line; std::getline(in, line);) v.push_back(line);
        return v;
    }

    // A caller's state unlike anything drawgraph sets.
    void callerState() {
        // Line type 3 and the pen at (-1, -2) reappear in expected states where drawgraph returns
        // before touching them: both for an unreadable drop, the pen alone for an empty slot.
        kit_.igrlinetype(3);
        kit_.igrlinewidth(7);
        kit_.IGrColourN(6);
        kit_.IGrCharSet("S");
        kit_.igrcharspacing("F");
        kit_.igrcharsize(1.5F, 1.25F);
        kit_.wgrtextorientation(1);
        kit_.igrmoveto(-1.0F, -2.0F);
    }

    State probe() {
        // The line has to come before the text, since its starting point is the evidence for the
        // pen. The probe moves the pen and adds two items, so it belongs at the end of a case.
        kit_.igrlineto(0.0F, 0.0F);
        kit_.igrcharout(0.0F, 0.0F, "probe");
        const auto& v = items();
        // The text is the last item and the line the one before it.
        const Primitive& l = v[v.size() - 2];
        const Primitive& t = v.back();
        EXPECT_EQ(l.colour, t.colour);
        return {l.colour,  l.lineWidth, l.lineType,    l.x1,           l.y1,
                t.charSet, t.spacing,   t.widthFactor, t.heightFactor, t.align};
    }

    // Members are initialised in the order of declaration, so scripted_ has to stand before the
    // reference kit_ that is bound to its kit.
    testsupport::ScriptedKit scripted_;
    wkit::Kit& kit_ = scripted_.kit;
    std::unique_ptr<plot_set> plots_ = std::make_unique<plot_set>();
    std::ostringstream* logText_ = nullptr;
    LogFile log_;
};

// ---- Placement of the legend line and the waterfall note -------------------

TEST_F(DrawGraph, LegendAndNoteCountFromDepthZero) {
    // Top -100 gives a height of 850 and a spacing of 23.8, so the legend of slot 1 lies at -30 -
    // 23.8 = -53.8 and the note at -23.8. For 10 to 20 degrees the width is 10: the legend ends at
    // 20 + 0.4, the note at 10 + 1.3, and slot 2 lies at -30 - 2 * 26.6 = -83.2.
    struct Case {
        const char* name;
        float tmin, tmax, zbot, ztop;
        int k;
        float legendX, legendY, noteX, noteY;
    };
    const Case cases[] = {
        {"slot 1", 0.0F, 30.0F, -950.0F, 0.0F, 1, 31.2F, -56.6F, 3.9F, -26.6F},
        {"slot 35, below the bottom", 0.0F, 30.0F, -950.0F, 0.0F, 35, 31.2F, -961.0F, 3.9F, -26.6F},
        // Above the top of the user range: the legend does not follow the top.
        {"top -100", 0.0F, 30.0F, -950.0F, -100.0F, 1, 31.2F, -53.8F, 3.9F, -23.8F},
        {"10 to 20 degrees, slot 2", 10.0F, 20.0F, -950.0F, 0.0F, 2, 20.4F, -83.2F, 11.3F, -26.6F},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        kit_.windowclear();
        setSlot(c.k, {1, 1});
        Options o;
        o.tmin = c.tmin;
        o.tmax = c.tmax;
        o.zbot = c.zbot;
        o.ztop = c.ztop;
        // A positive step makes the note readable. With step 0 it would be a text of blanks, which
        // texts() leaves out, and the size check below would find one text instead of two.
        o.waterstep = 0.5F;
        draw(c.k, 244, o);
        const auto t = texts();
        ASSERT_EQ(t.size(), 2U);
        EXPECT_EQ(t[0].text, kLabel);
        EXPECT_FLOAT_EQ(t[0].x, c.legendX);
        EXPECT_FLOAT_EQ(t[0].y, c.legendY);
        EXPECT_EQ(t[0].colour, 244);
        EXPECT_EQ(t[0].wf, 0.8F);
        EXPECT_EQ(t[0].hf, 0.7F);
        EXPECT_EQ(t[0].align, Align::right);
        EXPECT_EQ(t[1].text, "Waterfall mode");
        EXPECT_FLOAT_EQ(t[1].x, c.noteX);
        EXPECT_FLOAT_EQ(t[1].y, c.noteY);
        // The note has its own colour 30, whatever the colour of the slot, here 244.
        EXPECT_EQ(t[1].colour, 30);
        EXPECT_EQ(t[1].wf, 0.8F);
        EXPECT_EQ(t[1].hf, 0.7F);
        EXPECT_EQ(t[1].align, Align::right);
    }
}

TEST_F(DrawGraph, LegendKeepsTrailingBlanks) {
    setSlot(1, {1}, {}, "E0007");
    draw(1, 30);
    ASSERT_FALSE(texts().empty());
    // Five characters and twenty blanks make up the 25 of a label. The legend is anchored at its
    // right end, so dropping the blanks would move the visible part to the right.
    EXPECT_EQ(texts()[0].text, "E0007                    ");
}

// ---- Waterfall shift and note -------------------------------------------

TEST_F(DrawGraph, WaterfallShiftsProfileFlagsAndOverlayNotLegend) {
    // The shift is waterstep * (k - 1): 0.5 gives 0 for slot 1 and 1.0 for slot 3. The note needs
    // a positive step and a buddy switch other than 1, so buddy mode and the negative step still
    // shift the curve but show no note.
    struct Case {
        const char* name;
        float waterstep;
        int ibuddy, k;
        float offset;
        bool note;
    };
    const Case cases[] = {
        {"slot 1 not shifted", 0.5F, 0, 1, 0.0F, true},
        {"slot 3 shifted", 0.5F, 0, 3, 1.0F, true},
        {"buddy mode: shifted, no note", 0.5F, 1, 3, 1.0F, false},
        {"a buddy-mode switch of 2 is off: the note", 0.5F, 2, 3, 1.0F, true},
        {"negative step shifts left, no note", -0.5F, 0, 3, -1.0F, false},
        {"normal style", 0.0F, 0, 3, 0.0F, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        kit_.windowclear();
        // The flag changes at levels 1 and 2 and repeats at level 3, so a pass has two flag texts.
        // The single class-5 level between two others gives an overlay with both its ends on the
        // profile.
        setSlot(c.k, {1, 5, 1}, {"AB ", "CD ", "CD "});
        Options o;
        o.waterstep = c.waterstep;
        o.ibuddy = c.ibuddy;
        draw(c.k, 244, o);

        const float off = c.offset;
        // Class 5 at level 2 changes the colour from 244 to 30 and keeps the line width 2. Class 1
        // at level 3 sets width 3 in the slot's own colour.
        const std::vector<Seg> profile = {seg(1, 2, 30, 2, off), seg(2, 3, 244, 3, off)};
        // With offset 1 the overlay runs from (12, -50) to (8.5, -100) and on to (14, -150): the
        // shift applies to second temperatures as well.
        const std::vector<Seg> overlay = {
            {tAt(1) + off, zAt(1), t2At(2) + off, zAt(2), 244, 1},
            {t2At(2) + off, zAt(2), tAt(3) + off, zAt(3), 244, 1},
        };
        std::vector<Seg> expected = profile;
        expected.insert(expected.end(), overlay.begin(), overlay.end());
        // The second profile equals the first, its opening width included: a pass sets the line
        // width again at its start, so width 1 from the overlay does not leak into it. Coming
        // last, it lies on top of the overlay.
        expected.insert(expected.end(), profile.begin(), profile.end());
        EXPECT_EQ(lines(), expected);

        const float legendY = -30.0F - static_cast<float>(c.k) * 26.6F;
        // The legend position takes no offset, so 31.2 holds for slot 1 and slot 3 alike.
        std::vector<Txt> pass = {{kLabel, 31.2F, legendY, 244, 0.8F, 0.7F, Align::right}};
        if (c.note) pass.push_back({"Waterfall mode", 3.9F, -26.6F, 30, 0.8F, 0.7F, Align::right});
        pass.push_back(flag(1, "AB ", 244, off));
        pass.push_back(flag(2, "CD ", 244, off));
        std::vector<Txt> expectedTexts = pass;
        expectedTexts.insert(expectedTexts.end(), pass.begin(), pass.end());
        const auto t = texts();
        ASSERT_EQ(t.size(), expectedTexts.size());
        for (std::size_t i = 0; i < t.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(t[i].text, expectedTexts[i].text);
            EXPECT_FLOAT_EQ(t[i].x, expectedTexts[i].x);
            EXPECT_FLOAT_EQ(t[i].y, expectedTexts[i].y);
            EXPECT_EQ(t[i].colour, expectedTexts[i].colour);
        }
    }
}

// ---- Slots without a curve -----------------------------------------------

TEST_F(DrawGraph, UnreadableDropDrawsOneLegendLineAndNothingElse) {
    // Colour 222 and width 2 + 1 = 3 are expected for the compared drop even though it has no
    // curve, because a pass sets them before it looks at the label.
    struct Case {
        const char* name;
        int ibuddy, k, colour, colourOut, width;
    };
    const Case cases[] = {
        {"plain", 0, 2, 46, 46, 2},
        {"compared drop of a buddy plot", 1, 1, 46, 222, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        kit_.windowclear();
        logText_->str("");
        ProfileLabel label(kLabel);
        label.put(5, "no");
        // Levels that would draw if the label were readable.
        setSlot(c.k, {1, 5, 2}, {"AB ", "CD "}, label.view());
        callerState();
        Options o;
        o.ibuddy = c.ibuddy;
        // With the step on, a note drawn after the legend line would be readable text in the plain
        // case. The single item checked below shows that the pass ended before it.
        o.waterstep = 0.5F;
        EXPECT_EQ(draw(c.k, c.colour, o), c.colourOut);

        ASSERT_EQ(logLines().size(), 1U);
        EXPECT_EQ(logLines()[0], "DrawGraph:Drop= " + label.str());
        // Counts the raw items and not texts(), which would hide a recorded text of blanks.
        ASSERT_EQ(items().size(), 1U);
        EXPECT_EQ(items()[0].text, label.str());
        EXPECT_EQ(items()[0].colour, c.colourOut);
        EXPECT_EQ(probe(), (State{c.colourOut, c.width, 3, -1.0F, -2.0F, 'H', 'P', 0.8F, 0.7F,
                                  Align::right}));
    }
}

// The "no" in this label begins earlier than the place where put(5, "no") writes it, and drawgraph
// compares just the two characters at that place. A search through the whole label would wrongly
// drop the curve.
TEST_F(DrawGraph, NoElsewhereInTheLabelDrawsTheCurve) {
    setSlot(1, {1, 1}, {}, "   no 03/91 -32.1 115.7 1");
    draw(1, 30);
    EXPECT_EQ(lines(), (std::vector<Seg>{seg(1, 2, 30, 3)}));
}

// A pass sets line type 0 and goes back from the note's colour 30 to the slot's colour before it
// tests the count. The probe therefore finds 131 and type 0, not 30 and the caller's type 3.
TEST_F(DrawGraph, EmptySlotDrawsLegendAndNoteOnly) {
    setSlot(2, {});
    callerState();
    Options o;
    o.waterstep = 0.5F;
    draw(2, 131, o);
    const auto t = texts();
    ASSERT_EQ(t.size(), 2U);
    EXPECT_EQ(t[0].text, kLabel);
    EXPECT_EQ(t[1].text, "Waterfall mode");
    EXPECT_TRUE(lines().empty());
    EXPECT_EQ(logLines().size(), 1U);
    // No move: the pen stays where the caller left it.
    EXPECT_EQ(probe(), (State{131, 2, 0, -1.0F, -2.0F, 'H', 'P', 0.8F, 0.7F, Align::right}));
}

TEST_F(DrawGraph, OneLevelDrawsNoLineAndItsFlag) {
    struct Case {
        const char* flag;
        std::vector<Txt> flags;
        // The size and alignment left behind tell whether flagText() ran: 0.4 by 0.4 and left
        // after a flag, the legend's 0.8 by 0.7 and right without one.
        float wf, hf;
        Align align;
    };
    const Case cases[] = {
        {kBlank3, {}, 0.8F, 0.7F, Align::right},
        {"WS ", {flag(1, "WS ", 94)}, 0.4F, 0.4F, Align::left},  // level 1 keeps "WS " as it is
        {"XBT", {flag(1, "XBT", 94)}, 0.4F, 0.4F, Align::left},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flag);
        kit_.windowclear();
        logText_->str("");
        // A class 5 at level 1 counts for nothing: no overlay, one pass.
        setSlot(1, {5}, {c.flag});
        draw(1, 94);
        EXPECT_TRUE(lines().empty());
        EXPECT_EQ(flagTexts(), c.flags);
        EXPECT_EQ(logLines().size(), 1U);
        // The pen stands on level 1 with and without a flag, since flagText() moves it back to the
        // level after writing the text.
        EXPECT_EQ(probe(), (State{94, 2, 0, tAt(1), zAt(1), 'H', 'P', c.wf, c.hf, c.align}));
    }
}

// ---- Flag texts -----------------------------------------------------------

TEST_F(DrawGraph, FlagTextsAtEachChange) {
    struct Case {
        const char* name;
        std::vector<const char*> flags;
        std::vector<std::int32_t> classes;
        int iclass;
        // Levels whose flag changes to blanks are not listed: the text is drawn, but flagTexts()
        // leaves blanks out.
        std::vector<std::pair<int, const char*>> shown;  // level, text
    };
    // In the run of WS, level 5 is shown as WSA while "WS " is what the pass remembers, so level 6
    // counts as unchanged. Were the shown text remembered, "WS " would differ from "WSA" and level
    // 6 would get a second label.
    const Case cases[] = {
        {"WS at a class-2 level reads WSA; the change back to blanks draws blanks",
         {kBlank3, "ABC", "ABC", "WS ", kBlank3},
         {1, 1, 1, 2, 1},
         1,
         {{2, "ABC"}, {4, "WSA"}}},
        {"WS at level 1 unchanged",
         {"WS ", "ABC", "ABC", "WS ", kBlank3},
         {1, 1, 1, 2, 1},
         1,
         {{1, "WS "}, {2, "ABC"}, {4, "WSA"}}},
        {"WS at a class-1 level reads WSR",
         {kBlank3, "ABC", "ABC", "WS ", kBlank3},
         {1, 1, 1, 1, 1},
         1,
         {{2, "ABC"}, {4, "WSR"}}},
        {"WS at a shown class-3 level reads WSR", {kBlank3, "WS "}, {1, 3}, 2, {{2, "WSR"}}},
        {"a run of WS is labelled once: the stored flag, not WSA, is compared",
         {"WS ", "WS ", "WS ", "XY ", "WS ", "WS "},
         {1, 2, 2, 1, 2, 2},
         1,
         {{1, "WS "}, {4, "XY "}, {5, "WSA"}}},
        {"only the exact text WS counts",
         {kBlank3, " WS", "ws "},
         {1, 2, 2},
         1,
         {{2, " WS"}, {3, "ws "}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        kit_.windowclear();
        setSlot(1, c.classes, c.flags);
        Options o;
        // The class-3 case needs option 2: under option 1 the profile would end at level 2 before
        // its flag is reached.
        o.iclass = c.iclass;
        draw(1, 131, o);
        std::vector<Txt> expected;
        for (const auto& [j, text] : c.shown) expected.push_back(flag(j, text, 131));
        EXPECT_EQ(flagTexts(), expected);
    }
}

// ---- Widths and the class option ----------------------------------------

TEST_F(DrawGraph, ClassWidthsAndClassOption) {
    struct Case {
        const char* name;
        int iclass, linewidth;
        std::vector<std::int32_t> classes;
        // The pairs form a chain that starts at level 1: {{2, 3}, {3, 2}} means 1 to 2 in width 3,
        // then 2 to 3 in width 2. An empty list means the profile ended at level 2.
        std::vector<std::pair<int, int>> segments;  // to level, width
    };
    // Classes 0 and 1 give width 3, class 2 gives 2, and classes 3 and 4 give 1 where the option
    // shows them. Other classes keep the width in force, which at first is linewidth: {1, 7, 8, 2}
    // with linewidth 5 gives 5, 5, 2. A class of -1 turns into a huge unsigned number, so it does
    // not pass the test for 0 and 1.
    const Case cases[] = {
        {"option 1 ends at class 3", 1, 2, {1, 1, 2, 3, 1}, {{2, 3}, {3, 2}}},
        {"option 2 shows class 3, ends at class 4",
         2,
         2,
         {1, 1, 1, 3, 3, 4},
         {{2, 3}, {3, 3}, {4, 1}, {5, 1}}},
        {"option 3 shows class 4",
         3,
         2,
         {1, 1, 1, 3, 3, 4},
         {{2, 3}, {3, 3}, {4, 1}, {5, 1}, {6, 1}}},
        {"option 1 ends at class 4", 1, 2, {1, 1, 4, 1}, {{2, 3}}},
        {"option 2 ends at a class 4 at level 2", 2, 2, {1, 4, 1}, {}},
        {"an unknown option ends at class 3", 0, 2, {1, 3}, {}},
        {"an unknown option ends at class 4", 4, 2, {1, 1, 4}, {{2, 3}}},
        {"an option above 3 ends at class 3", 4, 2, {1, 1, 3}, {{2, 3}}},
        {"class 0 is as class 1", 3, 2, {1, 0, 2}, {{2, 3}, {3, 2}}},
        {"level 1 is never tested", 1, 4, {4, 6}, {{2, 4}}},
        {"a negative class keeps the width before",
         1,
         2,
         {1, 2, -1, -7, 1},
         {{2, 2}, {3, 2}, {4, 2}, {5, 3}}},
        {"classes 6 to 9 keep the width before",
         1,
         2,
         {1, 1, 6, 9, 2},
         {{2, 3}, {3, 3}, {4, 3}, {5, 2}}},
        {"before any class 0 to 4 the line width", 1, 5, {1, 7, 8, 2}, {{2, 5}, {3, 5}, {4, 2}}},
        {"a huge class keeps the width before", 1, 2, {1, 2, 2147483647}, {{2, 2}, {3, 2}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        kit_.windowclear();
        // Six different texts make the flag change at each level, so each level reached leaves a
        // text and the last one shows where the profile stopped. A case with more than six classes
        // would need more of them.
        std::vector<const char*> flags = {"F1 ", "F2 ", "F3 ", "F4 ", "F5 ", "F6 "};
        setSlot(1, c.classes, flags);
        Options o;
        o.iclass = c.iclass;
        o.linewidth = c.linewidth;
        draw(1, 131, o);

        std::vector<Seg> expected;
        // Ends up as the last level drawn. Without segments it stays 1, and the flag of level 1 is
        // still expected, as it is written before the first class is tested.
        int from = 1;
        for (const auto& [to, width] : c.segments) {
            expected.push_back(seg(from, to, 131, width));
            from = to;
        }
        EXPECT_EQ(lines(), expected);
        // Flags up to the last level drawn, none below.
        std::vector<Txt> expectedFlags;
        for (int j = 1; j <= from; ++j)
            expectedFlags.push_back(flag(j, flags[static_cast<std::size_t>(j - 1)], 131));
        EXPECT_EQ(flagTexts(), expectedFlags);
    }
}

// ---- Class 5: contrasting segments, overlay, second pass ------------------

TEST_F(DrawGraph, ClassFiveSegmentsOverlayAndSecondPass) {
    struct Case {
        int colour, class5;
    };
    // 190 and 31 stand next to the reddish 191 and 30 but get the contrast colour 30, so the
    // choice must match exact colour numbers and not a range.
    const Case cases[] = {{30, 94}, {46, 94}, {191, 94}, {190, 30}, {222, 30}, {31, 30}, {244, 30}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.colour);
        kit_.windowclear();
        logText_->str("");
        setSlot(1, {1, 5, 5, 1});
        draw(1, c.colour);

        const std::vector<Seg> profile = {seg(1, 2, c.class5, 2), seg(2, 3, c.class5, 2),
                                          seg(3, 4, c.colour, 3)};
        // The overlay goes (11, -50), (7.5, -100), (8.5, -150), (14, -200): it leaves the profile
        // at level 1 and returns to it at level 4, in the slot's own colour and not the contrast
        // colour.
        const std::vector<Seg> overlay = {
            {tAt(1), zAt(1), t2At(2), zAt(2), c.colour, 1},
            {t2At(2), zAt(2), t2At(3), zAt(3), c.colour, 1},
            {t2At(3), zAt(3), tAt(4), zAt(4), c.colour, 1},
        };
        std::vector<Seg> expected = profile;
        expected.insert(expected.end(), overlay.begin(), overlay.end());
        expected.insert(expected.end(), profile.begin(), profile.end());
        EXPECT_EQ(lines(), expected);

        const std::string logLine = std::string("DrawGraph:Drop= ") + kLabel;
        EXPECT_EQ(logLines(), (std::vector<std::string>{logLine, logLine}));
        const auto p = passes();
        ASSERT_EQ(p.size(), 2U);
        // The first group has the overlay's three lines on top of what the second group holds.
        EXPECT_EQ(p[0].size(), p[1].size() + overlay.size());
    }
}

// Two separate tests of class 5 are at work. The profile must reach a class-5 level from level 2
// on for the overlay to be drawn at all, and the overlay then looks at all levels from 2 on,
// whatever ended the profile.
TEST_F(DrawGraph, OverlayRuns) {
    using Point = std::pair<float, float>;
    auto onProfile = [](int j) { return Point{tAt(j), zAt(j)}; };
    auto second = [](int j) { return Point{t2At(j), zAt(j)}; };
    struct Case {
        const char* name;
        int iclass;
        std::vector<std::int32_t> classes;
        // A run of n points gives n - 1 segments. No runs means that no second pass is expected
        // either.
        std::vector<std::vector<Point>> runs;  // each a polyline
    };
    const Case cases[] = {
        {"class 5 at level 1 only: no overlay, one pass", 1, {5, 1, 1}, {}},
        {"a run reaching the last level ends at its second temperature",
         1,
         {1, 1, 5, 5},
         {{onProfile(2), second(3), second(4)}}},
        {"two runs",
         1,
         {1, 5, 1, 5},
         {{onProfile(1), second(2), onProfile(3)}, {onProfile(3), second(4)}}},
        {"below where the class option ended the line too",
         1,
         {1, 1, 5, 1, 1, 3, 1, 5, 5, 1},
         {{onProfile(2), second(3), onProfile(4)},
          {onProfile(7), second(8), second(9), onProfile(10)}}},
        {"class 5 only below the end: never met, no overlay",
         1,
         {1, 1, 1, 1, 1, 3, 1, 5, 5, 1},
         {}},
        {"a class-5 run below a shown class 3",
         2,
         {1, 3, 5, 2},
         {{onProfile(2), second(3), onProfile(4)}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        kit_.windowclear();
        logText_->str("");
        setSlot(1, c.classes);
        Options o;
        o.iclass = c.iclass;
        draw(1, 102, o);

        std::vector<Seg> expected;
        for (const auto& run : c.runs)
            for (std::size_t i = 1; i < run.size(); ++i)
                expected.push_back(
                    {run[i - 1].first, run[i - 1].second, run[i].first, run[i].second, 102, 1});
        const auto p = passes();
        // The second pass depends on having met class 5, so with these cases it goes together with
        // having an overlay.
        const std::size_t passCount = c.runs.empty() ? 1 : 2;
        EXPECT_EQ(logLines().size(), passCount);
        ASSERT_EQ(p.size(), passCount);
        std::vector<Seg> overlay;
        if (passCount == 2) {
            // Pass 1, the overlay at its end, then pass 2 again exactly.
            ASSERT_GE(p[0].size(), p[1].size());
            for (std::size_t i = p[1].size(); i < p[0].size(); ++i) {
                const auto& l = p[0][i];
                ASSERT_EQ(l.kind, Primitive::Kind::line);
                overlay.push_back({l.x1, l.y1, l.x2, l.y2, l.colour, l.lineWidth, l.lineType});
            }
            // The size check above also keeps p[0][i] in range here, as the loop counts by the
            // second pass.
            for (std::size_t i = 0; i < p[1].size(); ++i) {
                EXPECT_EQ(p[0][i].kind, p[1][i].kind);
                EXPECT_EQ(p[0][i].text, p[1][i].text);
                EXPECT_EQ(p[0][i].colour, p[1][i].colour);
                EXPECT_EQ(p[0][i].lineWidth, p[1][i].lineWidth);
                EXPECT_EQ(p[0][i].x2, p[1][i].x2);
                EXPECT_EQ(p[0][i].y2, p[1][i].y2);
            }
        }
        EXPECT_EQ(overlay, expected);
    }
}

TEST_F(DrawGraph, ProfileStopsAtTheClassOptionWhileTheOverlayGoesOn) {
    setSlot(1, {1, 1, 5, 1, 1, 3, 1, 5, 5, 1});
    draw(1, 30);
    const std::vector<Seg> profile = {seg(1, 2, 30, 3), seg(2, 3, 94, 3), seg(3, 4, 30, 3),
                                      seg(4, 5, 30, 3)};
    const auto l = lines();
    // Four profile segments twice, plus an overlay of two for the run at level 3 and three for the
    // run at levels 8 and 9: 13 lines in all. The profile itself ends before level 6, whose class
    // 3 option 1 does not show.
    ASSERT_EQ(l.size(), 2 * profile.size() + 5);
    EXPECT_EQ(std::vector<Seg>(l.begin(), l.begin() + 4), profile);
    // The profile is also the last thing drawn, so the overlay lies between its two copies.
    EXPECT_EQ(std::vector<Seg>(l.end() - 4, l.end()), profile);
}

// ---- Buddy mode -----------------------------------------------------------

TEST_F(DrawGraph, ComparedDropOfBuddyPlot) {
    // Both conditions are needed for the change: ibuddy exactly 1 and slot 1. The first width is
    // then the default linewidth 2 plus 1.
    struct Case {
        const char* name;
        int ibuddy, k, colour;
        int drawn;  // the colour drawn and handed back
        int firstWidth;
    };
    const Case cases[] = {
        {"compared drop, red", 1, 1, 30, 222, 3},
        {"compared drop, magenta", 1, 1, 191, 222, 3},
        {"slot 2 keeps its colour and width", 1, 2, 46, 46, 2},
        {"a switch of 2 is off", 2, 1, 46, 46, 2},
        {"off", 0, 1, 94, 94, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        kit_.windowclear();
        // Class 6 keeps the width of the segment before: the one of step 3.
        setSlot(c.k, {1, 5, 6, 1, 5}, {"AB ", kBlank3, "CD ", "CD ", kBlank3});
        Options o;
        o.ibuddy = c.ibuddy;
        EXPECT_EQ(draw(c.k, c.colour, o), c.drawn);

        const int d = c.drawn;
        // The contrast follows the colour drawn, not the one passed in: a compared drop given 30
        // is drawn in 222, so its class-5 segments are 30 and not 94.
        const int c5 = (d == 30 || d == 46 || d == 191) ? 94 : 30;
        const std::vector<Seg> profile = {seg(1, 2, c5, c.firstWidth), seg(2, 3, d, c.firstWidth),
                                          seg(3, 4, d, 3), seg(4, 5, c5, 3)};
        const std::vector<Seg> overlay = {
            {tAt(1), zAt(1), t2At(2), zAt(2), d, 1},
            {t2At(2), zAt(2), tAt(3), zAt(3), d, 1},
            {tAt(4), zAt(4), t2At(5), zAt(5), d, 1},
        };
        std::vector<Seg> expected = profile;
        expected.insert(expected.end(), overlay.begin(), overlay.end());
        expected.insert(expected.end(), profile.begin(), profile.end());
        EXPECT_EQ(lines(), expected);

        const auto t = texts();
        // Three readable texts per pass, the legend and two flags, times two passes. Index 3 is
        // thus the second legend line; with step 0 there is no readable note to count.
        ASSERT_EQ(t.size(), 6U);
        EXPECT_EQ(t[0].colour, d);  // the legend line
        EXPECT_EQ(t[3].colour, d);
        const std::vector<Txt> flags = {flag(1, "AB ", d), flag(3, "CD ", d), flag(1, "AB ", d),
                                        flag(3, "CD ", d)};
        EXPECT_EQ(flagTexts(), flags);
    }
}

// ---- Log ----------------------------------------------------------------

TEST_F(DrawGraph, LogLineHoldsTheWholeLabel) {
    setSlot(3, {1, 2}, {}, "E0003");
    draw(3, 30);
    // The log gets the label at its full 25 characters, blanks included, after the single blank
    // that follows "Drop=". A reader of the log that compares whole lines must allow for them.
    EXPECT_EQ(logText_->str(), "DrawGraph:Drop= E0003                    \n");
}

// ---- What the next drawing inherits --------------------------------------

TEST_F(DrawGraph, KitStateAtReturn) {
    struct Case {
        const char* name;
        std::vector<std::int32_t> classes;
        std::vector<const char*> flags;
        int colour, iclass, ibuddy;
        bool unreadable;
        // Where class 5 was met, this is the state after the second pass, not after the overlay.
        State state;
    };
    const auto L = Align::left;
    const auto R = Align::right;
    // Class 5 at the last level leaves the contrast colour 94 for slot colour 30, but a flag there
    // sets 30 again before it is written. For {1, 5, 3} the colour is set back at level 3 before
    // option 1 ends the profile, so colour 30 remains with the pen still on level 2. A flag of
    // blanks counts as a text here: it leaves size 0.4 and left alignment.
    const Case cases[] = {
        {"a flag (of blanks) at the last level",
         {1, 2, 1},
         {"AB ", "AB ", kBlank3},
         131,
         1,
         0,
         false,
         {131, 3, 0, tAt(3), zAt(3), 'H', 'P', 0.4F, 0.4F, L}},
        {"no flag text",
         {1, 2},
         {},
         131,
         1,
         0,
         false,
         {131, 2, 0, tAt(2), zAt(2), 'H', 'P', 0.8F, 0.7F, R}},
        {"a flag at level 1 only",
         {1, 6},
         {"AB ", "AB "},
         131,
         1,
         0,
         false,
         {131, 2, 0, tAt(2), zAt(2), 'H', 'P', 0.4F, 0.4F, L}},
        {"class 5 at the last level, no flag there, red",
         {1, 2, 5},
         {},
         30,
         1,
         0,
         false,
         {94, 2, 0, tAt(3), zAt(3), 'H', 'P', 0.8F, 0.7F, R}},
        {"class 5 at the last level, no flag there, magenta 190",
         {1, 2, 5},
         {},
         190,
         1,
         0,
         false,
         {30, 2, 0, tAt(3), zAt(3), 'H', 'P', 0.8F, 0.7F, R}},
        {"class 5 at the last level with a flag there",
         {1, 2, 5},
         {kBlank3, kBlank3, "AB "},
         30,
         1,
         0,
         false,
         {30, 2, 0, tAt(3), zAt(3), 'H', 'P', 0.4F, 0.4F, L}},
        {"ended by the class option after a class 5",
         {1, 5, 3},
         {},
         30,
         1,
         0,
         false,
         {30, 2, 0, tAt(2), zAt(2), 'H', 'P', 0.8F, 0.7F, R}},
        {"width of the last shown class 0 to 4",
         {1, 2, 3, 6},
         {},
         131,
         2,
         0,
         false,
         {131, 1, 0, tAt(4), zAt(4), 'H', 'P', 0.8F, 0.7F, R}},
        {"compared drop without class 0 to 4",
         {1, 6},
         {},
         46,
         1,
         1,
         false,
         {222, 3, 0, tAt(2), zAt(2), 'H', 'P', 0.8F, 0.7F, R}},
        {"unreadable drop leaves the line type",
         {1, 2},
         {"AB "},
         131,
         1,
         0,
         true,
         {131, 2, 3, -1.0F, -2.0F, 'H', 'P', 0.8F, 0.7F, R}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        kit_.windowclear();
        ProfileLabel label(kLabel);
        if (c.unreadable) label.put(5, "no");
        setSlot(1, c.classes, c.flags, label.view());
        // Has to come after windowclear and right before the drawing, so that a setting drawgraph
        // leaves alone shows up with the caller's value.
        callerState();
        Options o;
        o.iclass = c.iclass;
        o.ibuddy = c.ibuddy;
        draw(1, c.colour, o);
        EXPECT_EQ(probe(), c.state);
    }
}

// ---- Guards ---------------------------------------------------------------

TEST_F(DrawGraph, CountBeyondTheTableIsHeldToIt) {
    setSlot(1, {1, 1});
    plot_slot& s = plots_->slot(1);
    // Gives class 1 to the whole table so that nothing ends the line early or starts a second
    // pass. The number of lines then depends on the count alone.
    for (int j = 1; j <= kMaxLevels; ++j) {
        s.levels.depth(j) = -static_cast<float>(j);
        s.levels.level_class(j) = 1;
    }
    // Set after setSlot(), which stored a count of 2. The drawing clamps the count to kMaxLevels,
    // and that many points make kMaxLevels - 1 segments.
    s.count = kMaxLevels + 500;
    draw(1, 30);
    EXPECT_EQ(lines().size(), static_cast<std::size_t>(kMaxLevels - 1));
}

TEST_F(DrawGraph, SlotOutsideTheTableDrawsNothing) {
    // Takes the neighbours on both sides of the valid range 1 to kMaxSlots, and a negative number.
    // drawgraph returns before it looks up the slot, so the colour, the display and the log stay
    // untouched and need no clearing between rounds.
    for (int k : {0, -1, kMaxSlots + 1}) {
        SCOPED_TRACE(k);
        EXPECT_EQ(draw(k, 30, {.ibuddy = 1}), 30);
        EXPECT_TRUE(items().empty());
        EXPECT_TRUE(logText_->str().empty());
    }
}

// ---- Golden drawing ------------------------------------------------------

// Regenerate after an intended change with
//   MARLEK_REGENERATE_GOLDEN=1 build/marlek-lib/drawgraph_tests --gtest_filter='*Golden*'
// and review git diff marlek/testdata/drawgraph_classes.dump.
TEST_F(DrawGraph, GoldenDrawingWithClassesFlagsAndClassFive) {
    Options o;
    // Option 2 shows class 3 and ends at class 4. Slot 1 therefore stops at level 8, and its flags
    // EF and GH are not drawn. Its WS reads "WS " at level 1 and WSA at level 6, while in slot 2
    // the class-1 level 4 reads WSR.
    o.iclass = 2;
    o.waterstep = 0.5F;
    o.istyle = 2;
    // Widths, WSA and WSR, a class-5 run and a class-5 last level, a class 4
    // ending the line, an unreadable drop; no flag of blanks, so that the dump
    // does not hang on what the kit keeps of a text of blanks.
    setSlot(1, {1, 1, 2, 5, 5, 2, 3, 1, 4, 1},
            {"WS ", "WS ", "AB ", "AB ", "AB ", "WS ", "WS ", "CD ", "EF ", "GH "},
            "E0001 03/91 -32.1 115.7 1");
    setSlot(2, {2, 1, 5, 1, 3, 6, -1, 2, 5},
            {"XY ", "XY ", "XY ", "WS ", "WS ", "ZZ ", "ZZ ", "QC ", "QC "},
            "E0002 03/91 -32.4 115.9 2");
    ProfileLabel missing("E0003 03/91 -32.8 116.1 *");
    missing.put(5, "no");
    setSlot(3, {1, 1}, {}, missing.view());
    // The three slots go into one picture without clearing, so the dump also depends on their
    // order. The step of 0.5 shifts slot 2 by 0.5; slot 3 would move by 1.0 but has no curve.
    for (int k = 1; k <= 3; ++k) draw(k, colourEntry(colour_cycle, k), o);
    EXPECT_TRUE(testsupport::matchesGolden(
        std::filesystem::path(MARLEK_SOURCE_DIR) / "marlek/testdata/drawgraph_classes.dump",
        kit_.display().dump()));
}

TEST(GoldenCompare, ReportsTheFirstDifferenceAndTheCount) {
    // While regenerating, matchesGolden writes the file it is given, so the mismatches wanted
    // below would not be reported.
    if (testsupport::regeneratingGolden()) GTEST_SKIP() << "writes instead of comparing";
    testsupport::ScratchDir dir("golden");
    const auto file = dir.path() / "g.dump";
    // The unnamed stream is destroyed at the end of this statement, which closes the file before
    // it is read back.
    std::ofstream(file) << "a\nb\nc\n";
    EXPECT_TRUE(testsupport::matchesGolden(file, "a\nb\nc\n"));

    const auto r = testsupport::matchesGolden(file, "a\nX\nc\nd\n");
    ASSERT_FALSE(r);
    const std::string m = r.message();
    EXPECT_NE(m.find("2 of 4 lines differ"), std::string::npos) << m;
    EXPECT_NE(m.find("line 2"), std::string::npos) << m;
    EXPECT_NE(m.find("expected: |b|"), std::string::npos) << m;
    EXPECT_NE(m.find("actual:   |X|"), std::string::npos) << m;
    EXPECT_NE(m.find("MARLEK_REGENERATE_GOLDEN=1"), std::string::npos) << m;

    EXPECT_FALSE(testsupport::matchesGolden(file, "a\nb\nc"));  // final newline
    // A golden file that does not exist is a mismatch even against empty text, so a lost file
    // cannot pass for an empty drawing.
    EXPECT_FALSE(testsupport::matchesGolden(dir.path() / "missing.dump", ""));
}

}  // namespace
}  // namespace marlek
