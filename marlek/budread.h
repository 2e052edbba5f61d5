// The buddy statistics: every buddy's drop file read, then per level index
// the mean, the one, three and five standard-deviation envelopes and the
// depth axis of the deepest buddy.
#pragma once

#include <cstdint>

#include "types.h"
#include "wkit/files.h"

namespace marlek {

// The buddies' levels as read, column i for buddy list entry i. About 12 MB:
// the owner allocates it once for the run.
struct budread_tables {
    Table1<std::int32_t, kMaxBuddyEntries> count;
    Table1<Table1<float, kMaxLevels>, kMaxBuddyEntries> depth;
    Table1<Table1<float, kMaxLevels>, kMaxBuddyEntries> temperature;
    Table1<Table1<std::int32_t, kMaxLevels>, kMaxBuddyEntries> level_class;
};

// Reads the drop files of entries 2 to list.count (writing their drop numbers
// into path characters 34-36) and computes stats. iletter: 1 "e" files (levels
// of class 3 and 4 left out), 2 "s" files. Returns stats.count.
int budread(const wkit::Files& files, buddy_list& list, int iletter, budread_tables& work,
            buddy_stats& stats);

}  // namespace marlek
