// A cruise of two drops with a small archive of line p13 on drive C:, for
// end-to-end runs of the Buddies command and of buddy mode. With the
// default criteria the search for drop 1 finds two buddies, drops 5 and 6
// of cruise p130611 (folder 0611).
#pragma once

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "testsupport/cruise.h"
#include "testsupport/scriptrun.h"

namespace testsupport {

// Drops 1 and 2 of the cruise, in March 2019 near 21.3 S 178.0 E.
inline constexpr const char* kBuddyStations =
    "   1     1         3 03 19  4  5  6   -21337   177954  12   34    56\r\n"
    "   2     1         3 03 19  4  5  6   -21500   178000  12   34    56\r\n";

// A drop file of the given level lines.
inline std::string dropFile(const std::vector<std::string>& levels) {
    std::string text = "header line one\r\nheader line two\r\n";
    for (const auto& l : levels) text += l + "\r\n";
    return text;
}

// One archive index record in its columns.
inline std::string indexRecord(const char* cruise, int number, int month, double lat, double lon,
                               int usable) {
    char line[64];
    std::snprintf(line, sizeof line, "%-7s %3d %2d %2d %2d %2d %8.3f%8.3f %2d\r\n", cruise, number,
                  1, month, 4, 5, lat, lon, usable);
    return line;
}

class BuddyCruise : public ScriptRun {
  protected:
    void SetUp() override {
        ScriptRun::SetUp();
        write("control.dat", kCruiseControl);
        write("stations.dat", kBuddyStations);
        write("p131903e.001", dropFile({"  5 27123 1", " 15 26500 1", " 25 20250 1"}));
        write("p131903s.001", dropFile({"  5 27100 1", " 15 26400 1", " 25 20200 1"}));
        write("p131903e.002", dropFile({"  5 27000 1", " 15 26000 1"}));
        // Two buddies near drop 1; the cruise's own drop, an unusable one and
        // one too far south are none.
        archive("p13.dat", indexRecord("p130611", 5, 6, -21.000, 178.000, 1) +
                               indexRecord("p131903", 1, 3, -21.337, 177.954, 1) +
                               indexRecord("p130611", 6, 6, -21.500, 177.500, 1) +
                               indexRecord("p130611", 7, 6, -21.400, 177.900, 0) +
                               indexRecord("p131512", 12, 12, -23.000, 178.000, 1));
        const std::string folder = "p13/0611/";
        archive(folder + "p130611e.005", dropFile({"  5 26000 1", " 15 25000 1", " 25 20000 1"}));
        archive(folder + "p130611e.006", dropFile({"  5 28000 1", " 15 27000 1", " 25 22000 1"}));
        archive(folder + "p130611s.005", dropFile({"  5 26500 1", " 15 25500 1"}));
        archive(folder + "p130611s.006", dropFile({"  5 28500 1", " 15 27500 1"}));
    }

    void archive(const std::string& name, const std::string& text, const char* drive = "c") {
        const std::filesystem::path path = drives() / drive / "xbt-archive" / name;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }

    // Each dump of the transcript, from its units line to the next.
    static std::vector<std::string> dumps(const std::string& out) {
        std::vector<std::string> found;
        for (std::size_t at = out.find("\nunits "); at != std::string::npos;) {
            const std::size_t next = out.find("\nunits ", at + 1);
            found.push_back(out.substr(at, next - at));
            at = next;
        }
        return found;
    }

    // The lines of the transcript's last plot that start with prefix.
    static std::vector<std::string> lastPlot(const std::string& out, const std::string& prefix) {
        std::vector<std::string> found;
        for (const auto& l : lines(out.substr(out.rfind("\nunits "))))
            if (l.rfind(prefix, 0) == 0) found.push_back(l);
        return found;
    }
};

}  // namespace testsupport
