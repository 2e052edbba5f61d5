/*
 * Checks the archive buddy search at four levels: reading index records from bytes in memory, the
 * year, position and month tests on hand-made candidates, whole searches over index files in a
 * scratch folder, and dialog 104 driven by a script. The index tests build fixed-column lines and
 * look at the kept rows and the record counter. The later fixtures build on one another:
 * ListFixture fills list entry 1, the drop the others are compared with, ArchiveSearch adds drive
 * folders and a captured log, and BuddyInfo adds the dialog. List counts include that first entry,
 * so a result of 1 means no buddy was found.
 */
#include "buddies.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "testsupport/scratch.h"
#include "testsupport/scriptedkit.h"

namespace marlek {
namespace {

namespace fs = std::filesystem;

// One index line in the archive's layout; positions in thousandths.
std::string record(std::string_view cruise, int drop, int month, long lat, long lon,
                   int usable = 1) {
    // Room to spare for the 43 columns of a record.
    char line[128];
    // The widths put the cruise in columns 1 to 7, the drop in 9 to 11, the month in 16 and 17,
    // the positions in 25 to 32 and 33 to 40, and the usable flag in 42 and 43. They are minimum
    // widths: a drop above 999 would push every later field one column to the right, so callers
    // must keep values within their columns.
    std::snprintf(line, sizeof line, "%-7.7s %3d %2d %2d %2d %2d %8ld%8ld %2d",
                  std::string(cruise).c_str(), drop, 1, month, 0, 0, lat, lon, usable);
    return line;
}

// Every record gets the line end, the last one too; a test of an unfinished last line has to join
// its records itself.
std::string lines(const std::vector<std::string>& records, std::string_view end = "\r\n") {
    std::string s;
    for (const auto& r : records) {
        s += r;
        s += end;
    }
    return s;
}

std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
}

// The kept records of bytes, and the record counter after them.
struct Read {
    // Constructing the table reserves room for kMaxCandidates rows, so each Read costs that
    // allocation even for a single record.
    std::unique_ptr<candidate_table> table = std::make_unique<candidate_table>();
    // Starts at 1 as readIndexFile does before it reads, so after n records the counter stands at
    // n + 1.
    int counter = 1;
};

// The default own cruise, p080000, differs from the names most tests use, so the own-cruise rule
// drops nothing unless a test writes that name on purpose.
Read readBytes(const std::string& bytes, std::string_view own = "p080000") {
    Read r;
    TextReader in = TextReader::fromBytes(bytes);
    readArchiveIndex(in, FixedText<7>(own), *r.table, r.counter);
    return r;
}

// Drop numbers serve as labels: each test numbers its records, so the kept ones and their order
// show in one comparison.
std::vector<int> keptDrops(const candidate_table& t) {
    std::vector<int> drops;
    for (const auto& c : t.rows) drops.push_back(c.drop);
    return drops;
}

// ---------------------------------------------------------------- index reading

TEST(ArchiveIndex, ReadsEachFieldFromItsColumns) {
    // cruise | drop | unused | month | unused | unused | lat | lon | usable,
    // the skipped columns holding letters.
    const std::string line = std::string("p150612") + "x" + " 17" + "x" + "99" + "x" + " 3" + "x" +
                             "-9" + "x" + "99" + "x" + "   -1234" + "  179500" + "x" + " 1";
    // Guards the hand-built line itself: 43 columns means each field starts where readRecord looks
    // for it.
    ASSERT_EQ(line.size(), 43U);
    const Read r = readBytes(line + "\r\n");
    ASSERT_EQ(r.table->rows.size(), 1U);
    const buddy_candidate& c = r.table->rows[0];
    EXPECT_EQ(c.cruise.view(), "p150612");
    EXPECT_EQ(c.drop, 17);
    EXPECT_EQ(c.month, 3);
    // The last three digits are decimals when the field has no point: -1234 reads as -1.234 and
    // 179500 as 179.5.
    EXPECT_EQ(c.lat, -1.234F);
    EXPECT_EQ(c.lon, 179.5F);
    EXPECT_EQ(c.year, 2006);
    EXPECT_EQ(c.usable, 1);
    EXPECT_EQ(r.counter, 2);
}

// The two-digit year turns over between 80 and 81, so both sides of that step are tested along
// with both ends of the range.
TEST(ArchiveIndex, FullYearFromTheCruiseName) {
    const struct {
        const char* yy;
        int year;
    } cases[] = {{"00", 2000}, {"06", 2006}, {"80", 2080}, {"81", 1981}, {"99", 1999}};
    for (const auto& tc : cases) {
        const Read r = readBytes(record(std::string("p08") + tc.yy + "06", 1, 6, 0, 0) + "\n");
        ASSERT_EQ(r.table->rows.size(), 1U) << tc.yy;
        EXPECT_EQ(r.table->rows[0].year, tc.year) << tc.yy;
    }
}

// The drops kept are those that pass three separate rules: a cruise name fit for a folder path, a
// usable flag of exactly 1, and a name other than the current cruise's. The name comparison is
// case-sensitive, which is why P080000 stays.
TEST(ArchiveIndex, KeepsUsableRecordsOfOtherCruisesOnly) {
    const Read r = readBytes(lines({
        record("p080612", 1, 6, 0, 0),      // kept
        record("p080000", 2, 6, 0, 0),      // the current cruise
        record("p080612", 3, 6, 0, 0, 0),   // not usable
        record("p080612", 4, 6, 0, 0, 2),   // not usable
        record("p080612", 5, 6, 0, 0, -1),  // not usable
        record("P080000", 6, 6, 0, 0),      // another name: kept
        record("p08x612", 7, 6, 0, 0),      // year not digits
        record("p0806 1", 8, 6, 0, 0),      // month not digits
        record("p08", 9, 6, 0, 0),          // no year or month
        record("i210612", 10, 6, 0, 0),     // kept
        record("..\\0612", 11, 6, 0, 0),    // a line that names no folder
        record("p/80612", 12, 6, 0, 0),     // nor this one
        record("p 80612", 13, 6, 0, 0),     // nor this one
        record("p0/0612", 14, 6, 0, 0),     // nor this one
    }));
    // The refused records lie between kept ones, so this also shows that a refusal skips one
    // record and does not end the reading.
    EXPECT_EQ(keptDrops(*r.table), (std::vector<int>{1, 6, 10}));
    EXPECT_EQ(r.counter, 15);  // every record was read
}

// A bad numeric field ends the reading of the file, while a stray character between fields does no
// harm. The fields whose values the search ignores count as numeric too, since readRecord still
// has to parse them.
TEST(ArchiveIndex, UnreadableFieldEndsTheFile) {
    const std::string good = record("p080612", 1, 6, 20000, -150000);
    const std::string next = record("p080612", 2, 6, 20000, -150000);
    // Columns of every numeric field, and of the skipped ones.
    const int numeric[] = {9, 11, 13, 14, 16, 17, 19, 20, 22, 23, 25, 32, 33, 40, 42, 43};
    const int skipped[] = {8, 12, 15, 18, 21, 24, 41, 44, 60};
    for (int col : numeric) {
        std::string bad = record("p080612", 9, 6, 20000, -150000);
        // Columns count from 1 and string positions from 0, hence the minus one.
        bad[static_cast<std::size_t>(col - 1)] = 'x';
        const Read r = readBytes(lines({good, bad, next}));
        EXPECT_EQ(keptDrops(*r.table), std::vector<int>{1}) << "column " << col;
        // The counter goes up only after a record has parsed, so the good line takes it from 1 to
        // 2 and the bad line leaves it there.
        EXPECT_EQ(r.counter, 2) << "column " << col;
    }
    for (int col : skipped) {
        std::string odd = record("p080612", 9, 6, 20000, -150000);
        // Columns 44 and 60 lie past the 43 of a record, so the line is first padded with blanks
        // to reach them.
        odd.resize(std::max<std::size_t>(odd.size(), static_cast<std::size_t>(col)), ' ');
        odd[static_cast<std::size_t>(col - 1)] = 'x';
        const Read r = readBytes(lines({good, odd, next}));
        EXPECT_EQ(keptDrops(*r.table), (std::vector<int>{1, 9, 2})) << "column " << col;
    }
}

// A written decimal point takes precedence over the three implied decimals, so 20500 and 20.5 give
// the same value. Blanks inside a number are skipped, making "-1 234" read as -1.234, and an
// all-blank field is zero. A second point or a comma makes the field unreadable.
TEST(ArchiveIndex, NumberForms) {
    const struct {
        const char* lat;  // columns 25-32
        bool readable;
        float value;
    } cases[] = {
        {"   20500", true, 20.5F},   {"  20.5  ", true, 20.5F},  {"        ", true, 0.0F},
        {"  -1 234", true, -1.234F}, {"+    001", true, 0.001F}, {"  2.0.5 ", false, 0.0F},
        {"  20,500", false, 0.0F},
    };
    for (const auto& tc : cases) {
        std::string line = record("p080612", 1, 6, 0, -150000);
        // Position 24 is column 25, the first of the latitude's eight; each text in the table is
        // exactly eight wide, so nothing after it moves.
        line.replace(24, 8, tc.lat);
        const Read r = readBytes(line + "\n");
        ASSERT_EQ(r.table->rows.size(), tc.readable ? 1U : 0U) << tc.lat;
        if (tc.readable) {
            EXPECT_EQ(r.table->rows[0].lat, tc.value) << tc.lat;
        }
    }
}

TEST(ArchiveIndex, BlankFieldsReadZero) {
    // Seven characters of name, 34 blanks and a two-column flag make 43, which puts the 1 in
    // column 43.
    const std::string blanks = "p080612" + std::string(34, ' ') + " 1";
    const Read r = readBytes(blanks + "\r\n");
    ASSERT_EQ(r.table->rows.size(), 1U);
    const buddy_candidate& c = r.table->rows[0];
    EXPECT_EQ(c.drop, 0);
    EXPECT_EQ(c.month, 0);
    EXPECT_EQ(c.lat, 0.0F);
    EXPECT_EQ(c.lon, 0.0F);
}

TEST(ArchiveIndex, ShortLinesReadAsBlanksAndReadingGoesOn) {
    // Missing columns are blanks: a line without its usable flag is read,
    // but is no candidate.
    const Read r = readBytes(
        lines({"", "p080612", "p080612  12  1  6", record("p080612", 4, 6, 0, 0).substr(0, 41),
               record("p080612", 5, 6, 0, 0)}));
    // The empty line has no cruise name and the other three short ones read a usable flag of 0, so
    // all four are passed over. They still count as records, which brings the counter to 1 + 5 =
    // 6.
    EXPECT_EQ(keptDrops(*r.table), std::vector<int>{5});
    EXPECT_EQ(r.counter, 6);
}

TEST(ArchiveIndex, LineEndsAndLongLines) {
    const std::vector<std::string> recs = {record("p080612", 1, 6, 1000, 2000),
                                           record("p089203", 2, 3, -1000, -2000)};
    for (std::string_view end : {"\r\n", "\n"}) {
        const Read r = readBytes(lines(recs, end));
        EXPECT_EQ(keptDrops(*r.table), (std::vector<int>{1, 2})) << end.size();
        EXPECT_EQ(r.table->rows[1].lon, -2.0F);
    }
    // No line end after the last line.
    EXPECT_EQ(keptDrops(*readBytes(recs[0] + "\n" + recs[1]).table), (std::vector<int>{1, 2}));
    // A line of 10 MB: what stands past the record is no part of it.
    const std::string huge = recs[0] + std::string(10'000'000, 'x');
    // The counter of 3 shows that the overlong line was taken as one record and that the next line
    // was read from its true start.
    const Read r = readBytes(lines({huge, recs[1]}));
    EXPECT_EQ(keptDrops(*r.table), (std::vector<int>{1, 2}));
    EXPECT_EQ(r.counter, 3);
}

TEST(ArchiveIndex, EmptyFileGivesNothing) {
    const Read r = readBytes("");
    EXPECT_TRUE(r.table->rows.empty());
    EXPECT_EQ(r.counter, 1);
}

// Two limits can stop the loop, lines read and rows kept. Unusable lines leave the table empty, so
// only the line limit can be at work here.
TEST(ArchiveIndex, ReadsAtMostHalfAMillionLinesOfOneFile) {
    // Unusable lines up to the limit, then a usable one that is not reached.
    const std::string unusable = record("p080612", 1, 6, 0, 0, 0) + "\n";
    std::string bytes;
    bytes.reserve(unusable.size() * (kMaxCandidates + 1));
    for (int i = 0; i < kMaxCandidates; ++i) bytes += unusable;
    bytes += record("p080612", 2, 6, 0, 0) + "\n";
    const Read r = readBytes(bytes);
    EXPECT_TRUE(r.table->rows.empty());
    EXPECT_EQ(r.counter, kMaxCandidates + 1);
}

TEST(ArchiveIndex, StopsWhenTheTableIsFull) {
    auto table = std::make_unique<candidate_table>();
    // Taken before the table is filled. The constructor has already reserved the full capacity, so
    // this address must still hold at the end; a change means the rows were moved to new storage.
    const buddy_candidate* const storage = table->rows.data();
    // Leaves room for two rows, so the third record meets a full table.
    table->rows.resize(kMaxCandidates - 2);
    const std::string bytes = lines({record("p080612", 1, 6, 0, 0), record("p080612", 2, 6, 0, 0),
                                     record("p080612", 3, 6, 0, 0)});
    TextReader in = TextReader::fromBytes(bytes);
    int counter = 1;
    readArchiveIndex(in, FixedText<7>("p080000"), *table, counter);
    EXPECT_EQ(table->rows.size(), static_cast<std::size_t>(kMaxCandidates));
    EXPECT_EQ(table->rows.back().drop, 2);
    // Two records were read, from 1 to 3: the room in the table is checked before a line is
    // fetched, so the third is not even counted.
    EXPECT_EQ(counter, 3);
    EXPECT_EQ(table->rows.data(), storage);  // the capacity taken at the start held them all
}

// ---------------------------------------------------------------- the tests

buddy_candidate candidate(std::string_view cruise, int month, float lat, float lon, int drop = 1) {
    buddy_candidate c;
    c.cruise.assign(cruise);
    c.drop = drop;
    c.month = month;
    c.lat = lat;
    c.lon = lon;
    // The fourth and fifth characters of the name must be digits. They go through fullYear just as
    // in readArchiveIndex, which keeps hand-made candidates in step with ones read from a file.
    c.year = static_cast<std::int32_t>(fullYear((cruise[3] - '0') * 10 + (cruise[4] - '0')));
    c.usable = 1;
    return c;
}

buddy_reference reference(float lat, float lon, int month, int yy) {
    return {lat, lon, month, fullYear(yy)};
}

// A mode other than 1 skips the month test and a year distance of 0 turns off the year test,
// leaving latitude and longitude to decide.
buddy_search spaceOnly(float alat, float alon) {
    buddy_search s;
    s.imode = 2;
    s.alat = alat;
    s.alon = alon;
    s.iyear = 0;
    return s;
}

// Each distance is a plain absolute difference that may equal the limit. Longitudes -179.5 and
// 179.5 are therefore 359 apart. A negative limit such as -999 lets nothing pass, not even an
// equal position, because no absolute difference is below zero; a limit of 0 accepts equal
// positions only.
TEST(BuddyTests, Positions) {
    const struct {
        float refLat, refLon, lat, lon, alat, alon;
        bool passes;
    } cases[] = {
        {10.0F, 0.0F, 11.0F, 0.0F, 1.0F, 1.0F, true},  // equal to the distance
        {10.0F, 0.0F, 9.0F, 0.0F, 1.0F, 1.0F, true},
        {10.0F, 0.0F, 11.001F, 0.0F, 1.0F, 1.0F, false},
        {10.0F, 0.0F, 8.999F, 0.0F, 1.0F, 1.0F, false},
        // The stored values differ by a little more than 1 in double
        // precision, though their float difference rounds to 1.
        {-0.999F, 0.0F, 0.001F, 0.0F, 1.0F, 1.0F, false},
        {0.0F, -0.999F, 0.0F, 0.001F, 1.0F, 1.0F, false},
        {0.0F, -150.0F, 0.0F, -151.0F, 1.0F, 1.0F, true},
        {0.0F, -150.0F, 0.0F, -148.999F, 1.0F, 1.0F, false},
        // No wrap at 180 degrees.
        {0.0F, -179.5F, 0.0F, 179.5F, 10.0F, 10.0F, false},
        {0.0F, -179.5F, 0.0F, 179.5F, 10.0F, 359.0F, true},
        // Empty distance fields.
        {5.0F, 5.0F, 5.0F, 5.0F, -999.0F, 1.0F, false},
        {5.0F, 5.0F, 5.0F, 5.0F, 1.0F, -999.0F, false},
        {5.0F, 5.0F, 5.0F, 5.0F, 0.0F, 0.0F, true},
        {5.0F, 5.0F, 5.0F, 5.0F, NAN, 1.0F, false},
    };
    for (const auto& tc : cases) {
        const buddy_candidate c = candidate("p080612", 6, tc.lat, tc.lon);
        EXPECT_EQ(
            passesTests(c, reference(tc.refLat, tc.refLon, 6, 6), spaceOnly(tc.alat, tc.alon)),
            tc.passes)
            << tc.refLat << " " << tc.refLon << " / " << tc.lat << " " << tc.lon;
    }
}

// Position and year are the same on both sides, so the month test alone decides which of the
// twelve months come back.
std::set<int> monthsPassing(int refMonth, int distance, int mode) {
    buddy_search s = spaceOnly(1.0F, 1.0F);
    s.imode = mode;
    s.imonth = distance;
    std::set<int> months;
    for (int m = 1; m <= 12; ++m)
        if (passesTests(candidate("p080612", m, 0.0F, 0.0F), reference(0.0F, 0.0F, refMonth, 6), s))
            months.insert(m);
    return months;
}

// The ring closes at distance 6, where the opposite month comes in. From June, distance 5 still
// leaves out December, which is six steps away in either direction. An empty distance keeps the
// reference month itself, since equality is accepted before any step is counted.
TEST(BuddyTests, MonthRing) {
    const std::set<int> all = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    const struct {
        int ref, distance, mode;
        std::set<int> months;
    } cases[] = {
        {1, 1, 1, {12, 1, 2}},
        {12, 2, 1, {10, 11, 12, 1, 2}},
        {12, 0, 1, {12}},
        {6, -999, 1, {6}},  // an empty month field
        {6, 5, 1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
        {6, 6, 1, all},
        {3, 2'000'000'000, 1, all},  // typed past the range, Enter bypassing its check
        {12, 0, 2, all},             // space only
        {1, -999, 7, all},           // any other mode is space only
    };
    for (const auto& tc : cases)
        EXPECT_EQ(monthsPassing(tc.ref, tc.distance, tc.mode), tc.months)
            << tc.ref << " " << tc.distance << " mode " << tc.mode;
}

// The ring as described, walked step by step.
bool walkRing(int m, int r, int distance) {
    // Equality comes first so that a zero or negative distance, for which the loop never runs,
    // still accepts the reference month.
    if (m == r) return true;
    for (int k = 1; k <= distance; ++k) {
        // The correction by 12 is made once only, so a long walk leaves the range 1 to 12: from
        // month 6, step 20 below gives 6 - 20 + 12 = -2. withinMonths has to agree on those months
        // as well.
        const int below = r - k < 1 ? r - k + 12 : r - k;
        const int above = r + k > 12 ? r + k - 12 : r + k;
        if (m == below || m == above) return true;
    }
    return false;
}

TEST(BuddyTests, MonthRingMatchesTheWalkForEveryMonthTheIndexCanHold) {
    // Month fields hold -9 to 99; a wide distance reaches beyond 1 to 12.
    // Past 130 steps the walk meets no further month of that span.
    buddy_search s = spaceOnly(1.0F, 1.0F);
    s.imode = 1;
    // References 0 and 13 lie just outside the calendar, so the branches are also compared where
    // the reference itself is no real month.
    for (int r = 0; r <= 13; ++r)
        for (int distance : {0, 1, 2, 5, 6, 11, 12, 13, 24, 60, 130, 1'000'000, 2'147'483'647}) {
            s.imonth = distance;
            for (int m = -9; m <= 99; ++m) {
                const bool passes =
                    passesTests(candidate("p080612", m, 0.0F, 0.0F), reference(0, 0, r, 6), s);
                // Only the walk is capped; passesTests gets the full distance. The cap loses
                // nothing: the farthest month, 99 from reference 0, is met at step 111, as 0 + 111
                // - 12. The first mismatch ends the test and names its three numbers.
                ASSERT_EQ(passes, walkRing(m, r, std::min(distance, 130)))
                    << "ref " << r << " distance " << distance << " month " << m;
            }
        }
}

// The test compares full years, so 99 and 00 are one year apart while 80 and 81 are 99 apart. Zero
// means no year limit, but -999 is not zero: the test runs and nothing can be within a negative
// distance.
TEST(BuddyTests, Years) {
    const struct {
        int refYY;
        const char* cruise;
        int distance, mode;
        bool passes;
    } cases[] = {
        {6, "p080512", 1, 1, true},
        {6, "p080712", 1, 1, true},
        {6, "p080812", 1, 1, false},
        {6, "p080812", 0, 1, true},
        {6, "p089912", 0, 1, true},
        {99, "p080012", 1, 1, true},
        {80, "p088112", 1, 1, false},  // 2080 against 1981
        {6, "p080612", -999, 1, false},
        // Space only still applies the year distance.
        {6, "p080812", 1, 2, false},
        {6, "p080712", 1, 2, true},
    };
    for (const auto& tc : cases) {
        buddy_search s = spaceOnly(1.0F, 1.0F);
        s.imode = tc.mode;
        // Candidate and reference share month 6, so mode 1 cannot fail a case for its month and
        // only the year decides.
        s.imonth = 12;
        s.iyear = tc.distance;
        EXPECT_EQ(passesTests(candidate(tc.cruise, 6, 0.0F, 0.0F), reference(0, 0, 6, tc.refYY), s),
                  tc.passes)
            << tc.refYY << " " << tc.cruise << " " << tc.distance << " mode " << tc.mode;
    }
}

// Holds the table and list of one search, with the reference drop in entry 1. The list is kept on
// the heap, and derived fixtures that override SetUp must call this one or entry 1 stays unset.
struct ListFixture : ::testing::Test {
    std::unique_ptr<candidate_table> table = std::make_unique<candidate_table>();
    std::unique_ptr<buddy_list> list = std::make_unique<buddy_list>();

    void SetUp() override {
        buddy_entry& e = list->entry(1);
        e.lat = 20.0F;
        e.lon = -150.0F;
        e.month = 6;
        // Entries hold two-digit years; referenceOf widens this one to 2006 when a search starts.
        e.year = 6;
    }
};

using CollectBuddies = ListFixture;

TEST_F(CollectBuddies, JanuaryDropsOfDecemberCruisesBelongToTheNextYear) {
    // Only the first and third are January drops of a December cruise. The third comes from 1999,
    // so its year goes from 99 to 0 through the remainder by 100.
    table->rows = {candidate("p080612", 1, 20, -150, 1), candidate("p080612", 12, 20, -150, 2),
                   candidate("p089912", 1, 20, -150, 3), candidate("p080601", 1, 20, -150, 4),
                   candidate("p080612", 2, 20, -150, 5)};
    buddy_search s = spaceOnly(1.0F, 1.0F);
    ASSERT_EQ(collectBuddies(*table, s, 'C', *list), 6);
    EXPECT_EQ(list->count, 6);
    EXPECT_EQ(list->entry(2).year, 7);
    EXPECT_EQ(list->entry(3).year, 6);
    EXPECT_EQ(list->entry(4).year, 0);
    EXPECT_EQ(list->entry(5).year, 6);
    EXPECT_EQ(list->entry(6).year, 6);

    // The year test takes the cruise's year, 2006, for both.
    table->rows.resize(2);
    // With reference 2005 the cruise year 2006 is within one year. With 2008 it is two away,
    // whereas the January drop's stored year, 2007, would have passed, so a result of 1 shows that
    // the stored year plays no part in the test.
    s.iyear = 1;
    list->entry(1).year = 5;
    EXPECT_EQ(collectBuddies(*table, s, 'C', *list), 3);
    list->entry(1).year = 8;
    EXPECT_EQ(collectBuddies(*table, s, 'C', *list), 1);
}

// The compared drop's two-digit year by the same rule as the cruises'.
TEST_F(CollectBuddies, TheReferenceYearByTheTwoDigitRule) {
    const struct {
        int refYY;
        const char* cruise;
        bool passes;
    } cases[] = {
        {99, "p080012", true},   // 1999 and 2000
        {99, "p089812", true},   // 1999 and 1998
        {81, "p088012", false},  // 1981 and 2080
        {80, "p087912", true},   // 2080 and 2079
        {0, "p089912", true},    // 2000 and 1999
    };
    buddy_search s = spaceOnly(1.0F, 1.0F);
    s.iyear = 1;
    for (const auto& tc : cases) {
        list->entry(1).year = tc.refYY;
        table->rows = {candidate(tc.cruise, 6, 20, -150)};
        EXPECT_EQ(collectBuddies(*table, s, 'C', *list), tc.passes ? 2 : 1)
            << tc.refYY << " " << tc.cruise;
    }
}

TEST_F(CollectBuddies, EntriesAndArchivePaths) {
    table->rows = {candidate("p150612", 3, 20.5F, -150.25F, 17),
                   candidate("i210103", 4, 20, -150, 5), candidate("i159911", 5, 20, -150, 999),
                   candidate("s370612", 6, 20, -150, 1)};
    // What the Buddies command and the statistics put in characters 32-36.
    list->entry(3).apath.put(32, "s.042");
    // collectBuddies writes characters 1 to 31 of the path and leaves the rest. Entry 3 therefore
    // keeps its s.042, and the others show the e.000 they started with.
    ASSERT_EQ(collectBuddies(*table, spaceOnly(1.0F, 1.0F), 'E', *list), 5);
    const buddy_entry& e = list->entry(2);
    EXPECT_EQ(e.cruise.view(), "p150612");
    EXPECT_EQ(e.drop, 17);
    EXPECT_EQ(e.lat, 20.5F);
    EXPECT_EQ(e.lon, -150.25F);
    EXPECT_EQ(e.month, 3);
    EXPECT_EQ(e.year, 6);
    // Line p15 has its folder under i15, but the file name keeps the cruise's own p15.
    EXPECT_EQ(e.apath.view(), "E:\\xbt-archive\\i15\\0612\\p150612e.000");
    EXPECT_EQ(list->entry(3).apath.view(), "E:\\xbt-archive\\i21\\0103\\i210103s.042");
    EXPECT_EQ(list->entry(4).apath.view(), "E:\\xbt-archive\\i15\\9911\\i159911e.000");
    EXPECT_EQ(list->entry(5).apath.view(), "E:\\xbt-archive\\s37\\0612\\s370612e.000");
}

TEST_F(CollectBuddies, StoresAtMost998AndKeepsLaterEntries) {
    for (int i = 1; i <= 1000; ++i) table->rows.push_back(candidate("p080612", 6, 20, -150, i));
    // Of 1000 passing candidates, 998 are stored, which with the reference makes 999 entries. The
    // limit is checked before an entry is written, so candidate 999 ends the loop without touching
    // the list.
    ASSERT_EQ(collectBuddies(*table, spaceOnly(1.0F, 1.0F), 'C', *list), kMaxBuddyEntries);
    EXPECT_EQ(list->entry(2).drop, 1);
    EXPECT_EQ(list->entry(kMaxBuddyEntries).drop, kMaxBuddies);

    // A later search with fewer buddies leaves the entries past its count.
    table->rows = {candidate("p089203", 6, 20, -150, 7000), candidate("p089203", 6, 40, -150, 1)};
    // The second candidate is 20 degrees off in latitude, so one buddy remains and entry 3 still
    // holds drop 2 from the first search. Readers of the list must stop at its count.
    EXPECT_EQ(collectBuddies(*table, spaceOnly(1.0F, 1.0F), 'C', *list), 2);
    EXPECT_EQ(list->entry(2).drop, 7000);
    EXPECT_EQ(list->entry(3).drop, 2);
    EXPECT_EQ(list->entry(3).cruise.view(), "p080612");
}

TEST_F(CollectBuddies, NoneFound) {
    table->rows = {candidate("p080612", 6, 40, -150, 1)};
    EXPECT_EQ(collectBuddies(*table, spaceOnly(1.0F, 1.0F), 'C', *list), 1);
    table->rows.clear();
    EXPECT_EQ(collectBuddies(*table, spaceOnly(1.0F, 1.0F), 'C', *list), 1);
    EXPECT_EQ(list->count, 1);
}

// The number is right-aligned in four columns, and the text is padded with blanks to the full 35
// characters.
TEST(BuddyCountLine, CountInColumns7To10) {
    EXPECT_EQ(buddyCountLine(0).view(), "Found    0 buddies (Max=998)       ");
    EXPECT_EQ(buddyCountLine(7).view(), "Found    7 buddies (Max=998)       ");
    EXPECT_EQ(buddyCountLine(998).view(), "Found  998 buddies (Max=998)       ");
}

// ---------------------------------------------------------------- with files

class ArchiveSearch : public ListFixture {
  protected:
    void SetUp() override {
        ListFixture::SetUp();
        // One folder for each drive letter that items 1 to 6 can choose, so a search on any of
        // them meets a missing index rather than a missing drive folder.
        for (char d : std::string("abcdef"))
            fs::create_directories(dir_.path() / std::string(1, d));
    }

    // Writes an index file into drive's xbt-archive folder.
    void writeIndex(std::string_view line, const std::string& bytes, char drive = 'c') {
        const fs::path folder = dir_.path() / std::string(1, drive) / "xbt-archive";
        fs::create_directories(folder);
        // Binary mode keeps the line ends as the test gave them. The stream is a temporary, closed
        // at the end of the statement, so the bytes are on disk before a search opens the file.
        std::ofstream(folder / (std::string(line) + ".dat"), std::ios::binary) << bytes;
    }

    // Clears the log first, so log() and opened() tell of the latest search only. The search state
    // is not cleared: the drive chosen by one search carries over to the next, as in a running
    // program.
    int search(std::string_view cruise = "p080000") {
        logText_->str("");
        return searchBuddies(files(), criteria, FixedText<13>(cruise), state, *table, *list, log_);
    }

    std::vector<std::string> log() const { return splitLines(logText_->str()); }
    std::vector<std::string> opened() const {
        // Matching at the start of the line leaves out the "error opening" lines. The path fills
        // 22 characters, as in C:\xbt-archive\p08.dat, and begins after the five of "open ".
        std::vector<std::string> paths;
        for (const auto& l : log())
            if (l.rfind("open ", 0) == 0) paths.push_back(l.substr(5, 22));
        return paths;
    }
    std::vector<int> foundDrops() const {
        std::vector<int> d;
        // Starts at 2 because entry 1 is the reference drop.
        for (int i = 2; i <= list->count; ++i) d.push_back(list->entry(i).drop);
        return d;
    }

    wkit::Files files() const { return wkit::Files(wkit::DriveMap::fromFolder(dir_.path())); }

    testsupport::ScratchDir dir_{"marlek-buddies"};
    // Owned by log_, which deletes it; this pointer only lets the tests read and clear the text.
    // It must be declared before log_, because members are initialised in order of declaration.
    std::ostringstream* logText_ = new std::ostringstream;
    LogFile log_{std::unique_ptr<std::ostream>(logText_)};
    buddy_search criteria = spaceOnly(1.0F, 1.0F);
    buddy_search_state state;
};

TEST_F(ArchiveSearch, LogLines) {
    list->entry(1).lat = 20.5F;
    list->entry(1).lon = -150.25F;
    writeIndex("p08", lines({record("p080612", 5, 6, 20000, -150000),
                             record("p080612", 6, 6, 25000, -150000)}));
    EXPECT_EQ(search(), 2);
    EXPECT_EQ(log(), (std::vector<std::string>{"open C:\\xbt-archive\\p08.dat 20.5 -150.25 6",
                                               "found 1 buddies"}));
    EXPECT_EQ(foundDrops(), std::vector<int>{5});
    EXPECT_EQ(list->entry(2).apath.view(), "C:\\xbt-archive\\p08\\0612\\p080612e.000");
}

TEST_F(ArchiveSearch, OwnCruiseAndUnusableRecordsAreNeverBuddies) {
    writeIndex("p08", lines({record("p080000", 1, 6, 20000, -150000),
                             record("p080612", 2, 6, 20000, -150000, 0),
                             record("p080612", 3, 6, 20000, -150000)}));
    // The longer name is cut to its first seven characters before the comparison, so p080000 is
    // still recognised as the own cruise.
    EXPECT_EQ(search("p080000XYZ"), 2);
    EXPECT_EQ(foundDrops(), std::vector<int>{3});
}

// The line is compared case-sensitively, so I15 does not share p15's index and is looked up under
// its own name, where no file was written.
TEST_F(ArchiveSearch, SharedIndexOfLineP15) {
    writeIndex("p15", lines({record("p150612", 1, 6, 20000, -150000)}));
    writeIndex("p08", lines({record("p080612", 2, 6, 20000, -150000)}));
    const struct {
        const char* cruise;
        const char* index;
        int drop;
    } cases[] = {{"i150101", "p15", 1},
                 {"p150101", "p15", 1},
                 {"i210101", "p15", 1},
                 {"p080101", "p08", 2},
                 {"I150101", "I15", 0}};
    for (const auto& tc : cases) {
        search(tc.cruise);
        EXPECT_EQ(opened(),
                  std::vector<std::string>{std::string("C:\\xbt-archive\\") + tc.index + ".dat"})
            << tc.cruise;
        EXPECT_EQ(foundDrops(), tc.drop ? std::vector<int>{tc.drop} : std::vector<int>{})
            << tc.cruise;
    }
}

TEST_F(ArchiveSearch, DriveLetters) {
    // The index exists on drive E only, so the count tells which drive was really read. The steps
    // depend on their order, since an item outside 1 to 6 repeats the drive of the step before it.
    writeIndex("p08", lines({record("p080612", 5, 6, 20000, -150000)}), 'e');
    const struct {
        int item;
        char letter;
    } steps[] = {
        {0, 'C'},               // before any search: C:
        {5, 'E'},    {7, 'E'},  // outside 1 to 6: the last search's drive
        {-999, 'E'}, {1, 'A'}, {2, 'B'}, {3, 'C'}, {4, 'D'}, {6, 'F'}, {5, 'E'},
    };
    for (const auto& st : steps) {
        criteria.idrive = st.item;
        const int count = search();
        EXPECT_EQ(opened(),
                  std::vector<std::string>{std::string(1, st.letter) + ":\\xbt-archive\\p08.dat"})
            << st.item;
        EXPECT_EQ(count, st.letter == 'E' ? 2 : 1) << st.item;
        if (count == 2) {
            EXPECT_EQ(list->entry(2).apath.at(1), 'E');
        }
    }
}

TEST_F(ArchiveSearch, AdditionalLines) {
    writeIndex("p08", lines({record("p080612", 1, 6, 20000, -150000)}));
    // An index for p30 is written too, so that reading it for item 9 in place of p31 would show in
    // the opened paths.
    const char* const names[] = {"p05", "p06", "p09", "p37", "p38", "s37",
                                 "p50", "p31", "p81", "p40", "p30"};
    for (const char* n : names)
        writeIndex(n, lines({record(std::string(n) + "0612", 2, 6, 20000, -150000)}));
    const struct {
        int item;
        const char* extra;  // nullptr: none read
    } cases[] = {{1, nullptr}, {2, "p05"},  {3, "p06"},   {4, "p09"},    {5, "p37"},
                 {6, "p38"},   {7, "s37"},  {8, "p50"},   {9, "p31"},  // the button reads "p30"
                 {10, "p81"},  {11, "p40"}, {0, nullptr}, {12, nullptr}, {-999, nullptr}};
    for (const auto& tc : cases) {
        criteria.iline = tc.item;
        search();
        std::vector<std::string> expected = {"C:\\xbt-archive\\p08.dat"};
        if (tc.extra) expected.push_back(std::string("C:\\xbt-archive\\") + tc.extra + ".dat");
        EXPECT_EQ(opened(), expected) << tc.item;
        // The cruise's own index first, then the additional one.
        EXPECT_EQ(foundDrops(), tc.extra ? (std::vector<int>{1, 2}) : std::vector<int>{1})
            << tc.item;
        if (tc.extra) {
            EXPECT_EQ(list->entry(3).cruise.head(3), tc.extra);
        }
    }
    // The last case reads no additional index, so the path is back to the cruise's own: each
    // search rebuilds it rather than keeping the earlier additional line.
    EXPECT_EQ(state.index_path.view(), "C:\\xbt-archive\\p08.dat");
}

// Reading the file twice would list its record twice and return 3.
TEST_F(ArchiveSearch, OwnLineChosenAgainIsReadOnce) {
    writeIndex("p05", lines({record("p050612", 1, 6, 20000, -150000)}));
    criteria.iline = 2;
    EXPECT_EQ(search("p050000"), 2);
    EXPECT_EQ(opened(), std::vector<std::string>{"C:\\xbt-archive\\p05.dat"});
}

TEST_F(ArchiveSearch, MissingIndexFiles) {
    // The cruise's index is missing: its error line, then the additional index.
    writeIndex("p05", lines({record("p050612", 1, 6, 20000, -150000)}));
    criteria.iline = 2;
    EXPECT_EQ(search(), 2);
    EXPECT_EQ(log(), (std::vector<std::string>{"open C:\\xbt-archive\\p08.dat 20.0 -150.0 6",
                                               "error opening C:\\xbt-archive\\p08.dat 0",
                                               "open C:\\xbt-archive\\p05.dat 20.0 -150.0 6",
                                               "found 1 buddies"}));

    // The additional index missing after three records of the cruise's own:
    // the counter of that file stands in its line.
    writeIndex("p08", lines({record("p080612", 2, 6, 20000, -150000), record("p080612", 3, 6, 0, 0),
                             record("p080000", 4, 6, 0, 0)}));
    criteria.iline = 3;
    // Only drop 2 is a buddy: drop 3 lies at position 0, 0 and drop 4 is of the own cruise. All
    // three count as read, which gives the 1 + 3 = 4 in the error line.
    EXPECT_EQ(search(), 2);
    EXPECT_EQ(log()[2], "error opening C:\\xbt-archive\\p06.dat 4");

    // Each search counts afresh.
    criteria.idrive = 4;
    criteria.iline = 1;
    EXPECT_EQ(search(), 1);
    EXPECT_EQ(log(), (std::vector<std::string>{"open D:\\xbt-archive\\p08.dat 20.0 -150.0 6",
                                               "error opening D:\\xbt-archive\\p08.dat 0",
                                               "found 0 buddies"}));
    EXPECT_EQ(list->count, 1);
}

TEST_F(ArchiveSearch, BuddiesOfBothFilesInTheirOrderAndTheTableRebuilt) {
    writeIndex("p08", lines({record("p080612", 1, 6, 20000, -150000),
                             record("p080612", 2, 6, 40000, -150000),
                             record("p080612", 3, 6, 20000, -150000)}));
    writeIndex("p09", lines({record("p090612", 4, 6, 20000, -150000)}));
    criteria.iline = 4;
    EXPECT_EQ(search(), 4);
    EXPECT_EQ(foundDrops(), (std::vector<int>{1, 3, 4}));
    // The table holds candidates before the position test, so drop 2 at latitude 40 is among the
    // four rows though it is no buddy. The second search finds three rows because the table is
    // emptied first.
    EXPECT_EQ(table->rows.size(), 4U);
    criteria.iline = 1;
    EXPECT_EQ(search(), 3);
    EXPECT_EQ(table->rows.size(), 3U);
}

TEST_F(ArchiveSearch, TimeAndSpace) {
    writeIndex(
        "p08",
        lines({record("p080512", 1, 5, 20000, -150000), record("p080512", 2, 8, 20000, -150000),
               record("p080712", 3, 7, 20999, -149001), record("p080912", 4, 6, 20000, -150000),
               record("p080612", 5, 1, 20000, -151001)}));
    criteria.imode = 1;
    criteria.imonth = 1;
    criteria.iyear = 1;
    // Against June 2006 at 20, -150, drop 1 is one month and one year off and drop 3 also stays
    // just inside the position limits at 0.999. Drop 2 is two months away, drop 4 three years, and
    // drop 5 fails on both month and longitude.
    EXPECT_EQ(search(), 3);
    EXPECT_EQ(foundDrops(), (std::vector<int>{1, 3}));
}

// ---------------------------------------------------------------- dialog 104

class BuddyInfo : public ArchiveSearch {
  protected:
    void SetUp() override {
        // Has to come first: the drive folders and the reference drop must exist before the kit is
        // given its files. Dialog 104 is loaded here because buddies() selects it without loading
        // it.
        ArchiveSearch::SetUp();
        sk_ = std::make_unique<testsupport::ScriptedKit>(files());
        sk_->kit.WDialogLoad(104);
    }

    // Runs the whole search with the script's actions for dialog 104.
    int run(const std::string& script) {
        // str() replaces the text but leaves the stream's state alone, so an end reached by an
        // earlier script must be cleared or the new one would not be read.
        sk_->script.clear();
        sk_->script.str(script);
        // A value buddies() does not set, so a status of 1 or 2 must come from this run.
        status_ = -1;
        return buddies(sk_->kit, criteria, FixedText<13>("p080000"), state, *table, *list, log_,
                       status_);
    }

    void post(int type, int value) {
        wkit::Event e;
        e.type = type;
        e.record.setInteger(1, 104);
        // The second integer is where buddies() looks for the button number.
        e.record.setInteger(2, value);
        sk_->kit.post(e);
    }

    std::string fieldText(int id) { return sk_->kit.dialog(104)->field(id)->text; }

    std::unique_ptr<testsupport::ScriptedKit> sk_;
    int status_ = -1;
};

// Enter counts as Continue, the button that has the focus when the dialog opens. No index file is
// written, so each run returns 1 for the reference alone.
TEST_F(BuddyInfo, ContinueOrModify) {
    const struct {
        const char* script;
        int status;
    } cases[] = {{"button 1021\n", 1}, {"button 1022\n", 2}, {"key Enter\n", 1}};
    for (const auto& tc : cases) {
        EXPECT_EQ(run(tc.script), 1) << tc.script;
        EXPECT_EQ(status_, tc.status) << tc.script;
        EXPECT_EQ(sk_->kit.shownDialog(), nullptr) << tc.script;
    }
}

TEST_F(BuddyInfo, NoBuddies) {
    EXPECT_EQ(run("fields\nbutton 1021\n"), 1);
    EXPECT_EQ(list->count, 1);
    EXPECT_EQ(log().back(), "found 0 buddies");
    const auto shown = splitLines(sk_->transcript.str());
    EXPECT_EQ(shown, (std::vector<std::string>{
                         "field 1019 |Found    0 buddies (Max=998)| enabled",
                         "field 1020 |Continue or modify search criteria?| enabled",
                         "field 1021 |Continue| enabled focus", "field 1022 |Modify| enabled"}));
    // Hidden, it keeps its texts.
    EXPECT_EQ(fieldText(1019), "Found    0 buddies (Max=998)");
}

TEST_F(BuddyInfo, AtMost998Buddies) {
    std::vector<std::string> recs;
    // The remainder keeps drops between 1 and 999; a fourth digit would shift the columns after it
    // and make the record unreadable.
    for (int i = 0; i < 1200; ++i)
        recs.push_back(record("p080612", i % 999 + 1, 6, 20000, -150000));
    writeIndex("p08", lines(recs));
    EXPECT_EQ(run("button 1022\n"), kMaxBuddyEntries);
    EXPECT_EQ(list->count, kMaxBuddyEntries);
    EXPECT_EQ(status_, 2);
    EXPECT_EQ(fieldText(1019), "Found  998 buddies (Max=998)");
    EXPECT_EQ(log().back(), "found 998 buddies");
}

TEST_F(BuddyInfo, WaitsThroughEveryOtherEvent) {
    // Buttons of other numbers and other events that carry the numbers of
    // Continue and Modify, already queued, and what the script does while
    // the dialog is up: none of it ends the wait.
    for (int button : {1, 2, 1019, 1008, 0}) post(wkit::PushButton, button);
    // These three carry the right numbers under the wrong event type, so they end the wait unless
    // the type is checked before the number.
    post(wkit::MenuSelect, 1021);
    post(wkit::KeyPressed, 1022);
    post(wkit::Expose, 1021);
    EXPECT_EQ(run("expose\nresize\nmenu 40002\nmenu 40007\nkey B\nkey Esc\nclose\nclick\n"
                  "button 1022\n"),
              1);
    EXPECT_EQ(status_, 2);
    EXPECT_EQ(sk_->diagnostics.str(), "");
    EXPECT_EQ(sk_->kit.shownDialog(), nullptr);
    EXPECT_TRUE(sk_->kit.display().empty());  // nothing was redrawn
    // With no index written these are the open line, its error line and the count.
    EXPECT_EQ(log().size(), 3U);              // the search's lines only
}

TEST_F(BuddyInfo, ShowsTheCountOfEachSearchAnew) {
    writeIndex("p08", lines({record("p080612", 1, 6, 20000, -150000),
                             record("p080612", 2, 6, 20000, -150000)}));
    run("button 1022\n");
    EXPECT_EQ(fieldText(1019), "Found    2 buddies (Max=998)");
    // A negative latitude distance rejects every candidate, so the second run has to replace the 2
    // still standing in the hidden dialog with a 0.
    criteria.alat = -999.0F;
    EXPECT_EQ(run("button 1021\n"), 1);
    EXPECT_EQ(status_, 1);
    EXPECT_EQ(fieldText(1019), "Found    0 buddies (Max=998)");
}

}  // namespace
}  // namespace marlek
