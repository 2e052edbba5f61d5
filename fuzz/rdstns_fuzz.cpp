// The station-list reader on arbitrary bytes, read both ways the program can
// meet them: through a stream in chunks, as from a file, and as bytes in
// memory. The two readings must agree, and the count stay within the table.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz_support.h"
#include "marlek/rdstns.h"

namespace {

using marlek::fuzz::require;

bool same(const marlek::station& a, const marlek::station& b) {
    return a.drop == b.drop && a.month == b.month && a.year == b.year &&
           std::bit_cast<std::uint32_t>(a.lat) == std::bit_cast<std::uint32_t>(b.lat) &&
           std::bit_cast<std::uint32_t>(a.lon) == std::bit_cast<std::uint32_t>(b.lon) &&
           a.type == b.type;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    // 24 kB each: kept between runs rather than on the stack.
    static marlek::station_table fromStream, fromBytes;

    marlek::TextReader stream = marlek::fuzz::streamReader(bytes);
    marlek::rdstns(stream, fromStream);
    marlek::TextReader memory = marlek::TextReader::fromBytes(bytes);
    marlek::rdstns(memory, fromBytes);

    require(fromStream.count >= 0 && fromStream.count <= marlek::kMaxStations);
    require(fromStream.count == fromBytes.count);
    for (int n = 1; n <= fromStream.count; ++n) {
        require(same(fromStream.entry(n), fromBytes.entry(n)));
        require(fromStream.entry(n).type != -1);
    }
    return 0;
}
