// The scripted back end: events, field edits and file-dialog answers come
// from a script, message boxes and window titles go to a transcript. It
// shares the field model, the display list and the file mapping with the Qt
// back end, so the program runs under it exactly as under a person's hands.
//
// Script lines, one action each:
//   menu N                      a menu command
//   key [shift+|ctrl+|alt+]K    K: a letter, Enter, Esc or Tab; in the main
//                               window through the accelerator table, in a
//                               shown dialog Enter presses the focused push
//                               button, else the default one; Esc button 2;
//                               Tab (shift+Tab) moves the focus to the next
//                               (previous) tab stop, selecting an edit
//                               field's text
//   button N                    a push button of the dialog shown
//   expose | resize | close     the main window exposed, resized, asked to close
//   click                       a press of mouse button 1 in the main window
//   type FIELD TEXT             replaces a field's text as typing would;
//   type FIELD "TEXT"           the same, blanks kept (a text of blanks too)
//   radio FIELD | check FIELD 0|1 | choose FIELD N
//   file PATH | file cancel     the answer for the next file dialog (drive form;
//                               a relative name is taken in the working
//                               directory). A name in a folder that does not
//                               exist is refused, as the real dialog refuses
//                               it: "file refused PATH" goes to the
//                               transcript and the dialog waits for the next
//                               answer. While a file dialog is up, comments,
//                               png, dump and fields are done in passing
//                               (fields prints "file dialog |TITLE| start
//                               |PATH|", the path it starts from); any other
//                               action cancels it and is then done as usual;
//                               the end of the script cancels it too.
//   png FILE W H                renders the drawing area to a PNG file
//   dump                        prints the display list
//   fields                      prints the dialog shown, a line a control:
//                               "field N |TEXT| enabled|disabled", then "on" or
//                               "off" for radio buttons and check boxes,
//                               "item N" for lists, and "focus" on the control
//                               that has the focus, followed by "selected"
//                               while its whole text is selected (a showing
//                               gives the focus to the first tab stop, or to
//                               the field it names, selecting an edit
//                               field's text)
//   # comment
// Transcript: "title TEXT" when a window opens, "box TITLE | TEXT" for each
// message box (answered with OK), "file refused PATH" for each refused file
// answer (PATH as written), the dumps, and "end" when the program ends.
// When the script is used up, WMessage ends the program. Refused actions and
// script faults are reported on the diagnostics stream.
#pragma once

#include <deque>
#include <functional>
#include <istream>
#include <optional>
#include <ostream>
#include <string>

#include "kit.h"

namespace wkit {

class ScriptedBackend : public Backend {
  public:
    using Renderer = std::function<bool(const DisplayList& list, int width, int height,
                                        const std::string& file)>;

    ScriptedBackend(std::istream& script, std::ostream& transcript, std::ostream& diagnostics);

    void setRenderer(Renderer renderer) { renderer_ = std::move(renderer); }

    void attach(Kit& kit) override { kit_ = &kit; }
    void initialise() override {}
    void openWindow(const WindowDescription& window, const MenuResource* menu) override;
    void closeWindow() override {}
    void waitForEvents() override;
    void messageBox(int buttons, int icon, int defaultButton, std::string_view text,
                    std::string_view title) override;
    std::optional<std::string> selectFile(std::string_view filter, int flags,
                                          std::string_view start, std::string_view title) override;
    void dialogLoaded(DialogState&) override {}
    void dialogShown(DialogState&, int, int) override {}
    void dialogHidden(DialogState&) override {}
    void dialogsUnloaded() override {}
    void fieldChanged(DialogState&, int) override {}
    void displayChanged() override {}
    void programEnded(int code) override;

  private:
    std::optional<std::string> nextLine();
    std::optional<std::string> readFileAnswer(std::string_view start, std::string_view title);
    void execute(const std::string& line);
    void key(const std::string& spec);
    DialogState* shown(const std::string& action);
    void printField(const DialogState& d, const FieldState& f);

    std::istream& script_;
    std::ostream& out_;
    std::ostream& diag_;
    Kit* kit_ = nullptr;
    Renderer renderer_;
    std::deque<std::optional<std::string>> fileAnswers_;
    std::optional<std::string> pushedBack_;
    int lineNumber_ = 0;
};

}  // namespace wkit
