// A soak run: thousands of random events on the sample cruise, every command
// and accelerator, dialog buttons, typed texts (hostile ones too), choices,
// exposures, resizes and file answers. The program must get through all of
// them and end normally on the last one. The seed is fixed, so a failure
// repeats; a seed that once failed is kept in kRegressionSeeds.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "testsupport/scratch.h"

namespace {

namespace fs = std::filesystem;

// The script is one driver command per line. The same seed and count give the same text as long as
// the standard library is the same: mt19937's sequence is fixed by the standard, the
// distributions' use of it is not.
std::string randomScript(unsigned seed, int events) {
    std::mt19937 rng(seed);
    // Takes one entry with equal chance, so an entry listed twice comes up twice as often. The
    // list must not be empty, or size() - 1 would wrap around.
    auto pick = [&](const std::vector<std::string>& v) {
        return v[std::uniform_int_distribution<std::size_t>(0, v.size() - 1)(rng)];
    };
    const std::vector<std::string> keys = {"F",     "N",   "C",       "R",      "P",     "B",
                                           "Enter", "Esc", "shift+C", "ctrl+N", "alt+P", "5"};
    // 40003, the Exit command, is left out here, as X is among the keys: either could end the
    // program before the script's last line.
    const std::vector<std::string> menus = {"40001", "40002", "40004", "40005",
                                            "40006", "40007", "40009", "0"};
    const std::vector<std::string> fields = {"1003", "1038", "1039", "1055", "1056",
                                             "1057", "1033", "1067", "1040", "1042",
                                             "1008", "1014", "1015", "1016"};
    const std::vector<std::string> texts = {
        "7",    "42",    "999",     "1000",    "0",
        "-5",   "12a",   "\"   \"", "\"\"",    "\" 12\"",
        "1e38", "-1e38", "3.4E39",  "0.1E400", "-999",
        "nan",  "inf",   "30",      "-30",     "0.5",
        "2000", "1200",  "50",      "0",       "\"" + std::string(300, '9') + "\"",
        "1.5",  "+-5",   "\"1 2\""};
    const std::vector<std::string> choices = {
        "radio 1001",   "radio 1002",   "radio 1006",    "radio 1058",    "radio 1059",
        "radio 1060",   "radio 1064",   "radio 1065",    "check 1028 0",  "check 1028 1",
        "check 1029 0", "check 1029 1", "choose 1070 2", "radio 1051",    "radio 1009",
        "radio 1010",   "radio 1025",   "radio 1026",    "choose 1018 3", "choose 1018 1",
        "radio 1043",   "radio 1050"};
    // A cancelled dialog, a control file that exists, one in a folder that does not, and a station
    // list offered as a control file.
    const std::vector<std::string> files = {"file cancel", "file C:\\p131903\\control.dat",
                                            "file C:\\nowhere\\control.dat",
                                            "file C:\\p131903\\stations.dat"};
    std::ostringstream s;
    for (int n = 0; n < events; ++n) {
        // Ten equal chances: random keys take two of them, cases 2 to 7 one each, and the default
        // two. Of 10000 events about 2000 are random keys and about 1000 are typed texts.
        switch (std::uniform_int_distribution<int>(0, 9)(rng)) {
            case 0:
            case 1:
                s << "key " << pick(keys) << '\n';
                break;
            case 2:
                s << "menu " << pick(menus) << '\n';
                break;
            case 3:
                s << "button " << pick({"1", "2", "1", "3", "1021", "1022", "1021"}) << '\n';
                break;
            case 4:
                s << "type " << pick(fields) << ' ' << pick(texts) << '\n';
                break;
            case 5:
                s << pick(choices) << '\n';
                break;
            case 6:
                s << pick({"expose", "resize", "click"}) << '\n';
                break;
            case 7:
                s << pick(files) << '\n';
                break;
            default:
                // Extra weight for Continue, Enter and Redraw, on top of their share in the random
                // keys.
                s << pick({"key C", "key Enter", "key R"}) << '\n';
                break;
        }
    }
    // Whatever is up, answer it, then leave.
    s << "button 1021\nbutton 2\nbutton 2\nkey X\n";
    return s.str();
}

// A file that cannot be opened gives an empty string, which the callers' checks on the contents
// then turn into a failure.
std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// A seed is added here when it once found a fault, so that it stays fixed.
constexpr unsigned kRegressionSeeds[] = {20261226};

// The program runs as a child process on a scratch copy of the cruise, so a crash cannot take the
// test binary with it and the logs it writes stay out of the sample folder.
TEST(Soak, TenThousandRandomEventsOnTheSampleCruise) {
    for (const unsigned seed : kRegressionSeeds) {
        SCOPED_TRACE(seed);
        const testsupport::ScratchDir scratch("soak");
        const fs::path cruise = scratch.path() / "drives" / "c" / "p131903";
        fs::create_directories(cruise.parent_path());
        fs::copy(fs::path(MARLEK_SOURCE_DIR) / "sample" / "p131903", cruise,
                 fs::copy_options::recursive);
        // The sample's archive, so that Buddies finds buddies.
        fs::copy(fs::path(MARLEK_SOURCE_DIR) / "sample" / "xbt-archive",
                 cruise.parent_path() / "xbt-archive", fs::copy_options::recursive);
        // The unnamed stream closes at the end of this statement, so the script is fully on disk
        // before the command starts.
        std::ofstream(scratch.path() / "script.txt") << randomScript(seed, 10000);
        // The main log lands in the folder the program starts in, hence the cd. After 300 seconds
        // timeout stops the program and exits with 124, so a hang fails the status check below.
        const std::string command = "cd '" + cruise.string() + "' && WKIT_DRIVES='" +
                                    (scratch.path() / "drives").string() +
                                    "' timeout 300 '" MARLEK_BINARY_DIR "/marlek-script' '" +
                                    (scratch.path() / "script.txt").string() + "' >'" +
                                    (scratch.path() / "out.txt").string() + "' 2>/dev/null";
        const int status = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0);
        const std::string out = readFile(scratch.path() / "out.txt");
        // Must stop the test here: with fewer than 4 characters, size() - 4 would wrap and substr
        // would throw.
        ASSERT_GE(out.size(), 4U);
        EXPECT_EQ(out.substr(out.size() - 4), "end\n");
        // It ended on the script's last line, Exit, not earlier.
        std::istringstream log(readFile(cruise / "marlek.log"));
        std::string line, last;
        int events = 0;
        while (std::getline(log, line)) {
            // rfind from position 0 matches only at the start of the line.
            if (line.rfind("select case", 0) == 0) ++events;
            last = line;
        }
        // The accelerator X is logged as command 40003 with itype 2, not as a key event.
        EXPECT_EQ(last, "select case itype= 2 0 40003 0 0 0 0 0 0.0 0.0 0.0 0.0 0 0 0 0 0");
        // For information only. Events taken by an open dialog are not logged, so the count stays
        // below the script's.
        std::cerr << "soak seed " << seed << ": " << events << " events in the last main log\n";
    }
}

}  // namespace
