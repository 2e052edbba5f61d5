/*
 * Keeps the run-time state of one dialog: a field for each template control, in template order,
 * plus which control has the focus. Program calls (put, get, setFieldState) read and change fields
 * by id, while the user calls go through moveFocus first, so an action is refused while a ranged
 * numeric field still holds unacceptable text. A field carries both its shown text and, after a
 * numeric put, the exact number; the getters prefer the number, and typing or putString discards
 * it. Radio groups are runs of neighbouring fields, so the order of the controls matters. Numeric
 * bounds and reals are judged at 32-bit precision.
 */
#include "dialog.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace wkit {
namespace {

bool isNumeric(ControlKind k) {
    return k == ControlKind::integerEdit || k == ControlKind::realEdit;
}
bool isEdit(ControlKind k) {
    return k == ControlKind::edit || isNumeric(k);
}

// Strips spaces only; a tab or other white space stays and makes the number parsers fail.
std::string trimmed(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return std::string(s);
}

// A leading "+" is dropped; what follows must then read on its own, sign-free.
std::string withoutPlus(std::string_view s) {
    // std::from_chars takes a leading minus but no plus, so the plus has to go first. "+5" becomes
    // "5", while "+-5" becomes "?", which no parser accepts; without that test it would read as
    // -5.
    std::string t = trimmed(s);
    if (!t.empty() && t[0] == '+') {
        t.erase(0, 1);
        if (!t.empty() && (t[0] == '+' || t[0] == '-')) return "?";
    }
    return t;
}

std::optional<long long> parseInteger(std::string_view s) {
    const std::string t = withoutPlus(s);
    long long v = 0;
    const auto r = std::from_chars(t.data(), t.data() + t.size(), v);
    // The whole text must be used up: "12" gives 12, but "12x" stops early and gives nothing, as
    // do an empty text, a lone "+" and a number too large for long long.
    if (t.empty() || r.ec != std::errc() || r.ptr != t.data() + t.size()) return std::nullopt;
    return v;
}

std::optional<double> parseReal(std::string_view s) {
    const std::string t = withoutPlus(s);
    double v = 0;
    const auto r = std::from_chars(t.data(), t.data() + t.size(), v);
    if (t.empty() || r.ec != std::errc() || r.ptr != t.data() + t.size()) return std::nullopt;
    return v;
}

// Held as a double so that range tests are made before any narrowing to float.
constexpr double kFloatMax = std::numeric_limits<float>::max();

// Whether a 32-bit real can hold value: all but the finite values beyond
// its largest.
bool fitsFloat(double value) {
    return !std::isfinite(value) || std::fabs(value) <= kFloatMax;
}

// The 32-bit value of a real; beyond their range an infinity, never a
// conversion out of range.
float toFloat(double value) {
    if (std::isnan(value)) return std::numeric_limits<float>::quiet_NaN();
    if (value > kFloatMax) return std::numeric_limits<float>::infinity();
    if (value < -kFloatMax) return -std::numeric_limits<float>::infinity();
    return static_cast<float>(value);
}

// Shortest text that reads back as the same 32-bit value, with a decimal point.
std::string freeFormat(double value) {
    char buf[32];
    // Negative zero compares equal to 0.0F and is replaced, so it never shows as "-0.0".
    const float f = toFloat(value) == 0.0F ? 0.0F : toFloat(value);
    const auto r = std::to_chars(buf, buf + sizeof buf, f);
    std::string s(buf, r.ptr);
    // 5 prints as "5" and becomes "5.0"; a text with an exponent is left alone, and so is "inf",
    // which has no digit.
    if (s.find_first_of(".eE") == std::string::npos &&
        s.find_first_of("0123456789") != std::string::npos)
        s += ".0";
    return s;
}

// Real fields hold 32-bit values: a bound such as 0.7 is compared as the
// 32-bit value it stands for, or 0.7F itself would fall outside.
bool inRange(const FieldState& f, double value) {
    // The constructor sets both bounds together, so testing the lower one also covers the upper.
    // With a range set, NaN fails the comparisons below and counts as outside.
    if (!f.rangeMin) return true;
    if (f.tmpl->kind == ControlKind::realEdit) {
        // Bounds come within the 32-bit range; a value beyond it, an
        // infinity here, lies outside.
        const float v = toFloat(value);
        // Widened to double, 0.7F is about 0.69999999 and would fall below a minimum of 0.7; with
        // both sides narrowed they are equal.
        return v >= toFloat(*f.rangeMin) && v <= toFloat(*f.rangeMax);
    }
    return value >= *f.rangeMin && value <= *f.rangeMax;
}

// What the getters return for an unknown id as well as for an unreadable field, so a caller cannot
// tell the two apart.
constexpr int kEmptyInteger = -999;
constexpr double kEmptyReal = -999.0;

}  // namespace

// Each field points into tmpl.controls, so the template must outlive this object and its control
// list must not be reallocated. Entries in extra whose id matches no control are skipped.
DialogState::DialogState(const DialogTemplate& tmpl, const ExtraData* extra) : tmpl_(&tmpl) {
    fields_.reserve(tmpl.controls.size());
    for (const auto& c : tmpl.controls) {
        FieldState f;
        f.tmpl = &c;
        f.text = c.text;
        f.enabled = c.enabled;
        fields_.push_back(std::move(f));
    }
    if (extra == nullptr) return;
    for (const auto& c : extra->checks)
        if (auto* f = field(c.id)) f->checked = c.state != 0;
    for (const auto& r : extra->ranges)
        if (auto* f = field(r.id)) {
            f->rangeMin = r.min;
            f->rangeMax = r.max;
        }
    for (const auto& fm : extra->formats)
        if (auto* f = field(fm.id)) f->format = fm.format;
    for (const auto& m : extra->menus)
        if (auto* f = field(m.id)) {
            f->items = m.items;
            // Menu items count from 1 and 0 means nothing chosen: with three items, a stored
            // selection of 4 becomes 0.
            f->selected = (m.selected >= 1 && m.selected <= static_cast<int>(m.items.size()))
                              ? m.selected
                              : 0;
        }
}

// With duplicate ids the first control in template order is the one found.
std::vector<FieldState>::iterator DialogState::find(int id) {
    return std::find_if(fields_.begin(), fields_.end(),
                        [id](const FieldState& f) { return f.tmpl->id == id; });
}
std::vector<FieldState>::const_iterator DialogState::find(int id) const {
    return std::find_if(fields_.begin(), fields_.end(),
                        [id](const FieldState& f) { return f.tmpl->id == id; });
}
FieldState* DialogState::field(int id) {
    auto it = find(id);
    return it == fields_.end() ? nullptr : &*it;
}
const FieldState* DialogState::field(int id) const {
    auto it = find(id);
    return it == fields_.end() ? nullptr : &*it;
}

// Returns one past the group's last field. The search begins after start, since start usually
// carries the group mark itself: with marks at 2 and 5, groupEnd(2) is 5 and groupStartOf(4) is 2.
std::size_t DialogState::groupEnd(std::size_t start) const {
    std::size_t i = start + 1;
    while (i < fields_.size() && !fields_[i].tmpl->groupStart) ++i;
    return i;
}

std::size_t DialogState::groupStartOf(std::size_t index) const {
    std::size_t i = index;
    while (i > 0 && !fields_[i].tmpl->groupStart) --i;
    return i;
}

std::string DialogState::formatReal(double value, std::string_view format) {
    // "(fW.D)": fixed point, W characters at most, D decimals.
    const auto f = parseRealFormat(format);
    if (!f) return freeFormat(value);
    const int w = f->width, d = f->decimals;
    if (!std::isfinite(value)) return std::string(static_cast<std::size_t>(w), '*');
    // Room for the largest double with the most decimals a format may ask.
    char buf[std::numeric_limits<double>::max_exponent10 + kMaxFormatWidth + 8];
    // The buffer is sized for the longest result, so the text is complete and the width can be
    // judged afterwards.
    std::snprintf(buf, sizeof buf, "%.*f", d, value);
    std::string s = buf;
    // A value that rounds to zero shows without a minus sign.
    if (s[0] == '-' && s.find_first_of("123456789") == std::string::npos) s.erase(0, 1);
    // The zero before the point is optional: dropped when it would not fit.
    if (static_cast<int>(s.size()) > w) {
        // At width 3 with one decimal, -0.5 prints as "-0.5" and is cut to "-.5". If the text is
        // still too long the field fills with asterisks: 123.4 at width 4 gives "****".
        const std::size_t zero = s[0] == '-' ? 1 : 0;
        if (s.compare(zero, 2, "0.") == 0) s.erase(zero, 1);
    }
    if (static_cast<int>(s.size()) > w) return std::string(static_cast<std::size_t>(w), '*');
    return s;
}

void DialogState::putInteger(int id, int value) {
    FieldState* f = field(id);
    if (f == nullptr) return;
    // A value outside the range is dropped without notice, and the field keeps its former text and
    // number.
    if (!inRange(*f, value)) return;
    f->text = std::to_string(value);
    f->putValue = value;
}

void DialogState::putReal(int id, double value) {
    FieldState* f = field(id);
    if (f == nullptr) return;
    if (!inRange(*f, value)) return;
    f->text = formatReal(value, f->format);
    // The unrounded value is kept beside the text: 1.26 shown with one decimal reads "1.3", yet
    // getReal still returns 1.26.
    f->putValue = value;
}

void DialogState::putString(int id, std::string_view text) {
    FieldState* f = field(id);
    if (f == nullptr) return;
    std::string_view t = text;
    while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
    f->text = std::string(t);
    // Forgetting the earlier number makes the getters parse the new text; otherwise they would go
    // on returning the old value.
    f->putValue.reset();
}

int DialogState::getInteger(int id) const {
    const FieldState* f = field(id);
    if (f == nullptr) return kEmptyInteger;
    if (f->putValue) {
        // A real put beyond the integers reads as an unreadable field does.
        const double put = std::trunc(*f->putValue);
        // Written as a negated test so that NaN, which fails both comparisons, is turned away
        // before the cast, where it would be undefined behaviour. Truncation goes toward zero: 2.9
        // reads as 2 and -2.9 as -2.
        if (!(put >= -2147483648.0 && put <= 2147483647.0)) return kEmptyInteger;
        return static_cast<int>(put);
    }
    const auto v = parseInteger(f->text);
    if (!v || *v < -2147483648LL || *v > 2147483647LL) return kEmptyInteger;
    return static_cast<int>(*v);
}

double DialogState::getReal(int id) const {
    const FieldState* f = field(id);
    if (f == nullptr) return kEmptyReal;
    // What a 32-bit real cannot hold reads as an unreadable field does.
    const std::optional<double> v = f->putValue ? f->putValue : parseReal(f->text);
    return v && fitsFloat(*v) ? *v : kEmptyReal;
}

std::string DialogState::getString(int id) const {
    const FieldState* f = field(id);
    return f == nullptr ? std::string() : f->text;
}

int DialogState::getCheckBox(int id) const {
    const FieldState* f = field(id);
    return (f != nullptr && f->checked) ? 1 : 0;
}

// Gives the place of the checked button counted from id, so id should name the group's first
// button. Other kinds of control in between are not counted; 0 means none is checked.
int DialogState::getRadioButton(int id) const {
    const auto it = find(id);
    if (it == fields_.end()) return 0;
    const auto start = static_cast<std::size_t>(it - fields_.begin());
    int position = 0;
    for (std::size_t i = start; i < groupEnd(start); ++i) {
        if (fields_[i].tmpl->kind != ControlKind::radio) continue;
        ++position;
        if (fields_[i].checked) return position;
    }
    return 0;
}

int DialogState::getMenu(int id) const {
    const FieldState* f = field(id);
    return f == nullptr ? 0 : f->selected;
}

void DialogState::setFieldState(int id, int state) {
    if (FieldState* f = field(id)) f->enabled = state != 0;
}

// Judges one character, not the whole text: "1-2" passes here and fails only when parsed. The
// exponent letter must be a capital E.
bool DialogState::acceptsChar(int id, char c) const {
    const FieldState* f = field(id);
    if (f == nullptr) return false;
    const bool digitOrSign = (c >= '0' && c <= '9') || c == '+' || c == '-';
    switch (f->tmpl->kind) {
        case ControlKind::integerEdit:
            return digitOrSign;
        case ControlKind::realEdit:
            return digitOrSign || c == '.' || c == 'E';
        case ControlKind::edit:
            // The cast keeps bytes above 127 from turning negative where char is signed, which
            // would refuse them.
            return static_cast<unsigned char>(c) >= 32;
        default:
            return false;
    }
}

bool DialogState::focusReleasable(int id) const {
    const FieldState* f = field(id);
    // A disabled field cannot hold the user back.
    if (f == nullptr || !f->enabled || !isNumeric(f->tmpl->kind) || !f->rangeMin) return true;
    // A put number already passed the range test on its way in, and its text may be rounded or
    // asterisks, so the text is not parsed.
    if (f->putValue) return true;
    std::optional<double> v;
    if (f->tmpl->kind == ControlKind::integerEdit) {
        if (const auto i = parseInteger(f->text)) v = static_cast<double>(*i);
    } else {
        v = parseReal(f->text);
    }
    // Blank or unreadable text leaves v empty, so a field with a range holds the focus until it
    // has a valid number.
    return v && inRange(*f, *v);
}

bool DialogState::holdFocus() {
    // The field keeps the focus with its text selected, to be typed over.
    focusTextSelected_ = true;
    return false;
}

// A focus_ of 0 means no control has the focus. Whether id can take the focus is not tested here;
// the user calls check kind and enabled state beforehand.
bool DialogState::moveFocus(int id) {
    if (id == focus_) return true;
    if (focus_ != 0 && !focusReleasable(focus_)) return holdFocus();
    focus_ = id;
    focusTextSelected_ = false;
    return true;
}

bool DialogState::takesFocusAt(std::size_t index) const {
    const FieldState& f = fields_[index];
    switch (f.tmpl->kind) {
        case ControlKind::staticText:
        case ControlKind::groupBox:
        case ControlKind::etchedLine:
            return false;
        default:
            return f.enabled;
    }
}

bool DialogState::takesFocus(int id) const {
    const auto it = find(id);
    return it != fields_.end() && takesFocusAt(static_cast<std::size_t>(it - fields_.begin()));
}

// A radio group acts as one stop: its checked button if there is one, otherwise any of its buttons
// marked as a tab stop.
bool DialogState::tabStopAt(std::size_t index) const {
    const FieldState& f = fields_[index];
    if (!takesFocusAt(index) || !f.tmpl->tabStop) return false;
    if (f.tmpl->kind != ControlKind::radio || f.checked) return true;
    const std::size_t start = groupStartOf(index);
    for (std::size_t i = start; i < groupEnd(start); ++i)
        if (fields_[i].tmpl->kind == ControlKind::radio && fields_[i].checked) return false;
    return true;
}

void DialogState::giveFocus(std::size_t index) {
    focus_ = fields_[index].tmpl->id;
    focusTextSelected_ = isEdit(fields_[index].tmpl->kind);
}

// Drops the old focus without asking whether its field may be left. If the wanted field cannot
// take the focus, the first tab stop gets it; with no tab stop, focus_ stays 0.
void DialogState::showFocus(int field) {
    focus_ = 0;
    focusTextSelected_ = false;
    if (field != 0 && takesFocus(field)) {
        giveFocus(static_cast<std::size_t>(find(field) - fields_.begin()));
        return;
    }
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        if (tabStopAt(i)) {
            giveFocus(i);
            return;
        }
    }
}

bool DialogState::tabFocus(bool backward) {
    if (focus_ != 0 && !focusReleasable(focus_)) return holdFocus();
    const std::size_t n = fields_.size();
    // From the focused control, or from before the first (after the last).
    const auto it = focus_ != 0 ? find(focus_) : fields_.end();
    // With no focus, the start is chosen so that the first step lands on index 0 going forward or
    // n - 1 going backward. For an empty dialog n - 1 wraps, but the loop then never runs.
    const std::size_t from = it != fields_.end() ? static_cast<std::size_t>(it - fields_.begin())
                             : backward          ? 0
                                                 : n - 1;
    for (std::size_t step = 1; step <= n; ++step) {
        // n is added before step is subtracted to keep the unsigned index from wrapping: with n =
        // 5 and from = 0, one step back gives 4. The last step returns to the starting control, so
        // a lone tab stop keeps the focus.
        const std::size_t i = backward ? (from + n - step) % n : (from + step) % n;
        if (tabStopAt(i)) {
            giveFocus(i);
            return true;
        }
    }
    return true;
}

bool DialogState::userType(int id, std::string_view text, bool* taken) {
    if (taken != nullptr) *taken = false;
    FieldState* f = field(id);
    // moveFocus comes last because it changes state: a call refused for another reason must leave
    // the focus where it was.
    if (f == nullptr || !isEdit(f->tmpl->kind) || !f->enabled || !moveFocus(id)) return false;
    if (taken != nullptr) *taken = true;
    std::string accepted;
    for (char c : text)
        if (acceptsChar(id, c)) accepted.push_back(c);
    // Replaces the whole text, even if nothing was accepted. Typing "12a" in an integer field
    // leaves "12" and returns false with taken set to true. The range is tested only when the
    // focus leaves.
    f->text = accepted;
    f->putValue.reset();
    // The typing replaced the selection; the caret follows what was typed.
    focusTextSelected_ = false;
    return accepted.size() == text.size();
}

bool DialogState::userRadio(int id) {
    const auto it = find(id);
    if (it == fields_.end() || it->tmpl->kind != ControlKind::radio || !it->enabled ||
        !moveFocus(id))
        return false;
    const auto index = static_cast<std::size_t>(it - fields_.begin());
    const std::size_t start = groupStartOf(index);
    // Checking one button clears the others in its group, which keeps at most one checked there.
    for (std::size_t i = start; i < groupEnd(start); ++i)
        if (fields_[i].tmpl->kind == ControlKind::radio) fields_[i].checked = (i == index);
    return true;
}

bool DialogState::userCheck(int id, bool on) {
    FieldState* f = field(id);
    if (f == nullptr || f->tmpl->kind != ControlKind::checkBox || !f->enabled || !moveFocus(id))
        return false;
    f->checked = on;
    return true;
}

bool DialogState::userChoose(int id, int item) {
    FieldState* f = field(id);
    if (f == nullptr || f->tmpl->kind != ControlKind::dropDownList || !f->enabled || item < 1 ||
        item > static_cast<int>(f->items.size()) || !moveFocus(id))
        return false;
    f->selected = item;
    return true;
}

int DialogState::defaultButton() const {
    for (const auto& f : fields_)
        if (f.tmpl->kind == ControlKind::defaultPushButton) return f.tmpl->id;
    return 0;
}

// A focused, enabled push button answers Enter itself; otherwise the first default button does, or
// 0 if the dialog has none.
int DialogState::enterButton() const {
    if (const FieldState* f = field(focus_); f != nullptr && f->enabled &&
                                             (f->tmpl->kind == ControlKind::pushButton ||
                                              f->tmpl->kind == ControlKind::defaultPushButton))
        return f->tmpl->id;
    return defaultButton();
}

}  // namespace wkit
