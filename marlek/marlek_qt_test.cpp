// The viewer on the Qt back end, offscreen: it starts on the sample cruise,
// shows its title and the first plot, takes New through dialog 101, and
// ends on X.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "marlek.h"
#include "resources.h"
#include "testsupport/scratch.h"
#include "testsupport/scriptrun.h"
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

void startApplication() {
    static QApplication* app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "marlek_qt_tests";
        static char* argv[] = {name, nullptr};
        return new QApplication(argc, argv);
    }();
    (void)app;
}

// Drive C: with the sample cruise and its archive; the viewer starts in the
// cruise folder.
class SampleDrive {
  public:
    SampleDrive() {
        startApplication();
        const fs::path sample = fs::path(MARLEK_SOURCE_DIR) / "sample";
        fs::create_directories(cruise().parent_path());
        fs::copy(sample / "p131903", cruise(), fs::copy_options::recursive);
        fs::copy(sample / "xbt-archive", drives() / "c" / "xbt-archive",
                 fs::copy_options::recursive);
        fs::current_path(cruise());
    }
    ~SampleDrive() { fs::current_path(before_); }
    SampleDrive(const SampleDrive&) = delete;
    SampleDrive& operator=(const SampleDrive&) = delete;

    fs::path drives() const { return scratch_.path(); }
    fs::path cruise() const { return drives() / "c" / "p131903"; }

  private:
    testsupport::ScratchDir scratch_{"marlek-qt"};
    fs::path before_ = fs::current_path();
};

using Rgb3 = std::array<int, 3>;

Rgb3 rgbAt(const QImage& shot, const wkit::UserToScreen& map, float x, float y) {
    const QColor c = shot.pixelColor(static_cast<int>(map.x(x)), static_cast<int>(map.y(y)));
    return {c.red(), c.green(), c.blue()};
}

// Rather than hang: answers a message box, leaves the dialog shown (Modify
// in dialog 104, which takes nothing else, Cancel in the others) and asks
// the window to close.
void giveUp(wkit::Kit& kit) {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) box->accept();
    if (const wkit::DialogState* d = kit.shownDialog()) {
        wkit::Event e;
        e.type = wkit::PushButton;
        e.record.setInteger(1, d->id());
        e.record.setInteger(2, d->id() == 104 ? 1022 : 2);
        kit.post(e);
    }
    kit.post({wkit::CloseRequest, {}});
}

// Runs the program while a timer calls step every 20 ms with the main window,
// once it is shown, as a person would act on it; after ten seconds it gives
// up rather than hang. Returns the program's exit code.
int runActing(marlek::Program& program, wkit::Kit& kit, wkit::QtBackend& backend,
              const std::function<void(QMainWindow*)>& step) {
    int polls = 0;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QMainWindow* w = backend.mainWindow();
        if (++polls > 500) {
            giveUp(kit);
            return;
        }
        if (w == nullptr || !w->isVisible()) return;
        step(w);
    });
    poll.start(20);
    return program.run();
}

// The viewer on the Qt back end over the sample drive.
struct SampleViewer {
    SampleDrive drive;
    wkit::QtBackend backend;
    wkit::Kit kit{backend, marlek::programResources(),
                  wkit::Files(wkit::DriveMap::fromFolder(drive.drives()))};
    marlek::Program program{kit};
};

// What a person does next, once the window shows what it waits for: false
// while it waits, true once done.
using Step = std::function<bool(QMainWindow*)>;

// Runs the steps in turn on the sample cruise, then X; returns the program's
// exit code and, in done, the number of steps done.
int runSteps(marlek::Program& program, wkit::Kit& kit, wkit::QtBackend& backend,
             const std::vector<Step>& steps, std::size_t& done) {
    done = 0;
    bool ended = false;
    return runActing(program, kit, backend, [&](QMainWindow* w) {
        // The first plot is drawn before the main loop serves events: wait for it.
        if (kit.display().empty() || ended) return;
        if (done < steps.size()) {
            if (steps[done](w)) ++done;
            return;
        }
        QTest::keyClick(w, Qt::Key_X);
        ended = true;
    });
}

// Keys as a person types them: to the window, which hands them to the
// control that has its focus.
void press(QWidget* window, Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
    QTest::keyClick(window->windowHandle(), key, modifiers);
}
QDialog* shown(const wkit::QtBackend& backend, int id) {
    QDialog* d = backend.dialogWidget(id);
    return d != nullptr && d->isVisible() ? d : nullptr;
}

std::string focusName(const QDialog* d) {
    return d->focusWidget() != nullptr ? d->focusWidget()->objectName().toStdString() : "";
}

// The legend lines drawn since the last fresh plot.
std::vector<std::string> legends(const wkit::Kit& kit) {
    std::vector<std::string> out;
    for (const auto& p : kit.display().items())
        if (p.kind == wkit::Primitive::Kind::text && p.widthFactor == 0.8F &&
            p.heightFactor == 0.7F && p.text.size() == 25)
            out.push_back(p.text);
    return out;
}

bool legendHas(const wkit::Kit& kit, std::string_view part) {
    const auto all = legends(kit);
    return std::any_of(all.begin(), all.end(),
                       [part](const std::string& l) { return l.find(part) != std::string::npos; });
}

// Once dialog id shows: notes where its focus is, types keys (Tab for
// '\t') and presses Enter.
Step typeAndEnter(const wkit::QtBackend& backend, int id, std::string keys,
                  std::vector<std::string>& focusAtShowing) {
    return [&backend, id, keys, &focusAtShowing](QMainWindow*) {
        QDialog* d = shown(backend, id);
        if (d == nullptr) return false;
        focusAtShowing.push_back(focusName(d));
        for (const char c : keys) {
            if (c == '\t')
                press(d, Qt::Key_Tab);
            else
                QTest::keyClick(d->windowHandle(), c);
        }
        press(d, Qt::Key_Return);
        return true;
    };
}

Step mainKey(Qt::Key key) {
    return [key](QMainWindow* w) {
        QTest::keyClick(w, key);
        return true;
    };
}

// New as a person types it: N, the number and Enter draw that drop, also
// after a New left through Tab and Enter.
TEST(MarlekQt, NewTakesTheNumberTypedOverTheShownOne) {
    SampleViewer v;
    auto& [drive, backend, kit, program] = v;
    std::vector<std::string> focus;
    std::vector<std::vector<std::string>> drawn;
    const auto drawnWith = [&](std::string_view part) -> Step {
        return [&kit, &backend, &drawn, part](QMainWindow*) {
            if (shown(backend, 101) != nullptr || !legendHas(kit, part)) return false;
            drawn.push_back(legends(kit));
            return true;
        };
    };
    const std::vector<Step> steps = {
        mainKey(Qt::Key_N), typeAndEnter(backend, 101, "42", focus), drawnWith("e.042"),
        mainKey(Qt::Key_N), typeAndEnter(backend, 101, "\t", focus), drawnWith("e.042"),
        mainKey(Qt::Key_N), typeAndEnter(backend, 101, "7", focus),  drawnWith("e.007"),
    };
    std::size_t done = 0;
    const int code = runSteps(program, kit, backend, steps, done);

    EXPECT_EQ(code, 0);
    EXPECT_EQ(done, steps.size());
    EXPECT_EQ(focus, (std::vector<std::string>{"1003", "1003", "1003"}));
    // Each a fresh plot of the one drop.
    ASSERT_EQ(drawn.size(), 3U);
    for (const auto& plot : drawn) EXPECT_EQ(plot.size(), 1U);
    EXPECT_EQ(drawn[2].front().substr(4, 5), "e.007");
    const auto log = testsupport::lines(testsupport::readFile(drive.cruise() / "marlek.log"));
    EXPECT_EQ(std::count(log.begin(), log.end(), "case new"), 3);
}

// Buddies as a person types them: B, the number and Enter search for that
// drop; dialog 104 then has its default button focused, and Enter there
// draws the drop with its buddies.
TEST(MarlekQt, BuddiesTakeTheNumberTypedOverTheShownOne) {
    SampleViewer v;
    auto& [drive, backend, kit, program] = v;
    std::vector<std::string> focus;
    QString info;
    bool defaultFocused = false;
    std::vector<Step> steps = {mainKey(Qt::Key_B), typeAndEnter(backend, 103, "3", focus)};
    steps.push_back([&](QMainWindow*) {
        QDialog* d = shown(backend, 104);
        if (d == nullptr) return false;
        focus.push_back(focusName(d));
        const auto* b = qobject_cast<QPushButton*>(d->focusWidget());
        defaultFocused = b != nullptr && b->isDefault();
        if (const auto* count = d->findChild<QLabel*>(QStringLiteral("1019"))) info = count->text();
        press(d, Qt::Key_Return);
        return true;
    });
    std::vector<std::string> drawn;
    steps.push_back([&](QMainWindow*) {
        if (shown(backend, 104) != nullptr || !legendHas(kit, "Five Standard dev")) return false;
        drawn = legends(kit);
        return true;
    });
    std::size_t done = 0;
    const int code = runSteps(program, kit, backend, steps, done);

    EXPECT_EQ(code, 0);
    EXPECT_EQ(done, steps.size());
    EXPECT_EQ(focus, (std::vector<std::string>{"1008", "1021"}));
    EXPECT_TRUE(defaultFocused);
    EXPECT_TRUE(info.startsWith(QStringLiteral("Found"))) << info.toStdString();
    ASSERT_FALSE(drawn.empty());
    EXPECT_EQ(drawn[0].substr(5, 4), ".003");
    const auto log = testsupport::lines(testsupport::readFile(drive.cruise() / "marlek.log"));
    EXPECT_EQ(testsupport::firstWith(log, "found 0 "), "");
}

// Plot options show the focus on the first control of their tab order, the
// OK button, wherever the focus was left at the last showing.
TEST(MarlekQt, PlotOptionsShowTheFocusOnOkEveryTime) {
    SampleViewer v;
    auto& [drive, backend, kit, program] = v;
    std::vector<std::string> focus;
    const Step open = mainKey(Qt::Key_P);
    const Step tabAndCancel = [&](QMainWindow*) {
        QDialog* d = shown(backend, 108);
        if (d == nullptr) return false;
        focus.push_back(focusName(d));
        press(d, Qt::Key_Tab);
        press(d, Qt::Key_Tab);
        focus.push_back(focusName(d));
        press(d, Qt::Key_Escape);
        return true;
    };
    const Step hidden = [&](QMainWindow*) { return shown(backend, 108) == nullptr; };
    const std::vector<Step> steps = {open, tabAndCancel, hidden, open, tabAndCancel, hidden};
    std::size_t done = 0;
    const int code = runSteps(program, kit, backend, steps, done);

    EXPECT_EQ(code, 0);
    EXPECT_EQ(done, steps.size());
    EXPECT_EQ(focus, (std::vector<std::string>{"1", "1028", "1", "1028"}));
}

TEST(MarlekQt, StartsOnTheSampleCruiseTakesNewAndEndsOnX) {
    const SampleDrive drive;
    const fs::path drives = drive.drives();
    const fs::path cruise = drive.cruise();

    wkit::QtBackend backend;
    wkit::Kit kit(backend, marlek::programResources(),
                  wkit::Files(wkit::DriveMap::fromFolder(drives)));
    marlek::Program program(kit);

    QString title;
    QImage shot;
    bool sentNew = false;
    std::string newLegend;
    const int code = runActing(program, kit, backend, [&](QMainWindow* w) {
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
    const auto rgb = [&](float x, float y) { return rgbAt(shot, map, x, y); };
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

// Buddies through the real dialogs 103 and 104: Enter takes the criteria as
// they stand (drop 1, space only, 1 degree, "e" files, drive C:), Continue
// in dialog 104 draws the statistics, and the window shows the envelopes in
// their colours.
TEST(MarlekQt, BuddiesOnTheSampleCruiseDrawsTheEnvelopes) {
    const SampleDrive drive;
    wkit::QtBackend backend;
    wkit::Kit kit(backend, marlek::programResources(),
                  wkit::Files(wkit::DriveMap::fromFolder(drive.drives())));
    marlek::Program program(kit);

    enum class Step { firstPlot, criteria, info, plot, done } step = Step::firstPlot;
    QImage shot;
    std::vector<wkit::Primitive> drawn;
    const int code = runActing(program, kit, backend, [&](QMainWindow* w) {
        const auto shown = [&](int id) {
            QDialog* d = backend.dialogWidget(id);
            return d != nullptr && d->isVisible() ? d : nullptr;
        };
        switch (step) {
            case Step::firstPlot:
                if (kit.display().empty()) return;
                QTest::keyClick(w, Qt::Key_B);
                step = Step::criteria;
                return;
            case Step::criteria:
                if (QDialog* d = shown(103)) {
                    QTest::keyClick(d->findChild<QWidget*>(QStringLiteral("1008")), Qt::Key_Return);
                    step = Step::info;
                }
                return;
            case Step::info:
                if (QDialog* d = shown(104)) {
                    auto* go = d->findChild<QPushButton*>(QStringLiteral("1021"));
                    if (go == nullptr) {
                        kit.post({wkit::CloseRequest, {}});
                        return;
                    }
                    go->click();
                    step = Step::plot;
                }
                return;
            case Step::plot: {
                if (shown(104) != nullptr) return;
                const auto& items = kit.display().items();
                const bool complete = std::any_of(items.begin(), items.end(), [](const auto& p) {
                    return p.kind == wkit::Primitive::Kind::text &&
                           p.text.rfind("Five Standard dev", 0) == 0;
                });
                if (!complete) return;
                QApplication::processEvents();
                shot = w->centralWidget()->grab().toImage();
                drawn = items;
                step = Step::done;
                QTest::keyClick(w, Qt::Key_X);
                return;
            }
            case Step::done:
                return;
        }
    });

    EXPECT_EQ(code, 0);
    ASSERT_EQ(step, Step::done);
    ASSERT_FALSE(shot.isNull());
    const wkit::UserToScreen map({-1.5F, -988.0F, 31.5F, 38.0F}, shot.width(), shot.height());
    // Each curve shows its own colour in the middle of some of its segments
    // (others lie under a curve drawn later).
    const std::pair<int, Rgb3> colours[] = {{222, {4, 4, 4}},
                                            {31, {255, 0, 0}},
                                            {90, {0, 235, 0}},
                                            {154, {0, 0, 235}},
                                            {190, {251, 0, 251}}};
    for (const auto& [colour, rgb] : colours) {
        SCOPED_TRACE(colour);
        int segments = 0, seen = 0;
        for (const auto& p : drawn) {
            if (p.kind != wkit::Primitive::Kind::line || p.colour != colour || p.lineWidth < 3)
                continue;
            ++segments;
            if (rgbAt(shot, map, (p.x1 + p.x2) / 2, (p.y1 + p.y2) / 2) == rgb) ++seen;
        }
        EXPECT_GT(segments, 20);
        EXPECT_GT(seen, segments / 4) << seen << " of " << segments;
    }
    const std::string log = testsupport::readFile(drive.cruise() / "marlek.log");
    EXPECT_NE(log.find("\nfound "), std::string::npos);
    EXPECT_EQ(log.find("\nfound 0 buddies"), std::string::npos);
}

// Without a display and with no Qt platform chosen the viewer says what it
// needs and exits with 1, rather than ending in Qt's abort.
TEST(MarlekQt, WithoutADisplayTheViewerSaysSoAndExitsWith1) {
    const testsupport::ScratchDir dir("no-display");
    // The last: a display that names no server (no X server has number 65000).
    for (const char* env : {"env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM",
                            "env DISPLAY= WAYLAND_DISPLAY= QT_QPA_PLATFORM=",
                            "env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=:65000"}) {
        SCOPED_TRACE(env);
        const fs::path err = dir.path() / "err.txt";
        const std::string command = "cd '" + dir.path().string() + "' && " + env + " '" +
                                    MARLEK_BINARY_DIR "/marlek' </dev/null >/dev/null 2>'" +
                                    err.string() + "'";
        const int status = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(status)) << status;
        EXPECT_EQ(WEXITSTATUS(status), 1);
        const std::string text = testsupport::readFile(err);
        EXPECT_NE(text.find("marlek: the viewer needs a graphical session"), std::string::npos)
            << text;
        EXPECT_NE(text.find("xvfb-run"), std::string::npos) << text;
        EXPECT_FALSE(fs::exists(dir.path() / "marlek-start.log"));
    }
}

}  // namespace
