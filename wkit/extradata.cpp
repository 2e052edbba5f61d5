#include "extradata.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <sstream>

namespace wkit {
namespace {

std::string_view trimLeft(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    return s;
}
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

bool toInt(const std::string& s, int& v) {
    const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}
bool toReal(const std::string& s, double& v) {
    const char* begin = s.data();
    if (!s.empty() && s[0] == '+') ++begin;
    const auto r = std::from_chars(begin, s.data() + s.size(), v);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

std::string lowerCase(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

}  // namespace

ExtraDataResult parseExtraData(std::string_view text) {
    ExtraDataResult result;
    if (const auto zero = text.find('\0'); zero != std::string_view::npos)
        text = text.substr(0, zero);

    std::vector<std::string_view> lines;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }

    auto fail = [&](std::size_t index, std::string message) {
        result.ok = false;
        result.line = static_cast<int>(index + 1);
        result.message = std::move(message);
        return result;
    };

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
            if (w.size() != 2 || !toInt(w[0], id) || !toInt(w[1], state))
                return fail(i, "a check line holds an id and a state");
            result.data.checks.push_back({id, state});
        } else if (section == "ranges") {
            double lo = 0, hi = 0;
            if (w.size() != 3 || !toInt(w[0], id) || !toReal(w[1], lo) || !toReal(w[2], hi))
                return fail(i, "a range line holds an id, a minimum and a maximum");
            result.data.ranges.push_back({id, lo, hi});
        } else if (section == "formats") {
            if (w.size() < 2 || !toInt(w[0], id))
                return fail(i, "a format line holds an id and a format");
            const std::string_view rest = trimLeft(body.substr(body.find(w[0]) + w[0].size()));
            result.data.formats.push_back({id, std::string(rest)});
        } else if (section == "menus") {
            int count = 0, selected = 0;
            if (w.size() != 3 || !toInt(w[0], id) || !toInt(w[1], count) ||
                !toInt(w[2], selected) || count < 0)
                return fail(i, "a menu line holds an id, an item count and the selected item");
            ExtraData::Menu menu{id, selected, {}};
            for (int k = 0; k < count; ++k) {
                if (++i >= lines.size()) return fail(i - 1, "the text ends inside a menu's items");
                menu.items.emplace_back(trimRight(lines[i]));
            }
            result.data.menus.push_back(std::move(menu));
        }
    }
    return result;
}

}  // namespace wkit
