// The viewer: start-up, main window and event loop.
#pragma once

#include <memory>

#include "wkit/kit.h"

namespace marlek {

class Program {
  public:
    explicit Program(wkit::Kit& kit);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // Runs the program from its start-up until it ends; returns the exit code.
    int run();

  private:
    struct State;
    wkit::Kit& kit_;
    std::unique_ptr<State> s_;
};

}  // namespace marlek
