// The program in process on a back end that keeps what the start-up and the
// main loop ask of the kit, beyond what the transcript shows: the window's
// description, the message box's buttons and icon, the dialogs loaded, the
// window closed, and what the main log holds on disk at each wait for an
// event.
#include "marlek.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "resources.h"
#include "testsupport/cruise.h"
#include "testsupport/scratch.h"
#include "wkit/scripted.h"

namespace marlek {
namespace {

namespace fs = std::filesystem;

class CallRecorder : public wkit::ScriptedBackend {
  public:
    CallRecorder(std::istream& script, std::ostream& transcript, std::ostream& diagnostics,
                 fs::path mainLog)
        : ScriptedBackend(script, transcript, diagnostics), mainLog_(std::move(mainLog)) {}

    void initialise() override { calls.push_back("initialise"); }
    void openWindow(const wkit::WindowDescription& w, const wkit::MenuResource* menu) override {
        std::ostringstream s;
        s << "open " << w.flags << ' ' << w.x << ' ' << w.y << ' ' << w.width << ' ' << w.height
          << ' ' << w.menu << " |" << w.title << '|';
        calls.push_back(s.str());
        ScriptedBackend::openWindow(w, menu);
    }
    void closeWindow() override { calls.push_back("close"); }
    void messageBox(int buttons, int icon, int defaultButton, std::string_view text,
                    std::string_view title) override {
        std::ostringstream s;
        s << "box " << buttons << ' ' << icon << ' ' << defaultButton << " |" << title << "| "
          << text;
        calls.push_back(s.str());
        ScriptedBackend::messageBox(buttons, icon, defaultButton, text, title);
    }
    void dialogLoaded(wkit::DialogState& d) override {
        calls.push_back("load " + std::to_string(d.id()));
    }
    void waitForEvents() override {
        // The event lines that have reached the disk by now.
        std::ifstream in(mainLog_);
        int events = 0;
        for (std::string l; std::getline(in, l);) events += l.rfind("select case itype=", 0) == 0;
        eventLinesOnDisk.push_back(events);
        ScriptedBackend::waitForEvents();
    }
    void programEnded(int code) override {
        calls.push_back("end " + std::to_string(code));
        ScriptedBackend::programEnded(code);
    }

    std::vector<std::string> calls;
    std::vector<int> eventLinesOnDisk;

  private:
    fs::path mainLog_;
};

class ProgramTest : public ::testing::Test {
  protected:
    void SetUp() override {
        fs::create_directories(cruise_);
        write("control.dat", testsupport::kCruiseControl);
        write("stations.dat",
              "   1     1         3 03 19  4  5  6   -21337   177954  12   34    56\r\n");
        write("p131903e.001", "one\r\ntwo\r\n  5 27123 1    \r\n 15 26500 1    \r\n");
        fs::current_path(cruise_);
    }
    void TearDown() override { fs::current_path(before_); }

    void write(const std::string& name, const std::string& text) {
        std::ofstream(cruise_ / name, std::ios::binary) << text;
    }

    // Runs the program on the script; returns its exit code.
    int run(const std::string& text) {
        script_.str(text);
        wkit::DriveMap drives;
        drives.setRoot('c', root_.path() / "c");
        wkit::Kit kit(backend_, programResources(), wkit::Files(drives));
        return Program(kit).run();
    }

    testsupport::ScratchDir root_{"program"};
    fs::path cruise_ = root_.path() / "c" / "cruise";
    fs::path before_ = fs::current_path();
    std::istringstream script_;
    std::ostringstream transcript_, diagnostics_;
    CallRecorder backend_{script_, transcript_, diagnostics_, cruise_ / "marlek.log"};
};

const std::string kOpen = "open 7 -1 -1 -1 -1 30001 |MARLEK-p131903|";

// The kit first, the window with its style, menu and title, the four
// dialogs in their order; Exit ends without closing the window, a close
// request closes it first.
TEST_F(ProgramTest, StartsTheKitWindowAndDialogsAndEndsAsAsked) {
    struct Case {
        const char* name;
        const char* script;
        std::vector<std::string> ending;  // the calls after the dialogs are loaded
    };
    const Case cases[] = {
        {"Exit", "key X\nexpose\n", {"end 0"}},
        {"a close request", "close\nexpose\n", {"close", "end 0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        backend_.calls.clear();
        EXPECT_EQ(run(c.script), 0);
        std::vector<std::string> expected = {"initialise", kOpen,      "load 101",
                                             "load 108",   "load 103", "load 104"};
        expected.insert(expected.end(), c.ending.begin(), c.ending.end());
        EXPECT_EQ(backend_.calls, expected);
        EXPECT_EQ(diagnostics_.str(), "");
    }
}

TEST_F(ProgramTest, EmptyStationListShowsItsWarningInTheOpenWindow) {
    write("stations.dat", "");
    EXPECT_EQ(run("key X\n"), 0);
    EXPECT_EQ(
        backend_.calls,
        (std::vector<std::string>{
            "initialise", kOpen,
            "box 0 3 1 |Error| Error opening stations.dat.  I cannot run without it", "end 0"}));
}

// Each event's line is on the disk before the next event is waited for.
TEST_F(ProgramTest, MainLogIsFlushedAfterEveryEvent) {
    EXPECT_EQ(run("expose\nclick\nkey X\n"), 0);
    EXPECT_EQ(backend_.eventLinesOnDisk, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(diagnostics_.str(), "");
}

}  // namespace
}  // namespace marlek
