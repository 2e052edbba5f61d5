#include "textfile.h"

namespace marlek {

LineStatus TextReader::next(std::string& line) {
    line.clear();
    if (!in_) return LineStatus::error;
    if (in_->bad()) return LineStatus::error;
    if (!std::getline(*in_, line)) {
        if (in_->bad()) return LineStatus::error;
        return LineStatus::end;  // no character before the end: no further line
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
