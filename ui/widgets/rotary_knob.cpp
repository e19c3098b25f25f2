/*
 * Keeps a numeric position within its limits and draws it as a knob, either a level with a scale
 * or an endless one. Position changes run through Store, which clamps, stores, and asks for a
 * repaint once the pointer has moved far enough to show. The operator's drags, wheel notches and
 * keys reach it through Turn, which adds changed(); in hold mode those inputs become signals for
 * the owner instead. Painting copies a cached body and then adds the parts that follow the angle,
 * which PointerAngle derives from the position. The free geometry functions at the top hold the
 * arithmetic and touch no widget state.
 */
#include "ui/widgets/rotary_knob.h"

#include "ui/widgets/accessible_reading.h"

#include "ui/widgets/frame_group.h"
#include "ui/widgets/frame_pacer.h"

#include <QKeyEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QRadialGradient>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace KnobGeometry {

// Maps the range linearly onto the sweep: position 2.5 in 0 to 10 is a fraction of 0.25, so -150 +
// 0.25 * 300 = -75 degrees.
double AngleForPosition(double position, double minimum, double maximum) {
    const double low = std::min(minimum, maximum);
    const double high = std::max(minimum, maximum);
    const double half = kSweepDegrees / 2;
    // Written as a negated comparison so that a NaN limit lands here too, as well as an empty
    // range that would divide by zero.
    if (!(high > low) || std::isnan(position)) return -half;
    const double fraction = (std::clamp(position, low, high) - low) / (high - low);
    return -half + fraction * kSweepDegrees;
}

double WrappedAngle(double position, double degreesPerUnit) {
    // fmod keeps the sign of its first argument and stays within one turn, so a single correction
    // below is enough. 70 units at 3 degrees each give 210, which becomes -150.
    double angle = std::fmod(position * degreesPerUnit, 360.0);
    // fmod of an infinite product is NaN; the pointer then rests at twelve o'clock.
    if (std::isnan(angle)) return 0.0;
    if (angle > 180.0)
        angle -= 360.0;
    else if (angle <= -180.0)
        angle += 360.0;
    return angle;
}

double PositionForDrag(double startPosition, double dragPixels, double unitsPerPixel, double minimum, double maximum) {
    const double low = std::min(minimum, maximum);
    const double high = std::max(minimum, maximum);
    // Works from the position at the press, not the last move, so rounding does not build up. From
    // 5 in 0 to 10, 32 pixels up at 0.0625 units each gives 7.
    const double moved = startPosition + dragPixels * unitsPerPixel;
    // std::clamp would hand a NaN straight through, as its comparisons with it are false.
    if (std::isnan(moved)) return low;
    return std::clamp(moved, low, high);
}

std::optional<double> AngleAt(const QPointF& centre, const QPointF& point, double deadRadius) {
    const QPointF d = point - centre;
    // The comparison includes equality, so the centre itself yields nothing even with a dead
    // radius of zero.
    if (std::hypot(d.x(), d.y()) <= deadRadius) return std::nullopt;
    // Screen y grows downwards: twelve o'clock is -y, three o'clock +x.
    return std::atan2(d.x(), -d.y()) * 180.0 / std::numbers::pi;
}

double AngleDelta(double from, double to) {
    // Crossing six o'clock must not read as almost a full turn: from 170 to -170 the difference is
    // -340, corrected to +20.
    double delta = std::fmod(to - from, 360.0);
    if (delta > 180.0)
        delta -= 360.0;
    else if (delta <= -180.0)
        delta += 360.0;
    return delta;
}

QRectF FaceRect(const QRectF& rect) {
    // Two pixels off the shorter side leave a margin of one all round, which the focus ring's pen
    // needs. A rect too small for that gives an empty face, never a negative size.
    const double side = std::max(0.0, std::min(rect.width(), rect.height()) - 2.0);
    return {rect.center().x() - side / 2, rect.center().y() - side / 2, side, side};
}

// The inverse of AngleAt: sine goes to x and minus cosine to y, so 90 degrees lies to the right of
// the centre.
QPointF PointOnFace(const QRectF& face, double angleDegrees, double radiusFraction) {
    const double radians = angleDegrees * std::numbers::pi / 180.0;
    const double radius = face.width() / 2 * radiusFraction;
    return {face.center().x() + radius * std::sin(radians), face.center().y() - radius * std::cos(radians)};
}

}  // namespace KnobGeometry

namespace {

// Endless knobs have no range to scale by, so their steps are angles.
constexpr double kEndlessDegreesPerPixel = 2.0;
// StepFor divides these by the degrees per unit: at 3 degrees per unit a single step of 10 degrees
// is about 3.33 units and a page step 30.
constexpr double kEndlessSingleStepDegrees = 10.0;
constexpr double kEndlessPageStepDegrees = 90.0;
constexpr double kSingleStepFraction = 1.0 / 50.0;
constexpr double kPageStepFraction = 1.0 / 10.0;
// Eleven ticks make ten gaps, 30 degrees apart over the sweep, with one at each end and one at
// twelve o'clock.
constexpr int kScaleTicks = 11;
constexpr int kGripRidges = 60;
// Near the centre a pixel swings the angle too far to count as a turn: a fifth of the radius.
constexpr double kDeadRadiusFraction = 0.2;

// A filled circle of the given radius on a transparent square just big enough for it, centred
// at the square's middle; a brush with a gradient has its coordinates from that middle.
QPixmap RoundSpot(double radius, qreal pixelRatio, const QBrush& brush) {
    // The two extra pixels leave room for the antialiased edge, which would otherwise be cut off.
    const int side = static_cast<int>(std::ceil(2 * radius)) + 2;
    // A pixmap is sized in device pixels; setting its ratio afterwards lets the painter below work
    // in logical ones.
    QPixmap spot(QSize(side, side) * pixelRatio);
    spot.setDevicePixelRatio(pixelRatio);
    spot.fill(Qt::transparent);
    QPainter p(&spot);
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(side / 2.0, side / 2.0);
    p.setPen(Qt::NoPen);
    p.setBrush(brush);
    p.drawEllipse(QPointF(0, 0), radius, radius);
    return spot;
}

}  // namespace

RotaryKnob::RotaryKnob(QWidget* parent) : QWidget(parent) {
    // Without tracking, Qt sends moves only while a button is down, and mouseMoved() would not
    // report plain hovering.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    // A level knob reads as its level; the tuning knob (held, endless) holds none to read.
    auto level = [this]() -> std::optional<double> {
        // The modes are looked at when the lambda runs, so a later SetHoldMode or SetEndless needs
        // no new registration.
        if (holdMode_ || endless_) return std::nullopt;
        return position_;
    };
    SetAccessibleReading(this, {.role = QAccessible::Dial,
                                .value = [level] { return level() ? QString::number(*level(), 'f', 1) : QString(); },
                                .level = level,
                                .minimum = [this] { return Low(); },
                                .maximum = [this] { return High(); }});
}

void RotaryKnob::RequestPaint() { FramePacer::Update(this); }

// The limits are set one at a time and may be in reverse order, while std::clamp requires its low
// bound not to exceed the high one.
double RotaryKnob::Low() const { return std::min(minimum_, maximum_); }

double RotaryKnob::High() const { return std::max(minimum_, maximum_); }

double RotaryKnob::Clamped(double position) const {
    if (std::isnan(position)) return Low();
    return std::clamp(position, Low(), High());
}

// Clamps in endless mode too, so a position that keeps counting needs limits wide enough for its
// count.
void RotaryKnob::Store(double position) {
    const double clamped = Clamped(position);
    // An unchanged position, such as a push against an end stop, causes neither an announcement
    // nor a repaint.
    if (clamped == position_) return;
    position_ = clamped;
    // The tuning knob's position counts turns, not a level: nothing to tell at every turn.
    if (!holdMode_ && !endless_) AnnounceReading(this);
    // Compared with the angle last painted, not the last stored one, so that many tiny moves add
    // up until they are worth a frame.
    double moved = std::abs(PointerAngle() - paintedAngle_);
    // The endless angle jumps at six o'clock: from 179 to -179 the difference is 358, but the
    // pointer has moved only 2 degrees.
    if (endless_) moved = std::min(moved, 360.0 - std::fmod(moved, 360.0));
    const double radius = std::min(width(), height()) / 2.0;
    // Degrees become arc length at the rim: with a radius of 60 pixels, one pixel is about 0.95
    // degrees.
    if (moved * M_PI / 180.0 * radius >= 1.0) RequestPaint();
}

void RotaryKnob::Turn(double position) {
    const double before = position_;
    Store(position);
    // Compares the values held before and after, so a turn that clamping cancels emits nothing,
    // and a partly clamped one reports the position reached.
    if (position_ != before) emit changed(position_);
}

void RotaryKnob::SetPosition(double position) { Store(position); }

void RotaryKnob::SetMinimum(double minimum) {
    if (std::isnan(minimum)) return;
    minimum_ = minimum;
    // Clamps the position again under the new limit without emitting changed().
    Store(position_);
    update();
}

void RotaryKnob::SetMaximum(double maximum) {
    if (std::isnan(maximum)) return;
    maximum_ = maximum;
    Store(position_);
    // Needed even when the position stays, because Store returns early then while the angle still
    // shifts: 5 points to 0 degrees in 0 to 10 but to -75 in 0 to 20.
    update();
}

// Changes how the position is drawn and how steps are sized, not the position itself.
void RotaryKnob::SetEndless(bool endless) {
    if (endless == endless_) return;
    endless_ = endless;
    update();
}

void RotaryKnob::SetDegreesPerUnit(double degrees) {
    // Zero is let through and leaves the pointer still; StepFor guards its division against it.
    if (!std::isfinite(degrees) || degrees == degreesPerUnit_) return;
    degreesPerUnit_ = degrees;
    update();
}

void RotaryKnob::SetDiameter(int pixels) {
    diameter_ = std::max(8, pixels);
    // Tells the layout that sizeHint has changed; the widget is not resized here.
    updateGeometry();
}

QSize RotaryKnob::sizeHint() const { return {diameter_, diameter_}; }

QSize RotaryKnob::minimumSizeHint() const { return {16, 16}; }

// Both Store and paintEvent take the angle from here, so what is compared with paintedAngle_ is
// what would be drawn.
double RotaryKnob::PointerAngle() const {
    return endless_ ? KnobGeometry::WrappedAngle(position_, degreesPerUnit_)
                    : KnobGeometry::AngleForPosition(position_, minimum_, maximum_);
}

double RotaryKnob::UnitsPerPixel() const {
    // The fraction is unused in endless mode, hence the 0.0; at 3 degrees per unit a pixel is
    // worth about 0.67 units.
    if (endless_) return StepFor(0.0, kEndlessDegreesPerPixel);
    return (High() - Low()) / kDragPixelsPerSweep;
}

double RotaryKnob::StepFor(double fractionOfRange, double endlessDegrees) const {
    // The absolute value makes an upward step raise the position even when the pointer turns
    // anticlockwise for rising values.
    if (endless_) return degreesPerUnit_ != 0.0 ? endlessDegrees / std::abs(degreesPerUnit_) : 0.0;
    return (High() - Low()) * fractionOfRange;
}

std::optional<QColor> RotaryKnob::BackgroundBehind() const {
    // The nearest ancestor that settles the question wins. A frame with no valid colour is not an
    // answer by itself and goes through the tests below like any other widget.
    for (const QWidget* w = parentWidget(); w != nullptr; w = w->parentWidget()) {
        if (const auto* frame = qobject_cast<const FrameGroup*>(w); frame != nullptr && frame->BackColor().isValid())
            return frame->BackColor();
        // A widget that draws a picture of its own under the knob cannot be painted over.
        if (w->testAttribute(Qt::WA_OpaquePaintEvent) || w->testAttribute(Qt::WA_NoSystemBackground))
            return std::nullopt;
        if (w->autoFillBackground() || w->isWindow()) return w->palette().color(w->backgroundRole());
    }
    return std::nullopt;
}

void RotaryKnob::DrawBody(QPainter& painter, const QRectF& face) const {
    const double radius = face.width() / 2;
    const QPointF centre = face.center();
    // paintEvent repeats these two fractions to place the pointer; they must be changed together.
    const double bodyFraction = endless_ ? 0.98 : 0.74;
    const double body = radius * bodyFraction;

    if (!endless_) {
        const QColor tickColor = palette().color(QPalette::WindowText);
        for (int i = 0; i < kScaleTicks; ++i) {
            const bool end = i == 0 || i == kScaleTicks - 1;
            const double tickAngle =
                -KnobGeometry::kSweepDegrees / 2 + i * KnobGeometry::kSweepDegrees / (kScaleTicks - 1);
            painter.setPen(QPen(tickColor, std::max(1.0, radius * (end ? 0.07 : 0.04)), Qt::SolidLine, Qt::FlatCap));
            painter.drawLine(KnobGeometry::PointOnFace(face, tickAngle, end ? 0.80 : 0.84),
                             KnobGeometry::PointOnFace(face, tickAngle, 1.0));
        }
    }

    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 70));
    // Drawn first and offset right and down, so only its edge shows from under the skirt.
    painter.drawEllipse(centre + QPointF(radius * 0.03, radius * 0.05), body, body);

    // Skirt lit from the top left, cap shaded the other way: reads as a turned
    // metal knob rather than a flat disc.
    QLinearGradient skirt(centre - QPointF(body, body), centre + QPointF(body, body));
    skirt.setColorAt(0.0, QColor(110, 110, 114));
    skirt.setColorAt(1.0, QColor(18, 18, 20));
    painter.setBrush(skirt);
    painter.drawEllipse(centre, body, body);

    // The grip ridges lie on the skirt outside the cap, so the cap can be drawn before them.
    const double cap = body * (endless_ ? 0.84 : 0.80);
    QLinearGradient capShade(centre - QPointF(cap, cap), centre + QPointF(cap, cap));
    capShade.setColorAt(0.0, QColor(40, 40, 44));
    capShade.setColorAt(1.0, QColor(78, 78, 82));
    painter.setPen(QPen(QColor(140, 140, 146), 1.0));
    painter.setBrush(capShade);
    painter.drawEllipse(centre, cap, cap);
}

void RotaryKnob::paintEvent(QPaintEvent*) {
    const std::optional<QColor> background = BackgroundBehind();
    // Set anew at each paint since the background may have come or gone. While it is set, Qt
    // leaves what lies under the knob alone, so every path below must cover the whole rect.
    setAttribute(Qt::WA_OpaquePaintEvent, background.has_value());

    const QRectF face = KnobGeometry::FaceRect(rect());
    const double radius = face.width() / 2;
    QPainter painter(this);
    if (radius < 4.0) {
        if (background) painter.fillRect(rect(), *background);
        return;
    }

    const BodyKey key{size(),
                      devicePixelRatioF(),
                      isEnabled(),
                      endless_,
                      hasFocus(),
                      background.value_or(QColor()),
                      palette().color(QPalette::WindowText),
                      palette().color(QPalette::Highlight)};
    // The moving parts are dropped together with the body because they were made for the same size
    // and pixel ratio; they are drawn again on first use.
    if (body_.isNull() || !(key == bodyKey_)) {
        ridges_ = {};
        dimple_ = QPixmap();
        dot_ = QPixmap();
        body_ = QPixmap(size() * key.pixelRatio);
        body_.setDevicePixelRatio(key.pixelRatio);
        // On a known background the body is one opaque picture, the cheapest to copy each frame.
        body_.fill(background.value_or(Qt::transparent));
        QPainter bodyPainter(&body_);
        bodyPainter.setRenderHint(QPainter::Antialiasing);
        if (!key.enabled) bodyPainter.setOpacity(0.5);
        DrawBody(bodyPainter, face);
        // The focus ring lies outside everything that moves, so it can be part of the body.
        if (key.focus) {
            bodyPainter.setPen(QPen(key.highlight, 1.0));
            bodyPainter.setBrush(Qt::NoBrush);
            bodyPainter.drawEllipse(face.center(), radius, radius);
        }
        bodyKey_ = key;
        ++bodyDraws_;
    }
    painter.drawPixmap(0, 0, body_);

    painter.setRenderHint(QPainter::Antialiasing);
    if (!isEnabled()) painter.setOpacity(0.5);
    const double angle = PointerAngle();
    // Recorded only when the pointer is really drawn, as Store measures from it how far the
    // drawing is out of date.
    paintedAngle_ = angle;
    // The fixed knob leaves an outer ring for its scale; the endless one has none.
    const double bodyFraction = endless_ ? 0.98 : 0.74;
    const double body = radius * bodyFraction;

    const QColor pointerColor(240, 240, 232);
    if (endless_) {
        // The ridges turn with the knob so that a held knob visibly spins.
        painter.drawPixmap(0, 0, Ridges(angle, face));
        const double dimpleRadius = body * 0.15;
        const QPointF dimple = KnobGeometry::PointOnFace(face, angle, bodyFraction * 0.52);
        if (dimple_.isNull()) {
            const double shade = dimpleRadius * 0.3;
            // The dark centre sits up and to the left in the spot. The spot is moved but not
            // rotated, so the light seems to come from one side at every angle.
            QRadialGradient hollow(QPointF(-shade, -shade), dimpleRadius);
            hollow.setColorAt(0.0, QColor(15, 15, 16));
            hollow.setColorAt(1.0, QColor(70, 70, 74));
            dimple_ = RoundSpot(dimpleRadius, key.pixelRatio, hollow);
        }
        // width() counts device pixels; dividing by the ratio gives the logical size needed to
        // centre the spot.
        const double half = dimple_.width() / dimple_.devicePixelRatio() / 2.0;
        painter.drawPixmap(QPointF(std::round(dimple.x() - half), std::round(dimple.y() - half)), dimple_);
        const double dot = std::max(1.5, body * 0.07);
        if (dot_.isNull()) dot_ = RoundSpot(dot, key.pixelRatio, pointerColor);
        const QPointF at = KnobGeometry::PointOnFace(face, angle, bodyFraction * 0.74);
        const double dotHalf = dot_.width() / dot_.devicePixelRatio() / 2.0;
        painter.drawPixmap(QPointF(std::round(at.x() - dotHalf), std::round(at.y() - dotHalf)), dot_);
    } else {
        painter.setPen(QPen(pointerColor, std::max(2.0, body * 0.12), Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(KnobGeometry::PointOnFace(face, angle, bodyFraction * 0.30),
                         KnobGeometry::PointOnFace(face, angle, bodyFraction * 0.92));
    }
}

// Takes the pixel ratio from bodyKey_, so paintEvent must have refreshed the body first. The
// reference stays good until ridges_ is cleared.
const QPixmap& RotaryKnob::Ridges(double angle, const QRectF& face) {
    const double spacing = 360.0 / kGripRidges;
    double phase = std::fmod(angle, spacing);
    if (phase < 0) phase += spacing;
    // Ridges are 6 degrees apart, so -7 has phase 5 and picks ring 5, while 5.7 rounds to 6 and
    // wraps to ring 0, which looks the same.
    const int turn = static_cast<int>(std::lround(phase / spacing * kRidgeTurns)) % kRidgeTurns;
    QPixmap& ring = ridges_[turn];
    if (ring.isNull()) {
        const qreal ratio = bodyKey_.pixelRatio;
        ring = QPixmap(size() * ratio);
        ring.setDevicePixelRatio(ratio);
        ring.fill(Qt::transparent);
        QPainter p(&ring);
        p.setRenderHint(QPainter::Antialiasing);
        const double bodyFraction = 0.98;
        p.setPen(QPen(QColor(0, 0, 0, 110), std::max(1.0, face.width() / 2 * bodyFraction * 0.025)));
        for (int i = 0; i < kGripRidges; ++i) {
            const double ridge = turn * spacing / kRidgeTurns + i * spacing;
            p.drawLine(KnobGeometry::PointOnFace(face, ridge, bodyFraction * 0.90),
                       KnobGeometry::PointOnFace(face, ridge, bodyFraction * 0.99));
        }
    }
    return ring;
}

void RotaryKnob::mousePressEvent(QMouseEvent* event) {
    const Qt::MouseButton button = event->button();
    if (holdMode_ && (button == Qt::LeftButton || button == Qt::RightButton)) {
        // A second button pressed during a hold takes the hold over and starts again as a hold,
        // not a drag.
        holdButton_ = button;
        holdPressPoint_ = event->position();
        holdDragging_ = false;
    }
    if (button == Qt::LeftButton) {
        leftPressed_ = true;
        if (!holdMode_) {
            dragging_ = true;
            dragStartY_ = event->position().y();
            dragStartPosition_ = position_;
        }
    }
    event->accept();
    emit pressed(button);
}

void RotaryKnob::mouseMoveEvent(QMouseEvent* event) {
    // The check of buttons() keeps a move without the button from dragging if its release never
    // arrived.
    if (holdButton_ != Qt::NoButton && (event->buttons() & holdButton_)) {
        const QPointF at = event->position();
        const QPointF centre = KnobGeometry::FaceRect(rect()).center();
        const double deadRadius = std::min(width(), height()) / 2.0 * kDeadRadiusFraction;
        if (!holdDragging_) {
            const QPointF moved = at - holdPressPoint_;
            if (std::hypot(moved.x(), moved.y()) > kDragStartPixels) {
                holdDragging_ = true;
                // The turn counts from where the button went down, not from here.
                dragAngle_ = KnobGeometry::AngleAt(centre, holdPressPoint_, deadRadius);
                // Goes out before the first dragTurned(), which may follow from this same move and
                // then covers the way since the press.
                emit dragStarted();
            }
        }
        if (holdDragging_) {
            const std::optional<double> angle = KnobGeometry::AngleAt(centre, at, deadRadius);
            if (angle && dragAngle_) {
                const double degrees = KnobGeometry::AngleDelta(*dragAngle_, *angle);
                if (degrees != 0.0) emit dragTurned(degrees);
            }
            // Becomes empty inside the dead radius, so the first move back out only sets a new
            // starting angle and reports no jump.
            dragAngle_ = angle;
        }
    }
    if (dragging_) {
        const double dragPixels = dragStartY_ - event->position().y();
        Turn(KnobGeometry::PositionForDrag(dragStartPosition_, dragPixels, UnitsPerPixel(), minimum_, maximum_));
    }
    emit mouseMoved(event->position().toPoint());
}

void RotaryKnob::mouseReleaseEvent(QMouseEvent* event) {
    const Qt::MouseButton button = event->button();
    // Read before leftPressed_ is cleared below; it decides whether clicked() follows released().
    const bool endsTurn = button == Qt::LeftButton && leftPressed_;
    if (button == holdButton_) {
        holdButton_ = Qt::NoButton;
        holdDragging_ = false;
    }
    if (button == Qt::LeftButton) {
        dragging_ = false;
        leftPressed_ = false;
    }
    emit released(button);
    if (endsTurn) emit clicked();
}

// Qt sends this in place of the second press, so neither pressed() nor a new hold comes from it,
// while its release still emits released().
void RotaryKnob::mouseDoubleClickEvent(QMouseEvent* event) {
    // The second press of a double-click starts neither a drag nor a click:
    // its release belongs to the double-click.
    dragging_ = false;
    leftPressed_ = false;
    event->accept();
    emit doubleClicked();
}

void RotaryKnob::wheelEvent(QWheelEvent* event) {
    const int notches = wheel_.Take(event);
    // Accepted even when no whole notch came out, so the wheel does not scroll a parent meanwhile.
    event->accept();
    if (notches == 0) return;
    if (holdMode_) {
        emit wheelTurned(notches);
        return;
    }
    Turn(position_ + notches * StepFor(kSingleStepFraction, kEndlessSingleStepDegrees));
    // Emitted even at an end stop, where Turn emits no changed().
    emit clicked();
}

void RotaryKnob::keyPressEvent(QKeyEvent* event) {
    // Zero stands for a key the knob does not use.
    double direction = 0.0;
    double fraction = kSingleStepFraction;
    double degrees = kEndlessSingleStepDegrees;
    switch (event->key()) {
    case Qt::Key_Up: direction = 1.0; break;
    case Qt::Key_Down: direction = -1.0; break;
    case Qt::Key_PageUp:
        direction = 1.0;
        fraction = kPageStepFraction;
        degrees = kEndlessPageStepDegrees;
        break;
    case Qt::Key_PageDown:
        direction = -1.0;
        fraction = kPageStepFraction;
        degrees = kEndlessPageStepDegrees;
        break;
    default: break;
    }
    // Every other key goes on to the window, which handles tuning keys itself.
    if (holdMode_ || direction == 0.0) {
        event->ignore();
        return;
    }
    event->accept();
    // In 0 to 10 an arrow key moves by 0.2 and a page key by 1.
    Turn(position_ + direction * StepFor(fraction, degrees));
    emit clicked();
}
