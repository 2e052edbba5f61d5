#include "numfield.h"

#include <charconv>
#include <cstddef>
#include <limits>
#include <system_error>

namespace marlek {
namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

char upper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// Walks the characters of a field or an item. A fixed-column field passes
// over its blanks wherever they stand; in a free-form item a blank is a
// character like any other, and so ends the number.
class Cursor {
  public:
    Cursor(std::string_view s, bool skipBlanks)
        : p_(s.data()), end_(s.data() + s.size()), skip_(skipBlanks) {
        pass();
    }
    bool done() const { return p_ == end_; }
    char peek() const { return *p_; }
    void take() {
        ++p_;
        pass();
    }
    bool takeSign(bool& negative) {
        if (done() || (peek() != '+' && peek() != '-')) return false;
        negative = peek() == '-';
        take();
        return true;
    }

  private:
    void pass() {
        if (skip_)
            while (p_ != end_ && *p_ == ' ') ++p_;
    }
    const char* p_;
    const char* end_;
    bool skip_;
};

bool parseInt(Cursor c, std::int32_t& value) {
    bool negative = false;
    c.takeSign(negative);
    if (c.done()) return false;
    constexpr std::int64_t kLimit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
    std::int64_t v = 0;
    for (; !c.done(); c.take()) {
        if (!isDigit(c.peek())) return false;
        v = v * 10 + (c.peek() - '0');
        if (v > kLimit) return false;
    }
    if (negative) v = -v;
    if (v > std::numeric_limits<std::int32_t>::max()) return false;
    value = static_cast<std::int32_t>(v);
    return true;
}

// Magnitudes from here on leave the plain reading to the general one.
constexpr std::uint64_t kPlainLimit = 100'000'000'000'000'000;  // 10^17

// A free-form item of an optional sign and fewer than 18 digits, nothing
// else: its magnitude converts to a float in one correctly rounded step.
bool plainItem(std::string_view s, bool& negative, std::uint64_t& magnitude) {
    const char* p = s.data();
    const char* const end = p + s.size();
    if (p == end) return false;
    negative = *p == '-';
    if (negative || *p == '+') ++p;
    if (p == end) return false;
    std::uint64_t v = 0;
    for (; p != end; ++p) {
        const auto d = static_cast<unsigned>(static_cast<unsigned char>(*p)) - unsigned{'0'};
        if (d >= 10 || v >= kPlainLimit) return false;
        v = v * 10 + d;
    }
    magnitude = v;
    return true;
}

using numfield::kPowers;
constexpr int kMaxFastPower = 10;

// Significant digits kept. A decimal number exactly halfway between two
// 32-bit floats has at most 113 of them, so the first 120 and one non-zero
// digit standing for all the dropped ones round exactly as the whole number.
constexpr std::size_t kKeptDigits = 120;

// Decimal exponents (of the form 0.ddd x 10^x) beyond which no digits can
// bring the number into the 32-bit range: 10^38 < FLT_MAX < 10^39, and below
// 10^-46 everything rounds to zero (the least subnormal is 1.4e-45).
constexpr std::int64_t kLargest = 39;
constexpr std::int64_t kSmallest = -45;

// A limit that keeps the exponent arithmetic far from overflowing while
// still lying far outside both ends of the range.
constexpr std::int64_t kExponentCap = 1'000'000'000;

// letters: the exponent letters accepted (upper case).
bool parseReal(Cursor c, int decimals, std::string_view letters, float& value) {
    bool negative = false;
    c.takeSign(negative);

    // The mantissa: its significant digits (leading zeros dropped) and where
    // the decimal point stands among all its digits.
    char digits[kKeptDigits + 1];
    std::size_t kept = 0;
    bool dropped = false;      // a non-zero digit beyond the kept ones
    std::int64_t total = 0;    // all digits
    std::int64_t leading = 0;  // zeros before the first significant digit
    std::int64_t beforePoint = -1;
    for (; !c.done(); c.take()) {
        const char ch = c.peek();
        if (isDigit(ch)) {
            ++total;
            if (kept == 0 && ch == '0') {
                ++leading;
            } else if (kept < kKeptDigits) {
                digits[kept++] = ch;
            } else if (ch != '0') {
                dropped = true;
            }
        } else if (ch == '.' && beforePoint < 0) {
            beforePoint = total;
        } else {
            break;
        }
    }
    if (total == 0) return false;

    std::int64_t exponent = 0;
    if (!c.done()) {
        if (letters.find(upper(c.peek())) == std::string_view::npos) return false;
        c.take();
        bool minus = false;
        c.takeSign(minus);
        if (c.done()) return false;
        for (; !c.done(); c.take()) {
            if (!isDigit(c.peek())) return false;
            if (exponent < kExponentCap) exponent = exponent * 10 + (c.peek() - '0');
        }
        if (minus) exponent = -exponent;
    }

    if (kept == 0) {  // only zeros, whatever the exponent
        value = negative ? -0.0F : 0.0F;
        return true;
    }
    if (beforePoint < 0) beforePoint = total - (decimals > 0 ? decimals : 0);
    // The number is 0.<digits> x 10^x.
    const std::int64_t x = beforePoint - leading + exponent;
    if (x > kLargest) return false;
    if (x < kSmallest) {
        value = negative ? -0.0F : 0.0F;
        return true;
    }
    if (dropped) {
        digits[kept++] = '1';
    } else {
        while (digits[kept - 1] == '0') --kept;  // there is a non-zero digit
    }
    // The number is now <digits> x 10^scale.
    const std::int64_t scale = x - static_cast<std::int64_t>(kept);

    // Up to 7 digits are exact in a float, as are the powers of ten up to
    // 10^10: one multiplication or division then rounds correctly.
    if (kept <= 7 && scale >= -kMaxFastPower && scale <= kMaxFastPower) {
        std::int32_t m = 0;
        for (std::size_t i = 0; i < kept; ++i) m = m * 10 + (digits[i] - '0');
        const auto f = static_cast<float>(m);
        const float v = scale >= 0 ? f * kPowers[scale] : f / kPowers[-scale];
        value = negative ? -v : v;
        return true;
    }

    char text[1 + kKeptDigits + 1 + 1 + 24];
    std::size_t n = 0;
    if (negative) text[n++] = '-';
    for (std::size_t i = 0; i < kept; ++i) text[n++] = digits[i];
    text[n++] = 'e';
    const auto written = std::to_chars(text + n, text + sizeof text, scale);
    const char* const end = written.ptr;
    float v = 0.0F;
    const auto res = std::from_chars(text, end, v);
    if (res.ec == std::errc()) {
        value = v;
        return true;
    }
    // Out of range: below the least subnormal it is still a number, zero;
    // above the largest float it cannot be held.
    if (x > 0) return false;
    value = negative ? -0.0F : 0.0F;
    return true;
}

}  // namespace

namespace numfield {

// The inline readers have taken blank fields and plain ones of up to nine
// digits already.
bool readIntGeneral(std::string_view s, std::int32_t& value) {
    return parseInt(Cursor(s, true), value);
}

bool readRealGeneral(std::string_view s, int decimals, float& value) {
    return parseReal(Cursor(s, true), decimals, "EDQ", value);
}

}  // namespace numfield

bool readFreeReal(std::string_view item, float& value) {
    if (item.empty()) return false;
    bool negative = false;
    std::uint64_t magnitude = 0;
    if (plainItem(item, negative, magnitude)) {
        const auto v = static_cast<float>(magnitude);
        value = negative ? -v : v;
        return true;
    }
    return parseReal(Cursor(item, false), 0, "ED", value);
}

bool readFreeInt(std::string_view item, std::int32_t& value) {
    if (item.empty()) return false;
    return parseInt(Cursor(item, false), value);
}

}  // namespace marlek
