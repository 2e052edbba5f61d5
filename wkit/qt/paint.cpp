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

void paintLine(QPainter& painter, const Primitive& p, const UserToScreen& map, int width,
               int height) {
    QPen pen(colourOf(p.colour), std::max(1, p.lineWidth), penStyle(p.lineType), Qt::RoundCap,
             Qt::RoundJoin);
    painter.setPen(pen);
    painter.drawLine(QPointF(onArea(map.x(p.x1), width), onArea(map.y(p.y1), height)),
                     QPointF(onArea(map.x(p.x2), width), onArea(map.y(p.y2), height)));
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

void paintText(QPainter& painter, const Primitive& p, const UserToScreen& map) {
    if (p.text.empty() || p.heightFactor <= 0.0F || p.widthFactor <= 0.0F) return;
    const int pixelSize =
        std::max(1, static_cast<int>(std::lround(map.charHeight(p.heightFactor))));
    const QFont font = textFont(p, pixelSize);
    const QFontMetricsF metrics(font, painter.device());
    const QString text = QString::fromLatin1(p.text.data(), static_cast<qsizetype>(p.text.size()));
    double average = metrics.averageCharWidth();
    if (average <= 0.0) average = metrics.horizontalAdvance(QLatin1Char('x'));
    if (average <= 0.0) return;
    const double scale = map.charWidth(p.widthFactor) / average;
    const double width = metrics.horizontalAdvance(text) * scale;

    painter.save();
    painter.setFont(font);
    painter.setPen(colourOf(p.colour));
    painter.translate(map.textLeft(p.x1, width, p.align), map.y(p.y1));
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
        if (p.kind == Primitive::Kind::line)
            paintLine(painter, p, map, width, height);
        else
            paintText(painter, p, map);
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
