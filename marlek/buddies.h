// The archive buddy search: the index files of the cruise's line (and of one
// additional line), the year, position and month tests, the buddy list, and
// dialog 104 "Buddy Info" with its wait for Continue or Modify.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "subroutines/ftext.h"
#include "subroutines/logfile.h"
#include "subroutines/textfile.h"
#include "types.h"
#include "wkit/files.h"
#include "wkit/kit.h"

namespace marlek {

constexpr int kMaxCandidates = 500000;
constexpr int kMaxBuddies = kMaxBuddyEntries - 1;

// One usable record of another cruise, as the index gives it.
struct buddy_candidate {
    FixedText<7> cruise;
    std::int32_t drop = 0;
    std::int32_t month = 0;
    float lat = 0.0F, lon = 0.0F;
    std::int32_t year = 0;  // four digits, from the cruise name
    std::int32_t usable = 0;
};

// The records kept by one search, in the order read. Its capacity is taken
// once, at construction, for the whole run.
struct candidate_table {
    candidate_table() { rows.reserve(kMaxCandidates); }
    std::vector<buddy_candidate> rows;
};

// What outlives one search: the drive letter (and the index path of the last
// search, for the log).
struct buddy_search_state {
    char drive = '\0';  // none before the first search
    FixedText<22> index_path;
};

// Reads one index file's records into table, after what it holds, counting
// each record read in counter. Stops at the end, at a line that does not fit
// the layout, after kMaxCandidates lines, or when the table is full.
// own_cruise: the first 7 characters of the current cruise name.
void readArchiveIndex(TextReader& in, const FixedText<7>& own_cruise, candidate_table& table,
                      int& counter);

// The search without the dialog: entry 1 of list in, entries 2 onward out,
// the entry count returned (and stored in list.count). Writes its log lines.
int searchBuddies(const wkit::Files& files, const buddy_search& criteria,
                  const FixedText<13>& acruise, buddy_search_state& state, candidate_table& table,
                  buddy_list& list, LogFile& log);

// The whole search: searchBuddies, then dialog 104 until Continue (status 1)
// or Modify (status 2). Returns the entry count.
int buddies(wkit::Kit& kit, const buddy_search& criteria, const FixedText<13>& acruise,
            buddy_search_state& state, candidate_table& table, buddy_list& list, LogFile& log,
            int& status);

// The parts of the search that need no file.

// The four-digit year of a two-digit one: 0 to 80 are 2000 to 2080, 81 to
// 99 are 1981 to 1999 (wider values follow the same two branches).
std::int64_t fullYear(std::int64_t twoDigit);

// What a search compares against: buddy_list entry 1, with its full year.
struct buddy_reference {
    float lat = 0.0F, lon = 0.0F;
    std::int32_t month = 0;
    std::int64_t year = 0;
};
buddy_reference referenceOf(const buddy_list& list);

// Whether a candidate passes the year, latitude, longitude and month tests.
bool passesTests(const buddy_candidate& c, const buddy_reference& ref,
                 const buddy_search& criteria);

// Tests the candidates in table order and stores each buddy into list from
// entry 2 on (at most kMaxBuddies), its archive path on drive. Sets and
// returns the entry count.
int collectBuddies(const candidate_table& table, const buddy_search& criteria, char drive,
                   buddy_list& list);

// The text of the count line of dialog 104 for n buddies.
FixedText<35> buddyCountLine(int n);

}  // namespace marlek
