/*
 * Turns a text file of binned temperature profiles into the files of a cruise folder, derives
 * synthetic archive cruises from the same drops, and lays finished folders out as a drive C:. run
 * picks one of the three jobs. For the first two, readSource and parseSource give checked Drop
 * values, buildCruise or buildArchive turns them into named texts in memory, and writeCruise or
 * writeArchive puts those on disk, so bad data stops a job before it changes a file. layoutDrives
 * works on folders already written and makes its checks before its first copy. Temperatures and
 * positions are held as int thousandths of a degree throughout, and failures travel as Error,
 * which run turns into a message and exit status 1.
 */
#include "convert.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <system_error>

namespace xbtsample {
namespace fs = std::filesystem;

namespace {

// One probe type for the whole sample: the source does not record it.
constexpr int kTypeCode = 1;

// Sea water lies within these (thousandths of a degree); anything beyond is
// a garbled value rather than a measurement.
constexpr int kMinTemp = -3000;
// With kMinTemp this accepts -3.000 to 40.000 degrees. parseSource tests kNoData before the range,
// so the missing-value mark need not lie inside it. Temperatures made up for archive cruises are
// held to the width of their output field instead.
constexpr int kMaxTemp = 40000;

constexpr std::string_view kCrLf = "\r\n";

// vsnprintf returns the length the full text would have had, or a negative number on failure. The
// clamp turns this into the count of characters really in the buffer: 200 becomes 127, a cut text,
// and -1 becomes 0, an empty one. Texts of unknown length, such as items quoted from the input,
// are therefore joined on outside this function.
__attribute__((format(printf, 1, 2))) std::string format(const char* pattern, ...) {
    char buffer[128];
    va_list args;
    va_start(args, pattern);
    const int n = std::vsnprintf(buffer, sizeof buffer, pattern, args);
    va_end(args);
    return std::string(buffer, static_cast<std::size_t>(std::clamp(n, 0, 127)));
}

bool isBlank(std::string_view line) {
    return std::all_of(line.begin(), line.end(),
                       [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; });
}

// The items are views into line, not copies, so they hold only as long as the text behind it. A
// blank line gives an empty list.
std::vector<std::string_view> tokens(std::string_view line) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        const std::size_t start = i;
        while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        // After trailing white space start is already at the end of the line, and the test keeps
        // an empty item from being added.
        if (i > start) out.push_back(line.substr(start, i - start));
    }
    return out;
}

// The whole of s must be the number: "12x" and "31.2" stop early and fail, as do an empty text, a
// leading "+" and a value too large for int. On failure value may still have been written ("12x"
// leaves 12), so it counts only when the result is true.
bool parseInt(std::string_view s, int& value) {
    const char* end = s.data() + s.size();
    const auto [ptr, ec] = std::from_chars(s.data(), end, value);
    return ec == std::errc{} && ptr == end;
}

// A decimal number in thousandths; the source writes three decimals.
bool parseMilli(std::string_view s, int& milli) {
    double value = 0.0;
    const char* end = s.data() + s.size();
    const auto [ptr, ec] = std::from_chars(s.data(), end, value, std::chars_format::fixed);
    // from_chars also reads "inf" and "nan", hence the isfinite test. The limit of 1.0e6 keeps the
    // product below at 1.0e9 at most, which fits an int.
    if (ec != std::errc{} || ptr != end || !std::isfinite(value) || std::abs(value) > 1.0e6)
        return false;
    // Rounding matters because most decimals have no exact double: a product that comes out as
    // 31233.999... must give 31234, where plain truncation would give 31233.
    milli = static_cast<int>(std::lround(value * 1000.0));
    return true;
}

// "dd/mm/yy" or "hh:mm:ss": three two-digit numbers around two separators.
bool parseTriple(std::string_view s, char separator, int& a, int& b, int& c) {
    if (s.size() != 8 || s[2] != separator || s[5] != separator) return false;
    // parseInt alone would take "-1" as a two-character number, so each of the six places is first
    // checked to be a digit. Ranges such as month 13 are left to the caller.
    for (std::size_t i : {0, 1, 3, 4, 6, 7})
        if (!std::isdigit(static_cast<unsigned char>(s[i]))) return false;
    return parseInt(s.substr(0, 2), a) && parseInt(s.substr(3, 2), b) &&
           parseInt(s.substr(6, 2), c);
}

std::string quoted(std::string_view s) {
    return "'" + std::string(s) + "'";
}

// The sign is written apart from the whole degrees because integer division loses it near zero:
// -500 has whole part 0 and must give "-0.500", not "0.500".
std::string degrees(int milli) {
    const int whole = std::abs(milli) / 1000;
    return format("%s%d.%03d", milli < 0 ? "-" : "", whole, std::abs(milli) % 1000);
}

// Takes both "\n" and "\r\n" line ends. A final line end does not add an empty line, while empty
// lines in between are kept, so that positions in the result match line numbers in the file. The
// lines are views into text.
std::vector<std::string_view> splitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

// Ends every line, the last included, with "\r\n". The writers open their files in binary mode so
// that these bytes reach the disk unchanged.
std::string crlf(std::span<const std::string> lines) {
    std::string out;
    for (const std::string& line : lines) out.append(line).append(kCrLf);
    return out;
}

std::string controlFile(std::string_view cruise) {
    // The launcher values are those of an ordinary ship installation; the
    // operator name must not start with "debug", which would switch the
    // viewer into its debugging mode.
    const std::vector<std::string> lines = {
        "Ship Name =not recorded",
        "Cruise Name =" + std::string(cruise),
        "Operator Name =xbtsample",
        "Max Ship Speed =30.0",
        "Auto Launcher Sequence =1 2 3 4 5 6 7 8 9 10 11 12",
        "Max Plot  Temp =30.0",
        "Min Plot Temp =0.0",
        "Max Minutes to Dead Reakon =60",
        "Max min duration between drops =-90",
        "Empty Launcher Reload Alarm Time =15",
        "Max Displacement =450",
        "Max Rms Displacement =110",
        "Min dtdz =-0.011",
        "Min dtdz Displacement Test =0.0005",
        "Max Delta =4.6",
        "Max 700m Delta =0.8",
        "Check Profile Depth =700",
        "Min Plot  Temp =0.0",
    };
    return crlf(lines);
}

// Searches from the deepest bin up and stops at the first measured value, so gaps higher in the
// profile do not matter. A drop without any measurement gives 0.
int deepestGood(const Drop& drop) {
    for (int k = kBins - 1; k >= 0; --k)
        if (drop.temps[static_cast<std::size_t>(k)] != kNoData) return binDepth(k);
    return 0;
}

// One line of stations.dat. n is the drop's place in the cruise, which also numbers its files, and
// not the number the source gave it.
std::string stationLine(int n, const Drop& d) {
    return format(" %3d    %2d        %02d %02d %02d %02d %02d %02d%9s%9s%4d%5d%6d", n, kTypeCode,
                  d.day, d.month, d.year, d.hour, d.minute, d.second, degrees(d.latitude).c_str(),
                  degrees(d.longitude).c_str(), deepestGood(d), 0, 0);
}

// One line of a drop file. temp and second are thousandths of a degree. second is written only for
// levelClass 5, and flag has a field of three columns.
struct Level {
    int depth = 0;
    int temp = 0;
    int levelClass = 1;
    std::string flag;
    int second = 0;
};

// Bins without data are left out rather than written with a marker, so neighbouring entries can
// lie more than one bin apart. Entries stay in bin order, which buildArchive relies on when it
// takes the last one as the bottom.
std::vector<Level> goodLevels(const Drop& drop) {
    std::vector<Level> levels;
    for (int k = 0; k < kBins; ++k) {
        const int t = drop.temps[static_cast<std::size_t>(k)];
        if (t != kNoData) levels.push_back({binDepth(k), t, 1, "", 0});
    }
    return levels;
}

// Both ends of the depth range belong to the mark. A class of 0 or an empty flag in the mark
// leaves that part of the level as it is, so several marks can be laid over one another.
void applyMark(std::vector<Level>& levels, const Mark& mark) {
    bool hit = false;
    for (Level& level : levels) {
        if (level.depth < mark.top || level.depth > mark.bottom) continue;
        hit = true;
        if (mark.levelClass != 0) level.levelClass = mark.levelClass;
        if (!mark.flag.empty()) level.flag = std::string(mark.flag);
        // The second temperature is relative to the measured one: 18250 with an offset of 500
        // gives 18750.
        if (level.levelClass == 5) level.second = level.temp + mark.secondOffset;
        // dropFile writes this value in five columns, which hold -9999 to 99999. A longer number
        // would push the line past its fixed width.
        if (level.second < -9999 || level.second > 99999)
            throw Error(format("mark on drop %d: second temperature %d does not fit its field",
                               mark.drop, level.second));
    }
    // A mark that touches nothing is an error, not a no-op, because it shows that the marks were
    // written for other data.
    if (!hit)
        throw Error(format("mark on drop %d at %d-%d m matches no level", mark.drop, mark.top,
                           mark.bottom));
}

// The text of one drop: a title line, a position line, then one line for each level. The title
// carries n, the place in the cruise, and the position line carries d.source after "#". The
// temperatures come from levels, and d.temps is not read.
std::string dropFile(std::string_view cruise, int n, const Drop& d,
                     const std::vector<Level>& levels) {
    std::vector<std::string> lines;
    lines.push_back(format("%s drop %03d %02d/%02d/%02d %02d:%02d:%02d",
                           std::string(cruise).c_str(), n, d.day, d.month, d.year, d.hour, d.minute,
                           d.second));
    lines.push_back(format("%8s%8s #%03d", degrees(d.latitude).c_str(),
                           degrees(d.longitude).c_str(), d.source));
    // Every level line is written to its full 20 columns, as a fixed-format
    // writer would, so that no reader depends on short lines.
    for (const Level& l : levels) {
        std::string line =
            format("%3d %5d %1d %-3s", l.depth, l.temp, l.levelClass, l.flag.c_str());
        // The first part is 15 columns wide (3+1+5+1+1+1+3) and this one adds 5. Depth 205,
        // temperature 18250, class 5, no flag and second temperature 18750 give "205 18250 5
        // 18750"; other classes get five blanks.
        line += l.levelClass == 5 ? format("%5d", l.second) : std::string(5, ' ');
        lines.push_back(line);
    }
    return crlf(lines);
}

// The name becomes part of file and folder names and of fixed-width fields. Allowing letters and
// digits alone keeps out path separators and dots, and the length limit keeps the fields aligned.
bool validCruiseName(std::string_view cruise) {
    return !cruise.empty() && cruise.size() <= static_cast<std::size_t>(kMaxCruiseName) &&
           std::all_of(cruise.begin(), cruise.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
}

// Accepts the cruise name, "e" or "s", a dot and three digits, such as p131903e.001. The writers
// delete files by this test, so loosening it would widen what they remove. The length check comes
// first and makes the indexing of rest valid.
bool isDropFileName(std::string_view name, std::string_view cruise) {
    if (name.size() != cruise.size() + 5 || !name.starts_with(cruise)) return false;
    const std::string_view rest = name.substr(cruise.size());
    return (rest[0] == 'e' || rest[0] == 's') && rest[1] == '.' &&
           std::all_of(rest.begin() + 2, rest.end(),
                       [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; });
}

// Whether path lies in or at folder; both already canonical.
bool within(const fs::path& path, const fs::path& folder) {
    // The comparison goes folder by folder and not by characters, so /a/bc does not count as
    // inside /a/b. A folder written with a trailing separator ends in an empty component, which
    // the second test lets pass.
    const auto [f, p] = std::mismatch(folder.begin(), folder.end(), path.begin(), path.end());
    return f == folder.end() || (std::next(f) == folder.end() && f->empty());
}

// An empty text passes too, so callers check the length themselves.
bool allDigits(std::string_view s) {
    return std::all_of(s.begin(), s.end(),
                       [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; });
}

namespace chr = std::chrono;

// The date must be a valid one. parseHeader checks the source's dates and checkArchiveCruise those
// of the archive cruises before they get here. Day counts make shifts across month and year ends
// plain addition.
chr::sys_days dayOf(int year, int month, int day) {
    return chr::sys_days(chr::year_month_day(chr::year(year),
                                             chr::month(static_cast<unsigned>(month)),
                                             chr::day(static_cast<unsigned>(day))));
}

// Whether the cruise can be made from drops of the source cruise on line.
void checkArchiveCruise(const ArchiveCruise& c, std::string_view line, std::string_view source,
                        std::size_t drops) {
    const std::string name(c.name);
    // fail throws, so each check below can rely on those above it; the name, for instance, is
    // known to have seven characters when its last four are compared.
    const auto fail = [&](const std::string& why) {
        throw Error("archive cruise " + quoted(c.name) + ": " + why);
    };
    if (name.size() != 7 || !name.starts_with(line) || !allDigits(name.substr(3)))
        fail("its name is not the line " + std::string(line) + ", a year and a month (yymm)");
    if (name == source) fail("it is the source cruise itself, which is never its own buddy");
    // Dates are written with two-digit years, and a span of exactly 100 years, 1981 to 2080, lets
    // each of them stand for one year.
    if (!chr::year_month_day(chr::year(c.year), chr::month(static_cast<unsigned>(c.month)),
                             chr::day(static_cast<unsigned>(c.day)))
             .ok() ||
        c.year < 1981 || c.year > 2080)
        fail(format("%04d-%02d-%02d is not a date from 1981 to 2080", c.year, c.month, c.day));
    // A cruise starting in December 2015 must end in "1512". writeArchive and buildArchive use
    // these four digits as the name of the month folder.
    if (name.substr(3) != format("%02d%02d", c.year % 100, c.month))
        fail(format("its name does not give the month of its first drop, %02d/%02d", c.month,
                    c.year % 100));
    // buildArchive starts at index first - 1 and goes on by step, so a first of 0 would wrap to a
    // huge index and a step of 0 would never end. First 2 with step 3 takes drops 2, 5, 8 and so
    // on.
    if (c.first < 1 || c.step < 1 || static_cast<std::size_t>(c.first) > drops)
        fail(format("drops %d, %d + %d, ... of a cruise of %zu drops", c.first, c.first, c.step,
                    drops));
    // Noise::within needs a limit of 0 or more, since it takes a remainder by 2 * limit + 1.
    if (c.jitter < 0 || c.noise < 0 || c.bottomChange < 0 || c.unusableOneIn < 0)
        fail("a negative jitter, noise, bottom change or unusable share");
}

// Any link on the way from folder to path, folder included.
bool linkOnTheWay(const fs::path& folder, const fs::path& relative) {
    // Looks at folder itself and at each step below it, not at the folders above it. Parts that do
    // not exist yet count as no link, so a first run into an empty place passes.
    fs::path at = folder;
    if (fs::is_symlink(at)) return true;
    for (const fs::path& part : relative) {
        at /= part;
        if (fs::is_symlink(at)) return true;
    }
    return false;
}

// The regular files of a sample cruise folder, links left out.
std::vector<fs::path> sampleFiles(const fs::path& cruise) {
    std::vector<fs::path> files;
    // symlink_status reports a link as a link, where status would report the file it points to.
    for (const fs::directory_entry& entry : fs::directory_iterator(cruise))
        if (fs::is_regular_file(entry.symlink_status())) files.push_back(entry.path());
    return files;
}

// Copies the directories and regular files below from into to; links and
// anything else are left behind, so the copy never reaches outside from.
void copyTree(const fs::path& from, const fs::path& to) {
    // The parent of to must exist, and to should be new: copy_file throws when its target is
    // already there. layoutDrives clears the place before calling.
    fs::create_directory(to);
    for (const fs::directory_entry& entry : fs::directory_iterator(from)) {
        const fs::file_status status = entry.symlink_status();
        const fs::path target = to / entry.path().filename();
        if (fs::is_directory(status))
            copyTree(entry.path(), target);
        else if (fs::is_regular_file(status))
            fs::copy_file(entry.path(), target);
    }
}

std::vector<Drop> readSource(const fs::path& input) {
    std::error_code ec;
    // The form with ec returns false for a missing or unreachable path instead of throwing
    // filesystem_error, which run does not catch.
    if (!fs::is_regular_file(input, ec)) throw Error(input.string() + ": no such file");
    std::ifstream in(input, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in) throw Error(input.string() + ": cannot read");
    try {
        return parseSource(text.str());
    } catch (const Error& e) {
        // parseSource knows line numbers but not the file, so the file's name is put in front of
        // its message here.
        throw Error(input.string() + ": " + e.what());
    }
}

constexpr std::string_view kUsage =
    "usage: xbtsample convert [--plain] [INPUT [OUTDIR]]\n"
    "           writes OUTDIR/<cruise>/ from an SIO 10 m-bin file; --plain leaves out\n"
    "           the demonstration marks (which fit the sample cruise only)\n"
    "       xbtsample archive [INPUT [SAMPLEDIR]]\n"
    "           writes SAMPLEDIR/xbt-archive/: archive cruises made from INPUT's drops\n"
    "       xbtsample drives [SAMPLEDIR [DRIVESDIR]]\n"
    "           copies the cruise folders and xbt-archive of SAMPLEDIR to DRIVESDIR/c/\n"
    "           (drive C:); a cruise copy keeps the logs and other files it holds\n";

}  // namespace

// Reads the five items in order, checks each before the next, and names the bad item in the error.
// The temperatures start as kNoData; parseSource fills them from the lines that follow.
Drop parseHeader(std::string_view line) {
    const std::vector<std::string_view> t = tokens(line);
    if (t.size() != 5)
        throw Error(
            format("a drop header has 5 items (latitude longitude dd/mm/yy hh:mm:ss "
                   "drop), this one %zu",
                   t.size()));
    Drop d;
    if (!parseMilli(t[0], d.latitude) || d.latitude < -90000 || d.latitude > 90000)
        throw Error("latitude " + quoted(t[0]) + " is not a number of degrees from -90 to 90");
    if (!parseMilli(t[1], d.longitude) || d.longitude < 0 || d.longitude > 360000)
        throw Error("longitude " + quoted(t[1]) + " is not a number of degrees from 0 to 360");
    namespace chr = std::chrono;
    // parseTriple checks the form and year_month_day the calendar, with years taken as 20yy:
    // 29/02/20 passes, while 29/02/19, 31/04/19 and 00/01/19 are refused.
    if (!parseTriple(t[2], '/', d.day, d.month, d.year) ||
        !chr::year_month_day(chr::year(2000 + d.year), chr::month(static_cast<unsigned>(d.month)),
                             chr::day(static_cast<unsigned>(d.day)))
             .ok())
        throw Error("date " + quoted(t[2]) + " is not a dd/mm/yy date");
    if (!parseTriple(t[3], ':', d.hour, d.minute, d.second) || d.hour > 23 || d.minute > 59 ||
        d.second > 59)
        throw Error("time " + quoted(t[3]) + " is not a hh:mm:ss time");
    if (!parseInt(t[4], d.source) || d.source < 0 || d.source > kMaxDrops)
        throw Error("drop number " + quoted(t[4]) + " is not a number from 0 to 999");
    d.temps.fill(kNoData);
    return d;
}

// Expects a line with the number of drops, then for each drop a header line and kBins
// temperatures, spread over any number of lines. Blank lines are skipped anywhere. The announced
// count must match exactly, so a cut file and one with extra text are both refused.
std::vector<Drop> parseSource(std::string_view text) {
    const std::vector<std::string_view> lines = splitLines(text);
    std::size_t i = 0;
    // The next non-blank line, or false at the end of the file.
    const auto next = [&](std::string_view& line) {
        while (i < lines.size() && isBlank(lines[i])) ++i;
        if (i == lines.size()) return false;
        // After the step i is one past the index of the line returned, which is its line number
        // counted from 1. at() depends on this and must be used before the next call.
        line = lines[i++];
        return true;
    };
    const auto at = [&] { return format("line %zu: ", i); };

    std::string_view line;
    int count = 0;
    if (!next(line)) throw Error("the file is empty");
    const std::vector<std::string_view> first = tokens(line);
    if (first.size() != 1 || !parseInt(first[0], count) || count < 1 || count > kMaxDrops)
        throw Error(at() + "expected the number of drops (1 to 999), found " + quoted(line));
    const std::size_t countLine = i;

    std::vector<Drop> drops;
    for (int n = 1; n <= count; ++n) {
        if (!next(line))
            throw Error(format("the file ends after %d drops; line %zu announces %d", n - 1,
                               countLine, count));
        Drop drop;
        try {
            drop = parseHeader(line);
        } catch (const Error& e) {
            throw Error(at() + format("drop %d: ", n) + e.what());
        }
        std::size_t got = 0;
        // The count is tested between lines, so a drop must end at the end of a line. Items left
        // over on its last line reach the check inside the loop and are refused rather than taken
        // as the next header.
        while (got < kBins) {
            if (!next(line))
                throw Error(
                    format("the file ends inside drop %d: %zu of %d temperatures", n, got, kBins));
            for (std::string_view item : tokens(line)) {
                int value = 0;
                // This also catches a drop that is too short: the next header is then read as
                // temperatures, and its latitude, having a decimal point, is no whole number.
                if (!parseInt(item, value))
                    throw Error(at() +
                                format("drop %d has only %zu of %d temperatures: ", n, got, kBins) +
                                quoted(item) + " is not a temperature");
                if (got == kBins)
                    throw Error(at() + format("drop %d has more than %d temperatures", n, kBins));
                if (value != kNoData && (value < kMinTemp || value > kMaxTemp))
                    throw Error(at() + format("drop %d: temperature %d (thousandths of a degree) "
                                              "lies outside %d to %d",
                                              n, value, kMinTemp, kMaxTemp));
                drop.temps[got++] = value;
            }
        }
        drops.push_back(drop);
    }
    // A non-blank line after the last announced drop means that the count is wrong or the file
    // damaged, and it is refused rather than ignored.
    if (next(line))
        throw Error(at() +
                    format("more drops than the %d that line %zu announces", count, countLine));
    return drops;
}

// The marks are static, so the span stays valid after the return. They reach up to drop 20:
// buildCruise refuses them for a shorter cruise, and applyMark refuses them where a drop has no
// level in the marked range.
std::span<const Mark> demoMarks() {
    // Clearly artificial, so that every way of drawing a level shows in the
    // sample; they touch classes, flags and second temperatures only.
    static constexpr Mark marks[] = {
        {3, 95, 135, 2, "", 0},      // questionable segment
        {3, 405, 405, 0, "WS", 0},   // wire stretch
        {7, 745, 805, 3, "", 0},     // near the bottom, hidden by default
        {7, 815, 895, 4, "", 0},     // the bottom, hidden by default
        {12, 205, 255, 5, "", 500},  // second temperature 0.5 degrees warmer
        {12, 605, 605, 0, "SP", 0},  // a second flag code
        {20, 45, 65, 2, "", 0},      // all of it on one drop
        {20, 305, 335, 5, "", 500}, {20, 505, 505, 0, "WS", 0}, {20, 555, 555, 0, "SP", 0},
        {20, 795, 835, 3, "", 0},   {20, 845, 895, 4, "", 0},
    };
    return marks;
}

// Makes the whole folder in memory: control.dat, stations.dat and two files for each drop, so 20
// drops give 42 files. The name, the number of drops and the drop of each mark are checked first,
// and nothing touches the disk here.
std::vector<File> buildCruise(std::span<const Drop> drops, std::string_view cruise,
                              std::span<const Mark> marks) {
    if (!validCruiseName(cruise))
        throw Error("cruise name " + quoted(cruise) + " is not 1 to 7 letters or digits");
    const int count = static_cast<int>(drops.size());
    if (count < 1 || count > kMaxDrops) throw Error("a cruise has 1 to 999 drops");
    for (const Mark& mark : marks)
        if (mark.drop < 1 || mark.drop > count)
            throw Error(format("mark on drop %d: the cruise has %d drops", mark.drop, count));

    const std::string name(cruise);
    std::vector<File> files;
    files.push_back({"control.dat", controlFile(cruise)});
    std::vector<std::string> stations;
    for (int n = 1; n <= count; ++n) {
        const Drop& drop = drops[static_cast<std::size_t>(n - 1)];
        stations.push_back(stationLine(n, drop));
        const std::vector<Level> sent = goodLevels(drop);
        // The "s" file keeps the levels as measured, while marks go into this copy for the "e"
        // file. They are applied in list order, so a later mark overrides an earlier one where
        // they overlap. Without marks both files are the same.
        std::vector<Level> edited = sent;
        for (const Mark& mark : marks)
            if (mark.drop == n) applyMark(edited, mark);
        files.push_back({name + format("e.%03d", n), dropFile(cruise, n, drop, edited)});
        files.push_back({name + format("s.%03d", n), dropFile(cruise, n, drop, sent)});
    }
    files.push_back({"stations.dat", crlf(stations)});
    // Sorting by name gives an order that does not depend on how the list was built.
    std::sort(files.begin(), files.end(),
              [](const File& a, const File& b) { return a.name < b.name; });
    return files;
}

std::span<const ArchiveCruise> archiveCruises() {
    // Four crossings of the sample's line in other seasons: two close to its
    // track (one so close that tight distances still find it), two farther
    // off, and one that runs from December into January.
    static constexpr ArchiveCruise cruises[] = {
        {"p130608", 2006, 8, 12, 1, 3, 50, -80, 20, -300, 50, 3, 25, 130608},
        {"p131108", 2011, 8, 20, 2, 3, -150, 250, 20, -150, 50, 3, 25, 131108},
        {"p131512", 2015, 12, 26, 3, 3, 400, -300, 20, 300, 50, 3, 25, 131512},
        {"p131706", 2017, 6, 3, 1, 3, -20, 30, 20, 100, 50, 3, 25, 131706},
    };
    return cruises;
}

// The sequence depends on the seed alone, so the same seed gives the same archive on every run.
// The unsigned sums and products wrap by design. Each call moves the state on, so adding, dropping
// or reordering calls in buildArchive changes the values drawn after that point.
std::uint64_t Noise::next() {
    // SplitMix64.
    state_ += 0x9E3779B97F4A7C15ULL;
    std::uint64_t z = state_;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

// Gives a whole number from -limit to limit. For limit 3 the remainder is taken by 7, so 0 to 6
// becomes -3 to 3. A limit of 0 gives 0 but still uses up one number of the sequence.
int Noise::within(int limit) {
    const auto span = static_cast<std::uint64_t>(2 * limit + 1);
    return static_cast<int>(next() % span) - limit;
}

// A fixed-width record of 43 columns. Latitude and longitude stand side by side without a
// separator in the pattern; in range they take at most seven characters each, such as -90.000, so
// a blank remains in front of both. Of the time only the hour is kept.
std::string indexRecord(std::string_view cruise, int drop, const Drop& d, bool usable) {
    return format("%-7s %3d %02d %02d %02d %02d %8s%8s %2d", std::string(cruise).c_str(), drop,
                  d.day, d.month, d.year, d.hour, degrees(d.latitude).c_str(),
                  degrees(d.longitude).c_str(), usable ? 1 : 0);
}

// Each archive cruise takes every step-th source drop and changes its date, position, depth and
// temperatures. All cruises are checked before the first is built. The drop files go under
// line/yymm/, and one index for the whole line lists the drops of all cruises.
std::vector<File> buildArchive(std::span<const Drop> drops, std::string_view sourceCruise,
                               std::span<const ArchiveCruise> cruises) {
    if (!validCruiseName(sourceCruise) || sourceCruise.size() < 3)
        throw Error("source cruise name " + quoted(sourceCruise) +
                    " does not begin with a line of 3 characters");
    if (drops.empty()) throw Error("the source cruise has no drops");
    const std::string line(sourceCruise.substr(0, 3));
    std::set<std::string_view> seen;
    for (const ArchiveCruise& c : cruises) {
        checkArchiveCruise(c, line, sourceCruise, drops.size());
        if (!seen.insert(c.name).second)
            throw Error("archive cruise " + quoted(c.name) + " comes twice");
    }

    const Drop& start = drops.front();
    const chr::sys_days startDay = dayOf(2000 + start.year, start.month, start.day);
    std::vector<File> files;
    std::vector<std::string> index;
    for (const ArchiveCruise& c : cruises) {
        const std::string name(c.name);
        const std::string folder = line + "/" + name.substr(3) + "/";
        // The same number of days is added to every drop, which keeps the spacing of the source.
        // If the source starts on 10 March and the archive cruise on 26 December, a source drop of
        // 12 March falls on 28 December. Times of day stay unchanged.
        const chr::days shift = dayOf(c.year, c.month, c.day) - startDay;
        Noise noise(c.seed);
        int n = 0;
        for (std::size_t k = static_cast<std::size_t>(c.first - 1); k < drops.size();
             k += static_cast<std::size_t>(c.step)) {
            // n counts the drops taken, from 1 without gaps, while k runs over the source. File
            // names have three digits for n.
            if (++n > kMaxDrops)
                throw Error("archive cruise " + quoted(c.name) + ": over 999 drops");
            const Drop& source = drops[k];
            Drop d = source;
            const chr::year_month_day date(dayOf(2000 + source.year, source.month, source.day) +
                                           shift);
            d.year = static_cast<int>(date.year()) % 100;
            d.month = static_cast<int>(static_cast<unsigned>(date.month()));
            d.day = static_cast<int>(static_cast<unsigned>(date.day()));
            d.latitude =
                std::clamp(source.latitude + c.latShift + noise.within(c.jitter), -90000, 90000);
            // Brings the longitude back into 0 to 359999 after the shift. The remainder of a
            // negative number is negative, hence the addition and the second remainder: 100
            // shifted by -300 is -200 and becomes 359800.
            d.longitude =
                ((source.longitude + c.lonShift + noise.within(c.jitter)) % 360000 + 360000) %
                360000;

            std::vector<Level> levels = goodLevels(source);
            // A negative change removes that many levels from the bottom and a positive one adds
            // levels below it.
            const int change = noise.within(c.bottomChange);
            if (change < 0) {
                // A profile of two levels with a change of -3 loses one, so its top level stays.
                const std::size_t lose =
                    std::min(static_cast<std::size_t>(-change), levels.size() - 1);
                levels.resize(levels.size() - lose);
            }
            // Depths have a three-column field in the drop file, so the profile is not extended
            // past 999.
            for (int extra = 0; extra < change && levels.back().depth + 10 <= 999; ++extra) {
                // Go on down as the profile ended, but never warmer and by
                // at most 0.1 degree a level.
                const Level& last = levels.back();
                // If the last two levels are 12400 and 12330 the slope is -70 and the next level
                // gets 12260. A rise of 40 is cut to 0 and a fall of 250 to -100. A single level
                // has no slope and is repeated.
                const int slope =
                    levels.size() < 2 ? 0 : std::clamp(last.temp - levels.end()[-2].temp, -100, 0);
                levels.push_back({last.depth + 10, last.temp + slope, 1, "", 0});
            }
            // With a share of 25 about one drop in 25 is marked. With 0 the test stops early and
            // no random number is drawn.
            const bool unusable = c.unusableOneIn > 0 &&
                                  noise.next() % static_cast<std::uint64_t>(c.unusableOneIn) == 0;
            // The offset is the same for the whole cruise and the noise is drawn for each level.
            // This comes after the extension, so that the slope there is taken from the source's
            // values and not from noise.
            for (Level& level : levels) {
                level.temp += c.tempOffset + noise.within(c.noise);
                // The temperature field of a level line has five columns, which hold -9999 to
                // 99999.
                if (level.temp < -9999 || level.temp > 99999)
                    throw Error(
                        format("archive cruise %s drop %d: temperature %d does not fit "
                               "its field",
                               name.c_str(), n, level.temp));
            }
            // A profile that stops in the mixed layer tells little about
            // the water below; such a record is kept but not offered.
            const bool shallow = levels.back().depth < 100;
            index.push_back(indexRecord(name, n, d, !unusable && !shallow));
            // d gives date, time, position and source number. Its temps still hold the source's
            // values, so the changed profile has to be passed as levels. The "e" and "s" files get
            // the same text, as archive drops carry no marks.
            const std::string contents = dropFile(name, n, d, levels);
            files.push_back({folder + name + format("e.%03d", n), contents});
            files.push_back({folder + name + format("s.%03d", n), contents});
        }
    }
    files.push_back({line + ".dat", crlf(index)});
    std::sort(files.begin(), files.end(),
              [](const File& a, const File& b) { return a.name < b.name; });
    return files;
}

// Works in three passes: check all target paths, remove outdated drop files, then write. A refused
// path therefore leaves the archive untouched.
void writeArchive(std::span<const File> files, const fs::path& folder) {
    try {
        std::set<fs::path> wanted;
        std::set<std::string> lines;  // only these lines' folders are tidied
        for (const File& f : files) {
            // Normalising first resolves inner "..", so a path that climbs out, such as a/../../b,
            // shows it by starting with "..". The test for empty must come first because the last
            // one reads the first component.
            const fs::path relative = fs::path(f.name).lexically_normal();
            if (relative.empty() || relative.is_absolute() || *relative.begin() == "..")
                throw Error("archive file " + quoted(std::string_view(f.name)) +
                            " lies outside the archive");
            if (linkOnTheWay(folder, relative))
                throw Error("a link on the way to " + (folder / relative).string() +
                            "; not writing through it");
            wanted.insert(relative);
            // Drop files have three components, line/yymm/name, and the index has one. Only the
            // former name a line whose folder is to be tidied.
            if (std::distance(relative.begin(), relative.end()) == 3)
                lines.insert(relative.begin()->string());
        }
        fs::create_directories(folder);
        // Earlier drop files of the lines written: <line>/<yymm>/<line><yymm>[es].NNN.
        for (const std::string& line : lines) {
            const fs::path lineDir = folder / line;
            // A line folder that does not exist yet has nothing to tidy, and a link in its place
            // is not followed.
            if (!fs::is_directory(fs::symlink_status(lineDir))) continue;
            for (const fs::directory_entry& monthDir : fs::directory_iterator(lineDir)) {
                const std::string yymm = monthDir.path().filename().string();
                if (!fs::is_directory(monthDir.symlink_status()) || yymm.size() != 4 ||
                    !allDigits(yymm))
                    continue;
                for (const fs::directory_entry& entry : fs::directory_iterator(monthDir.path())) {
                    const std::string name = entry.path().filename().string();
                    // Removes a file only if its name fits the folder it lies in and this run does
                    // not write it. Other files a user keeps there stay.
                    if (isDropFileName(name, line + yymm) &&
                        !wanted.contains(fs::path(line) / yymm / name))
                        fs::remove(entry.path());
                }
                // A month whose cruise is no longer made disappears once its last file is gone. A
                // folder still holding anything stays.
                if (fs::is_empty(monthDir.path())) fs::remove(monthDir.path());
            }
        }
        for (const File& f : files) {
            const fs::path path = folder / fs::path(f.name).lexically_normal();
            fs::create_directories(path.parent_path());
            std::ofstream out(path, std::ios::binary | std::ios::trunc);
            out.write(f.contents.data(), static_cast<std::streamsize>(f.contents.size()));
            // Closing writes out what is still buffered, so a full disk shows in the stream's
            // state before it is tested.
            out.close();
            if (!out) throw Error("cannot write " + path.string());
        }
    } catch (const fs::filesystem_error& e) {
        throw Error(e.what());
    }
}

// Takes the file name up to its first dot and drops a single letter that follows a digit:
// p131903a.txt gives p131903, while cruise.txt gives cruise. The result is not checked here;
// buildCruise and buildArchive refuse an unsuitable one.
std::string cruiseNameFrom(const fs::path& input) {
    std::string stem = input.filename().string();
    stem = stem.substr(0, stem.find('.'));
    if (stem.size() >= 2 && std::isalpha(static_cast<unsigned char>(stem.back())) &&
        std::isdigit(static_cast<unsigned char>(stem[stem.size() - 2])))
        stem.pop_back();
    return stem;
}

void writeCruise(std::span<const File> files, std::string_view cruise, const fs::path& folder) {
    try {
        fs::create_directories(folder);
        std::set<std::string> names;
        for (const File& f : files) names.insert(f.name);
        for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
            const std::string name = entry.path().filename().string();
            if (isDropFileName(name, cruise) && !names.contains(name)) fs::remove(entry.path());
        }
    } catch (const fs::filesystem_error& e) {
        throw Error(e.what());
    }
    for (const File& f : files) {
        const fs::path path = folder / f.name;
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(f.contents.data(), static_cast<std::streamsize>(f.contents.size()));
        out.close();
        if (!out) throw Error("cannot write " + path.string());
    }
}

// Returns the names of the folders copied, cruises in sorted order and then the archive if there
// is one. Cruise folders are refreshed file by file, while the archive is replaced as a whole.
std::vector<std::string> layoutDrives(const fs::path& sampleDir, const fs::path& drivesDir) {
    try {
        if (!fs::is_directory(sampleDir))
            throw Error("sample folder " + sampleDir.string() + " not found");
        std::vector<fs::path> cruises;
        for (const fs::directory_entry& entry : fs::directory_iterator(sampleDir))
            if (entry.is_directory() && fs::is_regular_file(entry.path() / "control.dat"))
                cruises.push_back(entry.path());
        if (cruises.empty())
            throw Error("no cruise folder (a folder holding control.dat) in " + sampleDir.string());
        std::sort(cruises.begin(), cruises.end());

        const std::string archiveName(kArchiveFolder);
        const fs::path archive = sampleDir / archiveName;
        // This has to come before is_directory, which follows links and would accept one that
        // points to a folder.
        if (fs::is_symlink(archive))
            throw Error(archive.string() + " is a link; not copying through it");
        const bool withArchive = fs::is_directory(archive);

        // Every check comes before the first copy, so a refusal writes nothing.
        const fs::path drives = fs::weakly_canonical(fs::absolute(drivesDir));
        std::vector<fs::path> sources = cruises;
        if (withArchive) sources.push_back(archive);
        for (const fs::path& source : sources)
            if (within(drives, fs::canonical(source)))
                throw Error("drive folder " + drivesDir.string() + " lies inside " +
                            source.string());
        const fs::path c = drivesDir / "c";
        // A link here would make the refresh below write or delete where it points.
        if (fs::is_symlink(c)) throw Error(c.string() + " is a link; not writing through it");
        // The cruise copies are refreshed in place: a viewer may still run
        // there, writing its logs, and what a user left there stays.
        for (const fs::path& cruise : cruises) {
            const fs::path copy = c / cruise.filename();
            if (fs::is_symlink(copy))
                throw Error(copy.string() + " is a link; not writing through it");
            if (fs::exists(copy) && !fs::is_directory(copy))
                throw Error(copy.string() + " is not a folder");
            // A folder where a file should go would make the rename fail halfway through the
            // copying, so it is looked for here.
            for (const fs::path& file : sampleFiles(cruise))
                if (fs::is_directory(fs::symlink_status(copy / file.filename())))
                    throw Error((copy / file.filename()).string() + " is a folder");
        }
        fs::create_directories(c);

        std::vector<std::string> names;
        for (const fs::path& cruise : cruises) {
            const std::string name = cruise.filename().string();
            fs::create_directory(c / name);
            for (const fs::path& file : sampleFiles(cruise)) {
                // Each file is written aside and renamed over the old one,
                // which replaces a link there instead of writing through it.
                const fs::path target = c / name / file.filename();
                const fs::path fresh = c / name / ("." + file.filename().string() + ".new");
                // An interrupted run can leave this file behind, and copy_file throws if its
                // target exists.
                fs::remove(fresh);
                fs::copy_file(file, fresh);
                // The new file lies in the same folder as the old one, so the rename replaces it
                // in one step and a reader sees either the old or the new content, not a part.
                fs::rename(fresh, target);
            }
            names.push_back(name);
        }
        if (withArchive) {
            const fs::path fresh = c / ("." + archiveName + ".new");
            fs::remove_all(fresh);
            copyTree(archive, fresh);
            // The old archive goes only after the new one has been copied completely. It must go
            // before the rename, which cannot replace a folder that holds files. remove_all takes
            // away a link itself and not what it points to.
            fs::remove_all(c / archiveName);
            fs::rename(fresh, c / archiveName);
            names.push_back(archiveName);
        }
        return names;
    } catch (const fs::filesystem_error& e) {
        throw Error(e.what());
    }
}

// Returns 0 on success or when help is asked for, 1 when the job fails and 2 for a wrong command
// line. Help goes to out, while usage after a mistake goes to err.
int run(std::span<const std::string_view> args, const Defaults& defaults, std::ostream& out,
        std::ostream& err) {
    if (!args.empty() && (args[0] == "-h" || args[0] == "--help" || args[0] == "help")) {
        out << kUsage;
        return 0;
    }
    if (args.empty() || (args[0] != "convert" && args[0] != "drives" && args[0] != "archive")) {
        err << kUsage;
        return 2;
    }
    // The option counts only directly after convert. Anywhere else it is an argument beginning
    // with "-", which the check below refuses.
    const bool plain = args[0] == "convert" && args.size() > 1 && args[1] == "--plain";
    const std::span<const std::string_view> given = args.subspan(plain ? 2 : 1);
    if (given.size() > 2 || std::any_of(given.begin(), given.end(),
                                        [](std::string_view a) { return a.starts_with("-"); })) {
        err << kUsage;
        return 2;
    }
    // k counts from 1, and an argument left out falls back to its default. The first is the input
    // file, or the sample folder for drives; the second is the folder written to.
    const auto arg = [&](std::size_t k, const fs::path& fallback) {
        return given.size() > k - 1 ? fs::path(given[k - 1]) : fallback;
    };
    try {
        if (args[0] == "drives") {
            const fs::path drives = arg(2, defaults.drivesDir);
            for (const std::string& name : layoutDrives(arg(1, defaults.sampleDir), drives))
                out << "drive C: " << (drives / "c" / name).string() << '\n';
            return 0;
        }
        const fs::path input = arg(1, defaults.input);
        const std::vector<Drop> drops = readSource(input);
        // The cruise name comes from the name of the input file, since its content holds none.
        // Renaming the input therefore renames the output folder and its files.
        const std::string cruise = cruiseNameFrom(input);
        if (args[0] == "archive") {
            const std::span<const ArchiveCruise> cruises = archiveCruises();
            const std::vector<File> files = buildArchive(drops, cruise, cruises);
            const fs::path folder = arg(2, defaults.sampleDir) / std::string(kArchiveFolder);
            writeArchive(files, folder);
            out << "wrote " << files.size() << " files (" << cruises.size()
                << " archive cruises) to " << folder.string() << '\n';
            return 0;
        }
        // All texts are built before writeCruise runs, so a mark that does not fit or a bad name
        // leaves an existing folder as it was.
        const std::vector<File> files =
            buildCruise(drops, cruise, plain ? std::span<const Mark>{} : demoMarks());
        const fs::path folder = arg(2, defaults.sampleDir) / cruise;
        writeCruise(files, cruise, folder);
        out << "wrote " << files.size() << " files (" << drops.size() << " drops) to "
            << folder.string() << '\n';
        return 0;
    } catch (const Error& e) {
        err << "xbtsample: " << e.what() << '\n';
        return 1;
    }
}

}  // namespace xbtsample
