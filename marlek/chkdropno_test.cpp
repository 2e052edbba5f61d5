#include "chkdropno.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <sstream>
#include <string>

#include "marlek/resources.h"
#include "testsupport/recordingbackend.h"

namespace marlek {
namespace {

// The scripted back end keeps only the box's title and text; the recording
// one also keeps the buttons, icon and default button it was asked for.
struct BoxKit {
    std::istringstream script;
    std::ostringstream transcript, diagnostics;
    testsupport::RecordingBackend backend{script, transcript, diagnostics};
    wkit::Kit kit{backend, programResources(), wkit::Files(wkit::DriveMap{})};
};

// A cruise file name with len_f1 17 and drop 003 in it, and a tail that must
// stay put.
const std::string kName = "C:\\cruise\\p131903e.003";
constexpr int kLenF1 = 17;
constexpr int kEarlierDrop = 3;

TEST(Chkdropno, AcceptsOneToThreeDigitsFrom1To999) {
    struct Case {
        const char* typed;
        int drop;
        const char* digits;
    };
    const Case cases[] = {
        {"7", 7, "007"},     {"42", 42, "042"},   {"512", 512, "512"}, {"007", 7, "007"},
        {"999", 999, "999"}, {"1", 1, "001"},     {"010", 10, "010"},  {"12   ", 12, "012"},
        {"099", 99, "099"},  {"100", 100, "100"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        BoxKit k;
        Text120 f1(kName);
        int idrop = kEarlierDrop;
        // Neither 0 nor 1, so a call that failed to set the return code would show.
        int ireturn = -1;
        chkdropno(k.kit, f1, kLenF1, Text120(c.typed), idrop, ireturn);
        EXPECT_EQ(ireturn, 0);
        EXPECT_EQ(idrop, c.drop);
        // With len_f1 17 the digits belong at 17+3 to 17+5, positions 20 to 22.
        EXPECT_EQ(f1.sub(20, 3), c.digits);
        EXPECT_EQ(f1.head(19), "C:\\cruise\\p131903e.");
        EXPECT_EQ(f1.lenTrim(), 22U);
        EXPECT_TRUE(k.backend.boxes.empty());
        EXPECT_EQ(k.transcript.str(), "");
    }
}

TEST(Chkdropno, RefusesAnythingElseWithTheBoxAndChangesNothing) {
    const char* const cases[] = {
        "0",
        "00",
        "000",
        "1000",
        "12a",
        "-5",
        "1.5",
        "",
        "   ",
        " 12",
        "1 2",
        "+5",
        "5-",
        "1e2",
        "0x1",
        "\t7",
        "12345678901234567890",
    };
    for (const char* typed : cases) {
        SCOPED_TRACE(std::string("'") + typed + "'");
        BoxKit k;
        const Text120 before(kName);
        Text120 f1 = before;
        int idrop = kEarlierDrop;
        int ireturn = -1;
        chkdropno(k.kit, f1, kLenF1, Text120(typed), idrop, ireturn);
        EXPECT_EQ(ireturn, 1);
        EXPECT_EQ(idrop, kEarlierDrop);
        EXPECT_EQ(f1, before);
        ASSERT_EQ(k.backend.boxes.size(), 1U);
        const testsupport::BoxCall& box = k.backend.boxes.front();
        EXPECT_EQ(box.buttons, 0);  // OK only
        EXPECT_EQ(box.icon, 3);     // exclamation
        EXPECT_EQ(box.defaultButton, 1);
        EXPECT_EQ(k.transcript.str(), "box Error Info | This number must be between 1 - 999\n");
    }
}

// One kit, name and number serve both calls, so the second must clear the 1 left by the first and
// add no further box.
TEST(Chkdropno, ReturnsZeroAfterAnAcceptanceThatFollowsARefusal) {
    BoxKit k;
    Text120 f1(kName);
    int idrop = kEarlierDrop;
    int ireturn = 0;
    chkdropno(k.kit, f1, kLenF1, Text120("abc"), idrop, ireturn);
    EXPECT_EQ(ireturn, 1);
    chkdropno(k.kit, f1, kLenF1, Text120("8"), idrop, ireturn);
    EXPECT_EQ(ireturn, 0);
    EXPECT_EQ(idrop, 8);
    EXPECT_EQ(f1.sub(20, 3), "008");
    EXPECT_EQ(k.backend.boxes.size(), 1U);
}

TEST(Chkdropno, WritesOnlyTheThreeNumberPositions) {
    BoxKit k;
    // len_f1 15: positions 16 and 17 are the caller's kind letter and point.
    const std::string name = "D:\\xbt\\p1319s.xyz tail";
    Text120 f1(name);
    int idrop = 1;
    int ireturn = -1;
    chkdropno(k.kit, f1, 15, Text120("42"), idrop, ireturn);
    EXPECT_EQ(ireturn, 0);
    EXPECT_EQ(idrop, 42);
    EXPECT_EQ(f1.sub(18, 3), "042");
    EXPECT_EQ(f1.head(17), name.substr(0, 17));
    // Positions 18 to 20 held " ta" and become "042"; the "il" after them must survive, as must
    // the blanks up to the end.
    EXPECT_EQ(f1.sub(21, 100), Text120(name).sub(21, 100));
}

TEST(Chkdropno, NeverWritesPastTheName) {
    BoxKit k;
    Text120 f1(std::string(120, 'x'));
    int idrop = 1;
    int ireturn = -1;
    // Positions 119 to 121: the last one does not exist.
    chkdropno(k.kit, f1, 116, Text120("42"), idrop, ireturn);
    // A digit that does not fit is dropped without a refusal: "0" and "4" land in 119 and 120, and
    // the "2" is lost.
    EXPECT_EQ(ireturn, 0);
    EXPECT_EQ(f1.sub(117, 4), "xx04");
}

TEST(Ch2real, ReadsSignIntegerPartAndDecimals) {
    struct Case {
        const char* text;
        int start, length;
        float value;
    };
    // A blank takes a digit's place on either side of the point: "1 .5" gives 10 + 0.5, and "1. 5"
    // gives 1 + 0·0.1 + 5·0.01 = 1.05.
    const Case cases[] = {
        {"7", 1, 1, 7.0F},
        {"007", 1, 3, 7.0F},
        {"999", 1, 3, 999.0F},
        {"123456", 1, 6, 123456.0F},
        {"-5", 1, 2, -5.0F},
        {"1.5", 1, 3, 1.5F},
        {"-12.25", 1, 6, -12.25F},
        {".5", 1, 2, 0.5F},
        {"-.5", 1, 3, -0.5F},
        {"3.", 1, 2, 3.0F},
        {"0.1234567", 1, 9, 0.1234567F},
        {"123456.1234567", 1, 14, 123456.1234567F},
        // Blanks inside count as 0.
        {"1 2", 1, 3, 102.0F},
        {"1 .5", 1, 4, 10.5F},
        {"1. 5", 1, 4, 1.05F},
        {"-1 .5 ", 1, 6, -10.5F},
        // Trailing blanks of a field without a point end the number.
        {"12   ", 1, 5, 12.0F},
        {"-12  ", 1, 5, -12.0F},
        // A field inside a longer text.
        {"ab42cd", 3, 2, 42.0F},
        {"x-3.5x", 2, 4, -3.5F},
        {"9912", 2, 2, 91.0F},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("'") + c.text + "' at " + std::to_string(c.start));
        // No row expects -99, so a return that left the value unwritten would fail, even for a
        // field with nothing to read.
        float value = -99.0F;
        ch2real(c.text, c.start, c.length, value);
        EXPECT_FLOAT_EQ(value, c.value);
    }
}

TEST(Ch2real, GivesAValueForFieldsItsCallerNeverPasses) {
    struct Case {
        const char* text;
        int start, length;
        float value;
    };
    // In "1.2.3" the first point splits the field and the second counts as a 0 digit: 1 + 0.2 +
    // 0.00 + 0.003 = 1.203.
    const Case cases[] = {
        // Nothing to read.
        {"", 1, 0, 0.0F},
        {"   ", 1, 3, 0.0F},
        {"-", 1, 1, 0.0F},
        {"-.", 1, 2, 0.0F},
        // Blanks before and after the digits.
        {"  12  ", 1, 6, 12.0F},
        {" 1.5 ", 1, 5, 1.5F},
        // A sign that does not lead counts as 0, as does any other character.
        {" -5", 1, 3, 5.0F},
        {"12a", 1, 3, 120.0F},
        {"1.2.3", 1, 5, 1.203F},
        {"+7", 1, 2, 7.0F},
        // More than six integer digits are read whole.
        {"1234567", 1, 7, 1234567.0F},
        // Decimals past the seventh are ignored.
        {"0.123456789", 1, 11, 0.1234567F},
        // The field is clipped to the text.
        {"42", 1, 50, 42.0F},
        {"42", 2, 50, 2.0F},
        {"42", 3, 1, 0.0F},
        {"42", 0, 2, 0.0F},
        {"42", -5, 10, 0.0F},
        {"42", 1, -1, 0.0F},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("'") + c.text + "' at " + std::to_string(c.start) + " length " +
                     std::to_string(c.length));
        float value = -99.0F;
        ch2real(c.text, c.start, c.length, value);
        EXPECT_FLOAT_EQ(value, c.value);
    }
}

TEST(Ch2real, HoldsAHugeFieldToTheFloatRange) {
    float value = 0.0F;
    // About 1e120 fits a double but is far beyond a float, so the limit must be applied before
    // narrowing.
    const std::string nines(120, '9');
    ch2real(nines, 1, 120, value);
    EXPECT_EQ(value, FLT_MAX);
    // Length 121 takes in the sign. The magnitude is limited first and negated afterwards, so both
    // ends are exact.
    ch2real("-" + nines, 1, 121, value);
    EXPECT_EQ(value, -FLT_MAX);
}

}  // namespace
}  // namespace marlek
