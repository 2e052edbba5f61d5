// Runs without a QApplication of its own: renderPng makes the one it needs.
#include "wkit/qt/paint.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <QRect>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

namespace wkit {
namespace {

namespace fs = std::filesystem;

class RenderPng : public testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("wkit_paint_" +
                std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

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

    QRect textInk(const Primitive& p) {
        DisplayList list;
        list.add(p);
        return ink(render(list, 400, 200));
    }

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

TEST_F(RenderPng, FailsWhenTheFileCannotBeWritten) {
    DisplayList list;
    list.add(line(1, 5, 9, 5));
    EXPECT_FALSE(renderPng(list, 200, 100, (dir_ / "no such folder" / "out.png").string()));
    EXPECT_FALSE(renderPng(list, 0, 100, (dir_ / "empty.png").string()));
}

}  // namespace
}  // namespace wkit
