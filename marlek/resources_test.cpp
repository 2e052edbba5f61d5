/*
 * Checks the program's resource tables by value, so that an edit to a template, an extra-data text
 * or the menu shows up as a failed test. The earlier tests look at the raw data: text layout,
 * control kinds, group runs and the exact list of controls. The later ones build a dialog state
 * through load and ask it for defaults, radio positions and the results of puts. The tests share
 * just the constant tables, and each dialog state is built anew, so their order doesn't matter.
 */
#include "marlek/resources.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "wkit/extradata.h"

namespace marlek {
namespace {

using wkit::ControlKind;

const wkit::Resources& res() {
    return programResources();
}

// Loads a dialog as the kit does: its template and, if it has one, its
// parsed extra-data text.
wkit::DialogState load(int id) {
    // An id without a template makes at() throw, which fails the calling test.
    const auto& tmpl = res().dialogs.at(id);
    const auto extra = res().extraData.find(id);
    // Dialog 104 takes this path; 101, 103 and 108 have a text of their own.
    if (extra == res().extraData.end()) return wkit::DialogState(tmpl, nullptr);
    const auto parsed = wkit::parseExtraData(extra->second);
    // EXPECT, not ASSERT, because gtest's ASSERT macros return without a value and so can't stand
    // in a function that returns one. After a parse error the dialog is still built, from whatever
    // was parsed.
    EXPECT_TRUE(parsed.ok) << "dialog " << id << " line " << parsed.line << ": " << parsed.message;
    return wkit::DialogState(tmpl, &parsed.data);
}

// Gives the first control with this id, or nullptr if the dialog has none.
// DialogTemplatesAreWellFormed proves ids unique within a dialog, so the first match is the only
// one. The pointer refers into the resource table itself.
const wkit::ControlTemplate* controlOf(int dialog, int id) {
    for (const auto& c : res().dialogs.at(dialog).controls)
        if (c.id == id) return &c;
    return nullptr;
}

// The two kinds that may have a range. A plain edit field is left out, although it has a border
// like these two.
bool isNumeric(ControlKind k) {
    return k == ControlKind::integerEdit || k == ControlKind::realEdit;
}

// getline drops the line feed and yields no extra line after a final one: "a \nb \n" gives the two
// lines "a " and "b ". An empty line in the middle is kept as an empty string, which the length
// check in the layout test then reports.
std::vector<std::string> splitLines(std::string_view text) {
    std::vector<std::string> lines;
    std::istringstream in{std::string(text)};
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Splits at runs of white space, so leading, trailing and repeated blanks vanish. Tests that care
// about the blanks must look at the line itself.
std::vector<std::string> words(const std::string& s) {
    std::vector<std::string> out;
    std::istringstream in{s};
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// The index range [first, last) of the group run that holds control index i.
std::pair<std::size_t, std::size_t> runOf(const std::vector<wkit::ControlTemplate>& controls,
                                          std::size_t i) {
    // Walks back to the nearest control that starts a group, or to index 0 if none does. In dialog
    // 101 the flags at indexes 0 to 4 are +1003, +1001, 1002, 1006, +1; from index 3 the walk
    // stops at 1, and the run is [1, 4).
    std::size_t first = i;
    while (first > 0 && !controls[first].groupStart) --first;
    // Starts one past i, since a control that itself starts the group would otherwise end the run
    // at once.
    std::size_t last = i + 1;
    while (last < controls.size() && !controls[last].groupStart) ++last;
    return {first, last};
}

// Goes over the stored texts by key, the one of menu 30001 included, so a text added or dropped is
// noticed through the collected keys as well.
TEST(ProgramResources, ExtraDataTextsParseAndEndWithTwoZeroBytes) {
    std::set<int> keys;
    for (const auto& [id, text] : res().extraData) {
        SCOPED_TRACE(id);
        keys.insert(id);
        // Must stop the test here: with a shorter text the unsigned size() - 2 below would wrap
        // round to a huge position.
        ASSERT_GE(text.size(), 2U);
        // The count form of the constructor is needed, as a literal of zero bytes taken as a C
        // string would end at its first byte.
        EXPECT_EQ(text.substr(text.size() - 2), std::string(2, '\0'));
        // No zero byte earlier: the kit would cut the text there.
        EXPECT_EQ(text.find('\0'), text.size() - 2);
        const auto parsed = wkit::parseExtraData(text);
        EXPECT_TRUE(parsed.ok) << "line " << parsed.line << ": " << parsed.message;
    }
    EXPECT_EQ(keys, (std::set<int>{101, 103, 108, 30001}));
    // The menu's text has no lines, just the ending, so the loop above also proves that the parser
    // accepts a text without sections.
    EXPECT_EQ(res().extraData.at(30001), std::string(2, '\0'));
}

// Compares the form of the texts, not their meaning: order of sections, blanks and column
// positions. It walks the lines as a small state machine whose state is the current section and
// the number of menu item lines still to come.
TEST(ProgramResources, ExtraDataTextsKeepTheirStoredLayout) {
    const std::map<int, std::vector<std::string>> sectionOrder = {
        {101, {"Checks", "Ranges", "Formats"}},
        {103, {"Checks", "Menus", "Ranges", "Formats"}},
        {108, {"Checks", "Ranges", "Formats"}},
    };
    for (const auto& [dialog, expectedSections] : sectionOrder) {
        SCOPED_TRACE(dialog);
        const std::string& text = res().extraData.at(dialog);
        // A view without the two zero bytes. It needs a text of at least two bytes, and it stays
        // valid because the text is a reference into the resource table.
        const std::string_view body(text.data(), text.size() - 2);
        // back() on an empty view is undefined, so the test can't go on without a body.
        ASSERT_FALSE(body.empty());
        EXPECT_EQ(body.back(), '\n');
        // Allows line feeds and the characters 32 to 126, which rules out tabs and carriage
        // returns. Bytes above 127 fail whether char is signed or not: they are then either
        // negative or too large.
        EXPECT_TRUE(std::all_of(body.begin(), body.end(),
                                [](char c) { return c == '\n' || (c >= 32 && c < 127); }));

        std::vector<std::string> sections;
        std::string section;
        int itemsLeft = 0;
        for (const std::string& line : splitLines(body)) {
            SCOPED_TRACE("line \"" + line + "\"");
            // Three characters are the least that the indexing below needs: line[1], line[size -
            // 2] and the size - 3 of a section heading. The shortest menu items, such as "A: ",
            // just reach it.
            ASSERT_GE(line.size(), 3U);
            // One blank, no more, ends every line.
            EXPECT_EQ(line.back(), ' ');
            EXPECT_NE(line[line.size() - 2], ' ');
            // Item lines are dealt with before the heading test, so an item that began with '['
            // would not be taken for a section. Unlike the other entries, they start in the first
            // column.
            if (itemsLeft > 0) {
                --itemsLeft;
                EXPECT_NE(line.front(), ' ');
                continue;
            }
            if (line.front() == '[') {
                ASSERT_EQ(line.substr(line.size() - 2), "] ");
                // Strips the leading bracket and the two characters at the end: "[Ranges] " has 9
                // characters, so 6 are taken from position 1, giving "Ranges".
                section = line.substr(1, line.size() - 3);
                sections.push_back(section);
                continue;
            }
            EXPECT_EQ(line[0], ' ');
            EXPECT_NE(line[1], ' ');
            const auto w = words(line);
            ASSERT_GE(w.size(), 2U);
            // The second word of a menu entry is the number of item lines that follow it. For the
            // drive list of dialog 103 that is six, and the next six lines are checked as items.
            if (section == "Menus") {
                ASSERT_EQ(w.size(), 3U);
                itemsLeft = std::stoi(w[1]);
            }
            if (section == "Ranges") {
                ASSERT_EQ(w.size(), 3U);
                // Each value right-aligned in a column 16 characters wide.
                const std::size_t columns = 1 + w[0].size();
                EXPECT_EQ(line.size(), columns + 32 + 1);
                EXPECT_EQ(line.substr(columns, 16), std::string(16 - w[1].size(), ' ') + w[1]);
                EXPECT_EQ(line.substr(columns + 16, 16), std::string(16 - w[2].size(), ' ') + w[2]);
                // The text doesn't say whether a range is integer or real; the control's kind in
                // the template decides which number form is expected.
                const auto* c = controlOf(dialog, std::stoi(w[0]));
                ASSERT_NE(c, nullptr);
                for (const std::string& value : {w[1], w[2]}) {
                    const auto digits =
                        std::count_if(value.begin(), value.end(),
                                      [](unsigned char ch) { return std::isdigit(ch); });
                    if (c->kind == ControlKind::realEdit) {
                        // Sign and point are not counted, so a value written as -999.00 has the
                        // five digits wanted here.
                        EXPECT_EQ(digits, 5) << value;
                        EXPECT_EQ(std::count(value.begin(), value.end(), '.'), 1) << value;
                    } else {
                        // Digits must make up the whole value, so an integer range allows neither
                        // a sign nor a decimal point.
                        EXPECT_EQ(digits, static_cast<long>(value.size())) << value;
                    }
                }
            }
        }
        // Anything left over means that a menu announced more items than the text holds.
        EXPECT_EQ(itemsLeft, 0);
        EXPECT_EQ(sections, expectedSections);
    }
}

// Ties each entry of the extra data to its template: an id must exist in the dialog, and its
// control must be of a kind that the section applies to.
TEST(ProgramResources, ExtraDataNamesControlsOfTheRightKind) {
    for (int dialog : {101, 103, 108}) {
        SCOPED_TRACE(dialog);
        const auto parsed = wkit::parseExtraData(res().extraData.at(dialog));
        ASSERT_TRUE(parsed.ok);
        // A missing control is reported with its id and gives an empty optional, which equals no
        // kind. The checks that use it then fail too, but the loop goes on to the remaining
        // entries.
        auto kindOf = [&](int id) {
            const auto* c = controlOf(dialog, id);
            EXPECT_NE(c, nullptr) << id;
            return c == nullptr ? std::optional<ControlKind>() : c->kind;
        };
        for (const auto& c : parsed.data.checks) {
            const auto k = kindOf(c.id);
            EXPECT_TRUE(k == ControlKind::radio || k == ControlKind::checkBox) << c.id;
            EXPECT_TRUE(c.state == 0 || c.state == 1) << c.id;
        }
        for (const auto& r : parsed.data.ranges) {
            const auto k = kindOf(r.id);
            // The optional is tested first, because dereferencing an empty one is undefined.
            EXPECT_TRUE(k && isNumeric(*k)) << r.id;
            EXPECT_LT(r.min, r.max) << r.id;
        }
        for (const auto& f : parsed.data.formats)
            EXPECT_EQ(kindOf(f.id), ControlKind::realEdit) << f.id;
        for (const auto& m : parsed.data.menus) {
            EXPECT_EQ(kindOf(m.id), ControlKind::dropDownList) << m.id;
            // The selection counts from 1. An empty item list can't pass, as no number is both at
            // least 1 and at most 0.
            EXPECT_GE(m.selected, 1);
            EXPECT_LE(m.selected, static_cast<int>(m.items.size()));
        }
    }
}

// Holds rules that apply to every template, so a new dialog is covered by them without an edit,
// though the dialog count and the set of disabled controls at the end then need a look.
TEST(ProgramResources, DialogTemplatesAreWellFormed) {
    // Gathered over all dialogs, with the dialog id in the pair, because control ids such as 1,
    // 1023 and 1030 occur in more than one dialog.
    std::set<std::pair<int, int>> disabled;
    for (const auto& [key, d] : res().dialogs) {
        SCOPED_TRACE(key);
        EXPECT_EQ(d.id, key);
        EXPECT_EQ(d.fontName, "MS Sans Serif");
        EXPECT_EQ(d.fontPoints, 8);
        std::set<int> ids;
        int defaults = 0;
        for (std::size_t i = 0; i < d.controls.size(); ++i) {
            const auto& c = d.controls[i];
            SCOPED_TRACE(c.id);
            // insert reports false for an id already in the set. Lookups by id, as in controlOf,
            // depend on there being no second control with it.
            EXPECT_TRUE(ids.insert(c.id).second) << "duplicate id";
            EXPECT_GT(c.width, 0);
            EXPECT_GT(c.height, 0);
            // The top left corner has to lie inside the dialog; the extent to the right and
            // downwards is not compared with the dialog's size.
            EXPECT_TRUE(c.x >= 0 && c.x < d.width && c.y >= 0 && c.y < d.height);
            if (c.kind == ControlKind::defaultPushButton) ++defaults;
            if (!c.enabled) disabled.insert({d.id, c.id});

            const bool decoration = c.kind == ControlKind::staticText ||
                                    c.kind == ControlKind::groupBox ||
                                    c.kind == ControlKind::etchedLine;
            // An equality, so it works both ways: labels, boxes and lines must not be tab stops,
            // and the remaining kinds must be.
            EXPECT_EQ(c.tabStop, !decoration);
            const bool editField = c.kind == ControlKind::edit || isNumeric(c.kind);
            EXPECT_EQ(c.border, editField);
            EXPECT_EQ(c.align, isNumeric(c.kind) ? wkit::TextAlign::right : wkit::TextAlign::left);

            if (c.kind == ControlKind::radio) {
                // A group run with a radio button in it may hold nothing else. The position that
                // getRadioButton gives is checked against the place in this run, so a label or
                // button without its own group start would spoil the run.
                const auto [first, last] = runOf(d.controls, i);
                for (std::size_t k = first; k < last; ++k)
                    EXPECT_EQ(d.controls[k].kind, ControlKind::radio)
                        << "control " << d.controls[k].id << " in the radio group";
            }
        }
        EXPECT_EQ(defaults, 1);
    }
    EXPECT_EQ(res().dialogs.size(), 4U);
    // These are the integer field for the time distance in Buddies and its label. They go together
    // with that dialog's initial choice of a search in space only.
    EXPECT_EQ(disabled, (std::set<std::pair<int, int>>{{103, 1013}, {103, 1016}}));
}

// Each dialog as the user meets it: its caption and size, and its controls
// in template order (the tab order), each "ID KIND |TEXT|", with "+" before
// a control that starts a group.
TEST(ProgramResources, DialogsHoldTheirControlsInTemplateOrder) {
    struct Case {
        int id;
        const char* caption;
        int width, height;
        std::vector<std::string> controls;
    };
    // An entry without "+" belongs to the run begun above it: 1043 to 1070 of Buddies all continue
    // the group of 1050. The order is that of the template and not of the ids, so don't sort these
    // lists.
    const Case cases[] = {
        {101,
         "Choose Drop",
         97,
         85,
         {"+1003 edit |001|", "+1001 radio |E|", "1002 radio |S|", "1006 radio |E+S|",
          "+1 default |OK|", "+2 button |Cancel|", "+1004 static |Enter Drop #|",
          "+1005 groupbox ||"}},
        {103,
         "Buddies",
         175,
         213,
         {"+1007 static |Drop number to compare|",
          "+1008 integer |1|",
          "+1009 radio |Find buddies in time and space|",
          "1010 radio |Find buddies in space only (any month, any year)|",
          "+1014 real |1.00|",
          "+1015 real |1.00|",
          "+1016 integer |2|",
          "+1018 list ||",
          "+1 default |OK|",
          "+2 button |Cancel|",
          "+1011 static |Latitude distance in decimal degrees:|",
          "1012 static |Longitude distance in decimal degrees:|",
          "+1013 static |Time distance in months (uses all years):|",
          "+1017 static |Enter drive of  xbt-archive folder:|",
          "+1024 static |Use:|",
          "+1025 radio |e files|",
          "1026 radio |s files|",
          "+1027 static |or|",
          "+1030 static |Notes:  Not all archive data has final QC done.|",
          "+1031 static |Recent cruises may be missing from archive.|",
          "+1023 static |Year distance (0=use all years)|",
          "+1042 integer |0|",
          "+1005 groupbox ||",
          "+1049 static |Additional line to search for buddies?|",
          "+1050 radio |no|",
          "1043 radio |p05|",
          "1044 radio |p06|",
          "1045 radio |p09|",
          "1046 radio |p37|",
          "1047 radio |p38|",
          "1048 radio |s37|",
          "1051 radio |p50|",
          "1040 radio |p30|",
          "1061 radio |p81|",
          "1070 radio |p40|",
          "+1041 line ||",
          "+1052 line ||"}},
        {104,
         "Buddy Info",
         160,
         65,
         {"+1019 static ||", "1020 static ||", "+1021 default |Continue|", "1022 button |Modify|"}},
        {108,
         "Plot options",
         92,
         268,
         {"+1035 static |Plot temperature range:|",
          "+1036 static |Minimum:|",
          "1037 static |Maximum:|",
          "+1 default |OK|",
          "2 button |Cancel|",
          "+1028 check |Show depth grid|",
          "+1029 check |Show temperature grid|",
          "+1032 static |every|",
          "+1033 integer |1|",
          "+1034 static |degrees|",
          "+1038 real |0.0|",
          "+1039 real |30.0|",
          "+1053 static |Plot depth range:|",
          "+1054 static |Top:|",
          "+1030 static |Bottom:|",
          "+1055 real |0.0|",
          "1056 real |950.0|",
          "+1031 static |Depth step:|",
          "+1057 real |50.0|",
          "+1023 static |Show which classes of data:|",
          "+1058 radio |Class 1, 2, 5|",
          "1059 radio |Class 1, 2, 3, 5|",
          "1060 radio |Class 1, 2, 3, 4, 5|",
          "+1041 line ||",
          "+1052 line ||",
          "+1062 line ||",
          "+1063 line ||",
          "+1049 static |Type of plot:|",
          "+1064 radio |Normal|",
          "1065 radio |Waterfall|",
          "+1066 static |Tem. diff.:|",
          "+1067 real |0.0|",
          "+1068 static |(Waterfall does NOT work|",
          "1069 static |in Buddies or E+S mode!)|"}},
    };
    // Every kind used in a template needs a name here, since at() below throws for one that is
    // missing.
    const std::map<ControlKind, std::string> kindName = {
        {ControlKind::edit, "edit"},
        {ControlKind::integerEdit, "integer"},
        {ControlKind::realEdit, "real"},
        {ControlKind::radio, "radio"},
        {ControlKind::checkBox, "check"},
        {ControlKind::pushButton, "button"},
        {ControlKind::defaultPushButton, "default"},
        {ControlKind::staticText, "static"},
        {ControlKind::groupBox, "groupbox"},
        {ControlKind::dropDownList, "list"},
        {ControlKind::etchedLine, "line"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const auto& d = res().dialogs.at(c.id);
        EXPECT_EQ(d.caption, c.caption);
        EXPECT_EQ(d.width, c.width);
        EXPECT_EQ(d.height, c.height);
        std::vector<std::string> controls;
        for (const auto& t : d.controls)
            controls.push_back((t.groupStart ? "+" : "") + std::to_string(t.id) + " " +
                               kindName.at(t.kind) + " |" + t.text + "|");
        // Comparing whole lists catches a control that was added, dropped or moved as well as one
        // with a changed text. The first control of Choose Drop, for instance, comes out as "+1003
        // edit |001|".
        EXPECT_EQ(controls, c.controls);
    }
}

// Runs on loaded dialogs, because the checked states come from the extra data and not from the
// templates. Dialog 104 has no radio buttons and is left out.
TEST(ProgramResources, EveryRadioGroupStartsWithOneButtonChecked) {
    for (int dialog : {101, 103, 108}) {
        SCOPED_TRACE(dialog);
        const auto state = load(dialog);
        const auto& controls = state.tmpl().controls;
        for (std::size_t i = 0; i < controls.size(); ++i) {
            // Enters each group once, at its first button; the others are reached through the run.
            if (controls[i].kind != ControlKind::radio || !controls[i].groupStart) continue;
            const auto [first, last] = runOf(controls, i);
            int checked = 0;
            // Adds up the states 0 and 1, so a group with no button checked gives 0 and one with
            // two checked gives 2.
            for (std::size_t k = first; k < last; ++k) checked += state.getCheckBox(controls[k].id);
            EXPECT_EQ(checked, 1) << "group " << controls[i].id;
        }
    }
}

// A group is named by the id of its first button, and its value is the place of the chosen button
// within the run, counted from 1.
TEST(ProgramResources, ChoosingARadioButtonGivesItsTemplatePosition) {
    struct Case {
        int dialog, group, button, position;
    };
    // Ids say nothing about positions: in group 1050 the button 1051 is eighth and 1040 ninth,
    // because they stand in that order in the template. Moving a button there changes the values
    // that code reading the group gets.
    const Case cases[] = {
        {101, 1001, 1001, 1}, {101, 1001, 1002, 2}, {101, 1001, 1006, 3},  // E, S, E+S
        {103, 1009, 1009, 1}, {103, 1009, 1010, 2},                        // search mode
        {103, 1025, 1025, 1}, {103, 1025, 1026, 2},                        // file letter
        {103, 1050, 1050, 1}, {103, 1050, 1043, 2}, {103, 1050, 1044, 3},  // additional line
        {103, 1050, 1045, 4}, {103, 1050, 1046, 5}, {103, 1050, 1047, 6},  {103, 1050, 1048, 7},
        {103, 1050, 1051, 8}, {103, 1050, 1040, 9}, {103, 1050, 1061, 10}, {103, 1050, 1070, 11},
        {108, 1058, 1058, 1}, {108, 1058, 1059, 2}, {108, 1058, 1060, 3},  // classes
        {108, 1064, 1064, 1}, {108, 1064, 1065, 2},                        // plot style
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dialog << ": " << c.button);
        auto state = load(c.dialog);
        // Must succeed for a button that is already checked too, as the case of 1001 in dialog 101
        // shows, which loads with that button chosen.
        ASSERT_TRUE(state.userRadio(c.button));
        EXPECT_EQ(state.getRadioButton(c.group), c.position);
    }
}

// The value 1 is the position of button 1001 in its group, not an id, while defaultButton gives
// the id of the OK button.
TEST(ProgramResources, ChooseDropLoadsWithESelected) {
    const auto d = load(101);
    EXPECT_EQ(d.getRadioButton(1001), 1);
    EXPECT_EQ(d.getString(1003), "001");
    EXPECT_EQ(d.defaultButton(), 1);
}

TEST(ProgramResources, BuddiesLoadsWithItsDefaults) {
    const auto d = load(103);
    EXPECT_EQ(d.getRadioButton(1009), 2);  // space only
    EXPECT_EQ(d.getRadioButton(1025), 1);  // "e" files
    EXPECT_EQ(d.getRadioButton(1050), 1);  // no additional line
    // getMenu counts from 1 and the items vector from 0, so selection 3 is the item at index 2,
    // "C:".
    EXPECT_EQ(d.getMenu(1018), 3);
    ASSERT_NE(d.field(1018), nullptr);
    EXPECT_EQ(d.field(1018)->items, (std::vector<std::string>{"A:", "B:", "C:", "D:", "E:", "F:"}));
    EXPECT_EQ(d.field(1018)->items.at(2), "C:");
    EXPECT_FALSE(d.field(1016)->enabled);
    EXPECT_FALSE(d.field(1013)->enabled);
    // Only the time distance is off at the start; the longitude distance stays open to input.
    EXPECT_TRUE(d.field(1015)->enabled);
    EXPECT_EQ(d.getString(1008), "1");
    EXPECT_EQ(d.getString(1014), "1.00");
    EXPECT_DOUBLE_EQ(d.getReal(1014), 1.0);
    EXPECT_EQ(d.getInteger(1016), 2);
    EXPECT_EQ(d.getInteger(1042), 0);
    EXPECT_EQ(d.defaultButton(), 1);
}

TEST(ProgramResources, PlotOptionsLoadsWithItsDefaults) {
    const auto d = load(108);
    EXPECT_EQ(d.getCheckBox(1028), 1);
    EXPECT_EQ(d.getCheckBox(1029), 1);
    // The shown text and the number are read by separate calls, so a field whose text is right but
    // whose value was not set from it would still fail.
    EXPECT_EQ(d.getString(1033), "1");
    EXPECT_EQ(d.getInteger(1033), 1);
    EXPECT_EQ(d.getRadioButton(1058), 1);
    EXPECT_EQ(d.getRadioButton(1064), 1);
    EXPECT_EQ(d.getString(1056), "950.0");
    EXPECT_DOUBLE_EQ(d.getReal(1056), 950.0);
    EXPECT_EQ(d.defaultButton(), 1);
    // Goes over all fields, since loading the extra data must not leave any of them disabled in
    // this dialog.
    for (const auto& f : d.fields()) EXPECT_TRUE(f.enabled) << f.tmpl->id;
}

// Covers the branch of load that passes no extra data: the fields must then come from the template
// alone. Its default button is 1021, not the id 1 that the other three dialogs use.
TEST(ProgramResources, BuddyInfoHasNoExtraData) {
    EXPECT_EQ(res().extraData.count(104), 0U);
    const auto d = load(104);
    EXPECT_EQ(d.defaultButton(), 1021);
    EXPECT_EQ(d.getString(1021), "Continue");
    EXPECT_EQ(d.getString(1022), "Modify");
    EXPECT_EQ(d.getString(1019), "");
    EXPECT_EQ(d.getString(1020), "");
}

// A put into a freshly loaded field: refused outside the field's range
// (the field keeps its template text), else shown in the field's format and
// read back unrounded. Both ends of every range are tried, the lower end of
// a field that shows it already after another value put first, and each
// (f5.1) field with its widest value.
TEST(ProgramResources, PutsFollowTheRangesAndFormats) {
    struct Case {
        int dialog, field;
        double value;
        const char* shown;                 // nullptr: refused
        std::optional<double> first = {};  // a value put before
    };
    // Neighbouring cases pin down a range: 1008 refuses 0 and 1000 but takes 1 and 999. Asterisks
    // mean accepted but too wide to show: with one decimal 999.9 fills five places, while 1200.0
    // and -100.0 need six. A few cases put another value first, as field 1008 already shows "1"
    // and a put of 1 that did nothing would otherwise look like a success.
    const Case cases[] = {
        {103, 1008, 0, nullptr},     {103, 1008, 1000, nullptr},   {103, 1008, 42, "42"},
        {103, 1008, 999, "999"},     {103, 1014, 0.5, "0.50"},     {103, 1014, 10, "10.00"},
        {103, 1014, 0, "0.00"},      {103, 1014, -0.01, nullptr},  {103, 1014, 10.01, nullptr},
        {103, 1015, 2.25, "2.25"},   {103, 1015, 10.5, nullptr},   {103, 1016, 5, "5"},
        {103, 1016, 6, nullptr},     {103, 1016, -1, nullptr},     {103, 1042, 50, "50"},
        {103, 1042, 51, nullptr},    {108, 1033, 50, "50"},        {108, 1033, 0, nullptr},
        {108, 1033, 51, nullptr},    {108, 1055, 100, "100.0"},    {108, 1055, -1, nullptr},
        {108, 1056, 1200, "*****"},  {108, 1056, 2500, nullptr},   {108, 1056, 2000, "*****"},
        {108, 1067, 2.5, "2.5"},     {108, 1067, 5, "5.0"},        {108, 1067, 5.5, nullptr},
        {108, 1067, -0.5, nullptr},  {108, 1038, -999, "*****"},   {108, 1038, 12.5, "12.5"},
        {108, 1039, -5, "-5.0"},     {108, 1057, 10000, "*****"},  {103, 1015, 0, "0.00"},
        {103, 1015, -0.01, nullptr}, {103, 1015, 10, "10.00"},     {103, 1016, 0, "0"},
        {103, 1042, -1, nullptr},    {108, 1055, 2000, "*****"},   {108, 1055, 2000.5, nullptr},
        {108, 1056, 0, "0.0"},       {108, 1056, 2000.5, nullptr}, {108, 1038, 100, "100.0"},
        {108, 1038, -100, "*****"},  {108, 1039, 100, "100.0"},    {108, 1039, -100, "*****"},
        {108, 1055, 999.9, "999.9"}, {108, 1055, 1000, "*****"},   {108, 1056, 999.9, "999.9"},
        {108, 1057, 100, "100.0"},   {108, 1057, -100, "*****"},   {103, 1008, 1, "1", 42},
        {103, 1042, 0, "0", 50},     {108, 1033, 1, "1", 50},      {108, 1067, 0, "0.0", 5},
        {108, 1055, 0, "0.0", 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dialog << ": " << c.field << " <- " << c.value);
        auto d = load(c.dialog);
        // Points into d, so it sees the text change with each put and must not outlive d.
        const auto* f = d.field(c.field);
        ASSERT_NE(f, nullptr);
        const bool integer = f->tmpl->kind == ControlKind::integerEdit;
        ASSERT_TRUE(integer || f->tmpl->kind == ControlKind::realEdit);
        // Sends the value to the call that fits the field's kind. The cast to int loses nothing,
        // because the cases for integer fields hold whole numbers.
        auto put = [&](double value) {
            if (integer)
                d.putInteger(c.field, static_cast<int>(value));
            else
                d.putReal(c.field, value);
        };
        if (c.first) put(*c.first);
        // Taken after the optional first put, and as a copy, since f->text itself may change with
        // the put under test.
        const std::string before = f->text;
        const double valueBefore = integer ? d.getInteger(c.field) : d.getReal(c.field);
        put(c.value);
        const double got = integer ? d.getInteger(c.field) : d.getReal(c.field);
        if (c.shown == nullptr) {
            // A refused put must leave both the text and the number alone, so both are compared
            // with what was there just before.
            EXPECT_EQ(d.getString(c.field), before);
            EXPECT_DOUBLE_EQ(got, valueBefore);
        } else {
            EXPECT_EQ(d.getString(c.field), c.shown);
            // Read back even where the field shows asterisks: 1200 put into 1056 must return as
            // 1200, so the number can't be taken from the shown text.
            EXPECT_DOUBLE_EQ(got, c.value);
        }
    }
}

// Pins the order as well as the commands; the numbers do not ascend along the menu, with 40005
// first and 40003 last.
TEST(ProgramResources, MainMenuAndAccelerators) {
    const auto& m = res().menus.at(30001);
    EXPECT_EQ(m.id, 30001);
    std::vector<std::pair<std::string, int>> items;
    for (const auto& i : m.items) items.emplace_back(i.text, i.command);
    EXPECT_EQ(items, (std::vector<std::pair<std::string, int>>{{"&File", 40005},
                                                               {"&New", 40001},
                                                               {"&Continue", 40002},
                                                               {"&Redraw", 40004},
                                                               {"&Plot_Options", 40006},
                                                               {"&Buddies", 40007},
                                                               {"E&xit", 40003}}));
    // Eight keys serve seven commands, because Return and C both give 40002. The letter keys are
    // those marked by "&" in the item texts, such as X for "E&xit", so changing a marked letter
    // calls for the same change here.
    std::vector<std::pair<int, int>> keys;
    for (const auto& a : m.accelerators) keys.emplace_back(a.key, a.command);
    EXPECT_EQ(keys, (std::vector<std::pair<int, int>>{{'F', 40005},
                                                      {'N', 40001},
                                                      {wkit::KeyReturn, 40002},
                                                      {'C', 40002},
                                                      {'R', 40004},
                                                      {'P', 40006},
                                                      {'B', 40007},
                                                      {'X', 40003}}));
}

}  // namespace
}  // namespace marlek
