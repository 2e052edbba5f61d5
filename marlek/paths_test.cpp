/*
 * Checks the path rules on two levels. A table feeds setpath directly with directories and
 * control-file paths and compares what it builds, character for character once the padding is
 * trimmed. The other tests go through setupPaths, with a scratch folder standing in for drive C:
 * and a script answering the file dialog. A test first writes the files it needs, then calls run,
 * and only then reads the shared results: the path set, the error flags, the start-up log, the
 * transcript and the dialogs shown. Many lengths sit right at a limit, so they must be recounted
 * when a file name or limit changes.
 */
#include "paths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "resources.h"
#include "testsupport/recordingbackend.h"
#include "testsupport/scratch.h"

namespace marlek {
namespace {

namespace fs = std::filesystem;

// One row of the setpath table. The inputs come first, and a row fills either adir or acontrol,
// depending on its path mode. The expected len_data can exceed the length of the expected dir: in
// the first row dir has 27 characters, and "Data\" brings len_data to 32.
struct PathCase {
    const char* name;
    int iset;
    int iseas;
    std::string acwd;
    std::string adir;      // path mode 1: the data directory
    std::string acontrol;  // path mode 2: the control-file path
    // Expected.
    std::string control, stations, marlek, prefix, dir;
    int len_data;
    int flag40;
};

TEST(Setpath, BuildsThePathsOfEachMode) {
    // One character over the limit: with "control.dat" the path has 109 + 11 = 120 characters and
    // still fits, with "stations.dat" it has 121 and must come back blank. The log name, at 119,
    // fits too.
    const std::string longDir = "C:\\" + std::string(105, 'd') + "\\";  // 109 characters
    // The rows pair up around the borders of the rules. "D:\cruises\p13\Execs\hereX" is exactly 26
    // characters long, so the same folder as data directory earns the "Data\" subfolder, while
    // "hereY" agrees in 25 and does not. The log file stays outside the subfolder even when the
    // other files go into it. In mode 2 the directory of the control file is used as it is,
    // whatever iseas says.
    const PathCase cases[] = {
        {"mode 1, working directory agrees in 26 characters: Data subfolder", 1, 1,
         "D:\\cruises\\p13\\Execs\\hereX", "D:\\cruises\\p13\\Execs\\hereX\\", "",
         "D:\\cruises\\p13\\Execs\\hereX\\Data\\control.dat",
         "D:\\cruises\\p13\\Execs\\hereX\\Data\\stations.dat",
         "D:\\cruises\\p13\\Execs\\hereX\\marlek.log", "D:\\cruises\\p13\\Execs\\hereX\\Data\\",
         "D:\\cruises\\p13\\Execs\\hereX\\", 32, 0},
        {"mode 1, working directory elsewhere: data directory itself", 1, 1, "C:\\w",
         "D:\\cruise\\data\\", "", "D:\\cruise\\data\\control.dat",
         "D:\\cruise\\data\\stations.dat", "D:\\cruise\\data\\marlek.log", "D:\\cruise\\data\\",
         "D:\\cruise\\data\\", 15, 0},
        {"mode 1, agreeing in 25 characters only: data directory itself", 1, 1,
         "D:\\cruises\\p13\\Execs\\hereX", "D:\\cruises\\p13\\Execs\\hereY\\", "",
         "D:\\cruises\\p13\\Execs\\hereY\\control.dat",
         "D:\\cruises\\p13\\Execs\\hereY\\stations.dat",
         "D:\\cruises\\p13\\Execs\\hereY\\marlek.log", "D:\\cruises\\p13\\Execs\\hereY\\",
         "D:\\cruises\\p13\\Execs\\hereY\\", 27, 0},
        {"mode 1, subfolder switched off", 1, 0, "D:\\cruise\\data\\", "D:\\cruise\\data\\", "",
         "D:\\cruise\\data\\control.dat", "D:\\cruise\\data\\stations.dat",
         "D:\\cruise\\data\\marlek.log", "D:\\cruise\\data\\", "D:\\cruise\\data\\", 15, 0},
        {"mode 1, no data directory: bare names", 1, 1, "C:\\w", "", "", "control.dat",
         "stations.dat", "marlek.log", "", "", 0, 0},
        {"mode 2 from the working directory", 2, 0, "C:\\work", "", "C:\\work\\control.dat",
         "C:\\work\\control.dat", "C:\\work\\stations.dat", "C:\\work\\marlek.log", "C:\\work\\",
         "C:\\work\\", 8, 0},
        {"mode 2, a picked file in a Data folder gets no second Data", 2, 1, "E:\\x", "",
         "E:\\x\\Data\\control.dat", "E:\\x\\Data\\control.dat", "E:\\x\\Data\\stations.dat",
         "E:\\x\\Data\\marlek.log", "E:\\x\\Data\\", "E:\\x\\Data\\", 10, 0},
        {"mode 2, subfolder on, folder agreeing in 26 characters: still no Data", 2, 1,
         "D:\\cruises\\p13\\Execs\\hereX", "", "D:\\cruises\\p13\\Execs\\hereX\\control.dat",
         "D:\\cruises\\p13\\Execs\\hereX\\control.dat",
         "D:\\cruises\\p13\\Execs\\hereX\\stations.dat",
         "D:\\cruises\\p13\\Execs\\hereX\\marlek.log", "D:\\cruises\\p13\\Execs\\hereX\\",
         "D:\\cruises\\p13\\Execs\\hereX\\", 27, 0},
        {"mode 2, the bare name control.dat: no folder, no flag", 2, 0, "C:\\w", "", "control.dat",
         "control.dat", "stations.dat", "marlek.log", "", "", 0, 0},
        {"mode 2, the first control.dat decides", 2, 0, "C:\\w", "", "C:\\control.dat\\control.dat",
         "C:\\control.dat\\control.dat", "C:\\stations.dat", "C:\\marlek.log", "C:\\", "C:\\", 3,
         0},
        {"mode 2, other capitals: the file's own folder", 2, 0, "C:\\w", "", "E:\\x\\CONTROL.DAT",
         "E:\\x\\CONTROL.DAT", "E:\\x\\stations.dat", "E:\\x\\marlek.log", "E:\\x\\", "E:\\x\\", 5,
         1},
        {"mode 2, a name without any folder", 2, 0, "C:\\w", "", "ctl.dat", "ctl.dat",
         "stations.dat", "marlek.log", "", "", 0, 1},
        {"mode 1, directory too long for the station list: left blank, not cut", 1, 1, "C:\\w",
         longDir, "", longDir + "control.dat", "", longDir + "marlek.log", "", longDir, 109, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Text120 adir(c.adir);
        int len_adir = static_cast<int>(c.adir.size());
        // Mode 2 must take the directory from acontrol alone. The leftover text and length would
        // show up in the results if setpath built on what adir held before.
        if (c.iset == 2) {
            adir.assign("stale");
            len_adir = 77;
        }
        // The outputs start as "x" so that a blank result proves setpath cleared them, as the row
        // with the overlong directory expects for the station list and the prefix.
        Text120 acontrol(c.acontrol), amarlek("x"), astations("x"), f1("x");
        // A start value that no row expects, so that a length of 0 has to be written by setpath.
        int len_data = -1;
        ErrorFlags ierror;
        setpath(adir, len_adir, acontrol, amarlek, astations, f1, len_data, c.iset, Text120(c.acwd),
                ierror, c.iseas);
        EXPECT_EQ(acontrol.trimmed(), c.control);
        EXPECT_EQ(astations.trimmed(), c.stations);
        EXPECT_EQ(amarlek.trimmed(), c.marlek);
        EXPECT_EQ(f1.trimmed(), c.prefix);
        EXPECT_EQ(adir.trimmed(), c.dir);
        EXPECT_EQ(len_data, c.len_data);
        // Flag 40 belongs to a control-file path without a lower-case "control.dat" in it. The
        // flags are new for each row, so one raised earlier cannot leak in.
        EXPECT_EQ(ierror(40), c.flag40);
    }
}

// A drive C: in a temporary folder, and a kit over a script.
class PathSetupTest : public ::testing::Test {
  protected:
    // Maps drive C: to the scratch folder, so that "C:\work\control.dat" in a test is the file
    // work/control.dat below root_.
    void SetUp() override {
        fs::create_directories(root_);
        drives_.setRoot('c', root_);
    }

    // Takes a path relative to drive C:, with forward slashes, and creates its folders first.
    // Binary mode keeps a "\r\n" in the text as given, and the temporary stream closes the file at
    // the end of the statement, before any run reads it.
    void write(const fs::path& relative, const std::string& text) {
        fs::create_directories((root_ / relative).parent_path());
        std::ofstream(root_ / relative, std::ios::binary) << text;
    }

    // Runs the path set-up with acwd and answers for the file dialog;
    // returns whether it came back (a cancel ends the program).
    bool run(const std::string& acwd, const std::string& script) {
        std::istringstream in(script);
        testsupport::RecordingBackend backend(in, transcript_, diagnostics_);
        wkit::Kit kit(backend, programResources(), wkit::Files(drives_));
        // The log takes over ownership of the stream, so a plain pointer is kept for reading the
        // text afterwards. Each run makes a new stream, which is why startLog() shows the latest
        // run only.
        auto* log = new std::ostringstream;
        startLogText_ = log;
        startLog_.open(std::unique_ptr<std::ostream>(log));
        paths_.acwd.assign(acwd);
        // The length must match the text, since setupPaths gets both; it is taken from the padded
        // text without its trailing blanks.
        paths_.len_acwd = static_cast<int>(paths_.acwd.lenTrim());
        bool returned = true;
        // A cancelled dialog leaves setupPaths by exception. Catching it here lets a test look at
        // the paths and the log as they stood at that moment.
        try {
            setupPaths(kit, startLog_, paths_, ierror_);
        } catch (const wkit::ProgramEnd&) {
            returned = false;
        }
        // Copied out because the backend ends with this function; this is done after the catch, so
        // a cancelled run reports its dialogs as well.
        fileDialogs_ = backend.fileDialogs;
        return returned;
    }

    // Valid only after run, which sets the pointer.
    std::string startLog() const { return startLogText_->str(); }

    // Must stay declared ahead of root_, whose initializer asks it for the path; members are
    // initialized in the order of their declaration.
    testsupport::ScratchDir scratch_{"paths"};
    fs::path root_ = scratch_.path();
    wkit::DriveMap drives_;
    // Members rather than locals of run, so the text outlives the backend. It adds up over several
    // runs, and a test that loops and compares the transcript has to empty it itself.
    std::ostringstream transcript_, diagnostics_;
    std::vector<testsupport::FileDialogCall> fileDialogs_;
    std::ostringstream* startLogText_ = nullptr;
    LogFile startLog_;
    // Keeps its values from one run to the next. Tests that loop assign a new PathSet before each
    // run, so that iset, ifirst and ireturn start from their defaults.
    PathSet paths_;
    ErrorFlags ierror_;
};

// Gives a text the way the log prints a path, with its blanks up to 120 characters.
std::string padded(const std::string& s) {
    return Text120(s).str();
}

// The plain case: no pointer file, and the control file lies in the working directory. Mode 2 is
// chosen and the first probe succeeds, so the empty script is enough.
TEST_F(PathSetupTest, WorkingDirectoryHoldsTheControlFile) {
    write("work/control.dat", "x\n");
    ASSERT_TRUE(run("C:\\work", ""));
    EXPECT_EQ(paths_.iset, 2);
    EXPECT_EQ(paths_.iseas, 0);
    EXPECT_EQ(paths_.ifirst, 1);
    EXPECT_EQ(paths_.ireturn, 1);
    EXPECT_EQ(paths_.acontrol.trimmed(), "C:\\work\\control.dat");
    EXPECT_EQ(paths_.astations.trimmed(), "C:\\work\\stations.dat");
    EXPECT_EQ(paths_.amarlek.trimmed(), "C:\\work\\marlek.log");
    EXPECT_EQ(ierror_(7), 1);  // no pointer file anywhere
    // The whole log is compared, so a line added, dropped or moved in the set-up fails here. It
    // also fixes the order of the steps: acontrol is settled before setpath runs, and the probe
    // comes after it. The first adir is blank with length 0 because no pointer file gave one.
    const std::string expected = "after getdir,adir= " + padded("") + " 0\n" +
                                 "acontrol= " + padded("C:\\work\\control.dat") + "\n" +
                                 "CALLing SetPath, iset= 2 iseas= 0\n" + "iset= 2\n" +
                                 "astations= " + padded("C:\\work\\stations.dat") + "\n" +
                                 "acontrol= " + padded("C:\\work\\control.dat") + "\n" +
                                 "adir= " + padded("C:\\work\\") + "\n" + "in Chkcontrol\n" +
                                 "ireturn= 1 ifirst= 1\n";
    EXPECT_EQ(startLog(), expected);
}

// Shows what makes setupPaths choose mode 1: "Execs" at exactly characters 28 to 32 of the working
// directory, or a data directory that agrees with the working directory in its first 36
// characters. Otherwise mode 2 reads from the working directory, even though a pointer file
// exists.
TEST_F(PathSetupTest, ModeOneChoices) {
    struct Case {
        const char* name;
        // The pointer is the text of zeqdir.txt: the data directory, ended by a "?" and without a
        // final "\".
        std::string acwd, pointer;
        int iset;
        std::string control, marlek;
    };
    // "C:\" and the 23 letters a to w make 26 characters, the "\" is the 27th, and "Execs"
    // follows.
    const std::string execs = "C:\\abcdefghijklmnopqrstuvw\\Execs";  // "Execs" at 28..32
    // For the border of 36, count "C:\" as 3 and the alphabet as 26: the digits then start at
    // character 30. An X in place of the 7 is character 37 and leaves 36 that agree, so mode 1; in
    // place of the 6 it is character 36, leaving 35, so mode 2.
    const Case cases[] = {
        {"Execs, agreeing in 26 characters: Data subfolder", execs,
         "C:\\abcdefghijklmnopqrstuvw\\data?", 1,
         "C:\\abcdefghijklmnopqrstuvw\\data\\Data\\control.dat",
         "C:\\abcdefghijklmnopqrstuvw\\data\\marlek.log"},
        {"Execs, data directory elsewhere: no subfolder", execs, "C:\\cruise?", 1,
         "C:\\cruise\\control.dat", "C:\\cruise\\marlek.log"},
        {"agreeing in 36 characters", "C:\\abcdefghijklmnopqrstuvwxyz0123456789",
         "C:\\abcdefghijklmnopqrstuvwxyz0123456789\\d?", 1,
         "C:\\abcdefghijklmnopqrstuvwxyz0123456789\\d\\Data\\control.dat",
         "C:\\abcdefghijklmnopqrstuvwxyz0123456789\\d\\marlek.log"},
        {"a short data directory never agrees with the same working directory", "C:\\cruise",
         "C:\\cruise?", 2, "C:\\cruise\\control.dat", "C:\\cruise\\marlek.log"},
        {"Execs one character early", "C:\\abcdefghijklmnopqrstuv\\Execs", "C:\\d?", 2,
         "C:\\abcdefghijklmnopqrstuv\\Execs\\control.dat",
         "C:\\abcdefghijklmnopqrstuv\\Execs\\marlek.log"},
        {"Execs one character late", "C:\\abcdefghijklmnopqrstuvwx\\Execs", "C:\\d?", 2,
         "C:\\abcdefghijklmnopqrstuvwx\\Execs\\control.dat",
         "C:\\abcdefghijklmnopqrstuvwx\\Execs\\marlek.log"},
        {"execs in small letters", "C:\\abcdefghijklmnopqrstuvw\\execs", "C:\\d?", 2,
         "C:\\abcdefghijklmnopqrstuvw\\execs\\control.dat",
         "C:\\abcdefghijklmnopqrstuvw\\execs\\marlek.log"},
        {"agreeing in exactly 36 characters", "C:\\abcdefghijklmnopqrstuvwxyz01234567",
         "C:\\abcdefghijklmnopqrstuvwxyz0123456X\\d?", 1,
         "C:\\abcdefghijklmnopqrstuvwxyz0123456X\\d\\Data\\control.dat",
         "C:\\abcdefghijklmnopqrstuvwxyz0123456X\\d\\marlek.log"},
        {"agreeing in 35 characters only", "C:\\abcdefghijklmnopqrstuvwxyz012345678",
         "C:\\abcdefghijklmnopqrstuvwxyz012345X78\\d?", 2,
         "C:\\abcdefghijklmnopqrstuvwxyz012345678\\control.dat",
         "C:\\abcdefghijklmnopqrstuvwxyz012345678\\marlek.log"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Empties the drive between rows, so that a control file from an earlier row cannot make a
        // wrongly chosen path open.
        fs::remove_all(root_);
        fs::create_directories(root_);
        write("zeqdir.txt", c.pointer + "\r\n");
        // Turns the expected path into one relative to the drive: "C:\" is dropped and the
        // backslashes become slashes, which work as separators on every platform. The control file
        // then exists only where the row expects it to be read.
        std::string controlFile = c.control.substr(3);
        std::replace(controlFile.begin(), controlFile.end(), '\\', '/');
        write(controlFile, "x\n");
        paths_ = PathSet{};
        ASSERT_TRUE(run(c.acwd, ""));
        EXPECT_EQ(paths_.iset, c.iset);
        EXPECT_EQ(paths_.acontrol.trimmed(), c.control);
        EXPECT_EQ(paths_.amarlek.trimmed(), c.marlek);
    }
}

// The working directory has no control file and neither has the first folder picked, so the dialog
// comes up twice. After the good pick the other paths must follow the picked file and not the
// working directory.
TEST_F(PathSetupTest, PickedControlFileRebuildsThePaths) {
    write("x/Data/control.dat", "x\n");
    fs::create_directories(root_ / "nothere");  // the dialog takes only existing folders
    ASSERT_TRUE(
        run("C:\\elsewhere", "file C:\\nothere\\control.dat\nfile C:\\x\\Data\\control.dat\n"));
    EXPECT_EQ(paths_.ireturn, 1);
    // Stays 0 although the last pick opened: it tells about the first try only.
    EXPECT_EQ(paths_.ifirst, 0);
    EXPECT_EQ(paths_.iset, 2);
    EXPECT_EQ(paths_.acontrol.trimmed(), "C:\\x\\Data\\control.dat");
    EXPECT_EQ(paths_.astations.trimmed(), "C:\\x\\Data\\stations.dat");
    EXPECT_EQ(paths_.amarlek.trimmed(), "C:\\x\\Data\\marlek.log");
    EXPECT_EQ(paths_.f1.trimmed(), "C:\\x\\Data\\");
    // One "in Chkcontrol" per attempt: the start, the missing pick, the good pick.
    const std::string log = startLog();
    // Counts the probes by their log line, moving one character past each hit to find the next.
    std::size_t attempts = 0;
    for (auto p = log.find("in Chkcontrol"); p != std::string::npos;
         p = log.find("in Chkcontrol", p + 1))
        ++attempts;
    EXPECT_EQ(attempts, 3U);
    EXPECT_NE(log.find("ireturn= 1 ifirst= 0\n"), std::string::npos);
    // Each showing is an open-file dialog that starts from the path that did
    // not open.
    ASSERT_EQ(fileDialogs_.size(), 2U);
    EXPECT_EQ(fileDialogs_[0].start, "C:\\elsewhere\\control.dat");
    EXPECT_EQ(fileDialogs_[1].start, "C:\\nothere\\control.dat");
    for (const auto& dialog : fileDialogs_) {
        EXPECT_EQ(dialog.flags, 2);
        EXPECT_EQ(dialog.title, "Select directory with control.dat & \"s\" files");
    }
}

// The search for "control.dat" is case-sensitive, so this pick raises flag 40 and the directory is
// cut at the last "\" instead: "C:\x\", 5 characters. The picked name itself is kept.
TEST_F(PathSetupTest, PickedFileOfAnotherNameIsReadWhereItLies) {
    write("x/CONTROL.DAT", "x\n");
    ASSERT_TRUE(run("C:\\elsewhere", "file C:\\x\\CONTROL.DAT\n"));
    EXPECT_EQ(ierror_(40), 1);
    EXPECT_EQ(paths_.acontrol.trimmed(), "C:\\x\\CONTROL.DAT");
    EXPECT_EQ(paths_.astations.trimmed(), "C:\\x\\stations.dat");
    EXPECT_EQ(paths_.amarlek.trimmed(), "C:\\x\\marlek.log");
    EXPECT_EQ(paths_.len_adir, 5);
}

TEST_F(PathSetupTest, CancelEndsTheProgram) {
    EXPECT_FALSE(run("C:\\elsewhere", "file cancel\n"));
    EXPECT_EQ(paths_.ireturn, 0);
    const std::string log = startLog();
    // Taken from the last "ireturn=" to the end of the log, which also shows that nothing is
    // logged after the cancel. The field alone would prove little, as 0 is its default.
    EXPECT_EQ(log.substr(log.rfind("ireturn=")), "ireturn= 0 ifirst= 0\n");
    EXPECT_EQ(transcript_.str(), "end\n");
}

// The limit of 108 counts the "\" put behind the working directory, so 107 is the longest that
// works: 107 + 1 + 12 for "stations.dat" gives exactly 120.
TEST_F(PathSetupTest, WorkingDirectoryOfAtMost107CharactersHoldsTheFiles) {
    struct Case {
        std::size_t length;  // of the working directory
        bool taken;          // its control file is used without the dialog
    };
    write("ok/control.dat", "x\n");
    for (const Case c : {Case{106, true}, Case{107, true}, Case{108, false}, Case{109, false}}) {
        SCOPED_TRACE(c.length);
        // The drive and its "\" take 3 of the characters.
        const std::string folder(c.length - 3, 'w');
        const std::string acwd = "C:\\" + folder;
        ASSERT_EQ(acwd.size(), c.length);
        // The file exists for the refused lengths too, so they are turned down for their length
        // and not because nothing could be opened. At 108 the control path itself would still have
        // fitted, with 108 + 12 = 120 characters.
        write(folder + "/control.dat", "x\n");
        paths_ = PathSet{};
        ASSERT_TRUE(run(acwd, "file C:\\ok\\control.dat\n"));
        EXPECT_EQ(paths_.iset, 2);
        EXPECT_EQ(paths_.ireturn, 1);
        // The first "acontrol=" line is written before any dialog, so it shows what was made of
        // the working directory itself, while paths_ may already hold the picked path.
        const std::string first = startLog().substr(startLog().find("acontrol="));
        if (c.taken) {
            EXPECT_EQ(paths_.ifirst, 1);
            EXPECT_EQ(first.substr(0, first.find('\n')),
                      "acontrol= " + padded(acwd + "\\control.dat"));
            EXPECT_EQ(paths_.acontrol.trimmed(), acwd + "\\control.dat");
            EXPECT_EQ(paths_.astations.trimmed(), acwd + "\\stations.dat");
            EXPECT_EQ(paths_.amarlek.trimmed(), acwd + "\\marlek.log");
            EXPECT_EQ(paths_.f1.trimmed(), acwd + "\\");
            EXPECT_EQ(paths_.len_data, static_cast<int>(c.length + 1));
        } else {
            // No blank station list or drop-file prefix: the dialog asks.
            EXPECT_EQ(paths_.ifirst, 0);
            EXPECT_EQ(first.substr(0, first.find('\n')), "acontrol= " + padded(""));
            EXPECT_EQ(paths_.acontrol.trimmed(), "C:\\ok\\control.dat");
            EXPECT_EQ(paths_.astations.trimmed(), "C:\\ok\\stations.dat");
            EXPECT_EQ(paths_.f1.trimmed(), "C:\\ok\\");
        }
    }
}

// A data directory from the pointer file whose control file opens but whose
// station list would not fit is refused with the box, and the dialog asks;
// at 108 characters everything fits and no dialog is shown.
TEST_F(PathSetupTest, DataDirectoryBeyond108CharactersIsRefusedWithItsBox) {
    // The path's 120 characters are within their own limit; the folder's 109 are what gets it
    // refused. The transcript is compared with this text as a whole, so it must follow any change
    // in the wording.
    const std::string box =
        "box Error Info | Path of control.dat is too long: 120 characters, its folder 109. The "
        "folder, drive and final \\ included, may have at most 108 characters, the whole path at "
        "most 120\n";
    write("ok/control.dat", "x\n");
    for (const std::size_t length : {108U, 109U}) {
        SCOPED_TRACE(length);
        // The length under test includes the final "\", which the pointer file leaves out and the
        // set-up adds.
        const std::string folder(length - 4, 'z');  // "C:\" folder "\"
        write("zeqdir.txt", "C:\\" + folder + "?\r\n");
        write(folder + "/control.dat", "x\n");
        paths_ = PathSet{};
        // The transcript still holds the text of the previous length.
        transcript_.str("");
        // This working directory has "Execs" at characters 28 to 32, which selects mode 1;
        // otherwise the data directory of the pointer file would not be used.
        ASSERT_TRUE(run("C:\\abcdefghijklmnopqrstuvw\\Execs", "file C:\\ok\\control.dat\n"));
        EXPECT_EQ(paths_.ireturn, 1);
        if (length == 108) {
            EXPECT_EQ(transcript_.str(), "");
            EXPECT_EQ(paths_.ifirst, 1);
            // Exactly 120 characters: 108 for the folder and 12 for the name.
            EXPECT_EQ(paths_.astations.trimmed(), "C:\\" + folder + "\\stations.dat");
        } else {
            EXPECT_EQ(transcript_.str(), box);
            EXPECT_EQ(paths_.ifirst, 0);
            EXPECT_EQ(paths_.acontrol.trimmed(), "C:\\ok\\control.dat");
            EXPECT_EQ(paths_.astations.trimmed(), "C:\\ok\\stations.dat");
        }
    }
}

TEST_F(PathSetupTest, LongPathsAreNeverCut) {
    // A working directory with no room for "\control.dat" behind it leaves
    // acontrol blank, so the dialog asks instead of opening a cut name.
    const std::string deep = "C:\\" + std::string(110, 'w');
    write("ok/control.dat", "x\n");
    // The folder has to exist for the dialog to take the pick. Its control-file path has 3 + 130 +
    // 12 = 145 characters, so it is refused and the second answer of the script is used.
    fs::create_directories(root_ / std::string(130, 'z'));
    ASSERT_TRUE(run(
        deep, "file C:\\" + std::string(130, 'z') + "\\control.dat\nfile C:\\ok\\control.dat\n"));
    EXPECT_EQ(paths_.acontrol.trimmed(), "C:\\ok\\control.dat");
    EXPECT_EQ(paths_.amarlek.trimmed(), "C:\\ok\\marlek.log");
}

}  // namespace
}  // namespace marlek
