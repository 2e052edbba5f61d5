// The File command end to end, and the control-file dialog of the start-up
// that shares its rules: picks whose paths do not fit are refused with a
// box, a cancel puts the old path back, a restart closes the old main log.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "testsupport/cruise.h"
#include "testsupport/scriptrun.h"

namespace {

namespace fs = std::filesystem;

using testsupport::firstWith;
using testsupport::legendLines;
using testsupport::lines;
using testsupport::readFile;

const char* const kStations =
    "   1     1         3 03 19  4  5  6   -21337   177954  12   34    56\r\n"
    "   2     1         3 04 19  4  5  6   -21500   178000  12   34    56\r\n";

const char* const kDrop =
    "header line one\r\n"
    "header line two\r\n"
    "  5 27123 1    \r\n"
    " 15 26500 1    \r\n";

// The box that refuses a pick of these lengths, path and folder.
std::string refused(std::size_t length, std::size_t folder) {
    return "box Error Info | Path of control.dat is too long: " + std::to_string(length) +
           " characters, its folder " + std::to_string(folder) +
           ". The folder, drive and final \\ included, may have at most 108 characters, the whole "
           "path at most 120\n";
}

const std::string kDialogTitle = "Select directory with control.dat & \"s\" files";

const std::string kExitLine = "select case itype= 2 0 40003 0 0 0 0 0 0.0 0.0 0.0 0.0 0 0 0 0 0";

// What the script's "fields" prints while a file dialog is up.
std::string fileDialogAt(const std::string& start) {
    return "file dialog |" + kDialogTitle + "| start |" + start + "|\n";
}

std::string pad(const std::string& s) {
    return s + std::string(120 - s.size(), ' ');
}

// A pick that does not fit: a cruise folder below C: and its control file.
struct LongPick {
    const char* name;
    std::string folder, file;
    std::size_t length, dirLength;  // of the pick and of its folder, as the box gives them
    std::string pick() const { return "C:\\" + folder + "\\" + file; }
};

// A folder of 105 characters under C:\ gives a control-file path of exactly
// 120 characters but a data directory of 109: no room for "stations.dat".
// A name of 115 characters in the cruise folder itself has a short
// directory but a path of 125 characters.
std::vector<LongPick> longPicks() {
    return {
        {"a folder of 105 characters: the data directory would be 109", std::string(105, 'a'),
         "control.dat", 120, 109},
        {"a folder of 117 characters: both limits", std::string(117, 'b'), "control.dat", 132, 121},
        {"a name of 115 characters: the whole path 125", "cruise", std::string(111, 'c') + ".dat",
         125, 10},
    };
}

class FileCommand : public testsupport::ScriptRun {
  protected:
    // A cruise that starts, with drops 1 and 2, in a folder below C:; its
    // control file may take another name.
    void writeCruiseAt(const std::string& folder, const std::string& controlName = "control.dat") {
        const fs::path dir = drives() / "c" / folder;
        fs::create_directories(dir);
        const auto put = [&](const std::string& name, const std::string& text) {
            std::ofstream(dir / name, std::ios::binary) << text;
        };
        put(controlName, testsupport::kCruiseControl);
        put("stations.dat", kStations);
        put("p131903e.001", kDrop);
        put("p131903e.002", kDrop);
    }

    std::vector<std::string> logIn(const std::string& folder) const {
        return lines(readFile(drives() / "c" / folder / "marlek.log"));
    }

    static std::size_t count(const std::vector<std::string>& log, const std::string& line) {
        return static_cast<std::size_t>(std::count(log.begin(), log.end(), line));
    }
};

// Through File a pick that does not fit is refused before anything changes:
// no restart, Continue draws the old cruise's next drop on the same plot, a
// later File starts from the old control file, and nothing is written in
// the picked folder.
TEST_F(FileCommand, PickThatDoesNotFitIsRefusedAndTheSessionGoesOn) {
    for (const LongPick& c : longPicks()) {
        SCOPED_TRACE(c.name);
        writeCruiseAt("cruise");
        writeCruiseAt(c.folder, c.file);

        const std::string out =
            run("key F\nfile " + c.pick() + "\nkey C\nkey F\nfields\nfile cancel\ndump\nkey X\n");
        ASSERT_EQ(out.substr(0, out.find("units")), "title MARLEK-p131903\n" +
                                                        refused(c.length, c.dirLength) +
                                                        fileDialogAt("C:\\cruise\\control.dat"));
        EXPECT_EQ(legendLines(out.substr(out.rfind("\nunits "))),
                  (std::vector<std::string>{"244 |    e.001 -21.34 177.95T1|",
                                            "46 |1904e.002 -21.50 178.00T1|"}));

        const auto log = mainLog();
        EXPECT_EQ(count(log, "ID_FILE"), 2U);
        EXPECT_EQ(firstWith(log, "aft WSelectFile"), "");
        EXPECT_EQ(count(log, "case ID_CONTINUE"), 1U);
        ASSERT_FALSE(log.empty());
        EXPECT_EQ(log.back(), kExitLine);
        // File's own refusal comes before the control-file probe.
        EXPECT_EQ(count(startLog(), "in Chkcontrol"), 1U);
        if (c.folder != "cruise") {
            EXPECT_FALSE(fs::exists(drives() / "c" / c.folder / "marlek.log"));
        }
        fs::remove_all(drives() / "c" / c.folder);
    }
}

// At the start-up the control-file dialog comes back after the box; a good
// second pick starts the viewer there, a cancel ends the program.
TEST_F(FileCommand, StartUpDialogAsksAgainAfterAPickThatDoesNotFit) {
    for (const LongPick& c : longPicks()) {
        for (const bool cancel : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (cancel ? ", then cancel" : ", then a good pick"));
            fs::remove_all(drives() / "c");
            fs::create_directories(cruise());  // the working directory, without a control file
            writeCruiseAt("good");
            writeCruiseAt(c.folder, c.file);

            const std::string out = run(
                "file " + c.pick() + "\n" +
                (cancel ? "file cancel\n" : "file C:\\good\\control.dat\nkey C\ndump\nkey X\n"));
            const auto start = startLog();
            // The first try, the long pick, and the good pick if any.
            EXPECT_EQ(count(start, "in Chkcontrol"), cancel ? 2U : 3U);
            EXPECT_FALSE(fs::exists(drives() / "c" / c.folder / "marlek.log"));
            if (cancel) {
                EXPECT_EQ(out, refused(c.length, c.dirLength) + "end\n");
                ASSERT_FALSE(start.empty());
                EXPECT_EQ(start.back(), "ireturn= 0 ifirst= 0");
                EXPECT_FALSE(fs::exists(drives() / "c" / "good" / "marlek.log"));
                continue;
            }
            ASSERT_EQ(out.substr(0, out.find("units")),
                      refused(c.length, c.dirLength) + "title MARLEK-p131903\n");
            EXPECT_EQ(start.back(), "ireturn= 1 ifirst= 0");
            EXPECT_EQ(legendLines(out.substr(out.rfind("\nunits "))),
                      (std::vector<std::string>{"244 |    e.001 -21.34 177.95T1|",
                                                "46 |1904e.002 -21.50 178.00T1|"}));
            const auto log = logIn("good");
            ASSERT_GE(log.size(), 3U);
            EXPECT_EQ(log[2], "acontrol= " + pad("C:\\good\\control.dat"));
        }
    }
}

// A folder of 104 characters under C:\ gives a data directory of 108: the
// station list's path and the drop files' names take all 120 characters,
// and both drops are read ("e." in their legends, not "no").
TEST_F(FileCommand, DataDirectoryOf108CharactersStillWorks) {
    writeCruiseAt("cruise");
    const std::string folder(104, 'd');
    writeCruiseAt(folder);
    const std::string out =
        run("key F\nfile C:\\" + folder + "\\control.dat\nkey C\ndump\nkey X\n");
    ASSERT_EQ(out.substr(0, out.find("units")), "title MARLEK-p131903\ntitle MARLEK-p131903\n");
    EXPECT_EQ(legendLines(out.substr(out.rfind("\nunits "))),
              (std::vector<std::string>{"244 |    e.001 -21.34 177.95T1|",
                                        "46 |1904e.002 -21.50 178.00T1|"}));
    const auto log = logIn(folder);
    EXPECT_EQ(firstWith(log, "len_f1="), "len_f1= 115");
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(), kExitLine);
}

// A cancel at File's own dialog or at the probe's dialog (the picked folder
// holds no control file) leaves the old control-file path in force: the
// next File starts from it.
TEST_F(FileCommand, CancelPutsTheControlPathBack) {
    const struct {
        const char* name;
        std::string script;
        std::string shown;  // what the script's own "fields" prints on the way
    } cases[] = {
        {"at File's dialog", "key F\nfile cancel\n", ""},
        {"at the probe's dialog", "key F\nfile C:\\nowhere\\control.dat\nfields\nfile cancel\n",
         fileDialogAt("C:\\nowhere\\control.dat")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeCruiseAt("cruise");
        fs::create_directories(drives() / "c" / "nowhere");
        const std::string out = run(c.script + "key F\nfields\nfile cancel\nkey X\n");
        EXPECT_EQ(out, "title MARLEK-p131903\n" + c.shown +
                           fileDialogAt("C:\\cruise\\control.dat") + "end\n");
    }
}

// File closes the old main log before the restart: it ends with the ten
// "aft setpath" lines and gets nothing more; in the same folder the new log
// starts afresh and holds nothing of the old one.
TEST_F(FileCommand, RestartClosesTheOldMainLog) {
    for (const std::string folder : {"other", "cruise"}) {
        SCOPED_TRACE(folder);
        writeCruiseAt("cruise");
        writeCruiseAt("other");
        run("key C\nkey F\nfile C:\\" + folder + "\\control.dat\nkey C\nkey C\nkey X\n");

        const auto fresh = logIn(folder);
        ASSERT_FALSE(fresh.empty());
        EXPECT_EQ(fresh.front(), "iset= 2");
        EXPECT_EQ(count(fresh, "ID_FILE"), 0U);
        EXPECT_EQ(firstWith(fresh, "aft setpath"), "");
        EXPECT_EQ(count(fresh, "case ID_CONTINUE"), 2U);
        EXPECT_EQ(fresh.back(), kExitLine);
        EXPECT_EQ(readFile(drives() / "c" / folder / "marlek.log").find('\0'), std::string::npos);
        if (folder == "cruise") continue;

        const auto old = mainLog();
        ASSERT_GE(old.size(), 10U);
        EXPECT_EQ(std::vector<std::string>(old.end() - 10, old.end() - 9),
                  std::vector<std::string>{"aft setpath " + pad("C:\\other\\")});
        EXPECT_EQ(old.back(), "aft setpath 9");
        EXPECT_EQ(count(old, "case ID_CONTINUE"), 1U);
    }
}

}  // namespace
