/*
 * Feeds small section texts to parseExtraData and format strings to parseRealFormat, and compares
 * the results with tables of cases. Accepted texts pass through describe, so one string comparison
 * covers the checks, ranges, formats and menus together. Refused texts are judged by the reported
 * line number and by there being a message, whatever its wording. SCOPED_TRACE names the current
 * row, since the rows of a table share one loop body.
 */
#include "wkit/extradata.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace wkit {
namespace {

using namespace std::string_literals;

// A compact text form of the parsed data, so that a case reads as one line.
std::string describe(const ExtraData& d) {
    // The output order is fixed as checks, ranges, formats, menus, whatever order the sections
    // have in the text. A case with [Menus] before [Checks] therefore still expects "check 30=1;"
    // first.
    std::string out;
    for (const auto& c : d.checks)
        out += "check " + std::to_string(c.id) + "=" + std::to_string(c.state) + ";";
    for (const auto& r : d.ranges) {
        char buf[80];
        // %g keeps six significant digits and drops trailing zeros: 4e1 prints as 40, and 3.4e38
        // as 3.4e+38. Expected strings must use that form.
        std::snprintf(buf, sizeof buf, "range %d %g..%g;", r.id, r.min, r.max);
        out += buf;
    }
    for (const auto& f : d.formats)
        out += "format " + std::to_string(f.id) + " [" + f.format + "];";
    for (const auto& m : d.menus) {
        out += "menu " + std::to_string(m.id) + " sel " + std::to_string(m.selected);
        // The brackets make blanks visible and let an empty item show as " []" instead of
        // vanishing.
        for (const auto& item : m.items) out += " [" + item + "]";
        out += ";";
    }
    return out;
}

TEST(ExtraData, ParsesSections) {
    struct Case {
        const char* name;
        // A std::string can hold zero bytes, but the literals with \0 also need the s suffix:
        // without it, the text would be cut at the first zero.
        std::string text;
        std::string data;
    };
    // A menu line's second number says how many of the following lines are items, and that count
    // goes before section names: after "40 1 1" the first [Checks] is an item and the second opens
    // the section. The limit cases stand just inside what the next test refuses: F64.63 against
    // f65.1, 3.4e38 against 1e39.
    const std::vector<Case> cases = {
        {"all four sections",
         "[Checks]\n30 1\n31 0\n[Ranges]\n11 1 100\n[Formats]\n12 (f5.1)\n"
         "[Menus]\n40 2 1\nOne\nTwo\n",
         "check 30=1;check 31=0;range 11 1..100;format 12 [(f5.1)];menu 40 sel 1 [One] [Two];"},
        {"section names without regard to case",
         "[checks]\n30 1\n[RANGES]\n11 1 2\n[formATS]\n12 (f5.1)\n",
         "check 30=1;range 11 1..2;format 12 [(f5.1)];"},
        {"blanks before a section name and a field line", "   [Checks]\n    30 1\n", "check 30=1;"},
        {"spacing between values carries no meaning", "[Ranges]\n  11      -2.5    4e1   \n",
         "range 11 -2.5..40;"},
        {"tabs are spacing too", "[Ranges]\n\t11\t-2\t40\n", "range 11 -2..40;"},
        {"a tab before a section name", "\t[Checks]\n30 1\n", "check 30=1;"},
        {"signed range bounds", "[Ranges]\n11 +1 +100\n12 -40 -2\n",
         "range 11 1..100;range 12 -40..-2;"},
        {"format is the rest of the line", "[Formats]\n12    ( f5.1 )   \n",
         "format 12 [( f5.1 )];"},
        {"menu items keep leading blanks, lose trailing ones",
         "[Menus]\n40 3 2\nAlpha   \n  Beta\n\n", "menu 40 sel 2 [Alpha] [  Beta] [];"},
        {"menu items that look like sections are items",
         "[Menus]\n40 1 1\n[Checks]\n[Checks]\n30 1\n", "check 30=1;menu 40 sel 1 [[Checks]];"},
        {"menu with no items", "[Menus]\n40 0 0\n[Checks]\n30 1\n", "check 30=1;menu 40 sel 0;"},
        {"two menus in a row", "[Menus]\n40 1 1\nA\n41 2 2\nB\nC\n",
         "menu 40 sel 1 [A];menu 41 sel 2 [B] [C];"},
        {"empty sections", "[Checks]\n[Ranges]\n\n[Formats]\n[Menus]\n", ""},
        {"blank lines anywhere", "\n\n[Checks]\n\n30 1\n\n", "check 30=1;"},
        {"last line without line end", "[Checks]\n30 1", "check 30=1;"},
        {"a later section of the same name adds to it",
         "[Checks]\n30 1\n[Ranges]\n11 1 2\n[CHECKS]\n31 1\n",
         "check 30=1;check 31=1;range 11 1..2;"},
        {"lines of unknown sections are passed over", "[Other]\nwhatever 1 2 3\n[Checks]\n30 1\n",
         "check 30=1;"},
        {"the text ends at a zero byte", "[Checks]\n30 1\n\0[Checks\nrubbish\n"s, "check 30=1;"},
        {"a zero byte inside a line", "[Checks]\n30 1\n31 1\0 rubbish\n"s,
         "check 30=1;check 31=1;"},
        {"empty text", "", ""},
        {"a range of one value", "[Ranges]\n11 5 5\n", "range 11 5..5;"},
        {"bounds at the ends of the 32-bit reals", "[Ranges]\n11 -3.4e38 3.4e38\n",
         "range 11 -3.4e+38..3.4e+38;"},
        {"widest format and most decimals", "[Formats]\n12 (F64.63)\n13 (f1.0)\n",
         "format 12 [(F64.63)];format 13 [(f1.0)];"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ExtraDataResult r = parseExtraData(c.text);
        // EXPECT lets the remaining rows run after a failure.
        EXPECT_TRUE(r.ok) << "line " << r.line << ": " << r.message;
        EXPECT_EQ(describe(r.data), c.data);
    }
}

TEST(ExtraData, FaultsNameTheirLine) {
    struct Case {
        const char* name;
        std::string text;
        int line;
    };
    const std::vector<Case> cases = {
        {"section name without ']'", "[Checks\n30 1\n", 1},
        {"check without state", "[Checks]\n30\n", 2},
        {"check with a value too many", "[Checks]\n30 1 1\n", 2},
        {"check id not a number", "[Checks]\nx 1\n", 2},
        {"check id with letters after its digits", "[Checks]\n30x 1\n", 2},
        {"check state not a number", "[Checks]\n30 on\n", 2},
        {"range without maximum, after blank lines", "[Ranges]\n\n\n11 1\n", 4},
        {"range bound not a number", "[Ranges]\n11 a 2\n", 2},
        {"range with a value too many", "[Ranges]\n11 1 2 3\n", 2},
        {"format without format", "[Formats]\n12\n", 2},
        {"format id not a number", "[Formats]\nf (f5.1)\n", 2},
        {"menu line short", "[Menus]\n40 2\nA\nB\n", 2},
        {"menu count negative", "[Menus]\n40 -1 0\n", 2},
        {"the text ends inside a menu's items", "[Menus]\n40 3 1\nA\nB\n", 4},
        {"the first fault is named", "[Checks]\n30 1\n31\n[Ranges]\n11\n", 3},
        {"a fault after the items of a menu", "[Menus]\n40 2 1\nA\nB\n41 x 1\n", 5},
        {"check state other than 0 or 1", "[Checks]\n30 1\n31 2\n", 3},
        {"negative check state", "[Checks]\n30 -1\n", 2},
        {"range bound nan", "[Ranges]\n11 nan 2\n", 2},
        {"range bound inf", "[Ranges]\n11 0 inf\n", 2},
        {"range bound -infinity", "[Ranges]\n11 -infinity 0\n", 2},
        {"range bound with two signs", "[Ranges]\n11 +-5 2\n", 2},
        {"range bound beyond the 32-bit reals", "[Ranges]\n11 0 1e39\n", 2},
        {"range bound beyond the doubles", "[Ranges]\n11 0 1e400\n", 2},
        {"minimum above maximum", "[Ranges]\n11 1 2\n12 5 4\n", 3},
        {"format decimals beyond bounds", "[Formats]\n12 (f5.999999999)\n", 2},
        {"format width beyond int", "[Formats]\n12 (f99999999999.1)\n", 2},
        {"format wider than 64", "[Formats]\n12 (f65.1)\n", 2},
        {"format width 0", "[Formats]\n12 (f0.0)\n", 2},
        {"format as many decimals as columns", "[Formats]\n12 (f5.5)\n", 2},
        {"format without decimals", "[Formats]\n12 (f5)\n", 2},
        {"format without parentheses", "[Formats]\n12 f5.1\n", 2},
        {"format followed by more", "[Formats]\n12 (f5.1) x\n", 2},
        {"format of another kind", "[Formats]\n12 (e10.3)\n", 2},
        {"format with a signed number", "[Formats]\n12 (f5.-1)\n", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ExtraDataResult r = parseExtraData(c.text);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.line, c.line);
        EXPECT_FALSE(r.message.empty());
    }
}

TEST(RealFormat, WidthAndDecimals) {
    struct Case {
        const char* format;
        int width, decimals;  // width 0: no format
    };
    // Blanks may stand outside the parentheses and just inside them, but not within f5.1 itself.
    // Leading zeros change nothing, so (f010.02) gives 10 and 2. Width goes up to 64 and decimals
    // must stay below it: (f1.0) passes, (f5.5) does not.
    const Case cases[] = {
        {"(f5.1)", 5, 1},         {"(F3.1)", 3, 1},     {" ( f5.1 ) ", 5, 1}, {"(f64.63)", 64, 63},
        {"(f1.0)", 1, 0},         {"(f010.02)", 10, 2}, {"(f65.1)", 0, 0},    {"(f5.5)", 0, 0},
        {"(f5.999999999)", 0, 0}, {"(f 5.1)", 0, 0},    {"(f5. 1)", 0, 0},    {"(f5.1", 0, 0},
        {"(f5.1x)", 0, 0},        {"f5.1)", 0, 0},      {"()", 0, 0},         {"", 0, 0},
        {"(g5.1)", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        const auto f = parseRealFormat(c.format);
        // ASSERT ends the whole test at the first row with the wrong outcome, so later rows are
        // not tried then.
        ASSERT_EQ(f.has_value(), c.width != 0);
        if (f) {
            EXPECT_EQ(f->width, c.width);
            EXPECT_EQ(f->decimals, c.decimals);
        }
    }
}

}  // namespace
}  // namespace wkit
