// Everything the program keeps for the whole run, in one place: the start-up
// fills it, the main loop's handlers and the commands work on it.
#pragma once

#include <memory>

#include "buddies.h"
#include "budread.h"
#include "paths.h"
#include "rdcntrl/rdcntrl.h"
#include "subroutines/ftext.h"
#include "subroutines/ierror.h"
#include "subroutines/logfile.h"
#include "types.h"

namespace marlek {

struct program_state {
    ErrorFlags ierror;
    PathSet paths;
    FixedText<13> acruise;
    int len_acruise = 0;
    LauncherSettings launcher;
    FixedText<15> title;
    plot_settings plot;
    view_state view;
    station_table stations;
    buddy_list buddies;
    // The Buddies command: its criteria, what outlives a search, the list a
    // search fills before it is committed, and the statistics' tables. The
    // large tables are allocated once for the run.
    buddy_search criteria;
    buddy_search_state search;
    buddy_list budscratch;
    std::unique_ptr<candidate_table> candidates = std::make_unique<candidate_table>();
    std::unique_ptr<budread_tables> budwork = std::make_unique<budread_tables>();
    buddy_stats budstats;
    plot_set plots;
    drop_profile profile;  // every drop is read into this first
    LogFile startLog;
    LogFile mainLog;
};

}  // namespace marlek
