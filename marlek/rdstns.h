// The station list "stations.dat": one fixed-column line per drop.
#pragma once

#include "subroutines/ftext.h"
#include "subroutines/textfile.h"
#include "types.h"
#include "wkit/files.h"

namespace marlek {

// Reads the list at astations (trailing blanks are not part of the name)
// into the table; a file that cannot be opened leaves the count 0.
void rdstns(const wkit::Files& files, const Text120& astations, station_table& stations);

// The same on a reader already opened: a file, or bytes in memory.
void rdstns(TextReader& in, station_table& stations);

}  // namespace marlek
