#include "chkdropno.h"

#include <cfloat>
#include <cstddef>

#include "dropname.h"

namespace marlek {
namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Blanks count as 0; so does any other character that is not a digit, so
// that a field the caller did not check still gives a value.
int digitValue(char c) {
    return isDigit(c) ? c - '0' : 0;
}

constexpr std::size_t kMaxDecimals = 7;

}  // namespace

void ch2real(std::string_view text, int start, int length, float& value) {
    value = 0.0F;
    // The field is clipped to the text: nothing before position 1 or past
    // the end is read.
    if (start < 1 || length < 1 || static_cast<std::size_t>(start) > text.size()) return;
    std::string_view field =
        text.substr(static_cast<std::size_t>(start - 1), static_cast<std::size_t>(length));

    bool negative = false;
    if (field.front() == '-') {
        negative = true;
        field.remove_prefix(1);
    }

    std::string_view integer = field;
    std::string_view decimals;
    if (const auto point = field.find('.'); point != std::string_view::npos) {
        integer = field.substr(0, point);
        decimals = field.substr(point + 1);
    } else {
        // Without a point, trailing blanks end the number instead of
        // scaling it by ten each.
        const auto last = field.find_last_not_of(' ');
        integer = last == std::string_view::npos ? std::string_view{} : field.substr(0, last + 1);
    }

    // Leading blanks read as leading zeros. An integer part longer than six
    // digits is read whole; a double holds any 120-digit field without
    // overflow, and the result is held to the float range below.
    double v = 0.0;
    for (const char c : integer) v = v * 10.0 + digitValue(c);
    // Digits past the seventh decimal lie below a float's precision and are
    // ignored.
    double scale = 0.1;
    for (std::size_t i = 0; i < decimals.size() && i < kMaxDecimals; ++i, scale /= 10.0)
        v += digitValue(decimals[i]) * scale;

    if (v > static_cast<double>(FLT_MAX)) v = static_cast<double>(FLT_MAX);
    value = static_cast<float>(negative ? -v : v);
}

void chkdropno(wkit::Kit& kit, Text120& f1, int len_f1, const Text120& typed, int& idrop,
               int& ireturn) {
    ireturn = 0;
    const auto n = typed.lenTrim();
    bool accepted = n >= 1 && n <= 3;
    for (std::size_t i = 1; accepted && i <= n; ++i) accepted = isDigit(typed.at(i));

    int number = 0;
    if (accepted) {
        float value = 0.0F;
        ch2real(typed.view(), 1, static_cast<int>(n), value);
        number = static_cast<int>(value);
        accepted = number != 0;
    }

    if (!accepted) {
        ireturn = 1;
        refuseDropNumber(kit);
        return;
    }
    idrop = number;
    putDropNumber(f1, len_f1, number);
}

void refuseDropNumber(wkit::Kit& kit) {
    kit.WMessageBox(0, 3, 1, "This number must be between 1 - 999", "Error Info");
}

}  // namespace marlek
