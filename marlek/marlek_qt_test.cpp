// The viewer on the Qt back end, offscreen: it starts on the sample cruise,
// shows its title, and ends on X.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMainWindow>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "marlek.h"
#include "resources.h"
#include "testsupport/scratch.h"
#include "wkit/qt/qtbackend.h"

namespace {

namespace fs = std::filesystem;

std::string lastLine(const fs::path& file) {
    std::ifstream in(file);
    std::string line, last;
    while (std::getline(in, line)) last = line;
    return last;
}

TEST(MarlekQt, StartsOnTheSampleCruiseAndEndsOnX) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int argc = 1;
    char name[] = "marlek_qt_tests";
    char* argv[] = {name, nullptr};
    QApplication app(argc, argv);

    const testsupport::ScratchDir scratch("marlek-qt");
    const fs::path drives = scratch.path();
    const fs::path cruise = drives / "c" / "p131903";
    fs::create_directories(cruise.parent_path());
    fs::copy(fs::path(MARLEK_SOURCE_DIR) / "sample" / "p131903", cruise,
             fs::copy_options::recursive);
    const fs::path before = fs::current_path();
    fs::current_path(cruise);

    wkit::QtBackend backend;
    wkit::Kit kit(backend, marlek::programResources(),
                  wkit::Files(wkit::DriveMap::fromFolder(drives)));
    marlek::Program program(kit);

    QString title;
    int polls = 0;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QMainWindow* w = backend.mainWindow();
        if (++polls > 500) {  // ten seconds: give up rather than hang
            kit.post({wkit::CloseRequest, {}});
            return;
        }
        if (w == nullptr || !w->isVisible() || !title.isEmpty()) return;
        title = w->windowTitle();
        QTest::keyClick(w, Qt::Key_X);
    });
    poll.start(20);

    const int code = program.run();
    fs::current_path(before);

    EXPECT_EQ(code, 0);
    EXPECT_EQ(title.toStdString(), "MARLEK-p131903");
    EXPECT_EQ(lastLine(cruise / "marlek.log"),
              "select case itype= 2 0 40003 0 0 0 0 0 0.0 0.0 0.0 0.0 0 0 0 0 0");
}

}  // namespace
