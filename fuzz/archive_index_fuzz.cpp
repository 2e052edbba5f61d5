// The archive-index reader on arbitrary bytes, read both ways the program can
// meet them: through a stream in chunks, as from a file, and as bytes in
// memory. The two readings must agree and keep only what may be a buddy;
// then the buddy tests run over the candidates under a few sets of criteria,
// and the buddy list must hold what the tests let pass, within its bounds.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz_support.h"
#include "marlek/buddies.h"

namespace {

using marlek::fuzz::require;

bool same(const marlek::buddy_candidate& a, const marlek::buddy_candidate& b) {
    return a.cruise == b.cruise && a.drop == b.drop && a.month == b.month &&
           std::bit_cast<std::uint32_t>(a.lat) == std::bit_cast<std::uint32_t>(b.lat) &&
           std::bit_cast<std::uint32_t>(a.lon) == std::bit_cast<std::uint32_t>(b.lon) &&
           a.year == b.year && a.usable == b.usable;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

marlek::buddy_search criteria(int mode, float alat, float alon, int imonth, int iyear) {
    marlek::buddy_search s;
    s.imode = mode;
    s.alat = alat;
    s.alon = alon;
    s.imonth = imonth;
    s.iyear = iyear;
    return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    // 16 MB each, as the program keeps them: taken once, cleared per input.
    static marlek::candidate_table fromStream, fromBytes;
    static marlek::buddy_list list;
    const marlek::FixedText<7> own("p080612");

    fromStream.rows.clear();
    fromBytes.rows.clear();
    int streamCounter = 1, bytesCounter = 1;
    marlek::TextReader stream = marlek::fuzz::streamReader(bytes);
    marlek::readArchiveIndex(stream, own, fromStream, streamCounter);
    marlek::TextReader memory = marlek::TextReader::fromBytes(bytes);
    marlek::readArchiveIndex(memory, own, fromBytes, bytesCounter);

    require(streamCounter == bytesCounter);
    require(fromStream.rows.size() == fromBytes.rows.size());
    require(fromBytes.rows.size() <= static_cast<std::size_t>(bytesCounter - 1));
    for (std::size_t i = 0; i < fromBytes.rows.size(); ++i) {
        const marlek::buddy_candidate& c = fromBytes.rows[i];
        require(same(c, fromStream.rows[i]));
        require(c.usable == 1);
        require(!(c.cruise == own));
        for (std::size_t pos = 4; pos <= 7; ++pos) require(isDigit(c.cruise.at(pos)));
        require(c.year >= 1981 && c.year <= 2080);
    }

    const marlek::buddy_search sets[] = {
        criteria(2, 1.0F, 1.0F, 2, 0),
        criteria(1, 10.0F, 10.0F, 1, 5),
        criteria(1, 400.0F, 400.0F, 0, 0),  // every position
        criteria(1, 400.0F, 400.0F, 2'000'000'000, 100),
        criteria(2, -999.0F, 1.0F, -999, -999),
    };
    marlek::buddy_entry& compared = list.entry(1);
    compared.lat = 20.0F;
    compared.lon = -150.0F;
    compared.month = 12;
    compared.year = 6;
    const marlek::buddy_reference ref = marlek::referenceOf(list);
    for (const marlek::buddy_search& s : sets) {
        const int count = marlek::collectBuddies(fromBytes, s, 'C', list);
        require(count == list.count);
        require(count >= 1 && count <= marlek::kMaxBuddyEntries);
        int passing = 0;
        for (const marlek::buddy_candidate& c : fromBytes.rows)
            if (marlek::passesTests(c, ref, s)) ++passing;
        require(count - 1 == (passing < marlek::kMaxBuddies ? passing : marlek::kMaxBuddies));
        for (int n = 2; n <= count; ++n) {
            const marlek::buddy_entry& e = list.entry(n);
            require(e.year >= 0 && e.year <= 99);
            require(e.apath.sub(1, 15) == "C:\\xbt-archive\\");
            require(e.apath.at(19) == '\\' && e.apath.at(24) == '\\');
            require(e.apath.sub(20, 4) == e.cruise.sub(4, 4));
            require(e.apath.sub(25, 7) == e.cruise.view());
            // The file letter, "." and the drop number are not the search's.
            require(e.apath.sub(32, 5) == "e.000");
        }
    }
    return 0;
}
