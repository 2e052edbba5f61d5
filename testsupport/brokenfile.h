// A file whose reading breaks off, as on a device error: it gives some bytes
// and then fails, at the same place again after a rewind. What the readers
// see as a line that cannot be read.
#pragma once

#include <ios>
#include <istream>
#include <memory>
#include <stdexcept>
#include <streambuf>
#include <string>
#include <utility>

#include "subroutines/textfile.h"

namespace testsupport {

class BrokenBuffer : public std::streambuf {
  public:
    explicit BrokenBuffer(std::string served) : data_(std::move(served)) {}

  protected:
    int_type underflow() override {
        if (served_ || data_.empty()) throw std::runtime_error("device error");
        served_ = true;
        setg(data_.data(), data_.data(), data_.data() + data_.size());
        return traits_type::to_int_type(data_[0]);
    }
    pos_type seekpos(pos_type pos, std::ios_base::openmode) override {
        if (pos != pos_type(0)) return pos_type(off_type(-1));
        served_ = false;
        setg(nullptr, nullptr, nullptr);
        return pos;
    }

  private:
    std::string data_;
    bool served_ = false;
};

class BrokenStream : public std::istream {
  public:
    explicit BrokenStream(std::string served) : std::istream(nullptr), buffer_(std::move(served)) {
        rdbuf(&buffer_);
    }

  private:
    BrokenBuffer buffer_;
};

// A reader over a file that gives served and then fails.
inline marlek::TextReader brokenAfter(std::string served) {
    return marlek::TextReader(std::make_unique<BrokenStream>(std::move(served)));
}

}  // namespace testsupport
