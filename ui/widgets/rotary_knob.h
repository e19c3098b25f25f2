#pragma once

#include <QColor>
#include <QPixmap>
#include <QPointF>
#include <QRectF>
#include <QWidget>

#include <array>
#include <optional>

#include "ui/widgets/frame_pacer.h"
#include "ui/widgets/wheel_notches.h"

// Angles are in degrees, clockwise from twelve o'clock, as one reads a dial.
namespace KnobGeometry {

constexpr double kSweepDegrees = 300.0;

// Pointer angle on the classic 300-degree sweep: -150 at the minimum, +150 at
// the maximum. Positions outside the range sit at its ends; an empty range puts
// the pointer at the start. The ends may be given in either order.
double AngleForPosition(double position, double minimum, double maximum);

// Pointer angle of an endless knob, in (-180, 180].
double WrappedAngle(double position, double degreesPerUnit);

// Position after dragging dragPixels (positive = up) from startPosition,
// kept inside the range.
double PositionForDrag(double startPosition, double dragPixels, double unitsPerPixel, double minimum, double maximum);

// The angle of a point seen from the centre, clockwise from twelve o'clock, in (-180, 180];
// nothing within deadRadius of the centre, where the angle swings wildly with each pixel.
std::optional<double> AngleAt(const QPointF& centre, const QPointF& point, double deadRadius);

// The turn from one angle to another by the shorter way, in (-180, 180]: positive clockwise.
double AngleDelta(double from, double to);

// Largest circle that fits the rect, centred in it.
QRectF FaceRect(const QRectF& rect);

// A point on the face at the given angle and fraction of the face radius.
QPointF PointOnFace(const QRectF& face, double angleDegrees, double radiusFraction);

}  // namespace KnobGeometry

// A rotary knob with a pointer and a scale. The operator turns it by dragging
// up or down with the left button, by the wheel, or with Up/Down (small steps)
// and PageUp/PageDown (large steps) while it has focus.
//
// Position, Minimum and Maximum are set independently; whatever code sets, the
// position is kept inside [Minimum, Maximum] (re-clamped when a limit moves), so
// reading Position() back gives the value actually held. Changes made by code
// emit nothing: only the operator's turns emit changed(), and every turn ends
// with clicked() (mouse release, each wheel notch, each key press), so a
// handler that commits on clicked() sees wheel and key turns as well.
//
// Hold mode (the big tuning knob): the knob does not turn itself from the mouse,
// wheel or keys; the owner reads pressed()/released() for either button and
// moves the position from code. A press is a hold until the pointer moves more
// than kDragStartPixels from where it went down; from then on it is a drag round
// the centre: dragStarted() once, then dragTurned() with the angle each move
// covers (clockwise positive), until the release. Endless mode draws a knob without end stops
// whose pointer goes round SetDegreesPerUnit's degrees per unit of position, for a position
// that keeps counting.
class RotaryKnob : public QWidget {
    Q_OBJECT

public:
    explicit RotaryKnob(QWidget* parent = nullptr);

    void SetPosition(double position);
    double Position() const { return position_; }
    void SetMinimum(double minimum);
    double Minimum() const { return minimum_; }
    void SetMaximum(double maximum);
    double Maximum() const { return maximum_; }

    void SetHoldMode(bool hold) { holdMode_ = hold; }
    bool HoldMode() const { return holdMode_; }
    void SetEndless(bool endless);
    void SetDegreesPerUnit(double degrees);

    // Preferred diameter in pixels; the knob paints at any size it is given.
    void SetDiameter(int pixels);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // Screen pixels of vertical drag for the whole sweep.
    static constexpr double kDragPixelsPerSweep = 160.0;
    // How far a held pointer may wander before the press turns from a hold into a drag.
    static constexpr double kDragStartPixels = 4.0;
    // The shortest time between two paints while it turns (the frames of FramePacer).
    static constexpr int kFrameMs = FramePacer::kFrameMs;

signals:
    void changed(double position);
    void clicked();
    void doubleClicked();
    void pressed(Qt::MouseButton button);
    void dragStarted();
    void dragTurned(double degrees);
    void released(Qt::MouseButton button);
    void mouseMoved(QPoint pos);
    // Wheel notches on a knob in hold mode, which does not turn itself (positive: up).
    void wheelTurned(int notches);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // What the static body depends on: when any of it changes the cached body is drawn again.
    struct BodyKey {
        QSize size;
        qreal pixelRatio = 0;
        bool enabled = true;
        bool endless = false;
        bool focus = false;
        QColor background;
        QColor ticks;
        QColor highlight;
        bool operator==(const BodyKey&) const = default;
    };
    // The plain colour under the knob when the widgets behind it are known to paint one there;
    // the knob then paints every pixel itself and its parents are not repainted under it.
    std::optional<QColor> BackgroundBehind() const;
    void DrawBody(QPainter& painter, const QRectF& face) const;
    double Low() const;
    double High() const;
    double Clamped(double position) const;
    double PointerAngle() const;
    double UnitsPerPixel() const;
    // A wheel or key step: a fraction of the range, or an angle on an endless knob.
    double StepFor(double fractionOfRange, double endlessDegrees) const;
    // Code path: clamp and repaint, no signal.
    void Store(double position);
    // Operator path: as Store, then changed() if the position really moved.
    void Turn(double position);
    // A repaint at the next frame (now when one is due).
    void RequestPaint();

    double position_ = 0.0;
    double minimum_ = 0.0;
    double maximum_ = 10.0;
    bool holdMode_ = false;
    bool endless_ = false;
    double degreesPerUnit_ = 3.0;
    int diameter_ = 40;

    bool dragging_ = false;
    double dragStartY_ = 0.0;
    double dragStartPosition_ = 0.0;
    bool leftPressed_ = false;
    // Hold mode: the button held on the knob, where it went down, whether the press has become
    // a drag, and the pointer's angle at the last move (none near the centre).
    Qt::MouseButton holdButton_ = Qt::NoButton;
    QPointF holdPressPoint_;
    bool holdDragging_ = false;
    std::optional<double> dragAngle_;
    WheelNotches wheel_;
    // The pointer angle last painted: a move that shifts the drawing by less than a pixel is
    // not repainted (a held tuning knob moves its position every millisecond).
    double paintedAngle_ = 1e9;
    // Shadow, scale, skirt and cap: drawn once, only the ridges and pointer follow the position.
    QPixmap body_;
    BodyKey bodyKey_;
    // The endless knob's moving parts, drawn once too: the ring of grip ridges at each of a few
    // turns within one ridge's spacing (the ring looks the same a whole spacing on), and the
    // dimple, whose shading does not turn with it.
    static constexpr int kRidgeTurns = 6;
    std::array<QPixmap, kRidgeTurns> ridges_;
    QPixmap dimple_;
    // The pointer's dot, drawn once as well.
    QPixmap dot_;
    const QPixmap& Ridges(double angle, const QRectF& face);
    int bodyDraws_ = 0;

public:
    int BodyDrawCount() const { return bodyDraws_; }
};
