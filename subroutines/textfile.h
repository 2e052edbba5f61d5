// Line-by-line reading of the system's text files.
//
// Lines end with LF or CR LF alike: a file written on Linux reads as the same
// file written on Windows. The line end is not part of the line.
#pragma once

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

    // A reader over a stream that may be null (a file that did not open).
    explicit TextReader(std::unique_ptr<std::istream> in) : in_(std::move(in)) {}
    TextReader(const wkit::Files& files, std::string_view path) : in_(files.openRead(path)) {}

    bool isOpen() const { return in_ != nullptr; }

    // Reads the next line: ok, end when the file has no further line, error
    // when reading failed.
    LineStatus next(std::string& line);

    // Starts again at the beginning of the file.
    bool rewind();

    // Closes the file; returns 0, or a non-zero code when it was not open.
    int close();

  private:
    std::unique_ptr<std::istream> in_;
};

}  // namespace marlek
