#include "display.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <utility>

namespace wkit {
namespace {

// Entries the plot names by number; every other entry is interpolated
// linearly between its nearest named neighbours, and the ends run from white
// at entry 0 and to white at entry 255, so the palette stays smooth around
// the colours that matter.
constexpr std::pair<int, Rgb> kNamed[] = {
    {0, {255, 255, 255}}, {6, {231, 231, 231}}, {30, {251, 0, 0}},      {31, {255, 0, 0}},
    {46, {187, 0, 0}},    {50, {203, 203, 0}},  {90, {0, 235, 0}},      {94, {0, 251, 0}},
    {102, {0, 155, 0}},   {122, {0, 235, 235}}, {131, {0, 143, 143}},   {154, {0, 0, 235}},
    {156, {0, 0, 243}},   {184, {227, 0, 227}}, {190, {251, 0, 251}},   {191, {255, 0, 255}},
    {222, {4, 4, 4}},     {223, {0, 0, 0}},     {244, {175, 175, 175}}, {255, {255, 255, 255}},
};

std::array<Rgb, 256> buildPalette() {
    std::array<Rgb, 256> p{};
    for (std::size_t k = 0; k + 1 < std::size(kNamed); ++k) {
        const auto [i0, c0] = kNamed[k];
        const auto [i1, c1] = kNamed[k + 1];
        for (int i = i0; i <= i1; ++i) {
            const double t = i1 == i0 ? 0.0 : static_cast<double>(i - i0) / (i1 - i0);
            auto mix = [t](int a, int b) {
                return static_cast<std::uint8_t>(a + (b - a) * t + 0.5);
            };
            p[static_cast<std::size_t>(i)] = {mix(c0.r, c1.r), mix(c0.g, c1.g), mix(c0.b, c1.b)};
        }
    }
    return p;
}

char alignLetter(Align a) {
    switch (a) {
        case Align::centre:
            return 'C';
        case Align::right:
            return 'R';
        default:
            return 'L';
    }
}

}  // namespace

const std::array<Rgb, 256>& palette() {
    static const std::array<Rgb, 256> p = buildPalette();
    return p;
}

Rgb paletteColour(int number) {
    if (number < 0 || number > 255) number = 223;
    return palette()[static_cast<std::size_t>(number)];
}

Primitive Primitive::makeLine(const Units& u, int colour, int width, int type, float x1, float y1,
                              float x2, float y2) {
    Primitive p;
    p.kind = Kind::line;
    p.units = u;
    p.colour = colour;
    p.lineWidth = width;
    p.lineType = type;
    p.x1 = x1;
    p.y1 = y1;
    p.x2 = x2;
    p.y2 = y2;
    return p;
}

namespace {

// " " and a number with the given decimals; what is not finite as "nan",
// "inf" or "-inf", the same on every platform.
void appendNumber(std::string& out, float v, int decimals) {
    if (std::isnan(v)) {
        out += " nan";
    } else if (std::isinf(v)) {
        out += v > 0 ? " inf" : " -inf";
    } else {
        // The widest float takes 39 digits before the point.
        char buf[64];
        std::snprintf(buf, sizeof buf, " %.*f", decimals, static_cast<double>(v));
        out += buf;
    }
}

void appendInteger(std::string& out, int v) {
    out += ' ';
    out += std::to_string(v);
}

// A text's bytes, each control byte, byte from 0x7F up and the backslash
// written \xNN, so that a line holds one primitive whatever its text holds.
void appendText(std::string& out, const std::string& text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    out += " |";
    for (const char ch : text) {
        const auto b = static_cast<unsigned char>(ch);
        if (b < 0x20 || b >= 0x7F || b == '\\') {
            out += "\\x";
            out += kHex[b >> 4];
            out += kHex[b & 0xF];
        } else {
            out += ch;
        }
    }
    out += '|';
}

}  // namespace

void DisplayList::addLine(const Units& u, int colour, int width, int type, float x1, float y1,
                          float x2, float y2) {
    items_.push_back(Primitive::makeLine(u, colour, width, type, x1, y1, x2, y2));
}

std::string DisplayList::dump() const {
    std::string out;
    const Units* last = nullptr;
    for (const auto& p : items_) {
        if (last == nullptr || !(*last == p.units)) {
            out += "units";
            for (const float v : {p.units.x1, p.units.y1, p.units.x2, p.units.y2})
                appendNumber(out, v, 3);
            out += '\n';
            last = &p.units;
        }
        if (p.kind == Primitive::Kind::line) {
            out += "line";
            appendInteger(out, p.colour);
            appendInteger(out, p.lineWidth);
            appendInteger(out, p.lineType);
            for (const float v : {p.x1, p.y1, p.x2, p.y2}) appendNumber(out, v, 3);
        } else {
            out += "text";
            appendInteger(out, p.colour);
            out += ' ';
            out += p.charSet;
            out += ' ';
            out += p.spacing;
            appendNumber(out, p.widthFactor, 2);
            appendNumber(out, p.heightFactor, 2);
            out += ' ';
            out += alignLetter(p.align);
            appendNumber(out, p.x1, 3);
            appendNumber(out, p.y1, 3);
            appendText(out, p.text);
        }
        out += '\n';
    }
    return out;
}

bool UserToScreen::valid() const {
    // Spans of finite floats, taken in double, are finite themselves.
    return std::isfinite(u_.x1) && std::isfinite(u_.y1) && std::isfinite(u_.x2) &&
           std::isfinite(u_.y2) && u_.x2 != u_.x1 && u_.y2 != u_.y1;
}

double UserToScreen::x(float ux) const {
    if (!valid()) return std::numeric_limits<double>::quiet_NaN();
    const double span = static_cast<double>(u_.x2) - u_.x1;
    return (ux - static_cast<double>(u_.x1)) / span * w_;
}

double UserToScreen::y(float uy) const {
    if (!valid()) return std::numeric_limits<double>::quiet_NaN();
    const double span = static_cast<double>(u_.y2) - u_.y1;
    return h_ - (uy - static_cast<double>(u_.y1)) / span * h_;
}

double UserToScreen::textLeft(float ux, double textWidth, Align align) const {
    const double px = x(ux);
    switch (align) {
        case Align::centre:
            return px - textWidth / 2.0;
        case Align::right:
            return px - textWidth;
        default:
            return px;
    }
}

}  // namespace wkit
