#include "textfile.h"

#include <algorithm>

namespace marlek {

LineStatus TextReader::next(std::string& line) {
    line.clear();
    if (!in_ || in_->bad()) return LineStatus::error;
    // Read in pieces and keep only the first kKept characters: no reader
    // looks further, and a file without line ends must not fill the memory.
    char piece[1024];
    bool any = false;
    for (;;) {
        in_->getline(piece, sizeof piece);
        if (in_->bad()) return LineStatus::error;
        const auto count = static_cast<std::size_t>(in_->gcount());
        const bool ended = !in_->fail() && !in_->eof();  // the line end was taken
        const std::size_t stored = ended ? count - 1 : count;
        any = any || count > 0;
        const std::size_t room = kKept - std::min(kKept, line.size());
        line.append(piece, std::min(stored, room));
        if (ended) break;
        if (in_->eof()) {
            if (!any) return LineStatus::end;  // no character before the end: no further line
            break;
        }
        in_->clear();  // the piece was full: the line goes on
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return LineStatus::ok;
}

bool TextReader::rewind() {
    if (!in_) return false;
    in_->clear();
    in_->seekg(0);
    return !in_->fail();
}

int TextReader::close() {
    if (!in_) return 1;
    const bool bad = in_->bad();
    in_.reset();
    return bad ? 2 : 0;
}

}  // namespace marlek
