#include "paint.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <algorithm>
#include <cmath>

namespace wkit {
namespace {

QColor colourOf(int number) {
    const Rgb c = paletteColour(number);
    return {c.r, c.g, c.b};
}

Qt::PenStyle penStyle(int lineType) {
    switch (lineType) {
        case 1:
            return Qt::DotLine;
        case 2:
            return Qt::DashLine;
        case 3:
            return Qt::DashDotLine;
        case 4:
            return Qt::DashDotDotLine;
        default:
            return Qt::SolidLine;
    }
}

// A point on the right or bottom edge of the units maps one past the last
// pixel; it is drawn on the last one, so that an edge line stays visible.
double onArea(double pixel, int size) {
    return pixel > size - 1 && pixel <= size ? size - 1 : pixel;
}

struct Pixel {
    double x, y;
};

bool finite(const Pixel& p) {
    return std::isfinite(p.x) && std::isfinite(p.y);
}

// Where a line's parameter meets the rectangle: t, and the edge met (0 left,
// 1 right, 2 top, 3 bottom; -1 none, the end itself).
struct Cut {
    double t;
    int edge;
};

// Liang-Barsky: the part [enter.t, leave.t] of a + t (b - a), 0 <= t <= 1,
// that lies in the rectangle; false when none does.
bool insideRange(const Pixel& a, const Pixel& b, const QRectF& r, Cut& enter, Cut& leave) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    enter = {0.0, -1};
    leave = {1.0, -1};
    // Keeps the t with p t <= q.
    const auto edge = [&](double p, double q, int which) {
        if (p == 0.0) return q >= 0.0;
        const double t = q / p;
        if (p < 0.0) {
            if (t > leave.t) return false;
            if (t > enter.t) enter = {t, which};
        } else {
            if (t < enter.t) return false;
            if (t < leave.t) leave = {t, which};
        }
        return true;
    };
    return edge(-dx, a.x - r.left(), 0) && edge(dx, r.right() - a.x, 1) &&
           edge(-dy, a.y - r.top(), 2) && edge(dy, r.bottom() - a.y, 3);
}

// The point at t from `from` towards `to`, on the rectangle's edge exactly.
Pixel cutAt(const Pixel& from, const Pixel& to, const Cut& cut, const QRectF& r) {
    Pixel p{from.x + cut.t * (to.x - from.x), from.y + cut.t * (to.y - from.y)};
    switch (cut.edge) {
        case 0:
            p.x = r.left();
            break;
        case 1:
            p.x = r.right();
            break;
        case 2:
            p.y = r.top();
            break;
        case 3:
            p.y = r.bottom();
            break;
        default:
            break;
    }
    return p;
}

// Cuts the line a-b to the rectangle; false when it misses it. Each new end
// lies on the edge it was cut at, its other coordinate worked out from the
// nearer old end, so that where the line shows it keeps the course it had.
bool clipLine(Pixel& a, Pixel& b, const QRectF& r) {
    Cut t0, t1, s0, s1;  // t from a towards b, s from b towards a
    if (!insideRange(a, b, r, t0, t1) || !insideRange(b, a, r, s0, s1)) return false;
    const Pixel oldA = a, oldB = b;
    if (t0.t > 0.0) a = t0.t <= 0.5 ? cutAt(oldA, oldB, t0, r) : cutAt(oldB, oldA, s1, r);
    if (s0.t > 0.0) b = s0.t <= 0.5 ? cutAt(oldB, oldA, s0, r) : cutAt(oldA, oldB, t1, r);
    return true;
}

// The sum of a dashed pen's pattern, in pen widths; 0 for a solid pen.
double patternLength(const QPen& pen) {
    double sum = 0.0;
    for (const qreal v : pen.dashPattern()) sum += v;
    return sum;
}

void paintLine(QPainter& painter, const Primitive& p, const UserToScreen& map, int width,
               int height) {
    Pixel a{onArea(map.x(p.x1), width), onArea(map.y(p.y1), height)};
    Pixel b{onArea(map.x(p.x2), width), onArea(map.y(p.y2), height)};
    if (!finite(a) || !finite(b)) return;
    // A pen wider than this covers the area from anywhere it could show.
    const int penWidth = std::clamp(p.lineWidth, 1, std::max(1, 2 * (width + height)));
    QPen pen(colourOf(p.colour), penWidth, penStyle(p.lineType), Qt::RoundCap, Qt::RoundJoin);
    // Qt is handed nothing far outside the area: a line is cut to a frame
    // around it, wide enough that neither the cut ends nor their caps show.
    const double margin = penWidth + 16.0;
    const QRectF frame(-margin, -margin, width + 2 * margin, height + 2 * margin);
    const Pixel start = a;
    if (!frame.contains(a.x, a.y) || !frame.contains(b.x, b.y)) {
        if (!clipLine(a, b, frame)) return;
        // The dashes go on where the line enters, as they would on the whole
        // line. Qt dashes a line one pixel wide afresh from where it enters
        // the image, whatever lies before, so only wider lines need that.
        if (const double length = patternLength(pen); length > 0.0 && penWidth > 1) {
            const double skipped = std::hypot(a.x - start.x, a.y - start.y) / penWidth;
            pen.setDashOffset(std::fmod(skipped, length));
        }
    }
    painter.setPen(pen);
    painter.drawLine(QPointF(a.x, a.y), QPointF(b.x, b.y));
}

QFont textFont(const Primitive& p, int pixelSize) {
    QFont font;
    if (p.spacing == 'F') {
        font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        font.setStyleHint(QFont::Monospace);
        font.setFixedPitch(true);
    } else {
        font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
        font.setStyleHint(QFont::SansSerif);
    }
    font.setPixelSize(pixelSize);
    return font;
}

void paintText(QPainter& painter, const Primitive& p, const UserToScreen& map, int width,
               int height) {
    if (p.text.empty() || !map.valid()) return;
    if (!(p.heightFactor > 0.0F) || !(p.widthFactor > 0.0F)) return;  // NaN too
    // A character many times the area's size could show a sliver of one
    // glyph at most; a font that size is not worth making.
    const double largest = 8.0 * std::max(width, height);
    const double charHeight = map.charHeight(p.heightFactor);
    const double charWidth = map.charWidth(p.widthFactor);
    if (!(charHeight <= largest) || !(charWidth <= largest)) return;
    const double anchorX = map.x(p.x1), anchorY = map.y(p.y1);
    if (!std::isfinite(anchorX) || !std::isfinite(anchorY)) return;
    const int pixelSize = std::max(1, static_cast<int>(std::lround(charHeight)));
    const QFont font = textFont(p, pixelSize);
    const QFontMetricsF metrics(font, painter.device());
    const QString text = QString::fromLatin1(p.text.data(), static_cast<qsizetype>(p.text.size()));
    double average = metrics.averageCharWidth();
    if (average <= 0.0) average = metrics.horizontalAdvance(QLatin1Char('x'));
    if (average <= 0.0) return;
    const double scale = charWidth / average;
    const double textWidth = metrics.horizontalAdvance(text) * scale;
    const double left = map.textLeft(p.x1, textWidth, p.align);
    // A text whose box, with a character's room for the glyphs' overhang,
    // misses the area shows nothing: far outside it is not drawn at all.
    const double slack = charHeight + charWidth;
    if (left + textWidth + slack < 0.0 || left - slack > width || anchorY + slack < 0.0 ||
        anchorY - slack > height)
        return;

    painter.save();
    painter.setFont(font);
    painter.setPen(colourOf(p.colour));
    painter.translate(left, anchorY);
    painter.scale(scale, 1.0);
    painter.drawText(QPointF(0.0, 0.0), text);
    painter.restore();
}

// The process's GUI application, made on first need; false when a non-GUI
// application is already running (no fonts then).
bool haveGuiApplication() {
    if (QCoreApplication* app = QCoreApplication::instance())
        return qobject_cast<QGuiApplication*>(app) != nullptr;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 0;
    static char* argv[] = {nullptr};
    // Lives until the process ends: Qt's own globals may be gone at static
    // destruction time.
    static QGuiApplication* app = new QGuiApplication(argc, argv);
    return app != nullptr;
}

}  // namespace

void paintDisplayList(QPainter& painter, const DisplayList& list, int width, int height) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.fillRect(QRect(0, 0, width, height), Qt::white);
    for (const Primitive& p : list.items()) {
        const UserToScreen map(p.units, width, height);
        if (!map.valid()) continue;  // units without a span map nothing
        if (p.kind == Primitive::Kind::line)
            paintLine(painter, p, map, width, height);
        else
            paintText(painter, p, map, width, height);
    }
    painter.restore();
}

bool renderPng(const DisplayList& list, int width, int height, const std::string& file) {
    if (width <= 0 || height <= 0 || !haveGuiApplication()) return false;
    QImage image(width, height, QImage::Format_RGB32);
    {
        QPainter painter(&image);
        paintDisplayList(painter, list, width, height);
    }
    return image.save(QString::fromStdString(file), "PNG");
}

}  // namespace wkit
