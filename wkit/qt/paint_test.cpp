// Runs without a QApplication of its own: renderPng makes the one it needs.
#include "wkit/qt/paint.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QRect>
#include <filesystem>
#include <string>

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

TEST_F(RenderPng, FailsWhenTheFileCannotBeWritten) {
    DisplayList list;
    list.add(line(1, 5, 9, 5));
    EXPECT_FALSE(renderPng(list, 200, 100, (dir_ / "no such folder" / "out.png").string()));
    EXPECT_FALSE(renderPng(list, 0, 100, (dir_ / "empty.png").string()));
}

}  // namespace
}  // namespace wkit
