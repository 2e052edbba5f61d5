// The viewer's entry: the Qt back end under the program.
#include <QApplication>
#include <cstdlib>
#include <iostream>

#include "marlek/marlek.h"
#include "marlek/resources.h"
#include "wkit/files.h"
#include "wkit/kit.h"
#include "wkit/qt/qtbackend.h"

namespace {

bool isSet(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

}  // namespace

int main(int argc, char** argv) {
    // Without a display and with no Qt platform chosen, QApplication aborts
    // the process; tell the user what the viewer needs instead.
    if (!isSet("DISPLAY") && !isSet("WAYLAND_DISPLAY") && !isSet("QT_QPA_PLATFORM")) {
        std::cerr << "marlek: the viewer needs a graphical session, and neither DISPLAY nor "
                     "WAYLAND_DISPLAY is set.\n"
                     "Start it from a desktop session, or under a virtual display, e.g. "
                     "xvfb-run "
                  << argv[0] << '\n';
        return 1;
    }
    QApplication app(argc, argv);
    wkit::QtBackend backend;
    wkit::Kit kit(backend, marlek::programResources(),
                  wkit::Files(wkit::DriveMap::fromEnvironment()));
    marlek::Program program(kit);
    return program.run();
}
