// Line-by-line reading of the system's text files, or of the same bytes
// held in memory.
//
// Lines end with LF or CR LF alike: a file written on Linux reads as the same
// file written on Windows. A CR that is the file's very last byte ends the
// last line as CR LF does: a file whose final LF was lost reads as if it were
// there ("a\r" is the line "a", "a\r\n\r" the lines "a" and ""). The line end
// is not part of the line. Any other CR that no LF follows is an ordinary
// character, as are zero bytes.
#pragma once

#include <cstddef>
#include <istream>
#include <memory>
#include <string>
#include <string_view>

#include "wkit/files.h"

namespace marlek {

enum class LineStatus { ok, end, error };

class TextReader {
  public:
    // Characters of a line that are kept; the rest of a longer line is
    // passed over. Every file of the system is read from its first columns.
    static constexpr std::size_t kKept = 4096;
    // Bytes asked of a stream at a time: a whole drop file or station list at once.
    static constexpr std::size_t kChunk = 64 * 1024;

    // A reader over a stream that may be null (a file that did not open).
    explicit TextReader(std::unique_ptr<std::istream> in);
    TextReader(const wkit::Files& files, std::string_view path);

    // A reader over bytes in memory, which must outlive it: nothing is copied,
    // and the lines are views of the bytes.
    static TextReader fromBytes(std::string_view bytes);
    // A string that ends with the call would leave the reader nothing to read.
    static TextReader fromBytes(std::string&&) = delete;

    bool isOpen() const;

    // Reads the next line: ok, end when the file has no further line, error
    // when reading failed.
    LineStatus next(std::string& line);
    // The same without a copy: the view holds until the next call, rewind or
    // close.
    LineStatus next(std::string_view& line);

    // Starts again at the beginning of the file.
    bool rewind();

    // Closes the file; returns 0, or a non-zero code when it was not open.
    int close();

  private:
    enum class Source { none, stream, bytes };
    enum class Fill { some, end, error };

    TextReader() = default;

    // Reads the next chunk of a stream into the buffer.
    Fill refill();
    // Adds characters of a line that spans chunks to the carried part.
    void carry(const char* from, std::size_t count);

    Source source_ = Source::none;
    std::unique_ptr<std::istream> in_;
    // A stream's chunk, followed by room for the kept part of a line that
    // spans chunks; made at the first read.
    std::unique_ptr<char[]> buffer_;

    // The characters not yet split into lines: the bytes in memory, or the
    // part of the chunk after the last line end.
    const char* data_ = nullptr;
    std::size_t pos_ = 0;
    std::size_t end_ = 0;
    bool exhausted_ = false;  // nothing more will come after data_
    bool failed_ = false;     // the stream failed

    std::size_t carried_ = 0;      // characters of the spanning line held (kKept + 1 at most)
    std::size_t carriedFull_ = 0;  // its length so far
};

}  // namespace marlek
