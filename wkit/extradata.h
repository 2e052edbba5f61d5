// The dialog extra-data text: initial check states, list items, value ranges
// and display formats that the kit applies to a dialog's fields when it loads it.
//
//   [Checks]             field lines: id state(1|0)
//   [Ranges]             field lines: id min max (finite numbers, min <= max)
//   [Formats]            field lines: id format (the rest of the line, "(fW.D)")
//   [Menus]              field line: id count selected; then count item lines
//
// A line that begins, after any blanks, with a name in brackets starts a
// section (names compared without regard to case); other lines belong to the
// section above them; blanks carry no meaning. The text ends at its first zero
// byte. Lines of unknown sections are passed over.
//
// A format is a fixed-point edit descriptor: "(fW.D)" (or "F"), W from 1 to
// kMaxFormatWidth characters and D from 0 to W - 1 decimals (a number needs
// its point). Bounds must be finite and within the 32-bit real range, since
// real fields compare 32-bit values against them.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wkit {

struct ExtraData {
    struct Check {
        int id;
        int state;
    };
    struct Range {
        int id;
        double min, max;
    };
    struct Format {
        int id;
        std::string format;
    };
    struct Menu {
        int id;
        int selected;
        std::vector<std::string> items;
    };
    std::vector<Check> checks;
    std::vector<Range> ranges;
    std::vector<Format> formats;
    std::vector<Menu> menus;
};

struct ExtraDataResult {
    bool ok = true;
    int line = 0;  // 1-based line of the first fault
    std::string message;
    ExtraData data;
};

ExtraDataResult parseExtraData(std::string_view text);

constexpr int kMaxFormatWidth = 64;

struct RealFormat {
    int width;
    int decimals;
};

// The width and decimals of a display format such as "(f5.1)"; nothing when
// the text is no such format or its numbers are out of bounds.
std::optional<RealFormat> parseRealFormat(std::string_view format);

}  // namespace wkit
