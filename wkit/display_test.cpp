/*
 * Checks the dump format, the palette and the mapping from user units to pixels against exact
 * expected values. Two small builders make primitives, a display list collects them, and its dump
 * is compared as whole text, so a changed blank, decimal or field order fails a test. Palette and
 * mapping checks mostly run through tables of cases, with a trace naming the case that failed.
 * Each test builds its own list or mapping, so the tests can run in any order.
 */
#include "wkit/display.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace wkit {
namespace {

Primitive line(const Units& u, int colour, int width, int type, float x1, float y1, float x2,
               float y2) {
    return Primitive::makeLine(u, colour, width, type, x1, y1, x2, y2);
}

// Colour, character set, spacing and size factors keep the defaults of Primitive, which is why the
// expected dumps read "223 H P 1.00 1.00" unless a test sets these fields afterwards.
Primitive text(const Units& u, float x, float y, std::string s, Align align) {
    Primitive p;
    p.kind = Primitive::Kind::text;
    p.units = u;
    p.x1 = x;
    p.y1 = y;
    p.text = std::move(s);
    p.align = align;
    return p;
}

TEST(DisplayList, DumpWritesUnitsWhereverTheyChange) {
    const Units plot{-2.0F, 0.0F, 40.0F, 1000.0F};
    const Units unit;
    DisplayList list;
    // With no primitives the loop in dump() never runs, so not even a units line is written.
    EXPECT_EQ(list.dump(), "");
    list.add(line(unit, 30, 2, 1, 0.25F, 0.5F, 0.75F, 1.0F));
    list.add(line(unit, 223, 1, 0, 0.0F, 0.0F, 1.0F, 0.0F));
    list.add(text(plot, 10.0F, 500.0F, "Temp (C)", Align::centre));
    Primitive right = text(plot, -1.5F, 12.345F, "0", Align::right);
    right.colour = 154;
    right.charSet = 'S';
    right.spacing = 'F';
    right.widthFactor = 1.5F;
    right.heightFactor = 0.75F;
    list.add(right);
    // These units were already written at the top, but dump() compares a primitive with the one
    // just before it, so coming back to them after the plot units needs a third units line. The
    // blanks around the text show that nothing is trimmed between the bars.
    list.add(text(unit, 0.0F, 1.0F, " padded ", Align::left));
    EXPECT_EQ(list.dump(),
              "units 0.000 0.000 1.000 1.000\n"
              "line 30 2 1 0.250 0.500 0.750 1.000\n"
              "line 223 1 0 0.000 0.000 1.000 0.000\n"
              "units -2.000 0.000 40.000 1000.000\n"
              "text 223 H P 1.00 1.00 C 10.000 500.000 |Temp (C)|\n"
              "text 154 S F 1.50 0.75 R -1.500 12.345 |0|\n"
              "units 0.000 0.000 1.000 1.000\n"
              "text 223 H P 1.00 1.00 L 0.000 1.000 | padded |\n");
    EXPECT_EQ(list.items().size(), 5U);
    list.clear();
    EXPECT_TRUE(list.empty());
    // The units last written are local to dump(), so nothing carries over from the earlier dump.
    EXPECT_EQ(list.dump(), "");
}

TEST(DisplayList, DumpWritesEveryTextOnOneLine) {
    const Units unit;
    struct Case {
        const char* name;
        std::string text;
        std::string dumped;
    };
    // The zero-byte case passes its length, 4, because a string built from the bare literal would
    // end at "12". The bar is not escaped, so the first case ends in two bars and a reader must
    // take the last one as the end. Escaping the backslash as \x5C keeps a typed "\x00" distinct
    // from a real zero byte.
    const std::vector<Case> cases = {
        {"plain bytes as they are", "AB c~!|", "AB c~!|"},
        {"a zero byte", std::string("12\0x", 4), "12\\x00x"},
        {"line ends and tabs", "a\nb\r\tc", "a\\x0Ab\\x0D\\x09c"},
        {"the last control byte and a blank", "\x1F ", "\\x1F "},
        {"delete and high bytes", "\x7F\x80\xB0\xFF", "\\x7F\\x80\\xB0\\xFF"},
        {"the backslash itself", "C:\\x00", "C:\\x5Cx00"},
        {"empty", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DisplayList list;
        list.add(text(unit, 0.0F, 0.0F, c.text, Align::left));
        EXPECT_EQ(list.dump(),
                  "units 0.000 0.000 1.000 1.000\n"
                  "text 223 H P 1.00 1.00 L 0.000 0.000 |" +
                      c.dumped + "|\n");
    }
    // A text longer than any line buffer stays whole.
    DisplayList list;
    list.add(text(unit, 0.0F, 0.0F, std::string(2000, 'x'), Align::left));
    // The bar on each side and the line end show that neither end of the text was cut.
    EXPECT_NE(list.dump().find("|" + std::string(2000, 'x') + "|\n"), std::string::npos);
}

TEST(DisplayList, DumpWritesNumbersThatAreNotFiniteAlike) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const float big = std::numeric_limits<float>::max();
    DisplayList list;
    // The sign of a NaN is dropped, so -nan must also read "nan", while infinities keep theirs.
    list.add(line({nan, -nan, inf, -inf}, 30, 1, 0, -nan, inf, -inf, nan));
    // The lowest float fills the number buffer furthest: blank, sign, 39 digits, point and 3
    // decimals make 45 characters, within its 64 bytes.
    Primitive t = text({0, 0, 1, 1}, -big, nan, "t", Align::right);
    t.widthFactor = inf;
    t.heightFactor = -nan;
    list.add(t);
    EXPECT_EQ(list.dump(),
              "units nan nan inf -inf\n"
              "line 30 1 0 nan inf -inf nan\n"
              "units 0.000 0.000 1.000 1.000\n"
              "text 223 H P inf nan R -340282346638528859811704183484516925440.000 nan |t|\n");
}

TEST(Palette, NamedEntries) {
    struct Case {
        int number;
        Rgb rgb;
    };
    // The last two cases lie just outside 0..255 and must fall back to black, entry 223.
    const Case cases[] = {
        {6, {231, 231, 231}}, {30, {251, 0, 0}},      {31, {255, 0, 0}},    {46, {187, 0, 0}},
        {50, {203, 203, 0}},  {90, {0, 235, 0}},      {94, {0, 251, 0}},    {102, {0, 155, 0}},
        {122, {0, 235, 235}}, {131, {0, 143, 143}},   {154, {0, 0, 235}},   {156, {0, 0, 243}},
        {184, {227, 0, 227}}, {190, {251, 0, 251}},   {191, {255, 0, 255}}, {222, {4, 4, 4}},
        {223, {0, 0, 0}},     {244, {175, 175, 175}}, {-1, {0, 0, 0}},      {256, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        const Rgb got = paletteColour(c.number);
        // The casts make a failure print numbers, since a std::uint8_t would be streamed as a
        // character.
        EXPECT_EQ(got, c.rgb) << int(got.r) << "," << int(got.g) << "," << int(got.b);
    }
    // The first and the last number are entries of their own, not out of range.
    for (const int n : {0, 255})
        EXPECT_EQ(paletteColour(n), palette()[static_cast<std::size_t>(n)]) << n;
}

TEST(UserToScreen, MapsUserUnitsToPixelsWithYDownward) {
    struct Case {
        const char* name;
        Units units;
        float ux, uy;
        double px, py;
    };
    // For "inside", y is 400 - 25 / 100 * 400 = 300. With depth growing downward the span is
    // -1000, so depth 0 gives (0 - 1000) / -1000 = 1 and lands on pixel 0, the top. The far
    // point's expected values start from the float 1e30F, so they carry the same rounding as the
    // argument.
    const Case cases[] = {
        {"bottom left", {0, 0, 10, 100}, 0, 0, 0, 400},
        {"top right", {0, 0, 10, 100}, 10, 100, 200, 0},
        {"inside", {0, 0, 10, 100}, 5, 25, 100, 300},
        {"outside the units", {0, 0, 10, 100}, -5, 200, -100, -400},
        {"offset origin", {-2, 0, 40, 1000}, 19, 500, 100, 200},
        {"depth growing downward", {0, 1000, 40, 0}, 10, 0, 50, 0},
        {"depth at the bottom", {0, 1000, 40, 0}, 40, 1000, 200, 400},
        {"far outside, still finite",
         {0, 0, 10, 100},
         1e30F,
         -1e30F,
         1e30F * 20.0,
         400 + 1e30F * 4.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const UserToScreen m(c.units, 200, 400);
        EXPECT_TRUE(m.valid());
        EXPECT_DOUBLE_EQ(m.x(c.ux), c.px);
        EXPECT_DOUBLE_EQ(m.y(c.uy), c.py);
    }
}

TEST(UserToScreen, UnitsWithoutAFiniteSpanMapNothing) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const struct {
        const char* name;
        Units units;
    } cases[] = {
        {"zero spans", {5, 5, 5, 5}},
        {"zero x span", {5, 0, 5, 10}},
        {"zero y span", {0, 5, 10, 5}},
        {"nan", {0, nan, 10, 10}},
        {"infinite end", {0, 0, inf, 10}},
        {"infinite both ends", {-inf, 0, inf, 10}},
        {"spanning every float",
         {-std::numeric_limits<float>::max(), 0, std::numeric_limits<float>::max(), 10}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const UserToScreen m(c.units, 200, 400);
        // The widest span of floats is finite in double: only that one maps.
        const bool widest = std::string(c.name) == "spanning every float";
        EXPECT_EQ(m.valid(), widest);
        // One bad axis spoils both: with a zero y span x is NaN too, because x() and y() each ask
        // valid() about the whole units.
        EXPECT_EQ(std::isnan(m.x(1)), !widest);
        EXPECT_EQ(std::isnan(m.y(1)), !widest);
    }
    // A point that is not finite maps to no finite pixel.
    const UserToScreen m({0, 0, 10, 10}, 200, 400);
    EXPECT_TRUE(std::isnan(m.x(nan)));
    // Here the units are valid, so the result comes from the arithmetic: 400 minus infinity is
    // minus infinity, and isinf accepts either sign.
    EXPECT_TRUE(std::isinf(m.y(inf)));
}

TEST(UserToScreen, TextSizeAndPlacement) {
    // An area of 750 by 500 gives round character sizes: 750 / 75 = 10 pixels wide and 500 / 25 =
    // 20 high.
    const UserToScreen m({0, 0, 10, 100}, 750, 500);
    EXPECT_DOUBLE_EQ(m.charWidth(1.0F), 10.0);
    EXPECT_DOUBLE_EQ(m.charHeight(1.0F), 20.0);
    EXPECT_DOUBLE_EQ(m.charWidth(1.5F), 15.0);
    EXPECT_DOUBLE_EQ(m.charHeight(0.5F), 10.0);

    struct Case {
        Align align;
        double left;
    };
    // The point at x = 4 maps to pixel 300; the text is 60 pixels wide.
    for (const auto& c :
         {Case{Align::left, 300}, Case{Align::centre, 270}, Case{Align::right, 240}}) {
        SCOPED_TRACE(static_cast<int>(c.align));
        // Centring takes off half the width, 300 - 30 = 270, and right alignment all of it, 300 -
        // 60 = 240.
        EXPECT_DOUBLE_EQ(m.textLeft(4.0F, 60.0, c.align), c.left);
    }
}

}  // namespace
}  // namespace wkit
