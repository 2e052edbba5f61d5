/*
 * Checks the conversions against tables of inputs and expected results, mostly with one loop per
 * table that compares each row. The tests share no state and can run alone or in any order. Where
 * a way back exists it is taken too: unit points return to their pixel through UserToScreen, and
 * kit text returns to the same bytes. The expected values are mostly plain numbers, so a shifted
 * range or a changed base shows up as a failure.
 */
#include "wkit/qt/mapping.h"

#include <gtest/gtest.h>

#include "wkit/kit.h"

namespace wkit {
namespace {

// The first two fields go in, the other five are the MainKey expected, in its own field order. The
// rows are filled by position, so a reordered field would silently change their meaning.
struct KeyCase {
    int qtKey;
    Qt::KeyboardModifiers modifiers;
    int key;
    bool shift, ctrl, alt;
    int code;
};

TEST(MainKeyFromQt, GivesKeyModifiersAndCharacterCode) {
    // Key and code are both listed because they part for letters. The Return and Escape rows also
    // pin KeyReturn to 13 and KeyEscape to 27, since both fields get the same constant. Rows with
    // KeypadModifier show that it leaves no trace: a keypad 0 equals the one in the main row. F1
    // lies 48 past Qt::Key_Escape, hence 256 + 48 = 304.
    const KeyCase cases[] = {
        {Qt::Key_N, Qt::NoModifier, 'N', false, false, false, 'n'},
        {Qt::Key_A, Qt::NoModifier, 'A', false, false, false, 'a'},
        {Qt::Key_C, Qt::ShiftModifier, 'C', true, false, false, 'C'},
        {Qt::Key_C, Qt::ControlModifier, 'C', false, true, false, 3},
        {Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, 'Z', true, true, false, 26},
        {Qt::Key_X, Qt::AltModifier, 'X', false, false, true, 'x'},
        {Qt::Key_Return, Qt::NoModifier, KeyReturn, false, false, false, 13},
        {Qt::Key_Enter, Qt::KeypadModifier, KeyReturn, false, false, false, 13},
        {Qt::Key_Escape, Qt::ShiftModifier, KeyEscape, true, false, false, 27},
        // Digits, blank and punctuation: their characters.
        {Qt::Key_5, Qt::NoModifier, '5', false, false, false, '5'},
        {Qt::Key_0, Qt::KeypadModifier, '0', false, false, false, '0'},
        {Qt::Key_Space, Qt::NoModifier, ' ', false, false, false, ' '},
        {Qt::Key_Comma, Qt::NoModifier, ',', false, false, false, ','},
        {Qt::Key_Percent, Qt::ShiftModifier, '%', true, false, false, '%'},
        {Qt::Key_AsciiTilde, Qt::NoModifier, '~', false, false, false, '~'},
        {Qt::Key_7, Qt::ControlModifier, '7', false, true, false, '7'},
        // Latin-1 letters as the plain ones, other Latin-1 signs as they are.
        {Qt::Key_Adiaeresis, Qt::NoModifier, 0xc4, false, false, false, 0xe4},
        {Qt::Key_Adiaeresis, Qt::ShiftModifier, 0xc4, true, false, false, 0xc4},
        {Qt::Key_degree, Qt::NoModifier, 0xb0, false, false, false, 0xb0},
        {Qt::Key_ssharp, Qt::ShiftModifier, 0xdf, true, false, false, 0xdf},
        // Editing keys that are characters.
        {Qt::Key_Tab, Qt::NoModifier, 9, false, false, false, 9},
        {Qt::Key_Backtab, Qt::ShiftModifier, 9, true, false, false, 9},
        {Qt::Key_Backspace, Qt::NoModifier, 8, false, false, false, 8},
        // The rest: past the character codes, in Qt's order.
        {Qt::Key_F1, Qt::NoModifier, 304, false, false, false, 304},
        {Qt::Key_F12, Qt::ShiftModifier, 315, true, false, false, 315},
        {Qt::Key_Left, Qt::NoModifier, 274, false, false, false, 274},
        {Qt::Key_Down, Qt::KeypadModifier, 277, false, false, false, 277},
        {Qt::Key_Home, Qt::ControlModifier, 272, false, true, false, 272},
        {Qt::Key_PageDown, Qt::NoModifier, 279, false, false, false, 279},
        {Qt::Key_Delete, Qt::NoModifier, 263, false, false, false, 263},
        {Qt::Key_Insert, Qt::AltModifier, 262, false, false, true, 262},
    };
    for (const auto& c : cases) {
        // Names the row in a failure message, in hex because Qt's special keys start at
        // 0x01000000.
        SCOPED_TRACE(testing::Message() << std::hex << c.qtKey);
        const auto k = mainKeyFromQt(c.qtKey, c.modifiers);
        // An empty result must end the test here, as the lines below read through k; a wrong field
        // only reports and lets the other rows run.
        ASSERT_TRUE(k.has_value());
        EXPECT_EQ(k->key, c.key);
        EXPECT_EQ(k->shift, c.shift);
        EXPECT_EQ(k->ctrl, c.ctrl);
        EXPECT_EQ(k->alt, c.alt);
        EXPECT_EQ(k->code, c.code);
    }
}

TEST(MainKeyFromQt, SpecialKeysStayClearOfCharacterCodes) {
    // Samples from further up Qt's range than the table above reaches: F35 is 34 past F1, so it
    // gives 338.
    for (int qtKey : {int(Qt::Key_Pause), int(Qt::Key_F35), int(Qt::Key_Menu), int(Qt::Key_Help),
                      int(Qt::Key_Print), int(Qt::Key_VolumeUp)}) {
        SCOPED_TRACE(testing::Message() << std::hex << qtKey);
        const auto k = mainKeyFromQt(qtKey, Qt::NoModifier);
        ASSERT_TRUE(k.has_value());
        // Latin-1 ends at 255, so from 256 on no special key can be taken for a character.
        EXPECT_GE(k->code, kSpecialKeyBase);
        EXPECT_EQ(k->key, k->code);
    }
}

TEST(MainKeyFromQt, IgnoresModifiersLocksAndDeadKeys) {
    // The casts give the list one element type, int, to go with the plain 0. Key_Dead_Acute would
    // pass as a special key if the dead keys were not tested first, and 0 falls through every
    // range.
    for (int qtKey : {int(Qt::Key_Shift), int(Qt::Key_Control), int(Qt::Key_Alt), int(Qt::Key_Meta),
                      int(Qt::Key_AltGr), int(Qt::Key_Super_L), int(Qt::Key_CapsLock),
                      int(Qt::Key_NumLock), int(Qt::Key_ScrollLock), int(Qt::Key_Dead_Acute),
                      int(Qt::Key_Mode_switch), int(Qt::Key_unknown), 0}) {
        SCOPED_TRACE(testing::Message() << std::hex << qtKey);
        EXPECT_FALSE(mainKeyFromQt(qtKey, Qt::ShiftModifier).has_value());
    }
}

TEST(MouseButtonNumber, LeftRightMiddle) {
    EXPECT_EQ(mouseButtonNumber(Qt::LeftButton), 1);
    EXPECT_EQ(mouseButtonNumber(Qt::RightButton), 2);
    EXPECT_EQ(mouseButtonNumber(Qt::MiddleButton), 3);
    // Buttons without a number and no button at all give the same 0, so a caller cannot tell them
    // apart.
    EXPECT_EQ(mouseButtonNumber(Qt::BackButton), 0);
    EXPECT_EQ(mouseButtonNumber(Qt::NoButton), 0);
}

TEST(UnitsAtPixel, InvertsTheDrawingAreasMapping) {
    struct Case {
        Units units;
        int width, height;
        QPoint pixel;
        float x, y;
    };
    // Units are listed as x1, y1, x2, y2. The rows with empty braces rely on default units that
    // run from 0 to 1 both ways: pixel (50, 75) of 200 x 100 gives 50 / 200 and (100 - 75) / 100.
    // In the depth row, y is 1000 - 1000 * 450 / 500 = 100.
    const Case cases[] = {
        {{}, 200, 100, QPoint(0, 0), 0.0F, 1.0F},
        {{}, 200, 100, QPoint(50, 75), 0.25F, 0.25F},
        {{0, 0, 10, 10}, 200, 100, QPoint(200, 100), 10.0F, 0.0F},
        // Temperatures across, depths growing downward.
        {{-2, 1000, 38, 0}, 400, 500, QPoint(100, 50), 8.0F, 100.0F},
        // Zero spans and a zero area fall on the units' left and bottom.
        {{3, 4, 3, 4}, 200, 100, QPoint(20, 30), 3.0F, 4.0F},
        {{0, 0, 10, 10}, 0, 0, QPoint(5, 5), 0.0F, 0.0F},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pixel.x() << ' ' << c.pixel.y());
        const QPointF u = unitsAtPixel(c.units, c.width, c.height, c.pixel);
        EXPECT_NEAR(u.x(), c.x, 1e-4);
        EXPECT_NEAR(u.y(), c.y, 1e-4);
        // An empty span or area puts all pixels on one point, from which there is no way back.
        if (c.width > 0 && c.units.x1 != c.units.x2 && c.units.y1 != c.units.y2) {
            // And back again onto the pixel.
            const UserToScreen screen(c.units, c.width, c.height);
            // The point is narrowed to float first, which costs digits, so the tolerance is wider
            // than the one above.
            EXPECT_NEAR(screen.x(static_cast<float>(u.x())), c.pixel.x(), 1e-3);
            EXPECT_NEAR(screen.y(static_cast<float>(u.y())), c.pixel.y(), 1e-3);
        }
    }
}

TEST(DialogUnits, ConvertEachValueWithWindowsRounding) {
    struct Case {
        int x, y, w, h;
        DialogBaseUnits base;
        QRect pixels;
    };
    // The second row has a half as well, 10 * 7 / 4 = 17.5 to 18, next to 3 * 7 / 4 = 5.25 to 5.
    // In the last row -4.5 becomes -5 and -6.5 becomes -7, while a size of 4 x 8 units is exactly
    // one base cell, 6 x 13.
    const Case cases[] = {
        // 7*6/4 = 10.5 rounds up; 7*13/8 = 11.375 down; 14*13/8 = 22.75 up.
        {7, 7, 50, 14, {6, 13}, QRect(11, 11, 75, 23)},
        {10, 5, 3, 1, {7, 16}, QRect(18, 10, 5, 2)},
        {0, 0, 0, 0, {6, 13}, QRect(0, 0, 0, 0)},
        // Halves round away from zero on the negative side too.
        {-3, -4, 4, 8, {6, 13}, QRect(-5, -7, 6, 13)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ' ' << c.y << ' ' << c.w << ' ' << c.h);
        EXPECT_EQ(dialogRectToPixels(c.x, c.y, c.w, c.h, c.base), c.pixels);
    }
}

TEST(KitText, IsLatin1BothWays) {
    // The literal is split because a hex escape takes in all hex digits that follow, and the C
    // would become part of it.
    const std::string degrees =
        "T \xb0"
        "C";
    const QString shown = fromKitText(degrees);
    EXPECT_EQ(shown, QString::fromUtf8("T \u00b0C"));
    EXPECT_EQ(toKitText(shown), degrees);
    // The explicit length carries the view past the zero byte; a size of 1 would mean the
    // conversion had stopped there.
    EXPECT_EQ(fromKitText(std::string_view("a\0b", 3)).size(), 3);
}

TEST(WithoutMnemonics, DropsMarksAndKeepsDoubledAmpersands) {
    // Covers a mark at the start, inside and at the end, and an odd run: in "&&&x" the first two
    // give "&" and the third marks the x.
    const std::pair<const char*, const char*> cases[] = {
        {"&File", "File"}, {"E&xit", "Exit"}, {"A && B", "A & B"},
        {"End&", "End"},   {"", ""},          {"&&&x", "&x"},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(withoutMnemonics(QString::fromLatin1(in)), QString::fromLatin1(out)) << in;
}

}  // namespace
}  // namespace wkit
