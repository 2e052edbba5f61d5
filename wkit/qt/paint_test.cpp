// Runs without a QApplication of its own: renderPng makes the one it needs.
#include "wkit/qt/paint.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <QRect>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "testsupport/scratch.h"

namespace wkit {
namespace {

namespace fs = std::filesystem;

class RenderPng : public testing::Test {
  protected:
    void SetUp() override {
        // A folder of its own, so that runs side by side never share files.
        scratch_ = std::make_unique<testsupport::ScratchDir>("wkit_paint");
        dir_ = scratch_->path();
        // renderPng makes the GUI application that fonts need, also for the
        // tests that paint into images of their own.
        ASSERT_TRUE(renderPng(DisplayList(), 1, 1, (dir_ / "first.png").string()));
    }

    // Renders the list and reads the image back.
    QImage render(const DisplayList& list, int width, int height) {
        const std::string file = (dir_ / "out.png").string();
        EXPECT_TRUE(renderPng(list, width, height, file));
        return QImage(QString::fromStdString(file)).convertToFormat(QImage::Format_RGB32);
    }

    static Primitive line(float x1, float y1, float x2, float y2, int colour = 30, int width = 1,
                          int type = 0) {
        return Primitive::makeLine({0, 0, 10, 10}, colour, width, type, x1, y1, x2, y2);
    }

    static Primitive text(std::string s, Align align, char spacing = 'P', float wf = 3,
                          float hf = 3) {
        Primitive p;
        p.kind = Primitive::Kind::text;
        p.units = {0, 0, 400, 200};
        p.colour = 223;
        p.x1 = 200;
        p.y1 = 100;  // the image's middle row
        p.text = std::move(s);
        p.spacing = spacing;
        p.widthFactor = wf;
        p.heightFactor = hf;
        p.align = align;
        return p;
    }

    // The box of all pixels that are not white.
    static QRect ink(const QImage& image) {
        QRect box;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) != qRgb(255, 255, 255)) box |= QRect(x, y, 1, 1);
        return box;
    }

    // The box of the pixels a glyph's strokes cover: darker than mid-grey,
    // not the faint fringe of antialiasing around them.
    static QRect strokes(const QImage& image) {
        QRect box;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qGray(image.pixel(x, y)) < 128) box |= QRect(x, y, 1, 1);
        return box;
    }

    QRect textInk(const Primitive& p) {
        DisplayList list;
        list.add(p);
        return ink(render(list, 400, 200));
    }

    std::unique_ptr<testsupport::ScratchDir> scratch_;
    fs::path dir_;
};

TEST_F(RenderPng, LinesHaveExactPaletteColoursOnWhite) {
    DisplayList list;
    list.add(line(1, 5, 9, 5, 30, 3));
    list.add(line(5, 9, 5, 8, 154, 0));  // width 0 draws one pixel wide
    const QImage image = render(list, 200, 100);
    ASSERT_EQ(image.size(), QSize(200, 100));
    EXPECT_EQ(image.pixel(100, 50), qRgb(251, 0, 0));
    EXPECT_EQ(image.pixel(100, 46), qRgb(255, 255, 255)) << "three pixels wide, not more";
    EXPECT_EQ(image.pixel(0, 0), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(199, 99), qRgb(255, 255, 255));
    // User y grows upward: y 8..9 of 10 is near the top.
    EXPECT_EQ(image.pixel(100, 15), qRgb(0, 0, 235));
    EXPECT_EQ(image.pixel(100, 85), qRgb(255, 255, 255));
}

TEST_F(RenderPng, LinesOnEveryEdgeOfTheUnitsStayVisible) {
    // Units 0..10: the right and bottom edges map one past the last pixel.
    DisplayList list;
    list.add(line(0, 0, 10, 0));    // bottom
    list.add(line(0, 10, 10, 10));  // top
    list.add(line(0, 0, 0, 10));    // left
    list.add(line(10, 0, 10, 10));  // right
    const QImage image = render(list, 50, 40);
    const QRgb red = qRgb(251, 0, 0);
    EXPECT_EQ(image.pixel(25, 39), red);
    EXPECT_EQ(image.pixel(25, 0), red);
    EXPECT_EQ(image.pixel(0, 20), red);
    EXPECT_EQ(image.pixel(49, 20), red);
    EXPECT_EQ(image.pixel(25, 20), qRgb(255, 255, 255));
}

TEST_F(RenderPng, EachPrimitiveUsesItsOwnUnits) {
    DisplayList list;
    list.add(line(1, 2, 9, 2));
    Primitive p = line(10, 80, 90, 80, 90);
    p.units = {0, 0, 100, 100};
    list.add(p);
    const QImage image = render(list, 200, 100);
    EXPECT_EQ(image.pixel(100, 80), qRgb(251, 0, 0));
    EXPECT_EQ(image.pixel(100, 20), qRgb(0, 235, 0));
}

TEST_F(RenderPng, OnlyLineTypeZeroIsSolid) {
    for (int type : {0, 2}) {
        DisplayList list;
        list.add(line(1, 5, 9, 5, 30, 1, type));
        const QImage image = render(list, 200, 100);
        int gaps = 0;
        for (int x = 30; x < 170; ++x) gaps += image.pixel(x, 50) == qRgb(255, 255, 255) ? 1 : 0;
        if (type == 0)
            EXPECT_EQ(gaps, 0);
        else
            EXPECT_GT(gaps, 10) << "line type " << type;
    }
}

TEST_F(RenderPng, TextSitsOnItsBaselineAlignedAtThePoint) {
    // Where the ink's left, centre or right must be, around the point x 200:
    // a glyph's side bearing keeps its ink a pixel or two off its advance.
    const struct {
        Align align;
        double expected;
    } cases[] = {{Align::left, 202}, {Align::centre, 200}, {Align::right, 198}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.align));
        const QRect box = textInk(text("HHHH", c.align));
        ASSERT_FALSE(box.isEmpty());
        const double at = c.align == Align::left     ? box.left()
                          : c.align == Align::centre ? (box.left() + box.right()) / 2.0
                                                     : box.right();
        EXPECT_NEAR(at, c.expected, 2);
        // "H" stands on the baseline and has no descender.
        EXPECT_NEAR(box.bottom(), 99, 1);
    }
}

TEST_F(RenderPng, LeadingAndTrailingBlanksTakeTheirWidth) {
    const double charWidth = 3 * 400 / 75.0;
    EXPECT_GT(textInk(text("  HH", Align::left)).left(),
              textInk(text("HH", Align::left)).left() + charWidth / 2);
    EXPECT_LT(textInk(text("HH  ", Align::right)).right(),
              textInk(text("HH", Align::right)).right() - charWidth / 2);
}

TEST_F(RenderPng, CharacterSizeScalesTheText) {
    const QRect base = textInk(text("HHHH", Align::left, 'P', 2, 2));
    const QRect wide = textInk(text("HHHH", Align::left, 'P', 4, 2));
    const QRect tall = textInk(text("HHHH", Align::left, 'P', 2, 4));
    EXPECT_NEAR(double(wide.width()) / base.width(), 2.0, 0.2);
    EXPECT_NEAR(double(wide.height()) / base.height(), 1.0, 0.15);
    EXPECT_NEAR(double(tall.height()) / base.height(), 2.0, 0.3);
}

TEST_F(RenderPng, FixedSpacingGivesEachCharacterTheCharacterWidth) {
    const double charWidth = 3 * 400 / 75.0;  // 16 pixels
    const QRect fixed = textInk(text("iiiiiiiiii", Align::left, 'F'));
    EXPECT_GT(fixed.width(), 9 * charWidth - 4);
    EXPECT_LT(fixed.width(), 10 * charWidth + 4);
    const QRect proportional = textInk(text("iiiiiiiiii", Align::left, 'P'));
    EXPECT_LT(proportional.width(), fixed.width() * 0.7);
}

// What Qt itself paints for a whole line between two pixels, for comparison
// with lines the painter had to cut.
QImage paintedDirectly(QPointF from, QPointF to, int colour, int width, Qt::PenStyle style,
                       QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    const Rgb c = paletteColour(colour);
    painter.setPen(QPen(QColor(c.r, c.g, c.b), width, style, Qt::RoundCap, Qt::RoundJoin));
    painter.drawLine(from, to);
    return image;
}

int differingPixels(const QImage& a, const QImage& b) {
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) n += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
    return n;
}

TEST_F(RenderPng, LinesReachingFarOutsideShowAsTheWholeLineWould) {
    // Units 0..10 on 200 x 100: 20 pixels a unit across, 10 up.
    const float far = 1e30F;
    struct Case {
        const char* name;
        float x1, y1, x2, y2;
        int width, type;
        QPointF from, to;  // the same line in pixels, near enough for Qt
    };
    const Case cases[] = {
        {"from inside to far right", 5, 5, far, 5, 3, 0, {100, 50}, {5000, 50}},
        {"from far right to inside", far, 5, 5, 5, 3, 0, {5000, 50}, {100, 50}},
        {"from inside, far up and right", 5, 5, 5 + far, 5 + far, 1, 0, {100, 50}, {4100, -1950}},
        {"from far down and left to inside",
         5 - far,
         5 - far,
         5,
         5,
         2,
         0,
         {-3900, 2050},
         {100, 50}},
        {"across, both ends far", -far, 5, far, 5, 1, 0, {-5000, 50}, {5000, 50}},
        {"down, both ends far", 3, far, 3, -far, 2, 0, {60, -5000}, {60, 5000}},
        {"dashed from far left", -1000, 5, 5, 5, 1, 2, {-20000, 50}, {100, 50}},
        {"dash-dotted into the area from far right", 1001, 3, 5, 3, 2, 3, {20020, 70}, {100, 70}},
        {"wide dashes from far left", -1000.5F, 5, 5, 5, 3, 2, {-20010, 50}, {100, 50}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DisplayList list;
        list.add(line(c.x1, c.y1, c.x2, c.y2, 30, c.width, c.type));
        const QImage image = render(list, 200, 100);
        const QImage whole = paintedDirectly(
            c.from, c.to, 30, c.width,
            c.type == 0 ? Qt::SolidLine : (c.type == 2 ? Qt::DashLine : Qt::DashDotLine),
            QSize(200, 100));
        EXPECT_FALSE(ink(image).isEmpty());
        EXPECT_EQ(differingPixels(image, whole), 0);
    }
}

TEST_F(RenderPng, NothingIsPaintedWithoutASpanOrAtPointsThatAreNotFinite) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const float far = 1e30F;
    struct Case {
        const char* name;
        Primitive p;
    };
    auto inUnits = [](Primitive p, Units u) {
        p.units = u;
        return p;
    };
    auto at = [](Primitive p, float x, float y) {
        p.x1 = x;
        p.y1 = y;
        return p;
    };
    auto sized = [](Primitive p, float wf, float hf) {
        p.widthFactor = wf;
        p.heightFactor = hf;
        return p;
    };
    const std::vector<Case> cases = {
        {"line in units of zero span", inUnits(line(1, 1, 9, 9), {5, 0, 5, 10})},
        {"line in units of zero height", inUnits(line(1, 1, 9, 9), {0, 5, 10, 5})},
        {"line in units with a nan", inUnits(line(1, 1, 9, 9), {0, 0, nan, 10})},
        {"line in infinite units", inUnits(line(1, 1, 9, 9), {-inf, 0, inf, 10})},
        {"line to a nan", line(5, 5, nan, 5)},
        {"line to an infinity", line(5, 5, inf, 5)},
        {"line from minus infinity", line(5, -inf, 5, 5)},
        {"line far outside", line(far, far, 2 * far, far)},
        {"line far outside beyond a corner", line(-far, 20, 20, -far)},
        {"text in units of zero span", inUnits(text("HHHH", Align::left), {0, 0, 0, 0})},
        {"text at a nan", at(text("HHHH", Align::left), nan, 100)},
        {"text at an infinity", at(text("HHHH", Align::left), 200, inf)},
        {"text far right", at(text("HHHH", Align::right), far, 100)},
        {"text far left", at(text("HHHH", Align::left), -far, 100)},
        {"text far below", at(text("HHHH", Align::centre), 200, -far)},
        {"text of nan size", sized(text("HHHH", Align::left), nan, 3)},
        {"text of infinite size", sized(text("HHHH", Align::left), 3, inf)},
        {"text of a huge size", sized(text("HHHH", Align::left), 1e30F, 1e30F)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DisplayList list;
        list.add(c.p);
        EXPECT_TRUE(ink(render(list, 400, 200)).isEmpty());
    }
}

TEST_F(RenderPng, AHugeLineWidthCoversTheArea) {
    DisplayList list;
    list.add(line(1, 5, 9, 5, 30, std::numeric_limits<int>::max()));
    const QImage image = render(list, 200, 100);
    for (const QPoint p : {QPoint(0, 0), QPoint(199, 0), QPoint(0, 99), QPoint(199, 99)})
        EXPECT_EQ(image.pixel(p), qRgb(251, 0, 0));
}

TEST_F(RenderPng, TextAnchoredJustOutsideStillShowsWhatReachesIn) {
    // Right-aligned at 10 pixels past the right edge: the text, some 64
    // pixels wide, reaches into the area.
    Primitive p = text("HHHH", Align::right);
    p.x1 = 410;
    const QRect box = textInk(p);
    ASSERT_FALSE(box.isEmpty());
    EXPECT_EQ(box.right(), 399);
    EXPECT_LT(box.left(), 360);
}

// Pixel units: units whose user point (x, y) is the pixel point (x, y) of a
// width x height area, y downward.
Units pixelUnits(int width, int height) {
    return {0, static_cast<float>(height), static_cast<float>(width), 0};
}

// The image of an area of the given size on a device of the given density,
// with density x density pixels to each of the area's.
QImage paintedBy(const DisplayList& list, QSize size, LinePainting mode, int density = 1) {
    QImage image(size * density, QImage::Format_RGB32);
    image.setDevicePixelRatio(density);
    QPainter painter(&image);
    paintDisplayList(painter, list, size.width(), size.height(), mode);
    return image;
}

TEST_F(RenderPng, WideLinesHaveRoundEndsAsQtStrokesThem) {
    // Qt's round caps are polygons a little inside the circle: a pixel may
    // differ only where its centre lies within a small fraction of a pixel
    // of the line's outline, the points at half the width from the segment.
    struct Case {
        const char* name;
        double x1, y1, x2, y2;
        int width;
    };
    const Case cases[] = {
        {"horizontal on a pixel edge", 10, 30, 50, 30, 3},
        {"horizontal through pixel centres", 10.5, 30.5, 50.5, 30.5, 2},
        {"vertical", 30, 8, 30, 52, 2},
        {"vertical, odd width", 30.5, 8, 30.5, 52, 5},
        {"diagonal", 12, 12, 48, 47, 3},
        {"steep", 28.3, 10.7, 33.9, 50.2, 4},
        {"shallow, right to left", 52.2, 31.1, 9.6, 26.4, 2},
        {"short", 30.2, 30.7, 31.1, 31.3, 3},
        {"shorter than its width", 30.25, 30.5, 30.75, 30.25, 8},
        {"wide", 20.4, 20.6, 41.3, 37.9, 11},
        {"of no length: nothing, as in Qt", 30.3, 30.3, 30.3, 30.3, 6},
    };
    const QSize size(60, 60);
    // On a screen of high density too, where Qt strokes in the device's
    // pixels, two to each of the area's here.
    for (const int density : {1, 2}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + ", density " + std::to_string(density));
            DisplayList list;
            list.add(Primitive::makeLine(pixelUnits(60, 60), 30, c.width, 0,
                                         static_cast<float>(c.x1), static_cast<float>(c.y1),
                                         static_cast<float>(c.x2), static_cast<float>(c.y2)));
            const QImage ours = paintedBy(list, size, LinePainting::batched, density);
            const QImage qt =
                paintedDirectly({c.x1 * density, c.y1 * density}, {c.x2 * density, c.y2 * density},
                                30, c.width * density, Qt::SolidLine, size * density);
            // In device pixels.
            const double radius = c.width * density / 2.0;
            const double x1 = c.x1 * density, y1 = c.y1 * density;
            const double dx = (c.x2 - c.x1) * density, dy = (c.y2 - c.y1) * density;
            int differing = 0;
            for (int y = 0; y < ours.height(); ++y) {
                for (int x = 0; x < ours.width(); ++x) {
                    if (ours.pixel(x, y) == qt.pixel(x, y)) continue;
                    ++differing;
                    // The distance of the pixel's centre from the segment.
                    const double px = x + 0.5 - x1, py = y + 0.5 - y1;
                    const double length2 = dx * dx + dy * dy;
                    const double t =
                        length2 > 0 ? std::clamp((px * dx + py * dy) / length2, 0.0, 1.0) : 0.0;
                    const double distance = std::hypot(px - t * dx, py - t * dy);
                    EXPECT_NEAR(distance, radius, 0.15) << "pixel " << x << "," << y;
                }
            }
            EXPECT_LE(differing, c.width * density) << "pixels that differ from Qt's";
            EXPECT_EQ(ink(ours).isEmpty(), c.x1 == c.x2 && c.y1 == c.y2);
        }
    }
}

TEST_F(RenderPng, BatchedLinesPaintTheSamePixelsAsLinesOneByOne) {
    // What a profile with class-5 levels makes: a polyline of segments that
    // change width and colour, a thin overlay across it, then the whole
    // polyline again on top; texts, a dashed line, lines far outside and a
    // line of another area's units in between; wide lines apart from each
    // other in one colour; a wide line drawn again thin, and again in
    // another colour.
    const Units units{-1.5F, -988.0F, 31.5F, 38.0F};
    std::vector<Primitive> pass;
    for (int j = 1; j < 120; ++j) {
        const float z1 = -8.0F * static_cast<float>(j - 1), z2 = -8.0F * static_cast<float>(j);
        const float t1 = 14.0F + 6.0F * std::sin(0.11F * static_cast<float>(j - 1));
        const float t2 = 14.0F + 6.0F * std::sin(0.11F * static_cast<float>(j));
        const int width = j % 17 < 6 ? 2 : 3;
        const int colour = j % 29 == 0 || j % 29 == 1 ? 94 : 30;
        pass.push_back(Primitive::makeLine(units, colour, width, 0, t1, z1, t2, z2));
    }
    Primitive label = text("    e.001  20.10-150.20T1", Align::right, 'P', 0.8F, 0.7F);
    label.units = units;
    label.x1 = 31.2F;
    label.y1 = -56.6F;
    DisplayList list;
    for (int k = 0; k < 20; ++k)  // grid lines under the profile
        list.add(Primitive::makeLine(units, 6, 1, 0, static_cast<float>(k), -950,
                                     static_cast<float>(k), 0));
    list.add(label);
    for (const Primitive& p : pass) list.add(p);
    for (int j = 20; j < 60; ++j)  // the overlay
        list.add(Primitive::makeLine(
            units, 30, 1, 0, 12.0F + 0.1F * static_cast<float>(j), -8.0F * static_cast<float>(j),
            12.1F + 0.1F * static_cast<float>(j), -8.0F * static_cast<float>(j + 1)));
    list.add(Primitive::makeLine(units, 154, 2, 2, 0, -500, 30, -400));        // dashed
    list.add(Primitive::makeLine(units, 122, 3, 0, -1e6F, -300, 1e6F, -310));  // far outside
    list.add(Primitive::makeLine({0, 0, 1, 1}, 190, 3, 0, 0.1F, 0.1F, 0.9F, 0.2F));
    for (int k = 0; k < 4; ++k)
        list.add(Primitive::makeLine(units, 46, 3, 0, 2.0F * static_cast<float>(k), -700,
                                     2.0F * static_cast<float>(k) + 1.3F, -640));
    for (const auto& [colour, width] : {std::pair{131, 5}, {50, 5}, {131, 1}})
        list.add(Primitive::makeLine(units, colour, width, 0, 20, -800, 27, -860));
    list.add(label);
    for (const Primitive& p : pass) list.add(p);
    for (const QSize size : {QSize(1000, 640), QSize(333, 217)}) {
        SCOPED_TRACE(size.width());
        const QImage batched = paintedBy(list, size, LinePainting::batched);
        const QImage oneByOne = paintedBy(list, size, LinePainting::oneByOne);
        EXPECT_FALSE(ink(batched).isEmpty());
        EXPECT_EQ(differingPixels(batched, oneByOne), 0);
    }
}

// The texts of the default plot (0 to 30 degrees, 0 to 950 metres) where
// the axes drawing places them.
std::vector<Primitive> defaultPlotTexts() {
    const Units units{-1.5F, -988.0F, 31.5F, 38.0F};
    const auto at = [&](std::string s, float x, float y, float wf, float hf, Align align) {
        Primitive p;
        p.kind = Primitive::Kind::text;
        p.units = units;
        p.colour = 223;
        p.text = std::move(s);
        p.x1 = x;
        p.y1 = y;
        p.widthFactor = wf;
        p.heightFactor = hf;
        p.align = align;
        return p;
    };
    std::vector<Primitive> texts;
    for (const auto& [label, t] : {std::pair{" 0", 0.0F}, {"15", 15.0F}, {"30", 30.0F}})
        texts.push_back(at(label, t, 15.2F, 0.9F, 0.8F, Align::centre));  // 0.4 dZ above the top
    for (const auto& [label, z] : {std::pair{"  0", 0.0F}, {"100", -100.0F}, {"900", -900.0F}})
        texts.push_back(at(label, -0.3F, z, 0.9F, 0.8F, Align::right));  // 0.2 dT left of the axis
    texts.push_back(at("m", -0.75F, 0.0F, 0.9F, 0.8F, Align::right));
    texts.push_back(at("    e.035  20.35-150.00T1", 31.2F, -961.0F, 0.8F, 0.7F, Align::right));
    return texts;
}

TEST_F(RenderPng, TheDefaultPlotsLabelsAreNotCutAtAnySize) {
    // The number labels take the room the plot leaves them: the depth
    // labels the 0.8 dT between their end and the frame's left edge, the
    // temperature labels the 0.6 dZ above their baseline.
    for (const QSize size :
         {QSize(1000, 640), QSize(500, 320), QSize(1900, 1040), QSize(640, 900)}) {
        for (const Primitive& p : defaultPlotTexts()) {
            SCOPED_TRACE(p.text + " at " + std::to_string(size.width()) + " x " +
                         std::to_string(size.height()));
            DisplayList list;
            list.add(p);
            const QRect box = strokes(paintedBy(list, size, LinePainting::batched));
            ASSERT_FALSE(box.isEmpty());
            EXPECT_GT(box.top(), 0);
            EXPECT_GT(box.left(), 0);
            EXPECT_LT(box.right(), size.width() - 1);
            EXPECT_LT(box.bottom(), size.height() - 1);
            // Ends at its point, within a glyph's side bearing.
            const double point = UserToScreen(p.units, size.width(), size.height()).x(p.x1);
            if (p.align == Align::right) {
                EXPECT_LE(box.right(), point);
                EXPECT_GT(box.right(), point - 0.25 * size.width() / 75.0 - 1.5);
            }
        }
    }
}

TEST_F(RenderPng, EachDigitIsOneCharacterWidthWide) {
    // Ten digits take ten character widths, so a number of n digits fits
    // the room of n characters.
    const double charWidth = 3 * 400 / 75.0;  // 16 pixels
    const QRect one = textInk(text("0", Align::left));
    const QRect eleven = textInk(text("00000000000", Align::left));
    EXPECT_NEAR(eleven.width() - one.width(), 10 * charWidth, 1.0);
    const QRect nines = textInk(text("999", Align::right));
    EXPECT_GE(nines.left(), 200 - 3 * charWidth);
    EXPECT_LT(nines.left(), 200 - 3 * charWidth + charWidth / 2);
}

TEST_F(RenderPng, TheCharacterHeightIsTheWholeCell) {
    // The character height holds a font's tallest letters and its
    // descenders together, as a font's height does on Windows, not just its
    // em: capitals with accents over a descender fit it.
    for (const float hf : {1.5F, 3.0F, 6.0F}) {
        SCOPED_TRACE(hf);
        const double charHeight = hf * 200 / 25.0;
        const QRect box = textInk(text("\xC9\xC5gjy", Align::left, 'P', 3, hf));
        ASSERT_FALSE(box.isEmpty());
        EXPECT_LE(box.height(), charHeight + 1);
        EXPECT_GT(box.height(), 0.75 * charHeight);
        EXPECT_LE(box.top(), 100 - 0.6 * charHeight);  // mostly above the baseline
    }
}

TEST_F(RenderPng, FailsWhenTheFileCannotBeWritten) {
    DisplayList list;
    list.add(line(1, 5, 9, 5));
    EXPECT_FALSE(renderPng(list, 200, 100, (dir_ / "no such folder" / "out.png").string()));
    EXPECT_FALSE(renderPng(list, 0, 100, (dir_ / "empty.png").string()));
}

}  // namespace
}  // namespace wkit
