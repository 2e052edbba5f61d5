/*
 * Runs both forms of rdcntrl and getscr on small control files and compares the values, flags and
 * log text they leave behind. Most tests write a file into a temporary folder that stands for
 * drive C, read it through the path form and look at a Reading, whose start values show what was
 * left alone. Others pass bytes in memory or a reader that breaks off, and one test checks that
 * bytes and file give the same result. The tests are mostly tables of cases, run in a loop with
 * the case's name as the scope of a failed check. For getscr a recording backend notes the message
 * boxes and the program's end, which arrives as an exception.
 */
#include "rdcntrl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "testsupport/brokenfile.h"
#include "testsupport/recordingbackend.h"

namespace marlek {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

// The path as the reader is given it. driveC maps drive C to the temporary folder, so this must
// name the same place that write() fills: the folder "dir" made by makeTempDir, then control.dat.
constexpr std::string_view kPath = "C:\\dir\\control.dat";

// The last line is closed by a line end too, and no lines at all give an empty text, which the
// case that breaks off at once relies on.
std::string join(const std::vector<std::string>& lines, std::string_view eol = "\n") {
    std::string s;
    for (const auto& l : lines) s += l + std::string(eol);
    return s;
}

// A labelled line as the trace shows it: its counter, then the line cut or
// padded to 72 characters.
std::string traced(int k, std::string_view line) {
    // One blank stands between counter and line, as the log puts between two items. The padding is
    // part of the text compared: traced(3, "Remark") ends in 66 blanks.
    return std::to_string(k) + " " + FixedText<72>(line).str();
}

// The four lines rdcntrl writes last, whatever happened before. The close status is fixed at 0, so
// a comparison with this text also checks that closing gave 0 or that there was nothing to close.
std::string closing(int flag15, int flag16) {
    return "close22ios= 0\nend rdcntrl:ierror(15)= " + std::to_string(flag15) +
           "\nend rdcntrl:ierror(16)= " + std::to_string(flag16) + "\nleaving rdcntrl\n";
}

std::vector<std::string> linesStarting(const std::string& log, std::string_view prefix) {
    std::istringstream in(log);
    std::vector<std::string> found;
    for (std::string l; std::getline(in, l);)
        if (std::string_view(l).substr(0, prefix.size()) == prefix) found.push_back(l);
    return found;
}

// The trace lines wanted: none, or the one given.
std::vector<std::string> wanted(const char* line) {
    // Comparing whole lists checks the number of trace lines as well as their text, so a value
    // traced twice fails just as a missing one does.
    return line ? std::vector<std::string>{line} : std::vector<std::string>{};
}

// Fewer than twelve values leave zeros at the end; a thirteenth makes at() throw instead of
// writing past the array.
std::array<int, 12> sequence(std::initializer_list<int> values) {
    std::array<int, 12> a{};
    std::size_t i = 0;
    for (const int v : values) a.at(i++) = v;
    return a;
}

// What rdcntrl stores before it looks at the file. It is still there after a labelled reading,
// because the label "Auto Launcher Sequence =" is recognised but its numbers are not taken.
const std::array<int, 12> kPresetSequence = sequence({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});

// Every in/out value of a reading, started from values that no test file
// gives, so that a value kept is told apart from a value set.
struct Reading {
    ErrorFlags ierror;
    // No reading can give -1: both layouts store the length of a text, from 0 to 8.
    int len_acruise = -1;
    FixedText<8> acruise{"????????"};
    float xmaxspd = -1.0F;
    // 77 is neither a preset (1 to 12) nor a failure value (-1 to -6 and -99), so it marks an
    // entry that nobody wrote.
    std::array<int, 12> lseq = sequence({77, 77, 77, 77, 77, 77, 77, 77, 77, 77, 77, 77});
    // The start values differ from one another, so the number in a failed check tells which field
    // was left alone. Many expectations below repeat them literally, for example -1 for xmaxspd
    // and -12 for tm_pl_mx; a change here must be carried there.
    float deadmin = -2.0F, dropmin = -3.0F, relodmin = -4.0F, tdzmx = -5.0F, tdzrms = -6.0F;
    float dtdzmn = -7.0F, dtdzth = -8.0F, dtmx = -9.0F, dtmx700 = -10.0F;
    float tm_pl_mn = -11.0F, tm_pl_mx = -12.0F;
    int ichkprofdepth = -13;
    // Not passed to rdcntrl; the helpers that run a reading fill it with the log text afterwards.
    std::string log;
};

fs::path makeTempDir() {
    std::string name = (fs::temp_directory_path() / "rdcntrl-XXXXXX").string();
    // mkdtemp writes the real name over the X characters in place, so it needs the string's own
    // writable buffer, and from here on name is the folder that was made.
    if (mkdtemp(name.data()) == nullptr) throw std::runtime_error("no temporary directory");
    fs::create_directory(fs::path(name) / "dir");
    return name;
}

wkit::DriveMap driveC(const fs::path& root) {
    wkit::DriveMap m;
    m.setRoot('c', root);
    return m;
}

// A new object, and so a new empty folder, is made for each test. The cases looped over inside one
// test share that folder, which is why tests with a "no file" case remove control.dat first.
class ControlFile : public ::testing::Test {
  protected:
    // The form with an error code is used because an exception leaving a destructor would end the
    // whole test run; a folder that cannot be removed is simply left behind.
    ~ControlFile() override {
        std::error_code ec;
        fs::remove_all(root_, ec);
    }

    void write(const std::string& text) {
        // Binary mode keeps "\n" and "\r\n" exactly as the test gives them. The stream is a
        // temporary, so it is flushed and closed at the end of this statement and a reading that
        // follows sees the full text. Earlier content is replaced.
        std::ofstream(root_ / "dir" / "control.dat", std::ios::binary) << text;
    }

    // Works on the caller's Reading, so a test can set flags or values beforehand and see what
    // becomes of them. The form below that takes the content starts from a fresh Reading instead.
    void read(Reading& r) {
        auto out = std::make_unique<std::ostringstream>();
        // The pointer must be taken before the stream is moved into the log, which owns it from
        // then on. It stays good while log lives, so the text is copied out before the function
        // ends.
        auto* text = out.get();
        LogFile log(std::move(out));
        rdcntrl(files_, r.ierror, r.len_acruise, r.acruise, r.xmaxspd, r.lseq, r.deadmin, r.dropmin,
                r.relodmin, r.tdzmx, r.tdzrms, r.dtdzmn, r.dtdzth, r.dtmx, r.dtmx700, r.tm_pl_mn,
                r.tm_pl_mx, Text120(kPath), log, r.ichkprofdepth);
        r.log = text->str();
    }

    Reading read(const std::string& content) {
        write(content);
        Reading r;
        read(r);
        return r;
    }

    // The same reading on bytes in memory; none: a reader that is not open.
    static Reading readBytes(const std::optional<std::string>& content) {
        // An absent content and an empty one are different cases: the first gives a reader that is
        // not open and leads to flag 15, the second opens, has no first line and leads to flag 16.
        TextReader in = content ? TextReader::fromBytes(*content) : TextReader(nullptr);
        return readFrom(in);
    }

    // For readers a test has built itself, such as one that breaks off part of the way. The reader
    // is used up: rdcntrl closes it if it was open.
    static Reading readFrom(TextReader& in) {
        Reading r;
        auto out = std::make_unique<std::ostringstream>();
        auto* text = out.get();
        LogFile log(std::move(out));
        rdcntrl(in, r.ierror, r.len_acruise, r.acruise, r.xmaxspd, r.lseq, r.deadmin, r.dropmin,
                r.relodmin, r.tdzmx, r.tdzrms, r.dtdzmn, r.dtdzth, r.dtmx, r.dtmx700, r.tm_pl_mn,
                r.tm_pl_mx, log, r.ichkprofdepth);
        r.log = text->str();
        return r;
    }

    // Must stay above files_, which is built from it: members are initialised in the order of
    // their declaration.
    const fs::path root_ = makeTempDir();
    const wkit::Files files_{driveC(root_)};
};

// ---- Labelled layout ----

std::vector<std::string> completeLabelled() {
    // One line for each of the 18 that the labelled reader takes. In the first, the label has 11
    // characters, the name 12 and the filling 49, together 72, so "cut off" starts in column 73.
    // The two minimum labels have different values to show which one counts.
    return {
        "Ship Name =Bold Venture" + std::string(49, ' ') + "cut off",  // 72 characters count
        "Cruise Name =PX3712A extra",
        "Operator Name =debugger",
        "Max Ship Speed = 12.5",
        "Auto Launcher Sequence = 1 2 3 4",
        "Max Plot  Temp = 28.5",
        "Min Plot Temp = 1.5",
        "Max Minutes to Dead Reakon = 45",
        "Max min duration between drops = -80",
        "Empty Launcher Reload Alarm Time = 20",
        "Max Displacement = 400",
        "Max Rms Displacement = 100",
        "Min dtdz = -0.02",
        "Min dtdz Displacement Test = 0.001",
        "Max Delta = 4.0",
        "Max 700m Delta = 0.5",
        "Check Profile Depth = 750",
        "Min Plot  Temp = 2.5",
    };
}

TEST_F(ControlFile, CompleteLabelledFileSetsEveryTargetAndTracesEachLine) {
    const auto lines = completeLabelled();
    const std::vector<std::string> valueTraces[18] = {
        {},
        {"len_acruise= 7", "acruise= PX3712A "},
        {},
        {"xmaxspd= 12.5"},
        {},
        {"tm_pl_mx= 28.5"},
        {"tm_pl_mn= 1.5"},
        {"deadmin= 45.0"},
        {"dropmin= -80.0"},
        {"relodmin= 20.0"},
        {"tdzmx= 400.0"},
        {"tdzrms= 100.0"},
        {"dtdzmn= -0.02"},
        {"dtdzth= 0.001"},
        {"dtmx= 4.0"},
        {"dtmx700= 0.5"},
        {"ichkprofdepth= 750"},
        {"tm_pl_mn= 2.5"},
    };
    std::string expected = "In rdcntrl,rd cntrl.dat:\n";
    for (int k = 1; k <= 18; ++k) {
        // The line itself comes before its value because the reader traces a line before it looks
        // for a label in it.
        expected += traced(k, lines[static_cast<std::size_t>(k - 1)]) + "\n";
        for (const auto& v : valueTraces[k - 1]) expected += v + "\n";
    }
    expected += closing(0, 0);

    // Both line ends must give the very same log, so a CR may not be counted as a character of the
    // line.
    for (std::string_view eol : {"\n", "\r\n"}) {
        SCOPED_TRACE(eol.size() == 1 ? "LF" : "CR LF");
        Reading r = read(join(lines, eol));
        EXPECT_EQ(r.log, expected);
        EXPECT_EQ(r.len_acruise, 7);
        EXPECT_EQ(r.acruise.head(7), "PX3712A");
        EXPECT_EQ(r.ierror(33), 6);
        EXPECT_EQ(r.ierror(15), 0);
        EXPECT_EQ(r.ierror(16), 0);
        EXPECT_EQ(r.xmaxspd, 12.5F);
        EXPECT_EQ(r.tm_pl_mx, 28.5F);
        EXPECT_EQ(r.tm_pl_mn, 2.5F);  // the later of the two minimum labels
        EXPECT_EQ(r.deadmin, 45.0F);
        EXPECT_EQ(r.dropmin, -80.0F);
        EXPECT_EQ(r.relodmin, 20.0F);
        EXPECT_EQ(r.tdzmx, 400.0F);
        EXPECT_EQ(r.tdzrms, 100.0F);
        EXPECT_EQ(r.dtdzmn, -0.02F);
        EXPECT_EQ(r.dtdzth, 0.001F);
        EXPECT_EQ(r.dtmx, 4.0F);
        EXPECT_EQ(r.dtmx700, 0.5F);
        EXPECT_EQ(r.ichkprofdepth, 750);
        EXPECT_EQ(r.lseq, kPresetSequence);
    }
}

// A labelled file of n lines: the plot range on lines 2 and 3, remarks after
// them, and on lines 19 and 20 labels that must have no effect.
std::vector<std::string> labelledOfLength(std::size_t n, const std::string& mn,
                                          const std::string& mx) {
    // The 20 lines are built first and then cut to n, so a short file is the beginning of the long
    // one. The minimum comes before the maximum, so a file of two lines has just the minimum.
    std::vector<std::string> all = {"Ship Name =Bold Venture", "Min Plot Temp = " + mn,
                                    "Max Plot  Temp = " + mx};
    for (int k = 4; k <= 18; ++k) all.push_back("Remark " + std::to_string(k));
    all.push_back("Max Ship Speed = 99");
    all.push_back("Min Plot  Temp = 5");
    all.resize(n);
    return all;
}

TEST_F(ControlFile, LabelledFileLengthDecidesFlagAndEqualRange) {
    struct Case {
        const char* name;
        std::size_t lines;
        const char *mn, *mx;
        int flag16;
        float wantMn, wantMx;
    };
    const Case cases[] = {
        {"one line", 1, "20", "20", 1, -11.0F, -12.0F},
        {"two lines: what was read stands", 2, "20", "20", 1, 20.0F, -12.0F},
        {"three lines: equal stays equal", 3, "20", "20", 0, 20.0F, 20.0F},
        {"seventeen lines: equal stays equal", 17, "20", "20", 0, 20.0F, 20.0F},
        {"eighteen lines: equal widened", 18, "20", "20", 0, 0.0F, 30.0F},
        {"twenty lines: 19 and 20 unread", 20, "20", "20", 0, 0.0F, 30.0F},
        {"eighteen lines: minimum above maximum stays", 18, "25", "20", 0, 25.0F, 20.0F},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reading r = read(join(labelledOfLength(c.lines, c.mn, c.mx)));
        EXPECT_EQ(r.ierror(16), c.flag16);
        EXPECT_EQ(r.ierror(15), 0);
        EXPECT_EQ(r.tm_pl_mn, c.wantMn);
        EXPECT_EQ(r.tm_pl_mx, c.wantMx);
        EXPECT_EQ(r.xmaxspd, -1.0F);
        // Searching backwards from position 0 can find the text at the very beginning and nowhere
        // else, so this asks whether the log starts with it.
        EXPECT_EQ(r.log.rfind("In rdcntrl,rd cntrl.dat:\n", 0), 0U);
        for (int k = 1; k <= 20; ++k) {
            const bool wasRead = k <= static_cast<int>(std::min<std::size_t>(c.lines, 18));
            EXPECT_EQ(linesStarting(r.log, std::to_string(k) + " ").size(), wasRead ? 1U : 0U)
                << "line " << k;
        }
        const std::string tail = closing(0, c.flag16);
        // The smaller of the two lengths keeps the position from going below zero when the log is
        // shorter than the tail; the check then fails as a comparison instead of by an exception.
        EXPECT_EQ(r.log.substr(r.log.size() - std::min(r.log.size(), tail.size())), tail);
    }
}

TEST_F(ControlFile, LabelsMatchOnlyAsWritten) {
    struct Case {
        const char* name;
        std::vector<std::string> lines;
        // A pointer to a member lets each row of the table name the field it is about; the loop
        // applies it to its own Reading.
        float Reading::*target;
        float want;
    };
    // The comparison is character by character from column 1, so a blank or a letter case makes a
    // different text and the start value stays. Where two lines fit the same target the later one
    // wins, even if it only brings the default. For the label known by 19 characters the value
    // starts after 28: "Max Minutes to Dead 12345678" fills exactly those, and " 75" is left as
    // the value.
    const Case cases[] = {
        {"maximum with one blank is no label", {"Max Plot Temp = 25"}, &Reading::tm_pl_mx, -12.0F},
        {"maximum with two blanks", {"Max Plot  Temp = 25"}, &Reading::tm_pl_mx, 25.0F},
        {"minimum, two-blank label later wins",
         {"Min Plot Temp = 3", "Min Plot  Temp = 4"},
         &Reading::tm_pl_mn,
         4.0F},
        {"minimum, one-blank label later wins",
         {"Min Plot  Temp = 4", "Min Plot Temp = 3"},
         &Reading::tm_pl_mn,
         3.0F},
        {"later unreadable value wins with the default",
         {"Max Ship Speed = 12", "Max Ship Speed = fast"},
         &Reading::xmaxspd,
         30.0F},
        {"blank before the label", {" Max Ship Speed = 12"}, &Reading::xmaxspd, -1.0F},
        {"other letter case", {"max ship speed = 12"}, &Reading::xmaxspd, -1.0F},
        {"blank before the equals sign", {"Max Ship Speed  = 12"}, &Reading::xmaxspd, -1.0F},
        {"Reckon spelling, value in column 29",
         {"Max Minutes to Dead Reckon =60"},
         &Reading::deadmin,
         60.0F},
        {"columns 20 to 28 are not looked at",
         {"Max Minutes to Dead 12345678 75"},
         &Reading::deadmin,
         75.0F},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> lines = {"Ship Name =X"};
        lines.insert(lines.end(), c.lines.begin(), c.lines.end());
        // Together with the first line this makes at least three lines, so the reading is a
        // complete one without flag 16.
        lines.push_back("Remark");
        Reading r = read(join(lines));
        EXPECT_EQ(r.*c.target, c.want);
    }
}

TEST_F(ControlFile, NumericValueIsFirstItemOfTheLine) {
    struct Case {
        const char* name;
        std::string value;  // after "Max Ship Speed ="
        float want;
        const char* trace;  // null: no trace line
    };
    // A blank value and an unreadable one are treated differently: blank keeps the old number and
    // traces it, unreadable stores the default and traces nothing. The label has 16 characters, so
    // 56 blanks fill the line to column 72 and the number is not seen at all. With 54 blanks the
    // digits "12" stand in columns 71 and 72 and the rest is cut, which gives 12.0.
    const Case cases[] = {
        {"number and a word", " 12.5 knots", 12.5F, "xmaxspd= 12.5"},
        {"number right after the label", "12.5", 12.5F, "xmaxspd= 12.5"},
        {"comma ends the item", " 12.5,13", 12.5F, "xmaxspd= 12.5"},
        {"sign and exponent", " -1.25E1", -12.5F, "xmaxspd= -12.5"},
        {"word alone", " fast", 30.0F, nullptr},
        {"number run into a word", " 12.5x", 30.0F, nullptr},
        {"comma first: empty item", " ,12", 30.0F, nullptr},
        {"nothing: kept and traced", "", -1.0F, "xmaxspd= -1.0"},
        {"blanks: kept and traced", "    ", -1.0F, "xmaxspd= -1.0"},
        {"number beyond column 72: kept", std::string(56, ' ') + "12.5", -1.0F, "xmaxspd= -1.0"},
        {"number cut at column 72", std::string(54, ' ') + "12.5", 12.0F, "xmaxspd= 12.0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reading r = read(join({"Ship Name =X", "Max Ship Speed =" + c.value, "Remark"}));
        EXPECT_EQ(r.xmaxspd, c.want);
        EXPECT_EQ(linesStarting(r.log, "xmaxspd="), wanted(c.trace));
    }
}

TEST_F(ControlFile, EachRealLabelHasItsTargetTraceAndDefault) {
    struct Case {
        const char* label;
        float Reading::*target;
        const char* trace;
        float fallback;
    };
    // These defaults repeat the ones in the reader's label table and must be changed together with
    // them.
    const Case cases[] = {
        {"Max Ship Speed =", &Reading::xmaxspd, "xmaxspd=", 30.0F},
        {"Max Plot  Temp =", &Reading::tm_pl_mx, "tm_pl_mx=", 30.0F},
        {"Min Plot Temp =", &Reading::tm_pl_mn, "tm_pl_mn=", 0.0F},
        {"Max Minutes to Dead Reakon =", &Reading::deadmin, "deadmin=", 60.0F},
        {"Max min duration between drops =", &Reading::dropmin, "dropmin=", -90.0F},
        {"Empty Launcher Reload Alarm Time =", &Reading::relodmin, "relodmin=", 15.0F},
        {"Max Displacement =", &Reading::tdzmx, "tdzmx=", 450.0F},
        {"Max Rms Displacement =", &Reading::tdzrms, "tdzrms=", 110.0F},
        {"Min dtdz =", &Reading::dtdzmn, "dtdzmn=", -0.011F},
        {"Min dtdz Displacement Test =", &Reading::dtdzth, "dtdzth=", 0.0005F},
        {"Max Delta =", &Reading::dtmx, "dtmx=", 4.6F},
        {"Max 700m Delta =", &Reading::dtmx700, "dtmx700=", 0.8F},
        {"Min Plot  Temp =", &Reading::tm_pl_mn, "tm_pl_mn=", 0.0F},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // 7.25 is none of the defaults or start values, and a float holds it exactly, so both the
        // comparison and the traced text are exact.
        Reading set = read(join({"Ship Name =X", std::string(c.label) + " 7.25", "Remark"}));
        EXPECT_EQ(set.*c.target, 7.25F);
        EXPECT_EQ(linesStarting(set.log, c.trace),
                  wanted((std::string(c.trace) + " 7.25").c_str()));

        // This item is no number, so the default is stored and, unlike above, no trace line is
        // written.
        Reading unreadable = read(join({"Ship Name =X", std::string(c.label) + " n/a", "Remark"}));
        EXPECT_EQ(unreadable.*c.target, c.fallback);
        EXPECT_EQ(linesStarting(unreadable.log, c.trace), wanted(nullptr));
    }
}

TEST_F(ControlFile, CheckProfileDepthTakesWholeNumbersOnly) {
    struct Case {
        std::string value;  // after "Check Profile Depth ="
        int want;
        const char* trace;  // null: no trace line
    };
    // The item must be a whole number as written: "6E2" has a whole value but still takes the
    // default 700. In " -5 m" the item ends at the blank, so the letter does no harm. With nothing
    // after the label the start value -13 stays and is traced.
    const Case cases[] = {
        {" 650", 650, "ichkprofdepth= 650"},
        {"650", 650, "ichkprofdepth= 650"},
        {" -5 m", -5, "ichkprofdepth= -5"},
        {" 650.5", 700, nullptr},
        {" 6E2", 700, nullptr},
        {"", -13, "ichkprofdepth= -13"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("value \"" + c.value + "\"");
        Reading r = read(join({"Ship Name =X", "Check Profile Depth =" + c.value, "Remark"}));
        EXPECT_EQ(r.ichkprofdepth, c.want);
        EXPECT_EQ(linesStarting(r.log, "ichkprofdepth="), wanted(c.trace));
    }
}

TEST_F(ControlFile, CruiseNameEndsAtFirstBlankAndKeepsSevenCharacters) {
    struct Case {
        const char* name;
        std::string value;  // after "Cruise Name ="
        int len;
        const char* acruise;  // as traced, 8 characters
    };
    // The name starts right after the equals sign, so a blank there ends it at once: length 0, and
    // the old text is replaced by blanks. Seven is the limit in this layout; the positional one
    // takes eight.
    const Case cases[] = {
        {"seven characters then more text", "PX3712A extra", 7, "PX3712A "},
        {"nine characters cut to seven", "ABCDEFGHI", 7, "ABCDEFG "},
        {"short name", "PX3", 3, "PX3     "},
        {"blank after the equals sign", " PX37", 0, "        "},
        {"nothing after the equals sign", "", 0, "        "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reading r = read(join({"Ship Name =X", "Cruise Name =" + c.value, "Remark"}));
        EXPECT_EQ(r.len_acruise, c.len);
        EXPECT_EQ(r.acruise.head(static_cast<std::size_t>(c.len)),
                  std::string_view(c.acruise).substr(0, static_cast<std::size_t>(c.len)));
        const std::string expected =
            "In rdcntrl,rd cntrl.dat:\n" + traced(1, "Ship Name =X") + "\n" +
            traced(2, "Cruise Name =" + c.value) + "\nlen_acruise= " + std::to_string(c.len) +
            "\nacruise= " + c.acruise + "\n" + traced(3, "Remark") + "\n" + closing(0, 0);
        EXPECT_EQ(r.log, expected);
    }
}

TEST_F(ControlFile, FlagsArePresetAndOperatorDebugSetsFlag33) {
    struct Case {
        const char* line;
        int flag33;
    };
    const Case cases[] = {
        {"Operator Name =debugger", 6},
        {"Operator Name =debug", 6},
        {"Operator Name = debug", 0},
        {"Operator Name =Debugger", 0},
        {"Operator Name =debut", 0},  // "debu" is not enough
        {"Remark", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        write(join({"Ship Name =X", c.line, "Remark"}));
        Reading r;
        // Flags 15 and 16 start set to show that they are cleared. Their neighbours, and those of
        // flag 33, start set to show that nothing else is touched.
        for (int flag : {14, 15, 16, 17, 32, 34}) r.ierror(flag) = 1;
        r.ierror(33) = 6;
        read(r);
        EXPECT_EQ(r.ierror(33), c.flag33);
        EXPECT_EQ(r.ierror(15), 0);
        EXPECT_EQ(r.ierror(16), 0);
        for (int flag : {14, 17, 32, 34}) EXPECT_EQ(r.ierror(flag), 1) << "flag " << flag;
        // The operator line is traced and nothing more.
        EXPECT_EQ(r.log, "In rdcntrl,rd cntrl.dat:\n" + traced(1, "Ship Name =X") + "\n" +
                             traced(2, c.line) + "\n" + traced(3, "Remark") + "\n" + closing(0, 0));
    }
}

// ---- Positional layout ----

std::vector<std::string> completePositional() {
    return {
        "PX3712A",
        "Sea Bird launcher",  // lines 2 and 3 are passed over
        "not a number",
        "   45  -80   20    0",
        std::string("   400") + "   100" + "    -2000" + "      100" + "   40" + "  5.5",
        "1 2.5 28.5",
        "junk 7",
        "junk 8",
        "junk 9",
        "  305  125",
        "junk 11",
        "junk 12",
        "  3  1  2  6  5  4",
        "junk 14",
    };
}

// Holds the number targets that a positional reading sets. The two constants below fill it by
// position, so changing the order of the fields would move their values without an error from the
// compiler.
struct Expected {
    float deadmin, dropmin, relodmin;
    float tdzmx, tdzrms, dtdzmn, dtdzth, dtmx, dtmx700;
    float tm_pl_mn, tm_pl_mx;
    float xmaxspd;
    std::array<int, 12> lseq;
};

const Expected kGood = {45.0F,
                        -80.0F,
                        20.0F,
                        400.0F,
                        100.0F,
                        -0.02F,
                        0.001F,
                        4.0F,
                        5.5F,
                        2.5F,
                        28.5F,
                        12.5F,
                        sequence({3, 1, 2, 6, 5, 4, -99, -99, -99, -99, -99, -99})};

// The same fallbacks as in the positional reader. The first six entries of the sequence fall back
// to -1 to -6; the last six are -99 in a good reading too.
const Expected kFailed = {60.0F,
                          -90.0F,
                          15.0F,
                          450.0F,
                          110.0F,
                          -0.011F,
                          0.0005F,
                          4.6F,
                          0.8F,
                          0.0F,
                          30.0F,
                          30.0F,
                          sequence({-1, -2, -3, -4, -5, -6, -99, -99, -99, -99, -99, -99})};

void expectValues(const Reading& r, const Expected& e) {
    EXPECT_EQ(r.deadmin, e.deadmin);
    EXPECT_EQ(r.dropmin, e.dropmin);
    EXPECT_EQ(r.relodmin, e.relodmin);
    EXPECT_EQ(r.tdzmx, e.tdzmx);
    EXPECT_EQ(r.tdzrms, e.tdzrms);
    EXPECT_EQ(r.dtdzmn, e.dtdzmn);
    EXPECT_EQ(r.dtdzth, e.dtdzth);
    EXPECT_EQ(r.dtmx, e.dtmx);
    EXPECT_EQ(r.dtmx700, e.dtmx700);
    EXPECT_EQ(r.tm_pl_mn, e.tm_pl_mn);
    EXPECT_EQ(r.tm_pl_mx, e.tm_pl_mx);
    EXPECT_EQ(r.xmaxspd, e.xmaxspd);
    EXPECT_EQ(r.lseq, e.lseq);
}

TEST_F(ControlFile, CompletePositionalFileReadsFixedFieldsWithoutTrace) {
    for (std::string_view eol : {"\n", "\r\n"}) {
        SCOPED_TRACE(eol.size() == 1 ? "LF" : "CR LF");
        Reading r = read(join(completePositional(), eol));
        expectValues(r, kGood);
        EXPECT_EQ(r.len_acruise, 7);
        EXPECT_EQ(r.acruise.view(), "PX3712A ");
        // The positional layout has no field for this value, so the start value must come through.
        EXPECT_EQ(r.ichkprofdepth, -13);
        EXPECT_EQ(r.ierror(15), 0);
        EXPECT_EQ(r.ierror(16), 0);
        EXPECT_EQ(r.ierror(33), 0);
        // Nothing is traced between start and closing lines: the positional reader is not given
        // the log.
        EXPECT_EQ(r.log, closing(0, 0));
    }
}

TEST_F(ControlFile, PositionalFileOfOneLineTakesEveryFailureValue) {
    // The first line alone decides that the file was read. Every later line is missing and brings
    // its failure values, but that sets no flag.
    Reading r = read("PX3712A\r\n");
    expectValues(r, kFailed);
    EXPECT_EQ(r.len_acruise, 7);
    EXPECT_EQ(r.acruise.head(7), "PX3712A");
    EXPECT_EQ(r.ierror(15), 0);
    EXPECT_EQ(r.ierror(16), 0);
    EXPECT_EQ(r.log, closing(0, 0));
}

TEST_F(ControlFile, PositionalLineThatFailsTakesFailureValuesForAllItsTargets) {
    struct Case {
        const char* name;
        std::size_t line;
        std::string text;
        // A plain function pointer, so the lambdas in the table may not capture anything;
        // constants such as kFailed can be used without a capture.
        void (*adjust)(Expected&);
    };
    // What an unreadable line leaves: the defaults of its fields.
    const auto line4Kept = [](Expected& e) {
        e.deadmin = 60.0F;
        e.dropmin = -90.0F;
        e.relodmin = 15.0F;
    };
    const auto line5Kept = [](Expected& e) {
        e.tdzmx = 450.0F;
        e.tdzrms = 110.0F;
        e.dtdzmn = -0.011F;
        e.dtdzth = 0.0005F;
        e.dtmx = 4.6F;
        e.dtmx700 = 0.8F;
    };
    const auto line6Kept = [](Expected& e) {
        e.tm_pl_mn = 0.0F;
        e.tm_pl_mx = 30.0F;
    };
    const Case cases[] = {
        {"line 4, third field", 4, "   45  -80  abc", line4Kept},
        {"line 4, unused fourth field", 4, "   45  -80   20  xyz", line4Kept},
        {"line 5, last field", 5,
         std::string("   400") + "   100" + "    -2000" + "      100" + "   40" + "  5.x",
         line5Kept},
        {"line 5, explicit decimal points", 5,
         std::string(" 400.0") + " 100.0" + "    -0.02" + "    0.001" + "  4.0" + "  5.5",
         [](Expected&) {}},
        {"line 4, fields filling their columns", 4,
         std::string("00045") + "-0080" + "00020" + "99999" + "x", [](Expected&) {}},
        {"line 5, fields filling their columns", 5,
         std::string("000400") + "000100" + "-00002000" + "000000100" + "00040" + "00055" + "x",
         [](Expected&) {}},
        {"line 6, item not a number", 6, "1 2.5 hot", line6Kept},
        {"line 4, a number beyond even double", 4, "1E400  -80   20    0", line4Kept},
        {"line 5, beyond even double with implied decimals", 5,
         std::string("   400") + "   100" + "    1E400" + "      100" + "   40" + "  5.5",
         line5Kept},
        {"line 5, too small for 32 bits with implied decimals", 5,
         std::string("   400") + "   100" + "   1E-400" + "      100" + "   40" + "  5.5",
         [](Expected& e) { e.dtdzmn = 0.0F; }},
        {"line 6, a number beyond even double", 6, "1 2.5 0.1E400", line6Kept},
        {"line 10, unused first field", 10, "  abc  125", [](Expected& e) { e.xmaxspd = 30.0F; }},
        {"line 10, blank speed reads 0", 10, "  305", [](Expected& e) { e.xmaxspd = 0.0F; }},
        {"line 10, fields filling their columns", 10, "    9-0125x",
         [](Expected& e) { e.xmaxspd = -12.5F; }},
        {"line 13, fields filling their columns", 13, "003001002006005004x", [](Expected&) {}},
        {"line 13, real in a whole-number field", 13, "  3  1  2  6  54.0",
         [](Expected& e) { e.lseq = kFailed.lseq; }},
        {"skipped line 8 holding numbers", 8, "  1  2  3", [](Expected&) {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto lines = completePositional();
        lines[c.line - 1] = c.text;
        Reading r = read(join(lines));
        // Starting from the good values and changing those of one line also checks that a bad line
        // does not disturb the lines after it.
        Expected e = kGood;
        c.adjust(e);
        expectValues(r, e);
        EXPECT_EQ(r.log, closing(0, 0));
    }
}

TEST_F(ControlFile, PositionalLineSixIsReadInFreeForm) {
    struct Case {
        const char* name;
        std::vector<std::string> line6;  // the file lines that line 6 uses
        float mn, mx;
    };
    // In "1,,28.5" the first comma only ends the 1; the second finds nothing since the last comma
    // and counts as a null value, so the minimum keeps -11. A comma at the end of a line is
    // remembered on the next one, which makes the maximum null in "1 2.5," followed by ",28.5";
    // the read has its three values then and passes over the 28.5. In the column case 5 characters
    // and 67 blanks fill the 72 columns, so "27" is not seen.
    const Case cases[] = {
        {"blanks", {"1 2.5 28.5"}, 2.5F, 28.5F},
        {"commas", {"1,2.5,28.5"}, 2.5F, 28.5F},
        {"blanks around commas, rest of line passed over", {"  1 , 2.5 ,28.5 99 x"}, 2.5F, 28.5F},
        {"runs on into the next line", {"1 2.5", "28.5"}, 2.5F, 28.5F},
        {"runs on over a blank line", {"1", "", "2.5", "28.5 7"}, 2.5F, 28.5F},
        {"text beyond column 72 is not read",
         {"1 2.5" + std::string(67, ' ') + "27", "28.5"},
         2.5F,
         28.5F},
        {"null minimum keeps its value", {"1,,28.5"}, -11.0F, 28.5F},
        {"null first item", {",2.5,28.5"}, 2.5F, 28.5F},
        {"comma ending a line then a comma: null maximum", {"1 2.5,", ",28.5"}, 2.5F, -12.0F},
        {"equal ends widened", {"1 20 20"}, 0.0F, 30.0F},
        {"minimum above maximum stays", {"1 25 20"}, 25.0F, 20.0F},
        {"first item not whole", {"1.5 2.5 28.5"}, 0.0F, 30.0F},
        {"failure on the run-on line", {"1 2.5", "hot"}, 0.0F, 30.0F},
    };
    const auto base = completePositional();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Keeps the first five lines, puts the case's lines in place of the sixth and goes on with
        // the seventh. The number of lines before the speed therefore differs from case to case.
        std::vector<std::string> lines(base.begin(), base.begin() + 5);
        lines.insert(lines.end(), c.line6.begin(), c.line6.end());
        lines.insert(lines.end(), base.begin() + 6, base.end());
        Reading r = read(join(lines));
        Expected e = kGood;  // the later lines are counted on from the last one used
        e.tm_pl_mn = c.mn;
        e.tm_pl_mx = c.mx;
        expectValues(r, e);
    }
}

TEST_F(ControlFile, PositionalLineSixCutShortByEndOfFile) {
    auto lines = completePositional();
    lines.resize(5);
    lines.push_back("1 2.5");
    Reading r = read(join(lines));
    Expected e = kFailed;
    e.deadmin = kGood.deadmin;
    e.dropmin = kGood.dropmin;
    e.relodmin = kGood.relodmin;
    e.tdzmx = kGood.tdzmx;
    e.tdzrms = kGood.tdzrms;
    e.dtdzmn = kGood.dtdzmn;
    e.dtdzth = kGood.dtdzth;
    e.dtmx = kGood.dtmx;
    e.dtmx700 = kGood.dtmx700;
    expectValues(r, e);
    EXPECT_EQ(r.ierror(16), 0);
}

TEST_F(ControlFile, PositionalCruiseNameIsColumnsOneToEight) {
    struct Case {
        std::string line1;
        const char* acruise;
        int len;
    };
    // Blanks at the front or inside count towards the length, blanks at the end do not: " PX37"
    // has length 5. The last three rows differ from "Ship Name =" by a letter case or a blank, so
    // they are no labelled file and their first eight columns become the name.
    const Case cases[] = {
        {"PX3712AB", "PX3712AB", 8},
        {"PX3712ABCD", "PX3712AB", 8},
        {" PX37", " PX37   ", 5},
        {"PX3 A", "PX3 A   ", 5},
        {"", "        ", 0},
        {"Ship name =PX37", "Ship nam", 8},
        {" Ship Name =PX37", " Ship Na", 8},
        {"Ship Name  =PX37", "Ship Nam", 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("line 1 \"" + c.line1 + "\"");
        Reading r = read(c.line1 + "\n");
        EXPECT_EQ(r.acruise.view(), c.acruise);
        EXPECT_EQ(r.len_acruise, c.len);
        EXPECT_EQ(r.ierror(16), 0);
        EXPECT_EQ(r.log, closing(0, 0));  // positional: no trace of its own
    }
}

TEST_F(ControlFile, FileThatCannotBeReadWritesClosingLinesAfterPresets) {
    struct Case {
        const char* name;
        std::optional<std::string> content;  // none: no file
        int flag15, flag16;
    };
    const Case cases[] = {
        {"missing file", std::nullopt, 1, 0},
        {"empty file", "", 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(root_ / "dir" / "control.dat");
        if (c.content) write(*c.content);
        Reading r;
        // Both flags start set, so the one that is not expected must have been cleared by this
        // reading.
        r.ierror(15) = 1;
        r.ierror(16) = 1;
        read(r);
        EXPECT_EQ(r.ierror(15), c.flag15);
        EXPECT_EQ(r.ierror(16), c.flag16);
        EXPECT_EQ(r.log, closing(c.flag15, c.flag16));
        // These two are preset before the file is looked at, so they change even when it cannot be
        // read. The other targets keep their start values.
        EXPECT_EQ(r.relodmin, 15.0F);
        EXPECT_EQ(r.lseq, kPresetSequence);
        EXPECT_EQ(r.xmaxspd, -1.0F);
        EXPECT_EQ(r.tm_pl_mn, -11.0F);
        EXPECT_EQ(r.tm_pl_mx, -12.0F);
    }
}

// A file whose reading breaks off after some lines, at the same place on
// every reading: before the third line of a labelled file it is unreadable,
// later what was read stands.
TEST_F(ControlFile, ReadingThatBreaksOff) {
    struct Case {
        const char* name;
        std::vector<std::string> served;
        int flag16;
        float xmaxspd;
    };
    const std::vector<std::string> lines = {"Ship Name =X", "Max Ship Speed = 12.5", "Remark",
                                            "Remark"};
    const Case cases[] = {
        {"at once", {}, 1, -1.0F},
        {"in the second line", {lines.begin(), lines.begin() + 1}, 1, -1.0F},
        {"in the third line", {lines.begin(), lines.begin() + 2}, 1, 12.5F},
        {"in the fifth line", lines, 0, 12.5F},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TextReader in = testsupport::brokenAfter(join(c.served));
        const Reading r = readFrom(in);
        EXPECT_EQ(r.ierror(15), 0);
        EXPECT_EQ(r.ierror(16), c.flag16);
        EXPECT_EQ(r.xmaxspd, c.xmaxspd);
        // Only the lines served are traced.
        for (int k = 1; k <= 5; ++k)
            EXPECT_EQ(linesStarting(r.log, std::to_string(k) + " ").size(),
                      k <= static_cast<int>(c.served.size()) ? 1U : 0U)
                << "line " << k;
    }
}

// ---- getscr ----

class Getscr : public ControlFile {
  protected:
    // The variables a caller of getscr holds. One Caller may be used for several calls, so that
    // kept carries values from one reading to the next.
    struct Caller {
        FixedText<13> acruise{"?????????????"};
        int len_acruise = 0;
        float tm_pl_mn = 0.0F, tm_pl_mx = 0.0F;
        ErrorFlags ierror;
        LauncherSettings kept;
        std::string log;
    };

    // True when getscr returned, false when it ended the program.
    bool call(Caller& c) {
        auto out = std::make_unique<std::ostringstream>();
        auto* text = out.get();
        LogFile log(std::move(out));
        bool returned = true;
        // In this set-up the program's end is thrown as an exception. The log is declared outside
        // the try block, so its text can still be copied after getscr was left that way.
        try {
            getscr(kit_, c.acruise, c.len_acruise, c.tm_pl_mn, c.tm_pl_mx, Text120(kPath), c.ierror,
                   log, c.kept);
        } catch (const wkit::ProgramEnd&) {
            returned = false;
        }
        c.log = text->str();
        return returned;
    }

    // The order matters: the streams come before the backend built on them, and the backend and
    // resources before the kit. files_ belongs to the base class and is ready before any of these.
    std::istringstream script_;
    std::ostringstream transcript_, diagnostics_;
    testsupport::RecordingBackend backend_{script_, transcript_, diagnostics_};
    wkit::Resources resources_;
    wkit::Kit kit_{backend_, resources_, files_};
};

TEST_F(Getscr, EndsTheProgramWithABoxWhenTheFileIsNotRead) {
    struct Case {
        const char* name;
        std::optional<std::string> content;  // none: no file
        const char* box;
        const char* logLine;
    };
    const Case cases[] = {
        {"missing file", std::nullopt, "Error opening control.dat, are you in correct dir?",
         " error opening control.dat to get screen type"},
        {"empty file", "", "Error reading control.dat, is it corrupted?",
         " error reading control.dat"},
        {"labelled file of two lines", "Ship Name =X\nCruise Name =PX3\n",
         "Error reading control.dat, is it corrupted?", " error reading control.dat"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(root_ / "dir" / "control.dat");
        if (c.content) write(*c.content);
        // The backend serves every case of the loop, so its records are emptied to keep the boxes
        // of one case out of the next.
        transcript_.str("");
        backend_.boxes.clear();
        Caller caller;
        EXPECT_FALSE(call(caller));
        // An exact comparison: one box, then one end, and nothing after it.
        EXPECT_EQ(transcript_.str(), std::string("box Error Info | ") + c.box + "\nend\n");
        ASSERT_EQ(backend_.boxes.size(), 1U);
        EXPECT_EQ(backend_.boxes[0].buttons, 0);  // OK only
        EXPECT_EQ(backend_.boxes[0].icon, 3);     // exclamation
        EXPECT_EQ(backend_.boxes[0].defaultButton, 1);
        const std::string tail = std::string("leaving rdcntrl\n") + c.logLine + "\n";
        // Stops here if the log is too short, as the position taken on the next line would
        // otherwise wrap round to a huge number.
        ASSERT_GE(caller.log.size(), tail.size());
        EXPECT_EQ(caller.log.substr(caller.log.size() - tail.size()), tail);
    }
}

TEST_F(Getscr, ReturnsNameAndRangeAndKeepsLauncherValuesBetweenReadings) {
    Caller caller;

    write(join({"Ship Name =X", "Cruise Name =PX3712A", "Max Ship Speed = 12.5",
                "Min Plot Temp = 2", "Max Plot  Temp = 28"}));
    ASSERT_TRUE(call(caller));
    EXPECT_EQ(caller.acruise.view(), "PX3712A      ");
    EXPECT_EQ(caller.len_acruise, 7);
    EXPECT_EQ(caller.tm_pl_mn, 2.0F);
    EXPECT_EQ(caller.tm_pl_mx, 28.0F);
    EXPECT_EQ(caller.kept.xmaxspd, 12.5F);
    // The file does not mention this value; 15 is the preset, which is stored anew on every
    // reading, unlike the other kept numbers.
    EXPECT_EQ(caller.kept.relodmin, 15.0F);

    // A shorter name replaces the whole name; what the file leaves out stays.
    write(join({"Ship Name =X", "Cruise Name =ABC", "Remark"}));
    ASSERT_TRUE(call(caller));
    EXPECT_EQ(caller.acruise.view(), "ABC          ");
    EXPECT_EQ(caller.len_acruise, 3);
    // The second file has no range and no speed, and a labelled reading changes just what its
    // lines name, so the numbers of the first file are still there.
    EXPECT_EQ(caller.tm_pl_mn, 2.0F);
    EXPECT_EQ(caller.tm_pl_mx, 28.0F);
    EXPECT_EQ(caller.kept.xmaxspd, 12.5F);

    // A positional name may fill all eight columns.
    write("PX3712AB\n");
    ASSERT_TRUE(call(caller));
    EXPECT_EQ(caller.acruise.view(), "PX3712AB     ");
    EXPECT_EQ(caller.len_acruise, 8);
    // A positional reading does not keep old numbers for missing lines: this file has a single
    // line, so range, speed and sequence take their failure values.
    EXPECT_EQ(caller.tm_pl_mn, 0.0F);
    EXPECT_EQ(caller.tm_pl_mx, 30.0F);
    EXPECT_EQ(caller.kept.xmaxspd, 30.0F);
    EXPECT_EQ(caller.kept.lseq[0], -1);

    // None of the three calls showed a box or ended the program.
    EXPECT_EQ(transcript_.str(), "");
}

TEST_F(Getscr, ReadsBytesInMemory) {
    struct Case {
        const char* name;
        std::optional<std::string> content;  // none: a reader that is not open
        const char* box;                     // null: getscr returns
    };
    // The labelled case has three lines, the fewest that count as a control file.
    const Case cases[] = {
        {"labelled file", "Ship Name =X\nCruise Name =PX37\nMin Plot Temp = 3\n", nullptr},
        {"empty", "", "Error reading control.dat, is it corrupted?"},
        {"not open", std::nullopt, "Error opening control.dat, are you in correct dir?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        transcript_.str("");
        Caller caller;
        TextReader in = c.content ? TextReader::fromBytes(*c.content) : TextReader(nullptr);
        LogFile log(std::make_unique<std::ostringstream>());
        bool returned = true;
        try {
            getscr(kit_, in, caller.acruise, caller.len_acruise, caller.tm_pl_mn, caller.tm_pl_mx,
                   caller.ierror, log, caller.kept);
        } catch (const wkit::ProgramEnd&) {
            returned = false;
        }
        EXPECT_EQ(returned, c.box == nullptr);
        if (c.box) {
            EXPECT_EQ(transcript_.str(), std::string("box Error Info | ") + c.box + "\nend\n");
        } else {
            EXPECT_EQ(caller.acruise.view(), "PX37         ");
            EXPECT_EQ(caller.tm_pl_mn, 3.0F);
        }
    }
}

// ---- Odd files ----

TEST_F(ControlFile, PositionalReadingClearsTheDebugFlag) {
    Reading r;
    r.ierror(33) = 6;
    write("p131903\n");
    read(r);
    // The flag is cleared before the layout is known, so a debug setting from an earlier reading
    // does not outlast a file that has no operator line.
    EXPECT_EQ(r.ierror(33), 0);
}

TEST_F(ControlFile, AFolderNamedControlDatCannotBeOpened) {
    // A folder of that name must count as a file that did not open, flag 15, and not as one that
    // opened but could not be read, flag 16.
    fs::create_directory(root_ / "dir" / "control.dat");
    Reading r;
    read(r);
    EXPECT_EQ(r.ierror(15), 1);
    EXPECT_EQ(r.log, closing(1, 0));
}

TEST_F(ControlFile, LineSixRunningOnToTheEndOfTheFile) {
    // The range runs on over lines 7 and 8; lines 10 and 13 are then missing.
    const Reading r = read("p131903\nx\nx\n   60  -90   15    0\n\n1\n2.0\n28.5\n");
    EXPECT_EQ(r.tm_pl_mn, 2.0F);
    EXPECT_EQ(r.tm_pl_mx, 28.5F);
    EXPECT_EQ(r.xmaxspd, 30.0F);
    EXPECT_EQ(r.lseq, sequence({-1, -2, -3, -4, -5, -6, -99, -99, -99, -99, -99, -99}));
}

TEST_F(ControlFile, NumbersTooSmallOrTooLargeForThirtyTwoBits) {
    const Reading r = read(
        "Ship Name =x\nCruise Name =p131903\nOperator Name =y\nMin dtdz =1e-50\nMax Delta "
        "=3.5e38\n");
    // Too small becomes zero and counts as read, so it is traced. Too large is no number: 3.5e38
    // lies just above the largest 32-bit value, about 3.4e38.
    EXPECT_EQ(r.dtdzmn, 0.0F);
    EXPECT_EQ(r.dtmx, 4.6F);  // no number of its kind: the default, untraced
    EXPECT_EQ(linesStarting(r.log, "dtdzmn="), wanted("dtdzmn= 0.0"));
    EXPECT_EQ(linesStarting(r.log, "dtmx="), wanted(nullptr));
}

TEST_F(ControlFile, NumbersBeyondEvenDoubleTakeTheDefault) {
    const Reading r = read(
        "Ship Name =x\nCruise Name =p131903\nOperator Name =y\nMax Plot  Temp =0.1E400\n"
        "Min Plot Temp =1E-400\nMax Delta =-1D999\n");
    EXPECT_EQ(r.tm_pl_mx, 30.0F);
    EXPECT_EQ(linesStarting(r.log, "tm_pl_mx="), wanted(nullptr));
    EXPECT_EQ(r.tm_pl_mn, 0.0F);
    // The default of this label is 0.0 as well, so it is the trace line that proves the number was
    // read and not replaced.
    EXPECT_EQ(linesStarting(r.log, "tm_pl_mn="), wanted("tm_pl_mn= 0.0"));
    EXPECT_EQ(r.dtmx, 4.6F);
    EXPECT_EQ(linesStarting(r.log, "dtmx="), wanted(nullptr));
}

// ---- Bytes in memory ----

void expectSameReading(const Reading& a, const Reading& b) {
    // The three flags that rdcntrl sets; the remaining ones are not compared.
    for (int flag : {15, 16, 33}) EXPECT_EQ(a.ierror(flag), b.ierror(flag)) << "flag " << flag;
    EXPECT_EQ(a.len_acruise, b.len_acruise);
    EXPECT_EQ(a.acruise, b.acruise);
    EXPECT_EQ(a.xmaxspd, b.xmaxspd);
    EXPECT_EQ(a.lseq, b.lseq);
    EXPECT_EQ(a.deadmin, b.deadmin);
    EXPECT_EQ(a.dropmin, b.dropmin);
    EXPECT_EQ(a.relodmin, b.relodmin);
    EXPECT_EQ(a.tdzmx, b.tdzmx);
    EXPECT_EQ(a.tdzrms, b.tdzrms);
    EXPECT_EQ(a.dtdzmn, b.dtdzmn);
    EXPECT_EQ(a.dtdzth, b.dtdzth);
    EXPECT_EQ(a.dtmx, b.dtmx);
    EXPECT_EQ(a.dtmx700, b.dtmx700);
    EXPECT_EQ(a.tm_pl_mn, b.tm_pl_mn);
    EXPECT_EQ(a.tm_pl_mx, b.tm_pl_mx);
    EXPECT_EQ(a.ichkprofdepth, b.ichkprofdepth);
    EXPECT_EQ(a.log, b.log);
}

TEST_F(ControlFile, BytesInMemoryReadAsTheFile) {
    struct Case {
        const char* name;
        std::optional<std::string> content;  // none: no file
    };
    // With CR alone the text is one single line, so a labelled file ends too early and gets flag
    // 16. The last row needs the s suffix: as a plain literal its text would end at the first zero
    // byte.
    const Case cases[] = {
        {"complete labelled file", join(completeLabelled(), "\r\n")},
        {"complete positional file", join(completePositional(), "\r\n")},
        {"labelled file of two lines", "Ship Name =X\nCruise Name =PX3\n"},
        {"empty file", ""},
        {"no file", std::nullopt},
        {"CR line ends only: one line", "Ship Name =X\rCruise Name =PX3\rMax Delta = 2\r"},
        {"a line of 100000 characters", "p131903" + std::string(100000, '7') + "\n1\n"},
        {"zero bytes", "Ship Name =\0\nCruise Name =P\0X\nMax Delta =1\0\n"s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(root_ / "dir" / "control.dat");
        if (c.content) write(*c.content);
        Reading fromFile;
        read(fromFile);
        // Both readings start from the same fresh values, so a value that one way sets and the
        // other keeps shows up as a difference.
        expectSameReading(readBytes(c.content), fromFile);
    }
}

}  // namespace
}  // namespace marlek
