// Drop files: two header lines, then one fixed-column line per level.
#pragma once

#include <string_view>

#include "subroutines/textfile.h"
#include "types.h"
#include "wkit/files.h"

namespace marlek {

// Reads the drop file called name (f1 or a 36-character archive path, its
// trailing blanks not part of the name) into profile, with its read status
// and label positions 5 to 9. name_offset: the characters of name before
// its kind letter (len_f1, or 31 for an archive path).
void winrdfl(const wkit::Files& files, std::string_view name, drop_profile& profile,
             int name_offset);

// The same on a reader already opened: a file, or bytes in memory; name
// gives only the label.
void winrdfl(TextReader& in, std::string_view name, drop_profile& profile, int name_offset);

}  // namespace marlek
