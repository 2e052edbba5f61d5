#include "paint.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <QTransform>
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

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

// UserToScreen's mapping, with its checks made once for a run of primitives
// in the same units, as a plot's are: the same arithmetic, so that each
// point lands on the same pixel, at a fraction of the work for the many
// lines of a full plot.
class UnitsMap {
  public:
    UnitsMap(int width, int height) : width_(width), height_(height) {}

    // Makes u the units mapped; false when they map nothing.
    bool use(const Units& u) {
        if (known_ && u == units_) return valid_;
        known_ = true;
        units_ = u;
        valid_ = UserToScreen(u, width_, height_).valid();
        x1_ = u.x1;
        y1_ = u.y1;
        spanX_ = static_cast<double>(u.x2) - u.x1;
        spanY_ = static_cast<double>(u.y2) - u.y1;
        return valid_;
    }

    double x(float ux) const { return (ux - x1_) / spanX_ * width_; }
    double y(float uy) const { return height_ - (uy - y1_) / spanY_ * height_; }

  private:
    const int width_, height_;
    bool known_ = false, valid_ = false;
    Units units_;
    double x1_ = 0, y1_ = 0, spanX_ = 1, spanY_ = 1;
};

// Where a line lands in pixels: its ends, cut to a frame a little larger
// than the area, and its pen width; false when nothing of it can show.
struct PlacedLine {
    Pixel a, b;
    int penWidth = 1;
    double skipped = 0.0;  // pixels cut off before a, for the dashes
};

bool placeLine(const Primitive& p, const UnitsMap& map, int width, int height, PlacedLine& out) {
    Pixel a{onArea(map.x(p.x1), width), onArea(map.y(p.y1), height)};
    Pixel b{onArea(map.x(p.x2), width), onArea(map.y(p.y2), height)};
    if (!finite(a) || !finite(b)) return false;
    // A pen wider than this covers the area from anywhere it could show.
    out.penWidth = std::clamp(p.lineWidth, 1, std::max(1, 2 * (width + height)));
    // Qt is handed nothing far outside the area: a line is cut to a frame
    // around it, wide enough that neither the cut ends nor their caps show.
    const double margin = out.penWidth + 16.0;
    const QRectF frame(-margin, -margin, width + 2 * margin, height + 2 * margin);
    const auto inFrame = [&](const Pixel& q) {
        return q.x >= -margin && q.x <= width + margin && q.y >= -margin && q.y <= height + margin;
    };
    const Pixel start = a;
    out.skipped = 0.0;
    if (!inFrame(a) || !inFrame(b)) {
        if (!clipLine(a, b, frame)) return false;
        out.skipped = std::hypot(a.x - start.x, a.y - start.y);
    }
    out.a = a;
    out.b = b;
    return true;
}

// A dashed line, on its own: its pattern runs along the whole line.
void paintDashedLine(QPainter& painter, const Primitive& p, const PlacedLine& line) {
    QPen pen(colourOf(p.colour), line.penWidth, penStyle(p.lineType), Qt::RoundCap, Qt::RoundJoin);
    // The dashes go on where the line enters, as they would on the whole
    // line. Qt dashes a line one pixel wide afresh from where it enters the
    // image, whatever lies before, so only wider lines need that.
    if (const double length = patternLength(pen);
        length > 0.0 && line.penWidth > 1 && line.skipped > 0.0)
        pen.setDashOffset(std::fmod(line.skipped / line.penWidth, length));
    painter.setPen(pen);
    painter.drawLine(QPointF(line.a.x, line.a.y), QPointF(line.b.x, line.b.y));
}

// Solid lines of one colour and width, painted together.
//
// A line one pixel wide goes to Qt's thin-line path, where the cap style
// draws nothing. A wider line has round ends, as wide pens have on Windows:
// it covers the pixels whose centres lie within half its width of the
// segment. Qt strokes a round cap as curves, some ten times the work of the
// line itself, so these lines are worked out here, row by row, as the pixel
// runs that Qt's own fill gives (a centre on the bottom or right edge in,
// one on the top or left edge out), and the runs of one batch are joined per
// row, so that a polyline of short segments becomes few rects. The rows
// are the device's pixels, which a screen of high density has several of to
// each of the area's.
class LineBatch {
  public:
    LineBatch(QPainter& painter, int width, int height, double density)
        : painter_(painter),
          density_(density),
          width_(static_cast<int>(std::ceil(width * density))),
          height_(static_cast<int>(std::ceil(height * density))) {}
    LineBatch(const LineBatch&) = delete;
    LineBatch& operator=(const LineBatch&) = delete;

    void add(int colour, const PlacedLine& line) {
        if (count_ > 0 && (colour != colour_ || line.penWidth != penWidth_)) flush();
        colour_ = colour;
        penWidth_ = line.penWidth;
        ++count_;
        if (penWidth_ <= 1) {
            thin_.emplace_back(line.a.x, line.a.y, line.b.x, line.b.y);
            return;
        }
        if (line.a.x == line.b.x && line.a.y == line.b.y) return;  // Qt draws no wide dot either
        const Pixel a{line.a.x * density_, line.a.y * density_};
        const Pixel b{line.b.x * density_, line.b.y * density_};
        const double radius = penWidth_ / 2.0 * density_;
        addBody(a, b, radius);
        // The round ends; along a polyline, an end that the line before
        // ended at already has its disc.
        if (!haveEnd_ || lastEnd_.x != a.x || lastEnd_.y != a.y) addDisc(a, radius);
        addDisc(b, radius);
        lastEnd_ = b;
        haveEnd_ = true;
    }

    void flush() {
        if (count_ == 0) return;
        const QColor colour = colourOf(colour_);
        if (!thin_.empty()) {
            painter_.setPen(QPen(colour, 1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            painter_.drawLines(thin_.data(), static_cast<int>(thin_.size()));
            thin_.clear();
        }
        for (const int y : touched_) {
            Run& run = open_[static_cast<std::size_t>(y)];
            rects_.emplace_back(run.left, y, run.right - run.left + 1, 1);
            run = Run{};
        }
        touched_.clear();
        if (!rects_.empty()) {
            painter_.setPen(Qt::NoPen);
            painter_.setBrush(colour);
            if (density_ == 1.0) {
                painter_.drawRects(rects_.data(), static_cast<int>(rects_.size()));
            } else {
                const QTransform world = painter_.worldTransform();
                painter_.scale(1.0 / density_, 1.0 / density_);
                painter_.drawRects(rects_.data(), static_cast<int>(rects_.size()));
                painter_.setWorldTransform(world);
            }
            painter_.setBrush(Qt::NoBrush);
            rects_.clear();
        }
        count_ = 0;
        haveEnd_ = false;
    }

  private:
    // Pixels left..right of a row; none while right < left.
    struct Run {
        int left = 1, right = 0;
    };

    // The last pixel whose centre is at v or before it. Every v here lies
    // within a few times the area's size of it.
    static int lastCentreUpTo(double v) {
        const double w = std::clamp(v - 0.5, -1.0e9, 1.0e9);
        const int i = static_cast<int>(w);  // toward zero; floor is slow here
        return i - (w < i ? 1 : 0);
    }

    // The pixels of row y whose centres lie in (lo, hi].
    void addCentres(int y, double lo, double hi) {
        if (!(lo < hi)) return;
        const int left = std::max(0, lastCentreUpTo(lo) + 1);
        const int right = std::min(width_ - 1, lastCentreUpTo(hi));
        if (right >= left) addRun(y, left, right);
    }

    // The rows of the area whose centres lie in (top, bottom].
    void rowsOf(double top, double bottom, int& first, int& last) const {
        first = std::max(0, lastCentreUpTo(top) + 1);
        last = std::min(height_ - 1, lastCentreUpTo(bottom));
    }

    // The pixels of the disc of radius r around c.
    void addDisc(const Pixel& c, double r) {
        int first = 0, last = 0;
        rowsOf(c.y - r, c.y + r, first, last);
        const double r2 = r * r;
        for (int y = first; y <= last; ++y) {
            const double d = y + 0.5 - c.y;
            const double half = std::sqrt(std::max(0.0, r2 - d * d));
            addCentres(y, c.x - half, c.x + half);
        }
    }

    // The pixels of the rectangle that runs from a to b, r to either side:
    // on each row, the part that lies both within r of the line through a
    // and b and between the normals through a and b.
    void addBody(const Pixel& a, const Pixel& b, double r) {
        const double dx = b.x - a.x, dy = b.y - a.y;
        // The ends lie in the frame around the area: no overflow.
        const double length = std::sqrt(dx * dx + dy * dy);
        const double ux = dx / length, uy = dy / length;  // along the line
        if (!std::isfinite(ux) || !std::isfinite(uy)) return;
        // A strip lo <= k . (P - a) <= hi, on the row at height Y: x limits
        // (or all or nothing when k has no x part).
        struct Strip {
            double kx, ky, lo, hi, perX;  // perX: 1 / kx
        };
        const auto strip = [](double kx, double ky, double lo, double hi) {
            return Strip{kx, ky, lo, hi, kx == 0.0 ? 0.0 : 1.0 / kx};
        };
        const Strip across = strip(-uy, ux, -r, r);      // within r of the line
        const Strip along = strip(ux, uy, 0.0, length);  // between the two ends
        const double spanY = std::abs(ux) * r;
        const double top = std::min(a.y, b.y) - spanY, bottom = std::max(a.y, b.y) + spanY;
        int first = 0, last = 0;
        rowsOf(top, bottom, first, last);
        for (int y = first; y <= last; ++y) {
            const double rel = y + 0.5 - a.y;
            double lo = -std::numeric_limits<double>::infinity();
            double hi = std::numeric_limits<double>::infinity();
            bool empty = false;
            for (const Strip& s : {across, along}) {
                const double base = s.ky * rel;
                if (s.kx == 0.0) {
                    if (base < s.lo || base > s.hi) empty = true;
                    continue;
                }
                double x0 = (s.lo - base) * s.perX, x1 = (s.hi - base) * s.perX;
                if (x0 > x1) std::swap(x0, x1);
                lo = std::max(lo, x0);
                hi = std::min(hi, x1);
            }
            if (!empty) addCentres(y, a.x + lo, a.x + hi);
        }
    }

    // Joins the run to the row's open run when they touch; else the open run
    // is done and this one opens.
    void addRun(int y, int left, int right) {
        if (open_.empty()) open_.resize(static_cast<std::size_t>(height_));
        Run& run = open_[static_cast<std::size_t>(y)];
        if (run.right < run.left) {
            run = {left, right};
            touched_.push_back(y);
        } else if (left <= run.right + 1 && run.left <= right + 1) {
            run.left = std::min(run.left, left);
            run.right = std::max(run.right, right);
        } else {
            rects_.emplace_back(run.left, y, run.right - run.left + 1, 1);
            run = {left, right};
        }
    }

    QPainter& painter_;
    const double density_;      // device pixels to an area pixel, each way
    const int width_, height_;  // the area in device pixels
    int colour_ = 0;
    int penWidth_ = 1;
    int count_ = 0;
    Pixel lastEnd_{0.0, 0.0};  // where the last wide line of the batch ended
    bool haveEnd_ = false;
    std::vector<QLineF> thin_;
    std::vector<Run> open_;  // per row of the area
    std::vector<int> touched_;
    std::vector<QRect> rects_;
};

// The lines that a later line of the same units, width, type and ends
// paints over again, pixel for pixel, so that they never show, whatever its
// colour: every colour is opaque and lines are not antialiased. A profile
// with class-5 levels is drawn twice, its overlay between the two, so half
// of a full plot is such lines.
std::vector<bool> hiddenLines(const std::vector<Primitive>& items) {
    std::vector<bool> hidden(items.size(), false);
    const auto bits = [](float v) { return std::bit_cast<std::uint32_t>(v); };
    const auto hashOf = [&](const Primitive& p) {
        std::uint64_t h = 0x9E3779B97F4A7C15ULL;
        const auto mix = [&h](std::uint64_t v) {
            h ^= v;
            h *= 0xBF58476D1CE4E5B9ULL;
            h ^= h >> 31;
        };
        mix((std::uint64_t{bits(p.x1)} << 32) | bits(p.y1));
        mix((std::uint64_t{bits(p.x2)} << 32) | bits(p.y2));
        mix((std::uint64_t{bits(p.units.x1)} << 32) | bits(p.units.y1));
        mix((std::uint64_t{bits(p.units.x2)} << 32) | bits(p.units.y2));
        mix((std::uint64_t{static_cast<std::uint32_t>(p.lineType)} << 32) |
            static_cast<std::uint32_t>(p.lineWidth));
        return h;
    };
    const auto same = [](const Primitive& p, const Primitive& q) {
        return p.units == q.units && p.lineWidth == q.lineWidth && p.lineType == q.lineType &&
               p.x1 == q.x1 && p.y1 == q.y1 && p.x2 == q.x2 && p.y2 == q.y2;
    };
    // Open addressing over the list from its end: a slot holds the index + 1
    // of the last line of its kind. A line found again predicts that the
    // one before it is found before the other, as a repeated run of lines
    // is, and that is tried first.
    std::size_t size = 16;
    while (size < items.size() + items.size() / 4) size *= 2;
    std::vector<std::uint32_t> table(size, 0);
    // The slots to try first, worked out ahead so that the table's memory
    // can be fetched before it is needed.
    std::vector<std::uint32_t> home(items.size(), 0);
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i].kind == Primitive::Kind::line)
            home[i] = static_cast<std::uint32_t>(hashOf(items[i]) & (size - 1));
    constexpr std::size_t kAhead = 16;
    std::size_t predicted = 0;  // index + 1 of the predicted twin; 0 none
    for (std::size_t i = items.size(); i-- > 0;) {
        if (i >= kAhead) __builtin_prefetch(&table[home[i - kAhead]]);
        const Primitive& p = items[i];
        if (p.kind != Primitive::Kind::line) {
            if (predicted > 0) --predicted;  // the twin run holds it too
            continue;
        }
        if (predicted > 0 && predicted - 1 > i) {
            const Primitive& q = items[predicted - 1];
            if (q.kind == Primitive::Kind::line && same(q, p)) {
                hidden[i] = true;
                --predicted;
                continue;
            }
        }
        predicted = 0;
        for (std::size_t slot = home[i];; slot = (slot + 1) & (size - 1)) {
            if (table[slot] == 0) {
                table[slot] = static_cast<std::uint32_t>(i + 1);
                break;
            }
            if (same(items[table[slot] - 1], p)) {
                hidden[i] = true;
                predicted = table[slot] - 1;
                break;
            }
        }
    }
    return hidden;
}

// A face of one spacing at one pixel size, measured on the device.
struct Face {
    bool fixed;
    QFont font;
    QFontMetricsF metrics;
    double cell;  // ascent + descent
    double zero;  // the advance of the digit "0"
};

QFont textFont(bool fixed, int pixelSize) {
    QFont font;
    if (fixed) {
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

// The faces one paint uses, made once each.
class Faces {
  public:
    explicit Faces(QPaintDevice* device) : device_(device) {}

    // The face whose character cell (ascent + descent) comes nearest to
    // cellHeight pixels; null when the face has no size to measure.
    const Face* forCell(bool fixed, double cellHeight) {
        double& perPixel = cellPerPixel_[fixed ? 1 : 0];
        if (perPixel == 0.0) {
            // Measured large, where hinting no longer rounds the metrics.
            constexpr int kReference = 256;
            const QFontMetricsF m(textFont(fixed, kReference), device_);
            perPixel = (m.ascent() + m.descent()) / kReference;
            if (!(perPixel > 0.0)) perPixel = 1.0;
        }
        const double size = std::clamp(cellHeight / perPixel, 1.0, 1.0e6);
        const int pixelSize = static_cast<int>(std::lround(size));
        for (const auto& f : faces_)
            if (f->fixed == fixed && f->font.pixelSize() == pixelSize) return f.get();
        QFont font = textFont(fixed, pixelSize);
        QFontMetricsF metrics(font, device_);
        const double cell = metrics.ascent() + metrics.descent();
        const double zero = metrics.horizontalAdvance(QLatin1Char('0'));
        if (!(cell > 0.0) || !(zero > 0.0)) return nullptr;
        faces_.push_back(std::make_unique<Face>(Face{fixed, font, metrics, cell, zero}));
        return faces_.back().get();
    }

  private:
    QPaintDevice* device_;
    double cellPerPixel_[2] = {0.0, 0.0};
    std::vector<std::unique_ptr<Face>> faces_;
};

void paintText(QPainter& painter, Faces& faces, const Primitive& p, const UserToScreen& map,
               int width, int height) {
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
    const Face* face = faces.forCell(p.spacing == 'F', charHeight);
    if (face == nullptr) return;
    const QString text = QString::fromLatin1(p.text.data(), static_cast<qsizetype>(p.text.size()));
    // The character height is the face's cell, as a font's height is on
    // Windows, and the character width the advance of a digit: labels of n
    // digits take exactly the n characters' room that the plot leaves them.
    const double scaleX = charWidth / face->zero;
    const double scaleY = charHeight / face->cell;
    const double textWidth = face->metrics.horizontalAdvance(text) * scaleX;
    const double left = map.textLeft(p.x1, textWidth, p.align);
    // A text whose box, with a character's room for the glyphs' overhang,
    // misses the area shows nothing: far outside it is not drawn at all.
    const double slack = charHeight + charWidth;
    if (left + textWidth + slack < 0.0 || left - slack > width || anchorY + slack < 0.0 ||
        anchorY - slack > height)
        return;

    painter.save();
    painter.setFont(face->font);
    painter.setPen(colourOf(p.colour));
    painter.translate(left, anchorY);
    painter.scale(scaleX, scaleY);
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

void paintDisplayList(QPainter& painter, const DisplayList& list, int width, int height,
                      LinePainting mode) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.fillRect(QRect(0, 0, width, height), Qt::white);
    const std::vector<Primitive>& items = list.items();
    const bool batched = mode == LinePainting::batched;
    const std::vector<bool> hidden = batched ? hiddenLines(items) : std::vector<bool>();
    // A device without a density of its own (a picture, say) counts as 1.
    const double density =
        painter.device() != nullptr ? painter.device()->devicePixelRatioF() : 1.0;
    LineBatch batch(painter, width, height, density > 0.0 ? density : 1.0);
    Faces faces(painter.device());
    UnitsMap map(width, height);
    for (std::size_t i = 0; i < items.size(); ++i) {
        const Primitive& p = items[i];
        if (batched && hidden[i]) continue;
        if (!map.use(p.units)) continue;  // units without a span map nothing
        if (p.kind == Primitive::Kind::line) {
            PlacedLine line;
            if (!placeLine(p, map, width, height, line)) continue;
            if (penStyle(p.lineType) == Qt::SolidLine) {
                batch.add(p.colour, line);
                if (!batched) batch.flush();
            } else {
                batch.flush();
                paintDashedLine(painter, p, line);
            }
        } else {
            batch.flush();
            paintText(painter, faces, p, UserToScreen(p.units, width, height), width, height);
        }
    }
    batch.flush();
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
