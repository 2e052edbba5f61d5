/*
 * Builds the menu, the accelerators, the dialog templates and the texts that go with them, and
 * hands them out as one constant object. Small helpers turn a row of values into a control or a
 * line of text; one function per dialog lists its controls, and a matching one, where needed,
 * writes the start states, ranges and number formats. The two halves are tied together by control
 * ids, so a changed id has to be changed in both. The order of the controls matters too: a radio
 * button belongs to the latest control before it that starts a group.
 */
#include "resources.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace marlek {
namespace {

using wkit::ControlKind;

// An accelerator reaches a command only through its number, so the two lists have to stay in step.
// The letter keys are the ones marked by & in the item texts, such as X in "E&xit"; the return key
// is a second way to 40002.
wkit::MenuResource mainMenu() {
    wkit::MenuResource m;
    m.id = 30001;
    m.items = {{"&File", 40005},   {"&New", 40001},          {"&Continue", 40002},
               {"&Redraw", 40004}, {"&Plot_Options", 40006}, {"&Buddies", 40007},
               {"E&xit", 40003}};
    m.accelerators = {{'F', 40005}, {'N', 40001}, {wkit::KeyReturn, 40002},
                      {'C', 40002}, {'R', 40004}, {'P', 40006},
                      {'B', 40007}, {'X', 40003}};
    return m;
}

// Control notes, combined with |.
enum Note : unsigned {
    // Distinct bits, so that notes can be joined and tested one by one: numeric is 1 + 2 + 4 + 8 =
    // 15, and numeric | off is 31. A control with none continues the group begun before it.
    none = 0,
    group = 1U << 0,  // starts a group
    tab = 1U << 1,    // tab stop
    border = 1U << 2,
    right = 1U << 3,  // text right-aligned
    off = 1U << 4,    // starts disabled
    // The notes every numeric field of these dialogs carries.
    numeric = group | tab | border | right,
};

// Spreads the note bits over the fields of the template. The off bit works the other way round
// from the rest: a control is enabled unless it is given. Text without the right note is aligned
// left.
wkit::ControlTemplate control(int id, ControlKind kind, std::string text, int x, int y, int width,
                              int height, unsigned notes) {
    wkit::ControlTemplate c;
    c.id = id;
    c.kind = kind;
    c.text = std::move(text);
    c.x = x;
    c.y = y;
    c.width = width;
    c.height = height;
    c.groupStart = (notes & group) != 0;
    c.tabStop = (notes & tab) != 0;
    c.border = (notes & border) != 0;
    c.align = (notes & right) != 0 ? wkit::TextAlign::right : wkit::TextAlign::left;
    c.enabled = (notes & off) == 0;
    return c;
}

wkit::DialogTemplate dialog(int id, std::string caption, int width, int height,
                            std::vector<wkit::ControlTemplate> controls) {
    wkit::DialogTemplate d;
    d.id = id;
    d.caption = std::move(caption);
    d.width = width;
    d.height = height;
    d.fontName = "MS Sans Serif";
    d.fontPoints = 8;
    d.controls = std::move(controls);
    return d;
}

constexpr ControlKind kEdit = ControlKind::edit;
constexpr ControlKind kInteger = ControlKind::integerEdit;
constexpr ControlKind kReal = ControlKind::realEdit;
constexpr ControlKind kRadio = ControlKind::radio;
constexpr ControlKind kCheck = ControlKind::checkBox;
constexpr ControlKind kDefault = ControlKind::defaultPushButton;
constexpr ControlKind kButton = ControlKind::pushButton;
constexpr ControlKind kStatic = ControlKind::staticText;
constexpr ControlKind kGroupBox = ControlKind::groupBox;
constexpr ControlKind kList = ControlKind::dropDownList;
constexpr ControlKind kLine = ControlKind::etchedLine;

// Buttons 1001, 1002 and 1006 form one group: the first carries the group note, the next two
// don't, and OK closes the run by starting a group of its own. Their places in the run, E = 1, S =
// 2, E+S = 3, are what a query for the group returns, so a control put between them would shift
// the numbers.
wkit::DialogTemplate chooseDrop() {
    return dialog(101, "Choose Drop", 97, 85,
                  {
                      control(1003, kEdit, "001", 56, 44, 24, 13, border | tab | group),
                      control(1001, kRadio, "E", 24, 9, 26, 12, group | tab),
                      control(1002, kRadio, "S", 54, 9, 24, 12, tab),
                      control(1006, kRadio, "E+S", 34, 24, 40, 12, tab),
                      control(1, kDefault, "OK", 6, 64, 40, 14, tab | group),
                      control(2, kButton, "Cancel", 50, 64, 40, 14, tab | group),
                      control(1004, kStatic, "Enter Drop #", 8, 45, 46, 8, group),
                      control(1005, kGroupBox, "", 16, 4, 66, 36, group),
                  });
}

// Holds three radio groups: 1009-1010, 1025-1026 and the eleven that begin with 1050. The control
// behind each one starts a new group and so ends it; for the first that is 1014, through the group
// bit inside numeric. Field 1016 and its label 1013 both start disabled, which fits the start
// state set in buddiesExtra(), where 1010 is checked and not 1009.
wkit::DialogTemplate buddies() {
    return dialog(
        103, "Buddies", 175, 213,
        {
            control(1007, kStatic, "Drop number to compare", 2, 6, 125, 8, group),
            control(1008, kInteger, "1", 136, 2, 30, 12, numeric),
            control(1009, kRadio, "Find buddies in time and space", 6, 20, 114, 12, group | tab),
            control(1010, kRadio, "Find buddies in space only (any month, any year)", 6, 32, 162,
                    12, tab),
            control(1014, kReal, "1.00", 136, 44, 30, 12, numeric),
            control(1015, kReal, "1.00", 136, 59, 30, 12, numeric),
            control(1016, kInteger, "2", 136, 74, 30, 12, numeric | off),
            control(1018, kList, "", 136, 118, 30, 53, tab | group),
            control(1, kDefault, "OK", 34, 195, 40, 14, tab | group),
            control(2, kButton, "Cancel", 88, 195, 40, 14, tab | group),
            control(1011, kStatic, "Latitude distance in decimal degrees:", 6, 47, 126, 9, group),
            control(1012, kStatic, "Longitude distance in decimal degrees:", 6, 62, 126, 8, none),
            control(1013, kStatic, "Time distance in months (uses all years):", 6, 76, 126, 8,
                    group | off),
            control(1017, kStatic, "Enter drive of  xbt-archive folder:", 6, 120, 124, 8, group),
            control(1024, kStatic, "Use:", 6, 108, 18, 8, group),
            control(1025, kRadio, "e files", 28, 105, 33, 14, group | tab),
            control(1026, kRadio, "s files", 85, 105, 33, 14, tab),
            control(1027, kStatic, "or", 67, 108, 10, 8, group),
            control(1030, kStatic, "Notes:  Not all archive data has final QC done.", 6, 172, 150,
                    8, group),
            control(1031, kStatic, "Recent cruises may be missing from archive.", 29, 183, 138, 8,
                    group),
            control(1023, kStatic, "Year distance (0=use all years)", 6, 90, 108, 8, group),
            control(1042, kInteger, "0", 136, 89, 30, 12, numeric),
            control(1005, kGroupBox, "", 3, 15, 167, 89, group),
            control(1049, kStatic, "Additional line to search for buddies?", 2, 135, 118, 8, group),
            // The additional-line buttons stand in two rows, but the group counts
            // them in this order: no, p05, p06, p09, p37, p38, s37, p50, p30, p81, p40.
            control(1050, kRadio, "no", 4, 145, 25, 12, group | tab),
            control(1043, kRadio, "p05", 32, 145, 25, 12, tab),
            control(1044, kRadio, "p06", 32, 157, 25, 12, tab),
            control(1045, kRadio, "p09", 60, 145, 25, 12, tab),
            control(1046, kRadio, "p37", 60, 157, 25, 12, tab),
            control(1047, kRadio, "p38", 88, 145, 25, 12, tab),
            control(1048, kRadio, "s37", 88, 157, 25, 12, tab),
            control(1051, kRadio, "p50", 116, 145, 25, 12, tab),
            control(1040, kRadio, "p30", 116, 157, 25, 12, tab),
            control(1061, kRadio, "p81", 4, 157, 25, 12, tab),
            control(1070, kRadio, "p40", 142, 145, 25, 12, tab),
            control(1041, kLine, "", 4, 133, 167, 1, group),
            control(1052, kLine, "", 4, 170, 166, 1, group),
        });
}

// The two texts are empty in the template, and there is no extra-data text for this dialog. Its
// buttons have ids 1021 and 1022 instead of the 1 and 2 used in the other three.
wkit::DialogTemplate buddyInfo() {
    return dialog(104, "Buddy Info", 160, 65,
                  {
                      control(1019, kStatic, "", 6, 4, 146, 8, group),
                      control(1020, kStatic, "", 6, 20, 146, 8, none),
                      control(1021, kDefault, "Continue", 22, 40, 40, 14, group | tab),
                      control(1022, kButton, "Modify", 86, 40, 40, 14, tab),
                  });
}

// Ids are unique within a dialog only: 1030 is the label "Bottom:" here and the line of notes in
// buddies(). For 1056, numeric & ~group is 15 without 1, that is 14: the field keeps tab stop,
// border and right alignment but stays in the group begun by 1055.
wkit::DialogTemplate plotOptions() {
    return dialog(108, "Plot options", 92, 268,
                  {
                      control(1035, kStatic, "Plot temperature range:", 2, 2, 85, 8, group),
                      control(1036, kStatic, "Minimum:", 4, 15, 40, 8, group),
                      control(1037, kStatic, "Maximum:", 4, 28, 40, 8, none),
                      control(1, kDefault, "OK", 4, 249, 40, 14, tab | group),
                      control(2, kButton, "Cancel", 46, 249, 40, 14, tab),
                      control(1028, kCheck, "Show depth grid", 3, 96, 65, 11, tab | group),
                      control(1029, kCheck, "Show temperature grid", 3, 107, 85, 11, tab | group),
                      control(1032, kStatic, "every", 20, 120, 20, 8, group),
                      control(1033, kInteger, "1", 42, 118, 15, 12, numeric),
                      control(1034, kStatic, "degrees", 60, 120, 30, 8, group),
                      control(1038, kReal, "0.0", 46, 13, 23, 11, numeric),
                      control(1039, kReal, "30.0", 46, 26, 23, 11, numeric),
                      control(1053, kStatic, "Plot depth range:", 2, 42, 52, 8, group),
                      control(1054, kStatic, "Top:", 4, 54, 20, 8, group),
                      control(1030, kStatic, "Bottom:", 4, 67, 35, 8, group),
                      control(1055, kReal, "0.0", 46, 52, 23, 11, numeric),
                      control(1056, kReal, "950.0", 46, 65, 23, 11, numeric & ~group),
                      control(1031, kStatic, "Depth step:", 4, 80, 37, 8, group),
                      control(1057, kReal, "50.0", 46, 78, 23, 11, numeric),
                      control(1023, kStatic, "Show which classes of data:", 2, 137, 92, 8, group),
                      control(1058, kRadio, "Class 1, 2, 5", 6, 146, 78, 12, tab | group),
                      control(1059, kRadio, "Class 1, 2, 3, 5", 6, 157, 78, 12, tab),
                      control(1060, kRadio, "Class 1, 2, 3, 4, 5", 6, 168, 76, 12, tab),
                      control(1041, kLine, "", 2, 40, 91, 1, group),
                      control(1052, kLine, "", 2, 92, 91, 1, group),
                      control(1062, kLine, "", 2, 133, 91, 1, group),
                      control(1063, kLine, "", 2, 182, 91, 1, group),
                      control(1049, kStatic, "Type of plot:", 2, 184, 50, 8, group),
                      control(1064, kRadio, "Normal", 6, 193, 52, 11, tab | group),
                      control(1065, kRadio, "Waterfall", 6, 204, 44, 11, tab),
                      control(1066, kStatic, "Tem. diff.:", 16, 216, 34, 8, group),
                      control(1067, kReal, "0.0", 53, 213, 22, 12, numeric),
                      control(1068, kStatic, "(Waterfall does NOT work", 4, 227, 90, 8, group),
                      control(1069, kStatic, "in Buddies or E+S mode!)", 6, 238, 90, 8, none),
                  });
}

// The extra-data texts in their stored layout: a section line starts in the
// first column, a field line starts with a blank, every line ends with a blank
// and a line feed, range values stand right-aligned in 16 columns, and the
// text ends with two zero bytes.
std::string section(std::string_view name) {
    return "[" + std::string(name) + "] \n";
}

std::string fieldLine(std::initializer_list<std::string_view> words) {
    std::string line;
    // The blank goes in front of each word, so {"1018", "6", "3"} becomes " 1018 6 3 " and a line
    // feed: one blank at the start, one between words, one at the end.
    for (std::string_view w : words) line += " " + std::string(w);
    return line + " \n";
}

std::string checkLine(int id, int state) {
    return fieldLine({std::to_string(id), std::to_string(state)});
}

std::string checkLines(std::initializer_list<std::pair<int, int>> states) {
    std::string t;
    for (const auto& [id, state] : states) t += checkLine(id, state);
    return t;
}

std::string rangeLine(int id, std::string_view min, std::string_view max) {
    auto column = [](std::string_view value) {
        // The test guards the unsigned subtraction, which would wrap to a huge count for a longer
        // value. "999" gets 13 blanks in front; a value of more than 16 characters would be
        // written whole and push the columns to the right.
        return std::string(value.size() < 16 ? 16 - value.size() : 0, ' ') + std::string(value);
    };
    return " " + std::to_string(id) + column(min) + column(max) + " \n";
}

std::string itemLine(std::string_view text) {
    return std::string(text) + " \n";
}

std::string endOfText() {
    // Built by count, because a string made from the literal "\0\0" would stop at its first zero
    // byte and be empty.
    return std::string(2, '\0');
}

std::string chooseDropExtra() {
    return section("Checks") + checkLine(1001, 1) + checkLine(1002, 0) + checkLine(1006, 0) +
           section("Ranges") + section("Formats") + endOfText();
}

std::string buddiesExtra() {
    // Space only, "e" files, no additional line.
    std::string t = section("Checks") + checkLines({{1009, 0},
                                                    {1010, 1},
                                                    {1025, 1},
                                                    {1026, 0},
                                                    {1050, 1},
                                                    {1043, 0},
                                                    {1044, 0},
                                                    {1045, 0},
                                                    {1046, 0},
                                                    {1047, 0},
                                                    {1048, 0},
                                                    {1051, 0},
                                                    {1040, 0},
                                                    {1061, 0},
                                                    {1070, 0}});
    // Control 1018 has 6 items with the third, C:, selected; counting starts at 1. The 6 must
    // equal the number of item lines written by the loop below.
    t += section("Menus") + fieldLine({"1018", "6", "3"});
    for (std::string_view drive : {"A:", "B:", "C:", "D:", "E:", "F:"}) t += itemLine(drive);
    t += section("Ranges") + rangeLine(1008, "1", "999") + rangeLine(1014, "0.0000", "10.000") +
         rangeLine(1015, "0.0000", "10.000") + rangeLine(1016, "0", "5") +
         rangeLine(1042, "0", "50");
    // (f5.2) is five characters with two decimals, so the upper limit 10.000 is shown as 10.00 and
    // just fits.
    t += section("Formats") + fieldLine({"1014", "(f5.2)"}) + fieldLine({"1015", "(f5.2)"});
    return t + endOfText();
}

std::string plotOptionsExtra() {
    // Both grids, classes 1, 2, 5, normal plot.
    std::string t =
        section("Checks") +
        checkLines({{1028, 1}, {1029, 1}, {1058, 1}, {1059, 0}, {1060, 0}, {1064, 1}, {1065, 0}});
    // 1038, 1039 and 1057 get no range line, only a format, so a minimum temperature below zero
    // can be put in.
    t += section("Ranges") + rangeLine(1033, "1", "50") + rangeLine(1055, "0.0000", "2000.0") +
         rangeLine(1056, "0.0000", "2000.0") + rangeLine(1067, "0.0000", "5.0000");
    t += section("Formats");
    for (int id : {1038, 1039, 1055, 1056, 1057}) t += fieldLine({std::to_string(id), "(f5.1)"});
    t += fieldLine({"1067", "(f3.1)"});
    return t + endOfText();
}

wkit::Resources build() {
    wkit::Resources r;
    r.menus[30001] = mainMenu();
    // The elements of an initializer list are const, so the loop takes a copy and moves that one
    // into the map. The key is the id in the template, which keeps the two equal.
    for (auto d : {chooseDrop(), buddies(), buddyInfo(), plotOptions()})
        r.dialogs[d.id] = std::move(d);
    // Keys repeat the dialog numbers. 104 is left out, and the entry for menu 30001 is nothing but
    // the closing two zero bytes.
    r.extraData[101] = chooseDropExtra();
    r.extraData[103] = buddiesExtra();
    r.extraData[108] = plotOptionsExtra();
    r.extraData[30001] = endOfText();
    return r;
}

}  // namespace

const wkit::Resources& programResources() {
    // Built on the first call and kept until the program ends; later calls return the same object,
    // so references and pointers into it stay valid. The language makes the initialisation run
    // once even when threads meet here.
    static const wkit::Resources r = build();
    return r;
}

}  // namespace marlek
