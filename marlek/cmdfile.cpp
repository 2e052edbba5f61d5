/*
 * Lets the user pick another control file, tests the path length first and then probes the file,
 * and only after both succeed rebuilds the path set in place. The caller restarts on true.
 */
#include "cmdfile.h"

#include <string>

namespace marlek {

bool cmdfile(wkit::Kit& kit, program_state& s) {
    PathSet& p = s.paths;
    s.mainLog.line("ID_FILE");
    // Needed because the pick is stored in p.acontrol before the probe runs, so a cancel there
    // must put the old path back.
    const Text120 kept = p.acontrol;

    std::string path = p.acontrol.trimmed();
    kit.WSelectFile("", 2, path, "Select directory with control.dat & \"s\" files");
    if (kit.winfodialog(4) == 0) {
        p.acontrol = kept;
        return false;
    }
    // A pick whose paths would not fit is refused before anything changes:
    // the session goes on as it was.
    if (!controlPathFits(path)) {
        // No restore here: the pick is still only in the local path.
        refuseLongControlPath(kit, path);
        return false;
    }
    p.acontrol.assign(path);
    s.mainLog.line("aft WSelectFile, acontrol=", p.acontrol);

    chkcntrl(kit, s.startLog, p.acontrol, p.ireturn, p.ifirst);
    s.mainLog.line("aft ChkCntrl, ireturn=", p.ireturn);
    if (p.ireturn == 0) {
        p.acontrol = kept;
        return false;
    }

    p.iset = 2;
    setpath(p.adir, p.len_adir, p.acontrol, p.amarlek, p.astations, p.f1, p.len_data, p.iset,
            p.acwd, s.ierror, p.iseas);
    s.mainLog.line("aft setpath", p.adir);
    s.mainLog.line("aft setpath", p.len_adir);
    s.mainLog.line("aft setpath", p.acontrol);
    s.mainLog.line("aft setpath", p.amarlek);
    s.mainLog.line("aft setpath", p.astations);
    s.mainLog.line("aft setpath", p.f1);
    s.mainLog.line("aft setpath", p.len_data);
    s.mainLog.line("aft setpath", p.iset);
    s.mainLog.line("aft setpath", p.acwd);
    s.mainLog.line("aft setpath", p.len_acwd);

    // Must follow the last setpath line; a restart in the same folder begins marlek.log afresh.
    s.mainLog.close();
    kit.windowclose();
    s.view.ibuddy = 0;
    return true;
}

}  // namespace marlek
