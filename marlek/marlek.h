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
    // Done once: the kit, the start log, the working directory and the paths.
    void startup();
    // From the main log to the first plot: where a confirmed File restarts.
    void restart();
    // Serves events until a command asks for the restart.
    void mainLoop();
    // Runs a menu command; true when File asks for the restart.
    bool onCommand(int command);

    struct State;
    wkit::Kit& kit_;
    std::unique_ptr<State> s_;
};

}  // namespace marlek
