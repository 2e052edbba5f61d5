#include "numfield.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <system_error>

namespace marlek {
namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string withoutBlanks(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (char c : s)
        if (c != ' ') out.push_back(c);
    return out;
}

// Parses sign, mantissa and exponent of s; the implied decimals apply when the
// mantissa has no point. letters: the exponent letters accepted (upper case).
bool parseReal(std::string_view s, int decimals, std::string_view letters, float& value) {
    std::size_t i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    std::string intDigits;
    std::string fracDigits;
    bool point = false;
    for (; i < s.size(); ++i) {
        const char c = s[i];
        if (isDigit(c)) {
            (point ? fracDigits : intDigits).push_back(c);
        } else if (c == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (intDigits.empty() && fracDigits.empty()) return false;
    std::string exponent;
    if (i < s.size()) {
        const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(s[i])));
        if (letters.find(letter) == std::string_view::npos) return false;
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) exponent.push_back(s[i++]);
        const std::size_t first = i;
        while (i < s.size() && isDigit(s[i])) exponent.push_back(s[i++]);
        if (i == first || i != s.size()) return false;
    }
    if (!point && decimals > 0) {
        // The last `decimals` digits are the decimals.
        while (intDigits.size() < static_cast<std::size_t>(decimals)) intDigits.insert(0, "0");
        fracDigits = intDigits.substr(intDigits.size() - static_cast<std::size_t>(decimals));
        intDigits.resize(intDigits.size() - static_cast<std::size_t>(decimals));
    }
    std::string text = negative ? "-" : "";
    text += intDigits.empty() ? "0" : intDigits;
    if (!fracDigits.empty()) text += "." + fracDigits;
    if (!exponent.empty()) text += "e" + exponent;
    const char* const end = text.data() + text.size();
    float v = 0.0F;
    const auto res = std::from_chars(text.data(), end, v);
    if (res.ec == std::errc() && res.ptr == end) {
        value = v;
        return true;
    }
    if (res.ec != std::errc::result_out_of_range) return false;
    // A number too small for 32 bits is still a number: it reads as its
    // nearest 32-bit value, zero at the least. One too large cannot be held.
    double d = 0.0;
    const auto wide = std::from_chars(text.data(), end, d);
    if (wide.ec == std::errc() && std::fabs(d) <= std::numeric_limits<float>::max()) {
        value = static_cast<float>(d);
        return true;
    }
    const bool tiny = (!exponent.empty() && exponent[0] == '-') ||
                      intDigits.find_first_not_of('0') == std::string::npos;
    if (wide.ec != std::errc::result_out_of_range || !tiny) return false;
    value = negative ? -0.0F : 0.0F;
    return true;
}

bool parseInt(std::string_view s, std::int32_t& value) {
    std::size_t i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    if (i == s.size()) return false;
    std::int64_t v = 0;
    for (; i < s.size(); ++i) {
        if (!isDigit(s[i])) return false;
        v = v * 10 + (s[i] - '0');
        if (v > std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1) return false;
    }
    if (negative) v = -v;
    if (v > std::numeric_limits<std::int32_t>::max()) return false;
    value = static_cast<std::int32_t>(v);
    return true;
}

}  // namespace

std::string_view fieldColumns(std::string_view line, int col, int width) {
    if (col < 1 || width <= 0) return {};
    const auto start = static_cast<std::size_t>(col - 1);
    if (start >= line.size()) return {};
    return line.substr(start, static_cast<std::size_t>(width));
}

bool readIntField(std::string_view line, int col, int width, std::int32_t& value) {
    const std::string s = withoutBlanks(fieldColumns(line, col, width));
    if (s.empty()) {
        value = 0;
        return true;
    }
    return parseInt(s, value);
}

bool readRealField(std::string_view line, int col, int width, int decimals, float& value) {
    const std::string s = withoutBlanks(fieldColumns(line, col, width));
    if (s.empty()) {
        value = 0.0F;
        return true;
    }
    return parseReal(s, decimals, "EDQ", value);
}

bool readFreeReal(std::string_view item, float& value) {
    if (item.empty()) return false;
    return parseReal(item, 0, "ED", value);
}

bool readFreeInt(std::string_view item, std::int32_t& value) {
    if (item.empty()) return false;
    return parseInt(item, value);
}

}  // namespace marlek
