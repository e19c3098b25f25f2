/*
 * Turns a value from 0 to 10 into an angle, then into a point on a face scaled to the widget, and
 * paints a meter from such points. The geometry functions keep no state and take the widget's
 * rectangle, so the face, the needles and the repaint test agree with each other. SetNeedle stores
 * a reading and asks for a repaint when the tip's pixel changes. paintEvent lays down the cached
 * face, rebuilding it if it was dropped, then the needles, then the hub. Setters that change the
 * face drop the cache by making face_ null.
 */
#include "ui/widgets/analog_meter.h"

#include "ui/widgets/accessible_reading.h"

#include "ui/widgets/frame_pacer.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace MeterGeometry {

double ClampValue(double value) {
    // Comparisons with NaN are false, so std::clamp would pass it through into the angle and pixel
    // arithmetic.
    if (std::isnan(value)) return kMinValue;
    return std::clamp(value, kMinValue, kMaxValue);
}

double NeedleAngle(double value) {
    // A value of 8 gives the fraction 0.8 and so -45 + 90 * 0.8 = 27 degrees.
    const double fraction = (ClampValue(value) - kMinValue) / (kMaxValue - kMinValue);
    return -kHalfSweepDegrees + 2 * kHalfSweepDegrees * fraction;
}

QRectF FaceRect(const QRectF& rect) {
    // The bezel is 4% of the shorter side but at least 2 pixels: 3.36 for a 150 by 84 meter, which
    // leaves a face of 143.28 by 77.28.
    const double bezel = std::max(2.0, std::min(rect.width(), rect.height()) * 0.04);
    const QRectF face = rect.adjusted(bezel, bezel, -bezel, -bezel);
    // A 3 by 3 rectangle less 2 pixels on each side has a negative size; an empty face at the
    // centre stands in for it.
    return face.isValid() ? face : QRectF(rect.center(), QSizeF(0, 0));
}

double LabelPixelSize(const QRectF& rect) { return std::clamp(FaceRect(rect).height() * 0.13, 6.0, 18.0); }

QPointF Pivot(const QRectF& rect) {
    const QRectF face = FaceRect(rect);
    return {face.center().x(), face.bottom() - face.height() * 0.06};
}

double ScaleRadius(const QRectF& rect) {
    const QRectF face = FaceRect(rect);
    const double label = LabelPixelSize(rect);
    const double sin45 = std::sin(kHalfSweepDegrees * std::numbers::pi / 180.0);
    // Labels stand 0.9 label heights outside the arc; leave room for them
    // above the top of the arc and beside its ends.
    const double byHeight = Pivot(rect).y() - face.top() - 1.7 * label;
    // An end label's centre lies sin45 * (radius + 0.9 label) to the side of the pivot; this
    // solves for the radius with 1.3 labels kept free at the edge. At 150 by 84 the label is about
    // 10 pixels, the width allows about 73.8 and the height about 55.6, so the height decides.
    const double byWidth = (face.width() / 2 - 1.3 * label) / sin45 - 0.9 * label;
    // The floor of 1 keeps the radius positive on tiny widgets; PaintFace divides by it.
    return std::max(1.0, std::min(byHeight, byWidth));
}

QPointF PointAt(const QRectF& rect, double value, double radiusFraction) {
    const double radians = NeedleAngle(value) * std::numbers::pi / 180.0;
    const double radius = ScaleRadius(rect) * radiusFraction;
    const QPointF pivot = Pivot(rect);
    // The angle is measured from vertical, so the sine goes to x; y is subtracted because it grows
    // downwards on screen.
    return {pivot.x() + radius * std::sin(radians), pivot.y() - radius * std::cos(radians)};
}

QPointF NeedleEnd(const QRectF& rect, double value) { return PointAt(rect, value, 0.96); }

}  // namespace MeterGeometry

namespace {

constexpr double kRedZoneFrom = 8.0;
const QColor kInk(28, 26, 22);
const QColor kRedInk(196, 24, 16);

}  // namespace

AnalogMeter::AnalogMeter(QWidget* parent) : MouseArea(parent) {
    // This tells Qt not to clear the background first, so each paint must cover the whole widget;
    // the face pixmap does, as PaintFace begins by filling its full area.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The reading is the first needle's, on the face's scale of ten.
    SetAccessibleReading(this, {.role = QAccessible::Indicator,
                                .name = [this] { return caption_; },
                                .value = [this] { return QStringLiteral("%1 of 10").arg(values_[0], 0, 'f', 1); },
                                .level = [this]() -> std::optional<double> { return values_[0]; },
                                .minimum = [] { return 0.0; },
                                .maximum = [] { return 10.0; }});
}

void AnalogMeter::SetNeedle(int index, double value) {
    // The check comes before the cast below, which would turn -1 into a huge index.
    if (index < 0 || index >= kNeedleCount) return;
    const double clamped = MeterGeometry::ClampValue(value);
    double& stored = values_[std::size_t(index)];
    const QRectF area = rect();
    // Both comparisons need the old value, so they come before the store. Small steps are stored
    // even without a repaint, and the one that carries the tip over a pixel boundary still asks
    // for one.
    const bool moved =
        MeterGeometry::NeedleEnd(area, stored).toPoint() != MeterGeometry::NeedleEnd(area, clamped).toPoint();
    const bool changed = stored != clamped;
    stored = clamped;
    // Announced only after the store, because the reading's callbacks take values_[0] at that
    // moment.
    if (changed && index == 0) AnnounceReading(this);
    if (moved) FramePacer::Update(this);
}

double AnalogMeter::Needle(int index) const {
    if (index < 0 || index >= kNeedleCount) return 0.0;
    return values_[std::size_t(index)];
}

void AnalogMeter::SetNeedleColor(int index, const QColor& color) {
    if (index < 0 || index >= kNeedleCount || colors_[std::size_t(index)] == color) return;
    colors_[std::size_t(index)] = color;
    update();
}

QColor AnalogMeter::NeedleColor(int index) const {
    if (index < 0 || index >= kNeedleCount) return {};
    return colors_[std::size_t(index)];
}

void AnalogMeter::SetFaceColor(const QColor& color) {
    if (color == faceColor_) return;
    faceColor_ = color;
    // A null pixmap marks the cached face as stale; the next paintEvent rebuilds it.
    face_ = QPixmap();
    update();
}

void AnalogMeter::SetCaption(const QString& caption) {
    if (caption == caption_) return;
    caption_ = caption;
    face_ = QPixmap();
    update();
}

QSize AnalogMeter::sizeHint() const { return {150, 84}; }

QSize AnalogMeter::minimumSizeHint() const { return {60, 36}; }

void AnalogMeter::resizeEvent(QResizeEvent*) { face_ = QPixmap(); }

void AnalogMeter::RebuildFace() {
    const qreal ratio = devicePixelRatioF();
    // The pixmap is sized in device pixels, 300 by 168 for a 150 by 84 meter at ratio 2. With the
    // ratio set before the painter opens, PaintFace can go on drawing in widget coordinates.
    face_ = QPixmap(size() * ratio);
    face_.setDevicePixelRatio(ratio);
    QPainter painter(&face_);
    PaintFace(painter, QRectF(rect()));
}

void AnalogMeter::PaintFace(QPainter& painter, const QRectF& area) const {
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(area, QColor(24, 24, 26));
    const QRectF face = MeterGeometry::FaceRect(area);
    painter.fillRect(face, faceColor_);

    // A soft shadow under the bezel's top edge sets the face back into the case.
    QLinearGradient shade(face.topLeft(), QPointF(face.left(), face.top() + face.height() * 0.12));
    shade.setColorAt(0.0, QColor(0, 0, 0, 70));
    shade.setColorAt(1.0, QColor(0, 0, 0, 0));
    painter.fillRect(QRectF(face.topLeft(), QSizeF(face.width(), face.height() * 0.12)), shade);

    const QPointF pivot = MeterGeometry::Pivot(area);
    const double radius = MeterGeometry::ScaleRadius(area);
    const QRectF arcBox(pivot.x() - radius, pivot.y() - radius, 2 * radius, 2 * radius);
    // QPainter arcs count counter-clockwise from three o'clock, in 1/16 degree.
    auto arcDegrees = [](double value) { return 90.0 - MeterGeometry::NeedleAngle(value); };
    auto drawArc = [&](double from, double to, const QPen& pen) {
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        const double start = arcDegrees(from);
        // The span is negative because the scale runs clockwise. From 0 to 8 the arc starts at 135
        // degrees and ends at 63, so drawArc gets 2160 and -1152.
        painter.drawArc(arcBox, int(std::lround(start * 16)), int(std::lround((arcDegrees(to) - start) * 16)));
    };
    const double line = std::max(1.0, radius * 0.018);
    drawArc(MeterGeometry::kMinValue, kRedZoneFrom, QPen(kInk, line));
    // Flat caps end the thicker red arc at its limits instead of running over the dark one at 8.
    drawArc(kRedZoneFrom, MeterGeometry::kMaxValue, QPen(kRedInk, line * 2.5, Qt::SolidLine, Qt::FlatCap));

    QFont font = painter.font();
    const double labelSize = MeterGeometry::LabelPixelSize(area);
    font.setPixelSize(std::max(1, int(std::lround(labelSize))));
    font.setBold(true);
    painter.setFont(font);
    for (int value = 0; value <= 10; ++value) {
        const bool major = value % 2 == 0;
        const QColor ink = value >= kRedZoneFrom ? kRedInk : kInk;
        painter.setPen(QPen(ink, major ? line * 1.6 : line, Qt::SolidLine, Qt::FlatCap));
        // Numbered ticks reach further in than the odd ones; all end on the arc at fraction 1.0.
        painter.drawLine(MeterGeometry::PointAt(area, value, major ? 0.86 : 0.91),
                         MeterGeometry::PointAt(area, value, 1.0));
        // Half steps between the numbered ticks.
        if (value < 10) {
            painter.setPen(QPen(kInk, line * 0.8));
            painter.drawLine(MeterGeometry::PointAt(area, value + 0.5, 0.95),
                             MeterGeometry::PointAt(area, value + 0.5, 1.0));
        }
        if (major) {
            // PointAt takes a fraction of the radius, so the gap of 0.9 label heights is divided
            // by it: with a label of 10 and a radius of 55.6 the text is centred at about 1.16.
            const QPointF at = MeterGeometry::PointAt(area, value, 1.0 + 0.9 * labelSize / radius);
            // The box is centred on that point and wider than the text, so "10" sits as evenly on
            // its tick as a single digit.
            const QRectF box(at.x() - 2 * labelSize, at.y() - labelSize, 4 * labelSize, 2 * labelSize);
            painter.setPen(ink);
            painter.drawText(box, Qt::AlignCenter, QString::number(value));
        }
    }

    if (!caption_.isEmpty()) {
        font.setBold(false);
        font.setPixelSize(std::max(1, int(std::lround(labelSize * 0.9))));
        painter.setFont(font);
        painter.setPen(kInk);
        // The caption's centre stands 42% of the radius above the pivot, inside the ticks; needles
        // are painted later and pass over it.
        const double y = pivot.y() - radius * 0.42;
        painter.drawText(QRectF(face.left(), y - labelSize, face.width(), 2 * labelSize), Qt::AlignCenter, caption_);
    }
}

void AnalogMeter::PaintNeedle(QPainter& painter, const QRectF& area, int index) const {
    const double value = values_[std::size_t(index)];
    const double radius = MeterGeometry::ScaleRadius(area);
    const double width = std::max(2.0, radius * 0.025);
    // The squelch mark is a short bar across the scale, so it reads as a
    // threshold rather than as a third reading.
    const bool mark = index == 2;
    const QPointF from = mark ? MeterGeometry::PointAt(area, value, 0.76) : MeterGeometry::Pivot(area);
    const QPointF to = mark ? MeterGeometry::PointAt(area, value, 1.04) : MeterGeometry::NeedleEnd(area, value);
    const QPointF shadow(1.0, 1.5);
    painter.setPen(QPen(QColor(0, 0, 0, 45), width, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(from + shadow, to + shadow);
    painter.setPen(QPen(colors_[std::size_t(index)], mark ? width * 2 : width, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(from, to);
}

void AnalogMeter::paintEvent(QPaintEvent*) {
    // The size test also catches a cached face that no longer matches the widget.
    if (face_.isNull() || face_.deviceIndependentSize().toSize() != size()) RebuildFace();
    QPainter painter(this);
    painter.drawPixmap(0, 0, face_);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF area = rect();
    // Counting down puts needle 0 on top: the squelch mark is painted first, then the averaged
    // reading, then the plain one.
    for (int index = kNeedleCount - 1; index >= 0; --index) PaintNeedle(painter, area, index);

    // The pivot housing covers the needles' roots.
    const QPointF pivot = MeterGeometry::Pivot(area);
    const double hub = std::max(3.0, MeterGeometry::ScaleRadius(area) * 0.09);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(30, 30, 32));
    painter.drawEllipse(pivot, hub, hub);
}
