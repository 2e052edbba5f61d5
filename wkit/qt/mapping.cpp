#include "mapping.h"

#include <QFontMetrics>
#include <algorithm>
#include <cstdint>

#include "wkit/kit.h"

namespace wkit {
namespace {

// a * b / c rounded half away from zero, as Windows' MulDiv does.
int mulDiv(int a, int b, int c) {
    const std::int64_t p = static_cast<std::int64_t>(a) * b;
    const std::int64_t half = c / 2;
    return static_cast<int>(p >= 0 ? (p + half) / c : (p - half) / c);
}

}  // namespace

std::optional<MainKey> mainKeyFromQt(int qtKey, Qt::KeyboardModifiers modifiers) {
    MainKey k;
    k.shift = modifiers.testFlag(Qt::ShiftModifier);
    k.ctrl = modifiers.testFlag(Qt::ControlModifier);
    k.alt = modifiers.testFlag(Qt::AltModifier);
    if (qtKey == Qt::Key_Return || qtKey == Qt::Key_Enter) {
        k.key = k.code = KeyReturn;
    } else if (qtKey == Qt::Key_Escape) {
        k.key = k.code = KeyEscape;
    } else if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) {
        k.key = 'A' + (qtKey - Qt::Key_A);
        k.code = k.ctrl ? k.key - 64 : k.shift ? k.key : k.key - 'A' + 'a';
    } else {
        return std::nullopt;
    }
    return k;
}

DialogBaseUnits dialogBaseUnits(const QFontMetrics& metrics) {
    const int letters = metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    DialogBaseUnits b;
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
    return {dialogUnitsToPixelsX(x, base), dialogUnitsToPixelsY(y, base),
            dialogUnitsToPixelsX(width, base), dialogUnitsToPixelsY(height, base)};
}

QString fromKitText(std::string_view text) {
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
        out += text[i];
    }
    return out;
}

}  // namespace wkit
