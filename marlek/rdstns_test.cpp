/*
 * Feeds station lists to rdstns and checks the count, the rows kept and the zeros above them. Most
 * lists are made from one good line by overwriting some of its columns, then read both from a file
 * in a scratch folder mapped as drive C and from bytes in memory; the two results must agree. Many
 * tests start with a table that is already full, so that rows left over from an earlier list are
 * noticed. The last test reads the sample cruise instead.
 */
#include "rdstns.h"

#include <gtest/gtest.h>

#include <cstdio>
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

// Line 1 of the sample cruise: drop 1, type code 1, 1 March 2019 at 05:14:00,
// 33.551 N 241.797 E, then the three fields that are not kept.
const std::string kLine = "   1     1        01 03 19 05 14 00   33.551  241.797 255    0     0";

// line with text written from column col on; a shorter line grows, blank-padded.
std::string with(std::string line, std::size_t col, std::string_view text) {
    // Columns count from 1, as in the list's format, so column 9 is index 8. The line must grow
    // first, because replace throws when its start lies beyond the end. The text overwrites as
    // many characters as it has and shifts nothing.
    if (line.size() < col - 1 + text.size()) line.resize(col - 1 + text.size(), ' ');
    line.replace(col - 1, text.size(), text);
    return line;
}

// The last line gets a line end too; tests that need an open end cut it off again.
std::string join(const std::vector<std::string>& lines, std::string_view eol = "\r\n") {
    std::string s;
    for (const auto& l : lines) s += l + std::string(eol);
    return s;
}

// Line i of a well-formed list: drop i, month i % 12 + 1, latitude i / 100.
std::string numberedLine(int i) {
    char drop[8], month[8], lat[16];
    std::snprintf(drop, sizeof drop, "%3d", i % 1000);
    std::snprintf(month, sizeof month, "%02d", i % 12 + 1);
    std::snprintf(lat, sizeof lat, "%9.3f", i / 100.0);
    return with(with(with(kLine, 2, drop), 22, month), 36, lat);
}

std::vector<std::string> numbered(int count) {
    std::vector<std::string> lines;
    for (int i = 1; i <= count; ++i) lines.push_back(numberedLine(i));
    return lines;
}

// The floats are compared exactly, so a field must read as the same value that the compiler gives
// the literal in the test.
bool same(const station& a, const station& b) {
    return a.drop == b.drop && a.month == b.month && a.year == b.year && a.lat == b.lat &&
           a.lon == b.lon && a.type == b.type;
}

std::string show(const station& s) {
    return "{drop " + std::to_string(s.drop) + ", month " + std::to_string(s.month) + ", year " +
           std::to_string(s.year) + ", lat " + std::to_string(s.lat) + ", lon " +
           std::to_string(s.lon) + ", type " + std::to_string(s.type) + "}";
}

// A macro rather than a function, so a failure is reported at the line of the test. The
// preprocessor splits arguments at commas inside braces, which is why a station{...} written in
// place needs parentheses around it. Both arguments are evaluated again for the message.
#define EXPECT_STATION(got, want) EXPECT_TRUE(same(got, want)) << show(got) << " != " << show(want)

// A table as an earlier, longer list leaves it: every entry filled.
std::unique_ptr<station_table> filledTable() {
    // No field is zero in any entry, so a row that was not cleared cannot pass for an empty one.
    auto t = std::make_unique<station_table>();
    for (int n = 1; n <= kMaxStations; ++n) t->entry(n) = station{n, 7, 88, 1.5F, 2.5F, 9};
    t->count = kMaxStations;
    return t;
}

// Gives each test a scratch folder that the program sees as drive C. read() runs both forms of
// rdstns on the same content, and expectZerosFrom() checks the part of the table above the count.
class StationList : public ::testing::Test {
  protected:
    // Reads content from a real file and from bytes in memory into copies of
    // start; both must give the same table, which is returned.
    std::unique_ptr<station_table> read(const std::string& content, const station_table& start) {
        // Binary mode keeps CR, LF and zero bytes as given. The stream is a temporary that is
        // closed at the end of this statement, so the content is on disk before rdstns opens it.
        std::ofstream(scratch_.path() / "stations.dat", std::ios::binary | std::ios::trunc)
            << content;
        // Each reading gets its own copy of start, so neither can profit from what the other has
        // cleared or stored.
        auto fromFile = std::make_unique<station_table>(start);
        rdstns(files_, Text120("C:\\stations.dat"), *fromFile);
        auto fromBytes = std::make_unique<station_table>(start);
        TextReader in = TextReader::fromBytes(content);
        rdstns(in, *fromBytes);
        EXPECT_EQ(fromBytes->count, fromFile->count);
        for (int n = 1; n <= kMaxStations; ++n) {
            // Stops at the first difference; one wrong row often shifts the following ones and
            // would flood the output.
            if (!same(fromBytes->entry(n), fromFile->entry(n))) {
                ADD_FAILURE() << "entry " << n << ": bytes " << show(fromBytes->entry(n))
                              << ", file " << show(fromFile->entry(n));
                break;
            }
        }
        return fromFile;
    }
    std::unique_ptr<station_table> read(const std::string& content) {
        return read(content, station_table{});
    }

    // Entries from..999 hold zeros.
    static void expectZerosFrom(const station_table& t, int from) {
        // With from = 1000, after a full list, the loop does not run and the check passes.
        for (int n = from; n <= kMaxStations; ++n) {
            if (!same(t.entry(n), station{})) {
                ADD_FAILURE() << "entry " << n << " is " << show(t.entry(n));
                return;
            }
        }
    }

    // scratch_ must stay declared before files_: the initializer of files_ reads the folder's
    // path, and members are built in the order of their declaration.
    testsupport::ScratchDir scratch_{"rdstns"};
    wkit::Files files_{[this] {
        wkit::DriveMap drives;
        drives.setRoot('c', scratch_.path());
        return drives;
    }()};
};

TEST_F(StationList, ReadsTheKeptColumnsOfALine) {
    struct Case {
        const char* name;
        std::string line;
        station want;  // drop, month, year, lat, lon, type
    };
    // Without a point the last three digits are decimals: -32 reads as -0.032 and -32500 as -32.5.
    // Fields are cut by column alone. "1234567.891" from column 36 leaves "1234567.8" to the
    // latitude and puts "91" in front of "241.797" for the longitude; "1234" from column 22 gives
    // month 12, a skipped 3, and a 4 over the first digit of year 19, so 49. A short line reads as
    // if padded with blanks, and a blank number field is 0.
    const Case cases[] = {
        {"sample line", kLine, {1, 3, 19, 33.551F, 241.797F, 1}},
        {"type code -1 is stored as 0", with(kLine, 9, "-1"), {1, 3, 19, 33.551F, 241.797F, 0}},
        {"type code -2 stays", with(kLine, 9, "-2"), {1, 3, 19, 33.551F, 241.797F, -2}},
        {"type code of two digits", with(kLine, 9, "12"), {1, 3, 19, 33.551F, 241.797F, 12}},
        {"a drop number other than the line's is stored",
         with(kLine, 2, " 17"),
         {17, 3, 19, 33.551F, 241.797F, 1}},
        {"latitude without a point: three decimals",
         with(kLine, 36, "      -32"),
         {1, 3, 19, -0.032F, 241.797F, 1}},
        {"latitude with a point after the 2",
         with(kLine, 36, "     -32."),
         {1, 3, 19, -32.0F, 241.797F, 1}},
        {"latitude -32500", with(kLine, 36, "   -32500"), {1, 3, 19, -32.5F, 241.797F, 1}},
        {"longitude without a point: three decimals",
         with(kLine, 45, "   241797"),
         {1, 3, 19, 33.551F, 241.797F, 1}},
        {"digits just before the latitude and after the longitude are not theirs",
         with(with(kLine, 34, "59"), 54, "9999"),
         {1, 3, 19, 33.551F, 241.797F, 1}},
        {"blanks inside a latitude", with(kLine, 36, "- 32 500 "), {1, 3, 19, -32.5F, 241.797F, 1}},
        {"latitude with an exponent",
         with(kLine, 36, " 3.3551E1"),
         {1, 3, 19, 33.551F, 241.797F, 1}},
        {"latitude too small for 32 bits",
         with(kLine, 36, "  1E-400 "),
         {1, 3, 19, 0.0F, 241.797F, 1}},
        {"a line of 50 characters: longitude from columns 45-50",
         kLine.substr(0, 50),
         {1, 3, 19, 33.551F, 241.0F, 1}},
        {"a line that ends inside the month", kLine.substr(0, 22), {1, 0, 0, 0.0F, 0.0F, 1}},
        {"columns after 68 are ignored", kLine + " 12 x .. \0 "s, {1, 3, 19, 33.551F, 241.797F, 1}},
        {"a line of 100000 characters",
         kLine + std::string(100000 - kLine.size(), 'x'),
         {1, 3, 19, 33.551F, 241.797F, 1}},
        {"a latitude spilling into the longitude columns",
         with(kLine, 36, "1234567.891"),
         {1, 3, 19, 1234567.8F, 91241.797F, 1}},
        {"a month of 4 digits spills into the year",
         with(kLine, 22, "1234"),
         {1, 12, 49, 33.551F, 241.797F, 1}},
        {"a blank line is an entry of zeros", "", {0, 0, 0, 0.0F, 0.0F, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A good line follows each case, so the count of 2 proves that the odd line was stored and
        // did not end the list.
        const auto t = read(join({c.line, kLine}));
        ASSERT_EQ(t->count, 2);  // and the reading goes on
        EXPECT_STATION(t->entry(1), c.want);
        EXPECT_STATION(t->entry(2), (station{1, 3, 19, 33.551F, 241.797F, 1}));
    }
}

// Every column of a line: a number field that does not read (a letter or a
// zero byte in it, kept or not) ends the list before that line; a skipped
// column may hold anything.
TEST_F(StationList, EveryNumberFieldMustRead) {
    struct Field {
        std::size_t first, last;
    };
    // First and last columns of the 13 fields that readStation reads, the ones it does not keep
    // included. This table must follow any change to the columns there.
    const Field numberFields[] = {{2, 4},   {9, 10},  {19, 20}, {22, 23}, {25, 26},
                                  {28, 29}, {31, 32}, {34, 35}, {36, 44}, {45, 53},
                                  {54, 57}, {58, 62}, {63, 68}};
    const auto previous = filledTable();
    for (const char odd : {'x', '\0', '.'}) {
        for (std::size_t col = 1; col <= 75; ++col) {
            bool inField = false;
            for (const Field& f : numberFields)
                inField = inField || (col >= f.first && col <= f.last);
            // A point is a number's character only in the two real fields,
            // where one already stands in this line.
            if (odd == '.' && (col >= 36 && col <= 53)) continue;
            SCOPED_TRACE("column " + std::to_string(col) + " holds character " +
                         std::to_string(static_cast<int>(odd)));
            auto lines = numbered(10);
            lines[4] = with(lines[4], col, std::string(1, odd));
            const auto t = read(join(lines), *previous);
            // Serves as the count and as the number of the last entry, whose month and latitude
            // follow from it: entry 4 has month 5 and latitude 0.04.
            const int want = inField ? 4 : 10;
            ASSERT_EQ(t->count, want);
            EXPECT_STATION(t->entry(want),
                           (station{want, want % 12 + 1, 19, want / 100.0F, 241.797F, 1}));
            // Nothing of the stopping line, nor of the earlier list, is left.
            expectZerosFrom(*t, want + 1);
        }
    }
}

TEST_F(StationList, WhereTheListEnds) {
    struct Case {
        const char* name;
        std::string content;
        int count;
    };
    const std::string three = join(numbered(3));
    // A CR alone does not end a line, so the three lines joined by CR are one long line whose
    // first 68 columns read well. An exponent too large for a float makes the field unreadable and
    // ends the list, unlike 1E-400, which reads as 0. "1234" from column 2 gives the drop number
    // 123, and the 4 falls into a column that is not read.
    const Case cases[] = {
        {"1200 lines: the list holds 999", join(numbered(1200)), 999},
        {"exactly 999 lines", join(numbered(999)), 999},
        {"998 lines", join(numbered(998)), 998},
        {"last line without a line end", three.substr(0, three.size() - 2), 3},
        {"LF line ends", join(numbered(3), "\n"), 3},
        {"CR line ends only: one line", join(numbered(3), "\r"), 1},
        {"a blank line is counted", join({kLine, "", kLine}), 3},
        {"a letter in the latitude of line 5", join([] {
             auto l = numbered(8);
             l[4] = with(l[4], 40, "a");
             return l;
         }()),
         4},
        {"1E400 in a latitude", join([] {
             auto l = numbered(3);
             l[1] = with(l[1], 36, "    1E400");
             return l;
         }()),
         1},
        {"-1D999 in a longitude", join([] {
             // An exponent written with D counts as an exponent too, and it overflows like the one
             // with E.
             auto l = numbered(3);
             l[1] = with(l[1], 45, "   -1D999");
             return l;
         }()),
         1},
        {"a drop number of 4 digits spills into a skipped column", join({with(kLine, 2, "1234")}),
         1},
        {"a line of 100000 letters", join({kLine, std::string(100000, 'x'), kLine}), 1},
        {"zero bytes only", std::string(500, '\0'), 0},
        {"empty file", "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The starting table is full, so each way of ending must also clear the entries above the
        // new count.
        const auto t = read(c.content, *filledTable());
        EXPECT_EQ(t->count, c.count);
        expectZerosFrom(*t, c.count + 1);
    }
}

TEST_F(StationList, AFinalCrEndsTheLastLine) {
    // A last line that stops after its longitude: a CR left there would
    // stand in columns 54-57, a number field that must read.
    const std::string cut = kLine.substr(0, 53);
    const station kept{1, 3, 19, 33.551F, 241.797F, 1};
    struct Case {
        const char* name;
        std::string content;
        int count;
        station last;
    };
    // A CR as the last byte of the content is dropped like a line end; after a finished line it
    // therefore leaves a blank line, which counts as an entry of zeros. In the last row a 5
    // follows the CR, so the CR stays in column 54 and makes that field unreadable.
    const Case cases[] = {
        {"the last line ends in a bare CR", join({kLine}) + cut + "\r", 2, kept},
        {"the only line ends in a bare CR", cut + "\r", 1, kept},
        {"a stray CR after the last CR LF is a blank line", join({kLine}) + "\r", 2, station{}},
        {"a CR before the last byte stays a character", join({kLine}) + cut + "\r5", 1, kept},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto t = read(c.content, *filledTable());
        EXPECT_EQ(t->count, c.count);
        // With a wrong count the entry to compare would be the wrong one, or number 0, which the
        // table does not have.
        if (t->count != c.count) continue;
        EXPECT_STATION(t->entry(c.count), c.last);
        expectZerosFrom(*t, c.count + 1);
    }
}

TEST_F(StationList, AListWhoseReadingBreaksOffEndsBeforeTheLineNotRead) {
    const auto t = filledTable();
    // The reader delivers the three lines and then reports a failure. The loop goes on only while
    // the status is ok, so this ends the list as the end of the file does, and the clearing still
    // follows.
    TextReader in = testsupport::brokenAfter(join(numbered(3)));
    rdstns(in, *t);
    EXPECT_EQ(t->count, 3);
    EXPECT_STATION(t->entry(3), (station{3, 4, 19, 0.03F, 241.797F, 1}));
    expectZerosFrom(*t, 4);
}

TEST_F(StationList, EntryNDescribesLineN) {
    const auto t = read(join(numbered(1200)));
    ASSERT_EQ(t->count, 999);
    // Both ends, the entry before the last and one in the middle. For 500 the expected month is
    // 500 % 12 + 1 = 9 and the latitude 5.
    for (int n : {1, 2, 500, 998, 999}) {
        SCOPED_TRACE(n);
        EXPECT_STATION(t->entry(n), (station{n, n % 12 + 1, 19, n / 100.0F, 241.797F, 1}));
    }
}

TEST_F(StationList, AShorterListLeavesNoRowsOfTheLongerOne) {
    auto t = read(join(numbered(10)));
    ASSERT_EQ(t->count, 10);
    std::ofstream(scratch_.path() / "stations.dat", std::ios::binary | std::ios::trunc)
        << join({kLine, kLine, kLine});
    // Calls rdstns directly on the table of ten rows, because read() would work on a copy. Rows 4
    // to 10 must be gone afterwards.
    rdstns(files_, Text120("C:\\stations.dat"), *t);
    EXPECT_EQ(t->count, 3);
    EXPECT_STATION(t->entry(3), (station{1, 3, 19, 33.551F, 241.797F, 1}));
    expectZerosFrom(*t, 4);
}

// Three ways of having nothing to read: no file, a folder under that name, and a reader that was
// never opened. The table is filled again before each call, since the call before has emptied it.
TEST_F(StationList, AListThatCannotBeOpenedCountsNothing) {
    auto t = filledTable();
    rdstns(files_, Text120("C:\\stations.dat"), *t);  // no such file
    EXPECT_EQ(t->count, 0);
    expectZerosFrom(*t, 1);

    fs::create_directory(scratch_.path() / "stations.dat");  // a folder cannot be read
    t = filledTable();
    rdstns(files_, Text120("C:\\stations.dat"), *t);
    EXPECT_EQ(t->count, 0);

    t = filledTable();
    // The overload that takes a reader must check for itself whether it is open; it skips the loop
    // then, but still clears the table.
    TextReader closed(nullptr);
    rdstns(closed, *t);
    EXPECT_EQ(t->count, 0);
    expectZerosFrom(*t, 1);
}

TEST_F(StationList, TheNameEndsBeforeItsTrailingBlanks) {
    std::ofstream(scratch_.path() / "stations.dat", std::ios::binary) << join({kLine});
    station_table t;
    // Without the trimming, the three blanks would become part of the name that is looked up.
    rdstns(files_, Text120("C:\\stations.dat   "), t);
    EXPECT_EQ(t.count, 1);
}

TEST(StationListSample, ReadsTheSampleCruise) {
    // Needs no scratch folder: drive C is mapped to the sample folder below MARLEK_SOURCE_DIR,
    // which the build has to define. The first and the last entry together with the count show
    // that the real list is read to its end.
    wkit::DriveMap drives;
    drives.setRoot('c', fs::path(MARLEK_SOURCE_DIR) / "sample");
    station_table t;
    rdstns(wkit::Files(drives), Text120("C:\\p131903\\stations.dat"), t);
    ASSERT_EQ(t.count, 249);
    EXPECT_STATION(t.entry(1), (station{1, 3, 19, 33.551F, 241.797F, 1}));
    EXPECT_STATION(t.entry(249), (station{249, 3, 19, -37.417F, 176.449F, 1}));
}

}  // namespace
}  // namespace marlek
