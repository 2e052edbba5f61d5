#include "wkit/qt/mapping.h"

#include <gtest/gtest.h>

#include "wkit/kit.h"

namespace wkit {
namespace {

struct KeyCase {
    int qtKey;
    Qt::KeyboardModifiers modifiers;
    int key;
    bool shift, ctrl, alt;
    int code;
};

TEST(MainKeyFromQt, GivesKeyModifiersAndCharacterCode) {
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
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.qtKey);
        const auto k = mainKeyFromQt(c.qtKey, c.modifiers);
        ASSERT_TRUE(k.has_value());
        EXPECT_EQ(k->key, c.key);
        EXPECT_EQ(k->shift, c.shift);
        EXPECT_EQ(k->ctrl, c.ctrl);
        EXPECT_EQ(k->alt, c.alt);
        EXPECT_EQ(k->code, c.code);
    }
}

TEST(MainKeyFromQt, IgnoresModifiersAloneAndOtherKeys) {
    for (int qtKey : {int(Qt::Key_Shift), int(Qt::Key_Control), int(Qt::Key_Alt), int(Qt::Key_F1),
                      int(Qt::Key_5), int(Qt::Key_Space), int(Qt::Key_Left)}) {
        SCOPED_TRACE(qtKey);
        EXPECT_FALSE(mainKeyFromQt(qtKey, Qt::NoModifier).has_value());
    }
}

TEST(DialogUnits, ConvertEachValueWithWindowsRounding) {
    struct Case {
        int x, y, w, h;
        DialogBaseUnits base;
        QRect pixels;
    };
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
    const std::string degrees =
        "T \xb0"
        "C";
    const QString shown = fromKitText(degrees);
    EXPECT_EQ(shown, QString::fromUtf8("T \u00b0C"));
    EXPECT_EQ(toKitText(shown), degrees);
    EXPECT_EQ(fromKitText(std::string_view("a\0b", 3)).size(), 3);
}

TEST(WithoutMnemonics, DropsMarksAndKeepsDoubledAmpersands) {
    const std::pair<const char*, const char*> cases[] = {
        {"&File", "File"}, {"E&xit", "Exit"}, {"A && B", "A & B"},
        {"End&", "End"},   {"", ""},          {"&&&x", "&x"},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(withoutMnemonics(QString::fromLatin1(in)), QString::fromLatin1(out)) << in;
}

}  // namespace
}  // namespace wkit
