// Where the program's files lie: the path rules and the control-file probe.
#pragma once

#include <cstddef>
#include <string_view>

#include "subroutines/ftext.h"
#include "subroutines/ierror.h"
#include "subroutines/logfile.h"
#include "wkit/kit.h"

namespace marlek {

// The paths of one run; every path is a 120-character blank-padded text.
struct PathSet {
    Text120 acwd;  // working directory
    int len_acwd = 0;
    bool acwd_whole = true;  // false: the working directory is longer than acwd
    Text120 adir;            // data directory, up to and including its final "\"
    int len_adir = 0;
    Text120 acontrol;   // "control.dat"
    Text120 astations;  // "stations.dat"
    Text120 amarlek;    // the main log
    Text120 f1;         // drop-file name
    int len_f1 = 0;
    int len_data = 0;  // length of the data-file directory
    int iset = 1;      // path mode: 1 from the data directory, 2 from acontrol
    int iseas = 1;     // 1: the "Data\" subfolder may be used
    int ifirst = 1;    // 1: the control file opened at the first try
    int ireturn = 0;   // chkcntrl: 1 the file opens, 0 the user cancelled
};

// The longest data-file directory behind which "stations.dat" and a drop-file
// name still fit the 120 characters of a path.
inline constexpr std::size_t kMaxDataDir = 108;

// The length of the directory of a control-file path, as getpath finds it.
std::size_t controlDirLength(std::string_view acontrol);

// Whether every path built from this control-file path fits: the path itself
// within 120 characters and its directory within kMaxDataDir.
bool controlPathFits(std::string_view acontrol);

// The box that refuses a control-file path that does not fit.
void refuseLongControlPath(wkit::Kit& kit, std::string_view acontrol);

// The directory of acontrol: up to its first "control.dat". Without one,
// flag 40 and the directory of the file itself (up to its last "\"), so
// that a control file picked under another name or in other capitals is
// still read where it lies.
void getpath(const Text120& acontrol, Text120& adir, int& len_adir, ErrorFlags& ierror);

// Builds amarlek, astations, acontrol and the prefix of f1 from the data
// directory (path mode 1) or from the directory of acontrol (path mode 2).
// A path that would not fit its 120 characters is left blank, so that it
// fails to open instead of naming another file.
void setpath(Text120& adir, int& len_adir, Text120& acontrol, Text120& amarlek, Text120& astations,
             Text120& f1, int& len_data, int iset, const Text120& acwd, ErrorFlags& ierror,
             int iseas);

// Whether f1 holds its directory prefix (as setpath leaves it): setpath
// drops one that leaves no room for a drop-file name, and then no name may
// be built behind blanks.
bool hasDropPrefix(const PathSet& p);

// The kind letter and "." ("e." or "s."), or the three-digit drop number,
// into the drop-file name f1 behind its first len_f1 characters; nothing is
// built behind a prefix that did not fit.
void putF1Kind(PathSet& p, std::string_view kind);
void putF1Number(PathSet& p, int number);

// Makes sure acontrol can be opened, asking with the file dialog until it
// can or the user cancels (ireturn 0). A path that does not fit is refused
// with its box and the dialog asks again; acontrol keeps the last path that
// fitted.
void chkcntrl(wkit::Kit& kit, LogFile& startLog, Text120& acontrol, int& ireturn, int& ifirst);

// The start-up's path set-up: pointer file, path mode, paths, control-file
// probe. Returns only when acontrol can be opened; a cancelled dialog ends
// the program.
void setupPaths(wkit::Kit& kit, LogFile& startLog, PathSet& p, ErrorFlags& ierror);

}  // namespace marlek
