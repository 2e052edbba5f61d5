// The viewer on the Qt back end, offscreen: it starts on the sample cruise,
// shows its title and the first plot, takes New through dialog 101, and
// ends on X.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QLineEdit>
#include <QMainWindow>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <array>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "marlek.h"
#include "resources.h"
#include "testsupport/scratch.h"
#include "types.h"
#include "winrdfl.h"
#include "wkit/qt/qtbackend.h"

namespace {

namespace fs = std::filesystem;

std::string lastLine(const fs::path& file) {
    std::ifstream in(file);
    std::string line, last;
    while (std::getline(in, line)) last = line;
    return last;
}

TEST(MarlekQt, StartsOnTheSampleCruiseTakesNewAndEndsOnX) {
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
    QImage shot;
    bool sentNew = false;
    std::string newLegend;
    int polls = 0;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QMainWindow* w = backend.mainWindow();
        if (++polls > 500) {  // ten seconds: give up rather than hang
            kit.post({wkit::CloseRequest, {}});
            return;
        }
        if (w == nullptr || !w->isVisible()) return;
        if (title.isEmpty()) {
            // The first plot is drawn before the main loop serves events: wait for it.
            if (kit.display().empty()) return;
            title = w->windowTitle();
            shot = w->centralWidget()->grab().toImage();
            QTest::keyClick(w, Qt::Key_N);
            return;
        }
        QDialog* d = backend.dialogWidget(101);
        if (!sentNew) {
            // New through the real dialog: drop 5, S, Enter in the number field.
            if (d == nullptr || !d->isVisible()) return;
            auto* edit = d->findChild<QLineEdit*>(QStringLiteral("1003"));
            auto* s = d->findChild<QRadioButton*>(QStringLiteral("1002"));
            if (edit == nullptr || s == nullptr) {
                kit.post({wkit::CloseRequest, {}});
                return;
            }
            s->click();
            edit->setFocus();
            edit->selectAll();
            QTest::keyClicks(edit, QStringLiteral("5"));
            QTest::keyClick(edit, Qt::Key_Return);
            sentNew = true;
            return;
        }
        for (const auto& p : kit.display().items())
            if (p.kind == wkit::Primitive::Kind::text && p.text.find("s.005") != std::string::npos)
                newLegend = p.text;
        if (newLegend.empty()) return;
        QTest::keyClick(w, Qt::Key_X);
    });
    poll.start(20);

    const int code = program.run();
    fs::current_path(before);

    EXPECT_EQ(code, 0);
    EXPECT_EQ(title.toStdString(), "MARLEK-p131903");
    EXPECT_EQ(lastLine(cruise / "marlek.log"),
              "select case itype= 2 0 40003 0 0 0 0 0 0.0 0.0 0.0 0.0 0 0 0 0 0");
    // New drew drop 5's "s" file in slot 1.
    EXPECT_EQ(newLegend.substr(4, 5), "s.005");

    // The pixels of the first plot: the sample's range is 0 to 30 degrees,
    // so the frame runs from -1.5 to 31.5 and from -988 to 38.
    ASSERT_FALSE(shot.isNull());
    const wkit::UserToScreen map({-1.5F, -988.0F, 31.5F, 38.0F}, shot.width(), shot.height());
    const auto rgb = [&](float x, float y) {
        const QColor c = shot.pixelColor(static_cast<int>(map.x(x)), static_cast<int>(map.y(y)));
        return std::array<int, 3>{c.red(), c.green(), c.blue()};
    };
    using Rgb3 = std::array<int, 3>;
    EXPECT_EQ(rgb(0.0F, -475.0F), (Rgb3{0, 0, 0}));        // left axis, between grid lines
    EXPECT_EQ(rgb(0.5F, 0.0F), (Rgb3{231, 231, 231}));     // top axis under the grid at 0 m
    EXPECT_EQ(rgb(0.5F, -500.0F), (Rgb3{231, 231, 231}));  // depth grid
    EXPECT_EQ(rgb(0.5F, -475.0F), (Rgb3{255, 255, 255}));  // background
    // The profile of drop 1 passes through its levels in 244.
    marlek::drop_profile drop;
    marlek::winrdfl(kit.files(), "C:\\p131903\\p131903e.001", drop, 18);
    ASSERT_GT(drop.count, 20);
    for (const int j : {5, 12, 20}) {
        SCOPED_TRACE(j);
        EXPECT_EQ(rgb(drop.levels.temperature(j), drop.levels.depth(j)), (Rgb3{175, 175, 175}));
    }
}

}  // namespace
