#pragma once

#include <QColor>
#include <QPixmap>
#include <QPointF>
#include <QRectF>
#include <QString>
#include "ui/widgets/mouse_area.h"

#include <array>

// Geometry of the meter face. The needles pivot below the scale, centred, and
// swing 45 degrees either side of vertical over the 0 to 10 scale.
namespace MeterGeometry {

constexpr double kMinValue = 0.0;
constexpr double kMaxValue = 10.0;
constexpr double kHalfSweepDegrees = 45.0;

// Into [0, 10]; NaN reads as 0.
double ClampValue(double value);

// Degrees clockwise from vertical: -45 at 0, 0 at 5, +45 at 10.
double NeedleAngle(double value);

// The face inside the bezel of a meter drawn in rect.
QRectF FaceRect(const QRectF& rect);

QPointF Pivot(const QRectF& rect);
// Radius of the scale arc, chosen so that the arc and its labels fit the face.
double ScaleRadius(const QRectF& rect);
// Pixel size of the scale labels.
double LabelPixelSize(const QRectF& rect);

// A point at the given value's angle, radiusFraction of the scale radius out.
QPointF PointAt(const QRectF& rect, double value, double radiusFraction);
// Where a needle for this value ends (just short of the scale arc).
QPointF NeedleEnd(const QRectF& rect, double value);

}  // namespace MeterGeometry

// The signal meter: a backlit face with a 0 to 10 scale and three needles
// (0 the plain reading, 1 the averaged reading, 2 the squelch mark, drawn as a
// short marker at the scale). The face is cached and only repainted on resize
// or a face change; a needle change repaints only when the needle's tip lands
// on a different pixel.
class AnalogMeter : public MouseArea {
    Q_OBJECT

public:
    static constexpr int kNeedleCount = 3;

    explicit AnalogMeter(QWidget* parent = nullptr);

    // Values are held clamped into [0, 10]; an index outside 0..2 is ignored
    // (Needle() then answers 0).
    void SetNeedle(int index, double value);
    double Needle(int index) const;
    void SetNeedleColor(int index, const QColor& color);
    QColor NeedleColor(int index) const;

    void SetFaceColor(const QColor& color);
    QColor FaceColor() const { return faceColor_; }
    void SetCaption(const QString& caption);
    QString Caption() const { return caption_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void RebuildFace();
    void PaintFace(QPainter& painter, const QRectF& area) const;
    void PaintNeedle(QPainter& painter, const QRectF& area, int index) const;

    std::array<double, kNeedleCount> values_{};
    std::array<QColor, kNeedleCount> colors_{QColor(20, 20, 20), QColor(0, 70, 190), QColor(210, 0, 0)};
    QColor faceColor_{246, 236, 200};
    QString caption_;
    QPixmap face_;
};
