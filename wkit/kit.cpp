/*
 * Takes the program's window, dialog, event and drawing calls, keeps the state they share and
 * passes on to a Backend what has to be shown. Events travel the other way: the back end posts
 * them, post drops types that are switched off, and WMessage hands over the rest in order of
 * arrival. Dialog calls go through the selected number, looked up afresh at each call, so a dialog
 * must be loaded and selected before a put or get has a field to act on. Drawing calls copy the
 * settings in force into display-list entries and then report the change.
 */
#include "kit.h"

#include <algorithm>
#include <cctype>

namespace wkit {

Kit::Kit(Backend& backend, const Resources& resources, Files files)
    : backend_(backend), resources_(resources), files_(std::move(files)) {
    // Button presses come as every other event does; moves, releases and
    // field changes only once switched on.
    enabled_.fill(true);
    for (int t : {MouseMove, MouseButUp, FieldChanged})
        enabled_[static_cast<std::size_t>(t)] = false;
    // Attached last, when the members and the event switches are set, because the back end may use
    // the kit from here on.
    backend_.attach(*this);
}

void Kit::winitialise() {
    backend_.initialise();
}

// window_ is filled before menu() is called, as menu() reads the menu number from it. Event
// switches, queued events and graphics settings carry over from the window before.
void Kit::WindowOpen(const WindowDescription& window) {
    // Dialogs live as long as the window they were loaded under.
    if (!dialogs_.empty()) {
        dialogs_.clear();
        shown_.clear();
        selected_ = 0;
        // The DialogState objects are already gone here, so a back end must drop its pointers to
        // them without following them.
        backend_.dialogsUnloaded();
    }
    window_ = window;
    std::string& t = window_.title;
    while (!t.empty() && t.back() == ' ') t.pop_back();
    windowOpen_ = true;
    display_.clear();
    backend_.openWindow(window_, menu());
}

// Unlike WindowOpen, this reports the unloading even when no dialog was loaded. closeWindow goes
// out only for an open window, so a second call does not close twice.
void Kit::windowclose() {
    dialogs_.clear();
    shown_.clear();
    selected_ = 0;
    backend_.dialogsUnloaded();
    if (windowOpen_) backend_.closeWindow();
    windowOpen_ = false;
    display_.clear();
}

void Kit::windowclear() {
    display_.clear();
    backend_.displayChanged();
}

// Blocks until an event is there. The queue is tested again after each wait, since post may have
// dropped what the back end offered. When ProgramEnd passes through the wait, itype and message
// stay as they were.
void Kit::WMessage(int& itype, EventRecord& message) {
    while (queue_.empty()) backend_.waitForEvents();
    const Event e = queue_.front();
    queue_.pop_front();
    itype = e.type;
    message = e.record;
}

// Types outside 0 to 31 are ignored. The switch is consulted when an event is posted, so events
// already queued are still delivered after their type is switched off.
void Kit::wmessageenable(int type, int onoff) {
    if (type >= 0 && type < static_cast<int>(enabled_.size()))
        enabled_[static_cast<std::size_t>(type)] = onoff != 0;
}

bool Kit::eventEnabled(int type) const {
    return type >= 0 && type < static_cast<int>(enabled_.size()) &&
           enabled_[static_cast<std::size_t>(type)];
}

void Kit::post(const Event& event) {
    if (eventEnabled(event.type)) queue_.push_back(event);
}

void Kit::WMessageBox(int buttons, int icon, int defaultButton, std::string_view text,
                      std::string_view title) {
    backend_.messageBox(buttons, icon, defaultButton, text, title);
}

void Kit::WSelectFile(std::string_view /*filter*/, int flags, std::string& path,
                      std::string_view title) {
    // Blanks are cut from a copy, so a cancelled choice leaves path with the caller's own padding.
    std::string start = path;
    while (!start.empty() && start.back() == ' ') start.pop_back();
    const auto chosen = backend_.selectFile({}, flags, start, title);
    fileDialogConfirmed_ = chosen ? 1 : 0;
    if (chosen) path = *chosen;
}

// Item 4 tells whether the latest WSelectFile was confirmed (1) or cancelled (0, also before the
// first call); other items read 0.
int Kit::winfodialog(int item) const {
    return item == 4 ? fileDialogConfirmed_ : 0;
}

// An unknown number changes nothing. Loading a number again replaces its state, so pointers got
// earlier from dialog() for it dangle, and takes it off the shown list. The selection is not
// touched.
void Kit::WDialogLoad(int id) {
    const auto t = resources_.dialogs.find(id);
    if (t == resources_.dialogs.end()) return;
    ExtraData extra;
    bool hasExtra = false;
    if (const auto e = resources_.extraData.find(id); e != resources_.extraData.end()) {
        // A faulty text applies nothing rather than half of its settings.
        auto parsed = parseExtraData(e->second);
        hasExtra = parsed.ok;
        if (parsed.ok) extra = std::move(parsed.data);
    }
    auto state = std::make_unique<DialogState>(t->second, hasExtra ? &extra : nullptr);
    // The reference stays good after the move below: the map takes over the pointer, and the
    // object stays where it is.
    DialogState& d = *state;
    dialogs_[id] = std::move(state);
    std::erase(shown_, id);
    backend_.dialogLoaded(d);
}

// The number is not checked. While no such dialog is loaded, puts, show and hide do nothing and
// gets give their fallback values.
void Kit::WDialogSelect(int id) {
    selected_ = id;
}

DialogState* Kit::dialog(int id) {
    const auto it = dialogs_.find(id);
    return it == dialogs_.end() ? nullptr : it->second.get();
}

DialogState* Kit::current() {
    return dialog(selected_);
}

// Once the newest dialog is hidden, the one shown before it is the answer again.
DialogState* Kit::shownDialog() {
    return shown_.empty() ? nullptr : dialog(shown_.back());
}

void Kit::WDialogShow(int x, int y, int focus, int /*type*/) {
    DialogState* d = current();
    if (d == nullptr) return;
    d->showFocus(focus);
    // Removed first so that a number stands in the list once: with 100 and 200 shown, showing 100
    // again gives 200, 100.
    std::erase(shown_, d->id());
    shown_.push_back(d->id());
    backend_.dialogShown(*d, x, y);
}

void Kit::WDialogHide() {
    DialogState* d = current();
    if (d == nullptr) return;
    std::erase(shown_, d->id());
    backend_.dialogHidden(*d);
}

void Kit::WDialogFieldState(int field, int state) {
    if (DialogState* d = current()) {
        d->setFieldState(field, state);
        backend_.fieldChanged(*d, field);
    }
}

// The back end is told even if the DialogState refused the value, so it has to show what the state
// holds rather than the value put. No FieldChanged event arises here; that is left to userEdited.
void Kit::WDialogPutInteger(int field, int value) {
    if (DialogState* d = current()) {
        d->putInteger(field, value);
        backend_.fieldChanged(*d, field);
    }
}

void Kit::WDialogPutReal(int field, float value) {
    if (DialogState* d = current()) {
        d->putReal(field, value);
        backend_.fieldChanged(*d, field);
    }
}

void Kit::WDialogPutString(int field, std::string_view text) {
    if (DialogState* d = current()) {
        d->putString(field, text);
        backend_.fieldChanged(*d, field);
    }
}

void Kit::WDialogGetInteger(int field, int& value) {
    const DialogState* d = current();
    value = d != nullptr ? d->getInteger(field) : -999;
}

void Kit::WDialogGetReal(int field, float& value) {
    const DialogState* d = current();
    value = d != nullptr ? static_cast<float>(d->getReal(field)) : -999.0F;
}

void Kit::WDialogGetString(int field, std::string& text) {
    const DialogState* d = current();
    text = d != nullptr ? d->getString(field) : std::string();
}

void Kit::WDialogGetCheckBox(int field, int& state) {
    const DialogState* d = current();
    state = d != nullptr ? d->getCheckBox(field) : 0;
}

void Kit::WDialogGetRadioButton(int field, int& position) {
    const DialogState* d = current();
    position = d != nullptr ? d->getRadioButton(field) : 0;
}

void Kit::WDialogGetMenu(int field, int& item) {
    const DialogState* d = current();
    item = d != nullptr ? d->getMenu(field) : 0;
}

// Announces the edit without touching the dialog, so the caller has to store the new content
// itself.
void Kit::userEdited(DialogState& dialog, int field) {
    Event e;
    e.type = FieldChanged;
    e.record.setInteger(1, dialog.id());
    e.record.setInteger(2, field);
    post(e);
}

// Tries mnemonics, then accelerators, then falls back to a key event, and offers post exactly one
// event. A letter in key must be upper case, or neither table matches it.
void Kit::mainWindowKey(int key, bool shift, bool ctrl, bool alt, int code) {
    const MenuResource* m = menu();
    if (m != nullptr && alt && !ctrl) {
        // Alt with a menu item's mnemonic letter chooses that item.
        for (const auto& item : m->items) {
            const auto amp = item.text.find('&');
            // Skips a text without a mnemonic, and one ending in "&", which has no letter after
            // it.
            if (amp == std::string::npos || amp + 1 >= item.text.size()) continue;
            // In "E&xit" the "&" is at 1 and the "x" at 2, which matches key 'X'. The cast is
            // needed because toupper is undefined for negative char values.
            if (std::toupper(static_cast<unsigned char>(item.text[amp + 1])) == key) {
                Event e;
                e.type = MenuSelect;
                e.record.setInteger(2, item.command);
                post(e);
                return;
            }
        }
    }
    // Alt with a letter that no item claims skips this block too and ends as a key event.
    if (!shift && !ctrl && !alt) {
        if (m != nullptr) {
            for (const auto& a : m->accelerators) {
                if (a.key == key) {
                    Event e;
                    e.type = MenuSelect;
                    e.record.setInteger(2, a.command);
                    post(e);
                    return;
                }
            }
        }
    }
    Event e;
    e.type = KeyPressed;
    e.record.setInteger(2, code);
    post(e);
}

// Null when the window's menu number has no resource. The pointer leads into resources_ and is
// valid as long as that entry is.
const MenuResource* Kit::menu() const {
    const auto it = resources_.menus.find(window_.menu);
    return it == resources_.menus.end() ? nullptr : &it->second;
}

void Kit::IGrUnits(float x1, float y1, float x2, float y2) {
    units_ = {x1, y1, x2, y2};
}

void Kit::igrmoveto(float x, float y) {
    penX_ = x;
    penY_ = y;
}

// Starts at the pen and leaves the pen at the end point, so successive calls draw a connected
// line.
void Kit::igrlineto(float x, float y) {
    display_.addLine(units_, colour_, lineWidth_, lineType_, penX_, penY_, x, y);
    penX_ = x;
    penY_ = y;
    backend_.displayChanged();
}

void Kit::igrlinetype(int type) {
    lineType_ = type;
}
void Kit::igrlinewidth(int width) {
    lineWidth_ = width;
}
void Kit::IGrColourN(int colour) {
    colour_ = colour;
}

// Only the first letter counts, in either case: "software" gives 'S'. An empty text keeps the set
// in force.
void Kit::IGrCharSet(std::string_view set) {
    if (!set.empty())
        charSet_ = static_cast<char>(std::toupper(static_cast<unsigned char>(set[0])));
}

void Kit::igrcharsize(float width, float height) {
    charWidth_ = width;
    charHeight_ = height;
}

void Kit::igrcharspacing(std::string_view spacing) {
    if (!spacing.empty())
        spacing_ = static_cast<char>(std::toupper(static_cast<unsigned char>(spacing[0])));
}

void Kit::igrcharjustify(std::string_view justify) {
    if (justify.empty()) return;
    switch (std::toupper(static_cast<unsigned char>(justify[0]))) {
        case 'C':
            align_ = Align::centre;
            break;
        case 'R':
            align_ = Align::right;
            break;
        case 'L':
            align_ = Align::left;
            break;
        default:
            break;
    }
}

// Sets the same align_ as igrcharjustify, so the later call wins. The cast relies on Align
// counting left 0, centre 1, right 2; other numbers are ignored.
void Kit::wgrtextorientation(int align) {
    if (align >= 0 && align <= 2) align_ = static_cast<Align>(align);
}

void Kit::igrcharout(float x, float y, std::string_view text) {
    // A text of blanks shows nothing, in either back end: no primitive.
    if (text.find_first_not_of(' ') == std::string_view::npos) return;
    // The settings are copied in, so changing them later leaves texts already drawn as they are.
    Primitive p;
    p.kind = Primitive::Kind::text;
    p.units = units_;
    p.colour = colour_;
    p.x1 = x;
    p.y1 = y;
    p.text = std::string(text);
    p.charSet = charSet_;
    p.spacing = spacing_;
    p.widthFactor = charWidth_;
    p.heightFactor = charHeight_;
    p.align = align_;
    display_.add(std::move(p));
    backend_.displayChanged();
}

void Kit::wgrtextstring(float x, float y, std::string_view text) {
    igrcharout(x, y, text);
}

void Kit::endProgram(int code) {
    // The back end is told before the throw, while the objects that the unwinding will destroy
    // still exist.
    backend_.programEnded(code);
    throw ProgramEnd{code};
}

}  // namespace wkit
