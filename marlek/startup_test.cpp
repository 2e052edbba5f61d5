// The start-up end to end: marlek-script runs the program on a script in a
// cruise folder of a temporary drive C:, and the tests read its transcript
// and both logs.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "testsupport/scratch.h"

namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
}

std::string pad(const std::string& s, std::size_t width = 120) {
    return s + std::string(width - s.size(), ' ');
}

const char* const kLabelled =
    "Ship Name =Roger Revelle\r\n"
    "Cruise Name =p131903\r\n"
    "Operator Name =mk\r\n"
    "Max Plot  Temp =28.0\r\n"
    "Min Plot Temp =2.0\r\n";

class StartupTest : public ::testing::Test {
  protected:
    void SetUp() override { fs::create_directories(root_ / "drives" / "c" / "cruise"); }

    fs::path cruise() const { return root_ / "drives" / "c" / "cruise"; }

    void write(const std::string& name, const std::string& text) {
        std::ofstream(cruise() / name, std::ios::binary) << text;
    }

    // Runs marlek-script in the cruise folder; returns its transcript.
    std::string run(const std::string& script) {
        std::ofstream(root_ / "script.txt") << script;
        const std::string command =
            "cd '" + cruise().string() + "' && WKIT_DRIVES='" + (root_ / "drives").string() +
            "' '" MARLEK_BINARY_DIR "/marlek-script' '" + (root_ / "script.txt").string() + "' >'" +
            (root_ / "out.txt").string() + "' 2>'" + (root_ / "err.txt").string() + "'";
        status_ = std::system(command.c_str());
        return readFile(root_ / "out.txt");
    }

    std::vector<std::string> startLog() const {
        return lines(readFile(cruise() / "marlek-start.log"));
    }
    std::vector<std::string> mainLog() const { return lines(readFile(cruise() / "marlek.log")); }

    testsupport::ScratchDir scratch_{"startup"};
    fs::path root_ = scratch_.path();
    int status_ = -1;
};

TEST_F(StartupTest, NormalStartWritesBothLogsInOrder) {
    write("control.dat", kLabelled);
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
    ASSERT_GE(log.size(), 8U);
    EXPECT_EQ(log[0], "iset= 2");
    EXPECT_EQ(log[1], "amarlek= " + pad("C:\\cruise\\marlek.log"));
    EXPECT_EQ(log[2], "acontrol= " + pad("C:\\cruise\\control.dat"));
    EXPECT_EQ(log[3], "In rdcntrl,rd cntrl.dat:");
    // The control-file trace ends with its four closing lines, then the start-up goes on.
    const std::vector<std::string> tail(log.end() - 8, log.end());
    const std::vector<std::string> expectedTail = {
        "close22ios= 0",
        "end rdcntrl:ierror(15)= 0",
        "end rdcntrl:ierror(16)= 0",
        "leaving rdcntrl",
        "acruise= " + pad("p131903", 13) + " len_acruise= 7",
        "len_f1= 17",
        "f1= C:\\cruise\\p131903",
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
        write("control.dat", c.control);
        EXPECT_EQ(run("close\n"), "title " + c.title + "\nend\n");
        const auto log = mainLog();
        ASSERT_GE(log.size(), 2U);
        EXPECT_EQ(log[log.size() - 2], c.f1);
    }
}

TEST_F(StartupTest, EventsAreLoggedAndOnlyExitAndCloseEnd) {
    write("control.dat", kLabelled);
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
        {"Exit from the menu",
         "menu 40003\nmenu 40001\n",
         {"select case itype= 2 0 40003 0 0 0 0 0 0.0 0.0 0.0 0.0 0 0 0 0 0"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(run(c.script), "title MARLEK-p131903\nend\n");
        const auto log = mainLog();
        ASSERT_GE(log.size(), c.last.size());
        EXPECT_EQ(std::vector<std::string>(log.end() - static_cast<long>(c.last.size()), log.end()),
                  c.last);
    }
}

TEST_F(StartupTest, DumpAndPngOfTheDrawingArea) {
#ifndef MARLEK_HAVE_PAINT
    GTEST_SKIP() << "built without the Qt painter";
#endif
    write("control.dat", kLabelled);
    const fs::path png = root_ / "area.png";
    EXPECT_EQ(run("dump\npng " + png.string() + " 64 32\nkey X\n"), "title MARLEK-p131903\nend\n");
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

TEST_F(StartupTest, DataDirectoryWithItsDataSubfolder) {
    // Started from an "Execs" folder beside the data: the control file comes
    // from the Data subfolder, the main log goes to the data directory.
    const fs::path base = root_ / "drives" / "c" / "abcdefghijklmnopqrstuvw";
    fs::create_directories(base / "Execs");
    fs::create_directories(base / "data" / "Data");
    std::ofstream(root_ / "drives" / "c" / "zeqdir.txt")
        << "C:\\abcdefghijklmnopqrstuvw\\data?\r\n";
    std::ofstream(base / "data" / "Data" / "control.dat", std::ios::binary) << kLabelled;
    fs::remove_all(cruise());
    fs::create_directory_symlink(base / "Execs", cruise());  // run() starts in cruise()
    EXPECT_EQ(run("key X\n"), "title MARLEK-p131903\nend\n");
    const auto log = lines(readFile(base / "data" / "marlek.log"));
    ASSERT_GE(log.size(), 3U);
    EXPECT_EQ(log[0], "iset= 1");
    EXPECT_EQ(log[1], "amarlek= " + pad("C:\\abcdefghijklmnopqrstuvw\\data\\marlek.log"));
    EXPECT_EQ(log[2], "acontrol= " + pad("C:\\abcdefghijklmnopqrstuvw\\data\\Data\\control.dat"));
    EXPECT_EQ(log[log.size() - 2], "f1= C:\\abcdefghijklmnopqrstuvw\\data\\Data\\p131903");
    EXPECT_TRUE(fs::exists(base / "Execs" / "marlek-start.log"));
}

TEST_F(StartupTest, DataDirectoryTooLongForDropNames) {
    // A working directory of 108 characters: its control path just fits, the
    // station list and the drop-file names do not, and stay blank.
    const fs::path deep = root_ / "drives" / "c" / std::string(105, 'd');
    fs::create_directories(deep);
    std::ofstream(deep / "control.dat", std::ios::binary) << kLabelled;
    fs::remove_all(cruise());
    fs::create_directory_symlink(deep, cruise());
    EXPECT_EQ(run("key X\n"), "title MARLEK-p131903\nend\n");
    const auto log = lines(readFile(deep / "marlek.log"));
    ASSERT_GE(log.size(), 3U);
    EXPECT_EQ(log[log.size() - 3], "len_f1= 116");
    EXPECT_EQ(log[log.size() - 2], "f1= " + std::string(116, ' '));
}

}  // namespace
