// The directory-pointer file "zeqdir.txt": where the data directory lies.
#pragma once

#include "ftext.h"
#include "ierror.h"
#include "textfile.h"
#include "wkit/files.h"

namespace marlek {

// Reads the pointer file at its first place, then its second; returns the
// data directory (ended by "\") and its length, or blanks and 0. Sets flags
// 7 and 17.
void getdir(const wkit::Files& files, Text120& adir, int& len_adir, ErrorFlags& ierror);

// The same on readers already opened for the two places: files, or bytes in
// memory. The second is read only when the first gives no line; a reader
// that is not open is a file that could not be opened.
void getdir(TextReader& first, TextReader& second, Text120& adir, int& len_adir,
            ErrorFlags& ierror);

}  // namespace marlek
