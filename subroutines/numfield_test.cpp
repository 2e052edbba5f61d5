/*
 * Checks the number readers for fixed columns and free-form items against tables of text and
 * expected value. The early tests cover which texts are accepted, the later ones exact rounding,
 * the ends of the float range and stray bytes. Short plain numbers take quick paths while others
 * go through parseInt or parseReal, so the tables mix both kinds, and a random test compares the
 * paths with std::from_chars. Results start at a value that the tables do not expect, which
 * exposes a reader that reports success without storing.
 */
#include "subroutines/numfield.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <random>
#include <string>

namespace marlek {
namespace {

using namespace std::string_literals;

// nullopt: the field is unreadable.
struct IntCase {
    const char* line;
    // Used by the fixed-column test alone; the free-form rows put 0 in both.
    int col, width;
    std::optional<std::int32_t> value;
};

TEST(FixedColumns, IntegerFields) {
    // Numbers of up to nine digits stay in scanPlain; the ten-digit ones reach parseInt. There a
    // magnitude of 2147483648 passes the limit in the loop and the sign decides: with a minus it
    // is INT32_MIN, without one it is refused.
    const IntCase cases[] = {
        {"  42", 1, 4, 42},
        {" 1 2 ", 1, 5, 12},  // blanks anywhere are ignored
        {"    ", 1, 4, 0},
        {"", 1, 4, 0},
        {"-0012", 1, 5, -12},
        {"+5", 1, 2, 5},
        {"- 5", 1, 3, -5},
        {"abc123def", 4, 3, 123},
        {"12345", 2, 3, 234},
        {"    7", 4, 10, 7},  // columns past the end count as blank
        {"12", 5, 3, 0},      // wholly past the end
        {"2147483647", 1, 10, 2147483647},
        {"-2147483648", 1, 11, INT32_MIN},
        {"2147483648", 1, 10, std::nullopt},
        {"-2147483649", 1, 11, std::nullopt},
        {"1.0", 1, 3, std::nullopt},
        {"12a", 1, 3, std::nullopt},
        {"1-2", 1, 3, std::nullopt},
        {"+-1", 1, 3, std::nullopt},
        {"-", 1, 1, std::nullopt},
        {"1E2", 1, 3, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.line + "\" col " + std::to_string(c.col) + " width " +
                     std::to_string(c.width));
        std::int32_t v = -1;
        EXPECT_EQ(readIntField(c.line, c.col, c.width, v), c.value.has_value());
        if (c.value) {
            EXPECT_EQ(v, *c.value);
        }
    }
}

struct RealCase {
    const char* field;
    // Digits taken as decimals when no point is written. The free-form reader has no such
    // parameter, so its rows hold 0.
    int decimals;
    std::optional<float> value;
};

TEST(FixedColumns, RealFields) {
    // In "15E2" with one decimal the mantissa is 1.5, so the value is 150, not 1500 / 10 by some
    // other route. In "1.5E2" the written point overrides the three decimals. "1.5+2" fails
    // because an exponent needs its letter, and ".2.3" because the second point ends the mantissa
    // and is no exponent letter.
    const RealCase cases[] = {
        {"-32500", 3, -32.5F},
        {"   -32", 3, -0.032F},
        {"  305", 1, 30.5F},
        {"305", 0, 305.0F},
        {"5", 2, 0.05F},
        {"0", 3, 0.0F},
        {"3 0 5", 1, 30.5F},  // blanks inside
        {"- 32500", 3, -32.5F},
        {"+305", 1, 30.5F},
        {"      ", 2, 0.0F},
        {"12.5", 3, 12.5F},  // a written point is taken as written
        {"-.25", 1, -0.25F},
        {"7.", 2, 7.0F},
        {"1.5E2", 0, 150.0F},
        {"1.5e2", 3, 150.0F},
        {"15E2", 1, 150.0F},  // implied decimals apply to the mantissa
        {"1.5D-1", 0, 0.15F},
        {"1.5Q+1", 0, 15.0F},
        {"1.5E 2", 0, 150.0F},
        {"25E-1", 0, 2.5F},
        {"1.5E", 0, std::nullopt},
        {"1.5E+", 0, std::nullopt},
        {"E5", 0, std::nullopt},
        {".", 1, std::nullopt},
        {"-", 1, std::nullopt},
        {"1.2.3", 1, std::nullopt},
        {".2.3", 1, std::nullopt},
        {"12-", 1, std::nullopt},
        {"1.5+2", 0, std::nullopt},
        {"1,5", 1, std::nullopt},
        {"1.5X2", 0, std::nullopt},
        {"1.5E2.0", 0, std::nullopt},
        {"1.5E2x", 0, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.field + "\" decimals " + std::to_string(c.decimals));
        // The field starts at column 3 between "#" characters, which no number may hold: a slice
        // one column off would be unreadable.
        const std::string line = std::string("##") + c.field + "##";
        float v = -1.0F;
        EXPECT_EQ(
            readRealField(line, 3, static_cast<int>(std::string(c.field).size()), c.decimals, v),
            c.value.has_value());
        if (c.value) {
            // Allows a few units in the last place; exact results are the business of
            // RealsAreCorrectlyRounded.
            EXPECT_FLOAT_EQ(v, *c.value);
        }
    }
}

TEST(FixedColumns, RealFieldPastTheEndOfTheLine) {
    float v = -1.0F;
    // Width 10 reaches past the end, so the field is just "  -325", and one implied decimal makes
    // it -32.5.
    EXPECT_TRUE(readRealField("abc  -325", 4, 10, 1, v));
    EXPECT_FLOAT_EQ(v, -32.5F);
    // Column 4 lies right behind the last character. The field is empty, which counts as blank and
    // reads as 0.
    EXPECT_TRUE(readRealField("abc", 4, 10, 1, v));
    EXPECT_FLOAT_EQ(v, 0.0F);
}

TEST(FreeForm, Reals) {
    // Only "-2" is plain enough for plainItem; the other readable rows go through parseReal, where
    // a blank now ends the number. "1e400" is refused by its exponent alone, while "3.5e38" is
    // 0.35 x 10^39, just within that check, and is refused when from_chars finds it out of range.
    const RealCase cases[] = {
        {"1.5", 0, 1.5F},
        {"-2", 0, -2.0F},
        {"+.5", 0, 0.5F},
        {"5.", 0, 5.0F},
        {"1e3", 0, 1000.0F},
        {"1E-2", 0, 0.01F},
        {"2.5D+1", 0, 25.0F},
        {"-0.0", 0, 0.0F},
        {"", 0, std::nullopt},
        {" 1", 0, std::nullopt},
        {"1 ", 0, std::nullopt},
        {"1 5", 0, std::nullopt},
        {".", 0, std::nullopt},
        {"e3", 0, std::nullopt},
        {"1E", 0, std::nullopt},
        {"--1", 0, std::nullopt},
        {"1,5", 0, std::nullopt},
        {"0x10", 0, std::nullopt},
        {"inf", 0, std::nullopt},
        // Too small for 32 bits is still a number; too large is none.
        {"1e-50", 0, 0.0F},
        {"-1e-50", 0, 0.0F},
        {"1e-400", 0, 0.0F},
        {"1e-40", 0, 1e-40F},
        {"0.000000000000000000000000000000000000000000000000001", 0, 0.0F},
        {"3.5e38", 0, std::nullopt},
        {"1e400", 0, std::nullopt},
        {"-1e39", 0, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.field + "\"");
        float v = -1.0F;
        EXPECT_EQ(readFreeReal(c.field, v), c.value.has_value());
        if (c.value) {
            EXPECT_FLOAT_EQ(v, *c.value);
        }
    }
}

TEST(FreeForm, Integers) {
    // Blanks are not skipped here, so " 4" and "4 2" fail although a fixed field would take them.
    // The eleven nines are refused as soon as the running value passes 2^31, well before 64 bits
    // could overflow.
    const IntCase cases[] = {
        {"42", 0, 0, 42},
        {"-42", 0, 0, -42},
        {"+42", 0, 0, 42},
        {"007", 0, 0, 7},
        {"", 0, 0, std::nullopt},
        {"4.2", 0, 0, std::nullopt},
        {"4 2", 0, 0, std::nullopt},
        {" 4", 0, 0, std::nullopt},
        {"-", 0, 0, std::nullopt},
        {"1e2", 0, 0, std::nullopt},
        {"99999999999", 0, 0, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.line + "\"");
        std::int32_t v = -1;
        EXPECT_EQ(readFreeInt(c.line, v), c.value.has_value());
        if (c.value) {
            EXPECT_EQ(v, *c.value);
        }
    }
}

// Exact results: every value is the correctly rounded 32-bit float of the
// decimal number written, with no double rounding.
struct ExactCase {
    // A string rather than a literal pointer, since some rows are built with hundreds of digits.
    std::string field;
    int decimals;
    std::optional<float> value;
};

// Long enough to push a digit behind it past the 120 that parseReal keeps: the halfway number has
// 25 digits, so the closing 1 is digit 147 and counts only through the dropped flag.
const std::string k121Zeros(121, '0');

TEST(FixedColumns, RealsAreCorrectlyRounded) {
    // 16777217 is 2^24 + 1, which a float cannot hold. With three decimals, converting it first
    // and dividing afterwards would round twice, so readRealField leaves it to the general reader.
    // Near the bottom, "7.1E-46" lies just above half the least subnormal and rounds up to it.
    const ExactCase cases[] = {
        {"12345", 3, 12.345F},
        {"-1234", 3, -1.234F},
        {"33551", 3, 33.551F},
        {"241.797", 3, 241.797F},
        {"1", 1, 0.1F},
        {"16777217", 0, 16777216.0F},  // halfway: to even
        {"16777219", 0, 16777220.0F},
        {"16777217", 3, 16777.217F},  // too many digits for one exact division
        {"123456789", 9, 0.123456789F},
        {"0.1", 0, 0.1F},
        {"0.30000001192092896", 0, 0.3F},
        {"1.5E-3", 0, 1.5e-3F},
        {"7E10", 0, 7e10F},
        {"7E20", 0, 7e20F},
        {"99999999999999999999", 0, 1e20F},  // past the plain integers
        {"000000000000000000000012", 0, 12.0F},
        // 1 + 2^-24 lies halfway between 1 and the next float: exactly it
        // rounds to even, anything above it rounds up, however far out.
        {"1.000000059604644775390625", 0, 1.0F},
        {"1.000000059604644775390626", 0, 1.00000012F},
        {"1.000000059604644775390625" + k121Zeros + "1", 0, 1.00000012F},
        {"1.000000059604644775390624" + std::string(150, '9'), 0, 1.0F},
        {"3.4028235E38", 0, std::numeric_limits<float>::max()},
        {"1.4E-45", 0, std::numeric_limits<float>::denorm_min()},
        {"7.1E-46", 0, std::numeric_limits<float>::denorm_min()},
        {"1E-40", 0, 1e-40F},
        {"-1E-40", 0, -1e-40F},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("\"" + c.field.substr(0, 60) + "\" decimals " + std::to_string(c.decimals));
        float v = -1.0F;
        // Each row here has a value, so the optional can be read without a check once the field is
        // known to be readable.
        ASSERT_TRUE(readRealField(c.field, 1, static_cast<int>(c.field.size()), c.decimals, v));
        // Exact equality, since a result one unit off would be a rounding error.
        EXPECT_EQ(v, *c.value);
        // Implied decimals exist only for fixed fields; with 0 of them both readers must agree on
        // the same text.
        if (c.decimals == 0) {
            float w = -1.0F;
            ASSERT_TRUE(readFreeReal(c.field, w));
            EXPECT_EQ(w, *c.value);
        }
    }
}

// A number beyond the 32-bit range is no number, whatever its exponent; one
// below it is zero. Field and free form alike.
TEST(FixedColumns, NumbersBeyondTheRange) {
    // What counts is x in 0.ddd x 10^x. "1E400" with three decimals has x = 1 - 3 + 400 = 398,
    // above 39, so it is refused. For "0.", 400 zeros and "1E400", x = 1 - 401 + 400 = 0, giving
    // 0.1. The exponents of 23 digits stop growing once they reach the cap, so they cannot
    // overflow.
    const ExactCase cases[] = {
        {"1E400", 3, std::nullopt},  // 0.001E400: the implied decimals do not save it
        {"1E400", 0, std::nullopt},
        {"0.1E400", 0, std::nullopt},
        {"-0.1E400", 0, std::nullopt},
        {"1D400", 0, std::nullopt},
        {"1Q400", 0, std::nullopt},
        {"1E39", 0, std::nullopt},
        {"3.40282357E38", 0, std::nullopt},
        {"1E99999999999999999999999", 0, std::nullopt},
        {"1" + std::string(400, '0'), 0, std::nullopt},
        {"1" + std::string(400, '0'), 3, std::nullopt},
        {"0.1E-400", 0, 0.0F},
        {"1E-400", 3, 0.0F},
        {"-1E-400", 0, -0.0F},
        {"7E-46", 0, 0.0F},
        {"1E-99999999999999999999999", 0, 0.0F},
        {"0E400", 0, 0.0F},  // zero stays zero
        {"0.0E99999999999999999999999", 0, 0.0F},
        // Digits and exponent together decide: 10^-401 x 10^400.
        {"0." + std::string(400, '0') + "1E400", 0, 0.1F},
        {"1" + std::string(420, '0') + "E-420", 0, 1.0F},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("\"" + c.field.substr(0, 60) + "\" decimals " + std::to_string(c.decimals));
        float v = -1.0F;
        EXPECT_EQ(readRealField(c.field, 1, static_cast<int>(c.field.size()), c.decimals, v),
                  c.value.has_value());
        if (c.value) {
            EXPECT_EQ(v, *c.value);
            // -0.0 equals 0.0 in a comparison, so the sign that an underflowing negative number
            // must keep is checked apart.
            EXPECT_EQ(std::signbit(v), std::signbit(*c.value));
        }
        // Free form does not accept Q: such an item would be refused for its letter and show
        // nothing about the range.
        if (c.decimals == 0 && c.field.find_first_of("Q") == std::string::npos) {
            float w = -1.0F;
            EXPECT_EQ(readFreeReal(c.field, w), c.value.has_value());
            if (c.value) {
                EXPECT_EQ(w, *c.value);
            }
        }
    }
}

// The short ways for plain digits must give what the general reading gives:
// the correctly rounded value of digits x 10^-decimals.
TEST(FixedColumns, PlainDigitsAgreeWithTheGeneralReading) {
    // The seed is fixed, so each run tries the same numbers and a failure can be repeated.
    std::mt19937_64 random(20190301);
    std::uniform_int_distribution<std::uint64_t> magnitudes(0, 999'999'999'999ULL);
    for (int i = 0; i < 60000; ++i) {
        std::uint64_t m = magnitudes(random);
        // The numbers lie below 2^40, so shifts of 0 to 39 bits spread them from twelve digits
        // down to 0 or 1.
        m >>= (i % 40);  // short and long numbers alike
        // Runs from 0 to 11. The table of powers ends at 10^10, so 11 decimals must take the
        // general reader even for short numbers.
        const int decimals = i % 12;
        const bool negative = i % 3 == 0;
        const std::string digits = (negative ? "-" : "") + std::to_string(m);
        // Writes the decimals as an exponent, a form that from_chars can read by itself as the
        // reference: 325 with 1 decimal becomes "325e-1".
        const std::string general = digits + "e-" + std::to_string(decimals);
        float want = 0.0F;
        std::from_chars(general.data(), general.data() + general.size(), want);
        float got = -1.0F;
        ASSERT_TRUE(readRealField(digits, 1, static_cast<int>(digits.size()), decimals, got))
            << digits;
        // Stops at the first mismatch and prints the digits, instead of reporting up to 60000
        // failures.
        ASSERT_EQ(got, want) << digits << " decimals " << decimals;
        // The same number in exponent form, and with its point written.
        ASSERT_TRUE(readRealField(general, 1, static_cast<int>(general.size()), 0, got));
        ASSERT_EQ(got, want) << general;
        std::string pointed = std::to_string(m);
        // Zeros go in front until one digit is left before the point: 5 with three decimals
        // becomes "0005", then "0.005".
        if (pointed.size() <= static_cast<std::size_t>(decimals))
            pointed.insert(0, static_cast<std::size_t>(decimals) + 1 - pointed.size(), '0');
        pointed.insert(pointed.size() - static_cast<std::size_t>(decimals), ".");
        // The sign comes last, because the padding and the place of the point are counted on
        // digits alone.
        if (negative) pointed.insert(0, "-");
        // Passes 3 decimals on purpose: with a point written they must have no effect.
        ASSERT_TRUE(readRealField(pointed, 1, static_cast<int>(pointed.size()), 3, got));
        ASSERT_EQ(got, want) << pointed;
    }
}

TEST(FixedColumns, OddBytesMakeAFieldUnreadable) {
    struct Case {
        std::string field;
        bool readable;
    };
    // The literals are split because "\02" would be read as one octal escape and "\xff1" as one
    // longer hex escape. The s suffix keeps the zero bytes, which a plain C string would lose. A
    // zero byte or a tab is not a blank, so it makes the field unreadable rather than being
    // skipped.
    const Case cases[] = {
        {"1\0"
         "2"s,
         false},
        {"\0"s, false},
        {"12\t", false},
        {"\xff"
         "1",
         false},
        {"1e\0"s, false},
        {" 1 ", true},
    };
    for (const auto& c : cases) {
        std::int32_t i = 0;
        float f = 0.0F;
        // Both readers must agree on readability; the values are not compared, as the real reader
        // takes " 1 " with one decimal as 0.1.
        EXPECT_EQ(readIntField(c.field, 1, static_cast<int>(c.field.size()), i), c.readable);
        EXPECT_EQ(readRealField(c.field, 1, static_cast<int>(c.field.size()), 1, f), c.readable);
    }
}

}  // namespace
}  // namespace marlek
