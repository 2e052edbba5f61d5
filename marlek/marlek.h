// The viewer: start-up, main window and event loop.
#pragma once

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
    State* s_;
};

}  // namespace marlek
