// The start-up end to end: marlek-script runs the program on a script in a
// cruise folder of a temporary drive C:, and the tests read its transcript
// and both logs.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "testsupport/cruise.h"
#include "testsupport/golden.h"
#include "testsupport/scriptrun.h"

namespace {

namespace fs = std::filesystem;

using testsupport::firstWith;
using testsupport::legendLines;
using testsupport::lines;
using testsupport::readFile;

std::string pad(const std::string& s, std::size_t width = 120) {
    return s + std::string(width - s.size(), ' ');
}

const char* const kLabelled =
    "Ship Name =Roger Revelle\r\n"
    "Cruise Name =p131903\r\n"
    "Operator Name =mk\r\n"
    "Max Plot  Temp =28.0\r\n"
    "Min Plot Temp =2.0\r\n";

// Drop 1 in March 2019 at 21.337 S 177.954 E, type 1; drop 2 in April.
const char* const kStations =
    "   1     1         3 03 19  4  5  6   -21337   177954  12   34    56\r\n"
    "   2     1         3 04 19  4  5  6   -21500   178000  12   34    56\r\n";
const char* const kDrop1 =
    "header line one\r\n"
    "header line two\r\n"
    "  5 27123 1    \r\n"
    " 15 26500 1    \r\n"
    " 25 20250 2    \r\n";

// The same cruise with the default plot range of 0 to 30 degrees.
const char* const kLabelled30 = testsupport::kCruiseControl;

class StartupTest : public testsupport::ScriptRun {
  protected:
    // A cruise that starts: control file, a station list of two drops and
    // drop 1's "e" file.
    void writeCruise(const std::string& control = kLabelled) {
        write("control.dat", control);
        write("stations.dat", kStations);
        write("p131903e.001", kDrop1);
    }
};

TEST_F(StartupTest, NormalStartWritesBothLogsInOrder) {
    writeCruise();
    // Logs of an earlier run do not survive.
    write("marlek.log", "old main log\n");
    write("marlek-start.log", "old start log\n");
    EXPECT_EQ(run("key X\n"), "title MARLEK-p131903\nend\n");
    EXPECT_EQ(status_, 0);

    const std::vector<std::string> expectedStart = {
        "A marlek,acwd= " + pad("C:\\cruise"),
        "len_acwd= 9",
        "after getdir,adir= " + pad("") + " 0",
        "acontrol= " + pad("C:\\cruise\\control.dat"),
        "CALLing SetPath, iset= 2 iseas= 0",
        "iset= 2",
        "astations= " + pad("C:\\cruise\\stations.dat"),
        "acontrol= " + pad("C:\\cruise\\control.dat"),
        "adir= " + pad("C:\\cruise\\"),
        "in Chkcontrol",
        "ireturn= 1 ifirst= 1",
    };
    EXPECT_EQ(startLog(), expectedStart);

    const auto log = mainLog();
    ASSERT_GE(log.size(), 11U);
    EXPECT_EQ(log[0], "iset= 2");
    EXPECT_EQ(log[1], "amarlek= " + pad("C:\\cruise\\marlek.log"));
    EXPECT_EQ(log[2], "acontrol= " + pad("C:\\cruise\\control.dat"));
    EXPECT_EQ(log[3], "In rdcntrl,rd cntrl.dat:");
    // The control-file trace ends with its four closing lines, then the start-up goes on.
    const std::vector<std::string> tail(log.end() - 11, log.end());
    const std::vector<std::string> expectedTail = {
        "close22ios= 0",
        "end rdcntrl:ierror(15)= 0",
        "end rdcntrl:ierror(16)= 0",
        "leaving rdcntrl",
        "acruise= " + pad("p131903", 13) + " len_acruise= 7",
        "len_f1= 17",
        "f1= C:\\cruise\\p131903",
        "f1= " + pad("C:\\cruise\\p131903e.001"),
        "call Iaxes= -950.0 0.0 50.0",
        "DrawGraph:Drop=     e.001 -21.34 177.95T1",
        "select case itype= 2 0 40003 0 0 0 0 0 0.0 0.0 0.0 0.0 0 0 0 0 0",
    };
    EXPECT_EQ(tail, expectedTail);
}

TEST_F(StartupTest, TitleTakesSevenCharactersOfTheCruiseName) {
    struct Case {
        const char* name;
        std::string control;
        std::string title;
        std::string f1;
    };
    const Case cases[] = {
        {"long labelled name", "Ship Name =x\nCruise Name =p13190399\nOperator Name =y\n",
         "MARLEK-p131903", "f1= C:\\cruise\\p131903"},
        {"short name", "Ship Name =x\nCruise Name =abc more\nOperator Name =y\n", "MARLEK-abc",
         "f1= C:\\cruise\\abc"},
        {"empty name", "Ship Name =x\nCruise Name = abc\nOperator Name =y\n", "MARLEK-",
         "f1= C:\\cruise\\"},
        {"eight-character positional name", "p1319031\n", "MARLEK-p131903",
         "f1= C:\\cruise\\p131903"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeCruise(c.control);
        EXPECT_EQ(run("close\n"), "title " + c.title + "\nend\n");
        EXPECT_EQ(firstWith(mainLog(), "f1="), c.f1);
    }
}

TEST_F(StartupTest, EventsAreLoggedAndOnlyExitAndCloseEnd) {
    writeCruise();
    struct Case {
        const char* name;
        std::string script;
        std::vector<std::string> last;
    };
    const Case cases[] = {
        {"a key that is no accelerator is logged and ignored, then Exit",
         "key shift+C\nexpose\nkey X\n",
         {"select case itype= 1 0 67 0 0 0 0 0 0.0 0.0 0.0 0.0 0 0 0 0 0",
          "select case itype= 7 0 0 0 0 0 0 0 0.0 0.0 0.0 0.0 0 0 0 0 0",
          "select case itype= 2 0 40003 0 0 0 0 0 0.0 0.0 0.0 0.0 0 0 0 0 0"}},
        {"an unknown command number is ignored, then a close request",
         "menu 40009\nclose\n",
         {"select case itype= 2 0 40009 0 0 0 0 0 0.0 0.0 0.0 0.0 0 0 0 0 0",
          "select case itype= 9 0 0 0 0 0 0 0 0.0 0.0 0.0 0.0 0 0 0 0 0"}},
        {"a mouse click is logged and ignored",
         "click\nkey X\n",
         {"select case itype= 5 0 1 0 0 0 0 0 0.0 0.0 0.0 0.0 0 0 0 0 0",
          "select case itype= 2 0 40003 0 0 0 0 0 0.0 0.0 0.0 0.0 0 0 0 0 0"}},
        {"Exit from the menu",
         "menu 40003\nmenu 40001\n",
         {"select case itype= 2 0 40003 0 0 0 0 0 0.0 0.0 0.0 0.0 0 0 0 0 0"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(run(c.script), "title MARLEK-p131903\nend\n");
        // The event lines, in order; an exposure's redraw lines come between.
        std::vector<std::string> events;
        for (const auto& l : mainLog())
            if (l.rfind("select case", 0) == 0) events.push_back(l);
        EXPECT_EQ(events, c.last);
    }
}

TEST_F(StartupTest, DumpAndPngOfTheDrawingArea) {
#ifndef MARLEK_HAVE_PAINT
    GTEST_SKIP() << "built without the Qt painter";
#endif
    writeCruise();
    const fs::path png = root_ / "area.png";
    const std::string out = run("dump\npng " + png.string() + " 64 32\nkey X\n");
    EXPECT_EQ(out.substr(0, 21), "title MARLEK-p131903\n");
    EXPECT_NE(out.find("\nunits "), std::string::npos);
    EXPECT_EQ(out.substr(out.size() - 4), "end\n");
    EXPECT_EQ(readFile(root_ / "err.txt").find("script line"), std::string::npos);
    EXPECT_EQ(readFile(png).substr(0, 8), "\x89PNG\r\n\x1a\n");
}

TEST_F(StartupTest, CancelledControlFileDialogEndsWithoutMainLog) {
    EXPECT_EQ(run("file cancel\n"), "end\n");
    EXPECT_FALSE(fs::exists(cruise() / "marlek.log"));
    const auto log = startLog();
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(), "ireturn= 0 ifirst= 0");
}

TEST_F(StartupTest, UnreadableControlFileShowsItsBoxAndEnds) {
    write("control.dat", "");
    EXPECT_EQ(run("key X\n"),
              "box Error Info | Error reading control.dat, is it corrupted?\nend\n");
    const auto log = mainLog();
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(), " error reading control.dat");
}

TEST_F(StartupTest, LogThatCannotBeWrittenIsNamed) {
    write("control.dat", kLabelled);
    fs::create_directory(cruise() / "marlek.log");  // a folder where the log would go
    EXPECT_EQ(run("key X\n"),
              "box Error Info | Cannot write the log file C:\\cruise\\marlek.log\nend\n");
    EXPECT_EQ(WEXITSTATUS(status_), 1);
}

TEST_F(StartupTest, StartLogThatCannotBeWrittenIsNamed) {
    fs::create_directory(cruise() / "marlek-start.log");
    EXPECT_EQ(run("key X\n"), "box Error Info | Cannot write the log file marlek-start.log\nend\n");
    EXPECT_EQ(WEXITSTATUS(status_), 1);
}

TEST_F(StartupTest, LogsAreWrittenOnlyIntoRegularFiles) {
    // What stands where a log belongs: a FIFO would block the opening for
    // ever, and a link, symbolic or hard, would have the log written into
    // the file it names.
    enum class Thing { fifo, linkToStations, linkElsewhere, hardLinkToStations };
    struct Case {
        const char* name;
        const char* log;
        Thing thing;
        const char* shown;
    };
    const Case cases[] = {
        {"FIFO as the start log", "marlek-start.log", Thing::fifo, "marlek-start.log"},
        {"FIFO as the main log", "marlek.log", Thing::fifo, "C:\\cruise\\marlek.log"},
        {"start log linked to the station list", "marlek-start.log", Thing::linkToStations,
         "marlek-start.log"},
        {"main log linked to the station list", "marlek.log", Thing::linkToStations,
         "C:\\cruise\\marlek.log"},
        {"main log linked to a file elsewhere", "marlek.log", Thing::linkElsewhere,
         "C:\\cruise\\marlek.log"},
        {"main log a second name of the station list", "marlek.log", Thing::hardLinkToStations,
         "C:\\cruise\\marlek.log"},
    };
    timeLimit_ = 10;
    const std::string other = "another program's file\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(cruise());
        fs::create_directories(cruise());
        writeCruise();
        std::ofstream(root_ / "other.txt", std::ios::binary) << other;
        const fs::path log = cruise() / c.log;
        switch (c.thing) {
            case Thing::fifo:
                ASSERT_EQ(mkfifo(log.c_str(), 0666), 0);
                break;
            case Thing::linkToStations:
                fs::create_symlink("stations.dat", log);
                break;
            case Thing::linkElsewhere:
                fs::create_symlink(root_ / "other.txt", log);
                break;
            case Thing::hardLinkToStations:
                fs::create_hard_link(cruise() / "stations.dat", log);
                break;
        }
        EXPECT_EQ(run("key X\n"),
                  std::string("box Error Info | Cannot write the log file ") + c.shown + "\nend\n");
        EXPECT_EQ(WEXITSTATUS(status_), 1);
        EXPECT_EQ(readFile(cruise() / "stations.dat"), kStations);
        EXPECT_EQ(readFile(root_ / "other.txt"), other);
    }
}

TEST_F(StartupTest, DataDirectoryWithItsDataSubfolder) {
    // Started from an "Execs" folder beside the data: the control file comes
    // from the Data subfolder, the main log goes to the data directory.
    const fs::path base = root_ / "drives" / "c" / "abcdefghijklmnopqrstuvw";
    fs::create_directories(base / "Execs");
    fs::create_directories(base / "data" / "Data");
    std::ofstream(root_ / "drives" / "c" / "zeqdir.txt")
        << "C:\\abcdefghijklmnopqrstuvw\\data?\r\n";
    std::ofstream(base / "data" / "Data" / "control.dat", std::ios::binary) << kLabelled;
    std::ofstream(base / "data" / "Data" / "stations.dat", std::ios::binary) << kStations;
    fs::remove_all(cruise());
    fs::create_directory_symlink(base / "Execs", cruise());  // run() starts in cruise()
    EXPECT_EQ(run("key X\n"), "title MARLEK-p131903\nend\n");
    const auto log = lines(readFile(base / "data" / "marlek.log"));
    ASSERT_GE(log.size(), 3U);
    EXPECT_EQ(log[0], "iset= 1");
    EXPECT_EQ(log[1], "amarlek= " + pad("C:\\abcdefghijklmnopqrstuvw\\data\\marlek.log"));
    EXPECT_EQ(log[2], "acontrol= " + pad("C:\\abcdefghijklmnopqrstuvw\\data\\Data\\control.dat"));
    EXPECT_EQ(firstWith(log, "f1="), "f1= C:\\abcdefghijklmnopqrstuvw\\data\\Data\\p131903");
    EXPECT_TRUE(fs::exists(base / "Execs" / "marlek-start.log"));
}

TEST_F(StartupTest, WorkingDirectoryOfAtMost107CharactersHoldsEveryName) {
    // At 107 characters the control file, the station list and drop 1's name
    // all fit their 120 characters; at 108 the working directory is no data
    // directory and the control file is asked for, after a box that says why
    // when the control file lies there.
    const std::string box =
        "box Error Info | Path of control.dat is too long: 120 characters, its folder 109. The "
        "folder, drive and final \\ included, may have at most 108 characters, the whole path at "
        "most 120\n";
    struct Case {
        std::size_t length;
        bool control;  // whether the working directory holds control.dat
        std::string transcript;
    };
    const Case cases[] = {
        {107, true, "title MARLEK-p131903\nend\n"},
        {108, true, box + "end\n"},
        {108, false, "end\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.length) + (c.control ? "" : ", no control file"));
        const fs::path deep = root_ / "drives" / "c" / std::string(c.length - 3, 'd');
        fs::create_directories(deep);
        if (c.control) std::ofstream(deep / "control.dat", std::ios::binary) << kLabelled;
        std::ofstream(deep / "stations.dat", std::ios::binary) << kStations;
        std::ofstream(deep / "p131903e.001", std::ios::binary) << kDrop1;
        fs::remove_all(cruise());
        fs::create_directory_symlink(deep, cruise());
        if (c.length == 107) {
            EXPECT_EQ(run("key X\n"), c.transcript);
            const auto log = lines(readFile(deep / "marlek.log"));
            EXPECT_EQ(firstWith(log, "len_f1="), "len_f1= 115");
            EXPECT_EQ(firstWith(log, "DrawGraph:Drop="),
                      "DrawGraph:Drop=     e.001 -21.34 177.95T1");
        } else {
            EXPECT_EQ(run("file cancel\n"), c.transcript);
            EXPECT_FALSE(fs::exists(deep / "marlek.log"));
        }
        fs::remove(cruise());
        fs::remove_all(deep);
    }
}

// A working directory longer than its 120 characters: the start log shows
// the first 120 and their length.
TEST_F(StartupTest, WorkingDirectoryLongerThanItsTextIsCut) {
    const std::string name(127, 'w');  // with "C:\\", 130 characters
    const fs::path deep = root_ / "drives" / "c" / name;
    fs::create_directories(deep);
    fs::remove_all(cruise());
    fs::create_directory_symlink(deep, cruise());
    EXPECT_EQ(run("file cancel\n"), "end\n");
    const auto log = lines(readFile(deep / "marlek-start.log"));
    ASSERT_GE(log.size(), 2U);
    EXPECT_EQ(log[0], "A marlek,acwd= " + ("C:\\" + name).substr(0, 120));
    EXPECT_EQ(log[1], "len_acwd= 120");
}

// What the first plot shows, read off the display list's dump.
TEST_F(StartupTest, FirstPlotDrawsDrop1In244WithItsLegend) {
    writeCruise(kLabelled30);
    const std::string out = run("dump\nkey X\n");
    // The legend of slot 1 ends at 31.2 on -56.6; the profile runs in 244,
    // 3 pixels wide to the class-1 level and 2 to the class-2 one.
    EXPECT_NE(out.find("text 244 H P 0.80 0.70 R 31.200 -56.600 |    e.001 -21.34 177.95T1|\n"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("line 244 3 0 27.123 -5.000 26.500 -15.000\n"), std::string::npos);
    EXPECT_NE(out.find("line 244 2 0 26.500 -15.000 20.250 -25.000\n"), std::string::npos);
    EXPECT_EQ(out.find("line 244 3 0 20.250"), std::string::npos);  // level 3 is the last
    EXPECT_NE(out.find("units -1.500 -988.000 31.500 38.000\n"), std::string::npos);
}

TEST_F(StartupTest, MissingDrop1ShowsItsLegendAndTheProgramGoesOn) {
    write("control.dat", kLabelled30);
    write("stations.dat", kStations);
    const std::string out = run("dump\nexpose\nresize\nkey X\n");
    EXPECT_NE(out.find("R 31.200 -56.600 |    no001 -21.34 177.95T1|\n"), std::string::npos) << out;
    EXPECT_EQ(out.find("line 244"), std::string::npos);
    EXPECT_EQ(out.substr(out.size() - 4), "end\n");
    const auto log = mainLog();
    // Once at the start and once per redraw: no second pass without levels.
    EXPECT_EQ(std::count(log.begin(), log.end(), "DrawGraph:Drop=     no001 -21.34 177.95T1"), 3);
    EXPECT_EQ(log.back(), "select case itype= 2 0 40003 0 0 0 0 0 0.0 0.0 0.0 0.0 0 0 0 0 0");
    EXPECT_EQ(std::count(log.begin(), log.end(), "begin expose,resize"), 2);
}

TEST_F(StartupTest, StationListThatYieldsNoEntryEndsTheProgram) {
    struct Case {
        const char* name;
        const char* stations;  // nullptr: no file
    };
    const Case cases[] = {
        {"missing", nullptr},
        {"empty", ""},
        {"first line unreadable", "   1     1         3 03 19  4  5  6   -2x337   177954\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(cruise() / "stations.dat");
        write("control.dat", kLabelled);
        write("p131903e.001", kDrop1);
        if (c.stations != nullptr) write("stations.dat", c.stations);
        EXPECT_EQ(run("key X\n"),
                  "title MARLEK-p131903\n"
                  "box Error | Error opening stations.dat.  I cannot run without it\n"
                  "end\n");
        EXPECT_EQ(WEXITSTATUS(status_), 0);
        const auto log = mainLog();
        ASSERT_GE(log.size(), 2U);
        EXPECT_EQ(log[log.size() - 2], "len_f1= 17");
        EXPECT_EQ(log.back(), "f1= C:\\cruise\\p131903");
    }
}

TEST_F(StartupTest, ExposureRedrawsTheSamePlot) {
    writeCruise();
    const std::string out = run("dump\nexpose\ndump\nkey X\n");
    // Both dumps lie between the title and the end.
    const std::string body = out.substr(out.find('\n') + 1);
    const std::string first = body.substr(0, (body.size() - 4) / 2);
    EXPECT_EQ(body.substr(first.size()), first + "end\n");
    const auto log = mainLog();
    EXPECT_EQ(std::count(log.begin(), log.end(), "DrawGraph:Drop=     e.001 -21.34 177.95T1"), 2);
}

// Hostile files end as the readers' rules say, never in a crash or a hang:
// a station list that yields no entry ends the program with its box, a drop
// file that cannot be read shows its "no" legend, anything else draws.
TEST_F(StartupTest, HostileFilesEndInTheirRules) {
    const std::string station1 =
        "   1     1         3 03 19  4  5  6   -21337   177954  12   34    56";
    const std::string header = "header line one\r\nheader line two\r\n";
    // Level j at 5 m holds 10 + j/1000 degrees: the last level drawn tells
    // how many were read.
    std::string levels1005 = header;
    for (int j = 1; j <= 1005; ++j) levels1005 += "  5 " + std::to_string(10000 + j) + " 1    \r\n";
    std::string stations1200;
    for (int n = 1; n <= 1200; ++n) stations1200 += station1 + "\r\n";
    const std::string legend = "|    e.001 -21.34 177.95T1|";
    const std::string noLegend = "|    no001 -21.34 177.95T1|";
    const std::string box = "box Error | Error opening stations.dat.  I cannot run without it";
    struct Case {
        const char* name;
        std::string stations;
        std::string drop;
        std::string expected;                   // a line of the transcript
        std::string then = {};                  // actions after the start, before the last dump
        std::vector<std::string> legends = {};  // when given, the last plot's legend lines
        std::string absent = {};                // when given, a text the last plot lacks
    };
    const Case cases[] = {
        {"drop: a level line of 100000 characters", kStations,
         header + "  5 27123 1    " + std::string(100000, 'x') + "\r\n", legend},
        {"drop: a zero byte in the temperature", kStations,
         header + std::string("  5 27\0"
                              "23 1    \r\n",
                              17),
         noLegend},
        {"drop: a zero byte in the flag", kStations,
         header + std::string("  5 27123 1 A\0"
                              "B\r\n",
                              17),
         "|A\\x00B|"},
        // A lone CR is no line end: the whole file is one header line.
        {"drop: CR-only line ends", kStations, "one\rtwo\r  5 27123 1\r", noLegend},
        // Level 1000 is the last drawn, level 1001 is never read.
        {"drop: 1005 levels",
         kStations,
         levels1005,
         " 10.999 -5.000 11.000 -5.000\n",
         "",
         {},
         " 11.001 -5.000"},
        {"drop: a temperature past its columns", kStations, header + "  5 2712345 1\r\n", legend},
        {"drop: no line end at all", kStations, std::string(300000, '7'), noLegend},
        {"stations: a line of 100000 characters", station1 + std::string(100000, '9') + "\r\n",
         kDrop1, legend},
        {"stations: a zero byte in the latitude",
         std::string("   1     1         3 03 19  4  5  6   -21\0"
                     "37   177954\r\n",
                     53),
         kDrop1, box},
        // One station only: Continue finds the end of the list at once.
        {"stations: CR-only line ends",
         station1 + "\r" + station1 + "\r",
         kDrop1,
         legend,
         "key C\n",
         {"244 " + legend}},
        // 999 stations: drop 999 is the last, Continue adds nothing after it.
        {"stations: 1200 lines",
         stations1200,
         kDrop1,
         legend,
         "key N\ntype 1003 999\nbutton 1\nkey C\n",
         {"244 |    no999 -21.34 177.95T1|"}},
        // The latitude's tenth digit is the longitude's first.
        {"stations: a latitude past its columns", station1.substr(0, 35) + "-213370000  177954\r\n",
         kDrop1, "|    e.001 ****** 177.95T1|"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        write("control.dat", kLabelled30);
        write("stations.dat", c.stations);
        write("p131903e.001", c.drop);
        const std::string out = run("dump\n" + c.then + "dump\nkey X\n");
        EXPECT_EQ(WEXITSTATUS(status_), 0);
        EXPECT_NE(out.find(c.expected), std::string::npos) << out.substr(0, 300);
        ASSERT_GE(out.size(), 4U);
        EXPECT_EQ(out.substr(out.size() - 4), "end\n");
        const std::size_t last = out.rfind("\nunits ");
        if (last == std::string::npos) continue;
        if (!c.legends.empty()) {
            EXPECT_EQ(legendLines(out.substr(last)), c.legends);
        }
        if (!c.absent.empty()) {
            EXPECT_EQ(out.find(c.absent, last), std::string::npos);
        }
    }
}

// The Plot_Options command through its dialog: what is shown, what OK takes
// and the redraw with it.
TEST_F(StartupTest, PlotOptionsTakesTheDialogOnOk) {
    struct Case {
        const char* name;
        std::string script;  // between "key P" and the dump
        std::string logLine;
        std::string units;  // the frame of the redraw
    };
    const Case cases[] = {
        {"unchanged", "button 1\n", "plot i&xwater 1 0.0", "units -1.500 -988.000 31.500 38.000"},
        {"depths typed in positive metres", "type 1055 100\ntype 1056 500\nbutton 1\n",
         "plot i&xwater 1 0.0", "units -1.500 -516.000 31.500 -84.000"},
        {"waterfall with its step", "radio 1065\ntype 1067 0.5\nbutton 1\n", "plot i&xwater 2 0.5",
         "units -1.500 -988.000 31.500 38.000"},
        {"normal style drops the step", "type 1067 0.5\nbutton 1\n", "plot i&xwater 1 0.0",
         "units -1.500 -988.000 31.500 38.000"},
        {"temperatures as typed, inverted too", "type 1038 30\ntype 1039 0\nbutton 1\n",
         "plot i&xwater 1 0.0", "units 31.500 -988.000 -1.500 38.000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeCruise(kLabelled30);
        const std::string out = run("key P\n" + c.script + "dump\nkey X\n");
        EXPECT_NE(out.find(c.units + "\n"), std::string::npos) << out.substr(0, 200);
        const auto log = mainLog();
        EXPECT_EQ(std::count(log.begin(), log.end(), "case ID_PLOT"), 1);
        EXPECT_EQ(std::count(log.begin(), log.end(), c.logLine), 1);
        // The redraw draws drop 1 again, in its redraw colour.
        EXPECT_EQ(std::count(log.begin(), log.end(), "DrawGraph:Drop=     e.001 -21.34 177.95T1"),
                  2);
    }
}

TEST_F(StartupTest, PlotOptionsCancelChangesNothingAndEventsMeanwhileAreNotLogged) {
    writeCruise(kLabelled30);
    const std::string out =
        run("key P\ncheck 1028 0\nradio 1060\nkey C\nexpose\nbutton 2\nexpose\ndump\nkey X\n");
    // The depth grid is still drawn: the unchecked box was not taken.
    EXPECT_NE(out.find("line 6 1 0 0.000 -900.000 30.000 -900.000\n"), std::string::npos);
    const auto log = mainLog();
    std::vector<std::string> events;
    for (const auto& l : log)
        if (l.rfind("select case", 0) == 0) events.push_back(l.substr(0, 21));
    // P, the exposure after the dialog, X: the C and the exposure meanwhile
    // were the dialog's and are not logged.
    EXPECT_EQ(events, (std::vector<std::string>{"select case itype= 2 ", "select case itype= 7 ",
                                                "select case itype= 2 "}));
    EXPECT_EQ(std::count(log.begin(), log.end(), "begin expose,resize"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "DrawGraph:Drop=     e.001 -21.34 177.95T1"), 3);
}

TEST_F(StartupTest, PlotOptionsShowsTheDepthsAsPositiveMetres) {
    writeCruise(kLabelled30);
    // The second showing puts 100.0 and 500.0 back, and OK takes them again.
    const std::string out =
        run("key P\ntype 1055 100\ntype 1056 500\nbutton 1\nkey P\nbutton 1\ndump\nkey X\n");
    EXPECT_NE(out.find("units -1.500 -516.000 31.500 -84.000"), std::string::npos);
    const auto log = mainLog();
    EXPECT_EQ(std::count(log.begin(), log.end(), "case ID_PLOT"), 2);
}

// What dialog 108 shows at its next showing, after OK or Cancel.
TEST_F(StartupTest, PlotOptionsShowsWhatTheLastShowingLeft) {
    struct Case {
        const char* name;
        std::string first;                // the first showing, its button included
        std::vector<std::string> fields;  // lines of "fields" at the second showing
        std::string units;                // the frame after OK at the second showing
    };
    const Case cases[] = {
        // 1200.0 does not fit (f5.1): stars, and the untouched field keeps it.
        {"a bottom of 1200 m",
         "type 1056 1200\nbutton 1\n",
         {"field 1056 |*****| enabled", "field 1055 |0.0| enabled"},
         "units -1.500 -1248.000 31.500 48.000"},
        {"waterfall with 0.5",
         "radio 1065\ntype 1067 0.5\nbutton 1\n",
         {"field 1065 |Waterfall| enabled on", "field 1067 |0.5| enabled"},
         "units -1.500 -988.000 31.500 38.000"},
        // The number fields show the settings in force; the rest what was left.
        {"Cancel keeps the abandoned states",
         "check 1028 0\nradio 1060\ntype 1033 5\nradio 1065\ntype 1067 2.0\ntype 1056 300\n"
         "button 2\n",
         {"field 1028 |Show depth grid| enabled off", "field 1060 |Class 1, 2, 3, 4, 5| enabled on",
          "field 1033 |5| enabled", "field 1065 |Waterfall| enabled on", "field 1067 |2.0| enabled",
          "field 1056 |950.0| enabled"},
         "units -1.500 -988.000 31.500 38.000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeCruise(kLabelled30);
        const std::string out = run("key P\n" + c.first + "key P\nfields\nbutton 1\ndump\nkey X\n");
        for (const auto& f : c.fields) EXPECT_NE(out.find(f + "\n"), std::string::npos) << f;
        EXPECT_NE(out.find(c.units + "\n"), std::string::npos) << out.substr(0, 300);
        EXPECT_EQ(status_, 0);
    }
}

// No value is checked: whatever arrives, the plot is drawn and the program
// goes on to its end.
TEST_F(StartupTest, PlotOptionsSurvivesWhateverArrives) {
    struct Case {
        const char* name;
        std::string typed;
        std::string logLine;
    };
    const Case cases[] = {
        {"an empty depth step", "type 1057 \"\"\n", "plot i&xwater 1 0.0"},
        {"a zero depth step", "type 1057 0\n", "plot i&xwater 1 0.0"},
        {"a negative depth step", "type 1057 -50\n", "plot i&xwater 1 0.0"},
        {"both temperature ends empty", "type 1038 \"\"\ntype 1039 \"\"\n", "plot i&xwater 1 0.0"},
        {"equal ends, top and bottom 0", "type 1038 0\ntype 1039 0\ntype 1055 0\ntype 1056 0\n",
         "plot i&xwater 1 0.0"},
        {"top below bottom", "type 1055 800\ntype 1056 100\n", "plot i&xwater 1 0.0"},
        {"huge values", "type 1038 -1E30\ntype 1039 1E30\ntype 1057 1E-30\n",
         "plot i&xwater 1 0.0"},
        // An empty ranged field keeps the focus, so each is emptied alone.
        {"an empty top", "type 1055 \"\"\n", "plot i&xwater 1 0.0"},
        {"an empty bottom", "type 1056 \"\"\n", "plot i&xwater 1 0.0"},
        {"an empty grid interval", "type 1033 \"\"\n", "plot i&xwater 1 0.0"},
        {"an empty waterfall step", "radio 1065\ntype 1067 \"\"\n", "plot i&xwater 2 -999.0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeCruise(kLabelled30);
        write("p131903e.002", kDrop1);
        // Enter takes OK past the fields' ranges.
        const std::string out =
            run("key P\n" + c.typed + "key Enter\nkey C\nexpose\ndump\nkey X\n");
        EXPECT_EQ(status_, 0);
        ASSERT_GE(out.size(), 4U);
        EXPECT_EQ(out.substr(out.size() - 4), "end\n");
        const auto log = mainLog();
        EXPECT_EQ(std::count(log.begin(), log.end(), c.logLine), 1);
        EXPECT_EQ(log.back(), "select case itype= 2 0 40003 0 0 0 0 0 0.0 0.0 0.0 0.0 0 0 0 0 0");
    }
}

// Continue adds the next drop in the next colour of the cycle; at the end
// of the station list it draws nothing; Redraw shows the current drop alone.
TEST_F(StartupTest, ContinueAndRedrawOnTheStationList) {
    writeCruise(kLabelled30);
    write("p131903e.002", kDrop1);
    const std::string out = run("key C\nkey C\ndump\nkey R\ndump\nkey X\n");
    const std::string first = out.substr(0, out.find("units", out.find("|1904e.002") + 1));
    EXPECT_NE(first.find("text 46 H P 0.80 0.70 R 31.200 -83.200 |1904e.002 -21.50 178.00T1|"),
              std::string::npos)
        << first;
    const std::string redrawn = out.substr(first.size());
    EXPECT_NE(redrawn.find("text 46 H P 0.80 0.70 R 31.200 -56.600 |1904e.002 -21.50 178.00T1|"),
              std::string::npos)
        << redrawn;
    EXPECT_EQ(redrawn.find("e.001"), std::string::npos);
    const auto log = mainLog();
    EXPECT_EQ(std::count(log.begin(), log.end(), "case ID_CONTINUE"), 2);
    EXPECT_EQ(std::count(log.begin(), log.end(), "case ID_REDRAW"), 1);
    // Drop 1 once, drop 2 by the first Continue and by Redraw; the second
    // Continue found no drop 3.
    EXPECT_EQ(std::count(log.begin(), log.end(), "DrawGraph:Drop= 1904e.002 -21.50 178.00T1"), 2);
}

// Thirty-four Continues fill the 35 slots in the colour cycle; the next one
// starts a fresh plot with drop 35 again, the one after draws drop 36.
TEST_F(StartupTest, ContinueWrapsAfterThirtyFiveSlots) {
    fs::remove_all(cruise());
    fs::copy(fs::path(MARLEK_SOURCE_DIR) / "sample" / "p131903", cruise(),
             fs::copy_options::recursive);
    std::string script;
    for (int n = 0; n < 34; ++n) script += "key C\n";
    script += "dump\nkey C\ndump\nkey C\ndump\nkey X\n";
    const std::string out = run(script);
    // Colour and drop of each legend line, in order.
    std::vector<std::string> legends;
    for (const auto& l : legendLines(out, true))
        legends.push_back(l == "|" ? l
                                   : l.substr(0, l.find(' ')) + " " + l.substr(l.find('|') + 5, 5));
    const int cycle[] = {30, 244, 46, 94, 131, 223, 191, 50, 102, 122, 156};
    std::vector<std::string> expected;
    for (int n = 1; n <= 35; ++n) {
        char drop[8];
        std::snprintf(drop, sizeof drop, "e.%03d", n);
        // Drawn twice where the drop has class-5 levels (drops 12 and 20).
        const std::string item = std::to_string(cycle[n % 11]) + " " + drop;
        expected.push_back(item);
        if (n == 12 || n == 20) expected.push_back(item);
    }
    expected.push_back("|");
    expected.push_back(std::to_string(cycle[36 % 11]) + " e.035");
    expected.push_back("|");
    expected.push_back(std::to_string(cycle[36 % 11]) + " e.035");
    expected.push_back(std::to_string(cycle[37 % 11]) + " e.036");
    EXPECT_EQ(legends, expected);
}

// File: another control file, and the viewer again in its folder; a
// cancelled dialog changes nothing.
TEST_F(StartupTest, FileRestartsInTheFolderOfThePickedControlFile) {
    writeCruise(kLabelled30);
    const fs::path other = root_ / "drives" / "c" / "other";
    fs::create_directories(other);
    std::ofstream(other / "control.dat", std::ios::binary)
        << "Ship Name =x\r\nCruise Name =q990101\r\nOperator Name =y\r\n";
    std::ofstream(other / "stations.dat", std::ios::binary) << kStations;
    std::ofstream(other / "q990101e.001", std::ios::binary) << kDrop1;
    const std::string out =
        run("key F\nfile cancel\nkey F\nfile C:\\other\\control.dat\ndump\nkey X\n");
    EXPECT_EQ(out.substr(0, 42), "title MARLEK-p131903\ntitle MARLEK-q990101\n");
    EXPECT_NE(out.find("|1903e.001 -21.34 177.95T1|"), std::string::npos);

    const auto old = mainLog();
    ASSERT_GE(old.size(), 10U);
    EXPECT_EQ(std::count(old.begin(), old.end(), "ID_FILE"), 2);
    EXPECT_EQ(firstWith(old, "aft WSelectFile, acontrol="),
              "aft WSelectFile, acontrol= " + pad("C:\\other\\control.dat"));
    EXPECT_EQ(firstWith(old, "aft ChkCntrl, ireturn="), "aft ChkCntrl, ireturn= 1");
    const std::vector<std::string> setpathLines(old.end() - 10, old.end());
    EXPECT_EQ(setpathLines[0], "aft setpath " + pad("C:\\other\\"));
    EXPECT_EQ(setpathLines[1], "aft setpath 9");
    EXPECT_EQ(setpathLines[2], "aft setpath " + pad("C:\\other\\control.dat"));
    EXPECT_EQ(setpathLines[3], "aft setpath " + pad("C:\\other\\marlek.log"));
    EXPECT_EQ(setpathLines[4], "aft setpath " + pad("C:\\other\\stations.dat"));
    EXPECT_EQ(setpathLines[5], "aft setpath " + pad("C:\\other\\"));
    EXPECT_EQ(setpathLines[6], "aft setpath 9");
    EXPECT_EQ(setpathLines[7], "aft setpath 2");
    EXPECT_EQ(setpathLines[8], "aft setpath " + pad("C:\\cruise"));
    EXPECT_EQ(setpathLines[9], "aft setpath 9");

    const auto fresh = lines(readFile(other / "marlek.log"));
    ASSERT_GE(fresh.size(), 3U);
    EXPECT_EQ(fresh[0], "iset= 2");
    EXPECT_EQ(fresh[1], "amarlek= " + pad("C:\\other\\marlek.log"));
    EXPECT_EQ(firstWith(fresh, "DrawGraph:Drop="), "DrawGraph:Drop= 1903e.001 -21.34 177.95T1");
    EXPECT_EQ(fresh.back(), "select case itype= 2 0 40003 0 0 0 0 0 0.0 0.0 0.0 0.0 0 0 0 0 0");
}

// New: dialog 101's kind and number, checked, then a fresh plot.
TEST_F(StartupTest, NewDrawsTheChosenDropOnAFreshPlot) {
    struct Case {
        const char* name;
        std::string script;                // after "key N"
        std::vector<std::string> legends;  // colour and label of each legend line drawn last
        std::string transcript;            // a line the transcript must hold, if any
    };
    const Case cases[] = {
        {"E and drop 2", "type 1003 2\nbutton 1\n", {"244 |1904e.002 -21.50 178.00T1|"}, ""},
        {"S and drop 2",
         "radio 1002\ntype 1003 2\nbutton 1\n",
         {"244 |1904s.002 -21.50 178.00T1|"},
         ""},
        {"E+S and drop 2",
         "radio 1006\ntype 1003 002\nbutton 1\n",
         {"184 |1904s.002 -21.50 178.00T1|", "222 |1904e.002 -21.50 178.00T1|"},
         ""},
        {"a refused number, then one accepted",
         "type 1003 1000\nbutton 1\ntype 1003 2\nbutton 1\n",
         {"244 |1904e.002 -21.50 178.00T1|"},
         "box Error Info | This number must be between 1 - 999"},
        {"a drop above the station list",
         "type 1003 7\nbutton 1\n",
         {"244 |0000no007   0.00   0.00T0|"},
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeCruise(kLabelled30);
        write("p131903e.002", kDrop1);
        write("p131903s.002", kDrop1);
        const std::string out = run("key N\n" + c.script + "dump\nkey X\n");
        EXPECT_EQ(legendLines(out.substr(out.rfind("\nunits "))), c.legends);
        if (!c.transcript.empty()) {
            EXPECT_NE(out.find(c.transcript + "\n"), std::string::npos);
        }
        const auto log = mainLog();
        EXPECT_EQ(std::count(log.begin(), log.end(), "case new"), 1);
    }
}

TEST_F(StartupTest, NewRefusedThenCancelledChangesNothing) {
    writeCruise(kLabelled30);
    write("p131903s.002", kDrop1);
    write("p131903e.002", kDrop1);
    // S chosen, a refused number, Cancel: the plot, its colours and the kind
    // stay, so the exposure shows drop 1 and Continue draws drop 2's "e"
    // file into slot 2 in the next colour.
    const std::string out =
        run("key N\nradio 1002\ntype 1003 12a\nbutton 1\nbutton 2\nexpose\nkey C\ndump\nkey X\n");
    EXPECT_NE(out.find("box Error Info | This number must be between 1 - 999\n"),
              std::string::npos);
    EXPECT_NE(out.find("text 244 H P 0.80 0.70 R 31.200 -56.600 |    e.001 -21.34 177.95T1|"),
              std::string::npos);
    EXPECT_NE(out.find("text 46 H P 0.80 0.70 R 31.200 -83.200 |1904e.002 -21.50 178.00T1|"),
              std::string::npos);
}

// The first vertex of each profile line in a dump's last plot, by colour:
// where its first level lies, shifted or not.
std::vector<std::string> firstVertices(const std::string& dump) {
    std::vector<std::string> out;
    std::istringstream in(dump.substr(dump.rfind("\nunits ")));
    std::string previousColour;
    for (std::string l; std::getline(in, l);) {
        std::istringstream words(l);
        std::string kind, colour, width, type, x, y;
        words >> kind >> colour >> width >> type >> x >> y;
        // Profile lines are drawn 2 pixels wide; the frame and grids 1.
        if (kind != "line" || width != "2") {
            previousColour.clear();
            continue;
        }
        if (colour != previousColour) out.push_back(colour + " " + x + " " + y);
        previousColour = colour;
    }
    return out;
}

// The waterfall shifts slot n by (n - 1) steps; an E+S pair is drawn
// unshifted and leaves the style as it was, which the next exposure shows.
TEST_F(StartupTest, WaterfallShiftsEachSlotButNeverAnEPlusSPair) {
    writeCruise(kLabelled30);
    for (const char* f : {"p131903e.002", "p131903s.002", "p131903e.003", "p131903s.003"})
        write(f, kDrop1);
    write("stations.dat", std::string(kStations) +
                              "   3     1         3 04 19  4  5  6   -21600   178100  12   34"
                              "    56\r\n");
    const std::string waterfall = "key P\nradio 1065\ntype 1067 0.5\nbutton 1\n";
    std::string out = run(waterfall + "key C\nkey C\ndump\nkey X\n");
    EXPECT_EQ(
        firstVertices(out),
        (std::vector<std::string>{"244 26.500 -15.000", "46 27.000 -15.000", "94 27.500 -15.000"}));

    out = run(waterfall +
              "key N\nradio 1006\ntype 1003 2\nbutton 1\ndump\nkey C\ndump\nexpose\n"
              "dump\nkey R\ndump\nkey X\n");
    std::vector<std::string> plots;
    for (std::size_t at = out.find("\nunits "); at != std::string::npos;
         at = out.find("\nunits ", at + 1))
        plots.push_back(out.substr(0, out.find("\nunits ", at + 1)));
    ASSERT_EQ(plots.size(), 4U);  // each dump's plot, and all before it
    const std::vector<std::string> pair = {"184 26.500 -15.000", "222 26.500 -15.000"};
    const auto legends = [&](std::size_t k) {
        return legendLines(plots[k].substr(plots[k].rfind("\nunits ")));
    };
    EXPECT_EQ(firstVertices(plots[0]), pair);  // New E+S, drop 2
    EXPECT_EQ(firstVertices(plots[1]), pair);  // Continue: drop 3's pair
    EXPECT_EQ(legends(1), (std::vector<std::string>{"184 |1904s.003 -21.60 178.10T1|",
                                                    "222 |1904e.003 -21.60 178.10T1|"}));
    // The exposure: the full redraw's colours, and the style in force.
    EXPECT_EQ(firstVertices(plots[2]),
              (std::vector<std::string>{"244 26.500 -15.000", "46 27.000 -15.000"}));
    // Redraw: the "e" file alone, in 222.
    EXPECT_EQ(legends(3), (std::vector<std::string>{"222 |1904e.003 -21.60 178.10T1|"}));
    const auto log = mainLog();
    EXPECT_EQ(std::count(log.begin(), log.end(), "plot i&xwater 2 0.5"), 1);
}

// New with a drop whose file cannot be read: the axes and a "no" legend;
// Continue goes on from the typed number.
TEST_F(StartupTest, NewWithAnUnreadableFileGoesOnFromItsNumber) {
    writeCruise(kLabelled30);
    write("stations.dat", std::string(kStations) +
                              "   3     1         3 04 19  4  5  6   -21600   178100  12   34"
                              "    56\r\n");
    write("p131903e.003", kDrop1);
    const std::string out = run("key N\ntype 1003 2\nbutton 1\ndump\nkey C\ndump\nkey X\n");
    const std::string first = out.substr(0, out.rfind("\nunits "));
    EXPECT_EQ(legendLines(first.substr(first.rfind("\nunits "))),
              (std::vector<std::string>{"244 |1904no002 -21.50 178.00T1|"}));
    EXPECT_TRUE(firstVertices(first).empty());
    EXPECT_EQ(legendLines(out.substr(out.rfind("\nunits "))),
              (std::vector<std::string>{"244 |1904no002 -21.50 178.00T1|",
                                        "46 |1904e.003 -21.60 178.10T1|"}));
}

// File cancelled at the first dialog or at the control-file probe's own
// dialog changes nothing: same log, same title, same plot.
TEST_F(StartupTest, FileCancelledAtEitherDialogChangesNothing) {
    const char* const cases[] = {
        "key F\nfile cancel\n",
        "key F\nfile C:\\nowhere\\control.dat\nfile cancel\n",
    };
    for (const char* c : cases) {
        SCOPED_TRACE(c);
        writeCruise(kLabelled30);
        write("p131903e.002", kDrop1);
        const std::string out = run(std::string(c) + "key C\ndump\nkey X\n");
        EXPECT_EQ(out.find("title MARLEK-p131903\ntitle"), std::string::npos);
        EXPECT_EQ(legendLines(out.substr(out.rfind("\nunits "))),
                  (std::vector<std::string>{"244 |    e.001 -21.34 177.95T1|",
                                            "46 |1904e.002 -21.50 178.00T1|"}));
        const auto log = mainLog();
        EXPECT_EQ(std::count(log.begin(), log.end(), "ID_FILE"), 1);
        EXPECT_EQ(firstWith(log, "aft setpath"), "");
        EXPECT_EQ(log.back(), "select case itype= 2 0 40003 0 0 0 0 0 0.0 0.0 0.0 0.0 0 0 0 0 0");
    }
}

// File keeps every plot setting but the temperature range, which the new
// control file gives, and loads dialog 108 again at its resource state.
TEST_F(StartupTest, FileKeepsThePlotSettingsButTheTemperatureRange) {
    writeCruise(kLabelled30);
    const fs::path other = root_ / "drives" / "c" / "other";
    fs::create_directories(other);
    std::ofstream(other / "control.dat", std::ios::binary)
        << "Ship Name =x\r\nCruise Name =q990101\r\nOperator Name =y\r\n"
           "Max Plot  Temp =25.0\r\nMin Plot Temp =5.0\r\n";
    std::ofstream(other / "stations.dat", std::ios::binary) << kStations;
    std::ofstream(other / "q990101e.001", std::ios::binary) << kDrop1;
    const std::string out =
        run("key P\ncheck 1028 0\ntype 1033 5\nradio 1060\ntype 1055 100\ntype 1056 500\n"
            "type 1057 100\nbutton 1\nkey F\nfile C:\\other\\control.dat\ndump\nkey P\nfields\n"
            "button 1\ndump\nkey X\n");
    // The first plot of the new folder: depths 100 to 500 every 100 m, no
    // depth grid, the new temperature range.
    const std::string restarted = out.substr(out.find("title MARLEK-q990101"));
    EXPECT_NE(restarted.find("units 4.000 -516.000 26.000 -84.000\n"), std::string::npos)
        << restarted.substr(0, 200);
    EXPECT_EQ(restarted.substr(0, restarted.find("\nfield ")).find("line 6 1 0 5.000 -200.000"),
              std::string::npos);
    for (const char* f : {"field 1038 |5.0| enabled", "field 1039 |25.0| enabled",
                          "field 1055 |100.0| enabled", "field 1056 |500.0| enabled",
                          "field 1057 |100.0| enabled", "field 1028 |Show depth grid| enabled on",
                          "field 1033 |1| enabled", "field 1058 |Class 1, 2, 5| enabled on",
                          "field 1064 |Normal| enabled on", "field 1067 |0.0| enabled"})
        EXPECT_NE(restarted.find(std::string(f) + "\n"), std::string::npos) << f;
    // OK without a touch brings the resource's states into force: the grid.
    const std::string last = restarted.substr(restarted.rfind("\nunits "));
    EXPECT_NE(last.find("line 6 1 0 5.000 -200.000 25.000 -200.000\n"), std::string::npos)
        << last.substr(0, 400);
}

// The driver shows a dialog as a person sees it, and types blanks when quoted.
TEST_F(StartupTest, DriverPrintsTheDialogShownAndTypesQuotedTexts) {
    writeCruise(kLabelled30);
    write("p131903e.002", kDrop1);
    const std::string out =
        run("key N\nfields\ntype 1003 \" 2\"\nbutton 1\ntype 1003 \"   \"\nbutton 1\n"
            "type 1003 \"2  \"\nbutton 1\ndump\nkey X\n");
    for (const char* line :
         {"field 1003 |001| enabled focus selected\n", "field 1001 |E| enabled on\n",
          "field 1002 |S| enabled off\n", "field 1006 |E+S| enabled off\n",
          "field 1 |OK| enabled\n", "field 1004 |Enter Drop #| enabled\n"})
        EXPECT_NE(out.find(line), std::string::npos) << line;
    // A leading blank and blanks only are refused; trailing blanks are not.
    const std::string box = "box Error Info | This number must be between 1 - 999\n";
    const auto first = out.find(box);
    ASSERT_NE(first, std::string::npos);
    EXPECT_NE(out.find(box, first + 1), std::string::npos);
    EXPECT_NE(out.find("|1904e.002 -21.50 178.00T1|"), std::string::npos);
}

// The whole first plot of the sample cruise, as the kit records it.
// Regenerate after an intended change:
//   MARLEK_REGENERATE_GOLDEN=1 build/marlek-lib/marlek_tests --gtest_filter='*SampleCruise*'
TEST_F(StartupTest, FirstPlotOfTheSampleCruise) {
    fs::remove_all(cruise());
    fs::copy(fs::path(MARLEK_SOURCE_DIR) / "sample" / "p131903", cruise(),
             fs::copy_options::recursive);
    const std::string out = run("dump\nkey X\n");
    const std::string head = "title MARLEK-p131903\n";
    const std::string tail = "end\n";
    ASSERT_EQ(out.substr(0, head.size()), head);
    ASSERT_GE(out.size(), head.size() + tail.size());
    EXPECT_TRUE(testsupport::matchesGolden(
        fs::path(MARLEK_SOURCE_DIR) / "marlek" / "testdata" / "firstplot_p131903.dump",
        out.substr(head.size(), out.size() - head.size() - tail.size())));
}

}  // namespace
