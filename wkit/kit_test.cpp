/*
 * Runs a Kit on a ScriptedBackend and checks what the program would see: events, dialog values,
 * file choices and the display list. A test opens the window or a dialog, sets the script text and
 * then pulls events, which plays the script until it is used up and ProgramEnd comes. Output and
 * refusals are read back from two string streams, the transcript and the diagnostics. The
 * fixture's kit lives through a whole test, so table-driven cases reset what they share by opening
 * the window, loading a dialog or emptying a stream.
 */
#include "wkit/kit.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "testsupport/scratch.h"
#include "wkit/scripted.h"

namespace wkit {
namespace {

// An event cut down to its type and record entries 1 and 2, so that whole sequences can be
// compared with one EXPECT_EQ. The stream operator makes a mismatch readable in the test output.
struct Ev {
    int type, window, value;
    friend bool operator==(const Ev&, const Ev&) = default;
    friend std::ostream& operator<<(std::ostream& os, const Ev& e) {
        return os << "{" << e.type << "," << e.window << "," << e.value << "}";
    }
};

// Leaves the text and the tab stop at the template's defaults; the focus tests need both and build
// theirs with the stop lambda in makeResources.
ControlTemplate control(int id, ControlKind kind, bool groupStart = true, bool enabled = true) {
    ControlTemplate c;
    c.id = id;
    c.kind = kind;
    c.groupStart = groupStart;
    c.enabled = enabled;
    return c;
}

constexpr int kMainMenu = 1;
constexpr int kDialog = 100;
constexpr int kOther = 200;
constexpr int kFocus = 300;

// Builds a main menu and three dialogs. Dialogs 100 and 200 share field numbers 11 and 1 on
// purpose, so a get or put that reached the wrong dialog would show.
Resources makeResources() {
    Resources r;
    MenuResource m;
    m.id = kMainMenu;
    m.items = {{"&File", 40005}, {"&New", 40001}, {"E&xit", 40003}};
    // Enter and C give the same command, 40002, which no menu item has. The mnemonics are F, N and
    // X, so Alt with C finds nothing in the menu.
    m.accelerators = {{'F', 40005}, {'N', 40001}, {KeyReturn, 40002}, {'C', 40002},
                      {'R', 40004}, {'P', 40006}, {'B', 40007},       {'X', 40003}};
    r.menus[kMainMenu] = m;

    using K = ControlKind;
    DialogTemplate d;
    d.id = kDialog;
    d.caption = "Profile";
    // Field 22 has no group start and so belongs to the radio run begun by 21. Button 3 is
    // disabled, for the test of a refused press.
    d.controls = {control(11, K::integerEdit),  control(12, K::realEdit),
                  control(13, K::realEdit),     control(21, K::radio),
                  control(22, K::radio, false), control(30, K::checkBox),
                  control(31, K::dropDownList), control(1, K::defaultPushButton),
                  control(2, K::pushButton),    control(3, K::pushButton, true, false)};
    r.dialogs[kDialog] = d;
    // Field 11 takes 1 to 100 and field 13 takes 0.7 to 5, while 12 has a format but no range.
    // List 31 holds two items, A and B, so choosing item 5 must fail.
    r.extraData[kDialog] =
        "[Ranges]\n11 1 100\n13 0.7 5\n[Formats]\n12 (f5.1)\n13 (f5.1)\n[Checks]\n21 1\n"
        "[Menus]\n31 2 1\nA\nB\n";

    // Dialog 200 gets no extra data here, so its field 11 takes numbers that dialog 100 refuses.
    DialogTemplate o;
    o.id = kOther;
    o.controls = {control(11, K::integerEdit), control(1, K::defaultPushButton)};
    r.dialogs[kOther] = o;

    // A text, a disabled field, a ranged one, a radio run with its second
    // checked and the buttons, every control but the text a tab stop.
    const auto stop = [](int id, ControlKind kind, const char* text, bool groupStart = true) {
        ControlTemplate c = control(id, kind, groupStart);
        c.text = text;
        c.tabStop = kind != K::staticText;
        return c;
    };
    DialogTemplate f;
    f.id = kFocus;
    f.controls = {stop(41, K::staticText, "Depth:"),      stop(42, K::integerEdit, "7"),
                  stop(43, K::realEdit, "950.0"),         stop(44, K::radio, "A"),
                  stop(45, K::radio, "B", false),         stop(1, K::defaultPushButton, "OK"),
                  stop(2, K::pushButton, "Cancel", false)};
    // Index 1 is field 42, the first edit field. With it disabled, the first stop that can take
    // the focus is 43.
    f.controls[1].enabled = false;
    r.dialogs[kFocus] = f;
    // The range makes 3000 in field 43 a value that holds the focus back, and the check puts the
    // radio run's tab stop on 45 instead of 44.
    r.extraData[kFocus] = "[Ranges]\n43 0 2000\n[Checks]\n45 1\n";
    return r;
}

// Drives C: and D: in a scratch folder, with the folder D:\data.
DriveMap scratchDrives(const std::filesystem::path& root) {
    std::filesystem::create_directories(root / "c");
    std::filesystem::create_directories(root / "d" / "data");
    DriveMap m;
    m.setRoot('c', root / "c");
    m.setRoot('d', root / "d");
    return m;
}

// Gives each test its own kit, streams and scratch folder, with helpers that turn the kit's output
// parameters into return values.
class KitTest : public ::testing::Test {
  protected:
    void script(const std::string& text) {
        script_.str(text);
        // Playing a script to its end leaves the stream in its end-of-file state, and str() does
        // not reset that. Without clear() the next script would read as empty.
        script_.clear();
    }
    // Opening the window again unloads the dialogs and clears the drawing, so the loops call this
    // to start a case afresh. Event switches are not reset by it.
    void openMain(const std::string& title = "Marlek") {
        WindowDescription w;
        w.menu = kMainMenu;
        w.title = title;
        kit_.WindowOpen(w);
    }
    // Loads as well as shows, so a dialog used before starts again with empty edits and its
    // template's settings.
    void showDialog(int id) {
        kit_.WDialogLoad(id);
        kit_.WDialogSelect(id);
        kit_.WDialogShow(-1, -1, 0, 0);
    }
    // The next event, or nothing when the script is used up.
    std::optional<Ev> next() {
        int type = 0;
        EventRecord r;
        try {
            // The scripted back end ends the program when it has nothing left to play, and that
            // arrives here as ProgramEnd.
            kit_.WMessage(type, r);
        } catch (const ProgramEnd&) {
            return std::nullopt;
        }
        // Entry 1 is the window, 0 for the main one or else the dialog number; entry 2 is the
        // command, button, key or field.
        return Ev{type, r.integer(1), r.integer(2)};
    }
    // Pulls until the program ends, so the whole script has been played afterwards and the
    // transcript has its "end" line.
    std::vector<Ev> drain() {
        std::vector<Ev> out;
        while (auto e = next()) out.push_back(*e);
        return out;
    }
    // Starts from 0, so a -999 in an expectation can only have been written by the kit.
    int getInteger(int field) {
        int v = 0;
        kit_.WDialogGetInteger(field, v);
        return v;
    }
    float getReal(int field) {
        float v = 0;
        kit_.WDialogGetReal(field, v);
        return v;
    }
    std::string getString(int field) {
        std::string s;
        kit_.WDialogGetString(field, s);
        return s;
    }

    // The order of these members matters. The back end is built on the three streams and the kit
    // on the back end and the resources, so each must stand above its user; destruction then runs
    // the other way and takes the kit down first.
    std::istringstream script_;
    std::ostringstream transcript_, diag_;
    ScriptedBackend backend_{script_, transcript_, diag_};
    Resources resources_ = makeResources();
    testsupport::ScratchDir scratch_{"kit"};
    // Kit keeps a reference to resources_, so a test may still change an entry after construction
    // and see it at the next load.
    Kit kit_{backend_, resources_, Files(scratchDrives(scratch_.path()))};
};

// Covers the plain actions, then the reading of a script: comments, empty lines, outer blanks and
// a carriage return are skipped over, and a bad line does not stop the ones after it. "button 1"
// and "type 11 5" give no event, as no dialog is shown.
TEST_F(KitTest, MainWindowEvents) {
    struct Case {
        const char* script;
        std::vector<Ev> events;
    };
    const std::vector<Case> cases = {
        {"menu 40001\n", {{MenuSelect, 0, 40001}}},
        {"expose\nresize\nclose\n", {{Expose, 0, 0}, {Resize, 0, 0}, {CloseRequest, 0, 0}}},
        {"# a comment\n\n   menu 5   \r\n", {{MenuSelect, 0, 5}}},
        {"bogus\nmenu x\nbutton 1\ntype 11 5\nmenu 6\n", {{MenuSelect, 0, 6}}},
        {"", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        openMain();
        script(c.script);
        EXPECT_EQ(drain(), c.events);
    }
    // The diagnostics are not emptied between cases, so the complaint from the fourth one is still
    // there after the loop.
    EXPECT_NE(diag_.str().find("unknown action bogus"), std::string::npos) << diag_.str();
}

// The blanks after "XBT" must be gone from the transcript's title line. The message box writes its
// line and returns without using up an action, so the empty script ends the program at the first
// wait.
TEST_F(KitTest, UsedUpScriptEndsTheProgram) {
    openMain("Marlek XBT   ");
    kit_.WMessageBox(0, 0, 1, "No profile loaded", "Warning");
    script("");
    int type = 0;
    EventRecord r;
    EXPECT_THROW(kit_.WMessage(type, r), ProgramEnd);
    EXPECT_EQ(transcript_.str(), "title Marlek XBT\nbox Warning | No profile loaded\nend\n");
}

TEST_F(KitTest, AcceleratorsTakeSingleKeysOnly) {
    struct Case {
        const char* key;
        Ev event;
    };
    // Lower case "c" and "alt+x" must act like their capitals, because mainWindowKey compares
    // upper-case letters.
    const Case cases[] = {
        {"F", {MenuSelect, 0, 40005}},
        {"N", {MenuSelect, 0, 40001}},
        {"Enter", {MenuSelect, 0, 40002}},
        {"C", {MenuSelect, 0, 40002}},
        {"c", {MenuSelect, 0, 40002}},
        {"R", {MenuSelect, 0, 40004}},
        {"P", {MenuSelect, 0, 40006}},
        {"B", {MenuSelect, 0, 40007}},
        {"X", {MenuSelect, 0, 40003}},
        // Alt with a menu item's mnemonic chooses the item, as on the menu bar.
        {"alt+N", {MenuSelect, 0, 40001}},
        {"alt+x", {MenuSelect, 0, 40003}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        openMain();
        script(std::string("key ") + c.key + "\n");
        EXPECT_EQ(drain(), std::vector<Ev>{c.event});
    }
    // A modifier shuts out the accelerators, even for C and F, which have one. "alt+C" also finds
    // no mnemonic, and Q, Esc and Tab are in neither table, so each ends as a single key event.
    for (const char* key : {"shift+C", "ctrl+C", "alt+C", "ctrl+shift+F", "Q", "Esc", "Tab"}) {
        SCOPED_TRACE(key);
        openMain();
        script(std::string("key ") + key + "\n");
        const auto events = drain();
        // An assertion that stops the test, since the next line reads events[0].
        ASSERT_EQ(events.size(), 1U);
        EXPECT_EQ(events[0].type, KeyPressed);
    }
}

// While a dialog is up, buttons and keys act on it, and a field whose content is out of range
// holds the focus against a button press.
TEST_F(KitTest, DialogButtonsAndKeys) {
    struct Case {
        const char* script;
        std::vector<Ev> events;
        bool refused;  // a diagnostic for a refused action
    };
    // The closing "menu 9" in refused cases shows that the script went on and that nothing came
    // before it. With 500 in field 11 (range 1 to 100) or with nothing in it, even button 2 is
    // refused; once 5 is typed the same press goes through. The Enter key is not held back by the
    // 500.
    const std::vector<Case> cases = {
        {"button 2\n", {{PushButton, kDialog, 2}}, false},
        {"key Enter\n", {{PushButton, kDialog, 1}}, false},
        {"key Esc\n", {{PushButton, kDialog, 2}}, false},
        {"type 11 50\nbutton 1\n", {{PushButton, kDialog, 1}}, false},
        {"type 11 500\nbutton 1\nmenu 9\n", {{MenuSelect, 0, 9}}, true},
        {"type 11\nbutton 2\nmenu 9\n", {{MenuSelect, 0, 9}}, true},
        {"type 11 500\nbutton 2\ntype 11 5\nbutton 2\n", {{PushButton, kDialog, 2}}, true},
        {"type 11 500\nkey Enter\n", {{PushButton, kDialog, 1}}, false},
        {"button 3\nmenu 9\n", {{MenuSelect, 0, 9}}, true},   // disabled
        {"button 30\nmenu 9\n", {{MenuSelect, 0, 9}}, true},  // a check box
        {"key F\nmenu 9\n", {{MenuSelect, 0, 9}}, false},     // keys stay in the dialog
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        openMain();
        showDialog(kDialog);
        // Emptied after the dialog is up, so that what is found below comes from this case's
        // script alone.
        diag_.str("");
        script(c.script);
        EXPECT_EQ(drain(), c.events);
        EXPECT_EQ(!diag_.str().empty(), c.refused) << diag_.str();
    }
}

// The focus as the driver shows it: a showing gives it to the first tab
// stop or to the field named, Tab and Shift+Tab move it along the stops,
// and an edit field that takes it so has its text selected.
// Enter presses the focused push button, as in Windows, else the default.
TEST_F(KitTest, EnterPressesTheFocusedButtonOrTheDefault) {
    struct Case {
        const char* script;
        int button;
    };
    // The focus starts on 43, the first stop that is enabled. Shift+Tab goes round from there to
    // the last stop, Cancel, so Enter then presses 2 instead of the default 1.
    const Case cases[] = {{"key Enter\n", 1}, {"key shift+Tab\nkey Enter\n", 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        openMain();
        kit_.WDialogLoad(kFocus);
        kit_.WDialogSelect(kFocus);
        kit_.WDialogShow(-1, -1, 0, 2);
        script(c.script);
        EXPECT_EQ(drain(), (std::vector<Ev>{{PushButton, kFocus, c.button}}));
    }
}

// Each "fields" action writes the dialog's controls to the transcript, and the one line marked
// with the focus is compared with the expected text.
TEST_F(KitTest, ShowingAndTabPlaceTheFocus) {
    struct Case {
        const char* script;
        int field;                        // the focus field of the showing
        std::vector<std::string> marked;  // the line with the focus, at each "fields"
        bool refused;
    };
    // Tab goes from 43 to 45, the checked button of its run, then to 1, 2 and back to 43, so four
    // Tabs make a full round. With 3000 in field 43 Tab is refused and the focus stays. Naming 44
    // focuses that button though 45 is the checked one, while a text (41) or a disabled field (42)
    // gives way to 43.
    const std::vector<Case> cases = {
        {"fields\n", 0, {"field 43 |950.0| enabled focus selected"}, false},
        {"key Tab\nfields\nkey Tab\nfields\nkey shift+Tab\nkey shift+Tab\nfields\n",
         0,
         {"field 45 |B| enabled on focus", "field 1 |OK| enabled focus",
          "field 43 |950.0| enabled focus selected"},
         false},
        {"key shift+Tab\nfields\n", 0, {"field 2 |Cancel| enabled focus"}, false},
        // Typed over, the text is no longer selected; Tab round selects it again.
        {"type 43 12\nfields\nkey Tab\nkey Tab\nkey Tab\nkey Tab\nfields\n",
         0,
         {"field 43 |12| enabled focus", "field 43 |12| enabled focus selected"},
         false},
        {"type 43 3000\nkey Tab\nfields\n", 0, {"field 43 |3000| enabled focus selected"}, true},
        {"button 2\nfields\n", 0, {"field 2 |Cancel| enabled focus"}, false},
        {"fields\n", 44, {"field 44 |A| enabled off focus"}, false},
        {"fields\n", 41, {"field 43 |950.0| enabled focus selected"}, false},
        {"fields\n", 42, {"field 43 |950.0| enabled focus selected"}, false},
    };
    // Loaded once outside the loop, so the cases also prove that a new showing places the focus
    // regardless of where it was.
    openMain();
    kit_.WDialogLoad(kFocus);
    kit_.WDialogSelect(kFocus);
    // Each case shows the dialog again wherever the one before left the focus.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        kit_.WDialogShow(-1, -1, c.field, 2);
        transcript_.str("");
        diag_.str("");
        script(c.script);
        // The events do not matter here; draining is what plays the script and fills the
        // transcript.
        drain();
        std::vector<std::string> marked;
        // The search text starts with a blank so that it matches the separate word after the
        // field's state.
        std::istringstream shown(transcript_.str());
        for (std::string line; std::getline(shown, line);)
            if (line.find(" focus") != std::string::npos) marked.push_back(line);
        EXPECT_EQ(marked, c.marked);
        // Other diagnostics may be present, so only the beep about field 43 counts as the refusal.
        EXPECT_EQ(diag_.str().find("beep: field 43 keeps the focus") != std::string::npos,
                  c.refused)
            << diag_.str();
        // Typed text survives into the next showing, since the dialog is not loaded again; a 3000
        // left behind would hold the focus in later cases.
        kit_.WDialogPutString(43, "950.0");
    }
}

// Enter means button 1 in the dialog but the accelerator 40002 in the main window, so the event
// tells which of the two got the key.
TEST_F(KitTest, HiddenDialogGivesKeysBackToTheMainWindow) {
    openMain();
    showDialog(kDialog);
    kit_.WDialogHide();
    script("key Enter\n");
    EXPECT_EQ(drain(), (std::vector<Ev>{{MenuSelect, 0, 40002}}));
}

// The same edits are played three times, with the events off, on and off again. A switched-off
// type loses the event but not the edit, as the 5 in field 11 shows.
TEST_F(KitTest, FieldChangedEventsOnlyOnceSwitchedOn) {
    const char* edits = "type 11 5\nradio 22\ncheck 30 1\nchoose 31 2\nmenu 9\n";
    openMain();
    showDialog(kDialog);
    script(edits);
    EXPECT_EQ(drain(), (std::vector<Ev>{{MenuSelect, 0, 9}}));
    EXPECT_EQ(getInteger(11), 5);

    kit_.wmessageenable(FieldChanged, 1);
    // A fresh load, so that the edits really change something again and each can raise its event.
    showDialog(kDialog);
    script(edits);
    EXPECT_EQ(drain(), (std::vector<Ev>{{FieldChanged, kDialog, 11},
                                        {FieldChanged, kDialog, 22},
                                        {FieldChanged, kDialog, 30},
                                        {FieldChanged, kDialog, 31},
                                        {MenuSelect, 0, 9}}));
    int radio = 0, check = 0, item = 0;
    kit_.WDialogGetRadioButton(21, radio);
    kit_.WDialogGetCheckBox(30, check);
    kit_.WDialogGetMenu(31, item);
    // The position counts within the run named by its first button: 22 is the second of the run
    // that starts at 21.
    EXPECT_EQ(radio, 2);
    EXPECT_EQ(check, 1);
    EXPECT_EQ(item, 2);

    kit_.wmessageenable(FieldChanged, 0);
    showDialog(kDialog);
    script(edits);
    EXPECT_EQ(drain(), (std::vector<Ev>{{MenuSelect, 0, 9}}));
}

// An event follows a change of content, not an attempt. Typing 500 into field 11 does change its
// text and raises one, although the value is out of range and then blocks the radio click.
TEST_F(KitTest, RefusedEditsRaiseNoFieldChange) {
    struct Case {
        const char* script;
        std::vector<Ev> events;
    };
    // In "5x" the 5 is taken and the x is not. The last three cases name an item beyond the two in
    // the list, a check box used as a radio button and a field that does not exist, and leave just
    // the menu event.
    const std::vector<Case> cases = {
        // Partly taken: the text changed.
        {"type 11 5x\nmenu 9\n", {{FieldChanged, kDialog, 11}, {MenuSelect, 0, 9}}},
        // Field 11 keeps the focus: the radio click is refused.
        {"type 11 500\nradio 22\nmenu 9\n", {{FieldChanged, kDialog, 11}, {MenuSelect, 0, 9}}},
        {"choose 31 5\nmenu 9\n", {{MenuSelect, 0, 9}}},
        {"radio 30\nmenu 9\n", {{MenuSelect, 0, 9}}},
        {"type 99 1\nmenu 9\n", {{MenuSelect, 0, 9}}},
    };
    kit_.wmessageenable(FieldChanged, 1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        openMain();
        showDialog(kDialog);
        script(c.script);
        EXPECT_EQ(drain(), c.events);
    }
}

// The field is disabled between two edits of one script, which works because next() returns as
// soon as the first edit's event is queued, before the second edit is played.
TEST_F(KitTest, TypingIntoAFieldDisabledWhileFocusedChangesNothing) {
    kit_.wmessageenable(FieldChanged, 1);
    openMain();
    showDialog(kDialog);
    script("type 11 5\ntype 11 7\nmenu 9\n");
    EXPECT_EQ(next(), (Ev{FieldChanged, kDialog, 11}));
    kit_.WDialogFieldState(11, 0);
    // Refused although the disabled field still holds the focus: no event.
    EXPECT_EQ(next(), (Ev{MenuSelect, 0, 9}));
    // Still the first edit's 5; the 7 must not have reached the field.
    EXPECT_EQ(getInteger(11), 5);
}

TEST_F(KitTest, GetsAndPutsActOnTheDialogLastSelected) {
    kit_.WDialogLoad(kDialog);
    kit_.WDialogLoad(kOther);
    kit_.WDialogSelect(kDialog);
    kit_.WDialogPutInteger(11, 5);
    kit_.WDialogSelect(kOther);
    // Dialog 200 has the same field number but was never filled, and an empty field reads -999.
    // Finding 5 here would mean the dialogs share their fields.
    EXPECT_EQ(getInteger(11), -999);
    kit_.WDialogPutInteger(11, 500);  // dialog 200 has no range
    EXPECT_EQ(getInteger(11), 500);
    kit_.WDialogSelect(kDialog);
    EXPECT_EQ(getInteger(11), 5);
    kit_.WDialogPutInteger(11, 500);  // out of dialog 100's range
    // A put outside the range leaves the old value in place instead of clearing the field or
    // clipping to 100.
    EXPECT_EQ(getInteger(11), 5);

    // The resources do hold a dialog 300, but without WDialogLoad there is no state behind the
    // number.
    kit_.WDialogSelect(300);  // never loaded: puts go nowhere, gets read empty
    kit_.WDialogPutInteger(11, 7);
    EXPECT_EQ(getInteger(11), -999);
    EXPECT_EQ(getReal(12), -999.0F);
    EXPECT_EQ(getString(11), "");

    kit_.WDialogSelect(kDialog);
    kit_.WDialogLoad(kDialog);  // loading again starts afresh
    // No new select is needed: the selection is a number, and 100 now leads to the new state.
    EXPECT_EQ(getInteger(11), -999);
}

// The format f5.1 shapes the text that is shown, while a get returns the number as it was put. So
// 12.34 shows as 12.3 and reads back as 12.34, and -0.01 shows as 0.0 without a minus sign.
TEST_F(KitTest, RealPutsReadBackUnrounded) {
    kit_.WDialogLoad(kDialog);
    kit_.WDialogSelect(kDialog);
    kit_.WDialogPutReal(12, 12.34F);
    EXPECT_EQ(getString(12), "12.3");
    EXPECT_EQ(getReal(12), 12.34F);
    kit_.WDialogPutReal(12, -0.01F);
    EXPECT_EQ(getString(12), "0.0");
    EXPECT_EQ(getReal(12), -0.01F);
}

TEST_F(KitTest, RealPutAtTheEdgesOfItsRange) {
    // Field 13 takes 0.7 to 5.
    kit_.WDialogLoad(kDialog);
    kit_.WDialogSelect(kDialog);
    kit_.WDialogPutReal(13, 5.0F);
    EXPECT_EQ(getString(13), "5.0");
    kit_.WDialogPutReal(13, 5.01F);
    EXPECT_EQ(getString(13), "5.0");
    // The program must be able to put its own minimum: 0.7F lies below the
    // double 0.7.
    kit_.WDialogPutReal(13, 0.7F);
    // 0.7F is about 0.699999988, so a comparison with the double 0.7 would refuse it and leave
    // "5.0" in the field.
    EXPECT_EQ(getString(13), "0.7");
    EXPECT_EQ(getReal(13), 0.7F);
}

// The first assertion makes sure a dialog was up, as the null checks would otherwise pass without
// proving anything.
TEST_F(KitTest, OpeningTheWindowAgainUnloadsItsDialogs) {
    openMain();
    showDialog(kDialog);
    ASSERT_NE(kit_.shownDialog(), nullptr);
    openMain();
    EXPECT_EQ(kit_.shownDialog(), nullptr);
    EXPECT_EQ(kit_.dialog(kDialog), nullptr);
}

TEST_F(KitTest, FaultyExtraDataAppliesNothing) {
    // The first range line is well formed and the second is not. Had the first been kept, the 50
    // put below would lie outside 1 to 5 and be refused.
    resources_.extraData[kOther] = "[Checks]\n[Ranges]\n 11 1 5\n 11 x\n";
    kit_.WDialogLoad(kOther);
    kit_.WDialogSelect(kOther);
    kit_.WDialogPutInteger(11, 50);  // no range came through
    EXPECT_EQ(getInteger(11), 50);
}

// The file dialog takes its answer from the script: either from lines played while it is up, or
// from a "file" line that an earlier wait has already read and kept.
TEST_F(KitTest, FileDialogAnswers) {
    struct Case {
        const char* name;
        const char* script;
        // The first WMessage plays the script up to "menu 3", which carries it past the "file"
        // line standing before it.
        bool waitFirst;  // one WMessage before the file dialog
        std::string path;
        int confirmed;
        std::vector<Ev> after;
        std::string transcript = "";  // besides the "end"
    };
    // A refused name leaves the dialog up for the next line. Any other action, or the end of the
    // script, cancels it, and that action still gives its event afterwards. An accepted name comes
    // back as a full drive path, so d:\data\..\data\A.DAT becomes D:\data\A.DAT.
    const std::vector<Case> cases = {
        {"answered while up",
         "file D:\\data\\a.dat\nmenu 1\n",
         false,
         "D:\\data\\a.dat",
         1,
         {{MenuSelect, 0, 1}}},
        {"cancelled", "file cancel\n", false, "C:\\start", 0, {}},
        {"comments and dumps while up",
         "# pick\ndump\nfile C:\\x y.dat\n",
         false,
         "C:\\x y.dat",
         1,
         {}},
        {"another action cancels and still happens",
         "menu 7\n",
         false,
         "C:\\start",
         0,
         {{MenuSelect, 0, 7}}},
        {"answered ahead", "file C:\\b.dat\nmenu 3\n", true, "C:\\b.dat", 1, {}},
        {"a name in a missing folder is refused and the dialog stays up",
         "file D:\\nothere\\a.dat\nfile d:\\data\\b.dat\nmenu 1\n",
         false,
         "D:\\data\\b.dat",
         1,
         {{MenuSelect, 0, 1}},
         "file refused D:\\nothere\\a.dat\n"},
        {"refused, then cancelled",
         "file nothere\\a.dat\nfile Q:\\a.dat\nfile cancel\nmenu 1\n",
         false,
         "C:\\start",
         0,
         {{MenuSelect, 0, 1}},
         "file refused nothere\\a.dat\nfile refused Q:\\a.dat\n"},
        {"refused, then another action",
         "file D:\\nothere\\a.dat\nmenu 1\n",
         false,
         "C:\\start",
         0,
         {{MenuSelect, 0, 1}},
         "file refused D:\\nothere\\a.dat\n"},
        {"refused, then the script is used up",
         "file D:\\nothere\\a.dat\n",
         false,
         "C:\\start",
         0,
         {},
         "file refused D:\\nothere\\a.dat\n"},
        {"refused ahead, answered while up",
         "file D:\\nothere\\a.dat\nmenu 3\nfile D:\\data\\c.dat\n",
         true,
         "D:\\data\\c.dat",
         1,
         {},
         "file refused D:\\nothere\\a.dat\n"},
        {"the name comes back in full drive form",
         "file d:\\data\\..\\data\\A.DAT\n",
         false,
         "D:\\data\\A.DAT",
         1,
         {}},
        {"cancelled ahead", "file cancel\nmenu 3\n", true, "C:\\start", 0, {}},
        {"fields while up shows the title and the start without its blanks",
         "fields\nfile cancel\n",
         false,
         "C:\\start",
         0,
         {},
         "file dialog |Open| start |C:\\start|\n"},
        {"script used up while up", "", false, "C:\\start", 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        openMain();
        // Drops the title line that openMain wrote, so the final comparison sees the file dialog's
        // own lines and "end".
        transcript_.str("");
        script(c.script);
        if (c.waitFirst) {
            EXPECT_EQ(next(), (Ev{MenuSelect, 0, 3}));
        }
        // The blanks test both sides: the dialog must start from the trimmed path, and a cancel
        // must give the caller the padded text back unchanged.
        std::string path = "C:\\start   ";
        kit_.WSelectFile("*.dat", 0, path, "Open");
        EXPECT_EQ(path, c.confirmed ? c.path : std::string("C:\\start   "));
        EXPECT_EQ(kit_.winfodialog(4), c.confirmed);
        // What is left of the script must still be played, which shows that the file dialog used
        // up no more than its own lines.
        EXPECT_EQ(drain(), c.after);
        EXPECT_EQ(transcript_.str(), c.transcript + "end\n");
    }
}

// Settings apply to what is drawn after them, and units, colour and alignment are changed in
// mid-drawing to show that earlier entries keep theirs.
TEST_F(KitTest, DrawingRecordsTheSettingsInForce) {
    openMain();
    kit_.IGrUnits(0, 0, 10, 100);
    kit_.IGrColourN(30);
    kit_.igrlinewidth(2);
    kit_.igrlinetype(1);
    kit_.igrmoveto(1, 2);
    kit_.igrlineto(3, 4);
    kit_.igrlineto(5, 6);  // from where the last line ended
    kit_.IGrUnits(-2, 0, 40, 1000);
    kit_.IGrColourN(154);
    kit_.IGrCharSet("software");
    kit_.igrcharspacing("fixed");
    kit_.igrcharsize(1.5F, 0.75F);
    kit_.igrcharjustify("C");
    kit_.igrcharout(19, 500, "Temp");
    // Changes just the alignment, to right; colour, character set, spacing and size stay in force
    // for the second text.
    kit_.wgrtextorientation(2);
    kit_.wgrtextstring(40, 0, "40");
    // The units line appears once for a run of entries that share the same units. A line entry
    // gives colour, width and type before its two ends, and the second one starts at 3, 4, where
    // the first ended. The names "software" and "fixed" appear as S and F.
    const std::string dump =
        "units 0.000 0.000 10.000 100.000\n"
        "line 30 2 1 1.000 2.000 3.000 4.000\n"
        "line 30 2 1 3.000 4.000 5.000 6.000\n"
        "units -2.000 0.000 40.000 1000.000\n"
        "text 154 S F 1.50 0.75 C 19.000 500.000 |Temp|\n"
        "text 154 S F 1.50 0.75 R 40.000 0.000 |40|\n";
    EXPECT_EQ(kit_.display().dump(), dump);

    // The script's own dump must write the same text to the transcript, and draining is what plays
    // it.
    script("dump\n");
    drain();
    EXPECT_NE(transcript_.str().find(dump), std::string::npos) << transcript_.str();

    kit_.windowclear();
    EXPECT_TRUE(kit_.display().empty());
}

// igrcharjustify and wgrtextorientation write one shared setting, so the later valid call decides,
// whichever of the two it is.
TEST_F(KitTest, JustifyAndOrientationSetOneAlignment) {
    struct Case {
        const char* name;
        std::function<void(Kit&)> set;
        Align align;
    };
    const std::vector<Case> cases = {
        {"default", [](Kit&) {}, Align::left},
        {"justify R", [](Kit& k) { k.igrcharjustify("R"); }, Align::right},
        {"justify lower-case c", [](Kit& k) { k.igrcharjustify("c"); }, Align::centre},
        {"orientation 1", [](Kit& k) { k.wgrtextorientation(1); }, Align::centre},
        {"orientation after justify",
         [](Kit& k) {
             k.igrcharjustify("R");
             k.wgrtextorientation(0);
         },
         Align::left},
        {"justify after orientation",
         [](Kit& k) {
             k.wgrtextorientation(2);
             k.igrcharjustify("C");
         },
         Align::centre},
        {"unknown justify keeps the alignment",
         [](Kit& k) {
             k.igrcharjustify("R");
             k.igrcharjustify("x");
         },
         Align::right},
        {"unknown orientation keeps the alignment",
         [](Kit& k) {
             k.wgrtextorientation(1);
             k.wgrtextorientation(5);
         },
         Align::centre},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::istringstream noScript;
        std::ostringstream out, diag;
        ScriptedBackend backend(noScript, out, diag);
        // A new kit for each case, since the default alignment could not be seen once an earlier
        // case had changed it. No file is opened, so the drive map can stay empty.
        Kit kit(backend, resources_, Files(DriveMap{}));
        c.set(kit);
        // A text that is not blank, because blanks would add no entry to look at.
        kit.igrcharout(0, 0, "t");
        ASSERT_EQ(kit.display().items().size(), 1U);
        EXPECT_EQ(kit.display().items()[0].align, c.align);
    }
}

TEST_F(KitTest, MouseButtonPressesComeUnlessSwitchedOff) {
    openMain();
    // Posts straight into the kit, as a back end does, so the check is on the switches in post and
    // not on the script.
    auto postMouse = [this](int type, int button) {
        Event e;
        e.type = type;
        e.record.setInteger(2, button);
        kit_.post(e);
    };
    auto clickAndMove = [&] {
        postMouse(MouseButDown, 1);
        postMouse(MouseMove, 0);
        postMouse(MouseButUp, 1);
    };
    // Although set before the clicks, the menu event comes last: WMessage asks the back end for
    // more only when its queue is empty, and by then the clicks have been handed out.
    script("menu 9\n");  // ends each round
    clickAndMove();
    EXPECT_EQ(drain(), (std::vector<Ev>{{MouseButDown, 0, 1}, {MenuSelect, 0, 9}}));

    // The switches stay as they are set until changed, so the second round has all three mouse
    // events and the third has none.
    kit_.wmessageenable(MouseMove, 1);
    kit_.wmessageenable(MouseButUp, 1);
    script("menu 9\n");
    clickAndMove();
    EXPECT_EQ(
        drain(),
        (std::vector<Ev>{
            {MouseButDown, 0, 1}, {MouseMove, 0, 0}, {MouseButUp, 0, 1}, {MenuSelect, 0, 9}}));

    kit_.wmessageenable(MouseButDown, 0);
    kit_.wmessageenable(MouseMove, 0);
    kit_.wmessageenable(MouseButUp, 0);
    script("menu 9\n");
    clickAndMove();
    EXPECT_EQ(drain(), (std::vector<Ev>{{MenuSelect, 0, 9}}));
    EXPECT_FALSE(kit_.eventEnabled(MouseButDown));
}

// The space is the one character that counts as blank, and wgrtextstring follows the same rule
// because it goes through igrcharout.
TEST_F(KitTest, TextsOfBlanksDrawNothing) {
    openMain();
    kit_.IGrUnits(0, 0, 10, 10);
    for (const char* blank : {"", " ", "              "}) {
        kit_.igrcharout(1, 1, blank);
        kit_.wgrtextstring(1, 1, blank);
    }
    EXPECT_TRUE(kit_.display().empty());
    // Anything else is drawn whole, its blanks included; a tab or a zero
    // byte is no blank.
    kit_.igrcharout(1, 1, "  x ");
    // The length must be given: without it the string would end at the zero byte and be empty.
    kit_.wgrtextstring(2, 2, std::string("\0  ", 3));
    kit_.wgrtextstring(3, 3, "\t");
    ASSERT_EQ(kit_.display().items().size(), 3U);
    EXPECT_EQ(kit_.display().items()[0].text, "  x ");
    EXPECT_EQ(kit_.display().items()[1].text, std::string("\0  ", 3));
    EXPECT_EQ(kit_.display().items()[2].text, "\t");
}

// Both opening and closing empty the display list, each checked after a line has been drawn. The
// window need not be closed in between, as WindowOpen may follow another WindowOpen.
TEST_F(KitTest, OpeningAndClosingTheWindowClearsTheDrawing) {
    openMain();
    kit_.igrlineto(1, 1);
    openMain();
    EXPECT_TRUE(kit_.display().empty());
    kit_.igrlineto(1, 1);
    kit_.windowclose();
    EXPECT_TRUE(kit_.display().empty());
}

}  // namespace
}  // namespace wkit
