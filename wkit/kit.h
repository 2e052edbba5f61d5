// The windowing kit: the operations the program calls, under their own names.
//
// Kit holds what both back ends share (the loaded dialogs and their field
// model, the display list, the event queue, the file system); a Backend does
// what differs: real Qt widgets, or a script for tests. The program sees only
// this class.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dialog.h"
#include "display.h"
#include "files.h"

namespace wkit {

// Event types of WMessage.
enum EventType : int {
    KeyPressed = 1,
    MenuSelect = 2,
    PushButton = 3,
    MouseMove = 4,
    MouseButDown = 5,
    MouseButUp = 6,
    Expose = 7,
    Resize = 8,
    CloseRequest = 9,
    FieldChanged = 10,
};

// The 16 four-byte values of an event, 1-based: entry 1 the window (0 the
// main window, else the dialog number), entry 2 the command, button, key or
// field number, entries 8 to 11 reals.
struct EventRecord {
    std::array<std::uint32_t, 16> raw{};
    std::int32_t integer(int n) const {
        return std::bit_cast<std::int32_t>(raw.at(static_cast<std::size_t>(n - 1)));
    }
    float real(int n) const {
        return std::bit_cast<float>(raw.at(static_cast<std::size_t>(n - 1)));
    }
    void setInteger(int n, std::int32_t v) {
        raw.at(static_cast<std::size_t>(n - 1)) = std::bit_cast<std::uint32_t>(v);
    }
    void setReal(int n, float v) {
        raw.at(static_cast<std::size_t>(n - 1)) = std::bit_cast<std::uint32_t>(v);
    }
};

struct Event {
    int type = 0;
    EventRecord record;
};

// Keys of the accelerator tables and key events.
enum Key : int {
    KeyTab = 9,
    KeyReturn = 13,
    KeyEscape = 27,
    // Letters are their upper-case character codes ('A' ... 'Z').
};

struct Accelerator {
    int key;  // a Key, without Shift, Ctrl or Alt
    int command;
};

struct MenuResource {
    int id = 0;
    struct Item {
        std::string text;  // with "&" before the mnemonic letter
        int command;
    };
    std::vector<Item> items;  // one bar, no drop-down menus
    std::vector<Accelerator> accelerators;
};

// The program's resources: menus with their accelerator tables, dialog
// templates and the dialogs' extra-data texts.
struct Resources {
    std::map<int, MenuResource> menus;
    std::map<int, DialogTemplate> dialogs;
    std::map<int, std::string> extraData;
};

struct WindowDescription {
    int flags = 0;
    int x = -1, y = -1, width = -1, height = -1;
    int menu = 0;
    std::string title;  // trailing blanks are dropped
};

// Thrown by Kit::endProgram; the program's entry catches it. Open files close
// on the way out, as their owners unwind.
struct ProgramEnd {
    int code = 0;
};

class Kit;

class Backend {
  public:
    virtual ~Backend() = default;
    virtual void attach(Kit& kit) = 0;
    virtual void initialise() = 0;
    virtual void openWindow(const WindowDescription& window, const MenuResource* menu) = 0;
    virtual void closeWindow() = 0;
    // Waits until the kit's queue holds an event (the back end posts them).
    virtual void waitForEvents() = 0;
    virtual void messageBox(int buttons, int icon, int defaultButton, std::string_view text,
                            std::string_view title) = 0;
    // The chosen file in drive form, or nothing when cancelled.
    virtual std::optional<std::string> selectFile(std::string_view filter, int flags,
                                                  std::string_view start,
                                                  std::string_view title) = 0;
    virtual void dialogLoaded(DialogState& dialog) = 0;
    virtual void dialogShown(DialogState& dialog, int x, int y) = 0;
    virtual void dialogHidden(DialogState& dialog) = 0;
    virtual void dialogsUnloaded() = 0;
    // The program changed a field; the back end shows it.
    virtual void fieldChanged(DialogState& dialog, int field) = 0;
    virtual void displayChanged() = 0;
    virtual void programEnded(int code) = 0;
};

class Kit {
  public:
    Kit(Backend& backend, const Resources& resources, Files files);
    Kit(Backend& backend, Resources&& resources,
        Files files) = delete;  // the kit keeps a reference
    Kit(const Kit&) = delete;
    Kit& operator=(const Kit&) = delete;

    // Start-up and main window.
    void winitialise();
    void WindowOpen(const WindowDescription& window);
    void windowclose();
    void windowclear();

    // Events.
    void WMessage(int& itype, EventRecord& message);
    // Switches the delivery of an event type on (onoff not 0) or off. At the
    // start every type is on except mouse moves (4), mouse button releases
    // (6) and field changes (10).
    void wmessageenable(int type, int onoff);

    // Message boxes and files.
    void WMessageBox(int buttons, int icon, int defaultButton, std::string_view text,
                     std::string_view title);
    // path: in the start, out the chosen file's full path (unchanged when cancelled).
    void WSelectFile(std::string_view filter, int flags, std::string& path, std::string_view title);
    int winfodialog(int item) const;

    // Dialogs; every get or put acts on the dialog last selected.
    void WDialogLoad(int id);
    void WDialogSelect(int id);
    // focus: the field that takes the focus, 0 the first tab stop (see
    // DialogState::showFocus); an edit field that takes it has its text
    // selected.
    void WDialogShow(int x, int y, int focus, int type);
    void WDialogHide();
    void WDialogFieldState(int field, int state);
    void WDialogPutInteger(int field, int value);
    void WDialogPutReal(int field, float value);
    void WDialogPutString(int field, std::string_view text);
    void WDialogGetInteger(int field, int& value);
    void WDialogGetReal(int field, float& value);
    void WDialogGetString(int field, std::string& text);
    void WDialogGetCheckBox(int field, int& state);
    void WDialogGetRadioButton(int field, int& position);
    void WDialogGetMenu(int field, int& item);

    // Graphics.
    void IGrUnits(float x1, float y1, float x2, float y2);
    void igrmoveto(float x, float y);
    void igrlineto(float x, float y);
    void igrlinetype(int type);
    void igrlinewidth(int width);
    void IGrColourN(int colour);
    void IGrCharSet(std::string_view set);
    void igrcharsize(float width, float height);
    void igrcharspacing(std::string_view spacing);
    void igrcharjustify(std::string_view justify);
    // The text whole, blanks included; a text of blanks only (or an empty
    // one) draws nothing.
    void igrcharout(float x, float y, std::string_view text);
    void wgrtextstring(float x, float y, std::string_view text);
    void wgrtextorientation(int align);

    // Ends the program: the back end closes down and ProgramEnd unwinds to
    // the program's entry.
    [[noreturn]] void endProgram(int code = 0);

    Files& files() { return files_; }

    // For the back ends.
    const Resources& resources() const { return resources_; }
    const DisplayList& display() const { return display_; }
    bool windowOpen() const { return windowOpen_; }
    const WindowDescription& window() const { return window_; }
    const MenuResource* menu() const;
    DialogState* dialog(int id);
    DialogState* shownDialog();  // the dialog shown last and not yet hidden
    // Queues an event unless its type is switched off.
    void post(const Event& event);
    bool eventEnabled(int type) const;
    // A person's (or a script's) edit of a field: raises a field-changed event.
    void userEdited(DialogState& dialog, int field);
    // A key pressed in the main window: an accelerator (no Shift, Ctrl or
    // Alt) or Alt with a menu item's mnemonic letter gives its menu event,
    // any other key a key event with code in entry 2 (the character code,
    // 13 Enter, 27 Esc; the Qt back end's mapping gives the rest).
    void mainWindowKey(int key, bool shift, bool ctrl, bool alt, int code);

  private:
    DialogState* current();

    Backend& backend_;
    const Resources& resources_;
    Files files_;
    std::deque<Event> queue_;
    std::array<bool, 32> enabled_{};
    bool windowOpen_ = false;
    WindowDescription window_;
    std::map<int, std::unique_ptr<DialogState>> dialogs_;
    std::vector<int> shown_;  // dialogs shown, in order of showing
    int selected_ = 0;
    int fileDialogConfirmed_ = 0;

    DisplayList display_;
    Units units_;
    float penX_ = 0.0F, penY_ = 0.0F;
    int colour_ = 223;
    int lineWidth_ = 1;
    int lineType_ = 0;
    char charSet_ = 'H';
    char spacing_ = 'P';
    float charWidth_ = 1.0F, charHeight_ = 1.0F;
    Align align_ = Align::left;
};

}  // namespace wkit
