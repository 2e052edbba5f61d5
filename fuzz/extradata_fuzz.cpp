// The dialog extra-data parser on arbitrary bytes. A text it accepts is then
// applied, as the kit's dialog load applies it, to each dialog of the
// program's resources that has a field it sets, and each such field is put
// and read back, so that the ranges and display formats it lets through run
// the put and format path.
//
// Besides the sanitizers, a few promises of the parser and the field model
// are checked: an accepted text holds only finite ranges with min <= max and
// only formats that parse, a formatted real never exceeds its width, and a
// list's selected item lies within its items.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string_view>
#include <vector>

#include "fuzz_support.h"
#include "marlek/resources.h"
#include "wkit/dialog.h"
#include "wkit/extradata.h"

namespace {

using marlek::fuzz::require;

// Values the program puts, and the extremes; a field also gets the ends of
// its range and the values just outside them.
constexpr double kRealProbes[] = {0.0, -0.04, 12.345, -1e30,
                                  std::numeric_limits<double>::quiet_NaN()};
constexpr int kIntegerProbes[] = {0, -999, 2147483647};

std::vector<double> realProbes(const wkit::FieldState& f) {
    std::vector<double> v(std::begin(kRealProbes), std::end(kRealProbes));
    if (f.rangeMin && f.rangeMax) {
        constexpr double kInf = std::numeric_limits<double>::infinity();
        v.insert(v.end(), {*f.rangeMin, *f.rangeMax, std::nextafter(*f.rangeMin, -kInf),
                           std::nextafter(*f.rangeMax, kInf)});
    }
    return v;
}

std::vector<int> integerProbes(const wkit::FieldState& f) {
    std::vector<int> v(std::begin(kIntegerProbes), std::end(kIntegerProbes));
    if (f.rangeMin && f.rangeMax)
        for (const double end : {*f.rangeMin - 1, *f.rangeMin, *f.rangeMax, *f.rangeMax + 1})
            v.push_back(static_cast<int>(std::clamp(end, -2147483648.0, 2147483647.0)));
    return v;
}

// A real shown in a display format never takes more than the format's width.
void checkFormatted(const std::string& text, const std::string& format) {
    if (const auto f = wkit::parseRealFormat(format))
        require(text.size() <= static_cast<std::size_t>(f->width));
}

// The fields that the text sets; the others stand as their template has them.
std::vector<int> touchedIds(const wkit::ExtraData& data) {
    std::vector<int> ids;
    for (const auto& c : data.checks) ids.push_back(c.id);
    for (const auto& r : data.ranges) ids.push_back(r.id);
    for (const auto& f : data.formats) ids.push_back(f.id);
    for (const auto& m : data.menus) ids.push_back(m.id);
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    return ids;
}

void exercise(wkit::DialogState& dialog, const std::vector<int>& touched) {
    for (const wkit::FieldState& f : dialog.fields()) {
        const int id = f.tmpl->id;
        if (!std::binary_search(touched.begin(), touched.end(), id)) continue;
        switch (f.tmpl->kind) {
            case wkit::ControlKind::realEdit:
                for (const double v : realProbes(f)) {
                    dialog.putReal(id, v);
                    // A put outside the range is refused and leaves the
                    // text as it was, the template's text at first.
                    const bool taken = f.putValue && (*f.putValue == v ||
                                                      (std::isnan(v) && std::isnan(*f.putValue)));
                    if (taken) checkFormatted(f.text, f.format);
                    (void)dialog.getReal(id);
                    (void)dialog.getInteger(id);
                    (void)dialog.focusReleasable(id);
                }
                break;
            case wkit::ControlKind::integerEdit:
                for (const int v : integerProbes(f)) {
                    dialog.putInteger(id, v);
                    (void)dialog.getInteger(id);
                    (void)dialog.getReal(id);
                    (void)dialog.focusReleasable(id);
                }
                break;
            case wkit::ControlKind::radio:
                (void)dialog.getRadioButton(id);
                break;
            case wkit::ControlKind::checkBox:
                (void)dialog.getCheckBox(id);
                break;
            case wkit::ControlKind::dropDownList:
                require(f.selected >= 0 && f.selected <= static_cast<int>(f.items.size()));
                (void)dialog.getMenu(id);
                break;
            default:
                break;
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const wkit::ExtraDataResult parsed = wkit::parseExtraData(text);
    if (!parsed.ok) return 0;

    for (const auto& r : parsed.data.ranges)
        require(std::isfinite(r.min) && std::isfinite(r.max) && r.min <= r.max);
    for (const auto& f : parsed.data.formats) {
        require(wkit::parseRealFormat(f.format).has_value());
        for (const double v : kRealProbes)
            checkFormatted(wkit::DialogState::formatReal(v, f.format), f.format);
    }

    const std::vector<int> touched = touchedIds(parsed.data);
    static const wkit::Resources& resources = marlek::programResources();
    for (const auto& [id, tmpl] : resources.dialogs) {
        const bool applies =
            std::any_of(tmpl.controls.begin(), tmpl.controls.end(), [&](const auto& c) {
                return std::binary_search(touched.begin(), touched.end(), c.id);
            });
        if (!applies) continue;
        wkit::DialogState dialog(tmpl, &parsed.data);
        exercise(dialog, touched);
    }
    return 0;
}
