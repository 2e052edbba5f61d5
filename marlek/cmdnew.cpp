#include "cmdnew.h"

#include <string>

#include "chkdropno.h"
#include "dialogloop.h"
#include "plotslots.h"
#include "viewcommands.h"

namespace marlek {
namespace {

// Fields of dialog 101 "Choose Drop".
constexpr int kDropNumber = 1003;
constexpr int kKindGroup = 1001;

}  // namespace

void cmdnew(wkit::Kit& kit, program_state& s) {
    view_state& v = s.view;
    PathSet& p = s.paths;
    s.mainLog.line("case new");

    for (;;) {
        kit.WDialogSelect(101);
        kit.WDialogShow(-1, -1, 0, 2);
        // Meanwhile the plot is redrawn as it stands, in its stored style
        // even in buddy mode.
        const int button = dialog_loop(kit, [&] {
            redisplayp(kit, s.mainLog, s.plot, v.ibuddy, s.plots, v.slot_count, v.abudtitle);
        });
        if (button != 1) {
            kit.WDialogHide();
            return;
        }
        s.mainLog.flush();
        int chosen = 0;
        kit.WDialogGetRadioButton(kKindGroup, chosen);
        std::string typed;
        kit.WDialogGetString(kDropNumber, typed);
        int ireturn = 0;
        chkdropno(kit, p.f1, p.len_f1, Text120(typed), v.idrop, ireturn);
        if (ireturn != 0) continue;  // the box has been shown: the dialog comes back
        // Only an accepted number starts a fresh plot: a refusal followed by
        // Cancel leaves the plot and its state as they were.
        v.slot_count = 0;
        v.icolcursor = 1;
        v.icolour = colourEntry(colour_cycle, 1);
        v.ibuddy = 0;
        v.drop_kind = chosen;
        break;
    }
    kit.WDialogHide();

    const char* kind = "e.";
    if (v.drop_kind == kKindS || v.drop_kind == kKindES) {
        kind = "s.";
    } else {
        v.drop_kind = kKindE;
    }
    putF1Kind(p, kind);

    freshplot(kit, s);
    v.slot_count += 1;
    if (v.drop_kind == kKindES) {
        // The pair is never shifted: "s" in 184, then "e" in 222.
        v.icolour = 184;
        showdrop(kit, s, 1, v.idrop, 1, 0.0F);
        v.icolour = 222;
        putF1Kind(p, "e.");
        v.slot_count = 2;
        showdrop(kit, s, 2, v.idrop, 1, 0.0F);
    } else {
        v.icolcursor = 2;
        v.icolour = colourEntry(colour_cycle, 2);
        showdrop(kit, s, 1, v.idrop, s.plot.istyle, s.plot.waterstep);
    }
}

}  // namespace marlek
