#include "budread.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

#include "dropname.h"
#include "winrdfl.h"

namespace marlek {
namespace {

// What a level without a value holds: its mean and, so that no envelope is
// computed from a mean that is only a marker, its six envelopes as well.
constexpr float kNoValue = -999.0F;

// The "e" files' levels of class 3 and 4 take no part in the statistics; the
// "s" files' levels all do.
bool leftOut(bool eFiles, std::int32_t level_class) {
    return eFiles && (level_class == 3 || level_class == 4);
}

// The first level at which the entry takes part: its first level that is not
// left out, else the level just past its own (where a column holds nothing of
// this search, and so nothing is left out). 0 when it takes part nowhere.
int firstLevelTakingPart(const budread_tables& work, int m, bool eFiles) {
    const int count = work.count(m);
    const auto& level_class = work.level_class(m);
    for (int j = 1; j <= count; ++j)
        if (!leftOut(eFiles, level_class(j))) return j;
    return count < kMaxLevels ? count + 1 : 0;
}

// Reads entry i's drop file into column i of the tables.
void readBuddy(const wkit::Files& files, buddy_entry& e, int i, drop_profile& profile,
               budread_tables& work) {
    putDropNumber(e.apath, kArchiveNameOffset, e.drop);
    winrdfl(files, e.apath.view(), profile, kArchiveNameOffset);
    const int count = std::clamp(profile.count, 0, kMaxLevels);
    work.count(i) = count;
    const auto n = static_cast<std::size_t>(count);
    std::copy_n(profile.levels.depth.a.begin(), n, work.depth(i).a.begin());
    std::copy_n(profile.levels.temperature.a.begin(), n, work.temperature(i).a.begin());
    std::copy_n(profile.levels.level_class.a.begin(), n, work.level_class(i).a.begin());
}

}  // namespace

int budread(const wkit::Files& files, buddy_list& list, int iletter, budread_tables& work,
            buddy_stats& stats) {
    const int count = std::clamp(list.count, 1, kMaxBuddyEntries);
    const bool eFiles = iletter == 1;

    // The reader's own fields (flags, second temperatures, header) are not
    // kept; one profile serves every file.
    drop_profile profile;
    for (int i = 2; i <= count; ++i) readBuddy(files, list.entry(i), i, profile, work);

    // The mean serves as the sum until every value is in.
    Table1<float, kMaxLevels>& sum = stats.mean;
    Table1<float, kMaxLevels> squares;
    Table1<std::int32_t, kMaxLevels> values;
    sum.a.fill(0.0F);

    // Every value that takes part, as (level, temperature). Entry by entry,
    // each level's values come in entry order, as a level-by-level walk over
    // the entries gives them: the 32-bit sums come out the same, and each
    // column is read in one run.
    const auto eachValue = [&](const auto& take) {
        for (int m = 2; m <= count; ++m) {
            const auto& t = work.temperature(m);
            const auto& level_class = work.level_class(m);
            for (int j = 1; j <= work.count(m); ++j)
                if (!leftOut(eFiles, level_class(j))) take(j, t(j));
        }
    };
    eachValue([&](int j, float t) {
        sum(j) = sum(j) + t;
        values(j) = values(j) + 1;
    });

    // The deepest entry: the most levels, of those taking part somewhere; of
    // equal counts the one met first, walking level by level and, within a
    // level, entry by entry.
    int deepest = 0, levels = 0, deepestFirst = 0;
    for (int m = 2; m <= count; ++m) {
        const int c = work.count(m);
        if (c <= 0 || c < levels) continue;
        const int first = firstLevelTakingPart(work, m, eFiles);
        if (first == 0) continue;
        if (c > levels || first < deepestFirst) {
            deepest = m;
            levels = c;
            deepestFirst = first;
        }
    }

    for (int j = 1; j <= kMaxLevels; ++j)
        stats.mean(j) = values(j) >= 1 ? sum(j) / static_cast<float>(values(j)) : kNoValue;

    values.a.fill(0);
    eachValue([&](int j, float t) {
        const float d = stats.mean(j) - t;
        const float square = d * d;
        squares(j) = squares(j) + square;
        values(j) = values(j) + 1;
    });

    // Population deviation: divided by the number of values.
    for (int j = 1; j <= kMaxLevels; ++j) {
        auto& env = stats.envelope;
        if (values(j) < 1) {
            stats.has_value(j) = 0;
            stats.mean(j) = kNoValue;
            for (auto& e : env) e(j) = kNoValue;
            continue;
        }
        stats.has_value(j) = 1;
        const float mean = stats.mean(j);
        const float sd = std::sqrt(squares(j) / static_cast<float>(values(j)));
        env[0](j) = mean - sd;
        env[1](j) = mean + sd;
        env[2](j) = mean - 3.0F * sd;
        env[3](j) = mean + 3.0F * sd;
        env[4](j) = mean - 5.0F * sd;
        env[5](j) = mean + 5.0F * sd;
    }

    // Above the level count the depth axis keeps what it held.
    for (int j = 1; j <= levels; ++j) stats.depth(j) = work.depth(deepest)(j);
    stats.count = levels;
    return levels;
}

}  // namespace marlek
