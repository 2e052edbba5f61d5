// Pure conversions between Qt's terms and the kit's: keys, dialog units,
// texts. Kept apart from the widgets so that they can be tested alone.
#pragma once

#include <QRect>
#include <QString>
#include <Qt>
#include <optional>
#include <string>
#include <string_view>

class QFontMetrics;

namespace wkit {

// A key as Kit::mainWindowKey takes it.
struct MainKey {
    int key = 0;  // 'A'..'Z', KeyReturn or KeyEscape
    bool shift = false, ctrl = false, alt = false;
    int code = 0;  // the character code the key gives
};

// Letters, Return/Enter and Escape; other keys (modifiers alone, function
// keys, digits) give nothing. The code: a lower-case letter plain, upper-case
// with Shift, letter - 64 with Ctrl; 13 and 27 for Return and Escape.
std::optional<MainKey> mainKeyFromQt(int qtKey, Qt::KeyboardModifiers modifiers);

// A dialog's base units: its font's average character width and its height
// in pixels.
struct DialogBaseUnits {
    int x = 1;
    int y = 1;
};

// Average width as Windows takes it: the 52 letters' width / 26, halved
// and rounded.
DialogBaseUnits dialogBaseUnits(const QFontMetrics& metrics);

// Dialog units to pixels: x * base.x / 4 and y * base.y / 8, each value
// rounded on its own (left and top as positions, width and height as sizes).
int dialogUnitsToPixelsX(int units, DialogBaseUnits base);
int dialogUnitsToPixelsY(int units, DialogBaseUnits base);
QRect dialogRectToPixels(int x, int y, int width, int height, DialogBaseUnits base);

// The kit's texts are single-byte (Latin-1) strings.
QString fromKitText(std::string_view text);
std::string toKitText(const QString& text);

// A control text without its mnemonic marks ("&&" stands for "&").
QString withoutMnemonics(const QString& text);

}  // namespace wkit
