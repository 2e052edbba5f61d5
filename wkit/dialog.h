// Dialog resources and the field model that both back ends share.
//
// A dialog template lists its controls in template order (also the tab
// order) with their ids, texts and dialog-unit rectangles. A loaded dialog is
// a DialogState: the template plus what the fields hold now. Every rule the
// program relies on lives here, so that the Qt widgets and the scripted back
// end behave alike: numeric puts outside a range are refused, display
// formats, -999 for an empty numeric field, the value put returned unrounded
// until the user edits the field, typed-character filtering, the range check
// when a field would give up the focus, the focus a showing and Tab give,
// radio groups counted in template order.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "extradata.h"

namespace wkit {

enum class ControlKind {
    edit,         // plain text field
    integerEdit,  // numeric field "INTEGEREDIT"
    realEdit,     // numeric field "REALEDIT"
    radio,        // auto radio button
    checkBox,     // auto check box
    pushButton,
    defaultPushButton,
    staticText,
    groupBox,
    dropDownList,
    etchedLine,  // etched horizontal line
};

enum class TextAlign { left, right };

struct ControlTemplate {
    int id = 0;
    ControlKind kind = ControlKind::staticText;
    std::string text;
    int x = 0, y = 0, width = 0, height = 0;  // dialog units
    bool groupStart = false;
    bool tabStop = false;
    bool enabled = true;
    bool border = false;
    TextAlign align = TextAlign::left;
};

struct DialogTemplate {
    int id = 0;
    std::string caption;
    int width = 0, height = 0;  // dialog units
    std::string fontName = "MS Sans Serif";
    int fontPoints = 8;
    std::vector<ControlTemplate> controls;
};

// One control as it stands now.
struct FieldState {
    const ControlTemplate* tmpl = nullptr;
    std::string text;  // edit fields and static texts, as shown
    bool checked = false;
    bool enabled = true;
    std::vector<std::string> items;  // drop-down list
    int selected = 0;                // 1-based list item, 0 none
    // Numeric fields.
    std::optional<double> rangeMin, rangeMax;
    std::string format;              // e.g. "(f5.1)"; empty: the kit's free format
    std::optional<double> putValue;  // the value put, until the user edits
};

class DialogState {
  public:
    // Builds the dialog from its template and applies its extra-data text.
    DialogState(const DialogTemplate& tmpl, const ExtraData* extra);

    const DialogTemplate& tmpl() const { return *tmpl_; }
    int id() const { return tmpl_->id; }

    FieldState* field(int id);
    const FieldState* field(int id) const;
    const std::vector<FieldState>& fields() const { return fields_; }

    // Program side (the kit operations).
    void putInteger(int id, int value);
    void putReal(int id, double value);
    void putString(int id, std::string_view text);
    // An empty or unreadable field reads as -999 (-999.0), and so does one
    // whose value the result cannot hold: beyond the 32-bit integers, or
    // beyond the 32-bit reals (a real get returns nothing a float cannot
    // hold, so that the kit's conversion to float is always defined).
    int getInteger(int id) const;
    double getReal(int id) const;
    std::string getString(int id) const;
    int getCheckBox(int id) const;
    int getRadioButton(int id) const;  // position in the group run starting at id, 0 none
    int getMenu(int id) const;
    void setFieldState(int id, int state);

    // User side (a person's edits, or a script's). Each returns false when
    // the edit is refused (the kit beeps): a disabled control, a control of
    // another kind, or a focus that the field holding it will not give up;
    // such an edit changes nothing. userType replaces the text as typing
    // would: characters the field does not take are dropped (each a beep,
    // and the result false), the others stand. taken, when given, tells
    // whether the edit was made at all.
    bool userType(int id, std::string_view text, bool* taken = nullptr);
    bool userRadio(int id);
    bool userCheck(int id, bool on);
    bool userChoose(int id, int item);
    // The focus moves to control id (0: nowhere), as a click moves it: no
    // text gets selected. Refused while the field that has it holds a text
    // outside its range or is empty; that field then keeps its text selected.
    bool moveFocus(int id);
    // The focus at a showing, as the Windows dialog manager gives it: to
    // field, when it names a control that can take the focus; else (field
    // 0 included) to the first tab stop in tab order. Whatever field held
    // the focus before, and whatever text it holds, it gives it up.
    void showFocus(int field);
    // Tab (backward: Shift+Tab) moves the focus to the next (previous) tab
    // stop in tab order, round from the end to the start; refused as
    // moveFocus is.
    bool tabFocus(bool backward);
    int focus() const { return focus_; }
    // Whether the whole text of the focused edit field is selected, so that
    // typing replaces it: so after a showing or Tab gave it the focus,
    // until it is edited or the focus moves.
    bool focusTextSelected() const { return focusTextSelected_; }

    // Whether a character may be typed into field id.
    bool acceptsChar(int id, char c) const;
    // Whether the numeric field id holds a text it would give up the focus with.
    bool focusReleasable(int id) const;

    // Default push button id, 0 if none.
    int defaultButton() const;
    // The button Enter presses: the focused push button, as the Windows
    // dialog manager makes it the default while it has the focus; else the
    // default button (0: none).
    int enterButton() const;

    // Text of a real in a display format such as "(f5.1)"; stars when too wide.
    static std::string formatReal(double value, std::string_view format);

  private:
    std::vector<FieldState>::iterator find(int id);
    std::vector<FieldState>::const_iterator find(int id) const;
    std::size_t groupEnd(std::size_t start) const;  // index past the run that starts at start
    std::size_t groupStartOf(std::size_t index) const;
    // Whether a control can take the focus at all: an enabled control of a
    // kind that takes it (no static text, group box or line).
    bool takesFocusAt(std::size_t index) const;
    bool takesFocus(int id) const;
    // A tab stop as Windows takes it: a control that takes the focus and
    // carries the template's tab stop; of a run of radio buttons only the
    // checked one, as checking an auto radio button moves the stop to it
    // (a run with none checked keeps the template's stops).
    bool tabStopAt(std::size_t index) const;
    void giveFocus(std::size_t index);  // selecting an edit field's text
    // Refuses a move of the focus: the field holding it keeps it, its text
    // selected. Always false.
    bool holdFocus();

    const DialogTemplate* tmpl_;
    std::vector<FieldState> fields_;
    int focus_ = 0;
    bool focusTextSelected_ = false;
};

}  // namespace wkit
