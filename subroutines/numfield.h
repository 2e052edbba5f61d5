// Number fields of the system's text files.
//
// Fixed-column fields (control file in its positional layout, station list,
// drop files, archive index) follow one rule set:
//  - blanks anywhere in a field are ignored; a field of blanks reads as 0;
//  - a sign may lead;
//  - a real field written without a decimal point takes its last `decimals`
//    digits as decimals; a written decimal point is taken as written;
//  - a real may end in an exponent: E, D or Q followed by an optionally
//    signed integer;
//  - any other character makes the field unreadable (the readers return false);
//  - a real is the correctly rounded 32-bit value of the decimal number
//    written; one too small for 32 bits reads as its nearest 32-bit value
//    (zero at the least); one too large, whatever its exponent, and an
//    integer beyond 32 bits, is unreadable.
// Columns are 1-based; columns beyond the end of the line count as blanks.
// The readers allocate nothing: they run once per field of every line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace marlek {

// The characters of columns col..col+width-1 of line (shorter when the line ends).
inline std::string_view fieldColumns(std::string_view line, int col, int width) {
    if (col < 1 || width <= 0) return {};
    const auto start = static_cast<std::size_t>(col - 1);
    if (start >= line.size()) return {};
    return line.substr(start, static_cast<std::size_t>(width));
}

namespace numfield {

// Every field that is not plain: the general rules above.
bool readIntGeneral(std::string_view s, std::int32_t& value);
bool readRealGeneral(std::string_view s, int decimals, float& value);

// What most fields hold: blanks, an optional sign and up to 9 digits. Such a
// field is read here, inline, since it comes once per field of every line;
// 1 a number, 0 blanks only, -1 anything else (for the general reader).
inline int scanPlain(std::string_view s, bool& negative, std::uint32_t& magnitude) {
    const char* p = s.data();
    const char* const end = p + s.size();
    while (p != end && *p == ' ') ++p;
    if (p == end) return 0;
    negative = *p == '-';
    if (negative || *p == '+') ++p;
    std::uint32_t v = 0;
    int digits = 0;
    for (; p != end; ++p) {
        const auto d = static_cast<std::uint32_t>(static_cast<unsigned char>(*p)) - '0';
        if (d < 10) {
            v = v * 10 + d;
            ++digits;
        } else if (*p != ' ') {
            return -1;
        }
    }
    if (digits == 0 || digits > 9) return -1;
    magnitude = v;
    return 1;
}

// Powers of ten that a float holds exactly (5^10 < 2^24).
inline constexpr float kPowers[] = {1e0F, 1e1F, 1e2F, 1e3F, 1e4F, 1e5F,
                                    1e6F, 1e7F, 1e8F, 1e9F, 1e10F};

}  // namespace numfield

inline bool readIntField(std::string_view line, int col, int width, std::int32_t& value) {
    const std::string_view s = fieldColumns(line, col, width);
    bool negative = false;
    std::uint32_t magnitude = 0;
    switch (numfield::scanPlain(s, negative, magnitude)) {
        case 0:
            value = 0;
            return true;
        case 1: {
            // Nine digits always fit.
            const auto v = static_cast<std::int32_t>(magnitude);
            value = negative ? -v : v;
            return true;
        }
        default:
            return numfield::readIntGeneral(s, value);
    }
}

inline bool readRealField(std::string_view line, int col, int width, int decimals, float& value) {
    const std::string_view s = fieldColumns(line, col, width);
    bool negative = false;
    std::uint32_t magnitude = 0;
    switch (numfield::scanPlain(s, negative, magnitude)) {
        case 0:
            value = 0.0F;
            return true;
        case 1:
            // One conversion, or one division of two floats that hold their
            // values exactly, rounds correctly.
            if (magnitude <= (std::uint32_t{1} << 24) && decimals <= 10) {
                const auto f = static_cast<float>(magnitude);
                const float v = decimals <= 0 ? f : f / numfield::kPowers[decimals];
                value = negative ? -v : v;
                return true;
            }
            [[fallthrough]];
        default:
            return numfield::readRealGeneral(s, decimals, value);
    }
}

// Free-form numbers: one item, as a whole, with no blanks inside.
// A real: optional sign, digits with an optional decimal point (at least one
// digit), optional exponent E or D with an optionally signed integer.
// An integer: optional sign and digits.
bool readFreeReal(std::string_view item, float& value);
bool readFreeInt(std::string_view item, std::int32_t& value);

}  // namespace marlek
