/*
 * Turns Qt's key codes, mouse buttons, pixels and Latin-1 text into the kit's numbers and bytes,
 * and scales dialog units to pixels. The functions share no state, so they can be called in any
 * order. A key passes through a switch and then a chain of range tests in which the first match
 * wins, so the order of those tests matters. Dialog rectangles take their four values one by one
 * through the same rounding helper.
 */
#include "mapping.h"

#include <QFontMetrics>
#include <algorithm>
#include <cstdint>

#include "wkit/kit.h"

namespace wkit {
namespace {

// a * b / c rounded half away from zero, as Windows' MulDiv does.
int mulDiv(int a, int b, int c) {
    // Widened before multiplying, so the product of two ints cannot overflow; the quotient must
    // still fit an int, and c must be positive. With -3 * 6 / 4, p is -18 and half is 2, so -20 /
    // 4 gives -5.
    const std::int64_t p = static_cast<std::int64_t>(a) * b;
    const std::int64_t half = c / 2;
    return static_cast<int>(p >= 0 ? (p + half) / c : (p - half) / c);
}

}  // namespace

std::optional<MainKey> mainKeyFromQt(int qtKey, Qt::KeyboardModifiers modifiers) {
    MainKey k;
    // Set before the first return, so a key carries its modifiers even where they leave its code
    // alone.
    k.shift = modifiers.testFlag(Qt::ShiftModifier);
    k.ctrl = modifiers.testFlag(Qt::ControlModifier);
    k.alt = modifiers.testFlag(Qt::AltModifier);
    // These keys have to go first: the last range test would otherwise take Tab as 257 and Shift
    // as 288.
    switch (qtKey) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            k.key = k.code = KeyReturn;
            return k;
        case Qt::Key_Escape:
            k.key = k.code = KeyEscape;
            return k;
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            k.key = k.code = 9;
            return k;
        case Qt::Key_Backspace:
            k.key = k.code = 8;
            return k;
        // Pressed alone they are no key of their own.
        case Qt::Key_Shift:
        case Qt::Key_Control:
        case Qt::Key_Meta:
        case Qt::Key_Alt:
        case Qt::Key_AltGr:
        case Qt::Key_CapsLock:
        case Qt::Key_NumLock:
        case Qt::Key_ScrollLock:
        case Qt::Key_Super_L:
        case Qt::Key_Super_R:
        case Qt::Key_Hyper_L:
        case Qt::Key_Hyper_R:
        case Qt::Key_Mode_switch:
        case Qt::Key_unknown:
            return std::nullopt;
        default:
            break;
    }
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) {
        k.key = 'A' + (qtKey - Qt::Key_A);
        // Ctrl is tested before Shift, so Ctrl+Shift+Z still gives 90 - 64 = 26.
        k.code = k.ctrl ? k.key - 64 : k.shift ? k.key : k.key - 'A' + 'a';
        return k;
    }
    // Qt names the other character keys by their Latin-1 codes, letters by
    // the capital.
    if ((qtKey >= Qt::Key_Space && qtKey <= Qt::Key_AsciiTilde) ||
        (qtKey >= Qt::Key_nobreakspace && qtKey <= Qt::Key_ydiaeresis)) {
        // 0xd7, the multiplication sign, sits among the capitals but has no lower case; adding
        // 0x20 would turn it into the division sign. The sharp s, 0xdf, lies just past the range
        // and stays as it is.
        const bool capital =
            qtKey >= Qt::Key_Agrave && qtKey <= Qt::Key_THORN && qtKey != Qt::Key_multiply;
        k.key = qtKey;
        k.code = capital && !k.shift ? qtKey + 0x20 : qtKey;
        return k;
    }
    // Dead keys only mark the next character.
    if (qtKey >= Qt::Key_Dead_Grave && qtKey <= Qt::Key_Dead_Longsolidusoverlay)
        return std::nullopt;
    // The dead keys' codes lie inside this range too, so they must have been turned away before
    // it.
    if (qtKey > Qt::Key_Escape && qtKey < Qt::Key_unknown) {
        k.key = k.code = kSpecialKeyBase + (qtKey - Qt::Key_Escape);
        return k;
    }
    // What is left includes 0 and the character codes beyond Latin-1.
    return std::nullopt;
}

int mouseButtonNumber(Qt::MouseButton button) {
    switch (button) {
        case Qt::LeftButton:
            return 1;
        case Qt::RightButton:
            return 2;
        case Qt::MiddleButton:
            return 3;
        default:
            return 0;
    }
}

QPointF unitsAtPixel(const Units& u, int width, int height, QPoint pixel) {
    // The screen's y grows downward, the units' upward from y1 at the bottom.
    const double x =
        width > 0 ? u.x1 + (static_cast<double>(u.x2) - u.x1) * pixel.x() / width : u.x1;
    // Only the height needs a test against division by zero; an empty span makes the product 0 and
    // leaves y1. A span that runs downward works as well, its difference being negative.
    const double y = height > 0
                         ? u.y1 + (static_cast<double>(u.y2) - u.y1) * (height - pixel.y()) / height
                         : u.y1;
    return {x, y};
}

DialogBaseUnits dialogBaseUnits(const QFontMetrics& metrics) {
    const int letters = metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    DialogBaseUnits b;
    // The first division drops its remainder, the second rounds up: 338 pixels give 13, then 14 /
    // 2 = 7. The floor of 1 keeps a dialog from collapsing to nothing.
    b.x = std::max(1, (letters / 26 + 1) / 2);
    b.y = std::max(1, metrics.height());
    return b;
}

int dialogUnitsToPixelsX(int units, DialogBaseUnits base) {
    return mulDiv(units, base.x, 4);
}
int dialogUnitsToPixelsY(int units, DialogBaseUnits base) {
    return mulDiv(units, base.y, 8);
}

QRect dialogRectToPixels(int x, int y, int width, int height, DialogBaseUnits base) {
    // The right edge can therefore differ from a converted x + width: with base.x 7, x 7 and width
    // 3 give 12 + 5 = 17, while 10 units give 18.
    return {dialogUnitsToPixelsX(x, base), dialogUnitsToPixelsY(y, base),
            dialogUnitsToPixelsX(width, base), dialogUnitsToPixelsY(height, base)};
}

QString fromKitText(std::string_view text) {
    // The length is passed along, so a zero byte inside the text does not end it.
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

std::string toKitText(const QString& text) {
    const QByteArray bytes = text.toLatin1();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

QString withoutMnemonics(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // "&" marks the next character; "&&" is a literal "&".
        if (text[i] == u'&' && ++i == text.size()) break;
        // The test has already stepped past a mark, so this adds the marked character, even a
        // second "&". A mark at the very end has nothing to add and is dropped.
        out += text[i];
    }
    return out;
}

}  // namespace wkit
