// Pure conversions between Qt's terms and the kit's: keys, dialog units,
// texts. Kept apart from the widgets so that they can be tested alone.
#pragma once

#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QString>
#include <Qt>
#include <optional>
#include <string>
#include <string_view>

#include "wkit/display.h"

class QFontMetrics;

namespace wkit {

// Codes of the keys that give no character: kSpecialKeyBase plus the key's
// offset in Qt's range of special keys (Qt::Key_Escape + n gives 256 + n).
// So Insert 262, Delete 263, Home 272, End 273, Left 274, Up 275, Right 276,
// Down 277, Page Up 278, Page Down 279, F1 304 ... F12 315.
constexpr int kSpecialKeyBase = 256;

// A key as Kit::mainWindowKey takes it.
struct MainKey {
    int key = 0;  // what the accelerators name: see mainKeyFromQt
    bool shift = false, ctrl = false, alt = false;
    int code = 0;  // the character code the key gives
};

// Every key but a modifier, a lock or a dead key (those alone give nothing).
// Letters: key 'A'..'Z', code the lower-case letter plain, upper-case with
// Shift, letter - 64 with Ctrl. Return/Enter and Escape: KeyReturn and
// KeyEscape, codes 13 and 27; Tab (Shift+Tab too) 9 and Backspace 8. Other
// keys that give a Latin-1 character (digits, blank, punctuation, accented
// letters): that character, an accented capital in lower case without
// Shift; key is the character Qt names the key by. The rest: key and code
// kSpecialKeyBase + n, see above.
std::optional<MainKey> mainKeyFromQt(int qtKey, Qt::KeyboardModifiers modifiers);

// The kit's mouse button numbers: 1 left, 2 right, 3 middle; 0 for others.
int mouseButtonNumber(Qt::MouseButton button);

// The point in units u under the pixel of a width x height drawing area that
// shows them (the inverse of UserToScreen); where a span or the area is
// empty, the units' left or bottom.
QPointF unitsAtPixel(const Units& u, int width, int height, QPoint pixel);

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
