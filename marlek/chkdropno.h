// The drop number typed into the New command's dialog: checked, then written
// into the drop-file name.
#pragma once

#include <string_view>

#include "subroutines/ftext.h"
#include "wkit/kit.h"

namespace marlek {

// A decimal field of text, positions start to start+length-1 (counted from
// 1), to a number: an optional leading "-", an integer part, an optional "."
// and decimals; a blank inside the field counts as the digit 0. No error is
// reported; whatever the field holds gives some value.
void ch2real(std::string_view text, int start, int length, float& value);

// Accepts a typed drop number of one to three digits from 1 to 999, nothing
// else in front of its trailing blanks. On acceptance idrop becomes the
// number, positions len_f1+3 to len_f1+5 of f1 hold it as three digits and
// ireturn is 0. On refusal the user is told in a message box, f1 and idrop
// are left as they were and ireturn is 1.
void chkdropno(wkit::Kit& kit, Text120& f1, int len_f1, const Text120& typed, int& idrop,
               int& ireturn);

// The message box of a refused drop number.
void refuseDropNumber(wkit::Kit& kit);

}  // namespace marlek
