// The 40 failure flags that the start-up routines set and their callers read.
#pragma once

#include <array>

namespace marlek {

class ErrorFlags {
  public:
    // Flag n, 1 to 40.
    int& operator()(int n) { return flags_.at(static_cast<std::size_t>(n - 1)); }
    int operator()(int n) const { return flags_.at(static_cast<std::size_t>(n - 1)); }
    void clear() { flags_.fill(0); }

  private:
    std::array<int, 40> flags_{};
};

}  // namespace marlek
