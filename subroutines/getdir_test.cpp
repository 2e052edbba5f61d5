/*
 * Runs getdir on the same contents in two ways and expects the same answer. The fixture makes a
 * scratch directory stand for drive c, and its table test writes the pointer files there, calls
 * the overload that opens files, then repeats the case with readers over bytes in memory. A second
 * test hands over readers directly, for first lines that fail to read. The outputs start with
 * stale values, so a case passes only when getdir overwrites them.
 */
#include "getdir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>

#include "testsupport/brokenfile.h"
#include "testsupport/scratch.h"

namespace marlek {
namespace {

namespace fs = std::filesystem;
using namespace std::string_view_literals;

// The members are built in the order written: root_ takes its value from scratch_, so scratch_
// must stay declared before it.
class GetdirTest : public ::testing::Test {
  protected:
    // An ofstream creates no directories, so the second place needs its folders before place() can
    // write there.
    void SetUp() override {
        fs::create_directories(root_ / "Users" / "Public" / "Documents");
        drives_.setRoot('c', root_);
    }

    // Writes a pointer file; nullopt leaves it out.
    void place(const fs::path& where, const std::optional<std::string>& content) {
        // Binary mode keeps "\r\n", a lone CR and zero bytes as given. An empty string still
        // creates a file, of length 0, which is a different case from nullopt.
        if (content) std::ofstream(root_ / where, std::ios::binary) << *content;
    }

    testsupport::ScratchDir scratch_{"getdir"};
    fs::path root_ = scratch_.path();
    wkit::DriveMap drives_;
};

// One pair of pointer files and what getdir must make of it.
struct PointerCase {
    const char* name;
    std::optional<std::string> first, second;
    std::string adir;  // trimmed
    // Counts the closing backslash but not the text behind it: "d:\x?junk" gives "d:\x\junk" with
    // length 5.
    int len;
    // In the table flag 7 goes with no file at either place, flag 17 with files that are both
    // empty. A first line without a mark raises neither.
    int flag7, flag17;
};

TEST_F(GetdirTest, PointerFilesAtBothPlaces) {
    // The mark becomes the closing backslash, unless one stands before it already: then the mark
    // stays in the text and the length, 15 for "d:\cruise\data\", stops short of it. The row with
    // a zero byte gives its length, 7, since a string built from a bare literal would end at that
    // byte.
    const PointerCase cases[] = {
        {"question mark ends the directory", "d:\\cruise\\data?\n", std::nullopt,
         "d:\\cruise\\data\\", 15, 0, 0},
        {"directory already ends in a backslash", "d:\\cruise\\data\\?\n", std::nullopt,
         "d:\\cruise\\data\\?", 15, 0, 0},
        {"text after the mark stays behind the directory", "d:\\x?junk\r\n", std::nullopt,
         "d:\\x\\junk", 5, 0, 0},
        {"no question mark", "d:\\cruise\\data\n", std::nullopt, "", 0, 0, 0},
        {"question mark first", "?d:\\x\n", std::nullopt, "", 0, 0, 0},
        {"only the first line counts", "\nd:\\x?\n", std::nullopt, "", 0, 0, 0},
        {"empty first place, valid second", "", "e:\\data?", "e:\\data\\", 8, 0, 0},
        {"missing first place, valid second", std::nullopt, "e:\\data?", "e:\\data\\", 8, 0, 0},
        {"both valid: the first place wins", "d:\\first?", "e:\\second?", "d:\\first\\", 9, 0, 0},
        {"a first line without a mark does not fall back", "d:\\first", "e:\\second?", "", 0, 0, 0},
        {"both valid: the first place wins", "d:\\first?", "e:\\second?", "d:\\first\\", 9, 0, 0},
        {"a first line without a mark does not fall back", "d:\\first", "e:\\second?", "", 0, 0, 0},
        {"both empty", "", "", "", 0, 0, 1},
        {"none at all", std::nullopt, std::nullopt, "", 0, 1, 0},
        {"mark beyond the 120 characters that count", std::string(125, 'a') + "?", std::nullopt, "",
         0, 0, 0},
        {"mark at character 120", std::string(119, 'a') + "?", std::nullopt,
         std::string(119, 'a') + "\\", 120, 0, 0},
        {"a first line of 100000 characters", std::string(100000, 'b') + "?\r\n", "e:\\x?", "", 0,
         0, 0},
        {"CR line ends only: the first line runs on to the final CR", "\rd:\\x?\rb\r", std::nullopt,
         "\rd:\\x\\\rb", 6, 0, 0},
        {"zero bytes are characters", std::string("d:\\\0x?\n", 7), std::nullopt,
         std::string("d:\\\0x\\", 6), 6, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one scratch directory and place() writes nothing for nullopt, so a file
        // left from the case before would be found. Removing a file that does not exist is no
        // error.
        fs::remove(root_ / "zeqdir.txt");
        fs::remove(root_ / "Users" / "Public" / "Documents" / "zeqdir.txt");
        place("zeqdir.txt", c.first);
        place(fs::path("Users") / "Public" / "Documents" / "zeqdir.txt", c.second);

        Text120 adir("stale");
        int len = 99;
        ErrorFlags ierror;
        // A new ErrorFlags holds zeros; starting from 1 shows that getdir clears both flags when
        // it does not set them.
        ierror(7) = 1;
        ierror(17) = 1;
        getdir(wkit::Files(drives_), adir, len, ierror);
        EXPECT_EQ(adir.trimmed(), c.adir);
        EXPECT_EQ(len, c.len);
        EXPECT_EQ(ierror(7), c.flag7);
        EXPECT_EQ(ierror(17), c.flag17);

        // The same contents as bytes in memory; a place without a file is a
        // reader that is not open.
        auto readerOf = [](const std::optional<std::string>& content) {
            // Empty content gives an open reader without a line, nullptr a reader that is not
            // open; the flags tell the two apart. The content comes by reference, so its bytes
            // belong to the case and outlast the readers.
            return content ? TextReader::fromBytes(*content) : TextReader(nullptr);
        };
        TextReader first = readerOf(c.first);
        TextReader second = readerOf(c.second);
        Text120 memAdir("stale");
        int memLen = 99;
        ErrorFlags memFlags;
        memFlags(7) = 1;
        memFlags(17) = 1;
        getdir(first, second, memAdir, memLen, memFlags);
        // Compared untrimmed, against the result of the file overload rather than the table.
        EXPECT_EQ(memAdir, adir);
        EXPECT_EQ(memLen, len);
        EXPECT_EQ(memFlags(7), c.flag7);
        EXPECT_EQ(memFlags(17), c.flag17);
    }
}

// A pointer file whose first line cannot be read counts as one that gives
// no line: at the first place the second is tried, at the second flag 17.
TEST(Getdir, APointerLineThatCannotBeReadCountsAsNone) {
    struct Case {
        const char* name;
        bool firstBroken;   // else empty
        bool secondBroken;  // else "e:\\data?"
        std::string adir;
        int len, flag17;
    };
    const Case cases[] = {
        {"first place unreadable: the second is used", true, false, "e:\\data\\", 8, 0},
        {"first place empty, second unreadable", false, true, "", 0, 1},
        {"both unreadable", true, true, "", 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Neither choice yields a first line, so the second reader decides the result in each row.
        TextReader first =
            c.firstBroken ? testsupport::brokenAfter("") : TextReader::fromBytes(""sv);
        TextReader second =
            c.secondBroken ? testsupport::brokenAfter("") : TextReader::fromBytes("e:\\data?"sv);
        Text120 adir("stale");
        int len = 99;
        ErrorFlags ierror;
        getdir(first, second, adir, len, ierror);
        EXPECT_EQ(adir.trimmed(), c.adir);
        EXPECT_EQ(len, c.len);
        // The flags start at 0 here, so this shows that a failed read does not raise flag 7, the
        // one for missing files.
        EXPECT_EQ(ierror(7), 0);
        EXPECT_EQ(ierror(17), c.flag17);
    }
}

}  // namespace
}  // namespace marlek
