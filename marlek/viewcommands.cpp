#include "viewcommands.h"

#include "drawgraph.h"
#include "dropname.h"
#include "iaxes.h"
#include "plotslots.h"
#include "winrdfl.h"

namespace marlek {
namespace {

// The kind letter and "." in f1; nothing is built behind a prefix that did
// not fit.
void putKind(PathSet& p, const char* kind) {
    if (hasDropPrefix(p)) p.f1.put(static_cast<std::size_t>(p.len_f1) + 1, kind);
}

void putNumber(PathSet& p, int number) {
    if (hasDropPrefix(p)) putDropNumber(p.f1, p.len_f1, number);
}

// A station entry that exists: drop numbers run from 1 to 999.
const station& stationEntry(const station_table& t, int n) {
    static const station none{};
    return n >= 1 && n <= kMaxStations ? t.entry(n) : none;
}

}  // namespace

void showdrop(wkit::Kit& kit, program_state& s, int slot, int station, int istyle,
              float waterstep) {
    const plot_settings& o = s.plot;
    winrdfl(kit.files(), s.paths.f1.view(), s.profile, s.paths.len_f1);
    xferarray(s.profile, s.plots, slot);
    writeinfoes(s.plots, slot, stationEntry(s.stations, station), s.acruise);
    drawgraph(kit, s.mainLog, s.view.icolour, s.plots, slot, o.tm_pl_mn, o.tm_pl_mx, o.zbot, o.ztop,
              s.view.ibuddy, o.linewidth, o.iclass, istyle, waterstep);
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
    // Buddy mode comes with the Buddies command; until then there is no
    // buddy to step to.
    if (v.ibuddy == 1) return;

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
    putNumber(s.paths, index);

    if (v.drop_kind == kKindES) {
        putKind(s.paths, "s.");
        freshplot(kit, s);
        v.slot_count = 1;
        v.icolour = 184;
        showdrop(kit, s, 1, index, istyle, waterstep);
        v.icolour = 222;
        putKind(s.paths, "e.");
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
    // Buddy mode comes with the Buddies command.
    if (v.ibuddy == 1) return;
    freshplot(kit, s);
    v.slot_count = 1;
    putNumber(s.paths, v.idrop);
    showdrop(kit, s, 1, v.idrop, s.plot.istyle, s.plot.waterstep);
}

}  // namespace marlek
