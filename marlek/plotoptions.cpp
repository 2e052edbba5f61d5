#include "plotoptions.h"

#include "dialogloop.h"
#include "plotslots.h"

namespace marlek {
namespace {

// Fields of dialog 108 "Plot options".
enum Field : int {
    kDepthGrid = 1028,
    kTempGrid = 1029,
    kTempInterval = 1033,
    kTempMin = 1038,
    kTempMax = 1039,
    kTop = 1055,
    kBottom = 1056,
    kDepthStep = 1057,
    kClassGroup = 1058,
    kStyleGroup = 1064,
    kWaterStep = 1067,
};

// Depths are shown and typed in positive metres. Subtracting from zero
// rather than negating keeps a depth of 0 from turning into -0.0.
float flipped(float depth) {
    return 0.0F - depth;
}

}  // namespace

void plotoptions(wkit::Kit& kit, program_state& s) {
    plot_settings& o = s.plot;
    s.mainLog.line("case ID_PLOT");

    kit.WDialogSelect(108);
    kit.WDialogPutReal(kTempMin, o.tm_pl_mn);
    kit.WDialogPutReal(kTempMax, o.tm_pl_mx);
    kit.WDialogPutReal(kBottom, flipped(o.zbot));
    kit.WDialogPutReal(kTop, flipped(o.ztop));
    kit.WDialogPutReal(kDepthStep, o.zstep);
    kit.WDialogShow(-1, -1, 0, 2);

    // Meanwhile the plot is redrawn as it stands, in its stored style even
    // in buddy mode.
    const int button = dialog_loop(kit, [&] {
        redisplayp(kit, s.mainLog, o, s.view.ibuddy, s.plots, s.view.slot_count, s.view.abudtitle);
    });
    kit.WDialogHide();
    if (button != 1) return;

    kit.WDialogGetReal(kTempMin, o.tm_pl_mn);
    kit.WDialogGetReal(kTempMax, o.tm_pl_mx);
    kit.WDialogGetReal(kTop, o.ztop);
    kit.WDialogGetReal(kBottom, o.zbot);
    o.zbot = flipped(o.zbot);
    o.ztop = flipped(o.ztop);
    kit.WDialogGetReal(kDepthStep, o.zstep);
    kit.WDialogGetCheckBox(kDepthGrid, o.idepthgrid);
    kit.WDialogGetCheckBox(kTempGrid, o.itempgrid);
    kit.WDialogGetInteger(kTempInterval, o.itempinterval);
    o.linewidth = 2;
    kit.WDialogGetRadioButton(kClassGroup, o.iclass);
    kit.WDialogGetRadioButton(kStyleGroup, o.istyle);
    o.waterstep = 0.0F;
    if (o.istyle == 2) kit.WDialogGetReal(kWaterStep, o.waterstep);
    s.mainLog.line("plot i&xwater ", o.istyle, o.waterstep);

    redisplayp(kit, s.mainLog, o, s.view.ibuddy, s.plots, s.view.slot_count, s.view.abudtitle);
}

}  // namespace marlek
