#include "viewcommands.h"

#include <string_view>

#include "drawgraph.h"
#include "dropname.h"
#include "iaxes.h"
#include "plotslots.h"
#include "winrdfl.h"

namespace marlek {
namespace {

// A station entry that exists: drop numbers run from 1 to 999.
const station& stationEntry(const station_table& t, int n) {
    static const station none{};
    return n >= 1 && n <= kMaxStations ? t.entry(n) : none;
}

bool isBuddy(const buddy_list& b, int n) {
    return n >= 2 && n <= b.count && n <= kMaxBuddyEntries;
}

// Continue in buddy mode: the next buddy, the compared drop on a fresh plot.
void continueBuddies(wkit::Kit& kit, program_state& s) {
    view_state& v = s.view;
    // A full plot keeps the index, whatever the kind: an E+S kind left from
    // New must not pass over the buddy whose turn it is.
    int index = v.ibudcursor;
    if (v.slot_count < kMaxSlots) ++index;
    // Past the last entry: nothing more. Entry 1 comes only as the compared
    // drop of a fresh plot, when a full plot keeps the index where it was.
    if (index < 1 || index > s.buddies.count || index > kMaxBuddyEntries) {
        v.icontinue = index - 1;
        v.ibudcursor = v.icontinue;
        return;
    }
    v.icontinue = index;
    buddy_entry& b = s.buddies.entry(index);
    putDropNumber(b.apath, kArchiveNameOffset, b.drop);
    v.icolcursor = v.icolcursor % 11 + 1;
    if (v.icolcursor == 6) v.icolcursor = 7;  // the axes' black is no buddy's colour
    v.icolour = colourEntry(colour_cycle, v.icolcursor);
    v.slot_count += 1;
    if (v.slot_count == kMaxSlots + 1) {
        freshplot(kit, s);
        v.slot_count = 1;
    }
    if (v.slot_count == 1) {
        showfile(kit, s, 1, s.paths.f1.view(), s.paths.len_f1, comparedSource(s), 1, 0.0F);
    } else {
        showfile(kit, s, v.slot_count, b.apath.view(), kArchiveNameOffset, buddySource(b), 1, 0.0F);
    }
    v.ibudcursor = index;
}

}  // namespace

// The label source of a buddy: its date and position. The archive search
// reads no type code, so the legend shows "*" for it.
station buddySource(const buddy_entry& b) {
    station st;
    st.drop = b.drop;
    st.month = b.month;
    st.year = b.year;
    st.lat = b.lat;
    st.lon = b.lon;
    st.type = -1;
    return st;
}

// The compared drop's label source: buddy entry 1 with the type code of its
// own station entry.
station comparedSource(const program_state& s) {
    station st = buddySource(s.buddies.entry(1));
    st.type = stationEntry(s.stations, s.view.icompared).type;
    return st;
}

void drawslot(wkit::Kit& kit, program_state& s, int slot, int istyle, float waterstep) {
    const plot_settings& o = s.plot;
    drawgraph(kit, s.mainLog, s.view.icolour, s.plots, slot, o.tm_pl_mn, o.tm_pl_mx, o.zbot, o.ztop,
              s.view.ibuddy, o.linewidth, o.iclass, istyle, waterstep);
}

void showprofile(wkit::Kit& kit, program_state& s, int slot, const station& source, int istyle,
                 float waterstep) {
    xferarray(s.profile, s.plots, slot);
    writeinfoes(s.plots, slot, source, s.acruise);
    drawslot(kit, s, slot, istyle, waterstep);
}

void showfile(wkit::Kit& kit, program_state& s, int slot, std::string_view name, int offset,
              const station& source, int istyle, float waterstep) {
    winrdfl(kit.files(), name, s.profile, offset);
    showprofile(kit, s, slot, source, istyle, waterstep);
}

void showdrop(wkit::Kit& kit, program_state& s, int slot, int station, int istyle,
              float waterstep) {
    showfile(kit, s, slot, s.paths.f1.view(), s.paths.len_f1, stationEntry(s.stations, station),
             istyle, waterstep);
}

void freshplot(wkit::Kit& kit, program_state& s) {
    const plot_settings& o = s.plot;
    kit.windowclear();
    iaxes(kit, o.tm_pl_mn, o.tm_pl_mx, 5.0F, o.zbot, o.ztop, o.zstep, o.idepthgrid, o.itempgrid,
          o.itempinterval);
}

void cmdcontinue(wkit::Kit& kit, program_state& s) {
    view_state& v = s.view;
    s.mainLog.line("case ID_CONTINUE");
    if (v.ibuddy == 1) {
        continueBuddies(kit, s);
        return;
    }

    int index = v.idrop;
    if (v.drop_kind == kKindES || v.slot_count < kMaxSlots) ++index;
    v.icontinue = index;
    // An E+S pair is never shifted.
    int istyle = s.plot.istyle;
    float waterstep = s.plot.waterstep;
    if (v.drop_kind == kKindES) {
        istyle = 1;
        waterstep = 0.0F;
    }

    if (index > s.stations.count) {
        v.icontinue = index - 1;
        v.idrop = v.icontinue;
        return;
    }
    putF1Number(s.paths, index);

    if (v.drop_kind == kKindES) {
        putF1Kind(s.paths, "s.");
        freshplot(kit, s);
        v.slot_count = 1;
        v.icolour = 184;
        showdrop(kit, s, 1, index, istyle, waterstep);
        v.icolour = 222;
        putF1Kind(s.paths, "e.");
        v.slot_count = 2;
        showdrop(kit, s, 2, index, istyle, waterstep);
    } else {
        v.icolcursor = v.icolcursor % 11 + 1;
        v.icolour = colourEntry(colour_cycle, v.icolcursor);
        v.slot_count += 1;
        if (v.slot_count == kMaxSlots + 1) {
            freshplot(kit, s);
            v.slot_count = 1;
        }
        showdrop(kit, s, v.slot_count, index, istyle, waterstep);
    }
    v.idrop = index;
}

void cmdredraw(wkit::Kit& kit, program_state& s) {
    view_state& v = s.view;
    s.mainLog.line("case ID_REDRAW");
    freshplot(kit, s);
    v.slot_count = 1;
    const int drop = v.ibuddy == 1 ? v.icompared : v.idrop;
    putF1Number(s.paths, drop);
    showdrop(kit, s, 1, drop, s.plot.istyle, s.plot.waterstep);
    if (v.ibuddy != 1) return;

    // The buddy at the Continue index beside the compared drop; after a
    // search that found none there is no such buddy, and slot 2 stays empty.
    if (!isBuddy(s.buddies, v.icontinue)) return;
    buddy_entry& b = s.buddies.entry(v.icontinue);
    v.slot_count = 2;
    putDropNumber(b.apath, kArchiveNameOffset, b.drop);
    v.icolcursor = v.icolcursor % 11 + 1;
    v.icolour = colourEntry(colour_cycle, v.icolcursor);
    showfile(kit, s, 2, b.apath.view(), kArchiveNameOffset, buddySource(b), 1, 0.0F);
}

}  // namespace marlek
