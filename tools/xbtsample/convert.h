// xbtsample: turns a cruise of 10 m-binned XBT profiles (the SIO exchange
// layout: a count line, then per drop a header and 90 temperatures) into the
// viewer's cruise folder, makes an archive of cruises from it for the buddy
// search, and lays out the drive folder the viewer runs on.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <ostream>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace xbtsample {

inline constexpr int kBins = 90;
inline constexpr int kNoData = -999;
inline constexpr int kMaxDrops = 999;     // three-digit drop numbers and file extensions
inline constexpr int kMaxCruiseName = 7;  // <cruise>e.NNN must stay an 8.3 name
// The viewer looks for the archive in this folder at the root of a drive.
inline constexpr std::string_view kArchiveFolder = "xbt-archive";

// Depth in metres of bin k (0-based): the centre of its 10 m layer, since a
// bin value is the layer's average.
constexpr int binDepth(int k) {
    return 10 * k + 5;
}

// Bad input or a failed file operation; the message is meant for the user.
class Error : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

struct Drop {
    int source = 0;                    // drop number as the source file gives it
    int latitude = 0;                  // thousandths of a degree north
    int longitude = 0;                 // thousandths of a degree east, 0..360 degrees
    int day = 0, month = 0, year = 0;  // year in two digits, as given
    int hour = 0, minute = 0, second = 0;
    std::array<int, kBins> temps{};  // thousandths of a degree Celsius, or kNoData
};

// One drop header: "latitude longitude dd/mm/yy hh:mm:ss drop".
Drop parseHeader(std::string_view line);

// A whole source file; errors name the line they stop at.
std::vector<Drop> parseSource(std::string_view text);

// A demonstration mark on the edited file of one drop: the levels whose depth
// lies in [top, bottom] take the class (0 keeps it) and the flag (empty keeps
// it); class-5 levels carry a second temperature, measured + secondOffset.
struct Mark {
    int drop;  // 1-based position in the cruise
    int top, bottom;
    int levelClass;
    std::string_view flag;
    int secondOffset;  // thousandths of a degree
};

// The marks of the committed sample.
std::span<const Mark> demoMarks();

struct File {
    std::string name;
    std::string contents;
    bool operator==(const File&) const = default;
};

// The files of the cruise folder in name order, every line ending in CR LF.
// Throws for a cruise name that can't name the files, or a mark that hits no level.
std::vector<File> buildCruise(std::span<const Drop> drops, std::string_view cruise,
                              std::span<const Mark> marks);

// "p131903a.10" -> "p131903": the name before the first dot, less the
// trailing version letter.
std::string cruiseNameFrom(const std::filesystem::path& input);

// Writes files into folder (created if needed); earlier drop files of the
// cruise that are not among them are removed, anything else there is kept.
void writeCruise(std::span<const File> files, std::string_view cruise,
                 const std::filesystem::path& folder);

// Copies every cruise folder of sampleDir (a folder holding control.dat) to
// drivesDir/c/<cruise>, writing each of its files anew and leaving anything
// else there (the viewer's logs) as it is, and sampleDir/xbt-archive, when
// there is one, to drivesDir/c/xbt-archive, replacing an earlier copy. Links
// in the sample are not followed, nor links in the copy written through.
// Returns the names of the folders copied, cruises first.
std::vector<std::string> layoutDrives(const std::filesystem::path& sampleDir,
                                      const std::filesystem::path& drivesDir);

// An archived cruise made from the sample cruise, since no second crossing of
// the line is at hand: its own dates, a shifted track, a warmer or colder
// ocean and a little noise, so that the viewer's buddy search has something
// to find. Made, not measured.
struct ArchiveCruise {
    std::string_view name;   // line (3), two-digit year and month of the first drop
    int year, month, day;    // date of the first drop; the others keep their spacing
    int first, step;         // source drops first, first + step, ... (1-based)
    int latShift, lonShift;  // thousandths of a degree, the same for every drop
    int jitter;              // thousandths of a degree; each drop moves by up to this more
    int tempOffset;          // thousandths of a degree Celsius, on every level
    int noise;               // thousandths of a degree Celsius; each level moves by up to this
    int bottomChange;        // levels; each drop loses or gains up to this many at its bottom
    int unusableOneIn;       // about one record in this many is marked not usable
    std::uint64_t seed;
};

// The archive cruises of the committed sample.
std::span<const ArchiveCruise> archiveCruises();

// A deterministic generator whose sequence does not depend on the standard
// library, so that the committed archive can be made again anywhere.
class Noise {
  public:
    explicit Noise(std::uint64_t seed) : state_(seed) {}
    std::uint64_t next();
    // A whole number from -limit to limit; limit >= 0.
    int within(int limit);

  private:
    std::uint64_t state_;
};

// One record of an archive index, 43 columns: cruise name, drop, day, month,
// two-digit year, hour, latitude and longitude with a written decimal point,
// usable flag.
std::string indexRecord(std::string_view cruise, int drop, const Drop& d, bool usable);

// The files of an archive folder (paths relative to it, '/'-separated, in
// name order): the index "<line>.dat" and the drop files
// "<line>/<yymm>/<cruise>e.NNN" and "...s.NNN", made from the drops of the
// source cruise. Throws for a cruise that does not fit the source.
std::vector<File> buildArchive(std::span<const Drop> drops, std::string_view sourceCruise,
                               std::span<const ArchiveCruise> cruises);

// Writes files into folder (created if needed); earlier drop files in the
// <line>/<yymm> folders of the lines written that are not among them are
// removed, with their folder when it is left empty; anything else is kept.
// Refuses to write through a link.
void writeArchive(std::span<const File> files, const std::filesystem::path& folder);

struct Defaults {
    std::filesystem::path input, sampleDir, drivesDir;
};

// The command line without the program name; returns the exit code.
int run(std::span<const std::string_view> args, const Defaults& defaults, std::ostream& out,
        std::ostream& err);

}  // namespace xbtsample
