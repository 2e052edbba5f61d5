#include "rdstns.h"

#include <cstdint>
#include <string_view>

#include "subroutines/numfield.h"

namespace marlek {
namespace {

// The fields of one line, in column order. The fields that are not kept
// must still hold numbers: false when any number field is unreadable.
bool readStation(std::string_view line, station& row) {
    std::int32_t unused = 0;
    return readIntField(line, 2, 3, row.drop) && readIntField(line, 9, 2, row.type) &&
           readIntField(line, 19, 2, unused) && readIntField(line, 22, 2, row.month) &&
           readIntField(line, 25, 2, row.year) && readIntField(line, 28, 2, unused) &&
           readIntField(line, 31, 2, unused) && readIntField(line, 34, 2, unused) &&
           readRealField(line, 36, 9, 3, row.lat) && readRealField(line, 45, 9, 3, row.lon) &&
           readIntField(line, 54, 4, unused) && readIntField(line, 58, 5, unused) &&
           readIntField(line, 63, 6, unused);
}

}  // namespace

void rdstns(const wkit::Files& files, const Text120& astations, station_table& stations) {
    TextReader in(files, astations.trimmed());
    rdstns(in, stations);
}

void rdstns(TextReader& in, station_table& stations) {
    stations.count = 0;
    if (in.isOpen()) {
        std::string_view line;
        while (stations.count < kMaxStations && in.next(line) == LineStatus::ok) {
            // A row is stored only when its whole line reads: the line that
            // ends the list leaves nothing behind.
            station row;
            if (!readStation(line, row)) break;
            if (row.type == -1) row.type = 0;
            stations.entry(++stations.count) = row;
        }
        in.close();
    }
    // Drop numbers above the count may still be asked for (New, Buddies):
    // they must find zeros, not the rows of a longer list read before.
    for (int n = stations.count + 1; n <= kMaxStations; ++n) stations.entry(n) = station{};
}

}  // namespace marlek
