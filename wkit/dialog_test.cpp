/*
 * Checks the dialog field model without any window: DialogState objects are built from templates
 * written in code and from parsed extra-data text, driven through program puts and user edits,
 * then read back as values, texts and focus. Two fixtures own a template, its parse result and a
 * state built from them, one aimed at values and edits, the other at focus and Tab. Tests that run
 * a table of operations give each row a new or copied state, so no edit leaks into the next row.
 * Within a row the order of calls matters: an edit takes the focus with it, and a ranged field
 * holding a bad text refuses to let it go.
 */
#include "wkit/dialog.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace wkit {
namespace {

// The tab stop follows groupStart, so the later buttons of a radio run get none. A test that needs
// a stop without a group start, or the reverse, has to set tabStop itself afterwards.
ControlTemplate control(int id, ControlKind kind, bool groupStart = false) {
    ControlTemplate c;
    c.id = id;
    c.kind = kind;
    c.groupStart = groupStart;
    c.tabStop = groupStart;
    return c;
}

// One control of each kind the program uses: two ranged numeric fields (one
// of them formatted), unranged ones, two radio groups, a check box, a list
// and the two buttons.
DialogTemplate sampleTemplate() {
    DialogTemplate t;
    t.id = 100;
    t.caption = "Sample";
    using K = ControlKind;
    // The order is part of the test data. A radio run ends where the next control starts a group,
    // so 21 to 23 form one run because 25 starts another, and 25 and 26 form the second because 30
    // starts one. Inserting a control or dropping a group flag here changes the expected radio
    // positions.
    t.controls = {
        control(10, K::edit, true),
        control(11, K::integerEdit, true),
        control(12, K::realEdit, true),
        control(13, K::realEdit, true),
        control(14, K::integerEdit, true),
        control(15, K::realEdit, true),
        control(21, K::radio, true),
        control(22, K::radio),
        control(23, K::radio),
        control(25, K::radio, true),
        control(26, K::radio),
        control(30, K::checkBox, true),
        control(31, K::dropDownList, true),
        control(40, K::staticText, true),
        control(1, K::defaultPushButton, true),
        control(2, K::pushButton, true),
    };
    return t;
}

// Lines are keyed by control id. A range line gives minimum and maximum; a menu line gives the
// number of items and the selected one, so "31 3 2" announces three item lines and selects Beta.
// Fields 13 and 14 are left out on purpose of the ranges and formats, as the cases for free format
// and unlimited values need them plain.
constexpr const char* kSampleExtra =
    "[Ranges]\n"
    "11 1 100\n"
    "12 -2 40\n"
    "[Formats]\n"
    "12 (f5.1)\n"
    "15 (f5.1)\n"
    "[Checks]\n"
    "22 1\n"
    "30 1\n"
    "[Menus]\n"
    "31 3 2\n"
    "Alpha\n"
    "Beta\n"
    "Gamma\n";

class DialogTest : public ::testing::Test {
  protected:
    // The state points into tmpl_ and reads extra_ while it is built, so both must be complete
    // before d_. Members are initialised in the order they are declared, not in the order of this
    // list, which makes the declarations below binding: moving d_ up would hand it unbuilt
    // objects.
    DialogTest()
        : tmpl_(sampleTemplate()), extra_(parseExtraData(kSampleExtra)), d_(tmpl_, &extra_.data) {}

    DialogTemplate tmpl_;
    ExtraDataResult extra_;
    DialogState d_;
};

TEST_F(DialogTest, ExtraDataAppliesToFieldsOnLoad) {
    // Stops the test at once if the text did not parse, and prints the parser's message; the
    // checks below would otherwise fail one by one without telling the cause.
    ASSERT_TRUE(extra_.ok) << extra_.message;
    EXPECT_EQ(d_.getCheckBox(30), 1);
    // Button 22 is the one checked in the extra data, and it stands second in the run counted from
    // 21.
    EXPECT_EQ(d_.getRadioButton(21), 2);
    EXPECT_EQ(d_.getMenu(31), 2);
    EXPECT_EQ(d_.field(31)->items, (std::vector<std::string>{"Alpha", "Beta", "Gamma"}));
    EXPECT_EQ(d_.field(12)->format, "(f5.1)");
    EXPECT_EQ(d_.defaultButton(), 1);
}

TEST(DialogMenu, SelectedItemOutsideTheListMeansNone) {
    const DialogTemplate t = sampleTemplate();
    // Two items are announced and item 5 is selected. The text still parses; it is the loaded
    // dialog that turns the impossible selection into 0, the value for no choice.
    const auto extra = parseExtraData("[Menus]\n31 2 5\nA\nB\n");
    ASSERT_TRUE(extra.ok);
    const DialogState d(t, &extra.data);
    EXPECT_EQ(d.getMenu(31), 0);
}

// Each case starts from a fresh dialog, runs its operations and reads the field.
struct FieldCase {
    const char* name;
    int field;
    std::function<void(DialogState&)> act;
    std::string text;  // expected text shown
    // One double serves both getters: a 32-bit integer fits in it exactly, so the cast back to int
    // in the loop loses nothing.
    double real;       // expected getReal (or getInteger for integer fields)
};

TEST_F(DialogTest, PutsAndGets) {
    const std::vector<FieldCase> cases = {
        // Ranged integer field 1..100.
        {"int in range", 11, [](DialogState& d) { d.putInteger(11, 42); }, "42", 42},
        {"int at minimum", 11, [](DialogState& d) { d.putInteger(11, 1); }, "1", 1},
        {"int at maximum", 11, [](DialogState& d) { d.putInteger(11, 100); }, "100", 100},
        {"int below range is refused", 11, [](DialogState& d) { d.putInteger(11, 0); }, "", -999},
        {"int above range keeps the earlier put", 11,
         [](DialogState& d) {
             // 7 lies in 1 to 100 and is taken; 101 does not and is refused. The refused put must
             // leave both the text and the value of the first one, not clear the field.
             d.putInteger(11, 7);
             d.putInteger(11, 101);
         },
         "7", 7},
        {"negative int in an unranged field", 14, [](DialogState& d) { d.putInteger(14, -5); },
         "-5", -5},
        // Ranged real field -2..40 shown as (f5.1).
        {"real shown rounded, read back unrounded", 12,
         [](DialogState& d) { d.putReal(12, 12.34); }, "12.3", 12.34},
        {"real at minimum", 12, [](DialogState& d) { d.putReal(12, -2.0); }, "-2.0", -2.0},
        {"real above range is refused", 12, [](DialogState& d) { d.putReal(12, 40.01); }, "",
         -999.0},
        {"real below range keeps the earlier put", 12,
         [](DialogState& d) {
             // The same rule at the lower end of a real range: 3.5 is taken, -2.5 lies below -2
             // and leaves "3.5" standing.
             d.putReal(12, 3.5);
             d.putReal(12, -2.5);
         },
         "3.5", 3.5},
        {"tiny negative shows no minus sign", 12, [](DialogState& d) { d.putReal(12, -0.04); },
         "0.0", -0.04},
        {"negative zero shows no minus sign", 12, [](DialogState& d) { d.putReal(12, -0.0); },
         "0.0", 0.0},
        // Unranged (f5.1) field: too wide shows stars.
        {"too wide shows stars", 15, [](DialogState& d) { d.putReal(15, 1234.5); }, "*****",
         1234.5},
        {"rounding up to too wide shows stars", 15, [](DialogState& d) { d.putReal(15, 999.96); },
         "*****", 999.96},
        {"widest that fits", 15, [](DialogState& d) { d.putReal(15, -99.94); }, "-99.9", -99.94},
        // Unformatted real field: the kit's free format, no blanks.
        {"free format zero", 13, [](DialogState& d) { d.putReal(13, 0.0); }, "0.0", 0.0},
        {"free format negative zero", 13, [](DialogState& d) { d.putReal(13, -0.0); }, "0.0", 0.0},
        {"free format whole number", 13, [](DialogState& d) { d.putReal(13, 3.0); }, "3.0", 3.0},
        {"free format fraction", 13, [](DialogState& d) { d.putReal(13, 2.5); }, "2.5", 2.5},
        // The user's edit wins over the put, and a new put over the edit.
        {"typed after a put reads the typed number", 12,
         [](DialogState& d) {
             // Leaves the text "12.3" with 12.34 remembered behind it. The typing that follows has
             // to discard the remembered value, or the get would still return 12.34 while the
             // field shows 7.5.
             d.putReal(12, 12.34);
             d.userType(12, "7.5");
         },
         "7.5", 7.5},
        {"put after typing reads the value put", 12,
         [](DialogState& d) {
             d.userType(12, "7.5");
             // The put replaces the typed text and is remembered unrounded, so the field shows
             // "12.3" while the get returns 12.34.
             d.putReal(12, 12.34);
         },
         "12.3", 12.34},
        {"emptied by the user reads -999", 13,
         [](DialogState& d) {
             d.putReal(13, 5.0);
             // Emptying counts as an edit too: the remembered 5.0 is gone and the get gives the
             // empty value.
             d.userType(13, "");
         },
         "", -999.0},
        {"empty integer field reads -999", 14, [](DialogState&) {}, "", -999},
        {"typed exponent", 13, [](DialogState& d) { d.userType(13, "1.5E2"); }, "1.5E2", 150.0},
        {"typed plus sign", 14, [](DialogState& d) { d.userType(14, "+17"); }, "+17", 17},
        {"typed negative", 14, [](DialogState& d) { d.userType(14, "-17"); }, "-17", -17},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture's own d_ is not used here. Template and extra data are only read, so all the
        // cases can share them.
        DialogState d(tmpl_, &extra_.data);
        c.act(d);
        EXPECT_EQ(d.getString(c.field), c.text);
        // The kind of the control, not the case, selects the getter, so a new case only has to
        // name its field and the number expected.
        if (d.field(c.field)->tmpl->kind == ControlKind::integerEdit) {
            EXPECT_EQ(d.getInteger(c.field), static_cast<int>(c.real));
        } else {
            // The comparison allows a few units in the last place and takes 0.0 and -0.0 as equal,
            // so the negative zero cases pin down the text shown but not the sign of the value
            // read.
            EXPECT_DOUBLE_EQ(d.getReal(c.field), c.real);
        }
    }
}

TEST_F(DialogTest, PutStringDropsTrailingBlanksOnly) {
    // The two leading blanks are part of the text and stay; the three at the end go.
    d_.putString(10, "  Station 7   ");
    EXPECT_EQ(d_.getString(10), "  Station 7");
}

TEST(DialogFormat, FixedPointFormats) {
    struct Case {
        double value;
        const char* format;
        std::string text;
    };
    // Width counts every column, sign and point included, and is judged after rounding: 999.96
    // becomes 1000.0, six columns in a field of five, hence stars. A zero before the point is
    // given up first, so -0.5 fits three columns as "-.5" while -1.5 has no such zero. Texts are
    // not padded: 12.0 in "(F6.2)" gives five characters. In the widest format 38 digits, the
    // point and 25 decimals fill 64 columns, and a minus sign is one too many.
    const Case cases[] = {
        {12.34, "(f5.1)", "12.3"},
        {-12.34, "(f5.1)", "-12.3"},
        {999.94, "(f5.1)", "999.9"},
        {999.96, "(f5.1)", "*****"},
        {-99.96, "(f5.1)", "*****"},
        {-0.04, "(f5.1)", "0.0"},
        {-0.0, "(f5.1)", "0.0"},
        {0.0, "(f5.1)", "0.0"},
        {12.0, "(F6.2)", "12.00"},
        {-1.005, "(f8.3)", "-1.005"},
        {7.0, "(f3.1)", "7.0"},
        {17.0, "(f3.1)", "***"},
        // The zero before the point gives way before the stars do.
        {-0.5, "(f3.1)", "-.5"},
        {0.25, "(f2.1)", ".2"},
        {-1.5, "(f3.1)", "***"},
        {std::numeric_limits<double>::quiet_NaN(), "(f5.1)", "*****"},
        // Formats out of bounds take the free format rather than their numbers.
        {12.5, "(f5.999999999)", "12.5"},
        {12.5, "(f99999999999.1)", "12.5"},
        {12.5, "(f65.1)", "12.5"},
        {12.5, "(f5.5)", "12.5"},
        {12.5, "(f0.0)", "12.5"},
        {12.5, "(i5)", "12.5"},
        {12.5, "", "12.5"},
        // The widest format, filled to its last column: 2^125 has 38 digits.
        {std::ldexp(1.0, 125), "(f64.25)",
         "42535295865117307932921825928971026432.0000000000000000000000000"},
        {-std::ldexp(1.0, 125), "(f64.25)", std::string(64, '*')},
        {std::numeric_limits<double>::max(), "(f64.0)", std::string(64, '*')},
    };
    for (const auto& c : cases) {
        // Both parts are needed to find a failing row, as the same number appears with several
        // formats and the same format with several numbers.
        SCOPED_TRACE(std::string(c.format) + " " + std::to_string(c.value));
        EXPECT_EQ(DialogState::formatReal(c.value, c.format), c.text);
    }
}

TEST_F(DialogTest, ValuesBeyondTheGetsTypeReadAsEmpty) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* name;
        int field;
        std::function<void(DialogState&)> act;
        double expected;  // getInteger for field 14, getReal otherwise
    };
    // The integer limits apply to the value after its fraction is cut: 2147483647.9 still reads as
    // 2147483647, while 2147483648.0 is one too large and reads as -999. For real gets the bound
    // is the largest finite float, about 3.4E38, which 3E38 stays under and 1E39 passes. Infinity
    // is itself a float value, so it comes back from a real get, yet no integer can hold it.
    const std::vector<Case> cases = {
        // Integer field 14, unranged, holding a real put into it.
        {"real within the integers is cut", 14, [](DialogState& d) { d.putReal(14, 2.7); }, 2},
        {"largest integer", 14, [](DialogState& d) { d.putReal(14, 2147483647.9); }, 2147483647},
        {"smallest integer", 14, [](DialogState& d) { d.putReal(14, -2147483648.5); },
         -2147483648.0},
        {"above the integers", 14, [](DialogState& d) { d.putReal(14, 2147483648.0); }, -999},
        {"far below the integers", 14, [](DialogState& d) { d.putReal(14, -1e30); }, -999},
        {"nan", 14, [nan](DialogState& d) { d.putReal(14, nan); }, -999},
        {"infinity", 14, [inf](DialogState& d) { d.putReal(14, inf); }, -999},
        {"typed beyond the integers", 14, [](DialogState& d) { d.userType(14, "99999999999"); },
         -999},
        // Real field 13, unranged.
        {"typed within the 32-bit reals", 13, [](DialogState& d) { d.userType(13, "3E38"); }, 3e38},
        {"typed beyond the 32-bit reals", 13, [](DialogState& d) { d.userType(13, "1E39"); },
         -999.0},
        {"typed beyond the doubles", 13, [](DialogState& d) { d.userType(13, "1E400"); }, -999.0},
        {"put beyond the 32-bit reals", 13, [](DialogState& d) { d.putReal(13, 1e300); }, -999.0},
        {"an infinity put comes back", 13, [inf](DialogState& d) { d.putReal(13, inf); }, inf},
        // Ranged real field 12 (-2 to 40): a value beyond the reals is out of range.
        {"ranged put beyond the 32-bit reals is refused", 12,
         [](DialogState& d) {
             // 1e300 is above the maximum of 40, so it is refused at the put and the 3.0 stays. In
             // the unranged field 13 the same number is taken and fails only when it is read.
             d.putReal(12, 3.0);
             d.putReal(12, 1e300);
         },
         3.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DialogState d(tmpl_, &extra_.data);
        c.act(d);
        if (c.field == 14)
            EXPECT_EQ(d.getInteger(c.field), static_cast<int>(c.expected));
        else
            EXPECT_EQ(d.getReal(c.field), c.expected);
    }
    // The integer of a real field: cut like any real put.
    DialogState d(tmpl_, &extra_.data);
    // The cut goes toward zero: -7.9 reads as -7, not as -8.
    d.putReal(13, -7.9);
    EXPECT_EQ(d.getInteger(13), -7);
    // 5e9 is well within the 32-bit reals but beyond the 32-bit integers, so the type of the get
    // decides, not the kind of the field.
    d.putReal(13, 5e9);
    EXPECT_EQ(d.getInteger(13), -999);
}

TEST_F(DialogTest, TypedCharactersByFieldKind) {
    struct Case {
        int field;
        const char* typed;
        bool whole;        // every character taken
        const char* text;  // what the field holds after
    };
    // The filter looks at single characters and not at the number they form, so "0123456789+-"
    // goes into an integer field whole. A dropped character leaves the rest joined up: "12E3"
    // becomes 123 and "1,5" in a real field becomes 15. The false result therefore reports that
    // something was dropped, not that the field is unchanged.
    const Case cases[] = {
        {14, "0123456789+-", true, "0123456789+-"},
        {14, "1.5", false, "15"},
        {14, "12E3", false, "123"},
        {14, "4a2 ", false, "42"},
        {13, "-1.5E+3", true, "-1.5E+3"},
        {13, "1,5", false, "15"},
        {13, "1D3", false, "13"},
        {13, "2 5", false, "25"},
        {10, "any text, 1.5!", true, "any text, 1.5!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        DialogState d(tmpl_, &extra_.data);
        EXPECT_EQ(d.userType(c.field, c.typed), c.whole);
        EXPECT_EQ(d.getString(c.field), c.text);
    }
}

TEST_F(DialogTest, TypingIntoControlsThatAreNoEditIsRefused) {
    // A radio button, a check box, a list, a static text, a push button, and an id that no control
    // has.
    for (int id : {21, 30, 31, 40, 1, 999}) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(d_.userType(id, "5"));
    }
    EXPECT_EQ(d_.getString(40), "");
}

TEST_F(DialogTest, RangedFieldKeepsTheFocusWhileOutOfRangeOrEmpty) {
    struct Case {
        int field;
        const char* typed;
        bool releases;
    };
    // Field 11 takes 1 to 100 and field 12 takes -2 to 40, both ends included. A lone "-" passes
    // the character filter but is no number, so it holds the focus like an empty text. The value
    // is compared, not its spelling: "1E1" is 10 and passes, "1E2" is 100 and does not. Fields 14
    // and 13 have no range and let go even when empty.
    const Case cases[] = {
        {11, "50", true},   {11, "1", true},      {11, "100", true},   {11, "0", false},
        {11, "101", false}, {11, "", false},      {11, "-", false},    {12, "-2", true},
        {12, "40.0", true}, {12, "40.01", false}, {12, "-2.1", false}, {12, "", false},
        {12, "1E1", true},  {12, "1E2", false},   {14, "", true},      {13, "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.field) + " \"" + c.typed + "\"");
        DialogState d(tmpl_, &extra_.data);
        // The typing itself is taken even when the number is out of range, and it brings the focus
        // to the field. The range is checked only when the focus is about to leave.
        d.userType(c.field, c.typed);
        EXPECT_EQ(d.focus(), c.field);
        EXPECT_EQ(d.focusReleasable(c.field), c.releases);
        // Every other edit would take the focus away.
        EXPECT_EQ(d.userType(10, "x"), c.releases);
        // In a row that releases, the typing into field 10 has already moved the focus there, so
        // this and the next calls start from a field without a range. In a row that holds, the
        // focus is still with the tested field and each call runs into the refusal.
        EXPECT_EQ(d.userRadio(23), c.releases);
        EXPECT_EQ(d.userCheck(30, false), c.releases);
        EXPECT_EQ(d.userChoose(31, 1), c.releases);
        EXPECT_EQ(d.moveFocus(1), c.releases);
        // The expected values are those loaded from the extra data: button 22, box 30 checked and
        // the second list item. Any change here would mean that a refused edit had been carried
        // out in part.
        if (!c.releases) {
            // The refused edits changed nothing.
            EXPECT_EQ(d.focus(), c.field);
            EXPECT_EQ(d.getString(10), "");
            EXPECT_EQ(d.getRadioButton(21), 2);
            EXPECT_EQ(d.getCheckBox(30), 1);
            EXPECT_EQ(d.getMenu(31), 2);
            // Correcting the text frees the focus again.
            EXPECT_TRUE(d.userType(c.field, "10"));
            EXPECT_TRUE(d.moveFocus(1));
        }
    }
}

TEST_F(DialogTest, AFieldDisabledWhileOutOfRangeGivesUpTheFocus) {
    d_.userType(11, "500");
    // Makes sure that the field really holds the focus first; without this the success after
    // disabling would prove nothing.
    ASSERT_FALSE(d_.moveFocus(14));
    // State 0 disables the field. A person can no longer correct its text, so holding on to the
    // focus would leave the dialog stuck.
    d_.setFieldState(11, 0);
    EXPECT_TRUE(d_.moveFocus(14));
}

TEST_F(DialogTest, AValuePutReleasesTheFocus) {
    d_.userType(11, "500");
    // The put replaces the refused "500" with a value inside the range, so the program can free
    // the focus as well as the user.
    d_.putInteger(11, 50);
    EXPECT_TRUE(d_.moveFocus(14));
}

TEST_F(DialogTest, RadioPositionCountsFromTheGivenFieldToTheNextGroup) {
    struct Case {
        int click;  // 0: none
        int from;
        int position;
    };
    // Counting starts at the field given, even in the middle of a run: with 22 checked, 21 gives
    // 2, 22 gives 1, and 23 gives 0 because the checked button lies before it. Clicking 26 leaves
    // the first run alone, so 21 still gives 2.
    const Case cases[] = {
        {0, 21, 2},  {0, 22, 1},  {0, 23, 0},  {0, 25, 0},  {21, 21, 1}, {23, 21, 3}, {23, 22, 2},
        {23, 23, 1}, {23, 25, 0}, {26, 25, 2}, {26, 21, 2}, {25, 26, 0}, {26, 23, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.click) + " from " + std::to_string(c.from));
        DialogState d(tmpl_, &extra_.data);
        // Without a click the check on 22 from the extra data stands.
        if (c.click != 0) {
            EXPECT_TRUE(d.userRadio(c.click));
        }
        EXPECT_EQ(d.getRadioButton(c.from), c.position);
    }
}

TEST_F(DialogTest, RadioClickClearsOnlyItsOwnGroup) {
    // The second run is clicked first, so that the click on 23 has a check there which it could
    // wrongly clear.
    ASSERT_TRUE(d_.userRadio(25));
    ASSERT_TRUE(d_.userRadio(23));
    EXPECT_EQ(d_.getRadioButton(21), 3);
    EXPECT_FALSE(d_.field(22)->checked);
    EXPECT_EQ(d_.getRadioButton(25), 1);
}

TEST_F(DialogTest, DisabledFieldsTakeNoEdits) {
    struct Case {
        int field;
        std::function<bool(DialogState&)> edit;
        std::function<bool(const DialogState&)> unchanged;
    };
    // The unchanged test of a row is used both ways: true after the refused edit, false after the
    // same edit on the enabled field. An edit must therefore differ from the loaded state;
    // choosing item 2 in the list, for one, would make the last check fail.
    const std::vector<Case> cases = {
        {14, [](DialogState& d) { return d.userType(14, "5"); },
         [](const DialogState& d) { return d.getString(14).empty(); }},
        {23, [](DialogState& d) { return d.userRadio(23); },
         [](const DialogState& d) { return d.getRadioButton(21) == 2; }},
        {30, [](DialogState& d) { return d.userCheck(30, false); },
         [](const DialogState& d) { return d.getCheckBox(30) == 1; }},
        {31, [](DialogState& d) { return d.userChoose(31, 3); },
         [](const DialogState& d) { return d.getMenu(31) == 2; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        DialogState d(tmpl_, &extra_.data);
        d.setFieldState(c.field, 0);
        EXPECT_FALSE(c.edit(d));
        EXPECT_TRUE(c.unchanged(d));
        // State 1 enables the field again. Repeating the edit shows that only the disabling caused
        // the refusal.
        d.setFieldState(c.field, 1);
        EXPECT_TRUE(c.edit(d));
        EXPECT_FALSE(c.unchanged(d));
    }
}

TEST_F(DialogTest, ListChoiceOutsideTheItemsIsRefused) {
    // Items count from 1, so in a list of three both 0 and 4 lie just outside.
    EXPECT_FALSE(d_.userChoose(31, 0));
    EXPECT_FALSE(d_.userChoose(31, 4));
    EXPECT_EQ(d_.getMenu(31), 2);
    EXPECT_TRUE(d_.userChoose(31, 3));
    EXPECT_EQ(d_.getMenu(31), 3);
}

TEST_F(DialogTest, UnknownFieldsReadAsEmpty) {
    // A put to an id that no control has is ignored, and the gets below answer as for an empty
    // field.
    d_.putInteger(999, 5);
    EXPECT_EQ(d_.getInteger(999), -999);
    EXPECT_DOUBLE_EQ(d_.getReal(999), -999.0);
    EXPECT_EQ(d_.getString(999), "");
    EXPECT_EQ(d_.getRadioButton(999), 0);
}

// The controls the focus passes over and those it stops at: a text, a
// disabled edit, a ranged field, a run of radio buttons with its second
// checked, a field, a check box without tab stop, a list and the buttons.
DialogTemplate focusTemplate() {
    DialogTemplate t;
    t.id = 300;
    using K = ControlKind;
    // Sets the tab stop whatever groupStart says, which control() does not do. All three radio
    // buttons thus carry a stop in the template, and the tests can show that the checked one alone
    // is used.
    auto stop = [](int id, ControlKind kind, bool groupStart = true) {
        ControlTemplate c = control(id, kind, groupStart);
        c.tabStop = true;
        return c;
    };
    ControlTemplate disabled = stop(10, K::edit);
    disabled.enabled = false;
    ControlTemplate noStop = control(30, K::checkBox, true);
    // control() has set the stop along with the group start, so it must be taken back here.
    noStop.tabStop = false;
    // The static text and the group box carry a tab stop from control() as well, and are passed
    // over because of their kind. Field 12 starts a group, which ends the radio run at 23.
    t.controls = {
        control(40, K::staticText, true),
        disabled,
        stop(11, K::integerEdit),
        stop(21, K::radio),
        stop(22, K::radio, false),
        stop(23, K::radio, false),
        stop(12, K::realEdit),
        noStop,
        stop(31, K::dropDownList),
        stop(1, K::defaultPushButton),
        stop(2, K::pushButton, false),
        control(50, K::groupBox, true),
    };
    return t;
}

class DialogFocus : public ::testing::Test {
  protected:
    // Field 11 is the only one with a range, and an empty text would make it hold the focus, so it
    // gets a 5 to let Tab move on. As in the other fixture, the members must stay declared with d_
    // last.
    DialogFocus()
        : tmpl_(focusTemplate()),
          extra_(parseExtraData("[Ranges]\n11 1 100\n[Checks]\n22 1\n")),
          d_(tmpl_, &extra_.data) {
        d_.putString(11, "5");
        d_.putString(12, "2.5");
    }

    DialogTemplate tmpl_;
    ExtraDataResult extra_;
    DialogState d_;
};

TEST_F(DialogFocus, ShowingGivesTheFirstTabStopOrTheFieldNamed) {
    struct Case {
        const char* name;
        std::function<void(DialogState&)> before;
        int field;  // handed to the showing
        int focus;
        bool selected;
    };
    // Field 0 names no control and asks for the first tab stop. That is 11, since 40 is a text and
    // 10 is disabled; with 11 disabled too it is the radio run, entered at its checked button 22.
    // A control named outright needs no tab stop, only the ability to take the focus, as 30 and 23
    // show.
    const std::vector<Case> cases = {
        {"past the text and the disabled edit", [](DialogState&) {}, 0, 11, true},
        {"the disabled edit enabled", [](DialogState& d) { d.setFieldState(10, 1); }, 0, 10, true},
        {"a radio run at its checked button", [](DialogState& d) { d.setFieldState(11, 0); }, 0, 22,
         false},
        {"a radio run with none checked at its first",
         [](DialogState& d) {
             d.setFieldState(11, 0);
             // Clears the check directly, because a click could only move it to another button of
             // the run.
             d.field(22)->checked = false;
         },
         0, 21, false},
        {"wherever it was left", [](DialogState& d) { d.moveFocus(2); }, 0, 11, true},
        {"a named field", [](DialogState&) {}, 31, 31, false},
        {"a named edit field, its text selected", [](DialogState&) {}, 12, 12, true},
        {"a named field without tab stop", [](DialogState&) {}, 30, 30, false},
        {"a named unchecked radio button", [](DialogState&) {}, 23, 23, false},
        {"a named field out of range's focus", [](DialogState& d) { d.userType(11, "500"); }, 31,
         31, false},
        {"a named text: the first tab stop", [](DialogState&) {}, 40, 11, true},
        {"a named group box: the first tab stop", [](DialogState&) {}, 50, 11, true},
        {"a named disabled field: the first tab stop", [](DialogState&) {}, 10, 11, true},
        {"an unknown field: the first tab stop", [](DialogState&) {}, 999, 11, true},
        {"nothing enabled: nowhere",
         [](DialogState& d) {
             // Field 10 is disabled from the start, and the text and the group box cannot take the
             // focus, so nothing is left and the focus is 0.
             for (int id : {11, 21, 22, 23, 12, 30, 31, 1, 2}) d.setFieldState(id, 0);
         },
         0, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The copy has its own fields but points to the same template, which the fixture keeps
        // alive.
        DialogState d = d_;
        c.before(d);
        d.showFocus(c.field);
        EXPECT_EQ(d.focus(), c.focus);
        EXPECT_EQ(d.focusTextSelected(), c.selected);
    }
}

// Tab from the first tab stop and round, Shift+Tab back, each edit field
// taken with its text selected.
TEST_F(DialogFocus, TabFollowsTheTabStopsRoundAndSelects) {
    using Stop = std::pair<int, bool>;  // the focus, its text selected
    // There are six stops, 11, 22, 12, 31, 1 and 2, so seven steps go once round and one step
    // further, which shows the wrap in both directions. The checks inside use EXPECT because an
    // ASSERT cannot stand in a function that returns a value.
    const auto walk = [this](bool backward, std::function<void(DialogState&)> before) {
        DialogState d = d_;
        before(d);
        // Comes after the preparation, which may have moved the focus by a click, so that a walk
        // starts from the first stop.
        d.showFocus(0);
        std::vector<Stop> seen;
        for (int i = 0; i < 7; ++i) {
            EXPECT_TRUE(d.tabFocus(backward));
            seen.push_back({d.focus(), d.focusTextSelected()});
        }
        return seen;
    };
    const auto nothing = [](DialogState&) {};
    EXPECT_EQ(walk(false, nothing), (std::vector<Stop>{{22, false},
                                                       {12, true},
                                                       {31, false},
                                                       {1, false},
                                                       {2, false},
                                                       {11, true},
                                                       {22, false}}));
    EXPECT_EQ(
        walk(true, nothing),
        (std::vector<Stop>{
            {2, false}, {1, false}, {31, false}, {12, true}, {22, false}, {11, true}, {2, false}}));
    // A click moves the run's stop; a disabled field drops out.
    EXPECT_EQ(
        walk(false,
             [](DialogState& d) {
                 // The check moves from 22 to 23 and the stop goes with it. With 31 disabled five
                 // stops remain, so the seven steps run two into the second round.
                 d.userRadio(23);
                 d.setFieldState(31, 0);
             }),
        (std::vector<Stop>{
            {23, false}, {12, true}, {1, false}, {2, false}, {11, true}, {23, false}, {12, true}}));
    // The only stop keeps the focus, its text selected again.
    DialogState d = d_;
    // Box 30 stays enabled, yet Tab passes it for want of a tab stop, which leaves 11 as the only
    // one.
    for (int id : {21, 22, 23, 12, 31, 1, 2}) d.setFieldState(id, 0);
    d.showFocus(0);
    // 7 is in range, so Tab is not refused, and the typing ends the selection. The selection found
    // after Tab can then come only from the focus arriving at 11 anew.
    d.userType(11, "7");
    ASSERT_FALSE(d.focusTextSelected());
    EXPECT_TRUE(d.tabFocus(false));
    EXPECT_EQ(d.focus(), 11);
    EXPECT_TRUE(d.focusTextSelected());
}

TEST_F(DialogFocus, TabIsRefusedWhileTheFieldHoldsATextOutOfRange) {
    d_.showFocus(0);
    for (const char* text : {"500", ""}) {
        SCOPED_TRACE(text);
        d_.userType(11, text);
        EXPECT_FALSE(d_.tabFocus(false));
        EXPECT_FALSE(d_.tabFocus(true));
        EXPECT_EQ(d_.focus(), 11);
        // The field takes the focus back with its text selected, so that
        // the next typing replaces the refused text.
        EXPECT_TRUE(d_.focusTextSelected());
        // A click elsewhere is refused the same way.
        d_.userType(11, text);
        EXPECT_FALSE(d_.moveFocus(12));
        EXPECT_EQ(d_.focus(), 11);
        EXPECT_TRUE(d_.focusTextSelected());
    }
    d_.userType(11, "50");
    EXPECT_TRUE(d_.tabFocus(false));
    // Once the text is in range Tab goes on to the checked radio button, not to 21, the first of
    // the run.
    EXPECT_EQ(d_.focus(), 22);
}

// The selection lasts until the field is edited or the focus moves away.
TEST_F(DialogFocus, TypingOrAClickEndsTheSelection) {
    d_.showFocus(0);
    ASSERT_TRUE(d_.focusTextSelected());
    EXPECT_TRUE(d_.userType(11, "42"));
    EXPECT_FALSE(d_.focusTextSelected());

    d_.showFocus(12);
    EXPECT_TRUE(d_.moveFocus(2));
    EXPECT_FALSE(d_.focusTextSelected());
    // Typing moves the focus from the button to field 12 as a click would, with nothing selected.
    EXPECT_TRUE(d_.userType(12, "1.5"));
    EXPECT_EQ(d_.focus(), 12);
    EXPECT_FALSE(d_.focusTextSelected());
}

// Enter presses the focused push button, else the default one.
TEST_F(DialogFocus, EnterPressesTheFocusedButtonOrTheDefault) {
    struct Case {
        const char* name;
        int focus;
        int pressed;
    };
    const Case cases[] = {
        {"an edit field", 11, 1},     {"a radio button", 22, 1}, {"a list", 31, 1},
        {"the default button", 1, 1}, {"another button", 2, 2},  {"nowhere", 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DialogState d = d_;
        // A copied state has no focus yet, so no field can refuse the move, whichever control the
        // row names.
        d.moveFocus(c.focus);
        EXPECT_EQ(d.enterButton(), c.pressed);
    }
    DialogState d = d_;
    d.moveFocus(2);
    // A disabled button cannot be pressed, so Enter falls back to the default button even though 2
    // was given the focus.
    d.setFieldState(2, 0);
    EXPECT_EQ(d.enterButton(), 1) << "a disabled button";
}

TEST(DialogNoExtra, FieldsStartPlain) {
    const DialogTemplate t = sampleTemplate();
    // Null stands for a dialog without extra data. The 5000 below would be refused under the
    // sample range of 1 to 100; here no range applies, no radio button is checked and the list has
    // no selection.
    DialogState d(t, nullptr);
    d.putInteger(11, 5000);  // no range without extra data
    EXPECT_EQ(d.getInteger(11), 5000);
    EXPECT_EQ(d.getRadioButton(21), 0);
    EXPECT_EQ(d.getMenu(31), 0);
}

}  // namespace
}  // namespace wkit
