/*
 * Turns the dialog text into an ExtraData record, or into the line number and reason of the first
 * fault. parseExtraData cuts the text into lines, walks them with the current section's name in
 * hand and reads each field line by that section's rules, stopping at the first line that breaks
 * them. toInt and toReal accept a word only when the whole of it is a number. parseRealFormat
 * checks the format lines and can also be called alone for the two numbers. No state is kept
 * between calls.
 */
#include "extradata.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <sstream>

namespace wkit {
namespace {

std::string_view trimLeft(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    return s;
}
// Unlike trimLeft this also drops '\r', so text with "\r\n" line ends reads the same as text with
// "\n".
std::string_view trimRight(std::string_view s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

std::vector<std::string> words(std::string_view s) {
    std::vector<std::string> out;
    std::istringstream in{std::string(s)};
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// The end pointer must reach the end of s, so "12x" fails. from_chars takes a leading '-' but no
// '+', so an id "+1" fails too.
bool toInt(const std::string& s, int& v) {
    const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}
// A finite number within the 32-bit real range; one sign at most.
bool toReal(const std::string& s, double& v) {
    const char* begin = s.data();
    const char* end = s.data() + s.size();
    // from_chars knows no leading '+', so it is skipped here; the check after it keeps "+-5" from
    // being read as -5.
    if (begin != end && *begin == '+') {
        ++begin;
        if (begin != end && *begin == '-') return false;
    }
    // from_chars also reads "nan" and "inf", hence the isfinite test. 1e400 fails with an error
    // code, while 1e39 fits a double and is stopped by the float limit.
    const auto r = std::from_chars(begin, end, v);
    return r.ec == std::errc() && r.ptr == end && std::isfinite(v) &&
           std::fabs(v) <= std::numeric_limits<float>::max();
}

// Unsigned decimal digits at the start of s, taken off it.
bool takeNumber(std::string_view& s, int& v) {
    // Asking for a digit first keeps out the '-' that from_chars would accept for an int.
    if (s.empty() || s.front() < '0' || s.front() > '9') return false;
    const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    if (r.ec != std::errc()) return false;
    s.remove_prefix(static_cast<std::size_t>(r.ptr - s.data()));
    return true;
}

std::string lowerCase(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

}  // namespace

std::optional<RealFormat> parseRealFormat(std::string_view format) {
    std::string_view s = trimRight(trimLeft(format));
    // At least two characters make front() and back() valid and keep size() - 2 below from
    // wrapping.
    if (s.size() < 2 || s.front() != '(' || s.back() != ')') return std::nullopt;
    s = trimRight(trimLeft(s.substr(1, s.size() - 2)));
    if (s.empty() || (s.front() != 'f' && s.front() != 'F')) return std::nullopt;
    s.remove_prefix(1);
    RealFormat f{};
    if (!takeNumber(s, f.width) || s.empty() || s.front() != '.') return std::nullopt;
    s.remove_prefix(1);
    if (!takeNumber(s, f.decimals) || !s.empty()) return std::nullopt;
    // takeNumber yields no negative values, so decimals need only an upper bound: (f5.4) passes,
    // (f5.5) does not.
    if (f.width < 1 || f.width > kMaxFormatWidth || f.decimals >= f.width) return std::nullopt;
    return f;
}

ExtraDataResult parseExtraData(std::string_view text) {
    ExtraDataResult result;
    if (const auto zero = text.find('\0'); zero != std::string_view::npos)
        text = text.substr(0, zero);

    std::vector<std::string_view> lines;
    // Blank lines are kept, so that an index plus one is the line number. A final '\n' adds no
    // empty line after it.
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }

    // The data read before the fault stays in the result, so callers must look at ok first.
    auto fail = [&](std::size_t index, std::string message) {
        result.ok = false;
        result.line = static_cast<int>(index + 1);
        result.message = std::move(message);
        return result;
    };

    // Empty until the first section line, so lines above it match no branch and are passed over.
    std::string section;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string_view body = trimRight(trimLeft(lines[i]));
        if (body.empty()) continue;
        if (body.front() == '[') {
            const auto close = body.find(']');
            if (close == std::string_view::npos) return fail(i, "section name without ']'");
            section = lowerCase(body.substr(1, close - 1));
            continue;
        }
        const auto w = words(body);
        int id = 0;
        if (section == "checks") {
            int state = 0;
            if (w.size() != 2 || !toInt(w[0], id) || !toInt(w[1], state) ||
                (state != 0 && state != 1))
                return fail(i, "a check line holds an id and a state 0 or 1");
            result.data.checks.push_back({id, state});
        } else if (section == "ranges") {
            double lo = 0, hi = 0;
            if (w.size() != 3 || !toInt(w[0], id) || !toReal(w[1], lo) || !toReal(w[2], hi))
                return fail(i, "a range line holds an id, a minimum and a maximum");
            if (lo > hi) return fail(i, "a range's minimum lies above its maximum");
            result.data.ranges.push_back({id, lo, hi});
        } else if (section == "formats") {
            if (w.size() < 2 || !toInt(w[0], id))
                return fail(i, "a format line holds an id and a format");
            // The id is the first word, so its first occurrence in body is the id itself. Cutting
            // there instead of using w[1] keeps inner blanks: "12 ( f5.1 )" gives "( f5.1 )".
            const std::string_view rest = trimLeft(body.substr(body.find(w[0]) + w[0].size()));
            if (!parseRealFormat(rest))
                return fail(i, "a format is (fW.D), W from 1 to 64 and D below W");
            result.data.formats.push_back({id, std::string(rest)});
        } else if (section == "menus") {
            int count = 0, selected = 0;
            if (w.size() != 3 || !toInt(w[0], id) || !toInt(w[1], count) ||
                !toInt(w[2], selected) || count < 0)
                return fail(i, "a menu line holds an id, an item count and the selected item");
            ExtraData::Menu menu{id, selected, {}};
            for (int k = 0; k < count; ++k) {
                // Items advance the outer loop's own index, so an item such as "[Checks]" is not
                // seen as a section. Past the end, i - 1 is the last line.
                if (++i >= lines.size()) return fail(i - 1, "the text ends inside a menu's items");
                menu.items.emplace_back(trimRight(lines[i]));
            }
            result.data.menus.push_back(std::move(menu));
        }
    }
    return result;
}

}  // namespace wkit
