// Blank-padded texts of a fixed width, addressed by 1-based positions.
//
// Every text of the program's files and paths has a fixed width; this type
// makes a write past that width impossible: what does not fit is dropped.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace marlek {

template <std::size_t N>
class FixedText {
  public:
    static constexpr std::size_t width = N;

    FixedText() { blank(); }
    FixedText(std::string_view s) {  // NOLINT(google-explicit-constructor): texts read naturally
        assign(s);
    }

    void blank() { c_.fill(' '); }

    // The whole text becomes s, cut at the width or padded with blanks.
    void assign(std::string_view s) {
        blank();
        put(1, s);
    }

    // Writes s from position pos on; characters beyond the width are dropped.
    void put(std::size_t pos, std::string_view s) {
        if (pos < 1 || pos > N) return;
        const std::size_t n = std::min(s.size(), N - (pos - 1));
        std::copy_n(s.data(), n, c_.begin() + static_cast<std::ptrdiff_t>(pos - 1));
    }

    // Blanks positions from..N.
    void blankFrom(std::size_t from) {
        if (from < 1) from = 1;
        for (std::size_t i = from; i <= N; ++i) c_[i - 1] = ' ';
    }

    // Character at 1-based position pos; a blank outside the text.
    char at(std::size_t pos) const { return (pos >= 1 && pos <= N) ? c_[pos - 1] : ' '; }
    void set(std::size_t pos, char ch) {
        if (pos >= 1 && pos <= N) c_[pos - 1] = ch;
    }

    // Positions pos..pos+len-1, clipped to the text.
    std::string_view sub(std::size_t pos, std::size_t len) const {
        if (pos < 1 || pos > N || len == 0) return {};
        return view().substr(pos - 1, std::min(len, N - (pos - 1)));
    }

    // The first len characters.
    std::string_view head(std::size_t len) const { return sub(1, len); }

    std::string_view view() const { return {c_.data(), N}; }
    std::string str() const { return std::string(view()); }

    // Position of the last non-blank character, 0 when all blank.
    std::size_t lenTrim() const {
        std::size_t n = N;
        while (n > 0 && c_[n - 1] == ' ') --n;
        return n;
    }
    std::string trimmed() const { return std::string(head(lenTrim())); }

    // 1-based position of the first occurrence of needle, 0 when absent.
    std::size_t index(std::string_view needle) const {
        const auto p = view().find(needle);
        return p == std::string_view::npos ? 0 : p + 1;
    }

    friend bool operator==(const FixedText& a, const FixedText& b) { return a.c_ == b.c_; }

  private:
    std::array<char, N> c_{};
};

using Text120 = FixedText<120>;

}  // namespace marlek
