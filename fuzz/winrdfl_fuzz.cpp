// The drop-file reader on arbitrary bytes. The first byte picks the name the
// file is read under (a cruise file with its name offset len_f1, an archive
// path with offset 31, a full 120-character f1, a name that ends before its
// number); the rest is the file, read both ways the program can meet it:
// through a stream in chunks, as from a file, and as bytes in memory. The two
// readings must agree, and the profile keep to its limits.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "marlek/winrdfl.h"

namespace {

using marlek::fuzz::require;

struct NameCase {
    std::string name;
    int offset;
};

const NameCase& nameCase(std::uint8_t pick) {
    static const NameCase cases[] = {
        {"e.007", 0},
        {"p131903e.042", 7},
        {"c:\\xbt-archive\\i15\\9911\\i159911s.012", 31},
        // f1 at its full width: a data directory of 108 characters and a
        // cruise name of 7, the number in columns 118 to 120.
        {"d:\\" + std::string(104, 'x') + "\\p131903s.999", 115},
        // Shorter than its offset says: the label must not read past it.
        {"p131903e.0", 7},
    };
    return cases[pick % std::size(cases)];
}

bool sameBits(float a, float b) {
    return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}

bool same(const marlek::drop_profile& a, const marlek::drop_profile& b) {
    if (a.count != b.count || a.status != b.status || a.header.view() != b.header.view() ||
        a.label.view() != b.label.view())
        return false;
    for (int j = 1; j <= a.count; ++j) {
        const auto &x = a.levels, &y = b.levels;
        if (!sameBits(x.depth(j), y.depth(j)) || !sameBits(x.temperature(j), y.temperature(j)) ||
            !sameBits(x.temperature2(j), y.temperature2(j)) ||
            x.level_class(j) != y.level_class(j) ||
            x.level_flag(j).view() != y.level_flag(j).view())
            return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const NameCase& name = nameCase(data[0]);
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    // 20 kB each: kept between runs rather than on the stack, and started
    // afresh, as a caller's profile of no earlier read.
    static marlek::drop_profile fromStream, fromBytes;
    static const marlek::drop_profile fresh{};
    fromStream = fresh;
    fromBytes = fresh;

    marlek::TextReader stream = marlek::fuzz::streamReader(bytes);
    marlek::winrdfl(stream, name.name, fromStream, name.offset);
    marlek::TextReader memory = marlek::TextReader::fromBytes(bytes);
    marlek::winrdfl(memory, name.name, fromBytes, name.offset);

    const marlek::drop_profile& p = fromStream;
    require(p.count >= 0 && p.count <= marlek::kMaxLevels);
    require(p.status == marlek::kReadOk || p.status == marlek::kReadHeaderEnded ||
            p.status == marlek::kReadFailed);
    require(p.status == marlek::kReadOk || (p.count == 0 && p.label.view().substr(4, 2) == "no"));
    require(same(fromStream, fromBytes));
    return 0;
}
