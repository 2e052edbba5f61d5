// The viewer's entry: the Qt back end under the program.
#include <QApplication>
#include <cstdio>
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

const char* gProgram = "marlek";

void sayWhatTheViewerNeeds(const char* why) {
    std::cerr << "marlek: the viewer needs a graphical session, and " << why << ".\n"
              << "Start it from a desktop session, or under a virtual display, e.g. xvfb-run "
              << gProgram << '\n';
}

// While the application starts, a display that cannot be reached (DISPLAY
// naming no server) is a fatal Qt message, followed by an abort: end with
// the same plain words and exit code 1 instead.
void startupMessages(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    std::fputs(qPrintable(qFormatLogMessage(type, context, text) + '\n'), stderr);
    if (type == QtFatalMsg) {
        sayWhatTheViewerNeeds("its display cannot be reached");
        std::cerr.flush();
        std::_Exit(1);
    }
}

}  // namespace

int main(int argc, char** argv) {
    gProgram = argv[0];
    // Without a display and with no Qt platform chosen, QApplication aborts
    // the process; tell the user what the viewer needs instead.
    if (!isSet("DISPLAY") && !isSet("WAYLAND_DISPLAY") && !isSet("QT_QPA_PLATFORM")) {
        sayWhatTheViewerNeeds("neither DISPLAY nor WAYLAND_DISPLAY is set");
        return 1;
    }
    const QtMessageHandler previous = qInstallMessageHandler(startupMessages);
    QApplication app(argc, argv);
    qInstallMessageHandler(previous);
    wkit::QtBackend backend;
    wkit::Kit kit(backend, marlek::programResources(),
                  wkit::Files(wkit::DriveMap::fromEnvironment()));
    marlek::Program program(kit);
    return program.run();
}
