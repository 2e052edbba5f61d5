/*
 * Overwrites three characters of a name with a drop number, zero-padded.
 */
#include "dropname.h"

#include <cstddef>

namespace marlek {

void putDropNumber(Text120& f1, int len_f1, int number) {
    if (len_f1 < 0) return;
    const auto first = static_cast<std::size_t>(len_f1) + 3;
    f1.put(first, "000");
    if (number < 1 || number > 999) return;
    // 42 sets '2', then '4', and the first '0' stays.
    for (std::size_t pos = first + 2; number > 0; --pos, number /= 10)
        f1.set(pos, static_cast<char>('0' + number % 10));
}

}  // namespace marlek
