// The directory-pointer file reader on arbitrary bytes. The first byte picks
// which of the two places holds the bytes and what the other holds (nothing
// that opens, or an empty file); the rest is the file, read both ways the
// program can meet it: through a stream in chunks, as from a file, and as
// bytes in memory. The two readings must agree, and the result hold to its
// promises: a directory of at most 120 characters ending in "\", or blanks
// and 0, and at most one of the flags 7 and 17.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz_support.h"
#include "subroutines/getdir.h"

namespace {

using marlek::fuzz::require;

enum class Place { missing, empty, bytes };

struct Layout {
    Place first, second;
};

constexpr Layout kLayouts[] = {
    {Place::bytes, Place::missing}, {Place::missing, Place::bytes},   {Place::empty, Place::bytes},
    {Place::bytes, Place::bytes},   {Place::missing, Place::missing},
};

marlek::TextReader reader(Place place, std::string_view bytes, bool stream) {
    switch (place) {
        case Place::missing:
            return marlek::TextReader(nullptr);
        case Place::empty:
            return marlek::TextReader::fromBytes(std::string_view{});
        case Place::bytes:
            break;
    }
    return stream ? marlek::fuzz::streamReader(bytes) : marlek::TextReader::fromBytes(bytes);
}

struct Result {
    marlek::Text120 adir;
    int len_adir = -1;
    marlek::ErrorFlags ierror;
};

Result read(const Layout& layout, std::string_view bytes, bool stream) {
    marlek::TextReader first = reader(layout.first, bytes, stream);
    marlek::TextReader second = reader(layout.second, bytes, stream);
    Result r;
    r.ierror(7) = r.ierror(17) = 9;  // getdir must clear them
    marlek::getdir(first, second, r.adir, r.len_adir, r.ierror);
    return r;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const Layout& layout = kLayouts[data[0] % std::size(kLayouts)];
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);

    const Result s = read(layout, bytes, true);
    const Result b = read(layout, bytes, false);

    require(s.len_adir >= 0 && s.len_adir <= 120);
    if (s.len_adir == 0)
        require(s.adir.view().find_first_not_of(' ') == std::string_view::npos);
    else
        require(s.adir.at(static_cast<std::size_t>(s.len_adir)) == '\\');
    require((s.ierror(7) == 0 || s.ierror(7) == 1) && (s.ierror(17) == 0 || s.ierror(17) == 1));
    require(s.ierror(7) + s.ierror(17) <= 1);

    require(s.len_adir == b.len_adir && s.adir.view() == b.adir.view());
    require(s.ierror(7) == b.ierror(7) && s.ierror(17) == b.ierror(17));
    return 0;
}
