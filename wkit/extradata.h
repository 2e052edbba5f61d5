// The dialog extra-data text: initial check states, list items, value ranges
// and display formats that the kit applies to a dialog's fields when it loads it.
//
//   [Checks]             field lines: id state(1|0)
//   [Ranges]             field lines: id min max
//   [Formats]            field lines: id format (the rest of the line, e.g. "(f5.1)")
//   [Menus]              field line: id count selected; then count item lines
//
// A line that begins, after any blanks, with a name in brackets starts a
// section (names compared without regard to case); other lines belong to the
// section above them; blanks carry no meaning. The text ends at its first zero
// byte. Lines of unknown sections are passed over.
#pragma once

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

}  // namespace wkit
