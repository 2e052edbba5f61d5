// What the program has drawn: a display list of primitives in user units.
//
// Each primitive carries the user units and the drawing settings in force
// when it was drawn, so that a back end can paint the list at any window size
// and tests can read it. windowclear empties the list.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace wkit {

struct Rgb {
    std::uint8_t r, g, b;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

// The kit's 256-entry palette.
const std::array<Rgb, 256>& palette();
Rgb paletteColour(int number);  // numbers outside 0..255 take entry 223 (black)

struct Units {
    float x1 = 0.0F, y1 = 0.0F, x2 = 1.0F, y2 = 1.0F;  // left, bottom, right, top
    friend bool operator==(const Units&, const Units&) = default;
};

enum class Align { left = 0, centre = 1, right = 2 };

struct Primitive {
    enum class Kind { line, text } kind = Kind::line;
    Units units;
    int colour = 223;
    // Lines.
    int lineWidth = 1;
    int lineType = 0;
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    // Texts: the point is on the baseline, at the end that the alignment names.
    std::string text;
    char charSet = 'H';
    char spacing = 'P';
    float widthFactor = 1.0F, heightFactor = 1.0F;
    Align align = Align::left;

    // A line from (x1, y1) to (x2, y2) in units u.
    static Primitive makeLine(const Units& u, int colour, int width, int type, float x1, float y1,
                              float x2, float y2);
};

class DisplayList {
  public:
    void clear() { items_.clear(); }
    void add(Primitive p) { items_.push_back(std::move(p)); }
    void addLine(const Units& u, int colour, int width, int type, float x1, float y1, float x2,
                 float y2);
    const std::vector<Primitive>& items() const { return items_; }
    bool empty() const { return items_.empty(); }

    // One primitive a line, user units with three decimals (size factors
    // with two); a "units" line comes before the first primitive and
    // wherever the units change.
    //   units X1 Y1 X2 Y2
    //   line COLOUR WIDTH TYPE X1 Y1 X2 Y2
    //   text COLOUR SET SPACING WF HF L|C|R X Y |TEXT|
    // Numbers that are not finite read nan, inf or -inf. In TEXT, every byte
    // below 0x20, from 0x7F up, and the backslash are written \xNN (two
    // upper-case hex digits), so that each line is one primitive whatever
    // bytes a text holds.
    std::string dump() const;

  private:
    std::vector<Primitive> items_;
};

// Maps user units to the pixels of a drawing area of width x height, y
// growing downward on the screen: the units span 0 to width and height to 0.
// Units with a span of zero, or that are not finite, map nothing: valid() is
// false and every x and y is NaN, so that what is drawn in them is not
// painted. A point that is not finite maps to a pixel that is not finite.
class UserToScreen {
  public:
    UserToScreen(const Units& u, int width, int height) : u_(u), w_(width), h_(height) {}
    bool valid() const;
    double x(float ux) const;
    double y(float uy) const;

    // Text height and average character width in pixels for size factors:
    // the kit's default character is 1/75 of the area's width wide and 1/25
    // of its height high.
    double charWidth(float widthFactor) const { return widthFactor * w_ / 75.0; }
    double charHeight(float heightFactor) const { return heightFactor * h_ / 25.0; }

    // Left pixel x of a text of textWidth pixels anchored at ux by align.
    double textLeft(float ux, double textWidth, Align align) const;

  private:
    Units u_;
    int w_, h_;
};

}  // namespace wkit
