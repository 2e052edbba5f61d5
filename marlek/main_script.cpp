// marlek-script SCRIPT: runs the viewer, start-up included, on the scripted
// back end in the current working directory (drive letters mapped through
// WKIT_DRIVES) and prints the transcript on standard output.
#include <fstream>
#include <iostream>

#include "marlek.h"
#include "resources.h"
#include "wkit/scripted.h"
#ifdef MARLEK_HAVE_PAINT
#include "wkit/qt/paint.h"
#endif

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: marlek-script SCRIPT   (SCRIPT - reads standard input)\n";
        return 2;
    }
    std::ifstream file;
    const std::string name = argv[1];
    if (name != "-") {
        file.open(name);
        if (!file) {
            std::cerr << "marlek-script: cannot read " << name << '\n';
            return 2;
        }
    }
    std::istream& script = name == "-" ? std::cin : file;
    wkit::ScriptedBackend backend(script, std::cout, std::cerr);
#ifdef MARLEK_HAVE_PAINT
    backend.setRenderer(wkit::renderPng);
#endif
    wkit::Kit kit(backend, marlek::programResources(),
                  wkit::Files(wkit::DriveMap::fromEnvironment()));
    marlek::Program program(kit);
    return program.run();
}
