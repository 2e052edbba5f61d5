// The Qt back end under the offscreen platform, driven the way a person
// would: keys and clicks on the real widgets, events read with WMessage.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "marlek/resources.h"
#include "wkit/kit.h"
#include "wkit/qt/paint.h"
#include "wkit/qt/qtbackend.h"

namespace wkit {
namespace {

namespace fs = std::filesystem;

// Sets up the one QApplication that the widgets in these tests need. The static initialiser runs
// on the first call and later calls find the object already there, so the tests in a run share it.
// It is not deleted; it lives until the process ends.
void startApplication() {
    static QApplication* app = [] {
        // Qt picks its platform plugin while the QApplication is constructed, so the variable has
        // to be set before that line; set later it would have no effect.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        // QApplication takes argc by reference and goes on using argv, so both must live as long
        // as the application. Being static they do; plain locals would be gone once the lambda
        // returns.
        static int argc = 1;
        static char name[] = "wkit_qt_tests";
        static char* argv[] = {name, nullptr};
        return new QApplication(argc, argv);
    }();
    (void)app;
}

// Type 0 marks "nothing came": the kit queues it like any event.
constexpr int kNothing = 0;

// Puts the marker event into the kit's queue behind whatever is there already. Both the timeout in
// nextEvent and the emptiness check in expectNoEvent rest on it.
void postNothing(Kit& kit) {
    Event e;
    e.type = kNothing;
    kit.post(e);
}

// The next event; kNothing when none comes within a few seconds.
Event nextEvent(Kit& kit) {
    // The timer turns a wait that would otherwise hang into a failed comparison: after 3000 ms it
    // posts the marker, which WMessage then hands out. It is a local object, so when a real event
    // comes first the timer dies on return and leaves no late marker for the next read.
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [&kit] { postNothing(kit); });
    guard.start(3000);
    Event e;
    kit.WMessage(e.type, e.record);
    return e;
}

// After Qt has handled what is pending, the kit's queue holds nothing.
void expectNoEvent(Kit& kit) {
    // The wait runs Qt's event loop for 50 ms, so clicks, repaints and timers still pending get
    // their chance to queue kit events. The marker is posted only afterwards: if it is the first
    // event read, nothing stood before it. Posting it before the wait would let a late event slip
    // in behind it unseen.
    QTest::qWait(50);
    postNothing(kit);
    const Event e = nextEvent(kit);
    EXPECT_EQ(e.type, kNothing) << "entry 2: " << e.record.integer(2);
}

// Reads one event and compares its type and first two entries. As used here, entry 1 is the
// dialog's id, or 0 for the main window, and entry 2 tells what was hit: a control id, a menu id
// or a key code. The checks consume events, so they must stand in the order in which the events
// were caused.
void expectEvent(Kit& kit, int type, int entry1, int entry2) {
    const Event e = nextEvent(kit);
    EXPECT_EQ(e.type, type);
    EXPECT_EQ(e.record.integer(1), entry1);
    EXPECT_EQ(e.record.integer(2), entry2);
}

// Answers the next modal widget of type T once it is up (its exec() blocks
// the test meanwhile).
template <typename T>
void whenModal(std::function<void(T*)> answer) {
    // Must be called before the call that opens the modal widget, since that call does not return
    // until the widget is answered. The timer is on the heap because it has to outlive this
    // function; it polls every 10 ms from inside the modal event loop.
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, answer] {
        // A modal widget of another type makes the cast give null, and the timer goes on polling.
        // So an answer for a QMessageBox can be armed while a QFileDialog is still the active
        // modal widget.
        auto* modal = qobject_cast<T*>(QApplication::activeModalWidget());
        if (modal == nullptr || !modal->isVisible()) return;
        // Stopped before the answer runs, because the answer may itself open a modal box with its
        // own event loop, in which a running timer would fire again and answer twice. The deletion
        // is deferred since this code runs inside the timer's own signal.
        timer->stop();
        timer->deleteLater();
        answer(modal);
    });
    timer->start();
}

// What a person types into the file dialog's name field (selectFile does
// not replace the text of a focused field).
void typeFileName(QFileDialog* dialog, const char* name) {
    auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    // The assertion returns from this helper only, not from the test that called it. If the field
    // is not found, the test is marked failed and the caller carries on with nothing typed.
    ASSERT_NE(edit, nullptr);
    edit->selectAll();
    QTest::keyClicks(edit, QString::fromLatin1(name));
}

// Builds one control of a dialog template. Tab stop and border are not arguments but follow from
// the kind: static texts and group boxes are no tab stops, and the real and plain edit fields get
// a border. A groupStart of true begins a new group, which is how radio buttons are split into
// runs.
ControlTemplate control(int id, ControlKind kind, std::string text, int x, int y, int w, int h,
                        bool groupStart = false) {
    ControlTemplate c;
    c.id = id;
    c.kind = kind;
    c.text = std::move(text);
    c.x = x;
    c.y = y;
    c.width = w;
    c.height = h;
    c.groupStart = groupStart;
    c.tabStop = kind != ControlKind::staticText && kind != ControlKind::groupBox;
    c.border = kind == ControlKind::realEdit || kind == ControlKind::edit;
    return c;
}

// A numeric field with a range, as in the plot options, and a dialog of
// the other control kinds.
Resources testResources() {
    Resources r;
    MenuResource m;
    m.id = 30001;
    m.items = {{"&New", 40001}, {"E&xit", 40003}};
    m.accelerators = {{'N', 40001}, {'X', 40003}};
    r.menus[30001] = m;

    DialogTemplate range;
    range.id = 900;
    range.caption = "Range";
    range.width = 160;
    range.height = 80;
    range.controls = {
        control(-1, ControlKind::staticText, "&Depth:", 7, 9, 40, 8),
        control(1056, ControlKind::realEdit, "950.0", 50, 7, 40, 12, true),
        control(1057, ControlKind::integerEdit, "5", 100, 7, 40, 12),
        control(1, ControlKind::defaultPushButton, "OK", 7, 50, 50, 14, true),
        control(2, ControlKind::pushButton, "Cancel", 60, 50, 50, 14),
    };
    // Index 1 is field 1056, the second entry of the list above, so this line has to follow any
    // reordering of that list.
    range.controls[1].align = TextAlign::right;
    r.dialogs[900] = range;
    // Only field 1056 gets a range, 0 to 2000, and a format with one decimal, under which 12.34
    // shows as "12.3". Field 1057 has no range, so the tests can use it as the place the focus
    // tries to go.
    r.extraData[900] = "[Ranges]\n1056 0 2000\n[Formats]\n1056 (f5.1)\n";

    DialogTemplate kinds;
    kinds.id = 901;
    kinds.caption = "Kinds";
    kinds.width = 200;
    kinds.height = 120;
    // The group starts at 2001 and 2003 cut the four radio buttons into two runs, A/B and C/D, so
    // that choosing B must leave C checked.
    kinds.controls = {
        control(2001, ControlKind::radio, "A", 7, 7, 40, 10, true),
        control(2002, ControlKind::radio, "B", 7, 19, 40, 10),
        control(2003, ControlKind::radio, "C", 60, 7, 40, 10, true),
        control(2004, ControlKind::radio, "D", 60, 19, 40, 10),
        control(2005, ControlKind::checkBox, "&Log", 7, 35, 60, 10, true),
        control(2006, ControlKind::dropDownList, "", 7, 50, 80, 60, true),
        control(2007, ControlKind::edit, "", 100, 50, 80, 12, true),
        control(1, ControlKind::defaultPushButton, "OK", 7, 100, 50, 14, true),
        control(2, ControlKind::pushButton, "Cancel", 60, 100, 50, 14),
    };
    r.dialogs[901] = kinds;
    // Each radio run begins with its first button checked, and the list 2006 gets three items with
    // the first one current.
    r.extraData[901] = "[Checks]\n2001 1\n2003 1\n[Menus]\n2006 3 1\nalpha\nbeta\ngamma\n";
    return r;
}

// Fixture that gives each test its own folder as drive root, and a back end and kit built on
// request. A test calls open() first, usually with show() after it, then works on the real widgets
// and reads the outcome from the kit's events and getters.
class QtKit : public testing::Test {
  protected:
    void SetUp() override {
        startApplication();
        // The process id keeps runs side by side apart.
        dir_ = fs::temp_directory_path() /
               ("wkit_qt_" +
                std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
                std::to_string(::getpid()));
        // A process id can come round again, so a folder left by an earlier run may carry the same
        // name. Removing it first makes the test start from empty drives; a folder that does not
        // exist is no error here.
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "c" / "data");
    }
    void TearDown() override {
        // The kit was constructed with a reference to the back end, so it has to go first. The
        // folder is removed last, after both objects that worked with it.
        kit_.reset();
        backend_.reset();
        fs::remove_all(dir_);
    }

    // The drives: those of dir_ (and Z: for "/") unless given.
    void make(const Resources& resources, std::optional<DriveMap> drives = std::nullopt) {
        backend_ = std::make_unique<QtBackend>();
        kit_ = std::make_unique<Kit>(*backend_, resources,
                                     Files(drives ? *drives : DriveMap::fromFolder(dir_)));
        kit_->winitialise();
    }

    // Opens the main window and takes its first exposure.
    QMainWindow* open(const Resources& resources, std::optional<DriveMap> drives = std::nullopt) {
        make(resources, std::move(drives));
        // The four values of -1 leave place and size to the kit, which
        // MainWindowTakesEightyPercentOfTheScreenCentred checks. 30001 is the id of the menu
        // resource.
        kit_->WindowOpen({7, -1, -1, -1, -1, 30001, "MARLEK-p131903"});
        QMainWindow* w = backend_->mainWindow();
        if (w == nullptr || !QTest::qWaitForWindowExposed(w)) return nullptr;
        // The first show queues an Expose. It is taken out here so that the first event a test
        // reads is one it caused itself. A wrong type is reported, but the window is still
        // returned.
        const Event e = nextEvent(*kit_);
        EXPECT_EQ(e.type, Expose) << "first show";
        return w;
    }

    // Loads, selects and shows a dialog, in that order, and returns its widget, or null if it does
    // not appear, so callers assert on the result. Loading an id again replaces the earlier
    // widgets, so pointers from a previous show() of the same id must not be used. The third
    // argument of WDialogShow names the field to focus; 0 stands for the first tab stop.
    QDialog* show(int id) {
        kit_->WDialogLoad(id);
        kit_->WDialogSelect(id);
        kit_->WDialogShow(-1, -1, 0, 2);
        QDialog* d = backend_->dialogWidget(id);
        if (d == nullptr || !QTest::qWaitForWindowExposed(d)) return nullptr;
        return d;
    }

    // On the indicator: the label's text may not reach the middle.
    static void click(QWidget* button) {
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
    }

    // Widgets carry their control id in decimal as object name, so field 1056 is found as "1056"
    // and the label with id -1 as "-1". The result is null if no such child exists or if it is not
    // a T.
    template <typename T>
    static T* child(QDialog* d, int field) {
        return d->findChild<T*>(QString::number(field));
    }

    // Keys as a person presses them: to the window, which hands them to the
    // control that has its focus.
    static void press(QWidget* window, Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        QTest::keyClick(window->windowHandle(), key, modifiers);
    }
    static void typeKeys(QWidget* window, const char* text) {
        for (const char* c = text; *c != '\0'; ++c) QTest::keyClick(window->windowHandle(), *c);
    }
    // Asks the dialog, not the application, for its focus widget: a window remembers which child
    // holds its focus. An empty result means that no child has it.
    static std::string focusName(QDialog* d) {
        return d->focusWidget() != nullptr ? d->focusWidget()->objectName().toStdString() : "";
    }
    // Gives an empty string both when the focused line edit has nothing selected and when the
    // focus is on something else, such as a button. Tests that expect "" should check focusName
    // too if the difference matters.
    static std::string selectedText(QDialog* d) {
        auto* e = qobject_cast<QLineEdit*>(d->focusWidget());
        return e != nullptr ? e->selectedText().toStdString() : "";
    }

    // Types into a line edit as a person would, over its whole text.
    static void retype(QLineEdit* e, const char* text) {
        // With the whole text selected, the first character typed replaces it. An empty text types
        // no character, so the old text stays, selected; a test that wants the field empty must
        // press Backspace afterwards.
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, QString::fromLatin1(text));
    }

    fs::path dir_;
    // Members are destroyed in reverse order, so the resources stay alive longer than the back end
    // and the kit declared below them.
    Resources resources_ = testResources();
    std::unique_ptr<QtBackend> backend_;
    std::unique_ptr<Kit> kit_;
};

TEST_F(QtKit, ProgramWindowMenuKeysDialogAndDrawing) {
    QMainWindow* w = open(marlek::programResources());
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("MARLEK-p131903"));
    QStringList menu;
    for (QAction* a : w->menuBar()->actions()) menu << a->text();
    EXPECT_EQ(menu, (QStringList{"&File", "&New", "&Continue", "&Redraw", "&Plot_Options",
                                 "&Buddies", "E&xit"}));

    // Accelerators: each key exactly one menu event.
    QTest::keyClick(w, Qt::Key_N);
    // Both keys are sent before any event is read, so the two checks below also show that the menu
    // events keep the order of the keys: N gives 40001, then Return gives 40002.
    QTest::keyClick(w, Qt::Key_Return);
    expectEvent(*kit_, MenuSelect, 0, 40001);
    expectEvent(*kit_, MenuSelect, 0, 40002);
    QTest::keyClick(w, Qt::Key_C, Qt::ShiftModifier);
    expectEvent(*kit_, KeyPressed, 0, 'C');

    {
        QDialog* d = show(108);
        ASSERT_NE(d, nullptr);
        auto* depth = child<QLineEdit>(d, 1056);
        ASSERT_NE(depth, nullptr);
        EXPECT_EQ(depth->text(), QStringLiteral("950.0"));
        retype(depth, "1200");
        auto* ok = child<QPushButton>(d, 1);
        ASSERT_NE(ok, nullptr);
        QTest::mouseClick(ok, Qt::LeftButton);
        expectEvent(*kit_, PushButton, 108, 1);
        float value = 0;
        // The click on OK only sends an event; the dialog stays up and selected. The getter
        // therefore still reads its fields, and hiding it is left to the caller. 1200 is exact in
        // a float, so an equality check will do.
        kit_->WDialogGetReal(1056, value);
        EXPECT_EQ(value, 1200.0F);
        kit_->WDialogHide();
        EXPECT_FALSE(d->isVisible());
    }

    kit_->IGrColourN(30);
    kit_->IGrUnits(0, 0, 10, 10);
    kit_->igrlinewidth(3);
    kit_->igrmoveto(1, 5);
    kit_->igrlineto(9, 5);
    const std::string png = (dir_ / "line.png").string();
    // The units run from 0 to 10 both ways, so in a picture of 200 by 100 one unit is 20 pixels
    // across and 10 down. The line from (1, 5) to (9, 5) covers about x 20 to 180 on row 50: pixel
    // (100, 50) lies on it, while the corner (0, 0) stays background.
    ASSERT_TRUE(renderPng(kit_->display(), 200, 100, png));
    const QImage image(QString::fromStdString(png));
    EXPECT_EQ(image.pixel(100, 50), qRgb(251, 0, 0));
    EXPECT_EQ(image.pixel(0, 0), qRgb(255, 255, 255));
    // The drawing's own repaint is no exposure.
    QTest::keyClick(w, Qt::Key_R);
    expectEvent(*kit_, MenuSelect, 0, 40004);

    // The dialogs go with the window: dialog 108 was merely hidden above, yet its lookup must give
    // null as well.
    kit_->windowclose();
    EXPECT_EQ(backend_->mainWindow(), nullptr);
    EXPECT_EQ(backend_->dialogWidget(108), nullptr);
}

TEST_F(QtKit, MainWindowTakesEightyPercentOfTheScreenCentred) {
    QMainWindow* w = open(resources_);
    ASSERT_NE(w, nullptr);
    const QRect area = w->screen()->availableGeometry();
    // The outer frame, title bar and borders included.
    const QRect frame = w->frameGeometry();
    // Multiplying before dividing rounds once, downwards: 1366 pixels give 10928 / 10 = 1092. The
    // expression has to round as the back end does. The centres get a tolerance of one pixel,
    // since a QRect's centre is rounded too.
    EXPECT_EQ(frame.width(), area.width() * 8 / 10);
    EXPECT_EQ(frame.height(), area.height() * 8 / 10);
    EXPECT_NEAR(frame.center().x(), area.center().x(), 1);
    EXPECT_NEAR(frame.center().y(), area.center().y(), 1);
    EXPECT_TRUE(frame.contains(w->geometry()));
    EXPECT_FALSE(w->windowIcon().isNull());
}

TEST_F(QtKit, MainWindowEvents) {
    QMainWindow* w = open(resources_);
    ASSERT_NE(w, nullptr);

    // A repaint asked for by Qt and a clear asked for by the program both redraw the area, but
    // neither may reach the program as an Expose.
    w->repaint();
    kit_->windowclear();
    expectNoEvent(*kit_);

    w->resize(w->width() - 40, w->height() - 30);
    expectEvent(*kit_, Resize, 0, 0);
    // The new size also repaints the window, and that must not add an Expose to the one Resize.
    expectNoEvent(*kit_);

    w->showMinimized();
    // Lets Qt carry out the minimising before the window is restored, so that the two do not run
    // together into no change at all.
    QTest::qWait(20);
    w->showNormal();
    expectEvent(*kit_, Expose, 0, 0);
    expectNoEvent(*kit_);

    // The program decides: the window stays.
    w->close();
    expectEvent(*kit_, CloseRequest, 0, 0);
    EXPECT_TRUE(w->isVisible());

    // A menu's mnemonic selects it once; Alt gives no accelerator.
    QTest::keyClick(w, Qt::Key_N, Qt::AltModifier);
    expectEvent(*kit_, MenuSelect, 0, 40001);
    // With Ctrl held, N is no accelerator but arrives as its control character: 'N' is 78, less 64
    // gives 14.
    QTest::keyClick(w, Qt::Key_N, Qt::ControlModifier);
    expectEvent(*kit_, KeyPressed, 0, 14);
    // Index 1 is the second entry of the test menu, "E&xit" with id 40003. Triggering the action
    // goes the way a click on the item would.
    w->menuBar()->actions().at(1)->trigger();
    expectEvent(*kit_, MenuSelect, 0, 40003);
    expectNoEvent(*kit_);
}

TEST_F(QtKit, EveryKeyThatIsNoAcceleratorGivesAKeyEvent) {
    QMainWindow* w = open(resources_);
    ASSERT_NE(w, nullptr);
    // The test menu has accelerators for N and X alone, so none of these keys is taken by it.
    // Characters come as their own codes, Tab and Backspace as ASCII 9 and 8, and keys without a
    // character as numbers above 255.
    const std::pair<Qt::Key, int> keys[] = {
        {Qt::Key_5, '5'},    {Qt::Key_Space, ' '}, {Qt::Key_Comma, ','}, {Qt::Key_F1, 304},
        {Qt::Key_Left, 274}, {Qt::Key_Home, 272},  {Qt::Key_Tab, 9},     {Qt::Key_Backspace, 8},
    };
    for (const auto& [key, code] : keys) {
        SCOPED_TRACE(key);
        QTest::keyClick(w, key);
        expectEvent(*kit_, KeyPressed, 0, code);
    }
    // Tab stays in the window: the drawing area keeps the keys.
    EXPECT_TRUE(w->centralWidget()->hasFocus());
    for (const Qt::Key key : {Qt::Key_Shift, Qt::Key_Control, Qt::Key_Alt}) QTest::keyClick(w, key);
    expectNoEvent(*kit_);
}

TEST_F(QtKit, DrawingAreaGivesButtonPressesAndMovesAndReleasesOnceSwitchedOn) {
    QMainWindow* w = open(resources_);
    ASSERT_NE(w, nullptr);
    QWidget* canvas = w->centralWidget();
    // A point a quarter in from the left and top, not the middle, so that a y axis running the
    // wrong way shows up: 0.75 and 0.25 differ, whereas the middle would give 0.5 either way.
    const QPoint at(canvas->width() / 4, canvas->height() / 4);

    // Checks the whole record of a mouse event: window 0 in entry 1, the button in entry 2, the
    // pixel in entries 6 and 7, and the same point in drawing units in entries 8 and 9. The units
    // are compared with a tolerance because they come from float arithmetic.
    const auto expectMouse = [&](int type, int button, QPoint pixel, float x, float y) {
        const Event e = nextEvent(*kit_);
        EXPECT_EQ(e.type, type);
        EXPECT_EQ(e.record.integer(1), 0);
        EXPECT_EQ(e.record.integer(2), button);
        EXPECT_EQ(e.record.integer(6), pixel.x());
        EXPECT_EQ(e.record.integer(7), pixel.y());
        EXPECT_NEAR(e.record.real(8), x, 1e-3);
        EXPECT_NEAR(e.record.real(9), y, 1e-3);
    };
    // A click reaches the program as its press alone; nothing drawn yet, the
    // area spans 0 to 1 both ways, y upward. Moves and releases are off.
    const float ax = float(at.x()) / float(canvas->width());
    const float ay = 1.0F - float(at.y()) / float(canvas->height());
    QTest::mouseClick(canvas, Qt::LeftButton, {}, at);
    QTest::mouseMove(canvas, at + QPoint(3, 3));
    expectMouse(MouseButDown, 1, at, ax, ay);
    expectNoEvent(*kit_);

    // Switched off, presses are dropped too.
    kit_->wmessageenable(MouseButDown, 0);
    QTest::mouseClick(canvas, Qt::LeftButton, {}, at);
    expectNoEvent(*kit_);
    kit_->wmessageenable(MouseButDown, 1);

    // In the units of the last primitive drawn.
    kit_->IGrUnits(0, 0, 1, 1);
    kit_->igrmoveto(0, 0);
    kit_->igrlineto(1, 1);
    // Here y runs from 1000 at the bottom to 0 at the top. The line drawn next makes these the
    // units that mouse events use; the line before it, in units 0 to 1, must no longer count, nor
    // the 5 to 6 units set after it.
    kit_->IGrUnits(-2, 1000, 38, 0);
    kit_->igrmoveto(0, 0);
    kit_->igrlineto(30, 800);
    kit_->IGrUnits(5, 5, 6, 6);  // nothing drawn in these
    kit_->wmessageenable(MouseButUp, 1);
    kit_->wmessageenable(MouseMove, 1);
    // For example, on an area of 400 by 200 the point is pixel (100, 50), ax is 0.25 and ay 0.75,
    // which gives x = -2 + 10 = 8 and y = 1000 - 750 = 250.
    const float tx = -2.0F + 40.0F * ax, ty = 1000.0F - 1000.0F * ay;
    QTest::mousePress(canvas, Qt::RightButton, {}, at);
    expectMouse(MouseButDown, 2, at, tx, ty);
    QTest::mouseRelease(canvas, Qt::RightButton, {}, at);
    expectMouse(MouseButUp, 2, at, tx, ty);
    QTest::mouseClick(canvas, Qt::MiddleButton, {}, at);
    expectMouse(MouseButDown, 3, at, tx, ty);
    expectMouse(MouseButUp, 3, at, tx, ty);
    const QPoint to(canvas->width() / 2, canvas->height() / 2);
    QTest::mouseMove(canvas, to);
    // A move carries button 0. As 0 lies at the top in these units, y is simply the pixel's share
    // of the height times 1000.
    expectMouse(MouseMove, 0, to, -2.0F + 40.0F * float(to.x()) / float(canvas->width()),
                1000.0F * float(to.y()) / float(canvas->height()));
    kit_->wmessageenable(MouseMove, 0);
    QTest::mouseMove(canvas, at);
    expectNoEvent(*kit_);
}

TEST_F(QtKit, GroupBoxesLetClicksThroughToTheirControls) {
    ASSERT_NE(open(marlek::programResources()), nullptr);
    {
        // A real click through the window on the indicator of "S".
        QDialog* d = show(101);
        ASSERT_NE(d, nullptr);
        auto* s = child<QRadioButton>(d, 1002);
        ASSERT_NE(s, nullptr);
        const QPoint at = s->mapTo(d, QPoint(6, s->height() / 2));
        // Sent to the window, not to the radio button, so Qt itself looks up which widget lies at
        // that point. A group box stacked over the button would take the click, and a click sent
        // straight to the button would not show it.
        QTest::mouseClick(d->windowHandle(), Qt::LeftButton, {}, at);
        int position = 0;
        // A run is asked for by the id of its first button, 1001, and positions count from 1, so
        // button 1002 is position 2.
        kit_->WDialogGetRadioButton(1001, position);
        EXPECT_EQ(position, 2);
        EXPECT_TRUE(s->isChecked());
    }
    for (const int id : {101, 103, 108}) {
        SCOPED_TRACE(id);
        QDialog* d = show(id);
        ASSERT_NE(d, nullptr);
        int checked = 0;
        for (const ControlTemplate& c : marlek::programResources().dialogs.at(id).controls) {
            switch (c.kind) {
                case ControlKind::staticText:
                case ControlKind::groupBox:
                case ControlKind::etchedLine:
                    continue;
                default:
                    break;
            }
            SCOPED_TRACE(c.id);
            auto* w = child<QWidget>(d, c.id);
            ASSERT_NE(w, nullptr);
            if (!w->isEnabled()) continue;
            // geometry() is in the parent's coordinates, which fit childAt() here as long as the
            // controls are direct children of the dialog. The widget found may also be an inner
            // part of the control, hence the isAncestorOf test.
            QWidget* hit = d->childAt(w->geometry().center());
            EXPECT_TRUE(hit == w || w->isAncestorOf(hit))
                << "hit: " << (hit != nullptr ? hit->objectName().toStdString() : "none");
            ++checked;
        }
        // Guards against a loop that skips nearly everything and so passes without having checked
        // anything.
        EXPECT_GT(checked, 4);
    }
}

TEST_F(QtKit, DialogShowsTheModelCentredOverTheWindow) {
    QMainWindow* w = open(resources_);
    ASSERT_NE(w, nullptr);
    QDialog* d = show(900);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Range"));
    EXPECT_FALSE(d->isModal());
    EXPECT_EQ(d->parentWidget(), w);
    EXPECT_NEAR(d->geometry().center().x(), w->geometry().center().x(), 2);
    EXPECT_NEAR(d->geometry().center().y(), w->geometry().center().y(), 2);

    auto* depth = child<QLineEdit>(d, 1056);
    ASSERT_NE(depth, nullptr);
    EXPECT_EQ(depth->text(), QStringLiteral("950.0"));
    EXPECT_TRUE(depth->alignment() & Qt::AlignRight);
    auto* label = child<QLabel>(d, -1);
    ASSERT_NE(label, nullptr);
    // The label "&Depth:" stands before the field in the template and becomes its mnemonic, so
    // Alt+D leads to field 1056.
    EXPECT_EQ(label->buddy(), depth);
    EXPECT_TRUE(child<QPushButton>(d, 1)->isDefault());
    EXPECT_FALSE(child<QPushButton>(d, 2)->isDefault());

    // The program's puts and states show at once.
    kit_->WDialogPutReal(1056, 12.34F);
    EXPECT_EQ(depth->text(), QStringLiteral("12.3"));
    kit_->WDialogFieldState(1056, 0);
    EXPECT_FALSE(depth->isEnabled());
    kit_->WDialogFieldState(1056, 1);
    EXPECT_TRUE(depth->isEnabled());

    // Hidden and shown again, it keeps what it holds.
    kit_->WDialogHide();
    EXPECT_FALSE(d->isVisible());
    kit_->WDialogShow(-1, -1, 0, 2);
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(depth->text(), QStringLiteral("12.3"));
}

TEST_F(QtKit, OutOfRangeFieldKeepsTheFocus) {
    ASSERT_NE(open(resources_), nullptr);
    QDialog* d = show(900);
    ASSERT_NE(d, nullptr);
    auto* depth = child<QLineEdit>(d, 1056);
    auto* cancel = child<QPushButton>(d, 2);

    retype(depth, "3000");
    // 3000 lies above the upper limit of 2000, so neither the click on Cancel nor the one on the
    // other field may move the focus. The refused Cancel must not send a PushButton event either;
    // it would be read before the one for Enter below.
    QTest::mouseClick(cancel, Qt::LeftButton);
    QTest::mouseClick(child<QLineEdit>(d, 1057), Qt::LeftButton);
    QTest::qWait(50);
    EXPECT_TRUE(depth->hasFocus());
    EXPECT_EQ(depth->selectedText(), QStringLiteral("3000"));

    // Enter presses the default button without the range check; the
    // refused click gave nothing before it.
    QTest::keyClick(depth, Qt::Key_Return);
    expectEvent(*kit_, PushButton, 900, 1);
    float value = 0;
    kit_->WDialogGetReal(1056, value);
    EXPECT_EQ(value, 3000.0F);

    // An empty field does not let go either; a text in range does.
    retype(depth, "");
    // retype with an empty text has only selected the old one; Backspace is what empties the
    // field.
    QTest::keyClick(depth, Qt::Key_Backspace);
    QTest::mouseClick(cancel, Qt::LeftButton);
    expectNoEvent(*kit_);
    // 2000 is the limit itself and still counts as in range, so the focus may leave and Cancel is
    // pressed.
    retype(depth, "2000");
    QTest::mouseClick(cancel, Qt::LeftButton);
    expectEvent(*kit_, PushButton, 900, 2);
}

TEST_F(QtKit, TypingGoesThroughTheModelsCharacterRule) {
    ASSERT_NE(open(resources_), nullptr);
    // Field events must be switched on here; the tests that leave this out type into fields and
    // expect no FieldChanged among their events.
    kit_->wmessageenable(FieldChanged, 1);
    QDialog* d = show(900);
    ASSERT_NE(d, nullptr);
    auto* count = child<QLineEdit>(d, 1057);

    // The integer field refuses 'x' and '.', so "1x.2" leaves "12": two characters taken and two
    // events.
    retype(count, "1x.2");
    EXPECT_EQ(count->text(), QStringLiteral("12"));
    int value = 0;
    kit_->WDialogGetInteger(1057, value);
    EXPECT_EQ(value, 12);
    // One field event for each character taken, none for those refused.
    expectEvent(*kit_, FieldChanged, 900, 1057);
    expectEvent(*kit_, FieldChanged, 900, 1057);
    expectNoEvent(*kit_);

    // A pasted text loses what the field does not take.
    count->setFocus();
    count->selectAll();
    // Inserting puts the whole text in at once, as a paste does. The field drops the 'a' and keeps
    // "78", which must reach the model as well as the widget.
    count->insert(QStringLiteral("7a8"));
    EXPECT_EQ(count->text(), QStringLiteral("78"));
    kit_->WDialogGetInteger(1057, value);
    EXPECT_EQ(value, 78);
    expectEvent(*kit_, FieldChanged, 900, 1057);
}

TEST_F(QtKit, DialogKeysAndClosePressButtons) {
    ASSERT_NE(open(resources_), nullptr);
    QDialog* d = show(900);
    ASSERT_NE(d, nullptr);
    auto* cancel = child<QPushButton>(d, 2);

    QTest::keyClick(child<QLineEdit>(d, 1057), Qt::Key_Escape);
    expectEvent(*kit_, PushButton, 900, 2);
    // Enter on another button presses that one, as in Windows.
    QTest::mouseClick(cancel, Qt::LeftButton);
    expectEvent(*kit_, PushButton, 900, 2);
    QTest::keyClick(cancel, Qt::Key_Enter);
    expectEvent(*kit_, PushButton, 900, 2);
    // The title bar's close: button 2, and the program hides the dialog.
    d->close();
    expectEvent(*kit_, PushButton, 900, 2);
    EXPECT_TRUE(d->isVisible());
    expectNoEvent(*kit_);
}

// The program's own dialogs as a person meets them: centred over the
// window, Tab in template order, Enter for OK, Esc and the close box as
// Cancel while the dialog stays up for the program to hide.
TEST_F(QtKit, ProgramDialogsTabInTemplateOrderAndLeaveHidingToTheProgram) {
    struct Case {
        int id;
        std::vector<QString> tabs;  // the focus chain from the first field; a
                                    // run of radio buttons takes Tab at its checked one
        int defaultButton;
    };
    const Case cases[] = {
        {101, {"1003", "1001", "1", "2"}, 1},
        {108,
         {"1", "2", "1028", "1029", "1033", "1038", "1039", "1055", "1056", "1057", "1058", "1064",
          "1067"},
         1},
        // The month distance starts disabled and takes no focus.
        {103, {"1008", "1010", "1014", "1015", "1018", "1", "2", "1025", "1042", "1050"}, 1},
        {104, {"1021", "1022"}, 1021},
    };
    QMainWindow* w = open(marlek::programResources());
    ASSERT_NE(w, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        QDialog* d = show(c.id);
        ASSERT_NE(d, nullptr);
        EXPECT_NEAR(d->geometry().center().x(), w->geometry().center().x(), 2);
        EXPECT_NEAR(d->geometry().center().y(), w->geometry().center().y(), 2);

        auto* first = d->findChild<QWidget*>(c.tabs.front());
        ASSERT_NE(first, nullptr);
        first->setFocus();
        std::vector<QString> seen;
        // Runs one step more than there are tab stops, so the last name recorded shows whether the
        // chain returns to its start. The name is recorded before Tab is pressed, so the first
        // entry is the starting field.
        for (std::size_t i = 0; i < c.tabs.size() + 1; ++i) {
            QWidget* f = QApplication::focusWidget();
            seen.push_back(f != nullptr ? f->objectName() : QString());
            QTest::keyClick(f != nullptr ? f : d, Qt::Key_Tab);
        }
        std::vector<QString> expected = c.tabs;
        expected.push_back(c.tabs.front());  // and round again
        EXPECT_EQ(seen, expected);

        QWidget* field = d->findChild<QWidget*>(c.tabs.front());
        // The loop pressed Tab once more after its last record, so the focus has moved on to the
        // second stop and must be brought back.
        field->setFocus();
        QTest::keyClick(field, Qt::Key_Return);
        expectEvent(*kit_, PushButton, c.id, c.defaultButton);
        // Esc gives button 2 in each of these dialogs, even in 104, whose focus chain holds only
        // 1021 and 1022.
        QTest::keyClick(field, Qt::Key_Escape);
        expectEvent(*kit_, PushButton, c.id, 2);
        EXPECT_TRUE(d->isVisible());
        d->close();
        expectEvent(*kit_, PushButton, c.id, 2);
        EXPECT_TRUE(d->isVisible());
        expectNoEvent(*kit_);
        kit_->WDialogHide();
        EXPECT_FALSE(d->isVisible());
    }
}

// Every showing gives the focus to the dialog's first tab stop, wherever
// the last showing left it, an edit field's text selected; dialog 104 so
// focuses its default button.
TEST_F(QtKit, ProgramDialogsShowTheFocusOnTheirFirstTabStop) {
    struct Case {
        int id;
        std::string first;
        std::string selected;  // the first stop's selected text
        std::string second;    // where Tab leaves the focus
    };
    const Case cases[] = {
        {101, "1003", "001", "1001"},
        {103, "1008", "1", "1010"},
        {104, "1021", "", "1022"},
        {108, "1", "", "2"},
    };
    ASSERT_NE(open(marlek::programResources()), nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        QDialog* d = show(c.id);
        ASSERT_NE(d, nullptr);
        // The first pass ends with the focus moved to the second stop, followed by a hide and a
        // show without reloading. The second pass therefore checks that showing puts the focus
        // back instead of keeping where it was.
        for (int showing = 1; showing <= 2; ++showing) {
            SCOPED_TRACE(showing);
            EXPECT_EQ(focusName(d), c.first);
            EXPECT_EQ(selectedText(d), c.selected);
            press(d, Qt::Key_Tab);
            EXPECT_EQ(focusName(d), c.second);
            kit_->WDialogHide();
            kit_->WDialogShow(-1, -1, 0, 2);
        }
        // The last showing has put the focus on the first stop again. In 104 and 108 that is a
        // push button and must be the default one; in 101 and 103 it is an edit field, the cast
        // gives null and the check is passed over.
        if (auto* b = qobject_cast<QPushButton*>(d->focusWidget())) {
            EXPECT_EQ(b->isDefault(), c.id == 104 || c.id == 108);
        }
        kit_->WDialogHide();
    }
    // A field named takes the focus, its text selected.
    kit_->WDialogSelect(108);
    kit_->WDialogShow(-1, -1, 1057, 2);
    QDialog* d = backend_->dialogWidget(108);
    EXPECT_EQ(focusName(d), "1057");
    EXPECT_EQ(selectedText(d), "50.0");
}

// Typing replaces a selected text and goes in at the caret otherwise; Tab
// and Shift+Tab select the text of the field they reach.
TEST_F(QtKit, TypingReplacesTheSelectedTextAndInsertsOtherwise) {
    ASSERT_NE(open(marlek::programResources()), nullptr);
    QDialog* d = show(101);
    ASSERT_NE(d, nullptr);
    auto* number = child<QLineEdit>(d, 1003);
    // Showing the dialog has selected the text of 1003, so "5" replaces it. That leaves the caret
    // behind the 5 with nothing selected, and the "7" typed next is added to make "57".
    typeKeys(d, "5");
    EXPECT_EQ(number->text(), QStringLiteral("5"));
    typeKeys(d, "7");
    EXPECT_EQ(number->text(), QStringLiteral("57"));
    press(d, Qt::Key_Tab);
    EXPECT_EQ(focusName(d), "1001");
    press(d, Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(focusName(d), "1003");
    EXPECT_EQ(selectedText(d), "57");
    typeKeys(d, "42");
    press(d, Qt::Key_Return);
    expectEvent(*kit_, PushButton, 101, 1);
    std::string text;
    kit_->WDialogGetString(1003, text);
    EXPECT_EQ(text, "42");
    // Shown again while it shows, from elsewhere too.
    for (const Qt::Key key : {Qt::Key_unknown, Qt::Key_Tab}) {
        SCOPED_TRACE(key);
        if (key != Qt::Key_unknown) press(d, key);
        kit_->WDialogShow(-1, -1, 0, 2);
        EXPECT_EQ(focusName(d), "1003");
        EXPECT_EQ(selectedText(d), "42");
    }
}

// Tab out of a field whose text lies outside its range beeps and leaves the
// focus there, the text selected to be typed over.
TEST_F(QtKit, TabOutOfARangedFieldOutOfRangeIsRefused) {
    ASSERT_NE(open(resources_), nullptr);
    QDialog* d = show(900);
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(focusName(d), "1056");
    typeKeys(d, "3000");
    press(d, Qt::Key_Tab);
    // Gives Qt time to carry out focus changes that are still pending, so the check sees where the
    // focus finally settles.
    QTest::qWait(50);
    EXPECT_EQ(focusName(d), "1056");
    EXPECT_EQ(selectedText(d), "3000");
    typeKeys(d, "12");
    press(d, Qt::Key_Tab);
    EXPECT_EQ(focusName(d), "1057");
    EXPECT_EQ(selectedText(d), "5");
    float value = 0;
    kit_->WDialogGetReal(1056, value);
    EXPECT_EQ(value, 12.0F);
}

// The plot options' numeric ranges: a bottom depth past 2000 m holds the
// focus, a temperature without a range does not, and both are taken as typed.
TEST_F(QtKit, PlotOptionsRangesHoldOnlyTheFieldsThatHaveThem) {
    ASSERT_NE(open(marlek::programResources()), nullptr);
    QDialog* d = show(108);
    ASSERT_NE(d, nullptr);
    auto* bottom = child<QLineEdit>(d, 1056);
    auto* tmax = child<QLineEdit>(d, 1039);
    ASSERT_NE(bottom, nullptr);
    ASSERT_NE(tmax, nullptr);

    // Field 1039 has no range, so even a million lets the focus go, and the exponent form must
    // reach the model as 1000000.
    retype(tmax, "1E6");
    QTest::mouseClick(bottom, Qt::LeftButton);
    QTest::qWait(50);
    EXPECT_TRUE(bottom->hasFocus());
    float value = 0;
    kit_->WDialogGetReal(1039, value);
    EXPECT_EQ(value, 1.0E6F);

    retype(bottom, "2500");
    QTest::mouseClick(tmax, Qt::LeftButton);
    QTest::qWait(50);
    EXPECT_TRUE(bottom->hasFocus());
    retype(bottom, "1200");
    QTest::mouseClick(tmax, Qt::LeftButton);
    QTest::qWait(50);
    EXPECT_TRUE(tmax->hasFocus());
    kit_->WDialogGetReal(1056, value);
    EXPECT_EQ(value, 1200.0F);
}

TEST_F(QtKit, RadioRunsCheckBoxesAndListsEditTheModel) {
    ASSERT_NE(open(resources_), nullptr);
    kit_->wmessageenable(FieldChanged, 1);
    QDialog* d = show(901);
    ASSERT_NE(d, nullptr);
    auto* a = child<QRadioButton>(d, 2001);
    auto* b = child<QRadioButton>(d, 2002);
    auto* c = child<QRadioButton>(d, 2003);
    ASSERT_TRUE(a && b && c);
    EXPECT_TRUE(a->isChecked());
    EXPECT_TRUE(c->isChecked());

    // B belongs to the run that starts at 2001; it unchecks A but not C, as 2003 starts a run of
    // its own. In the model the first run then stands at position 2 and the second still at 1.
    click(b);
    expectEvent(*kit_, FieldChanged, 901, 2002);
    EXPECT_FALSE(a->isChecked());
    EXPECT_TRUE(b->isChecked());
    EXPECT_TRUE(c->isChecked()) << "another run";
    int position = 0;
    kit_->WDialogGetRadioButton(2001, position);
    EXPECT_EQ(position, 2);
    kit_->WDialogGetRadioButton(2003, position);
    EXPECT_EQ(position, 1);

    auto* log = child<QCheckBox>(d, 2005);
    click(log);
    expectEvent(*kit_, FieldChanged, 901, 2005);
    int state = 0;
    kit_->WDialogGetCheckBox(2005, state);
    EXPECT_EQ(state, 1);

    auto* list = child<QComboBox>(d, 2006);
    ASSERT_EQ(list->count(), 3);
    EXPECT_EQ(list->currentText(), QStringLiteral("alpha"));
    list->setFocus();
    // Down moves from "alpha" to "beta". List items count from 1 in the kit, so the getter gives
    // 2.
    QTest::keyClick(list, Qt::Key_Down);
    expectEvent(*kit_, FieldChanged, 901, 2006);
    int item = 0;
    kit_->WDialogGetMenu(2006, item);
    EXPECT_EQ(item, 2);

    // Disabled by the program: clicks change nothing.
    kit_->WDialogFieldState(2005, 0);
    EXPECT_FALSE(log->isEnabled());
    click(log);
    kit_->WDialogGetCheckBox(2005, state);
    EXPECT_EQ(state, 1);
    // Trailing blanks are dropped on the way to the widget. The check at the end also shows that
    // neither this put nor the click on the disabled box sends a field event, although these are
    // switched on.
    kit_->WDialogPutString(2007, "hello  ");
    EXPECT_EQ(child<QLineEdit>(d, 2007)->text(), QStringLiteral("hello"));
    expectNoEvent(*kit_);
}

TEST_F(QtKit, ReloadingADialogReplacesItsWidgets) {
    ASSERT_NE(open(resources_), nullptr);
    QDialog* first = show(900);
    ASSERT_NE(first, nullptr);
    retype(child<QLineEdit>(first, 1056), "3000");  // the old model held the focus
    // A QPointer turns null when its object is deleted, so it can tell whether the first dialog is
    // gone; the plain pointer must not be touched after the reload.
    const QPointer<QDialog> old = first;
    QDialog* second = show(900);
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(old.isNull());
    auto* depth = child<QLineEdit>(second, 1056);
    EXPECT_EQ(depth->text(), QStringLiteral("950.0"));
    // 12 lies in range, so Cancel must work at once. If the refused 3000 of the replaced dialog
    // still held the focus, the click would give no event.
    retype(depth, "12");
    QTest::mouseClick(child<QPushButton>(second, 2), Qt::LeftButton);
    expectEvent(*kit_, PushButton, 900, 2);
}

TEST_F(QtKit, MessageBoxWarnsWithOkOnly) {
    ASSERT_NE(open(resources_), nullptr);
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    int buttons = 0;
    // Armed before WMessageBox, which blocks until the box is answered. The captured locals are
    // still alive when the answer runs, and the click on OK is what lets the call return.
    whenModal<QMessageBox>([&](QMessageBox* box) {
        title = box->windowTitle();
        text = box->text();
        icon = box->icon();
        buttons = static_cast<int>(box->buttons().size());
        box->button(QMessageBox::Ok)->click();
    });
    kit_->WMessageBox(0, 1, 1, "No data in this file", "Marlek");
    EXPECT_EQ(title, QStringLiteral("Marlek"));
    EXPECT_EQ(text, QStringLiteral("No data in this file"));
    EXPECT_EQ(icon, QMessageBox::Warning);
    EXPECT_EQ(buttons, 1);
}

TEST_F(QtKit, FileDialogStartsAtTheDriveFolderAndAnswersInDriveForm) {
    ASSERT_NE(open(resources_), nullptr);
    std::ofstream(dir_ / "c" / "data" / "profile.dat") << "x\n";
    QString startedIn;
    whenModal<QFileDialog>([&](QFileDialog* f) {
        startedIn = f->directory().absolutePath();
        typeFileName(f, "profile.dat");
        static_cast<QDialog*>(f)->accept();  // public there
    });
    std::string path = "C:\\data\\";
    // The path is both input and output: "C:\data\" goes in and is looked up as c/data under the
    // test's folder, and the chosen file comes back in drive form. winfodialog(4) then tells a
    // choice, 1, from a cancel, 0, which leaves the path as it was.
    kit_->WSelectFile("", 0, path, "Open");
    EXPECT_EQ(fs::path(startedIn.toStdString()), dir_ / "c" / "data");
    EXPECT_EQ(path, "C:\\data\\profile.dat");
    EXPECT_EQ(kit_->winfodialog(4), 1);

    whenModal<QFileDialog>([](QFileDialog* f) { f->reject(); });
    kit_->WSelectFile("", 0, path, "Open");
    EXPECT_EQ(path, "C:\\data\\profile.dat");
    EXPECT_EQ(kit_->winfodialog(4), 0);
}

TEST_F(QtKit, FileOnNoDriveIsRefusedAsCancelled) {
    DriveMap onlyC;
    // Only C: is set, with no drive for "/", so a file in the folder "elsewhere" has no drive form
    // at all.
    onlyC.setRoot('c', dir_ / "c");
    ASSERT_NE(open(resources_, onlyC), nullptr);
    fs::create_directories(dir_ / "elsewhere");
    const fs::path outside = dir_ / "elsewhere" / "profile.dat";
    std::ofstream(outside) << "x\n";
    std::string warning;
    whenModal<QFileDialog>([&](QFileDialog* f) {
        // Armed inside the first answer and before accept(), because the warning appears only as a
        // result of accepting the file and then waits for its OK.
        whenModal<QMessageBox>([&](QMessageBox* box) {
            warning = box->text().toStdString();
            box->button(QMessageBox::Ok)->click();
        });
        f->setDirectory(QString::fromStdString(outside.parent_path().string()));
        typeFileName(f, "profile.dat");
        static_cast<QDialog*>(f)->accept();  // public there
    });
    std::string path = "C:\\data\\";
    kit_->WSelectFile("", 0, path, "Open");
    EXPECT_EQ(warning, "This file lies on no drive of the viewer.");
    EXPECT_EQ(path, "C:\\data\\");
    EXPECT_EQ(kit_->winfodialog(4), 0);
}

TEST_F(QtKit, NewFileNameNeedsConfirmationAndCreatesNothing) {
    ASSERT_NE(open(resources_), nullptr);
    for (const bool create : {false, true}) {
        SCOPED_TRACE(create);
        bool asked = false, stayed = false;
        whenModal<QFileDialog>([&](QFileDialog* f) {
            whenModal<QMessageBox>([&](QMessageBox* box) {
                asked = true;
                box->button(create ? QMessageBox::Yes : QMessageBox::No)->click();
            });
            typeFileName(f, "new.dat");
            static_cast<QDialog*>(f)->accept();  // public there
            // By now the question has been answered. After No the file dialog is still open and
            // has to be rejected, or WSelectFile would not return; after Yes it has closed by
            // itself.
            stayed = f->isVisible();
            if (stayed) f->reject();
        });
        std::string path = "C:\\data\\";
        kit_->WSelectFile("", 0, path, "Open");
        EXPECT_TRUE(asked);
        EXPECT_EQ(stayed, !create);
        EXPECT_EQ(path, create ? "C:\\data\\new.dat" : "C:\\data\\");
        EXPECT_FALSE(fs::exists(dir_ / "c" / "data" / "new.dat"));
    }
}

}  // namespace
}  // namespace wkit
