#include "subroutines/numfield.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

namespace marlek {
namespace {

// nullopt: the field is unreadable.
struct IntCase {
    const char* line;
    int col, width;
    std::optional<std::int32_t> value;
};

TEST(FixedColumns, IntegerFields) {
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
    int decimals;
    std::optional<float> value;
};

TEST(FixedColumns, RealFields) {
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
        {"12-", 1, std::nullopt},
        {"1.5+2", 0, std::nullopt},
        {"1,5", 1, std::nullopt},
        {"1.5X2", 0, std::nullopt},
        {"1.5E2.0", 0, std::nullopt},
        {"1.5E2x", 0, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.field + "\" decimals " + std::to_string(c.decimals));
        const std::string line = std::string("##") + c.field + "##";
        float v = -1.0F;
        EXPECT_EQ(
            readRealField(line, 3, static_cast<int>(std::string(c.field).size()), c.decimals, v),
            c.value.has_value());
        if (c.value) {
            EXPECT_FLOAT_EQ(v, *c.value);
        }
    }
}

TEST(FixedColumns, RealFieldPastTheEndOfTheLine) {
    float v = -1.0F;
    EXPECT_TRUE(readRealField("abc  -325", 4, 10, 1, v));
    EXPECT_FLOAT_EQ(v, -32.5F);
    EXPECT_TRUE(readRealField("abc", 4, 10, 1, v));
    EXPECT_FLOAT_EQ(v, 0.0F);
}

TEST(FreeForm, Reals) {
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

}  // namespace
}  // namespace marlek
