// The drop number in a drop-file name.
#pragma once

#include "subroutines/ftext.h"

namespace marlek {

// Writes the drop number into positions len_f1+3 to len_f1+5 of f1 as three
// digits with leading zeros: "000", then the number right-aligned over it.
// A number outside 1 to 999 leaves "000", so that no write goes past the
// three positions.
void putDropNumber(Text120& f1, int len_f1, int number);

}  // namespace marlek
