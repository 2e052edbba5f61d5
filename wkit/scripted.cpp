/*
 * Plays a script against the kit, one line for each waitForEvents call. nextLine supplies the text
 * and execute acts on it: actions on the main window are posted as kit events, while field edits
 * go through the DialogState first and are reported to the kit if accepted. selectFile also reads
 * from the script, so a file dialog opened in the middle of an action consumes the lines that
 * follow it. The two readers share the pushed-back line, the line counter and the queue of file
 * answers. attach must come before the waiting and file calls, as kit_ is null until then.
 */
#include "scripted.h"

#include <cctype>
#include <sstream>

namespace wkit {
namespace {

// The carriage return is stripped at the end only, so scripts with CRLF line ends read the same as
// those with LF. A line of blanks comes out empty, which execute skips.
std::string trimmed(std::string s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\r' || s.back() == '\t')) s.pop_back();
    std::size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    return s.substr(i);
}

// The first word of a line, and the rest after one separating blank.
std::pair<std::string, std::string> split(const std::string& line) {
    // Only the first blank separates, so "type 12 ab cd" gives "type" and "12 ab cd", and a second
    // split gives "12" and "ab cd". Further blanks stay at the front of the rest.
    const auto blank = line.find(' ');
    if (blank == std::string::npos) return {line, ""};
    return {line.substr(0, blank), line.substr(blank + 1)};
}

bool toInt(const std::string& s, int& v) {
    std::istringstream in(s);
    // The eof test demands that the number reach the end of the text: "12" passes, "12x" and "12
    // 3" fail. Empty text and numbers too large for an int fail in the extraction itself.
    return static_cast<bool>(in >> v) && in.eof();
}

}  // namespace

ScriptedBackend::ScriptedBackend(std::istream& script, std::ostream& transcript,
                                 std::ostream& diagnostics)
    : script_(script), out_(transcript), diag_(diagnostics) {}

std::optional<std::string> ScriptedBackend::nextLine() {
    // A pushed-back line was counted when first read, so lineNumber_ stays as it is and
    // diagnostics still name the right line.
    if (pushedBack_) {
        auto l = std::move(pushedBack_);
        // Moving from an optional leaves it engaged. Without the reset the next call would hand
        // out the moved-from text instead of reading on.
        pushedBack_.reset();
        return l;
    }
    std::string line;
    if (!std::getline(script_, line)) return std::nullopt;
    ++lineNumber_;
    return trimmed(line);
}

void ScriptedBackend::openWindow(const WindowDescription& window, const MenuResource*) {
    out_ << "title " << window.title << '\n';
}

void ScriptedBackend::messageBox(int, int, int, std::string_view text, std::string_view title) {
    out_ << "box " << title << " | " << text << '\n';
}

// One control as a person sees it: its text, whether it takes input, its
// choice where it has one, and whether it has the focus.
void ScriptedBackend::printField(const DialogState& d, const FieldState& f) {
    const ControlKind kind = f.tmpl->kind;
    std::string text = f.text;
    // The selection counts from 1: with three items, 2 shows items[1]. Zero or a number past the
    // end shows an empty text, though the number itself is still printed after "item".
    if (kind == ControlKind::dropDownList)
        text = f.selected >= 1 && f.selected <= static_cast<int>(f.items.size())
                   ? f.items[static_cast<std::size_t>(f.selected - 1)]
                   : std::string();
    out_ << "field " << f.tmpl->id << " |" << text << "| " << (f.enabled ? "enabled" : "disabled");
    if (kind == ControlKind::radio || kind == ControlKind::checkBox)
        out_ << (f.checked ? " on" : " off");
    if (kind == ControlKind::dropDownList) out_ << " item " << f.selected;
    if (d.focus() == f.tmpl->id) {
        out_ << " focus";
        if (d.focusTextSelected()) out_ << " selected";
    }
    out_ << '\n';
}

void ScriptedBackend::programEnded(int) {
    out_ << "end\n";
    // Flushed here so that the transcript is complete even if the process then leaves without
    // destroying the stream.
    out_.flush();
}

void ScriptedBackend::waitForEvents() {
    // One call carries out one line, which may post nothing, as with a comment or a dump, so a
    // return does not mean that an event is waiting.
    const auto line = nextLine();
    // This relies on endProgram not returning, since the next statement needs a line to
    // dereference.
    if (!line) kit_->endProgram(0);
    execute(*line);
}

std::optional<std::string> ScriptedBackend::selectFile(std::string_view, int,
                                                       std::string_view start,
                                                       std::string_view title) {
    const DriveMap& drives = kit_->files().drives();
    // Each pass uses up a queued answer or reads on in the script, and the end of the script
    // counts as a cancel, so repeated refusals cannot loop forever.
    for (;;) {
        std::optional<std::string> answer;
        // Answers given before the dialog opened go first, in script order. An empty optional in
        // the queue is a cancel, which is why the queue holds optionals and not plain strings.
        if (!fileAnswers_.empty()) {
            answer = fileAnswers_.front();
            fileAnswers_.pop_front();
        } else {
            answer = readFileAnswer(start, title);
        }
        if (!answer) return std::nullopt;
        // As the real dialog: the folder must exist, and the full name comes
        // back. A name it refuses leaves it up for the next answer.
        const auto full = drives.fullName(*answer);
        if (full && drives.folderExists(*full)) return full;
        out_ << "file refused " << *answer << '\n';
    }
}

std::optional<std::string> ScriptedBackend::readFileAnswer(std::string_view start,
                                                           std::string_view title) {
    // The dialog is modal: the script's next actions must answer it.
    while (auto line = nextLine()) {
        const auto [word, rest] = split(*line);
        if (word == "file") {
            if (rest == "cancel") return std::nullopt;
            return rest;
        }
        // Handled here and not passed to execute, which would print the program's own dialog
        // instead of the file dialog.
        if (word == "fields") {
            // The file dialog as a person sees it: its title and where it starts.
            out_ << "file dialog |" << title << "| start |" << start << "|\n";
            continue;
        }
        // These actions post no events and edit no fields, so they can run while the caller is
        // still waiting for its file name.
        if (line->empty() || (*line)[0] == '#' || word == "png" || word == "dump") {
            execute(*line);
            continue;
        }
        diag_ << "script line " << lineNumber_ << ": a file dialog is up, taken as cancelled\n";
        // The slot is free at this point, because nextLine empties it before reading further. With
        // "menu 3" here, the dialog is cancelled and the next waitForEvents call carries out the
        // menu command.
        pushedBack_ = line;
        return std::nullopt;
    }
    return std::nullopt;
}

// Reports the missing dialog itself, so callers just return on null.
DialogState* ScriptedBackend::shown(const std::string& action) {
    DialogState* d = kit_->shownDialog();
    if (d == nullptr)
        diag_ << "script line " << lineNumber_ << ": " << action << ": no dialog is shown\n";
    return d;
}

// Strips the modifiers, works out a key code and a character code, then gives the key to the shown
// dialog if there is one, else to the main window.
void ScriptedBackend::key(const std::string& specIn) {
    std::string spec = specIn;
    bool shift = false, ctrl = false, alt = false;
    for (;;) {
        auto take = [&spec](const char* prefix) {
            const std::string p = prefix;
            // Something must follow the prefix, so "shift+" alone is left whole and ends as an
            // unknown key. Prefixes may come in any order.
            if (spec.size() > p.size() && spec.compare(0, p.size(), p) == 0) {
                spec.erase(0, p.size());
                return true;
            }
            return false;
        };
        if (take("shift+"))
            shift = true;
        else if (take("ctrl+"))
            ctrl = true;
        else if (take("alt+"))
            alt = true;
        else
            break;
    }
    int keyCode = 0;
    int code = 0;
    if (spec == "Enter" || spec == "Return") {
        keyCode = code = KeyReturn;
    } else if (spec == "Esc" || spec == "Escape") {
        keyCode = code = KeyEscape;
    } else if (spec == "Tab") {
        keyCode = code = KeyTab;
    } else if (spec.size() == 1 && std::isalpha(static_cast<unsigned char>(spec[0]))) {
        const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(spec[0])));
        keyCode = upper;
        // Ctrl wins over shift: ctrl+c gives 67 - 65 + 1 = 3, shift+c gives 67 and plain c gives
        // 99. A capital in the script does not imply shift, so "C" also gives 99; keyCode is 67 in
        // all these cases.
        code = ctrl    ? upper - 'A' + 1
               : shift ? upper
                       : std::tolower(static_cast<unsigned char>(upper));
    } else {
        diag_ << "script line " << lineNumber_ << ": unknown key " << specIn << '\n';
        return;
    }
    if (DialogState* d = kit_->shownDialog()) {
        // tabFocus does the move as part of the condition, so it must stay behind the key and
        // modifier tests.
        if (keyCode == KeyTab && !ctrl && !alt && !d->tabFocus(shift))
            diag_ << "script line " << lineNumber_ << ": beep: field " << d->focus()
                  << " keeps the focus\n";
        int button = 0;
        if (keyCode == KeyReturn) button = d->enterButton();
        if (keyCode == KeyEscape) button = 2;
        // Zero means there is nothing to press. Letters and Tab end here too, so a shown dialog
        // keeps every key from the main window.
        if (button != 0) {
            Event e;
            e.type = PushButton;
            e.record.setInteger(1, d->id());
            e.record.setInteger(2, button);
            kit_->post(e);
        }
        return;
    }
    if (!kit_->windowOpen()) {
        diag_ << "script line " << lineNumber_ << ": key: no window is open\n";
        return;
    }
    kit_->mainWindowKey(keyCode, shift, ctrl, alt, code);
}

void ScriptedBackend::execute(const std::string& line) {
    if (line.empty() || line[0] == '#') return;
    const auto [word, rest] = split(line);
    // Returns nothing, so "return fault(...)" both reports the problem and leaves the action.
    auto fault = [&](const std::string& what) {
        diag_ << "script line " << lineNumber_ << ": " << what << '\n';
    };
    auto simple = [&](int type) {
        Event e;
        e.type = type;
        kit_->post(e);
    };
    std::istringstream args(rest);
    if (word == "menu") {
        int n = 0;
        if (!toInt(rest, n)) return fault("menu needs a command number");
        Event e;
        e.type = MenuSelect;
        e.record.setInteger(2, n);
        kit_->post(e);
    } else if (word == "key") {
        key(rest);
    } else if (word == "button") {
        int n = 0;
        if (!toInt(rest, n)) return fault("button needs a number");
        DialogState* d = shown(line);
        if (d == nullptr) return;
        const FieldState* f = d->field(n);
        if (f == nullptr ||
            (f->tmpl->kind != ControlKind::pushButton &&
             f->tmpl->kind != ControlKind::defaultPushButton) ||
            !f->enabled)
            return fault("button " + rest + " is no enabled push button of dialog " +
                         std::to_string(d->id()));
        // Focus moves before the press is posted, as with a mouse click. If the focused field will
        // not let go, the press is dropped and the program sees no event.
        if (!d->moveFocus(n))
            return fault("beep: field " + std::to_string(d->focus()) + " keeps the focus");
        Event e;
        e.type = PushButton;
        e.record.setInteger(1, d->id());
        e.record.setInteger(2, n);
        kit_->post(e);
    } else if (word == "expose") {
        simple(Expose);
    } else if (word == "resize") {
        simple(Resize);
    } else if (word == "close") {
        simple(CloseRequest);
    } else if (word == "click") {
        // A press of button 1 in the main window's drawing area.
        Event e;
        e.type = MouseButDown;
        e.record.setInteger(2, 1);
        kit_->post(e);
    } else if (word == "type") {
        // The text is what follows the first blank after the field number; with none it is empty,
        // which is passed on as an empty text.
        auto [fieldText, text] = split(rest);
        // A quoted text keeps its blanks: leading, trailing, or blanks only.
        if (text.size() >= 2 && text.front() == '"' && text.back() == '"')
            text = text.substr(1, text.size() - 2);
        int id = 0;
        if (!toInt(fieldText, id)) return fault("type needs a field number");
        DialogState* d = shown(line);
        if (d == nullptr) return;
        // Beep and edit are separate results: userType can return false and still set taken, so
        // the kit is told of the edit even after a beep.
        bool taken = false;
        if (!d->userType(id, text, &taken)) fault("beep: field " + std::to_string(id));
        if (taken) kit_->userEdited(*d, id);
    } else if (word == "fields") {
        DialogState* d = shown(line);
        if (d == nullptr) return;
        for (const FieldState& f : d->fields()) printField(*d, f);
    } else if (word == "radio" || word == "check" || word == "choose") {
        int id = 0, value = 0;
        if (!(args >> id)) return fault(word + " needs a field number");
        if (word != "radio" && !(args >> value)) return fault(word + " needs a value");
        DialogState* d = shown(line);
        if (d == nullptr) return;
        const bool ok = word == "radio"   ? d->userRadio(id)
                        : word == "check" ? d->userCheck(id, value != 0)
                                          : d->userChoose(id, value);
        if (!ok) return fault("beep: " + line);
        kit_->userEdited(*d, id);
    } else if (word == "file") {
        // Reached when no file dialog is reading the script, so the answer is queued for a later
        // one.
        if (rest == "cancel")
            fileAnswers_.emplace_back(std::nullopt);
        else
            fileAnswers_.emplace_back(rest);
    } else if (word == "png") {
        std::string file;
        int w = 0, h = 0;
        // The name ends at the first blank, and both sizes must be above zero.
        if (!(args >> file >> w >> h) || w <= 0 || h <= 0) return fault("png needs FILE W H");
        if (!renderer_) return fault("png: no renderer in this build");
        if (!renderer_(kit_->display(), w, h, file)) fault("png: cannot write " + file);
    } else if (word == "dump") {
        out_ << kit_->display().dump();
    } else {
        fault("unknown action " + word);
    }
}

}  // namespace wkit
