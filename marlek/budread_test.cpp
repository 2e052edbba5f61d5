#include "budread.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "testsupport/scratch.h"

namespace marlek {
namespace {

namespace fs = std::filesystem;

constexpr int kE = 1;  // "e" files: classes 3 and 4 left out
constexpr int kS = 2;  // "s" files: every level counts

// The archive path of cruise p080612 with its number still to be written.
const FixedText<36> kPath("C:\\xbt-archive\\p08\\0612\\p080612e.###");

struct Level {
    int depth;  // metres, as written
    int milli;  // thousandths of a degree, as written
    int level_class;
};

// count levels of one temperature and class; level j lies at depth
// j * step + shift.
std::vector<Level> levels(int count, int milli, int level_class = 1, int step = 1, int shift = 0) {
    std::vector<Level> v;
    for (int j = 1; j <= count; ++j) v.push_back({(j * step + shift) % 1000, milli, level_class});
    return v;
}

// The temperature the reader gives for what is written.
float degrees(int milli) {
    return static_cast<float>(milli) * 0.001F;
}

std::string dropFile(const std::vector<Level>& levels) {
    std::string s = "archived drop\r\np080612\r\n";
    for (const Level& l : levels) {
        char line[40];
        std::snprintf(line, sizeof line, "%3d %5d %1d    \r\n", l.depth, l.milli, l.level_class);
        s += line;
    }
    return s;
}

// The six envelopes of a mean and a standard deviation, as expected values.
void expectEnvelopes(const buddy_stats& s, int j, float mean, float sd) {
    SCOPED_TRACE("level " + std::to_string(j));
    EXPECT_EQ(s.has_value(j), 1);
    EXPECT_FLOAT_EQ(s.mean(j), mean);
    const float k[6] = {-1.0F, 1.0F, -3.0F, 3.0F, -5.0F, 5.0F};
    for (int e = 0; e < 6; ++e)
        EXPECT_FLOAT_EQ(s.envelope[static_cast<std::size_t>(e)](j), mean + k[e] * sd);
}

void expectNoValue(const buddy_stats& s, int j) {
    SCOPED_TRACE("level " + std::to_string(j));
    EXPECT_EQ(s.has_value(j), 0);
    EXPECT_EQ(s.mean(j), -999.0F);
    for (const auto& env : s.envelope) EXPECT_EQ(env(j), -999.0F);
}

// Every output the caller may read, bit for bit.
void expectSameStats(const buddy_stats& a, const buddy_stats& b) {
    ASSERT_EQ(a.count, b.count);
    for (int j = 1; j <= kMaxLevels; ++j) {
        SCOPED_TRACE("level " + std::to_string(j));
        if (j <= a.count) {
            ASSERT_EQ(a.depth(j), b.depth(j));
        }
        ASSERT_EQ(a.has_value(j), b.has_value(j));
        ASSERT_EQ(a.mean(j), b.mean(j));
        for (std::size_t e = 0; e < 6; ++e) ASSERT_EQ(a.envelope[e](j), b.envelope[e](j));
    }
}

// Buddy files in a scratch folder whose "c" entry is drive C:, and the
// buddy list that names them. Each buddy added gets the next drop number.
class Budread : public ::testing::Test {
  protected:
    Budread() {
        fs::create_directories(folder());
        list_->count = 1;
        list_->entry(1).apath = kPath;
        list_->entry(1).drop = 900;
    }

    fs::path folder() const { return scratch_.path() / "c" / "xbt-archive" / "p08" / "0612"; }

    void writeFile(const std::string& suffix, const std::string& bytes) {
        std::ofstream(folder() / ("p080612e." + suffix), std::ios::binary) << bytes;
    }

    // A list entry for drop number drop, whose file is written as given.
    void addEntry(int drop) {
        buddy_entry& e = list_->entry(++list_->count);
        e.apath = kPath;
        e.drop = drop;
    }
    void addBuddy(const std::vector<Level>& lv) { addBytes(dropFile(lv)); }
    void addBytes(const std::string& bytes) {
        const int drop = nextDrop_++;
        char suffix[8];
        std::snprintf(suffix, sizeof suffix, "%03d", drop);
        writeFile(suffix, bytes);
        addEntry(drop);
    }
    void addMissing() { addEntry(nextDrop_++); }

    // A new search: the list back to the compared drop alone.
    void newList() { list_->count = 1; }

    int run(int iletter) { return run(iletter, *work_, *stats_); }
    int run(int iletter, budread_tables& work, buddy_stats& stats) {
        const wkit::Files files(wkit::DriveMap::fromFolder(scratch_.path()));
        return budread(files, *list_, iletter, work, stats);
    }

    testsupport::ScratchDir scratch_{"budread"};
    std::unique_ptr<buddy_list> list_ = std::make_unique<buddy_list>();
    std::unique_ptr<budread_tables> work_ = std::make_unique<budread_tables>();
    std::unique_ptr<buddy_stats> stats_ = std::make_unique<buddy_stats>();
    int nextDrop_ = 1;
};

TEST_F(Budread, TheComparedDropAloneGivesNoLevel) {
    // A file at entry 1's own number would be read if entry 1 were.
    writeFile("900", dropFile(levels(10, 15000)));
    list_->entry(1).apath.put(34, "900");
    for (const int count : {1, 0}) {
        SCOPED_TRACE("entry count " + std::to_string(count));
        list_->count = count;
        EXPECT_EQ(run(kE), 0);
        EXPECT_EQ(stats_->count, 0);
        for (int j = 1; j <= kMaxLevels; ++j) expectNoValue(*stats_, j);
        EXPECT_EQ(list_->entry(1).apath.view(), "C:\\xbt-archive\\p08\\0612\\p080612e.900");
    }
}

TEST_F(Budread, OneBuddyHasNoSpread) {
    std::vector<Level> lv;
    for (int j = 1; j <= kMaxLevels; ++j) lv.push_back({j - 1, 28000 - 25 * j, j % 3 == 0 ? 2 : 1});
    addBuddy(lv);
    ASSERT_EQ(run(kE), kMaxLevels);
    for (int j = 1; j <= kMaxLevels; ++j) {
        SCOPED_TRACE("level " + std::to_string(j));
        const float t = degrees(28000 - 25 * j);
        ASSERT_EQ(stats_->mean(j), t);
        for (const auto& env : stats_->envelope) ASSERT_EQ(env(j), t);
        ASSERT_EQ(stats_->depth(j), -static_cast<float>(j - 1));
        ASSERT_EQ(stats_->has_value(j), 1);
    }
}

TEST_F(Budread, EachLevelIsAveragedOverTheBuddiesThatReachIt) {
    addBuddy(levels(700, 10000));
    addBuddy(levels(900, 12000, 1, 1, 0));   // depth j: the first of the deepest
    addBuddy(levels(900, 14000, 1, 1, -1));  // depth j - 1
    ASSERT_EQ(run(kS), 900);
    for (int j = 1; j <= 900; ++j) ASSERT_EQ(stats_->depth(j), -static_cast<float>(j)) << j;
    for (const int j : {1, 350, 700}) expectEnvelopes(*stats_, j, 12.0F, std::sqrt(8.0F / 3.0F));
    for (const int j : {701, 800, 900}) expectEnvelopes(*stats_, j, 13.0F, 1.0F);
    for (const int j : {901, 1000}) expectNoValue(*stats_, j);
}

TEST_F(Budread, EFilesLeaveOutClassesThreeAndFour) {
    addBuddy(levels(5, 10000));
    std::vector<Level> b = levels(5, 20000);
    b[2].level_class = 3;
    b[3].level_class = 4;
    addBuddy(b);
    struct Case {
        int iletter;
        float mean3, sd3;  // at the class 3 level; the class 4 level alike
    };
    // Any choice but 1 reads as "s".
    for (const Case c : {Case{kE, 10.0F, 0.0F}, Case{kS, 15.0F, 5.0F}, Case{0, 15.0F, 5.0F},
                         Case{7, 15.0F, 5.0F}}) {
        SCOPED_TRACE("iletter " + std::to_string(c.iletter));
        ASSERT_EQ(run(c.iletter), 5);
        for (const int j : {3, 4}) expectEnvelopes(*stats_, j, c.mean3, c.sd3);
        for (const int j : {1, 2, 5}) expectEnvelopes(*stats_, j, 15.0F, 5.0F);
    }
}

TEST_F(Budread, ALevelWhoseValuesAreAllLeftOutHasNoValue) {
    std::vector<Level> a = levels(5, 10000), b = levels(5, 20000);
    a[1].level_class = 3;
    b[1].level_class = 4;
    addBuddy(a);
    addBuddy(b);
    ASSERT_EQ(run(kE), 5);
    expectNoValue(*stats_, 2);
    EXPECT_EQ(stats_->depth(2), -2.0F);
    for (const int j : {1, 3, 4, 5}) expectEnvelopes(*stats_, j, 15.0F, 5.0F);
    // With "s" the same level counts.
    ASSERT_EQ(run(kS), 5);
    expectEnvelopes(*stats_, 2, 15.0F, 5.0F);
}

// Which buddy gives the depth axis: the most levels; of equal counts the one
// met first, level by level, among the buddies that take part there.
TEST_F(Budread, TheDepthAxisComesFromTheDeepestBuddy) {
    struct Case {
        const char* what;
        int iletter;
        std::vector<Level> a, b;
        int count;
        float depth1;  // the depth axis at level 1
    };
    std::vector<Level> firstLeftOut = levels(900, 10000, 1, 1, 0);
    firstLeftOut[0].level_class = 3;
    const Case cases[] = {
        {"equal counts, s: the first", kS, firstLeftOut, levels(900, 12000, 1, 2), 900, -1.0F},
        {"equal counts, e: the first taking part at level 1", kE, firstLeftOut,
         levels(900, 12000, 1, 1, 90), 900, -91.0F},
        {"more levels, met later", kE, levels(300, 10000, 1, 3), levels(301, 12000, 1, 1, 5), 301,
         -6.0F},
        // Levels all left out still reach: the buddy takes part just past its
        // own levels, and its levels are left without a value.
        {"all left out, e", kE, levels(5, 10000, 4, 7), levels(3, 12000), 5, -7.0F},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        newList();
        addBuddy(c.a);
        addBuddy(c.b);
        ASSERT_EQ(run(c.iletter), c.count);
        EXPECT_EQ(stats_->depth(1), c.depth1);
    }
    // The last case: levels 4 and 5 have only the left-out buddy.
    expectEnvelopes(*stats_, 3, 12.0F, 0.0F);
    expectNoValue(*stats_, 4);
    expectNoValue(*stats_, 5);
}

TEST_F(Budread, ASearchDoesNotDependOnTheOneBefore) {
    // The first search fills two columns with left-out classes at every level.
    addBuddy(levels(1000, 10000, 3, 1, -1));
    addBuddy(levels(1000, 11000, 4, 1, -1));
    run(kE);
    // The second: two buddies of five left-out levels (the first of them
    // gives the depth axis), one of three that count.
    newList();
    addBuddy(levels(5, 12000, 4, 10));
    addBuddy(levels(5, 13000, 3, 20));
    addBuddy(levels(3, 14000));
    ASSERT_EQ(run(kE), 5);
    EXPECT_EQ(stats_->depth(5), -50.0F);

    auto freshWork = std::make_unique<budread_tables>();
    auto freshStats = std::make_unique<buddy_stats>();
    run(kE, *freshWork, *freshStats);
    expectSameStats(*stats_, *freshStats);
}

TEST_F(Budread, ABuddyWithoutLevelsChangesNothing) {
    std::vector<Level> a = levels(40, 10123, 1), b = levels(60, 21457, 1, 2);
    a[4].level_class = 3;
    b[10].level_class = 4;
    struct Case {
        const char* what;
        std::string bytes;  // empty: no file
    };
    const Case cases[] = {
        {"no file", ""},
        {"one line only", "archived drop\r\n"},
        {"a letter in a depth field", "archived drop\r\np080612\r\n  1 12000 1\r\n  x 12000 1\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const int iletter : {kE, kS}) {
            newList();
            addBuddy(a);
            addBuddy(b);
            auto without = std::make_unique<buddy_stats>();
            run(iletter, *std::make_unique<budread_tables>(), *without);

            newList();
            addBuddy(a);
            c.bytes.empty() ? addMissing() : addBytes(c.bytes);
            addBuddy(b);
            run(iletter);
            EXPECT_EQ(work_->count(3), 0);
            expectSameStats(*stats_, *without);
        }
    }
}

TEST_F(Budread, TheDropNumberIsWrittenIntoThePath) {
    struct Case {
        int drop;
        const char* digits;
    };
    const Case cases[] = {{7, "007"}, {42, "042"},   {123, "123"}, {999, "999"},
                          {0, "000"}, {1000, "000"}, {-5, "000"},  {-123, "000"}};
    int milli = 5000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.drop);
        ++milli;
        writeFile(c.digits, dropFile(levels(2, milli)));
        newList();
        addEntry(c.drop);
        ASSERT_EQ(run(kE), 2);
        EXPECT_EQ(list_->entry(2).apath.sub(32, 5), std::string("e.") + c.digits);
        EXPECT_EQ(list_->entry(2).apath.head(31), kPath.head(31));
        EXPECT_EQ(stats_->mean(1), degrees(milli));
        EXPECT_EQ(list_->entry(1).apath, kPath);
    }
}

TEST_F(Budread, SumsAreThirtyTwoBitFloats) {
    // Ten values of 0.1: their 32-bit sum is 1.0000001, so the mean is one
    // step above 0.1 and the deviation one step wide. Wider sums would give
    // 0.1 and 0.
    for (int i = 0; i < 10; ++i) addBuddy(levels(1, 100));
    ASSERT_EQ(run(kS), 1);
    EXPECT_EQ(stats_->mean(1), 0x1.99999cp-4F);
    EXPECT_NE(stats_->mean(1), 0.1F);
    EXPECT_EQ(stats_->envelope[0](1), 0.1F);  // mean - 2^-27
    EXPECT_EQ(stats_->envelope[1](1), 0x1.99999ep-4F);
    EXPECT_EQ(stats_->envelope[5](1), 0x1.9999a6p-4F);  // mean + 5 steps

    // The squared deviations too, each square a 32-bit value: those of 8.650
    // and -0.746 give a deviation one step below what wider squares or sums
    // give.
    newList();
    addBuddy(levels(1, 8650));
    addBuddy(levels(1, -746));
    ASSERT_EQ(run(kS), 1);
    const float mean = 0x1.f9db24p+1F;
    const float sd = 0x1.2cac08p+2F;  // wider: 0x1.2cac0ap+2
    EXPECT_EQ(stats_->mean(1), mean);
    const float k[6] = {-1.0F, 1.0F, -3.0F, 3.0F, -5.0F, 5.0F};
    for (std::size_t e = 0; e < 6; ++e) EXPECT_EQ(stats_->envelope[e](1), mean + k[e] * sd) << e;
}

}  // namespace
}  // namespace marlek
