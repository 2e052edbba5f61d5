// The control-file reader and the start-up's use of it.
#pragma once

#include <array>

#include "subroutines/ftext.h"
#include "subroutines/ierror.h"
#include "subroutines/logfile.h"
#include "subroutines/textfile.h"
#include "wkit/files.h"
#include "wkit/kit.h"

namespace marlek {

// What the control file gives beyond the cruise name and plot range; kept for
// the whole run by the caller of getscr (all zero at program start).
struct LauncherSettings {
    FixedText<8> acruise;
    float xmaxspd = 0.0F;
    std::array<int, 12> lseq{};
    float deadmin = 0.0F, dropmin = 0.0F, relodmin = 0.0F;
    float tdzmx = 0.0F, tdzrms = 0.0F, dtdzmn = 0.0F, dtdzth = 0.0F, dtmx = 0.0F, dtmx700 = 0.0F;
    int ichkprofdepth = 0;
};

// Reads the control file acontrol in either layout; sets flags 15, 16, 33 and
// writes its trace lines to log. Shows nothing, never ends the program.
void rdcntrl(const wkit::Files& files, ErrorFlags& ierror, int& len_acruise, FixedText<8>& acruise,
             float& xmaxspd, std::array<int, 12>& lseq, float& deadmin, float& dropmin,
             float& relodmin, float& tdzmx, float& tdzrms, float& dtdzmn, float& dtdzth,
             float& dtmx, float& dtmx700, float& tm_pl_mn, float& tm_pl_mx, const Text120& acontrol,
             LogFile& log, int& ichkprofdepth);

// The same on a reader already opened: a file, or bytes in memory. A reader
// that is not open is a control file that could not be opened.
void rdcntrl(TextReader& in, ErrorFlags& ierror, int& len_acruise, FixedText<8>& acruise,
             float& xmaxspd, std::array<int, 12>& lseq, float& deadmin, float& dropmin,
             float& relodmin, float& tdzmx, float& tdzrms, float& dtdzmn, float& dtdzth,
             float& dtmx, float& dtmx700, float& tm_pl_mn, float& tm_pl_mx, LogFile& log,
             int& ichkprofdepth);

// Reads the control file for the start-up; returns only when it was read,
// otherwise shows the message box and ends the program.
void getscr(wkit::Kit& kit, FixedText<13>& acruise, int& len_acruise, float& tm_pl_mn,
            float& tm_pl_mx, const Text120& acontrol, ErrorFlags& ierror, LogFile& log,
            LauncherSettings& kept);

// The same on a reader already opened.
void getscr(wkit::Kit& kit, TextReader& in, FixedText<13>& acruise, int& len_acruise,
            float& tm_pl_mn, float& tm_pl_mx, ErrorFlags& ierror, LogFile& log,
            LauncherSettings& kept);

}  // namespace marlek
