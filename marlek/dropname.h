// The drop number in a drop-file name.
#pragma once

#include <cstddef>

#include "subroutines/ftext.h"

namespace marlek {

// Writes the drop number into positions offset+3 to offset+5 of name (f1
// with len_f1, or an archive path with 31) as three digits with leading
// zeros: "000", then the number right-aligned over it. A number outside 1 to
// 999 leaves "000", so that no write goes past the three positions.
template <std::size_t N>
void putDropNumber(FixedText<N>& name, int offset, int number) {
    if (offset < 0) return;
    const auto first = static_cast<std::size_t>(offset) + 3;
    name.put(first, "000");
    if (number < 1 || number > 999) return;
    for (std::size_t pos = first + 2; number > 0; --pos, number /= 10)
        name.set(pos, static_cast<char>('0' + number % 10));
}

}  // namespace marlek
