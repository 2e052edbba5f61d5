// Everything the program keeps for the whole run, in one place: the start-up
// fills it, the main loop's handlers and the commands work on it.
#pragma once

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
    plot_set plots;
    drop_profile profile;  // every drop is read into this first
    LogFile startLog;
    LogFile mainLog;
};

}  // namespace marlek
