// The viewer's entry: the Qt back end under the program.
#include <QApplication>

#include "marlek/marlek.h"
#include "marlek/resources.h"
#include "wkit/files.h"
#include "wkit/kit.h"
#include "wkit/qt/qtbackend.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    wkit::QtBackend backend;
    wkit::Kit kit(backend, marlek::programResources(),
                  wkit::Files(wkit::DriveMap::fromEnvironment()));
    marlek::Program program(kit);
    return program.run();
}
