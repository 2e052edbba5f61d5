/*
 * Checks the digits for numbers inside and outside 1 to 999, and the limits at both ends of the
 * text.
 */
#include "dropname.h"

#include <gtest/gtest.h>

#include <climits>

namespace marlek {
namespace {

TEST(PutDropNumber, ThreeDigitsWithLeadingZeros) {
    struct Case {
        int number;
        const char* digits;
    };
    const Case cases[] = {{7, "007"},  {42, "042"},   {512, "512"},     {999, "999"},    {0, "000"},
                          {-5, "000"}, {1000, "000"}, {INT_MAX, "000"}, {INT_MIN, "000"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        Text120 f1("C:\\cruise\\p131903e.xyz tail");
        // Positions count from 1: offset 17 ends at "p131903", so the digits land on 20 to 22,
        // over "xyz".
        putDropNumber(f1, 17, c.number);
        EXPECT_EQ(f1.sub(20, 3), c.digits);
        // Nothing else moves.
        EXPECT_EQ(f1.head(19), "C:\\cruise\\p131903e.");
        EXPECT_EQ(f1.sub(23, 5), " tail");
    }
}

TEST(PutDropNumber, NeverWritesPastTheName) {
    Text120 f1(std::string(120, 'x'));
    putDropNumber(f1, 116, 42);  // positions 119 to 121: the last one does not exist
    EXPECT_EQ(f1.sub(119, 2), "04");
    // A negative offset returns before "000" is put, so the leading x's stay.
    putDropNumber(f1, -3, 42);
    EXPECT_EQ(f1.head(3), "xxx");
}

}  // namespace
}  // namespace marlek
