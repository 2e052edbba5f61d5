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
    // Start-up steps 1 to 5, done once.
    void startup();
    // Steps 6 to 17: the restart point of File, up to the first plot.
    void restart();
    // Serves events until a command asks for the restart.
    void mainLoop();
    void onCommand(int command);

    struct State;
    wkit::Kit& kit_;
    std::unique_ptr<State> s_;
};

}  // namespace marlek
