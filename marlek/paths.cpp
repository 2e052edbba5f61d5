#include "paths.h"

#include <string>

#include "dropname.h"
#include "subroutines/getdir.h"

namespace marlek {
namespace {

constexpr std::size_t kWidth = Text120::width;

// Writes name at pos of path, or blanks the whole path when it would not fit.
void putName(Text120& path, std::size_t pos, std::string_view name) {
    if (pos - 1 + name.size() > kWidth) {
        path.blank();
        return;
    }
    path.put(pos, name);
}

constexpr std::string_view kControlName = "control.dat";

}  // namespace

std::size_t controlDirLength(std::string_view acontrol) {
    const std::size_t c = acontrol.find(kControlName);
    if (c != std::string_view::npos) return c;
    const std::size_t slash = acontrol.rfind('\\');
    return slash == std::string_view::npos ? 0 : slash + 1;
}

bool controlPathFits(std::string_view acontrol) {
    return acontrol.size() <= kWidth && controlDirLength(acontrol) <= kMaxDataDir;
}

void refuseLongControlPath(wkit::Kit& kit, std::string_view acontrol) {
    kit.WMessageBox(0, 3, 1,
                    "Path of control.dat is too long: " + std::to_string(acontrol.size()) +
                        " characters, its folder " + std::to_string(controlDirLength(acontrol)) +
                        ". The folder, drive and final \\ included, may have at most " +
                        std::to_string(kMaxDataDir) + " characters, the whole path at most " +
                        std::to_string(kWidth),
                    "Error Info");
}

void getpath(const Text120& acontrol, Text120& adir, int& len_adir, ErrorFlags& ierror) {
    adir.blank();
    if (acontrol.index(kControlName) == 0) ierror(40) = 1;
    const std::size_t n = controlDirLength(acontrol.view());
    adir.put(1, acontrol.head(n));
    len_adir = static_cast<int>(n);
}

void setpath(Text120& adir, int& len_adir, Text120& acontrol, Text120& amarlek, Text120& astations,
             Text120& f1, int& len_data, int iset, const Text120& acwd, ErrorFlags& ierror,
             int iseas) {
    amarlek.blank();
    astations.blank();
    f1.blank();
    if (iset == 2) getpath(acontrol, adir, len_adir, ierror);

    const auto n = static_cast<std::size_t>(len_adir);
    // In path mode 2 the control file is the one named, exactly as it came.
    const bool buildControl = iset != 2;
    len_data = 0;
    if (n > 0) {
        const std::string_view dir = adir.head(n);
        amarlek.put(1, dir);
        astations.put(1, dir);
        if (buildControl) acontrol.put(1, dir);
        f1.put(1, dir);
        len_data = static_cast<int>(n);
        if (iset == 1 && iseas == 1 && acwd.head(26) == adir.head(26)) {
            astations.put(n + 1, "Data\\");
            if (buildControl) acontrol.put(n + 1, "Data\\");
            f1.put(n + 1, "Data\\");
            len_data = static_cast<int>(n + 5);
        }
    }
    const auto d = static_cast<std::size_t>(len_data);
    putName(amarlek, n + 1, "marlek.log");
    putName(astations, d + 1, "stations.dat");
    if (buildControl) putName(acontrol, d + 1, "control.dat");
    if (d > kWidth - 12) f1.blank();  // no room for a drop-file name behind it
}

bool hasDropPrefix(const PathSet& p) {
    return p.len_data == 0 || p.f1.lenTrim() > 0;
}

void putF1Kind(PathSet& p, std::string_view kind) {
    if (hasDropPrefix(p)) p.f1.put(static_cast<std::size_t>(p.len_f1) + 1, kind);
}

void putF1Number(PathSet& p, int number) {
    if (hasDropPrefix(p)) putDropNumber(p.f1, p.len_f1, number);
}

void chkcntrl(wkit::Kit& kit, LogFile& startLog, Text120& acontrol, int& ireturn, int& ifirst) {
    std::string tried = acontrol.trimmed();
    for (;;) {
        startLog.line("in Chkcontrol");
        // A folder with no room for the station list or the drop files
        // behind it would fail later under a false message: say why now.
        if (!controlPathFits(tried)) {
            refuseLongControlPath(kit, tried);
        } else {
            acontrol.assign(tried);
            if (kit.files().openRead(tried) != nullptr) {
                ireturn = 1;
                return;
            }
        }
        ifirst = 0;
        tried = acontrol.trimmed();
        kit.WSelectFile("", 2, tried, "Select directory with control.dat & \"s\" files");
        if (kit.winfodialog(4) == 0) {
            ireturn = 0;
            return;
        }
    }
}

void setupPaths(wkit::Kit& kit, LogFile& startLog, PathSet& p, ErrorFlags& ierror) {
    getdir(kit.files(), p.adir, p.len_adir, ierror);
    startLog.line("after getdir,adir=", p.adir, p.len_adir);

    p.iset = 1;
    p.iseas = 1;
    p.ifirst = 1;
    if (p.acwd.sub(28, 5) == "Execs") {
        // path mode 1
    } else if (p.acwd.head(36) == p.adir.head(36)) {
        // path mode 1
    } else {
        p.iset = 2;
        p.iseas = 0;
        p.acontrol.blank();
        // The working directory followed by "\" becomes the data-file
        // directory: with "stations.dat" behind it the paths fit only from a
        // directory of at most 107 characters. A longer one leaves acontrol
        // blank, so that the dialog asks for the control file.
        const auto n = static_cast<std::size_t>(p.len_acwd);
        constexpr std::size_t kStations = std::string_view("\\stations.dat").size();
        if (p.acwd_whole && n + kStations <= kWidth) {
            p.acontrol.put(1, p.acwd.head(n));
            p.acontrol.put(n + 1, "\\control.dat");
        } else if (p.acwd_whole) {
            // Say why a control file that lies right there is not taken.
            const std::string here = std::string(p.acwd.head(n)) + "\\control.dat";
            if (kit.files().exists(here)) refuseLongControlPath(kit, here);
        }
    }
    startLog.line("acontrol=", p.acontrol);
    startLog.line("CALLing SetPath, iset=", p.iset, lit(" iseas="), p.iseas);

    setpath(p.adir, p.len_adir, p.acontrol, p.amarlek, p.astations, p.f1, p.len_data, p.iset,
            p.acwd, ierror, p.iseas);
    startLog.line("iset=", p.iset);
    startLog.line("astations=", p.astations);
    startLog.line("acontrol=", p.acontrol);
    startLog.line("adir=", p.adir);

    chkcntrl(kit, startLog, p.acontrol, p.ireturn, p.ifirst);
    startLog.line("ireturn=", p.ireturn, lit(" ifirst="), p.ifirst);

    if (p.ireturn == 0) kit.endProgram();
    if (p.ifirst == 0) {
        p.iset = 2;
        setpath(p.adir, p.len_adir, p.acontrol, p.amarlek, p.astations, p.f1, p.len_data, p.iset,
                p.acwd, ierror, p.iseas);
    }
}

}  // namespace marlek
