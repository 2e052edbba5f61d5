#include "rdcntrl.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "subroutines/numfield.h"
#include "subroutines/textfile.h"

namespace marlek {
namespace {

// Only the first 72 characters of a control-file line count; a shorter line
// counts as filled with blanks.
using Line72 = FixedText<72>;

// The targets of one reading, gathered so that the layout readers take one
// argument instead of seventeen.
struct Targets {
    ErrorFlags& ierror;
    int& len_acruise;
    FixedText<8>& acruise;
    float& xmaxspd;
    std::array<int, 12>& lseq;
    float& deadmin;
    float& dropmin;
    float& relodmin;
    float& tdzmx;
    float& tdzrms;
    float& dtdzmn;
    float& dtdzth;
    float& dtmx;
    float& dtmx700;
    float& tm_pl_mn;
    float& tm_pl_mx;
    int& ichkprofdepth;
};

bool nextLine(TextReader& in, Line72& line) {
    std::string_view raw;
    if (in.next(raw) != LineStatus::ok) return false;
    line.assign(raw);
    return true;
}

// A plot range whose two ends are equal would give an empty plot.
void widenEqualRange(Targets& t) {
    if (t.tm_pl_mn == t.tm_pl_mx) {
        t.tm_pl_mn = 0.0F;
        t.tm_pl_mx = 30.0F;
    }
}

// ---- Labelled layout ----

enum class Kind { none, cruise, operatorName, real, integer };

struct Label {
    std::string_view match;  // the characters the line must begin with
    std::size_t length;      // the label's characters; its value starts right after
    Kind kind;
    float* real;
    int* integer;
    float realDefault;
    int intDefault;
    std::string_view trace;
};

Label textLabel(std::string_view match, Kind kind) {
    return {match, match.size(), kind, nullptr, nullptr, 0.0F, 0, {}};
}
Label realLabel(std::string_view match, std::size_t length, float& target, float fallback,
                std::string_view trace) {
    return {match, length, Kind::real, &target, nullptr, fallback, 0, trace};
}
Label realLabel(std::string_view match, float& target, float fallback, std::string_view trace) {
    return realLabel(match, match.size(), target, fallback, trace);
}

// The first item of a value text: from its first non-blank character up to
// the next blank or comma. Empty when the text is blank or starts with a
// comma after its blanks; such an item is no number and takes the default.
std::string_view firstItem(std::string_view value) {
    const std::size_t first = value.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    const std::string_view rest = value.substr(first);
    return rest.substr(0, rest.find_first_of(" ,"));
}

bool isBlank(std::string_view text) {
    return text.find_first_not_of(' ') == std::string_view::npos;
}

void applyLabel(const Label& label, std::string_view value, Targets& t, LogFile& log) {
    switch (label.kind) {
        case Kind::none:
            return;
        case Kind::cruise: {
            // The end of the line counts as a blank.
            const std::string_view name = value.substr(0, value.find(' '));
            t.len_acruise = static_cast<int>(std::min<std::size_t>(name.size(), 7));
            t.acruise.assign(name.substr(0, static_cast<std::size_t>(t.len_acruise)));
            log.line("len_acruise=", t.len_acruise);
            log.line("acruise=", t.acruise);
            return;
        }
        case Kind::operatorName:
            if (value.substr(0, 5) == "debug") t.ierror(33) = 6;
            return;
        case Kind::real: {
            if (isBlank(value)) {
                log.line(label.trace, *label.real);
                return;
            }
            float v = 0.0F;
            if (readFreeReal(firstItem(value), v)) {
                *label.real = v;
                log.line(label.trace, v);
            } else {
                *label.real = label.realDefault;
            }
            return;
        }
        case Kind::integer: {
            if (isBlank(value)) {
                log.line(label.trace, *label.integer);
                return;
            }
            std::int32_t v = 0;
            if (readFreeInt(firstItem(value), v)) {
                *label.integer = v;
                log.line(label.trace, v);
            } else {
                *label.integer = label.intDefault;
            }
            return;
        }
    }
}

void readLabelled(TextReader& in, Targets& t, LogFile& log) {
    // Label 8 is known by its first 19 characters only, as its last word is
    // spelled more than one way; its value still starts after all 28.
    const Label labels[] = {
        textLabel("Ship Name =", Kind::none),
        textLabel("Cruise Name =", Kind::cruise),
        textLabel("Operator Name =", Kind::operatorName),
        realLabel("Max Ship Speed =", t.xmaxspd, 30.0F, "xmaxspd="),
        textLabel("Auto Launcher Sequence =", Kind::none),
        realLabel("Max Plot  Temp =", t.tm_pl_mx, 30.0F, "tm_pl_mx="),
        realLabel("Min Plot Temp =", t.tm_pl_mn, 0.0F, "tm_pl_mn="),
        realLabel("Max Minutes to Dead", 28, t.deadmin, 60.0F, "deadmin="),
        realLabel("Max min duration between drops =", t.dropmin, -90.0F, "dropmin="),
        realLabel("Empty Launcher Reload Alarm Time =", t.relodmin, 15.0F, "relodmin="),
        realLabel("Max Displacement =", t.tdzmx, 450.0F, "tdzmx="),
        realLabel("Max Rms Displacement =", t.tdzrms, 110.0F, "tdzrms="),
        realLabel("Min dtdz =", t.dtdzmn, -0.011F, "dtdzmn="),
        realLabel("Min dtdz Displacement Test =", t.dtdzth, 0.0005F, "dtdzth="),
        realLabel("Max Delta =", t.dtmx, 4.6F, "dtmx="),
        realLabel("Max 700m Delta =", t.dtmx700, 0.8F, "dtmx700="),
        {"Check Profile Depth =", 21, Kind::integer, nullptr, &t.ichkprofdepth, 0.0F, 700,
         "ichkprofdepth="},
        realLabel("Min Plot  Temp =", t.tm_pl_mn, 0.0F, "tm_pl_mn="),
    };

    log.line("In rdcntrl,rd cntrl.dat:");
    Line72 line;
    for (int k = 1; k <= 18; ++k) {
        if (!nextLine(in, line)) {
            // Fewer than three lines cannot be a control file; a shorter
            // tail is taken as far as it goes.
            if (k <= 3) t.ierror(16) = 1;
            return;
        }
        log.line(std::to_string(k), line);
        for (const Label& label : labels) {
            if (line.head(label.match.size()) == label.match) {
                applyLabel(label, line.view().substr(label.length), t, log);
                break;  // no label begins with another
            }
        }
    }
    widenEqualRange(t);
}

// ---- Positional layout ----

// Line 6: a whole number (not used), tm_pl_mn and tm_pl_mx in free form,
// read as a list-directed read would: items are separated by blanks, or by a
// comma with blanks around it, and the read runs on into the following lines
// until it has its three values. Nothing between two commas (or a comma
// first of all) is a null value, which leaves its target as it was, as such
// a read does. The read fails when the file ends first or an item is not a
// number of its kind; it stops at the line where it ended or failed, and the
// rest of that line is passed over.
bool readFreeLine6(TextReader& in, float& tm_pl_mn, float& tm_pl_mx) {
    float values[2] = {tm_pl_mn, tm_pl_mx};
    Line72 line;
    std::string_view text;
    std::size_t pos = 0;
    bool afterComma = true;  // a comma now closes a null value
    int got = 0;
    while (got < 3) {
        if (pos >= text.size()) {  // also before the first line
            if (!nextLine(in, line)) return false;
            text = line.view();
            pos = 0;
            continue;
        }
        const char c = text[pos];
        if (c == ' ') {
            ++pos;
            continue;
        }
        if (c == ',') {
            ++pos;
            if (afterComma) ++got;
            afterComma = true;
            continue;
        }
        std::size_t end = text.find_first_of(" ,", pos);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view item = text.substr(pos, end - pos);
        pos = end;
        std::int32_t whole = 0;
        const bool ok = got == 0 ? readFreeInt(item, whole)
                                 : readFreeReal(item, values[static_cast<std::size_t>(got - 1)]);
        if (!ok) return false;
        ++got;
        afterComma = false;
    }
    tm_pl_mn = values[0];
    tm_pl_mx = values[1];
    return true;
}

void skipLines(TextReader& in, int count) {
    std::string_view raw;
    for (int i = 0; i < count; ++i) in.next(raw);  // missing or unreadable: ignored
}

void readPositional(TextReader& in, Targets& t) {
    Line72 line;
    if (nextLine(in, line)) {
        // Leading blanks stay part of the name.
        t.acruise.assign(line.head(8));
        t.len_acruise = static_cast<int>(t.acruise.lenTrim());
    }
    skipLines(in, 2);

    {
        float f[4] = {};
        const bool ok = nextLine(in, line) && readRealField(line.view(), 1, 5, 0, f[0]) &&
                        readRealField(line.view(), 6, 5, 0, f[1]) &&
                        readRealField(line.view(), 11, 5, 0, f[2]) &&
                        readRealField(line.view(), 16, 5, 0, f[3]);
        t.deadmin = ok ? f[0] : 60.0F;
        t.dropmin = ok ? f[1] : -90.0F;
        t.relodmin = ok ? f[2] : 15.0F;
    }
    {
        float f[6] = {};
        const bool ok = nextLine(in, line) && readRealField(line.view(), 1, 6, 0, f[0]) &&
                        readRealField(line.view(), 7, 6, 0, f[1]) &&
                        readRealField(line.view(), 13, 9, 5, f[2]) &&
                        readRealField(line.view(), 22, 9, 5, f[3]) &&
                        readRealField(line.view(), 31, 5, 1, f[4]) &&
                        readRealField(line.view(), 36, 5, 1, f[5]);
        t.tdzmx = ok ? f[0] : 450.0F;
        t.tdzrms = ok ? f[1] : 110.0F;
        t.dtdzmn = ok ? f[2] : -0.011F;
        t.dtdzth = ok ? f[3] : 0.0005F;
        t.dtmx = ok ? f[4] : 4.6F;
        t.dtmx700 = ok ? f[5] : 0.8F;
    }
    if (!readFreeLine6(in, t.tm_pl_mn, t.tm_pl_mx)) {
        t.tm_pl_mn = 0.0F;
        t.tm_pl_mx = 30.0F;
    }
    widenEqualRange(t);
    skipLines(in, 3);

    {
        float f[2] = {};
        const bool ok = nextLine(in, line) && readRealField(line.view(), 1, 5, 1, f[0]) &&
                        readRealField(line.view(), 6, 5, 1, f[1]);
        t.xmaxspd = ok ? f[1] : 30.0F;
    }
    skipLines(in, 2);

    {
        std::int32_t f[6] = {};
        bool ok = nextLine(in, line);
        for (int i = 0; ok && i < 6; ++i) ok = readIntField(line.view(), 1 + 3 * i, 3, f[i]);
        for (int i = 0; i < 6; ++i) t.lseq[static_cast<std::size_t>(i)] = ok ? f[i] : -(i + 1);
    }
    for (std::size_t i = 6; i < 12; ++i) t.lseq[i] = -99;
}

}  // namespace

void rdcntrl(const wkit::Files& files, ErrorFlags& ierror, int& len_acruise, FixedText<8>& acruise,
             float& xmaxspd, std::array<int, 12>& lseq, float& deadmin, float& dropmin,
             float& relodmin, float& tdzmx, float& tdzrms, float& dtdzmn, float& dtdzth,
             float& dtmx, float& dtmx700, float& tm_pl_mn, float& tm_pl_mx, const Text120& acontrol,
             LogFile& log, int& ichkprofdepth) {
    TextReader in(files, acontrol.trimmed());
    rdcntrl(in, ierror, len_acruise, acruise, xmaxspd, lseq, deadmin, dropmin, relodmin, tdzmx,
            tdzrms, dtdzmn, dtdzth, dtmx, dtmx700, tm_pl_mn, tm_pl_mx, log, ichkprofdepth);
}

void rdcntrl(TextReader& in, ErrorFlags& ierror, int& len_acruise, FixedText<8>& acruise,
             float& xmaxspd, std::array<int, 12>& lseq, float& deadmin, float& dropmin,
             float& relodmin, float& tdzmx, float& tdzrms, float& dtdzmn, float& dtdzth,
             float& dtmx, float& dtmx700, float& tm_pl_mn, float& tm_pl_mx, LogFile& log,
             int& ichkprofdepth) {
    Targets t{ierror,  len_acruise, acruise,  xmaxspd,  lseq,         deadmin,
              dropmin, relodmin,    tdzmx,    tdzrms,   dtdzmn,       dtdzth,
              dtmx,    dtmx700,     tm_pl_mn, tm_pl_mx, ichkprofdepth};

    relodmin = 15.0F;
    for (std::size_t i = 0; i < lseq.size(); ++i) lseq[i] = static_cast<int>(i) + 1;
    ierror(15) = 0;
    ierror(16) = 0;
    ierror(33) = 0;

    // A file that never opened has nothing to close: its close status is 0.
    int closeStatus = 0;
    if (!in.isOpen()) {
        ierror(15) = 1;
    } else {
        std::string_view first;
        const bool read = in.next(first) == LineStatus::ok;
        // The layout is told before the rewind, which ends the line's view.
        const bool labelled = read && Line72(first).head(11) == "Ship Name =";
        if (!read || !in.rewind()) {
            ierror(16) = 1;
        } else if (labelled) {
            readLabelled(in, t, log);
        } else {
            readPositional(in, t);
        }
        closeStatus = in.close();
    }

    log.line("close22ios=", closeStatus);
    log.line("end rdcntrl:ierror(15)=", ierror(15));
    log.line("end rdcntrl:ierror(16)=", ierror(16));
    log.line("leaving rdcntrl");
}

void getscr(wkit::Kit& kit, FixedText<13>& acruise, int& len_acruise, float& tm_pl_mn,
            float& tm_pl_mx, const Text120& acontrol, ErrorFlags& ierror, LogFile& log,
            LauncherSettings& kept) {
    TextReader in(kit.files(), acontrol.trimmed());
    getscr(kit, in, acruise, len_acruise, tm_pl_mn, tm_pl_mx, ierror, log, kept);
}

void getscr(wkit::Kit& kit, TextReader& in, FixedText<13>& acruise, int& len_acruise,
            float& tm_pl_mn, float& tm_pl_mx, ErrorFlags& ierror, LogFile& log,
            LauncherSettings& kept) {
    rdcntrl(in, ierror, len_acruise, kept.acruise, kept.xmaxspd, kept.lseq, kept.deadmin,
            kept.dropmin, kept.relodmin, kept.tdzmx, kept.tdzrms, kept.dtdzmn, kept.dtdzth,
            kept.dtmx, kept.dtmx700, tm_pl_mn, tm_pl_mx, log, kept.ichkprofdepth);

    // The whole text is replaced, so a shorter name leaves no trace of a longer one.
    const auto n = static_cast<std::size_t>(std::clamp(len_acruise, 0, 8));
    acruise.assign(kept.acruise.head(n));

    if (ierror(15) == 1) {
        kit.WMessageBox(0, 3, 1, "Error opening control.dat, are you in correct dir?",
                        "Error Info");
        log.line(" error opening control.dat to get screen type");
        kit.endProgram();
    }
    if (ierror(16) == 1) {
        kit.WMessageBox(0, 3, 1, "Error reading control.dat, is it corrupted?", "Error Info");
        log.line(" error reading control.dat");
        kit.endProgram();
    }
}

}  // namespace marlek
