/*
 * Runs winrdfl over drop files built in the test, one over the sample cruise, and compares the
 * resulting profile exactly. Most tests go through the fixture's read(), which writes the content
 * to a scratch file, reads it by name and again from memory, and requires both profiles to agree
 * before handing one back. The profiles start filled with marker characters, so a position that
 * the reader should leave alone shows up when it is overwritten. Tests on broken readers, missing
 * files and name offsets call winrdfl directly, since read() handles one fixed name and readable
 * content.
 */
#include "winrdfl.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "testsupport/brokenfile.h"
#include "testsupport/scratch.h"

namespace marlek {
namespace {

using namespace std::string_literals;
namespace fs = std::filesystem;

const std::string kHeader1 = "p131903 drop 007 01/03/19 05:14:00";  // 34 characters
// Fills positions 36 to 56 exactly, so nothing is padded or cut.
const std::string kHeader2 = "  33.551 241.797 #007";               // 21 characters
// Depth 5 in columns 1-3, temperature 14081 in columns 5-9, class 1 in column 11. The line ends
// there, so its flag reads as three blanks.
const std::string kLevel = "  5 14081 1";

// f1 of drop 7 of the "e" files: the directory and cruise name take the
// first 17 characters.
const Text120 kF1("c:\\cruise\\p131903e.007");
// The kind letter "e" is character 18 of kF1. A successful read copies characters 18 to 22,
// "e.007", into the label; a failed one copies 20 to 22, "007", after "no".
constexpr int kLenF1 = 17;

// The temperature scale, as the reader applies it: in single precision.
float scaled(float written) {
    // The tests compare floats with EXPECT_EQ, without a tolerance, so this must be the same
    // single-precision product as in the reader. Dividing by 1000 or writing 14.081F could differ
    // in the last bit.
    return written * 0.001F;
}

// The last line gets a line end too. A case that needs an unfinished last line appends it to the
// result by hand.
std::string join(const std::vector<std::string>& lines, std::string_view eol = "\r\n") {
    std::string s;
    for (const auto& l : lines) s += l + std::string(eol);
    return s;
}

// A drop file: the two header lines, then the level lines.
std::string dropFile(const std::vector<std::string>& levels) {
    // Two header lines come first, so level j is line j + 2 of the file.
    std::vector<std::string> lines = {kHeader1, kHeader2};
    lines.insert(lines.end(), levels.begin(), levels.end());
    return join(lines);
}

// count well-formed level lines, level j at depth j.
std::vector<std::string> levels(int count) {
    // Depth and temperature both tell which level was read: level 7 is "  7 19993 1". The modulo
    // keeps the depth within its three columns, so level 1000 is written with depth 0 and is
    // recognised by its temperature, 19000.
    std::vector<std::string> lines;
    for (int j = 1; j <= count; ++j) {
        char b[32];
        std::snprintf(b, sizeof b, "%3d %5d 1", j % 1000, 20000 - j);
        lines.push_back(b);
    }
    return lines;
}

// Exact equality of everything winrdfl sets. Levels are compared up to count only, because entries
// beyond it are not part of the profile: a failed read sets count to 0 but leaves the entries it
// had already filled.
bool sameProfile(const drop_profile& a, const drop_profile& b) {
    if (a.count != b.count || a.status != b.status || !(a.label == b.label) ||
        !(a.header == b.header))
        return false;
    for (int j = 1; j <= a.count; ++j) {
        const profile_levels& x = a.levels;
        const profile_levels& y = b.levels;
        if (x.depth(j) != y.depth(j) || x.temperature(j) != y.temperature(j) ||
            x.temperature2(j) != y.temperature2(j) || x.level_class(j) != y.level_class(j) ||
            !(x.level_flag(j) == y.level_flag(j)))
            return false;
    }
    return true;
}

// Gives each test its own scratch directory that stands for drive c, with the folder "cruise" that
// kF1 names.
class DropFile : public ::testing::Test {
  protected:
    DropFile() { fs::create_directory(scratch_.path() / "cruise"); }

    // Reads content from a real file named by kF1 and from bytes in memory;
    // both must give the same profile, which is returned. A label starts as
    // 25 letters, so that the positions not written show.
    std::unique_ptr<drop_profile> read(const std::string& content) {
        // The stream is a temporary, destroyed at the end of this statement, so the content is
        // flushed and the file closed before winrdfl opens it. Truncating matters because the
        // cases of one test reuse the same file.
        std::ofstream(scratch_.path() / "cruise" / "p131903e.007",
                      std::ios::binary | std::ios::trunc)
            << content;
        // Each read gets a new profile, so neither can pass on values that the other left.
        auto fromFile = fresh();
        winrdfl(files_, kF1.view(), *fromFile, kLenF1);
        auto fromBytes = fresh();
        TextReader in = TextReader::fromBytes(content);
        winrdfl(in, kF1.view(), *fromBytes, kLenF1);
        // EXPECT rather than ASSERT, since a fatal assertion cannot be used in a function that
        // returns a value. The caller still gets the file's profile and checks it.
        EXPECT_TRUE(sameProfile(*fromFile, *fromBytes))
            << "file: status " << fromFile->status << ", count " << fromFile->count
            << "; bytes: status " << fromBytes->status << ", count " << fromBytes->count;
        return fromFile;
    }

    // The letters name the label positions: "E" stands at 5 and "I" at 9, the range winrdfl
    // writes. The "#" marks likewise show header positions 57 to 60, which no line fills.
    static std::unique_ptr<drop_profile> fresh() {
        auto p = std::make_unique<drop_profile>();
        p->label.assign("ABCDEFGHIJKLMNOPQRSTUVWXY");
        p->header.assign(std::string(60, '#'));
        return p;
    }

    // Must stay declared before files_, whose initialiser asks it for the path; members are
    // initialised in order of declaration.
    testsupport::ScratchDir scratch_{"winrdfl"};
    wkit::Files files_{[this] {
        wkit::DriveMap drives;
        drives.setRoot('c', scratch_.path());
        return drives;
    }()};
};

// The label as read: positions 1-4 and 10-25 untouched.
std::string label(std::string_view five) {
    // label("no007") gives "ABCDno007JKLMNOPQRSTUVWXY": the five characters replace "EFGHI".
    return "ABCD" + std::string(five) + "JKLMNOPQRSTUVWXY";
}

TEST_F(DropFile, ReadsTheColumnsOfALevelLine) {
    struct Case {
        const char* name;
        std::string line;
        float depth, temperature, second;
        int level_class;
        std::string flag;
    };
    // Fields are cut by column, not by separators. In "150 1234567 1" columns 5-9 give 12345, the
    // 6 falls in skipped column 10, the 7 becomes the class, and the final 1 lands in column 13,
    // the first flag character. Blanks inside a number are dropped, so "1 5" is depth 15, and an
    // all-blank field is zero.
    const Case cases[] = {
        {"class 2", "150 12345 2    ", -150.0F, scaled(12345), scaled(12345), 2, "   "},
        {"class 5 reads the second temperature", "150 12345 5    12250", -150.0F, scaled(12345),
         scaled(12250), 5, "   "},
        {"class 5 with blank second temperature", "150 12345 5        ", -150.0F, scaled(12345),
         0.0F, 5, "   "},
        {"other classes do not read columns 16-20", "150 12345 2    x y z", -150.0F, scaled(12345),
         scaled(12345), 2, "   "},
        {"negative temperature", "150 -1234 1", -150.0F, scaled(-1234), scaled(-1234), 1, "   "},
        {"a written point is scaled too", "150  12.5 1", -150.0F, scaled(12.5F), scaled(12.5F), 1,
         "   "},
        {"a depth with a point", "1.5 12345 1", -1.5F, scaled(12345), scaled(12345), 1, "   "},
        {"blanks inside the fields", "1 5 1 2 3 1", -15.0F, scaled(123), scaled(123), 1, "   "},
        {"a blank line is a level", "", -0.0F, 0.0F, 0.0F, 0, "   "},
        {"flag as it stands", "  5 14081 1 a c", -5.0F, scaled(14081), scaled(14081), 1, "a c"},
        {"zero bytes in the flag", "  5 14081 1 \0x\0"s, -5.0F, scaled(14081), scaled(14081), 1,
         "\0x\0"s},
        {"zero bytes in skipped columns",
         "  5\0"
         "14081\0"
         "1\0"s,
         -5.0F, scaled(14081), scaled(14081), 1, "   "},
        {"a short line is blank-padded", "  5 14081 5 ab", -5.0F, scaled(14081), 0.0F, 5, "ab "},
        {"columns after 20 are ignored", "  5 14081 5 ab 1225099x", -5.0F, scaled(14081),
         scaled(12250), 5, "ab "},
        {"a level line of 100000 characters", "  5 14081 1" + std::string(99989, 'x'), -5.0F,
         scaled(14081), scaled(14081), 1, "xxx"},
        {"a 7-digit temperature spills into the class column", "150 1234567 1", -150.0F,
         scaled(12345), scaled(12345), 7, "1  "},
        {"a 4-digit depth spills into the skipped column", "1500 2345 1", -150.0F, scaled(2345),
         scaled(2345), 1, "   "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The good line after the tested one shows that a strange but readable line neither ends
        // the reading nor shifts the next level.
        const auto p = read(dropFile({c.line, kLevel}));
        ASSERT_EQ(p->status, kReadOk);
        ASSERT_EQ(p->count, 2);  // and the reading goes on
        const profile_levels& lv = p->levels;
        EXPECT_EQ(lv.depth(1), c.depth);
        EXPECT_EQ(lv.temperature(1), c.temperature);
        EXPECT_EQ(lv.temperature2(1), c.second);
        EXPECT_EQ(lv.level_class(1), c.level_class);
        EXPECT_EQ(lv.level_flag(1).str(), c.flag);
        EXPECT_EQ(lv.depth(2), -5.0F);
        EXPECT_EQ(lv.temperature(2), scaled(14081));
        EXPECT_EQ(p->label.str(), label("e.007"));
    }
}

// Three outcomes are told apart. The end of the file, the 1000th level or an unreadable class ends
// the reading normally and keeps the levels before it; an end within the two header lines gives
// kReadHeaderEnded; an unreadable depth or temperature gives kReadFailed and no levels.
TEST_F(DropFile, HowTheReadingEnds) {
    // The files that stop at the tenth line (level 8), with levels 1 to 7
    // well formed before it.
    auto stoppingAt8 = [](std::string eighth) {
        auto l = levels(12);
        // Index 7 is level 8. If the reading stops normally there, the count is 7; if the line is
        // accepted, all 12 levels are read.
        l[7] = std::move(eighth);
        return dropFile(l);
    };
    struct Case {
        const char* name;
        std::string content;
        int status, count;
    };
    // The class column is the exception among the number fields: "  8 12345 x" keeps levels 1 to 7
    // with kReadOk, while " 8x 12345 1" loses them all. With bare CRs between the lines the whole
    // text counts as one line, so the second header line is missing.
    const Case cases[] = {
        {"exactly two lines", join({kHeader1, kHeader2}), kReadOk, 0},
        {"two lines, the second without a line end", kHeader1 + "\r\n" + kHeader2, kReadOk, 0},
        {"one line", join({kHeader1}), kReadHeaderEnded, 0},
        {"empty file", "", kReadHeaderEnded, 0},
        {"26 levels", dropFile(levels(26)), kReadOk, 26},
        {"the last level without a line end", dropFile(levels(3)) + "  9 10000 1", kReadOk, 4},
        {"LF line ends", join({kHeader1, kHeader2, kLevel, kLevel}, "\n"), kReadOk, 2},
        {"1000 levels", dropFile(levels(1000)), kReadOk, 1000},
        {"1005 levels: the rest is not read", dropFile(levels(1005)), kReadOk, 1000},
        {"a faulty line after the 1000th is not read", dropFile(levels(1000)) + "abc defgh i\r\n",
         kReadOk, 1000},
        {"a letter in the class column", stoppingAt8("  8 12345 x"), kReadOk, 7},
        {"a zero byte in the class column", stoppingAt8("  8 12345 \0"s), kReadOk, 7},
        {"a sign alone in the class column", stoppingAt8("  8 12345 -"), kReadOk, 7},
        {"a letter in the depth columns", stoppingAt8(" 8x 12345 1"), kReadFailed, 0},
        {"a zero byte in the depth columns", stoppingAt8("\0 8 12345 1"s), kReadFailed, 0},
        {"a letter in the temperature columns", stoppingAt8("  8 123x5 1"), kReadFailed, 0},
        {"a zero byte in the temperature columns",
         stoppingAt8("  8 12\0"
                     "45 1"s),
         kReadFailed, 0},
        {"1E400 in the temperature columns", stoppingAt8("  8 1E400 1"), kReadFailed, 0},
        {"-1D99 in the depth columns", stoppingAt8("-1D99 1 1"), kReadFailed, 0},
        {"a letter in the second temperature of a class-5 line",
         stoppingAt8("  8 12345 5    12x45"), kReadFailed, 0},
        {"the same on a class-2 line is not read", stoppingAt8("  8 12345 2    12x45"), kReadOk,
         12},
        {"a header line of 100000 characters",
         join({std::string(100000, 'h'), kHeader2}) + join(levels(3)), kReadOk, 3},
        {"a level line of 100000 letters", stoppingAt8(std::string(100000, 'x')), kReadFailed, 0},
        {"CR line ends only: one line", join({kHeader1, kHeader2, kLevel, kLevel}, "\r"),
         kReadHeaderEnded, 0},
        {"CR line ends in the levels: one level line",
         join({kHeader1, kHeader2}) + join({kLevel, kLevel, kLevel}, "\r"), kReadOk, 1},
        {"zero bytes only", std::string(300, '\0'), kReadHeaderEnded, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto p = read(c.content);
        EXPECT_EQ(p->status, c.status);
        EXPECT_EQ(p->count, c.count);
        // The label follows the status, not the count: a file of two header lines has no levels
        // but is still labelled "e.007".
        EXPECT_EQ(p->label.str(), label(c.status == kReadOk ? "e.007" : "no007"));
    }
}

TEST_F(DropFile, AFinalCrEndsTheLastLine) {
    // Levels 1 and 2 well formed, then the last line as the case gives it.
    struct Case {
        const char* name;
        std::string tail;
        int status, count;
        float temperature2;  // of level 3
        std::string flag;    // of level 3
    };
    // In the third case the CR stands in column 20, the last of the second temperature; it has to
    // be taken off as a line end for 1225 to be read. In the fourth it is not the last byte, so it
    // stays in the temperature field and the read fails.
    const Case cases[] = {
        {"a stray CR after the last CR LF: a blank level", "\r", kReadOk, 3, 0.0F, "   "},
        {"a bare CR after a short flag", "  3 19997 1 ab\r", kReadOk, 3, scaled(19997), "ab "},
        {"a bare CR inside the second temperature", "  3 19997 5    1225\r", kReadOk, 3,
         scaled(1225), "   "},
        {"a CR before the last byte stays a character", "  3 1999\r7 1", kReadFailed, 0, 0.0F, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto p = read(dropFile(levels(2)) + c.tail);
        EXPECT_EQ(p->status, c.status);
        EXPECT_EQ(p->count, c.count);
        // A wrong count has been reported already, and a count of 0 leaves no levels to look at.
        if (p->count != c.count || c.count == 0) continue;
        const profile_levels& lv = p->levels;
        EXPECT_EQ(lv.depth(2), -2.0F);  // no level is lost
        EXPECT_EQ(lv.temperature(2), scaled(19998));
        EXPECT_EQ(lv.temperature2(3), c.temperature2);
        EXPECT_EQ(lv.level_flag(3).str(), c.flag);
    }
}

TEST_F(DropFile, TheThousandthLevelIsReadAndNoFurther) {
    const auto p = read(dropFile(levels(1005)));
    ASSERT_EQ(p->count, 1000);
    // 20000 - 1000: the last entry holds level 1000 itself, not one of the five lines after it.
    EXPECT_EQ(p->levels.temperature(1000), scaled(19000));
}

// A file whose reading breaks off, in a header line or among the levels:
// nothing of it is kept.
TEST_F(DropFile, AFileWhoseReadingBreaksOffHasNoLevels) {
    const std::vector<std::string> served = {"", kHeader1 + "\r\n",
                                             join({kHeader1, kHeader2, kLevel, kLevel})};
    for (const auto& bytes : served) {
        SCOPED_TRACE(std::to_string(bytes.size()) + " bytes before the break");
        auto p = fresh();
        TextReader in = testsupport::brokenAfter(bytes);
        winrdfl(in, kF1.view(), *p, kLenF1);
        EXPECT_EQ(p->status, kReadFailed);
        EXPECT_EQ(p->count, 0);
        EXPECT_EQ(p->label.str(), label("no007"));
    }
}

TEST_F(DropFile, HeaderTakesTheFirstCharactersOfBothLines) {
    const auto p = read(join({std::string(34, 'a') + "bcdef", "0123456789"}));
    EXPECT_EQ(p->header.str(), std::string(34, 'a') + "b" + "0123456789" + std::string(11, ' ') +
                                   "####");  // positions 57-60 untouched
    const auto q = read(join({"short", std::string(21, 'x') + "yz"}));
    EXPECT_EQ(q->header.str(), "short" + std::string(30, ' ') + std::string(21, 'x') + "####");
}

TEST_F(DropFile, AMissingFileHasNoLevels) {
    auto p = fresh();
    // The number in the label comes from the name, so it is there even when no file could be
    // opened.
    winrdfl(files_, Text120("c:\\cruise\\p131903s.042").view(), *p, kLenF1);
    EXPECT_EQ(p->status, kReadFailed);
    EXPECT_EQ(p->count, 0);
    EXPECT_EQ(p->label.str(), label("no042"));

    fs::create_directory(scratch_.path() / "cruise" / "p131903s.043");  // a folder
    winrdfl(files_, Text120("c:\\cruise\\p131903s.043").view(), *p, kLenF1);
    EXPECT_EQ(p->status, kReadFailed);
    EXPECT_EQ(p->label.str(), label("no043"));

    // A reader with nothing open takes the same path as a missing file.
    TextReader closed(nullptr);
    winrdfl(closed, kF1.view(), *p, kLenF1);
    EXPECT_EQ(p->status, kReadFailed);
    EXPECT_EQ(p->label.str(), label("no007"));
}

TEST_F(DropFile, AFailureDiscardsTheLevelsOfAnEarlierRead) {
    auto p = fresh();
    const std::string five = dropFile(levels(5));
    TextReader good = TextReader::fromBytes(five);
    winrdfl(good, kF1.view(), *p, kLenF1);
    ASSERT_EQ(p->count, 5);
    // The first level is good and the second has a letter in its depth, so the failure comes after
    // a level was stored. The count must be 0, neither 1 nor the 5 of the earlier read.
    const std::string faulty = dropFile({kLevel, "  x 12345 1"});
    TextReader bad = TextReader::fromBytes(faulty);
    winrdfl(bad, kF1.view(), *p, kLenF1);
    EXPECT_EQ(p->status, kReadFailed);
    EXPECT_EQ(p->count, 0);
    // The next read of the same profile starts afresh.
    TextReader again = TextReader::fromBytes(five);
    winrdfl(again, kF1.view(), *p, kLenF1);
    EXPECT_EQ(p->status, kReadOk);
    EXPECT_EQ(p->count, 5);
}

TEST_F(DropFile, ArchivePathsAndOddNameOffsets) {
    // A 36-character archive path: its kind letter at position 32.
    const std::string archive = "c:\\xbt-archive\\i15\\0307\\i150703e.012";
    ASSERT_EQ(archive.size(), 36U);
    struct Case {
        const char* name;
        std::string file;  // the name handed to the reader
        int offset;
        bool exists;
        std::string five;  // label positions 5 to 9
    };
    // Positions outside the name read as blanks. With offset 33 a good read takes characters 34 to
    // 38, "012" and two blanks; a failed one takes 36 to 38, which leaves "no2  ". With offset -3
    // a good read takes positions -2 to 2, three blanks and "c:". The extreme offsets need the sum
    // done in 64 bits, as adding to INT_MAX would overflow an int.
    const Case cases[] = {
        {"archive path, read", archive, 31, true, "e.012"},
        {"archive path, missing", archive, 31, false, "no012"},
        {"offset past the name", archive, 40, true, "     "},
        {"offset past the name, missing", archive, 40, false, "no   "},
        {"offset running off the end", archive, 33, true, "012  "},
        {"offset running off the end, missing", archive, 33, false, "no2  "},
        {"negative offset", archive, -3, true, "   c:"},
        {"negative offset, missing", archive, -3, false, "no c:"},
        {"largest offset", archive, INT_MAX, true, "     "},
        {"largest offset, missing", archive, INT_MAX, false, "no   "},
        {"least offset", archive, INT_MIN, true, "     "},
        {"least offset, missing", archive, INT_MIN, false, "no   "},
        {"an empty name", "", 0, false, "no   "},
    };
    const std::string content = join({kHeader1, kHeader2, kLevel});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto p = fresh();
        if (c.exists) {
            // The content comes from memory and the name serves only for the label, so the archive
            // path need not exist on disk.
            TextReader in = TextReader::fromBytes(content);
            winrdfl(in, c.file, *p, c.offset);
        } else {
            // The fixture creates no archive folders, so opening the path fails.
            winrdfl(files_, c.file, *p, c.offset);
        }
        EXPECT_EQ(p->label.str(), label(c.five));
        EXPECT_EQ(p->status, c.exists ? kReadOk : kReadFailed);
    }
}

TEST(DropFileSample, ReadsTheSampleCruise) {
    // Drive c now stands for the sample directory of the source tree, so this test needs no
    // fixture. The cruise folder is one character longer than in kF1, hence the offset of 18.
    wkit::DriveMap drives;
    drives.setRoot('c', fs::path(MARLEK_SOURCE_DIR) / "sample");
    auto p = std::make_unique<drop_profile>();
    // The cruise's f1, blank-padded to 120 characters.
    winrdfl(wkit::Files(drives), Text120("c:\\p131903\\p131903e.001").view(), *p, 18);
    EXPECT_EQ(p->status, kReadOk);
    EXPECT_EQ(p->count, 26);
    EXPECT_EQ(p->label.sub(5, 5), "e.001");
    EXPECT_EQ(p->header.head(56), "p131903 drop 001 01/03/19 05:14:00   33.551 241.797 #001");
    EXPECT_EQ(p->levels.depth(1), -5.0F);
    EXPECT_EQ(p->levels.temperature(1), scaled(14081));
    EXPECT_EQ(p->levels.level_class(1), 1);
}

}  // namespace
}  // namespace marlek
