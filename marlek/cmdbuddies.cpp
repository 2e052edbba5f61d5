#include "cmdbuddies.h"

#include <array>
#include <string>

#include "buddies.h"
#include "budread.h"
#include "chkdropno.h"
#include "dialogloop.h"
#include "plotslots.h"
#include "viewcommands.h"
#include "winrdfl.h"

namespace marlek {
namespace {

// Fields of dialog 103 "Buddies".
constexpr int kCaption = 1007;
constexpr int kCompared = 1008;
constexpr int kModeGroup = 1009;
constexpr int kLatDistance = 1014;
constexpr int kLonDistance = 1015;
constexpr int kMonthDistance = 1016;
constexpr int kMonthLabel = 1013;
constexpr int kYearDistance = 1042;
constexpr int kLetterGroup = 1025;
constexpr int kDriveList = 1018;
constexpr int kLineGroup = 1050;

constexpr int kSpaceOnly = 2;

// The statistics slots: curve, label and colour.
struct StatsSlot {
    const char* label;
    int colour;
};
constexpr std::array<StatsSlot, 7> kStatsSlots = {{
    {"Buddy mean", 31},
    {"One Standard deviation", 90},
    {"", 90},
    {"Three Standard dev", 154},
    {"", 154},
    {"Five Standard dev", 190},
    {"", 190},
}};

// Slot k (2 to 8) takes statistic `values` at the levels that have one: a
// level without a value has no point to draw, so no curve runs to it.
void fillStatsSlot(plot_set& plots, int k, const buddy_stats& stats,
                   const Table1<float, kMaxLevels>& values) {
    plot_slot& slot = plots.slot(k);
    int n = 0;
    const int count = std::min(stats.count, kMaxLevels);
    for (int j = 1; j <= count; ++j) {
        if (stats.has_value(j) == 0) continue;
        ++n;
        slot.levels.depth(n) = stats.depth(j);
        slot.levels.temperature(n) = values(j);
        slot.levels.level_class(n) = 1;
        slot.levels.level_flag(n) = LevelFlag();
    }
    slot.count = n;
    slot.label = ProfileLabel(kStatsSlots[static_cast<std::size_t>(k - 2)].label);
}

void showDialog(wkit::Kit& kit, const program_state& s) {
    kit.WDialogSelect(103);
    FixedText<35> caption("Drop number to compare from");
    caption.put(29, s.acruise.sub(1, 7));
    kit.WDialogPutString(kCaption, caption.view());
    kit.WDialogPutInteger(kCompared, s.view.idrop);
    kit.WDialogShow(-1, -1, 0, 2);
}

// The month distance belongs to the time-and-space search only.
void applySearchMode(wkit::Kit& kit) {
    int mode = 0;
    kit.WDialogGetRadioButton(kModeGroup, mode);
    const int state = mode == kSpaceOnly ? 0 : 1;
    kit.WDialogFieldState(kMonthDistance, state);
    kit.WDialogFieldState(kMonthLabel, state);
}

void readCriteria(wkit::Kit& kit, buddy_search& c) {
    kit.WDialogGetRadioButton(kModeGroup, c.imode);
    kit.WDialogGetReal(kLatDistance, c.alat);
    kit.WDialogGetReal(kLonDistance, c.alon);
    kit.WDialogGetInteger(kMonthDistance, c.imonth);
    kit.WDialogGetInteger(kYearDistance, c.iyear);
    kit.WDialogGetRadioButton(kLetterGroup, c.iletter);
    kit.WDialogGetMenu(kDriveList, c.idrive);
    kit.WDialogGetRadioButton(kLineGroup, c.iline);
}

// The buddy plot: the compared drop in slot 1, the statistics in 2 to 8 and
// the buddy title.
void drawBuddyPlot(wkit::Kit& kit, program_state& s, int icompared) {
    view_state& v = s.view;
    PathSet& p = s.paths;

    for (int k = 2; k <= 8; ++k) {
        const Table1<float, kMaxLevels>& values =
            k == 2 ? s.budstats.mean : s.budstats.envelope[static_cast<std::size_t>(k - 3)];
        fillStatsSlot(s.plots, k, s.budstats, values);
    }

    // The compared drop's "s" file, else its "e" file.
    putF1Kind(p, "s.");
    putF1Number(p, icompared);
    freshplot(kit, s);
    v.ibudcursor = 1;
    v.icontinue = 2;
    v.slot_count = 1;
    winrdfl(kit.files(), p.f1.view(), s.profile, p.len_f1);
    if (s.profile.status != kReadOk) {
        putF1Kind(p, "e.");
        winrdfl(kit.files(), p.f1.view(), s.profile, p.len_f1);
    }
    v.icolcursor = v.icolcursor % 11 + 1;
    v.icolour = colourEntry(colour_cycle, v.icolcursor);
    // The command has set the normal style for its run.
    showprofile(kit, s, 1, comparedSource(s), s.plot.istyle, s.plot.waterstep);

    v.slot_count = 2;
    v.icolour = kStatsSlots[0].colour;
    drawslot(kit, s, 2, s.plot.istyle, s.plot.waterstep);
    // The number of buddies (0 to 998) right-aligned in three columns.
    const std::string number = std::to_string(s.buddies.count - 1);
    v.abudtitle = FixedText<11>();
    v.abudtitle.put(4 - number.size(), number);
    v.abudtitle.put(4, " Buddies");
    // Drawn with the text settings the mean's legend left: red, right
    // aligned, 0.8 by 0.7.
    drawBuddyTitle(kit, s.plot, v.abudtitle);
    for (int k = 3; k <= 8; ++k) {
        v.slot_count = k;
        v.icolour = kStatsSlots[static_cast<std::size_t>(k - 2)].colour;
        drawslot(kit, s, k, s.plot.istyle, s.plot.waterstep);
    }
}

}  // namespace

void cmdbuddies(wkit::Kit& kit, program_state& s) {
    view_state& v = s.view;
    const int istyle = s.plot.istyle;
    const float waterstep = s.plot.waterstep;
    s.plot.istyle = 1;
    s.plot.waterstep = 0.0F;

    bool ask = true;
    for (;;) {
        if (ask) {
            s.mainLog.line("id_bud");
            showDialog(kit, s);
        } else {
            kit.WDialogSelect(103);
            kit.WDialogShow(-1, -1, 0, 2);
        }
        int endType = 0;
        wkit::EventRecord ended;
        const int button = dialog_loop(
            kit,
            [&] {
                s.mainLog.line("A redisplay");
                redisplayp(kit, s.mainLog, s.plot, v.ibuddy, s.plots, v.slot_count, v.abudtitle);
            },
            [&] { applySearchMode(kit); }, endType, ended);
        if (button != 1) {
            kit.WDialogHide();
            break;
        }
        s.mainLog.line("bd-loop-enditype1,message1", endType, lit(eventValues(ended)));
        kit.WDialogHide();

        // A number outside the station table indexes nothing: refused, and
        // the dialog comes back as it was left.
        int icompared = 0;
        kit.WDialogGetInteger(kCompared, icompared);
        if (icompared < 1 || icompared > kMaxStations) {
            refuseDropNumber(kit);
            ask = false;
            continue;
        }
        readCriteria(kit, s.criteria);
        const buddy_search& criteria = s.criteria;

        // The search fills a list of its own: until Continue the old plot,
        // its buddy list and buddy mode stay as they were.
        buddy_list& found = s.budscratch;
        found = s.buddies;
        const char letter = criteria.iletter == 1 ? 'e' : 's';
        for (int i = 1; i <= kMaxBuddyEntries; ++i) found.entry(i).apath.set(32, letter);
        const station& st = s.stations.entry(icompared);
        buddy_entry& first = found.entry(1);
        first.lat = st.lat;
        first.lon = st.lon;
        first.month = st.month;
        first.year = st.year;
        first.drop = icompared;

        int status = 0;
        buddies(kit, criteria, s.acruise, s.search, *s.candidates, found, s.mainLog, status);
        if (status != 1) {
            ask = true;
            continue;  // Modify: the dialog again, with the current drop number
        }
        s.buddies = found;
        v.ibuddy = 1;
        v.icompared = icompared;
        budread(kit.files(), s.buddies, criteria.iletter, *s.budwork, s.budstats);
        drawBuddyPlot(kit, s, icompared);
        break;
    }

    s.plot.istyle = istyle;
    s.plot.waterstep = waterstep;
    s.mainLog.line("end ID_BUD");
}

}  // namespace marlek
