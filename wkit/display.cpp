#include "display.h"

#include <cstdio>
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

std::string DisplayList::dump() const {
    std::string out;
    char buf[512];
    const Units* last = nullptr;
    for (const auto& p : items_) {
        if (last == nullptr || !(*last == p.units)) {
            std::snprintf(buf, sizeof buf, "units %.3f %.3f %.3f %.3f\n", p.units.x1, p.units.y1,
                          p.units.x2, p.units.y2);
            out += buf;
            last = &p.units;
        }
        if (p.kind == Primitive::Kind::line) {
            std::snprintf(buf, sizeof buf, "line %d %d %d %.3f %.3f %.3f %.3f\n", p.colour,
                          p.lineWidth, p.lineType, p.x1, p.y1, p.x2, p.y2);
        } else {
            std::snprintf(buf, sizeof buf, "text %d %c %c %.2f %.2f %c %.3f %.3f |%s|\n", p.colour,
                          p.charSet, p.spacing, p.widthFactor, p.heightFactor, alignLetter(p.align),
                          p.x1, p.y1, p.text.c_str());
        }
        out += buf;
    }
    return out;
}

double UserToScreen::x(float ux) const {
    const double span = static_cast<double>(u_.x2) - u_.x1;
    if (span == 0.0) return 0.0;
    return (ux - static_cast<double>(u_.x1)) / span * w_;
}

double UserToScreen::y(float uy) const {
    const double span = static_cast<double>(u_.y2) - u_.y1;
    if (span == 0.0) return h_;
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
