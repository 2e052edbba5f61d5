// xbtsample: turns a cruise of 10 m-binned XBT profiles (the SIO exchange
// layout: a count line, then per drop a header and 90 temperatures) into the
// viewer's cruise folder, and lays out the drive folder the viewer runs on.
#pragma once

#include <array>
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
// drivesDir/c/<cruise>, replacing an earlier copy. Returns the cruise names.
std::vector<std::string> layoutDrives(const std::filesystem::path& sampleDir,
                                      const std::filesystem::path& drivesDir);

struct Defaults {
    std::filesystem::path input, sampleDir, drivesDir;
};

// The command line without the program name; returns the exit code.
int run(std::span<const std::string_view> args, const Defaults& defaults, std::ostream& out,
        std::ostream& err);

}  // namespace xbtsample
