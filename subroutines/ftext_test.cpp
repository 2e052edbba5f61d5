#include "subroutines/ftext.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace marlek {
namespace {

using Text5 = FixedText<5>;

// Writes and reads at both ends of a five-character text: what lies within
// the width is kept, what lies beyond it is dropped.
TEST(FixedText, WritesAndReadsStopAtTheWidth) {
    struct Case {
        const char* name;
        std::function<std::string()> result;
        std::string expected;
    };
    auto after = [](std::function<void(Text5&)> change) {
        Text5 t("abcde");
        change(t);
        return t.str();
    };
    const Case cases[] = {
        {"a longer text is cut", [] { return Text5("abcdefg").str(); }, "abcde"},
        {"a shorter text is padded", [] { return Text5("ab").str(); }, "ab   "},
        {"assign blanks what it does not cover",
         [&] { return after([](Text5& t) { t.assign("x"); }); }, "x    "},
        {"put at the last position", [&] { return after([](Text5& t) { t.put(5, "xy"); }); },
         "abcdx"},
        {"put past the width", [&] { return after([](Text5& t) { t.put(6, "x"); }); }, "abcde"},
        {"put before the first position", [&] { return after([](Text5& t) { t.put(0, "x"); }); },
         "abcde"},
        {"blankFrom the first position", [&] { return after([](Text5& t) { t.blankFrom(1); }); },
         "     "},
        {"blankFrom the last position", [&] { return after([](Text5& t) { t.blankFrom(5); }); },
         "abcd "},
        {"blankFrom 0 blanks all", [&] { return after([](Text5& t) { t.blankFrom(0); }); },
         "     "},
        {"set at both ends and past them",
         [&] {
             return after([](Text5& t) {
                 t.set(1, 'x');
                 t.set(5, 'y');
                 t.set(0, 'z');
                 t.set(6, 'z');
             });
         },
         "xbcdy"},
        {"sub at the last position", [] { return std::string(Text5("abcde").sub(5, 3)); }, "e"},
        {"sub past the width", [] { return std::string(Text5("abcde").sub(6, 1)); }, ""},
        {"sub inside", [] { return std::string(Text5("abcde").sub(2, 2)); }, "bc"},
        {"head longer than the text", [] { return std::string(Text5("abcde").head(9)); }, "abcde"},
        {"at both ends and past them",
         [] {
             const Text5 t("abcde");
             return std::string{t.at(0), t.at(1), t.at(5), t.at(6)};
         },
         " ae "},
        {"trimmed", [] { return Text5(" a b ").trimmed(); }, " a b"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.result(), c.expected);
    }
}

TEST(FixedText, LengthAndSearchCountFromOne) {
    EXPECT_EQ(Text5("").lenTrim(), 0U);
    EXPECT_EQ(Text5("ab").lenTrim(), 2U);
    EXPECT_EQ(Text5("    e").lenTrim(), 5U);
    EXPECT_EQ(Text5("abcde").index("a"), 1U);
    EXPECT_EQ(Text5("abcde").index("de"), 4U);
    EXPECT_EQ(Text5("abcde").index("ef"), 0U);
}

}  // namespace
}  // namespace marlek
