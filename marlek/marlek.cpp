/*
 * Carries the viewer from start-up to its exit code. run calls startup once and then alternates
 * restart, which asks for a cruise and draws its first plot, with mainLoop, which hands events to
 * the command functions until a confirmed File asks for another cruise. All of them work on the
 * one State owned by the Program, so whatever must not outlive a cruise has to be reset in
 * restart. The program ends through a ProgramEnd exception, which run turns into the return value
 * after closing both logs.
 */
#include "marlek.h"

#include <exception>
#include <iostream>
#include <string>

#include "cmdbuddies.h"
#include "cmdfile.h"
#include "cmdnew.h"
#include "dialogloop.h"
#include "paths.h"
#include "plotoptions.h"
#include "program_state.h"
#include "rdstns.h"
#include "startplot.h"
#include "viewcommands.h"

namespace marlek {
namespace {

// Command numbers of menu and accelerator table 30001.
enum Command : int {
    ID_NEW = 40001,
    ID_CONTINUE = 40002,
    ID_EXIT = 40003,
    ID_REDRAW = 40004,
    ID_FILE = 40005,
    ID_PLOT = 40006,
    ID_BUD = 40007,
};

constexpr int kMainMenu = 30001;
constexpr int kWindowStyle = 7;  // caption, system menu, min/max boxes, sizable frame

}  // namespace

struct Program::State : program_state {};

namespace {

// A log that cannot be written ends the program; the user learns which. An
// empty path is one too long to be held: name then the file it stands for.
void openLog(wkit::Kit& kit, LogFile& log, std::string_view path, std::string_view intended) {
    // Success is judged by isOpen on the next line, so a path that is empty and one that cannot be
    // opened share the same message.
    if (!path.empty()) log.open(kit.files().openWrite(path));
    if (log.isOpen()) return;
    kit.WMessageBox(0, 3, 1,
                    "Cannot write the log file " + std::string(path.empty() ? intended : path),
                    "Error Info");
    kit.endProgram(1);
}

void logEvent(LogFile& log, int itype, const wkit::EventRecord& m) {
    log.line("select case itype=", itype, lit(eventValues(m)));
    // Flushed before the event is acted on, so if handling it goes wrong the last line in the log
    // names it.
    log.flush();
}

}  // namespace

Program::Program(wkit::Kit& kit) : kit_(kit), s_(std::make_unique<State>()) {}
// Defined here, where State is complete, because destroying the owning pointer needs the full
// type.
Program::~Program() = default;

int Program::run() {
    State& s = *s_;
    try {
        startup();
        for (;;) {  // the restart point: a confirmed File comes back here
            restart();
            mainLoop();
        }
    } catch (const wkit::ProgramEnd& end) {
        s.mainLog.close();
        s.startLog.close();
        return end.code;
    } catch (const std::exception& e) {
        // Nothing should get here; if it does, the logs still reach the disk.
        s.mainLog.close();
        s.startLog.close();
        std::cerr << "marlek: " << e.what() << '\n';
        return 70;
    }
}

void Program::startup() {
    State& s = *s_;
    kit_.winitialise();
    // Opened under a fixed name, as the paths that name the main log are worked out only at the
    // end of this function.
    openLog(kit_, s.startLog, "marlek-start.log", "marlek-start.log");
    s.ierror.clear();

    const std::string cwd = kit_.files().workingDirectory();
    s.paths.acwd.assign(cwd);
    // Taken from the full string, since the fixed-width copy cannot tell afterwards whether
    // something was cut off.
    s.paths.acwd_whole = cwd.size() <= Text120::width;
    s.paths.len_acwd = static_cast<int>(s.paths.acwd.lenTrim());
    s.startLog.line("A marlek,acwd=", s.paths.acwd);
    s.startLog.line("len_acwd=", s.paths.len_acwd);

    setupPaths(kit_, s.startLog, s.paths, s.ierror);
}

void Program::restart() {
    State& s = *s_;
    PathSet& p = s.paths;
    openLog(kit_, s.mainLog, p.amarlek.trimmed(),
            std::string(p.adir.head(static_cast<std::size_t>(p.len_adir))) + "marlek.log");
    s.mainLog.line("iset=", p.iset);
    s.mainLog.line("amarlek=", p.amarlek);
    s.mainLog.line("acontrol=", p.acontrol);

    getscr(kit_, s.acruise, s.len_acruise, s.plot.tm_pl_mn, s.plot.tm_pl_mx, p.acontrol, s.ierror,
           s.mainLog, s.launcher);
    // Applies to the title and the file name alike: a nine-character cruise is used by its first
    // seven.
    if (s.len_acruise > 7) s.len_acruise = 7;
    s.mainLog.line("acruise=", s.acruise, lit(" len_acruise="), s.len_acruise);

    const auto nameLength = static_cast<std::size_t>(s.len_acruise);
    s.title.assign("MARLEK-");
    // Positions count from 1 and the prefix fills the first seven, so the name starts at 8.
    s.title.put(8, s.acruise.head(nameLength));

    if (hasDropPrefix(p))
        p.f1.put(static_cast<std::size_t>(p.len_data) + 1, s.acruise.head(nameLength));
    // With a prefix of 20 characters and a cruise name of 5, the name starts at 21 and the length
    // is 25.
    p.len_f1 = p.len_data + s.len_acruise;
    s.mainLog.line("len_f1=", p.len_f1);
    s.mainLog.line("f1=", p.f1.head(static_cast<std::size_t>(p.len_f1)));

    // Nothing of the previous cruise's view may carry over when File leads back here.
    s.view.slot_count = 0;
    s.view.icolour = colourEntry(colour_cycle, 1);
    s.view.ibuddy = 0;

    rdstns(kit_.files(), p.astations, s.stations);

    wkit::WindowDescription window;
    window.flags = kWindowStyle;
    window.menu = kMainMenu;
    window.title = FixedText<80>(s.title.view()).str();
    kit_.WindowOpen(window);

    // An empty station list is the only sign of a failed read looked at here, so a file without
    // stations ends the program as well.
    if (s.stations.count == 0) {
        kit_.WMessageBox(0, 3, 1, "Error opening stations.dat.  I cannot run without it", "Error");
        kit_.endProgram();
    }

    kit_.wmessageenable(wkit::FieldChanged, 1);
    for (int id : {101, 108, 103, 104}) kit_.WDialogLoad(id);

    firstplot(kit_, s);
}

void Program::mainLoop() {
    for (;;) {
        int itype = 0;
        wkit::EventRecord message;
        kit_.WMessage(itype, message);
        logEvent(s_->mainLog, itype, message);
        switch (itype) {
            case wkit::MenuSelect:
                if (onCommand(message.integer(2))) return;  // File: the restart
                break;
            case wkit::Expose:
            case wkit::Resize:
                exposeredraw(kit_, *s_);
                break;
            case wkit::CloseRequest:
                kit_.windowclose();
                kit_.endProgram();
            default:
                break;  // keys, buttons, mouse and field changes do nothing here
        }
    }
}

// Returns true only when cmdfile does, which makes mainLoop return and run start over. After any
// other command the loop goes on with the same cruise.
bool Program::onCommand(int command) {
    switch (command) {
        case ID_FILE:
            return cmdfile(kit_, *s_);
        case ID_NEW:
            cmdnew(kit_, *s_);
            break;
        case ID_EXIT:
            // Control does not run on into the next case, because endProgram leaves through the
            // exception caught in run.
            kit_.endProgram();
        case ID_CONTINUE:
            cmdcontinue(kit_, *s_);
            break;
        case ID_REDRAW:
            cmdredraw(kit_, *s_);
            break;
        case ID_PLOT:
            plotoptions(kit_, *s_);
            break;
        case ID_BUD:
            cmdbuddies(kit_, *s_);
            break;
        default:
            break;  // numbers outside the menu are ignored
    }
    return false;
}

}  // namespace marlek
