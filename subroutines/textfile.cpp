#include "textfile.h"

#include <algorithm>
#include <cstring>

namespace marlek {
namespace {

// Room for the kept part of a line that spans chunks, and one character more
// to tell the CR of a CR LF after it.
constexpr std::size_t kCarry = TextReader::kKept + 1;

// The line of `full` characters of which the first `held` (all, or more than
// kKept) stand at from. A line ends at an LF or at the end of the file, so
// that a CR as its last character is the CR of a CR LF or the file's last
// byte: either belongs to the line end. Past the kept part it is cut anyway.
std::string_view finish(const char* from, std::size_t held, std::size_t full) {
    if (full > 0 && full <= held && from[full - 1] == '\r') --full;
    return {from, std::min(full, TextReader::kKept)};
}

}  // namespace

TextReader::TextReader(std::unique_ptr<std::istream> in) : in_(std::move(in)) {
    if (in_) source_ = Source::stream;
}

TextReader::TextReader(const wkit::Files& files, std::string_view path)
    : TextReader(files.openRead(path)) {}

TextReader TextReader::fromBytes(std::string_view bytes) {
    TextReader r;
    r.source_ = Source::bytes;
    r.data_ = bytes.data();
    r.end_ = bytes.size();
    r.exhausted_ = true;
    return r;
}

bool TextReader::isOpen() const {
    return source_ == Source::bytes || (source_ == Source::stream && in_ != nullptr);
}

LineStatus TextReader::next(std::string& line) {
    std::string_view view;
    const LineStatus status = next(view);
    line.assign(view);
    return status;
}

// One splitting for both sources: bytes in memory are one chunk with nothing
// after it, so their lines never span chunks and are never copied.
LineStatus TextReader::next(std::string_view& line) {
    line = {};
    if (!isOpen()) return LineStatus::error;
    carried_ = 0;
    carriedFull_ = 0;
    bool spanning = false;
    for (;;) {
        if (pos_ < end_) {
            const char* const from = data_ + pos_;
            const std::size_t available = end_ - pos_;
            const auto* const lf = static_cast<const char*>(std::memchr(from, '\n', available));
            const std::size_t length = lf ? static_cast<std::size_t>(lf - from) : available;
            if (lf || exhausted_) {
                pos_ += lf ? length + 1 : length;
                if (!spanning) {
                    line = finish(from, length, length);
                } else {
                    carry(from, length);
                    line = finish(buffer_.get() + kChunk, carried_, carriedFull_);
                }
                return LineStatus::ok;
            }
            carry(from, length);
            spanning = true;
            pos_ = end_;
        }
        if (exhausted_) {
            if (!spanning) return LineStatus::end;
            line = finish(buffer_.get() + kChunk, carried_, carriedFull_);
            return LineStatus::ok;
        }
        if (refill() == Fill::error) return LineStatus::error;
    }
}

void TextReader::carry(const char* from, std::size_t count) {
    // Beyond the kept part a long line only counts its length: no growth.
    const std::size_t n = std::min(count, kCarry - carried_);
    std::memcpy(buffer_.get() + kChunk + carried_, from, n);
    carried_ += n;
    carriedFull_ += count;
}

TextReader::Fill TextReader::refill() {
    if (failed_) return Fill::error;
    if (!buffer_) buffer_ = std::make_unique_for_overwrite<char[]>(kChunk + kCarry);
    char* const chunk = buffer_.get();
    // What the stream holds ready comes in one piece; a file gives all it has left.
    std::streamsize got = in_->readsome(chunk, kChunk);
    if (got <= 0 && !in_->bad()) {
        // Nothing ready: wait for the next character, the end or a failure.
        const auto c = in_->get();
        got = 0;
        if (c != std::istream::traits_type::eof()) {
            chunk[0] = static_cast<char>(c);
            got = 1 + in_->readsome(chunk + 1, kChunk - 1);
        }
    }
    // Characters read before a failure are still lines; the failure comes
    // when more is needed.
    failed_ = in_->bad();
    data_ = chunk;
    pos_ = 0;
    end_ = got > 0 ? static_cast<std::size_t>(got) : 0;
    if (end_ > 0) return Fill::some;
    if (failed_) return Fill::error;
    exhausted_ = true;
    return Fill::end;
}

bool TextReader::rewind() {
    if (!isOpen()) return false;
    pos_ = 0;
    carried_ = 0;
    carriedFull_ = 0;
    if (source_ == Source::bytes) return true;
    end_ = 0;
    exhausted_ = false;
    in_->clear();
    in_->seekg(0);
    // Reading on from an unknown place would give wrong lines.
    failed_ = in_->fail();
    return !failed_;
}

int TextReader::close() {
    if (!isOpen()) return 1;
    const bool bad = source_ == Source::stream && (failed_ || in_->bad());
    in_.reset();
    buffer_.reset();
    source_ = Source::none;
    data_ = nullptr;
    pos_ = 0;
    end_ = 0;
    return bad ? 2 : 0;
}

}  // namespace marlek
