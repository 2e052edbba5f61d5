// The program's state that lives for the whole run: the station list, a drop
// as read, the plot's slots, the plot settings and what the window shows.
//
// Plain types with fixed capacities. Tables are indexed from 1, as the
// station numbers, levels and slots they hold are counted: T(j) is level j.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "subroutines/ftext.h"

namespace marlek {

constexpr int kMaxStations = 999;
constexpr int kMaxLevels = 1000;
constexpr int kMaxSlots = 35;

// A table of N values addressed from 1: t(1) ... t(N).
template <typename T, std::size_t N>
struct Table1 {
    std::array<T, N> a{};
    T& operator()(int i) { return a[static_cast<std::size_t>(i - 1)]; }
    const T& operator()(int i) const { return a[static_cast<std::size_t>(i - 1)]; }
    static constexpr int size() { return static_cast<int>(N); }
};

using LevelFlag = FixedText<3>;
using ProfileLabel = FixedText<25>;

// One drop's description in the station list.
struct station {
    std::int32_t drop = 0;   // columns 2-4; stored, never used
    std::int32_t month = 0;  // 1-12 as written
    std::int32_t year = 0;   // two digits as written
    float lat = 0.0F;        // decimal degrees
    float lon = 0.0F;
    std::int32_t type = 0;  // type code, -1 stored as 0
};

// The station list: entry n describes drop n.
struct station_table {
    Table1<station, kMaxStations> entry;
    int count = 0;  // the station count, 0 to 999
};

// The levels of a profile: depth (metres, negative downward), temperature
// and second temperature (degrees Celsius), class and flag.
struct profile_levels {
    Table1<float, kMaxLevels> depth;
    Table1<float, kMaxLevels> temperature;
    Table1<float, kMaxLevels> temperature2;
    Table1<std::int32_t, kMaxLevels> level_class;
    Table1<LevelFlag, kMaxLevels> level_flag;
};

// Read statuses of a drop file.
constexpr int kReadOk = 0;
constexpr int kReadHeaderEnded = 1;
constexpr int kReadFailed = 65535;

// One drop as its file gives it.
struct drop_profile {
    profile_levels levels;
    int count = 0;  // level count, 0 to 1000
    FixedText<60> header;
    ProfileLabel label;
    int status = kReadOk;
};

// One profile on the plot.
struct plot_slot {
    profile_levels levels;
    int count = 0;
    ProfileLabel label;
};

// What the window shows and can redraw from memory: 35 slots of 1000 levels.
// About 700 kB: the owner allocates it once for the run.
struct plot_set {
    Table1<plot_slot, kMaxSlots> slot;
};

// The plot options; they last for the whole run.
struct plot_settings {
    float tm_pl_mn = 0.0F, tm_pl_mx = 0.0F;  // temperature range, from the control file
    float zbot = -950.0F;                    // depth bottom, metres, negative
    float ztop = 0.0F;                       // depth top
    float zstep = 50.0F;                     // depth step of grid and ticks
    int idepthgrid = 1;                      // 1 draws the depth grid
    int itempgrid = 1;                       // 1 draws the temperature grid
    int itempinterval = 1;                   // whole degrees between temperature grid lines
    int linewidth = 2;                       // pixels
    int iclass = 1;                          // 1 "Class 1, 2, 5", 2 "Class 1, 2, 3, 5", 3 all
    int istyle = 1;                          // 1 normal, 2 waterfall
    float waterstep = 0.0F;                  // waterfall temperature step
};

constexpr int kMaxBuddyEntries = 999;

// One entry of the buddy list: entry 1 the compared drop, later ones the
// buddies found in the archive.
struct buddy_entry {
    FixedText<36> apath{"c:\\xbt-archive\\p08\\0000\\p080000e.000"};  // archive file
    std::int32_t drop = 0;
    FixedText<7> cruise;
    float lat = 0.0F, lon = 0.0F;
    std::int32_t month = 0;
    std::int32_t year = 0;  // two digits
};

// Characters of an archive path before its kind letter.
constexpr int kArchiveNameOffset = 31;

// The compared drop and its buddies.
struct buddy_list {
    Table1<buddy_entry, kMaxBuddyEntries> entry;
    int count = 0;  // entries in use: 1 + the number of buddies
};

// The criteria of dialog 103, kept for the whole run and read again at each OK.
struct buddy_search {
    int imode = 2;      // 1 time and space, 2 space only
    float alat = 1.0F;  // latitude distance, decimal degrees
    float alon = 1.0F;  // longitude distance
    int imonth = 2;     // month distance (time and space only)
    int iyear = 0;      // year distance, 0 every year
    int iletter = 1;    // 1 "e" files, 2 "s" files
    int idrive = 3;     // 1 to 6 for A: to F:
    int iline = 1;      // additional line, 1 "no" to 11
};

// The buddies' statistics, level by level: the depth axis, the mean and the
// six envelopes (mean -1, +1, -3, +3, -5, +5 standard deviations). Levels 1
// to count are in use; has_value(j) is 0 where no buddy gave level j a
// temperature, and those levels hold no statistic to draw.
struct buddy_stats {
    Table1<float, kMaxLevels> depth;
    Table1<float, kMaxLevels> mean;
    std::array<Table1<float, kMaxLevels>, 6> envelope;
    Table1<std::uint8_t, kMaxLevels> has_value;
    int count = 0;
};

// Kinds of drop shown.
constexpr int kKindE = 1;
constexpr int kKindS = 2;
constexpr int kKindES = 3;

// What the main window shows and how the commands go on.
struct view_state {
    int idrop = 1;            // current drop number
    int drop_kind = kKindE;   // 1 E, 2 S, 3 E+S
    int icontinue = 1;        // the station (or buddy entry) Continue last worked out
    int slot_count = 0;       // 0 to 35
    int ibuddy = 0;           // buddy mode: 0 off, 1 on
    int icompared = 0;        // the compared drop
    int ibudcursor = 0;       // the buddy cursor
    int icolcursor = 1;       // position 1 to 11 in the colour cycle
    int icolour = 30;         // palette number of the next (then the last) profile
    FixedText<11> abudtitle;  // "nnn Buddies", blank until the Buddies command has run
};

// The colours of successive profiles, and the full redraw's own table (190
// in place of 191).
constexpr std::array<int, 11> colour_cycle = {30, 244, 46, 94, 131, 223, 191, 50, 102, 122, 156};
constexpr std::array<int, 11> redraw_colours = {30, 244, 46, 94, 131, 223, 190, 50, 102, 122, 156};

// Entry n (1 to 11) of a colour table.
constexpr int colourEntry(const std::array<int, 11>& table, int n) {
    return table[static_cast<std::size_t>(n - 1)];
}

}  // namespace marlek
