#include "winrdfl.h"

#include <cstddef>
#include <cstdint>

#include "subroutines/numfield.h"

namespace marlek {
namespace {

// Temperatures are written in thousandths of a degree; the scale is applied
// in single precision, to whatever the columns hold.
constexpr float kScale = 0.001F;

// Characters of a level line that are read; the rest is ignored.
constexpr std::size_t kLevelColumns = 20;

enum class Exit { normal, header, failure };

// Positions pos..pos+width-1 of the header take the first width characters of
// text, blank-padded.
void putPadded(FixedText<60>& header, std::size_t pos, std::string_view text, std::size_t width) {
    text = text.substr(0, width);
    header.put(pos, text);
    for (std::size_t i = text.size(); i < width; ++i) header.set(pos + i, ' ');
}

// Character at 1-based position pos of name; a blank where name has none.
char namePosition(std::string_view name, std::int64_t pos) {
    return (pos >= 1 && pos <= static_cast<std::int64_t>(name.size()))
               ? name[static_cast<std::size_t>(pos - 1)]
               : ' ';
}

Exit readDrop(TextReader& in, drop_profile& profile) {
    if (!in.isOpen()) return Exit::failure;
    std::string_view line;
    // Line 1 gives header positions 1-35, line 2 positions 36-56.
    struct Part {
        std::size_t pos, width;
    };
    for (const Part part : {Part{1, 35}, Part{36, 21}}) {
        const LineStatus status = in.next(line);
        if (status == LineStatus::end) return Exit::header;
        if (status == LineStatus::error) return Exit::failure;
        putPadded(profile.header, part.pos, line, part.width);
    }

    profile_levels& lv = profile.levels;
    for (int j = 1; j <= kMaxLevels; ++j) {
        const LineStatus status = in.next(line);
        if (status == LineStatus::end) {
            profile.count = j - 1;
            return Exit::normal;
        }
        if (status == LineStatus::error) return Exit::failure;
        line = line.substr(0, kLevelColumns);

        float depth = 0.0F;
        if (!readRealField(line, 1, 3, 0, depth)) return Exit::failure;
        lv.depth(j) = -depth;
        float temperature = 0.0F;
        if (!readRealField(line, 5, 5, 0, temperature)) return Exit::failure;
        lv.temperature(j) = temperature * kScale;
        lv.temperature2(j) = lv.temperature(j);
        std::int32_t level_class = 0;
        if (!readIntField(line, 11, 1, level_class)) {
            profile.count = j - 1;
            return Exit::normal;
        }
        lv.level_class(j) = level_class;
        // Taken as it stands, blanks and any other characters included.
        LevelFlag& flag = lv.level_flag(j);
        for (std::size_t i = 0; i < 3; ++i)
            flag.set(1 + i, 12 + i < line.size() ? line[12 + i] : ' ');
        if (level_class == 5) {
            float second = 0.0F;
            if (!readRealField(line, 16, 5, 0, second)) return Exit::failure;
            lv.temperature2(j) = second * kScale;
        }
    }
    profile.count = kMaxLevels;  // later lines are not read
    return Exit::normal;
}

}  // namespace

void winrdfl(const wkit::Files& files, std::string_view name, drop_profile& profile,
             int name_offset) {
    const std::size_t last = name.find_last_not_of(' ');
    TextReader in(files, name.substr(0, last == std::string_view::npos ? 0 : last + 1));
    winrdfl(in, name, profile, name_offset);
}

void winrdfl(TextReader& in, std::string_view name, drop_profile& profile, int name_offset) {
    profile.status = kReadOk;
    const Exit exit = readDrop(in, profile);
    in.close();

    const std::int64_t offset = name_offset;
    if (exit == Exit::normal) {
        // The kind letter, "." and the three-digit number, as in e.007.
        for (std::size_t i = 0; i < 5; ++i)
            profile.label.set(5 + i, namePosition(name, offset + 1 + static_cast<std::int64_t>(i)));
        return;
    }
    // No levels: "no" and the number, as in no007. A failure discards the
    // levels already read.
    profile.status = exit == Exit::header ? kReadHeaderEnded : kReadFailed;
    profile.count = 0;
    profile.label.set(5, 'n');
    profile.label.set(6, 'o');
    for (std::size_t i = 0; i < 3; ++i)
        profile.label.set(7 + i, namePosition(name, offset + 3 + static_cast<std::int64_t>(i)));
}

}  // namespace marlek
