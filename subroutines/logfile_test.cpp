/*
 * Checks the text that LogFile writes and when it reaches its destination. The first test captures
 * lines in a string stream and compares them whole, newline included. The second uses a stream
 * that holds its bytes until flushed, which makes flush() observable. The last calls formatReal
 * directly and parses its text back to the same float.
 */
#include "subroutines/logfile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <sstream>
#include <string>

namespace marlek {
namespace {

TEST(LogFile, ALineIsItsTextThenEachValueAfterOneBlank) {
    struct Case {
        const char* name;
        // line() is a template over its value types, so each row wraps its own call in a lambda.
        std::function<void(LogFile&)> write;
        std::string line;
    };
    // In "open " the blank at the end is dropped and append() puts one before the value, so just
    // one remains. FixedText<6> then gives "C:\p" and two blanks, and the blank before 1.5 makes
    // three.
    const Case cases[] = {
        {"a text alone", [](LogFile& l) { l.line("case ID_PLOT"); }, "case ID_PLOT"},
        {"integers and reals", [](LogFile& l) { l.line("call Iaxes=", -950.0F, 0.0F, 2); },
         "call Iaxes= -950.0 0.0 2"},
        // A text value takes its whole width, trailing blanks included.
        {"a text that ends in a blank has its blank already",
         [](LogFile& l) { l.line("open ", FixedText<6>("C:\\p"), 1.5F); }, "open C:\\p   1.5"},
        {"a literal text stands as it is",
         [](LogFile& l) { l.line("acruise=", FixedText<9>("p131903"), lit(" len_acruise="), 7); },
         "acruise= p131903   len_acruise= 7"},
        {"texts of a free length", [](LogFile& l) { l.line("aft setpath", std::string("x y")); },
         "aft setpath x y"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto out = std::make_unique<std::ostringstream>();
        // Taken before the move: afterwards out is null, while the stream lives on inside log.
        std::ostringstream& text = *out;
        LogFile log(std::move(out));
        c.write(log);
        EXPECT_EQ(text.str(), c.line + "\n");
    }
    // A LogFile without a stream returns from line() and flush() at once.
    LogFile closed;
    EXPECT_FALSE(closed.isOpen());
    closed.line("nothing", 1);  // no file, no line and no crash
    closed.flush();
}

// A stream that passes its bytes on only when flushed.
class HeldBuffer : public std::streambuf {
  public:
    // Writes land in buf_ while it has room. There is no overflow(), so more than 4096 bytes
    // between two flushes would make the stream fail.
    explicit HeldBuffer(std::string& passed) : passed_(passed) { setp(buf_, buf_ + sizeof buf_); }

  protected:
    // Reached through ostream::flush(). Resetting the put area keeps the same bytes from being
    // passed on twice, and 0 reports success.
    int sync() override {
        passed_.append(pbase(), pptr());
        setp(buf_, buf_ + sizeof buf_);
        return 0;
    }

  private:
    std::string& passed_;
    char buf_[4096];
};

// The base is built before the member buffer, so it starts with no buffer and gets the real one in
// the constructor body. That call also clears the error state a null buffer causes.
struct HeldStream : std::ostream {
    explicit HeldStream(std::string& passed) : std::ostream(nullptr), buffer(passed) {
        rdbuf(&buffer);
    }
    HeldBuffer buffer;
};

TEST(LogFile, FlushPassesTheLinesOn) {
    std::string passed;
    LogFile log(std::make_unique<HeldStream>(passed));
    log.line("select case itype=", 7);
    // Still empty: line() writes to the stream but does not flush it.
    EXPECT_EQ(passed, "");
    log.flush();
    EXPECT_EQ(passed, "select case itype= 7\n");
}

// A real is written so that it reads back as the same 32-bit value, with a
// decimal point or an exponent; what is not finite as a word that reads back.
TEST(LogFile, RealsReadBackAsTheValueWritten) {
    struct Case {
        float value;
        const char* text;  // nullptr: any form that reads back
    };
    // 50 comes out of to_chars as "50" and gains ".0". The largest float has 39 digits in fixed
    // notation, over the limit of 14 characters, and so takes an exponent.
    const Case cases[] = {
        {0.0F, "0.0"},
        {50.0F, "50.0"},
        {-950.0F, "-950.0"},
        {0.5F, "0.5"},
        {21.337F, "21.337"},
        {0.1F, "0.1"},
        {1e-30F, nullptr},
        {std::numeric_limits<float>::max(), nullptr},
        {std::numeric_limits<float>::denorm_min(), nullptr},
        {-std::numeric_limits<float>::infinity(), nullptr},
        {std::numeric_limits<float>::infinity(), nullptr},
        {std::numeric_limits<float>::quiet_NaN(), nullptr},
    };
    for (const auto& c : cases) {
        const std::string text = formatReal(c.value);
        SCOPED_TRACE(text);
        if (c.text != nullptr) {
            EXPECT_EQ(text, c.text);
        }
        char* end = nullptr;
        const float back = std::strtof(text.c_str(), &end);
        // The whole text must be consumed; a number followed by stray characters would otherwise
        // pass.
        EXPECT_EQ(*end, '\0');
        // NaN compares unequal even to itself, so it needs its own check.
        if (std::isnan(c.value)) {
            EXPECT_TRUE(std::isnan(back));
        } else {
            EXPECT_EQ(back, c.value);
            if (std::isfinite(c.value)) {
                EXPECT_NE(text.find_first_of(".e"), std::string::npos);
            }
        }
    }
}

}  // namespace
}  // namespace marlek
