// The control-file reader on arbitrary bytes, in whichever layout their first
// line calls for, read both ways the program can meet them: through a stream
// in chunks, as from a file, and as bytes in memory. The two readings must
// agree, trace included (the main log is kept in memory), and the result
// hold to its promises: a cruise name of at most 8 characters (7 from the
// labelled layout), the flags within their values, the launcher sequence's
// entries 7 to 12 as each layout leaves them, and the four closing trace
// lines after every reading.
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "rdcntrl/rdcntrl.h"

namespace {

using marlek::fuzz::require;

// What a reading fills, from the zeros of program start.
struct Result {
    marlek::ErrorFlags ierror;
    int len_acruise = 0;
    marlek::FixedText<8> acruise;
    std::array<int, 12> lseq{};
    std::array<float, 12> reals{};  // xmaxspd, deadmin ... dtmx700, tm_pl_mn, tm_pl_mx
    int ichkprofdepth = 0;
    std::string log;
};

Result read(marlek::TextReader& in) {
    Result r;
    auto* trace = new std::ostringstream;
    marlek::LogFile log{std::unique_ptr<std::ostream>(trace)};
    auto& v = r.reals;
    marlek::rdcntrl(in, r.ierror, r.len_acruise, r.acruise, v[0], r.lseq, v[1], v[2], v[3], v[4],
                    v[5], v[6], v[7], v[8], v[9], v[10], v[11], log, r.ichkprofdepth);
    r.log = trace->str();
    return r;
}

bool same(const Result& a, const Result& b) {
    for (int n = 1; n <= 40; ++n)
        if (a.ierror(n) != b.ierror(n)) return false;
    for (std::size_t i = 0; i < a.reals.size(); ++i)
        if (std::bit_cast<std::uint32_t>(a.reals[i]) != std::bit_cast<std::uint32_t>(b.reals[i]))
            return false;
    // Only the first len_acruise characters of the name are the reading's.
    const auto n = static_cast<std::size_t>(a.len_acruise);
    return a.len_acruise == b.len_acruise &&
           a.acruise.view().substr(0, n) == b.acruise.view().substr(0, n) && a.lseq == b.lseq &&
           a.ichkprofdepth == b.ichkprofdepth && a.log == b.log;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    marlek::TextReader stream = marlek::fuzz::streamReader(bytes);
    const Result s = read(stream);
    marlek::TextReader memory = marlek::TextReader::fromBytes(bytes);
    const Result b = read(memory);

    const bool labelled = bytes.starts_with("Ship Name =");
    require(s.ierror(15) == 0);  // the reader was open
    require(s.ierror(16) == 0 || s.ierror(16) == 1);
    require(s.ierror(33) == 0 || s.ierror(33) == 6);
    require(s.len_acruise >= 0 && s.len_acruise <= (labelled ? 7 : 8));
    if (s.ierror(16) == 0)
        for (std::size_t i = 6; i < 12; ++i)
            require(s.lseq[i] == (labelled ? static_cast<int>(i) + 1 : -99));
    require(s.log.ends_with("leaving rdcntrl\n"));

    require(same(s, b));
    return 0;
}
