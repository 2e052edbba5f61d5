#include "subroutines/textfile.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace marlek {
namespace {

using namespace std::string_literals;

std::vector<std::string> readAll(TextReader& r) {
    std::vector<std::string> lines;
    std::string line;
    while (r.next(line) == LineStatus::ok) lines.push_back(line);
    return lines;
}

TextReader over(const std::string& content) {
    return TextReader(std::make_unique<std::istringstream>(content));
}

TEST(TextReader, LineEnds) {
    struct Case {
        const char* name;
        std::string content;
        std::vector<std::string> lines;
    };
    const std::vector<Case> cases = {
        {"LF", "ab\ncd\n", {"ab", "cd"}},
        {"CR LF", "ab\r\ncd\r\n", {"ab", "cd"}},
        {"mixed", "ab\r\ncd\nef\r\n", {"ab", "cd", "ef"}},
        {"last line without line end", "ab\ncd", {"ab", "cd"}},
        {"last line without line end after CR LF", "ab\r\ncd", {"ab", "cd"}},
        {"empty lines", "\n\r\n\n", {"", "", ""}},
        {"blanks are kept", "  ab  \r\n", {"  ab  "}},
        {"a CR inside a line stays", "a\rb\r\n", {"a\rb"}},
        {"a zero byte inside a line stays", "a\0b\n"s, {"a\0b"s}},
        {"empty file", "", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TextReader r = over(c.content);
        EXPECT_EQ(readAll(r), c.lines);
        std::string line = "stale";
        EXPECT_EQ(r.next(line), LineStatus::end);  // and it stays at the end
        EXPECT_EQ(line, "");
    }
}

TEST(TextReader, LongLinesKeepTheirFirstCharacters) {
    const std::size_t kept = TextReader::kKept;
    struct Case {
        const char* name;
        std::string content;
        std::vector<std::string> lines;
    };
    const std::string longLine(3 * kept + 17, 'x');
    const Case cases[] = {
        {"a long line, then another", longLine + "\nnext\n", {std::string(kept, 'x'), "next"}},
        {"a long line with CR LF", longLine + "\r\nnext\r\n", {std::string(kept, 'x'), "next"}},
        {"a long last line without an end", "a\n" + longLine, {"a", std::string(kept, 'x')}},
        {"exactly the kept length",
         std::string(kept, 'y') + "\r\nz",
         {std::string(kept, 'y'), "z"}},
        {"a piece boundary at the line end",
         std::string(1023, 'p') + "\nq\n",
         {std::string(1023, 'p'), "q"}},
        {"zero bytes are characters", std::string("a\0b\n", 4), {std::string("a\0b", 3)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TextReader r = over(c.content);
        EXPECT_EQ(readAll(r), c.lines);
    }
}

TEST(TextReader, RewindStartsAgain) {
    TextReader r = over("one\r\ntwo");
    ASSERT_EQ(readAll(r), (std::vector<std::string>{"one", "two"}));
    ASSERT_TRUE(r.rewind());
    EXPECT_EQ(readAll(r), (std::vector<std::string>{"one", "two"}));
    EXPECT_EQ(r.close(), 0);
}

TEST(TextReader, NoFile) {
    TextReader r(nullptr);
    EXPECT_FALSE(r.isOpen());
    std::string line;
    EXPECT_EQ(r.next(line), LineStatus::error);
    EXPECT_FALSE(r.rewind());
    EXPECT_NE(r.close(), 0);
}

TEST(TextReader, CloseTwice) {
    TextReader r = over("x\n");
    EXPECT_EQ(r.close(), 0);
    EXPECT_FALSE(r.isOpen());
    EXPECT_NE(r.close(), 0);
}

// A stream that gives "ab\n" and then fails.
class FailingBuffer : public std::streambuf {
    char data_[3] = {'a', 'b', '\n'};
    bool served_ = false;

  protected:
    int_type underflow() override {
        if (served_) throw std::runtime_error("device error");
        served_ = true;
        setg(data_, data_, data_ + 3);
        return traits_type::to_int_type(data_[0]);
    }
};

TEST(TextReader, ReadFailureIsAnError) {
    auto buffer = std::make_shared<FailingBuffer>();
    struct Stream : std::istream {
        explicit Stream(std::shared_ptr<FailingBuffer> b)
            : std::istream(b.get()), keep(std::move(b)) {}
        std::shared_ptr<FailingBuffer> keep;
    };
    TextReader r(std::make_unique<Stream>(buffer));
    std::string line;
    EXPECT_EQ(r.next(line), LineStatus::ok);
    EXPECT_EQ(line, "ab");
    EXPECT_EQ(r.next(line), LineStatus::error);
}

TEST(TextReader, OpensByDriveName) {
    namespace fs = std::filesystem;
    const fs::path drives =
        fs::temp_directory_path() / ("marlek_textfile_" + std::to_string(::getpid()));
    struct Cleanup {
        fs::path dir;
        ~Cleanup() {
            std::error_code ec;
            fs::remove_all(dir, ec);
        }
    } cleanup{drives};
    fs::create_directories(drives / "c" / "Data");
    std::ofstream(drives / "c" / "Data" / "Drop.txt", std::ios::binary) << "T7\r\n1.5 2.5\r\n";
    const wkit::Files files(wkit::DriveMap::fromFolder(drives));
    {
        TextReader r(files, "C:\\DATA\\drop.TXT");
        ASSERT_TRUE(r.isOpen());
        EXPECT_EQ(readAll(r), (std::vector<std::string>{"T7", "1.5 2.5"}));
    }
    EXPECT_FALSE(TextReader(files, "C:\\Data\\missing.txt").isOpen());
}

}  // namespace
}  // namespace marlek
