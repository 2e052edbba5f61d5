/*
 * Checks the converter from two ends: small hand-made sources whose output is compared byte for
 * byte with files written out here, and the committed sample and archive, read back column by
 * column. Fixture text goes through parseSource, the drops through buildCruise or buildArchive,
 * and the resulting File lists are compared in memory or written below a temporary folder by
 * writeCruise, writeArchive, layoutDrives and run. Tests that make the committed data again need
 * the real source file and skip without it; those that read it back need only the committed
 * folders. Failure cases are tables of bad input with a fragment of the expected message, so
 * rewording a message in the converter means changing its fragment here.
 */
#include "convert.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "subroutines/numfield.h"

namespace xbtsample {
namespace {

namespace fs = std::filesystem;

// MARLEK_SOURCE_DIR must be defined by the build as a string; the paths below hang on it, so the
// tests do not depend on the working directory.
const fs::path kSource = MARLEK_SOURCE_DIR;
// Lies outside the source tree and may be absent, which is why its users test for it first and
// skip.
const fs::path kRealInput = kSource / "../shared/data/real/sio-p131903/p131903a.10";
const fs::path kSample = kSource / "sample/p131903";
const fs::path kArchive = kSource / "sample/xbt-archive";

// 90 values in the source layout, twelve to a line: the given ones, then -999.
std::string values(std::vector<int> given) {
    // Pads a short list at the bottom with kNoData and would cut one longer than 90, so the text
    // holds exactly one drop's worth of values.
    given.resize(kBins, kNoData);
    std::string out;
    for (std::size_t k = 0; k < given.size(); ++k) {
        // Six columns and the closing NUL fit in 8 bytes. A value of more than seven characters
        // would be cut by snprintf.
        char item[8];
        std::snprintf(item, sizeof item, "%6d", given[k]);
        out += item;
        if (k % 12 == 11 || k + 1 == given.size()) out += '\n';
    }
    return out;
}

// The two headers are one second apart across the end of a month, and their drop numbers, 007 and
// 008, differ from their positions 1 and 2, so a mix-up of source number and position shows in the
// output.
const std::string kHeader1 = "   -0.512  180.000 31/03/19 23:59:59 007\n";
const std::string kHeader2 = "  -61.250  359.999 01/04/19 00:00:00 008\n";
// Drop 1 has a gap of three bins; drop 2 is three bins deep and below zero.
const std::string kValues1 = values({21000, 20950, -999, -999, -999, 20500, 19876});
// The values fill bins 0 to 2, so the levels lie at 5, 15 and 25 m; the negative ones test the
// sign in the temperature column.
const std::string kValues2 = values({1500, -1234, -1800});
// Strings at namespace scope are initialised in the order they are written, so the headers and
// values used here have to stay above this line.
const std::string kFixture = "  2\n" + kHeader1 + kValues1 + kHeader2 + kValues2;

// Between them the marks try each kind of change: a class with a second temperature and no flag, a
// flag with the class kept, and both class and flag. The first covers 5 to 15 m with both ends
// included, so 21000 and 20950 gain 21500 and 21450.
constexpr Mark kFixtureMarks[] = {
    {1, 5, 15, 5, "", 500},
    {1, 55, 55, 0, "WS", 0},
    {2, 25, 25, 4, "SP", 0},
};

// Reads in binary so that CR LF survives on any platform. A file that cannot be opened gives an
// empty string, not an error, so callers notice a missing file only through a comparison or a line
// count.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Lines of a CR LF file; a line without its CR fails the test.
std::vector<std::string> crlfLines(const std::string& text, const std::string& what) {
    // A bad line is reported and still returned, so the caller's own checks go on. Empty text
    // gives no lines and no failure; callers therefore assert the number of lines before they
    // index into the result.
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        EXPECT_TRUE(!line.empty() && line.back() == '\r') << what << " line " << lines.size() + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    // getline returns a last line without its LF just like a complete one, so the missing line end
    // has to be looked for in the whole text.
    EXPECT_TRUE(text.empty() || text.back() == '\n') << what << " ends inside a line";
    return lines;
}

// Gives each test a new folder of its own below the system's temporary folder and removes it
// afterwards, whatever the test left there.
class SampleFiles : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp replaces the six X in place, so the pattern must end in them and be a writable
        // string; dir_ takes the finished name only once the folder exists.
        std::string pattern = (fs::temp_directory_path() / "xbtsample-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    // remove_all deletes a symbolic link itself and not what it points to, so the links some tests
    // make here do no harm to their targets.
    void TearDown() override { fs::remove_all(dir_); }
    // Makes the parent folders as needed and replaces earlier contents. The stream writes through
    // a link, so put must not be used on a path that has been turned into one.
    static void put(const fs::path& path, const std::string& text) {
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    fs::path dir_;
};

// Fixes every byte of a cruise folder, including the padding of the columns. Bins 2 to 4 of drop 1
// hold no data, so its levels jump from 15 to 55 m, and the marks show in the e files while the s
// files keep class 1 and no flag.
TEST(BuildCruise, FixtureGivesTheGoldenFiles) {
    const std::vector<File> files = buildCruise(parseSource(kFixture), "demo1", kFixtureMarks);
    // Vectors compare in order, so this also fixes the name order of the files. In stations.dat
    // the depth is that of the last level with data: the seventh value of drop 1 is bin 6, 10 * 6
    // + 5 = 65 m, and the third of drop 2 gives 25 m.
    const std::vector<File> expected = {
        {"control.dat",
         "Ship Name =not recorded\r\n"
         "Cruise Name =demo1\r\n"
         "Operator Name =xbtsample\r\n"
         "Max Ship Speed =30.0\r\n"
         "Auto Launcher Sequence =1 2 3 4 5 6 7 8 9 10 11 12\r\n"
         "Max Plot  Temp =30.0\r\n"
         "Min Plot Temp =0.0\r\n"
         "Max Minutes to Dead Reakon =60\r\n"
         "Max min duration between drops =-90\r\n"
         "Empty Launcher Reload Alarm Time =15\r\n"
         "Max Displacement =450\r\n"
         "Max Rms Displacement =110\r\n"
         "Min dtdz =-0.011\r\n"
         "Min dtdz Displacement Test =0.0005\r\n"
         "Max Delta =4.6\r\n"
         "Max 700m Delta =0.8\r\n"
         "Check Profile Depth =700\r\n"
         "Min Plot  Temp =0.0\r\n"},
        {"demo1e.001",
         "demo1 drop 001 31/03/19 23:59:59\r\n"
         "  -0.512 180.000 #007\r\n"
         "  5 21000 5    21500\r\n"
         " 15 20950 5    21450\r\n"
         " 55 20500 1 WS      \r\n"
         " 65 19876 1         \r\n"},
        {"demo1e.002",
         "demo1 drop 002 01/04/19 00:00:00\r\n"
         " -61.250 359.999 #008\r\n"
         "  5  1500 1         \r\n"
         " 15 -1234 1         \r\n"
         " 25 -1800 4 SP      \r\n"},
        {"demo1s.001",
         "demo1 drop 001 31/03/19 23:59:59\r\n"
         "  -0.512 180.000 #007\r\n"
         "  5 21000 1         \r\n"
         " 15 20950 1         \r\n"
         " 55 20500 1         \r\n"
         " 65 19876 1         \r\n"},
        {"demo1s.002",
         "demo1 drop 002 01/04/19 00:00:00\r\n"
         " -61.250 359.999 #008\r\n"
         "  5  1500 1         \r\n"
         " 15 -1234 1         \r\n"
         " 25 -1800 1         \r\n"},
        {"stations.dat",
         "   1     1        31 03 19 23 59 59   -0.512  180.000  65    0     0\r\n"
         "   2     1        01 04 19 00 00 00  -61.250  359.999  25    0     0\r\n"},
    };
    EXPECT_EQ(files, expected);

    // A source written on Windows, with blank lines about, reads the same.
    std::string windows;
    // Turns each LF into CR LF and adds one blank line before the count and two after the last
    // drop, so the count is no longer on the first line of the text.
    for (char c : "\n" + kFixture + "\n\n")
        windows += c == '\n' ? std::string("\r\n") : std::string(1, c);
    EXPECT_EQ(buildCruise(parseSource(windows), "demo1", kFixtureMarks), expected);
}

// Names and marks are refused by buildCruise, before anything could be written. The name of eight
// characters is one over kMaxCruiseName: with its e or s it would have nine before the dot. The
// mark from 25 to 45 m covers just the three bins without data.
TEST(BuildCruise, RejectsWhatCannotBeWritten) {
    const std::vector<Drop> drops = parseSource(kFixture);
    const struct {
        const char* what;
        std::string cruise;
        std::vector<Mark> marks;
        std::string message;
    } cases[] = {
        {"empty name", "", {}, "cruise name ''"},
        {"name too long for 8.3", "p1319031", {}, "cruise name 'p1319031'"},
        {"name with a path", "../x", {}, "cruise name '../x'"},
        {"mark beyond the cruise", "demo1", {{3, 5, 5, 2, "", 0}}, "the cruise has 2 drops"},
        {"mark in a gap", "demo1", {{1, 25, 45, 2, "", 0}}, "drop 1 at 25-45 m matches no level"},
    };
    // ADD_FAILURE is reached only when nothing was thrown. It records the failure and lets the
    // loop go on to the next case; an exception of another type than Error is not caught here and
    // ends the test.
    for (const auto& c : cases) {
        try {
            buildCruise(drops, c.cruise, c.marks);
            ADD_FAILURE() << c.what << ": no error";
        } catch (const Error& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos)
                << c.what << ": " << e.what();
        }
    }
}

// Each case spoils one thing in an otherwise good source, so the message found belongs to that
// fault. Where a fragment holds a line number, it also checks the parser's counting of lines.
TEST(ParseSource, NamesTheLineOfGarbledInput) {
    const auto withHeader1 = [](const std::string& header) {
        return "  2\n" + header + "\n" + kValues1 + kHeader2 + kValues2;
    };
    // A full line of values is 12 * 6 characters and its LF, 73 in all, so the line ends sit at
    // 72, 145 and 218. The search from 150 finds the third, which leaves 3 * 12 = 36 values.
    std::string shortDrop = kValues1.substr(0, kValues1.find('\n', 150) + 1);  // 36 values
    const struct {
        const char* what;
        std::string text;
        std::string message;
    } cases[] = {
        {"four header items", withHeader1("  -0.512  180.000 31/03/19 007"),
         "line 2: drop 1: a drop header has 5 items"},
        {"latitude not a number", withHeader1("  -0.5x2  180.000 31/03/19 23:59:59 007"),
         "latitude '-0.5x2'"},
        {"latitude beyond a pole", withHeader1("  90.001  180.000 31/03/19 23:59:59 007"),
         "latitude '90.001'"},
        {"longitude west of 0", withHeader1("  -0.512   -1.000 31/03/19 23:59:59 007"),
         "longitude '-1.000'"},
        {"longitude past 360", withHeader1("  -0.512  360.500 31/03/19 23:59:59 007"),
         "longitude '360.500'"},
        {"no such day", withHeader1("  -0.512  180.000 30/02/19 23:59:59 007"), "date '30/02/19'"},
        {"one-digit date", withHeader1("  -0.512  180.000 1/3/19 23:59:59 007"), "date '1/3/19'"},
        {"hour 24", withHeader1("  -0.512  180.000 31/03/19 24:00:00 007"), "time '24:00:00'"},
        {"minute 60", withHeader1("  -0.512  180.000 31/03/19 23:60:00 007"), "time '23:60:00'"},
        {"drop not a number", withHeader1("  -0.512  180.000 31/03/19 23:59:59 x07"),
         "drop number 'x07'"},
        {"empty file", "", "the file is empty"},
        {"count not a number", "two\n" + kHeader1 + kValues1,
         "line 1: expected the number of drops"},
        {"fewer than 90 values", "  2\n" + kHeader1 + shortDrop + kHeader2 + kValues2,
         "line 6: drop 1 has only 36 of 90 temperatures: '-61.250' is not a temperature"},
        {"more than 90 values",
         "  1\n" + kHeader1 + kValues1.substr(0, kValues1.size() - 1) + "  -999\n",
         "line 10: drop 1 has more than 90 temperatures"},
        {"file cut inside a drop", "  2\n" + kHeader1 + kValues1 + kHeader2 + shortDrop,
         "the file ends inside drop 2: 36 of 90"},
        {"fewer drops than announced", "  3\n" + kHeader1 + kValues1 + kHeader2 + kValues2,
         "the file ends after 2 drops; line 1 announces 3"},
        {"more drops than announced", "  1\n" + kHeader1 + kValues1 + kHeader2 + kValues2,
         "line 11: more drops than the 1"},
        {"implausible temperature", "  1\n" + kHeader1 + values({21000, 45000}),
         "line 3: drop 1: temperature 45000"},
    };
    for (const auto& c : cases) {
        try {
            parseSource(c.text);
            ADD_FAILURE() << c.what << ": no error";
        } catch (const Error& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos)
                << c.what << ": " << e.what();
        }
    }
}

// The name ends at the first dot, so the folder and the extension do not matter. The last case
// shows that a letter at the end is not always dropped: "cruise" stays whole.
TEST(CruiseName, IsTheFileNameLessItsVersionLetter) {
    EXPECT_EQ(cruiseNameFrom("/data/p131903a.10"), "p131903");
    EXPECT_EQ(cruiseNameFrom("p131903.10"), "p131903");
    EXPECT_EQ(cruiseNameFrom("cruise"), "cruise");
}

// Makes the sample again from the real source with the same steps and marks, so a change in the
// converter's output or in demoMarks() fails here until the committed files are made anew.
TEST(RealCruise, ConvertsToTheCommittedSample) {
    if (!fs::is_regular_file(kRealInput)) GTEST_SKIP() << "no " << kRealInput;
    const std::vector<File> files =
        buildCruise(parseSource(readFile(kRealInput)), cruiseNameFrom(kRealInput), demoMarks());
    std::vector<std::string> committed;
    for (const fs::directory_entry& e : fs::directory_iterator(kSample))
        committed.push_back(e.path().filename().string());
    // A directory is listed in no particular order, while buildCruise returns its files by name,
    // so only the listing needs sorting. The comparison below also fails for a file left over in
    // the sample folder.
    std::sort(committed.begin(), committed.end());
    std::vector<std::string> names;
    for (const File& f : files) names.push_back(f.name);
    ASSERT_EQ(names, committed);
    // Compares with EXPECT_TRUE so that a difference prints the file's name and not both contents.
    for (const File& f : files)
        EXPECT_TRUE(f.contents == readFile(kSample / f.name)) << f.name << " differs";
}

// Reads the committed sample back column by column with the viewer's own field
// rules, independently of the writer, and looks for every demonstration mark.
TEST(CommittedSample, FollowsTheFileLayouts) {
    using marlek::readIntField;
    using marlek::readRealField;
    // Columns count from 1, as in the viewer's field functions. all_of is true for an empty range,
    // so a field without any characters would pass as blank; the line lengths are therefore
    // checked separately.
    const auto blank = [](const std::string& line, int col, int width) {
        const std::string_view f = marlek::fieldColumns(line, col, width);
        return std::all_of(f.begin(), f.end(), [](char c) { return c == ' '; });
    };

    const std::vector<std::string> control =
        crlfLines(readFile(kSample / "control.dat"), "control.dat");
    ASSERT_EQ(control.size(), 18U);
    for (const std::string& line : control) {
        EXPECT_LE(line.size(), 72U) << line;
        EXPECT_NE(line.find(" ="), std::string::npos) << line;
    }
    // Found by position, not by key: the cruise name has to be on the second line and the operator
    // on the third.
    EXPECT_EQ(control[1], "Cruise Name =p131903");
    EXPECT_FALSE(control[2].starts_with("Operator Name =debug"));

    const std::vector<std::string> stations =
        crlfLines(readFile(kSample / "stations.dat"), "stations.dat");
    ASSERT_EQ(stations.size(), 249U);
    std::set<int> classes;
    std::set<std::string> flags;
    for (int n = 1; n <= 249; ++n) {
        // Record n stands at index n - 1, and the check of its drop number below requires the
        // records to be numbered from 1 without a gap.
        const std::string& s = stations[static_cast<std::size_t>(n - 1)];
        std::int32_t drop = 0, type = 0, day = 0, month = 0, year = 0, hh = 0, mm = 0, ss = 0;
        std::int32_t deepest = 0, spare1 = 0, spare2 = 0;
        float lat = 0, lon = 0;
        // Columns and widths of a station record, counted from 1. ASSERT ends the whole test at
        // the first record that cannot be read, since the values checked below would mean nothing.
        ASSERT_TRUE(readIntField(s, 2, 3, drop) && readIntField(s, 9, 2, type) &&
                    readIntField(s, 19, 2, day) && readIntField(s, 22, 2, month) &&
                    readIntField(s, 25, 2, year) && readIntField(s, 28, 2, hh) &&
                    readIntField(s, 31, 2, mm) && readIntField(s, 34, 2, ss) &&
                    readRealField(s, 36, 9, 3, lat) && readRealField(s, 45, 9, 3, lon) &&
                    readIntField(s, 54, 4, deepest) && readIntField(s, 58, 5, spare1) &&
                    readIntField(s, 63, 6, spare2))
            << s;
        // These gaps and the fields above together cover columns 1 to 68, so a value that strays
        // out of its field by one column is noticed.
        EXPECT_TRUE(blank(s, 1, 1) && blank(s, 5, 4) && blank(s, 11, 8) && blank(s, 21, 1) &&
                    blank(s, 24, 1) && blank(s, 27, 1) && blank(s, 30, 1) && blank(s, 33, 1))
            << s;
        EXPECT_EQ(s.size(), 68U);
        EXPECT_EQ(drop, n);
        EXPECT_EQ(type, 1);
        EXPECT_TRUE(day >= 1 && day <= 14 && month == 3 && year == 19) << s;
        EXPECT_TRUE(hh < 24 && mm < 60 && ss < 60) << s;
        // The longitudes run past 180 without a break because they are counted from 0 to 360
        // degrees east; a western position written as a negative number would fail here.
        EXPECT_TRUE(lat >= -38 && lat <= 34 && lon >= 176 && lon <= 243) << s;

        char name[16];
        std::snprintf(name, sizeof name, "p131903e.%03d", n);
        const std::vector<std::string> e = crlfLines(readFile(kSample / name), name);
        // The cruise name takes indexes 0 to 6, so index 7 is the letter that tells the two files
        // of a drop apart. The e file has been read by now, so the buffer can be reused.
        name[7] = 's';
        const std::vector<std::string> sent = crlfLines(readFile(kSample / name), name);
        // Equal lengths allow sent[k] to be indexed along with e[k] below. At least three lines
        // means two header lines and one level, which also catches a missing file, since that
        // reads as empty.
        ASSERT_EQ(e.size(), sent.size()) << name;
        ASSERT_GE(e.size(), 3U) << name;
        EXPECT_EQ(e[0], sent[0]);
        EXPECT_EQ(e[1], sent[1]);
        EXPECT_LE(e[0].size(), 35U);
        EXPECT_LE(e[1].size(), 21U);
        // Starting from 0 requires the first depth to be positive too, and after the loop this
        // holds the depth of the last level for the comparison with the station record.
        std::int32_t previous = 0;
        for (std::size_t k = 2; k < e.size(); ++k) {
            const std::string& l = e[k];
            std::int32_t depth = 0, temp = 0, cls = 0, second = 0;
            // The length is tested first, so the later columns are known to exist. The second
            // temperature is read on every line although it is blank on most, so readIntField has
            // to accept a blank field.
            ASSERT_TRUE(l.size() == 20 && readIntField(l, 1, 3, depth) &&
                        readIntField(l, 5, 5, temp) && readIntField(l, 11, 1, cls) &&
                        readIntField(l, 16, 5, second) && blank(l, 4, 1) && blank(l, 10, 1) &&
                        blank(l, 12, 1))
                << name << ": " << l;
            EXPECT_GT(depth, previous) << name << ": " << l;
            previous = depth;
            // Works both ways: a class-5 level must have a second temperature and a level of
            // another class must not.
            EXPECT_EQ(blank(l, 16, 5), cls != 5) << name << ": " << l;
            // Only the marks differ: the measured depth and temperature stay.
            EXPECT_EQ(l.substr(0, 10), sent[k].substr(0, 10)) << name;
            // Column 11 onwards of an s file is class 1 followed by nine blanks, so a mark that
            // reached the s file fails here.
            EXPECT_EQ(sent[k].substr(10), "1         ") << name;
            classes.insert(cls);
            // Index 12 is column 13, the first of the three flag columns; the flag is kept with
            // its padding, hence "WS " in the set below.
            flags.insert(l.substr(12, 3));
        }
        EXPECT_EQ(previous, deepest) << s;
    }
    // Equality asks for each class and flag to occur at least once in the sample and for no other
    // to occur.
    EXPECT_EQ(classes, (std::set<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(flags, (std::set<std::string>{"   ", "WS ", "SP "}));
}

// Three drops for the archive: the first and last deep enough to be offered
// as buddies, the middle one too shallow.
const std::string kHeader3 = "   10.000  200.000 02/04/19 12:00:00 009\n";
// Eleven values reach bin 10, so drops 1 and 3 end at 105 m, while drop 2 ends at 25 m. Built from
// kHeader3 and the earlier strings, which have to be initialised before it.
const std::string kArchiveFixture =
    "  3\n" + kHeader1 +
    values({21000, 20950, 20900, 20500, 19876, 19000, 18000, 17000, 16000, 15000, 14000}) +
    kHeader2 + kValues2 + kHeader3 +
    values({25000, 24990, 24980, 24970, 24960, 24950, 24000, 22000, 20000, 18000, 16000});

// Plain transformations, no noise: the golden files can be worked out by hand.
constexpr ArchiveCruise kPlainCruises[] = {
    // From December into January: drops 1 and 3.
    {"t010912", 2009, 12, 31, 1, 2, 100, 200, 0, 300, 0, 0, 0, 7},
    // Drop 2 alone, its longitude carried past 360 degrees.
    {"t011001", 2010, 1, 5, 2, 5, -100, 200, 0, -300, 0, 0, 0, 7},
};

std::vector<std::string> namesOf(const std::vector<File>& files) {
    std::vector<std::string> names;
    for (const File& f : files) names.push_back(f.name);
    return names;
}

// Returns a reference into the given vector, so the vector has to outlive its use. A name that is
// not there throws, which ends the test with the name in its message.
const File& fileNamed(const std::vector<File>& files, const std::string& name) {
    const auto it =
        std::find_if(files.begin(), files.end(), [&](const File& f) { return f.name == name; });
    if (it == files.end()) throw std::runtime_error("no file " + name);
    return *it;
}

// The first value pins the algorithm, not just its repeatability: another generator would change
// the whole committed archive.
TEST(Noise, IsSplitMix64AndStaysWithinItsLimit) {
    Noise a(0);
    EXPECT_EQ(a.next(), 0xE220A8397B1DCDAFULL);  // the published first value for seed 0
    // Two generators with one seed must run in step, call for call. The draws are fixed by the
    // seed, so the check that all seven values from -3 to 3 turn up gives the same result on every
    // run.
    Noise b(131512), c(131512);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int v = b.within(3);
        EXPECT_EQ(v, c.within(3));
        seen.insert(v);
    }
    EXPECT_EQ(seen, (std::set<int>{-3, -2, -1, 0, 1, 2, 3}));
    EXPECT_EQ(Noise(5).within(0), 0);
}

// Each number follows from the fixture: drop 1 moves from -0.512 to -0.412 and from 180.000 to
// 180.200, and 25000 becomes 25300. Drops are numbered anew from 1 in each archive cruise, while
// the header line keeps the source number, such as #009 in the second file.
TEST(BuildArchive, FixtureGivesTheGoldenArchive) {
    const std::vector<File> files =
        buildArchive(parseSource(kArchiveFixture), "t0101", kPlainCruises);
    EXPECT_EQ(namesOf(files),
              (std::vector<std::string>{"t01.dat", "t01/0912/t010912e.001", "t01/0912/t010912e.002",
                                        "t01/0912/t010912s.001", "t01/0912/t010912s.002",
                                        "t01/1001/t011001e.001", "t01/1001/t011001s.001"}));
    // The dates keep their distance from the first source drop; the second
    // drop of the December cruise falls on 2 January.
    EXPECT_EQ(fileNamed(files, "t01.dat").contents,
              "t010912   1 31 12 09 23   -0.412 180.200  1\r\n"
              "t010912   2 02 01 10 12   10.100 200.200  1\r\n"
              "t011001   1 06 01 10 00  -61.350   0.199  0\r\n");
    EXPECT_EQ(fileNamed(files, "t01/1001/t011001e.001").contents,
              "t011001 drop 001 06/01/10 00:00:00\r\n"
              " -61.350   0.199 #008\r\n"
              "  5  1200 1         \r\n"
              " 15 -1534 1         \r\n"
              " 25 -2100 1         \r\n");
    const std::string& deep = fileNamed(files, "t01/0912/t010912e.002").contents;
    EXPECT_TRUE(
        deep.starts_with("t010912 drop 002 02/01/10 12:00:00\r\n"
                         "  10.100 200.200 #009\r\n"
                         "  5 25300 1         \r\n"))
        << deep;
    EXPECT_TRUE(deep.ends_with("105 16300 1         \r\n")) << deep;
    // No marks are made in the archive, so the e and s files of a drop must be identical.
    for (const File& f : files)
        if (f.name.find("e.") != std::string::npos) {
            std::string sent = f.name;
            // The name ends in a letter, a dot and three digits, so the letter is the fifth
            // character from the end.
            sent[sent.size() - 5] = 's';
            EXPECT_EQ(f.contents, fileNamed(files, sent).contents) << f.name;
        }
}

// A source of 30 drops of many depths, some to the deepest bin.
std::string longSource() {
    std::string text = " 30\n";
    for (int i = 1; i <= 30; ++i) {
        char header[64];
        // A header is 41 characters with its LF, well inside the buffer. Latitudes fall from 29 to
        // 0 and longitudes rise from 200.5 to 215, all within the parser's limits.
        std::snprintf(header, sizeof header, "%9.3f %8.3f %02d/03/19 %02d:30:00 %03d\n", 30.0 - i,
                      200.0 + 0.5 * i, 1 + i / 10, i % 24, i);
        std::vector<int> temps;
        // Spreads the depths without any randomness: drop 1 has 15 + 13 = 28 levels, while drop 20
        // would have 15 + 260 % 90 = 95 and is cut to 90. There are no gaps, so a value's place in
        // the list is its bin.
        const int bins = std::min(kBins, 15 + (i * 13) % 90);
        for (int k = 0; k < bins; ++k) temps.push_back(25000 - 200 * k);
        text += header + values(temps);
    }
    return text;
}

TEST(BuildArchive, NoiseStaysWithinTheCruiseLimits) {
    const std::vector<Drop> source = parseSource(longSource());
    // Takes drops 2, 5, ... 29, shifts them by 250 and -250 with a jitter of 20, warms them by 100
    // with noise of 50, changes the bottom by up to 3 levels and marks about one in 2 unusable.
    // The limits below are these numbers.
    const ArchiveCruise cruise{"t011108", 2011, 8, 11, 2, 3, 250, -250, 20, 100, 50, 3, 2, 99};
    const std::vector<File> files = buildArchive(source, "t0101", {&cruise, 1});
    // Ten drops with two files each, and the index.
    ASSERT_EQ(files.size(), 21U);
    // The same seed must give the same bytes and another seed different ones, which shows that the
    // seed is used and is the only source of variation.
    EXPECT_EQ(buildArchive(source, "t0101", {&cruise, 1}), files);
    ArchiveCruise reseeded = cruise;
    reseeded.seed = 100;
    EXPECT_NE(buildArchive(source, "t0101", {&reseeded, 1}), files);

    const std::vector<std::string> index = crlfLines(files[0].contents, "index");
    ASSERT_EQ(index.size(), 10U);
    std::set<int> usable, bottomChanges;
    for (int n = 1; n <= 10; ++n) {
        // Goes from the archive's drop number back to the source: n = 1 gives index 1, which is
        // drop 2, and n = 10 gives index 28, which is drop 29.
        const Drop& from = source[static_cast<std::size_t>(3 * n - 2)];  // drops 2, 5, ... 29
        char name[32];
        std::snprintf(name, sizeof name, "t01/1108/t011108s.%03d", n);
        const std::vector<std::string> lines = crlfLines(fileNamed(files, name).contents, name);
        const std::string& record = index[static_cast<std::size_t>(n - 1)];
        float lat = 0, lon = 0;
        std::int32_t flag = 0;
        ASSERT_TRUE(marlek::readRealField(record, 25, 8, 3, lat) &&
                    marlek::readRealField(record, 33, 8, 3, lon) &&
                    marlek::readIntField(record, 42, 2, flag))
            << record;
        // The jitter of 20 thousandths is 0.020 degrees; the extra 0.0005 allows for the rounding
        // of the float.
        EXPECT_NEAR(lat, from.latitude / 1000.0 + 0.25, 0.0205) << record;
        EXPECT_NEAR(lon, from.longitude / 1000.0 - 0.25, 0.0205) << record;
        // The position is the same text in both places: columns 1 to 16 of the drop file's second
        // line and columns 25 to 40 of the index record.
        EXPECT_EQ(lines[1].substr(0, 16), record.substr(24, 16));
        usable.insert(flag);

        std::vector<int> temps;
        for (int t : from.temps)
            if (t != kNoData) temps.push_back(t);
        // The first two lines are the header; the rest are levels, one to a line.
        const int count = static_cast<int>(lines.size()) - 2;
        const int change = count - static_cast<int>(temps.size());
        EXPECT_TRUE(count >= 1 && change >= -3 && change <= 3) << name;
        bottomChanges.insert(change);
        for (int j = 0; j < count; ++j) {
            std::int32_t depth = 0, temp = 0;
            const std::string& l = lines[static_cast<std::size_t>(j + 2)];
            ASSERT_TRUE(marlek::readIntField(l, 1, 3, depth) && marlek::readIntField(l, 5, 5, temp))
                << l;
            EXPECT_EQ(depth, binDepth(j)) << name;
            // Levels below the source bottom go on down by at most 0.1
            // degree a level, never warmer.
            const int below = j - static_cast<int>(temps.size()) + 1;
            // below is 0 at the last source level and 1 at the first level added under it. Added
            // levels have no source value, so they are measured against the deepest one.
            const int base = below > 0 ? temps.back() : temps[static_cast<std::size_t>(j)];
            EXPECT_LE(temp, base + 100 + 50) << name << ": " << l;
            // Each added level may lower the limit by another 100: the second one, with below = 2,
            // may go down to base + 100 - 50 - 200 = base - 150. For levels the source has, max()
            // leaves the limit at base + 50.
            EXPECT_GE(temp, base + 100 - 50 - 100 * std::max(below, 0)) << name << ": " << l;
        }
    }
    // Both flags and a change of at least two levels each way must occur among the ten drops. The
    // seed fixes the outcome, so these checks cannot fail by chance, but a change in the order of
    // the draws may call for another seed.
    EXPECT_EQ(usable, (std::set<int>{0, 1}));
    EXPECT_TRUE(bottomChanges.contains(-3) || bottomChanges.contains(-2)) << "never shallower";
    EXPECT_TRUE(bottomChanges.contains(3) || bottomChanges.contains(2)) << "never deeper";
}

TEST(BuildArchive, RejectsCruisesThatDoNotFitTheSource) {
    const std::vector<Drop> drops = parseSource(kArchiveFixture);
    const ArchiveCruise good = kPlainCruises[0];
    // Copies the good cruise and changes only what the case is about. The argument is a generic
    // lambda, so it must take the cruise by reference for the change to last.
    const auto with = [&](auto change) {
        ArchiveCruise c = good;
        change(c);
        return std::vector<ArchiveCruise>{c};
    };
    // Most cases leave the source alone and spoil the cruise. The offset of 90000 turns 21000 into
    // 111000, six digits for a field of five.
    const struct {
        const char* what;
        std::string source;
        std::vector<ArchiveCruise> cruises;
        std::string message;
    } cases[] = {
        {"source name without a line", "t0", {good}, "source cruise name 't0'"},
        {"name of another line", "t0101", with([](auto& c) { c.name = "p130912"; }),
         "is not the line t01"},
        {"name too short", "t0101", with([](auto& c) { c.name = "t01091"; }), "is not the line"},
        {"letters for the month", "t0101", with([](auto& c) { c.name = "t0109ab"; }),
         "is not the line"},
        {"the source itself", "t010912", {good}, "the source cruise itself"},
        {"no such date", "t0101", with([](auto& c) { c.day = 32; }), "is not a date"},
        {"year beyond two digits", "t0101", with([](auto& c) {
             // The name is changed along with the year, so name and date agree on December 1980
             // and only the range of years is left to object to.
             c.name = "t018012";
             c.year = 1980;
         }),
         "from 1981 to 2080"},
        {"name of another month", "t0101", with([](auto& c) {
             // The day changes too, since 31 November is no date and would be refused for that
             // reason instead.
             c.month = 11;
             c.day = 30;
         }),
         "does not give the month"},
        {"first drop beyond the cruise", "t0101", with([](auto& c) { c.first = 4; }),
         "a cruise of 3 drops"},
        {"no step", "t0101", with([](auto& c) { c.step = 0; }), "a cruise of 3 drops"},
        {"negative noise", "t0101", with([](auto& c) { c.noise = -1; }), "negative"},
        {"temperature beyond its field", "t0101", with([](auto& c) { c.tempOffset = 90000; }),
         "does not fit"},
        {"a cruise twice", "t0101", {good, good}, "comes twice"},
    };
    // Works like the loop in the cruise test: a case that throws nothing is recorded as a failure
    // and the remaining ones still run.
    for (const auto& c : cases) {
        try {
            buildArchive(drops, c.source, c.cruises);
            ADD_FAILURE() << c.what << ": no error";
        } catch (const Error& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos)
                << c.what << ": " << e.what();
        }
    }
}

// Every regular file below folder, by its '/'-separated relative path.
std::map<std::string, std::string> treeOf(const fs::path& folder) {
    // Only files are listed, so an empty folder leaves no trace and tests that care about one
    // check it separately. The map keeps the paths in name order, the order buildArchive promises.
    std::map<std::string, std::string> tree;
    // The iterator does not enter folders reached through a link, but is_regular_file does follow
    // one, so a link to a file is listed with its target's contents.
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(folder))
        if (e.is_regular_file())
            tree[fs::relative(e.path(), folder).generic_string()] = readFile(e.path());
    return tree;
}

// Counterpart of the sample test for archiveCruises(): a change to a cruise's numbers or to the
// order in which noise is drawn fails here until the archive is made anew.
TEST(RealArchive, WritesTheCommittedArchive) {
    if (!fs::is_regular_file(kRealInput)) GTEST_SKIP() << "no " << kRealInput;
    const std::vector<File> files = buildArchive(parseSource(readFile(kRealInput)),
                                                 cruiseNameFrom(kRealInput), archiveCruises());
    const std::map<std::string, std::string> committed = treeOf(kArchive);
    std::vector<std::string> names;
    for (const auto& [name, contents] : committed) names.push_back(name);
    // Has to be an ASSERT: once the names agree, at() below finds every file, and a file left over
    // in the committed folder has already been caught.
    ASSERT_EQ(namesOf(files), names);
    for (const File& f : files)
        EXPECT_TRUE(f.contents == committed.at(f.name)) << f.name << " differs";
}

// Reads the committed index back with the viewer's field rules and checks it
// against the drop files and the sample cruise it is meant for.
TEST(CommittedArchive, IndexFollowsTheRecordLayout) {
    using marlek::readIntField;
    using marlek::readRealField;
    const std::vector<std::string> index = crlfLines(readFile(kArchive / "p13.dat"), "p13.dat");
    ASSERT_GE(index.size(), 100U);
    struct Position {
        float lat, lon;
    };
    // Collects the positions of the usable records alone, since the search for buddies at the end
    // may count on no others.
    std::vector<Position> offered;
    std::set<std::string> named;
    int unusable = 0, newYear = 0;
    for (const std::string& r : index) {
        ASSERT_EQ(r.size(), 43U) << r;
        const std::string cruise = r.substr(0, 7);
        std::int32_t drop = 0, day = 0, month = 0, year = 0, hour = 0, flag = 0;
        float lat = 0, lon = 0;
        ASSERT_TRUE(cruise.starts_with("p13") &&
                    std::all_of(cruise.begin() + 3, cruise.end(),
                                [](char c) { return c >= '0' && c <= '9'; }) &&
                    cruise != "p131903")
            << r;
        // The blank columns between the fields, counted from 1. The two positions stand side by
        // side without one, the longitude starting in column 33.
        for (int col : {8, 12, 15, 18, 21, 24, 41}) EXPECT_EQ(r[col - 1], ' ') << col << ": " << r;
        ASSERT_TRUE(readIntField(r, 9, 3, drop) && readIntField(r, 13, 2, day) &&
                    readIntField(r, 16, 2, month) && readIntField(r, 19, 2, year) &&
                    readIntField(r, 22, 2, hour) && readRealField(r, 25, 8, 3, lat) &&
                    readRealField(r, 33, 8, 3, lon) && readIntField(r, 42, 2, flag))
            << r;
        // Positions are written with their decimal point, degrees east 0-360.
        EXPECT_TRUE(r[28] == '.' && r[36] == '.') << r;
        EXPECT_TRUE(drop >= 1 && month >= 1 && month <= 12 && hour < 24) << r;
        EXPECT_TRUE(lat >= -90 && lat <= 90 && lon >= 0 && lon < 360) << r;
        ASSERT_TRUE(flag == 0 || flag == 1) << r;

        char name[40];
        // The folder is the year and month from the cruise name, characters 4 to 7, and not the
        // drop's own date, which may lie in the next month.
        std::snprintf(name, sizeof name, "p13/%s/%se.%03d", cruise.substr(3).c_str(),
                      cruise.c_str(), drop);
        for (const char kind : {'e', 's'}) {
            std::string file = name;
            file[file.size() - 5] = kind;
            // Noted before the flag is looked at, because an unusable drop still needs both its
            // files; only its contents go unchecked.
            named.insert(file);
            if (flag != 1) continue;
            const std::vector<std::string> lines = crlfLines(readFile(kArchive / file), file);
            ASSERT_GE(lines.size(), 3U) << file;
            char head[40];
            // The index gives the time to the hour, so the header is compared only up to the colon
            // after it.
            std::snprintf(head, sizeof head, "%s drop %03d %02d/%02d/%02d %02d:", cruise.c_str(),
                          drop, day, month, year, hour);
            EXPECT_TRUE(lines[0].starts_with(head)) << file << ": " << lines[0];
            EXPECT_EQ(lines[1].substr(0, 16), r.substr(24, 16)) << file;
        }
        if (flag == 1) offered.push_back({lat, lon});
        unusable += flag == 0;
        // Counts January drops in cruises whose name ends in 12. At least one is needed, so that
        // the archive contains a cruise running over the new year.
        newYear += cruise.ends_with("12") && month == 1;
    }
    EXPECT_GT(unusable, 0);
    EXPECT_GT(newYear, 0) << "no January drop of a December cruise";
    std::set<std::string> files;
    for (const auto& [file, contents] : treeOf(kArchive))
        if (file != "p13.dat") files.insert(file);
    EXPECT_EQ(files, named) << "drop files without a record, or records of the same drop";

    // Each drop of the sample cruise finds a buddy at 1 degree each way; a
    // longitude in another convention would find none.
    const std::vector<std::string> stations =
        crlfLines(readFile(kSample / "stations.dat"), "stations.dat");
    for (const std::string& s : stations) {
        float lat = 0, lon = 0;
        ASSERT_TRUE(readRealField(s, 36, 9, 3, lat) && readRealField(s, 45, 9, 3, lon)) << s;
        // A plain difference is enough, with no wrap at 360 degrees, because the sample cruise
        // lies between 176 and 243 degrees east.
        EXPECT_TRUE(std::any_of(offered.begin(), offered.end(),
                                [&](const Position& p) {
                                    return std::abs(double(p.lat) - lat) <= 1.0 &&
                                           std::abs(double(p.lon) - lon) <= 1.0;
                                }))
            << "no buddy for " << s;
    }
}

// Line t01 is the one being written, so its stale drops go, even from a month that is no longer
// made, while a note beside them stays. The same kind of file under p08 must stay because that
// line is not among the files.
TEST_F(SampleFiles, WriteArchiveReplacesOnlyItsDropFiles) {
    const fs::path folder = dir_ / "xbt-archive";
    put(folder / "t01/0912/t010912e.009", "stale");
    put(folder / "t01/0912/notes.txt", "mine");
    put(folder / "t01/9901/t019901s.001", "a cruise no longer made");
    put(folder / "p08.dat", "another line");
    put(folder / "p08/0612/p080612e.001", "a drop of another line");
    const std::vector<File> files =
        buildArchive(parseSource(kArchiveFixture), "t0101", kPlainCruises);
    writeArchive(files, folder);
    std::map<std::string, std::string> expected;
    for (const File& f : files) expected[f.name] = f.contents;
    expected["t01/0912/notes.txt"] = "mine";
    expected["p08.dat"] = "another line";
    expected["p08/0612/p080612e.001"] = "a drop of another line";
    EXPECT_EQ(treeOf(folder), expected);
    // treeOf shows files only, so the removal of the emptied folder has to be checked by itself.
    EXPECT_FALSE(fs::exists(folder / "t01/9901"));
}

// Four ways in which a write could land outside the archive folder: through a link at the line's
// folder or at the archive folder itself, and by a relative or an absolute path in a file name.
TEST_F(SampleFiles, WriteArchiveRefusesLinksAndPathsOutside) {
    put(dir_ / "elsewhere/keep.txt", "keep");
    fs::create_directories(dir_ / "linked");
    fs::create_directory_symlink(dir_ / "elsewhere", dir_ / "linked/t01");
    const struct {
        const char* what;
        fs::path folder;
        std::vector<File> files;
        std::string message;
    } cases[] = {
        {"line folder a link", dir_ / "linked", {{"t01/0912/t010912e.001", "x"}}, "a link"},
        {"archive folder a link", dir_ / "linked/t01", {{"t01.dat", "x"}}, "a link"},
        {"path out of the folder", dir_ / "a", {{"../t01.dat", "x"}}, "outside the archive"},
        {"absolute path", dir_ / "a", {{"/tmp/t01.dat", "x"}}, "outside the archive"},
    };
    for (const auto& c : cases) {
        try {
            writeArchive(c.files, c.folder);
            ADD_FAILURE() << c.what << ": no error";
        } catch (const Error& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos)
                << c.what << ": " << e.what();
        }
    }
    // The refusal has to come before any change: the link's target still holds just its one file,
    // and "../t01.dat" seen from folder a would have appeared as the file checked next.
    EXPECT_EQ(treeOf(dir_ / "elsewhere"),
              (std::map<std::string, std::string>{{"keep.txt", "keep"}}));
    EXPECT_FALSE(fs::exists(dir_ / "t01.dat"));
}

// The fixture has two drops, so a file for drop 3 is left from an earlier run and must go, while a
// file that is not a drop of the cruise stays.
TEST_F(SampleFiles, WriteCruiseReplacesOnlyTheCruiseFiles) {
    const fs::path folder = dir_ / "demo1";
    put(folder / "demo1e.003", "stale");
    put(folder / "notes.txt", "mine");
    const std::vector<File> files = buildCruise(parseSource(kFixture), "demo1", {});
    writeCruise(files, "demo1", folder);
    std::set<std::string> names;
    for (const fs::directory_entry& e : fs::directory_iterator(folder))
        names.insert(e.path().filename().string());
    EXPECT_EQ(names, (std::set<std::string>{"control.dat", "demo1e.001", "demo1e.002", "demo1s.001",
                                            "demo1s.002", "notes.txt", "stations.dat"}));
    // In name order index 4 is demo1s.002, after control.dat, the two e files and demo1s.001.
    EXPECT_EQ(readFile(folder / "demo1s.002"), files[4].contents);
}

// The cruise copy is refreshed in place: a viewer running there keeps its
// logs, a user's file stays, a changed or linked sample file is written anew
// (the link replaced, not written through).
TEST_F(SampleFiles, LayoutDrivesRefreshesTheSampleFilesAndLeavesTheRest) {
    const fs::path sample = dir_ / "sample";
    writeCruise(buildCruise(parseSource(kFixture), "demo1", {}), "demo1", sample / "demo1");
    put(sample / "README.md", "about");
    // The drive folder lies inside the sample folder, which is allowed. It must not be taken for a
    // cruise itself: it has no control.dat directly in it, only further down in the copy.
    const fs::path drives = sample / "drives";
    const fs::path copy = drives / "c/demo1";
    put(drives / "d/kept.txt", "other drive");
    put(dir_ / "outside/target.txt", "not for the drive");

    std::map<std::string, std::string> expected = treeOf(sample / "demo1");
    // The first pass makes the copy, the second has to undo a changed file and the third a link,
    // each set up at the end of the pass before. expected grows by the logs and the note but never
    // by the damage, so treeOf shows whether it was repaired.
    for (int pass = 0; pass < 3; ++pass) {
        SCOPED_TRACE(pass);
        ASSERT_EQ(layoutDrives(sample, drives), std::vector<std::string>{"demo1"});
        EXPECT_EQ(treeOf(copy), expected);
        // What the next pass must leave or put back.
        put(copy / "marlek.log", "log of pass " + std::to_string(pass));
        put(copy / "marlek-start.log", "start log");
        put(copy / "notes.txt", "mine");
        expected["marlek.log"] = "log of pass " + std::to_string(pass);
        expected["marlek-start.log"] = "start log";
        expected["notes.txt"] = "mine";
        if (pass == 0) put(copy / "stations.dat", "changed by hand");
        if (pass == 1) {
            fs::remove(copy / "control.dat");
            fs::create_symlink(dir_ / "outside/target.txt", copy / "control.dat");
        }
    }
    EXPECT_FALSE(fs::is_symlink(copy / "control.dat"));
    EXPECT_EQ(readFile(dir_ / "outside/target.txt"), "not for the drive");
    EXPECT_EQ(readFile(drives / "d/kept.txt"), "other drive");
    // Exactly one entry means that neither README.md nor anything temporary ended up beside the
    // cruise.
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(drives / "c")) ++entries;
    EXPECT_EQ(entries, 1U);
}

// Sets up one folder for each reason to refuse and then checks that nothing was created or
// changed. All cases share the temporary folder, so each has its own place for the drives.
TEST_F(SampleFiles, LayoutDrivesRefusesUnsafeFolders) {
    const fs::path sample = dir_ / "sample";
    writeCruise(buildCruise(parseSource(kFixture), "demo1", {}), "demo1", sample / "demo1");
    put(dir_ / "empty/README.md", "no cruise");
    put(dir_ / "elsewhere/demo1/keep.txt", "keep");
    fs::create_directories(dir_ / "linked");
    fs::create_directory_symlink(dir_ / "elsewhere", dir_ / "linked/c");
    const fs::path linkedArchive = dir_ / "linked-archive";
    fs::create_directories(linkedArchive);
    fs::create_directory_symlink(sample / "demo1", linkedArchive / "demo1");
    fs::create_directory_symlink(dir_ / "elsewhere", linkedArchive / "xbt-archive");
    const fs::path linkedCopy = dir_ / "linked-copy";
    fs::create_directories(linkedCopy / "c");
    fs::create_directory_symlink(dir_ / "elsewhere/demo1", linkedCopy / "c/demo1");
    const fs::path folderInCopy = dir_ / "folder-in-copy";
    // A folder that bears the name of a file to be copied, so the file cannot be put in its place.
    fs::create_directories(folderInCopy / "c/demo1/stations.dat");
    const fs::path withArchive = dir_ / "with-archive";
    fs::create_directories(withArchive);
    fs::create_directory_symlink(sample / "demo1", withArchive / "demo1");
    put(withArchive / "xbt-archive/p13.dat", "index");

    const struct {
        const char* what;
        fs::path sample, drives;
        std::string message;
    } cases[] = {
        {"no sample folder", dir_ / "none", dir_ / "d1", "not found"},
        {"no cruise folder", dir_ / "empty", dir_ / "d2", "no cruise folder"},
        {"drives inside the cruise", sample, sample / "demo1/drives", "lies inside"},
        {"drive C: a link", sample, dir_ / "linked", "is a link"},
        {"the cruise copy a link", sample, linkedCopy, "is a link"},
        {"a folder in the copy where a sample file goes", sample, folderInCopy, "is a folder"},
        {"archive a link", linkedArchive, dir_ / "d3", "is a link; not copying"},
        {"drives inside the archive", withArchive, withArchive / "xbt-archive/drives",
         "lies inside"},
    };
    for (const auto& c : cases) {
        try {
            layoutDrives(c.sample, c.drives);
            ADD_FAILURE() << c.what << ": no error";
        } catch (const Error& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos)
                << c.what << ": " << e.what();
        }
    }
    EXPECT_EQ(treeOf(dir_ / "elsewhere"),
              (std::map<std::string, std::string>{{"demo1/keep.txt", "keep"}}));
    // control.dat comes before stations.dat by name, so its absence shows that the obstacle was
    // found before the first file was copied.
    EXPECT_FALSE(fs::exists(folderInCopy / "c/demo1/control.dat"));
    EXPECT_FALSE(fs::exists(sample / "demo1/drives"));
    // The linked archive is refused before the drive folder is made, so not even an empty one is
    // left.
    EXPECT_FALSE(fs::exists(dir_ / "d3"));
    EXPECT_FALSE(fs::exists(withArchive / "xbt-archive/drives"));
}

// Unlike a cruise folder, the archive copy is replaced as a whole: stale.txt, which the sample
// does not have, must be gone after the first pass.
TEST_F(SampleFiles, LayoutDrivesCopiesTheArchiveButNoLinks) {
    const fs::path sample = dir_ / "sample";
    writeCruise(buildCruise(parseSource(kFixture), "demo1", {}), "demo1", sample / "demo1");
    const std::vector<File> archive =
        buildArchive(parseSource(kArchiveFixture), "t0101", kPlainCruises);
    writeArchive(archive, sample / "xbt-archive");
    put(dir_ / "outside/secret.txt", "not for the drive");
    // One link to a folder and one to a file, both leading out of the sample; neither may bring
    // its target's contents into the copy.
    fs::create_directory_symlink(dir_ / "outside", sample / "xbt-archive/t01/9999");
    fs::create_symlink(dir_ / "outside/secret.txt", sample / "xbt-archive/t02.dat");
    const fs::path drives = dir_ / "drives";
    put(drives / "c/xbt-archive/t01/0912/stale.txt", "old");

    std::map<std::string, std::string> expected;
    for (const File& f : archive) expected[f.name] = f.contents;
    // The first pass replaces an older copy made by hand, the second the copy made by the first.
    // Cruises are named before the archive, and the working folder .xbt-archive.new must not
    // remain.
    for (int pass = 0; pass < 2; ++pass) {
        ASSERT_EQ(layoutDrives(sample, drives), (std::vector<std::string>{"demo1", "xbt-archive"}));
        EXPECT_EQ(treeOf(drives / "c/xbt-archive"), expected);
        EXPECT_FALSE(fs::exists(drives / "c/.xbt-archive.new"));
    }
    EXPECT_EQ(readFile(dir_ / "outside/secret.txt"), "not for the drive");
}

TEST_F(SampleFiles, CommandLineReportsAndExits) {
    put(dir_ / "in/t0101a.10", kFixture);
    // Twenty characters hold three values of six columns and two blanks, so the file ends early in
    // drop 1.
    put(dir_ / "in/bad.10", "  1\n" + kHeader1 + values({}).substr(0, 20));
    // The default input does not exist, so a bare "convert" has to fail on it; the drive folder is
    // the one used by "drives" when only the sample folder is given.
    const Defaults defaults{dir_ / "in/none.10", dir_ / "out", dir_ / "drives"};
    // The cases hold string_views, so these strings need names and have to live until the loop is
    // done.
    const std::string fixture = (dir_ / "in/t0101a.10").string();
    const std::string out = (dir_ / "out").string();
    const std::string bad = (dir_ / "in/bad.10").string();
    // Enough drops of line p13 for each archive cruise to start in.
    put(dir_ / "in/p131903a.10", kArchiveFixture);
    const std::string line13 = (dir_ / "in/p131903a.10").string();
    // The order matters, because the cases share folders: convert fills the folder that the first
    // "drives" copies, and archive adds what the second one copies. Code 2 stands for a wrong
    // command line, 1 for a failed run. The fixture has two drops, too few for the demonstration
    // marks, so it converts only with --plain.
    const struct {
        std::vector<std::string_view> args;
        int code;
        std::string message;
    } cases[] = {
        {{}, 2, "usage:"},
        {{"plot"}, 2, "usage:"},
        {{"convert", "a", "b", "c"}, 2, "usage:"},
        {{"convert", "--fast"}, 2, "usage:"},
        {{"convert"}, 1, "none.10: no such file"},
        {{"convert", bad}, 1, "bad.10: the file ends inside drop 1"},
        {{"convert", fixture, out}, 1, "mark on drop 3: the cruise has 2 drops"},
        {{"convert", "--plain", fixture, out}, 0, ""},
        {{"drives", out}, 0, ""},
        {{"archive", "a", "b", "c"}, 2, "usage:"},
        {{"archive", fixture, out}, 1, "archive cruise 'p130608': its name is not the line t01"},
        {{"archive", line13, out}, 0, ""},
        {{"drives", out}, 0, ""},
    };
    for (const auto& c : cases) {
        std::ostringstream o, e;
        EXPECT_EQ(run(c.args, defaults, o, e), c.code) << e.str();
        // An empty message is found in any text, so the successful cases are checked by their exit
        // code and by the files below.
        EXPECT_NE(e.str().find(c.message), std::string::npos) << e.str();
    }
    // One file from each step: the converted cruise, its copy on the drive, the archive and the
    // archive's copy, the last made by the second "drives".
    EXPECT_TRUE(fs::is_regular_file(dir_ / "out/t0101/t0101e.002"));
    EXPECT_TRUE(fs::is_regular_file(dir_ / "drives/c/t0101/t0101s.002"));
    EXPECT_TRUE(fs::is_regular_file(dir_ / "out/xbt-archive/p13/1512/p131512s.001"));
    EXPECT_TRUE(fs::is_regular_file(dir_ / "drives/c/xbt-archive/p13.dat"));
}

}  // namespace
}  // namespace xbtsample
