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

#include <cstdint>
#include <string_view>

namespace marlek {

// The characters of columns col..col+width-1 of line (shorter when the line ends).
std::string_view fieldColumns(std::string_view line, int col, int width);

bool readIntField(std::string_view line, int col, int width, std::int32_t& value);
bool readRealField(std::string_view line, int col, int width, int decimals, float& value);

// Free-form numbers: one item, as a whole, with no blanks inside.
// A real: optional sign, digits with an optional decimal point (at least one
// digit), optional exponent E or D with an optionally signed integer.
// An integer: optional sign and digits.
bool readFreeReal(std::string_view item, float& value);
bool readFreeInt(std::string_view item, std::int32_t& value);

}  // namespace marlek
