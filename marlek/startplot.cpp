/*
 * Draws the start-up's first plot and repaints the plot on exposure. The first sets kind, file
 * name, axes and colour in the shared program state before showdrop runs; the second hands
 * redisplayp the stored slots and a copy of the settings.
 */
#include "startplot.h"

#include "iaxes.h"
#include "plotslots.h"
#include "viewcommands.h"

namespace marlek {

void firstplot(wkit::Kit& kit, program_state& s) {
    PathSet& p = s.paths;
    view_state& v = s.view;
    const plot_settings& o = s.plot;

    v.drop_kind = kKindE;
    putF1Kind(p, "e.");
    putF1Number(p, 1);
    s.mainLog.line("f1=", p.f1);

    kit.windowclear();
    s.mainLog.line("call Iaxes=", o.zbot, o.ztop, o.zstep);
    iaxes(kit, o.tm_pl_mn, o.tm_pl_mx, 5.0F, o.zbot, o.ztop, o.zstep, o.idepthgrid, o.itempgrid,
          o.itempinterval);

    v.idrop = 1;
    // Must be 0 on entry: the drop goes into slot 1, and the redraw goes by this count.
    v.slot_count += 1;
    v.icolcursor = 2;
    v.icolour = colourEntry(colour_cycle, v.icolcursor);
    showdrop(kit, s, 1, 1, o.istyle, o.waterstep);
}

void exposeredraw(wkit::Kit& kit, program_state& s) {
    // The redraw works on a copy, so the stored style and step are untouched.
    plot_settings shown = s.plot;
    if (s.view.ibuddy == 1) {
        shown.istyle = 1;
        shown.waterstep = 0.0F;
    }
    s.mainLog.line("begin expose,resize");
    redisplayp(kit, s.mainLog, shown, s.view.ibuddy, s.plots, s.view.slot_count, s.view.abudtitle);
}

}  // namespace marlek
