// The program's two trace logs.
//
// A line holds a fixed text and then the values named, each after one blank;
// a fixed text that ends in a blank (as "open ") has its blank already.
// A text value is written at its full fixed width, trailing blanks included;
// integers and reals are written in free width (reals in their shortest form
// that reads back as the same 32-bit value, always with a decimal point or an
// exponent). A literal text in the middle of a line (as " iseas=") is written
// as it stands, with no blank added: wrap it in lit().
#pragma once

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>

#include "ftext.h"

namespace marlek {

struct lit {
    std::string_view text;
};

std::string formatReal(float value);

class LogFile {
  public:
    LogFile() = default;
    explicit LogFile(std::unique_ptr<std::ostream> out) : out_(std::move(out)) {}

    bool isOpen() const { return out_ != nullptr; }
    void open(std::unique_ptr<std::ostream> out) { out_ = std::move(out); }
    void close() { out_.reset(); }
    void flush() {
        if (out_) out_->flush();
    }

    template <typename... Values>
    void line(std::string_view text, const Values&... values) {
        if (!out_) return;
        std::string s(text);
        if constexpr (sizeof...(Values) > 0) {
            if (!s.empty() && s.back() == ' ') s.pop_back();
        }
        (append(s, values), ...);
        s += '\n';
        out_->write(s.data(), static_cast<std::streamsize>(s.size()));
    }

  private:
    static void append(std::string& s, lit l) { s += l.text; }
    static void append(std::string& s, std::string_view v) {
        s += ' ';
        s += v;
    }
    static void append(std::string& s, const char* v) { append(s, std::string_view(v)); }
    static void append(std::string& s, const std::string& v) { append(s, std::string_view(v)); }
    template <std::size_t N>
    static void append(std::string& s, const FixedText<N>& v) {
        append(s, v.view());
    }
    static void append(std::string& s, std::int32_t v) { append(s, std::to_string(v)); }
    static void append(std::string& s, float v) { append(s, formatReal(v)); }

    std::unique_ptr<std::ostream> out_;
};

}  // namespace marlek
