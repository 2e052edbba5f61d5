#include "logfile.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace marlek {

std::string formatReal(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    // Fixed notation reads best in a trace; very large or small values take
    // an exponent.
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
    if (res.ec != std::errc() || res.ptr - buf > 14) {
        res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    }
    std::string s(buf, res.ptr);
    if (s.find_first_of(".e") == std::string::npos) s += ".0";
    return s;
}

}  // namespace marlek
