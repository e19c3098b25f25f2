#include "ui/widgets/rotary_knob.h"

#include "ui/widgets_test_support.h"

#include <QElapsedTimer>
#include <QImage>
#include <QKeyEvent>
#include <QSignalSpy>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using namespace KnobGeometry;

TEST(KnobGeometry, AngleForPositionCoversTheThreeHundredDegreeSweep) {
    struct Case {
        double position, minimum, maximum, angle;
    };
    const Case cases[] = {
        {0, 0, 10, -150},
        {10, 0, 10, 150},
        {5, 0, 10, 0},
        {2.5, 0, 10, -75},
        {-3, 0, 10, -150},
        {99, 0, 10, 150},
        {3, 2, 4, 0},
        {3, 4, 2, 0},
        {5, 5, 5, -150},
        {std::numeric_limits<double>::quiet_NaN(), 0, 10, -150},
        {0.7936507936507936, 0.7936507936507936, 10, -150},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(AngleForPosition(c.position, c.minimum, c.maximum), c.angle)
            << c.position << " in " << c.minimum << ".." << c.maximum;
}

TEST(KnobGeometry, WrappedAngleGoesRoundWithoutEnd) {
    struct Case {
        double position, degreesPerUnit, angle;
    };
    const Case cases[] = {
        {0, 3, 0},
        {30, 3, 90},
        {60, 3, 180},
        {61, 3, -177},
        {120, 3, 0},
        {-30, 3, -90},
        {-60, 3, 180},
        {10'000'000, 3, 120},
        // The double-click on the tuning knob parks it here.
        {10'000'000'000.0, 3, 120},
        {10'000'000'001.0, 3, 123},
    };
    for (const Case& c : cases) EXPECT_NEAR(WrappedAngle(c.position, c.degreesPerUnit), c.angle, 1e-9) << c.position;
}

TEST(KnobGeometry, DragMovesByPixelsAndStopsAtTheEnds) {
    struct Case {
        double start, pixels, unitsPerPixel, minimum, maximum, result;
    };
    const Case cases[] = {
        {5, 16, 0.0625, 0, 10, 6},   {5, -16, 0.0625, 0, 10, 4}, {9, 100, 0.0625, 0, 10, 10},
        {1, -100, 0.0625, 0, 10, 0}, {3, 0, 0.0625, 0, 10, 3},   {3, 10, 0.1, 10, 0, 4},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(PositionForDrag(c.start, c.pixels, c.unitsPerPixel, c.minimum, c.maximum), c.result)
            << c.start << " + " << c.pixels << " px";
}

TEST(KnobGeometry, PointsOnTheFaceFollowTheDial) {
    const QRectF face = FaceRect(QRectF(0, 0, 62, 42));
    EXPECT_EQ(face, QRectF(11, 1, 40, 40));
    const QPointF up = PointOnFace(face, 0, 1.0);
    const QPointF right = PointOnFace(face, 90, 0.5);
    const QPointF left = PointOnFace(face, -90, 0.5);
    EXPECT_NEAR(up.x(), 31, 1e-9);
    EXPECT_NEAR(up.y(), 1, 1e-9);
    EXPECT_NEAR(right.x(), 41, 1e-9);
    EXPECT_NEAR(right.y(), 21, 1e-9);
    EXPECT_NEAR(left.x(), 21, 1e-9);
}

TEST(KnobGeometry, AnglesRoundTheCentreAndTheShorterTurnBetweenThem) {
    const QPointF c(50, 50);
    const struct {
        QPointF at;
        double angle;
    } points[] = {{{50, 10}, 0}, {{90, 50}, 90}, {{50, 90}, 180}, {{10, 50}, -90}, {{90, 10}, 45}};
    for (const auto& p : points) {
        ASSERT_TRUE(AngleAt(c, p.at, 5).has_value()) << p.angle;
        EXPECT_NEAR(*AngleAt(c, p.at, 5), p.angle, 1e-9);
    }
    EXPECT_FALSE(AngleAt(c, {53, 53}, 5).has_value()) << "too near the centre to tell";

    const struct {
        double from, to, delta;
    } turns[] = {{0, 30, 30}, {30, 0, -30}, {170, -170, 20}, {-170, 170, -20}, {0, 180, 180}, {90, -90, 180}};
    for (const auto& t : turns) EXPECT_NEAR(AngleDelta(t.from, t.to), t.delta, 1e-9) << t.from << " to " << t.to;
}

class RotaryKnobTest : public ::testing::Test {
protected:
    RotaryKnobTest() {
        knob.resize(60, 60);
        knob.SetMinimum(0);
        knob.SetMaximum(10);
        knob.SetPosition(5);
    }

    // A left-button drag by dy pixels (negative = up), in steps.
    void Drag(int dy) {
        const QPoint start(30, 30);
        SendMouse(&knob, QEvent::MouseButtonPress, Qt::LeftButton, start, Qt::LeftButton);
        const int steps = 4;
        for (int i = 1; i <= steps; ++i)
            SendMouse(&knob, QEvent::MouseMove, Qt::NoButton, start + QPoint(0, dy * i / steps), Qt::LeftButton);
        SendMouse(&knob, QEvent::MouseButtonRelease, Qt::LeftButton, start + QPoint(0, dy));
    }

    RotaryKnob knob;
    QSignalSpy changed{&knob, &RotaryKnob::changed};
    QSignalSpy clicked{&knob, &RotaryKnob::clicked};
};

TEST_F(RotaryKnobTest, CodeChangesAreClampedAndSilent) {
    knob.SetPosition(20);
    EXPECT_EQ(knob.Position(), 10);
    knob.SetPosition(-1);
    EXPECT_EQ(knob.Position(), 0);
    knob.SetPosition(std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(knob.Position(), 0);
    // A limit moved past the position takes the position with it.
    knob.SetMinimum(3);
    EXPECT_EQ(knob.Position(), 3);
    knob.SetPosition(8);
    knob.SetMaximum(6);
    EXPECT_EQ(knob.Position(), 6);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(clicked.count(), 0);
}

TEST_F(RotaryKnobTest, DraggingUpTurnsItAndTheReleaseClicks) {
    std::vector<std::string> order;
    QObject::connect(&knob, &RotaryKnob::changed, [&](double) { order.push_back("changed"); });
    QObject::connect(&knob, &RotaryKnob::clicked, [&] { order.push_back("clicked"); });

    Drag(-32);  // a fifth of the drag length for the whole sweep
    EXPECT_DOUBLE_EQ(knob.Position(), 5 + 10 * 32 / RotaryKnob::kDragPixelsPerSweep);
    ASSERT_EQ(changed.count(), 4);
    for (int i = 1; i < changed.count(); ++i) EXPECT_GT(changed[i][0].toDouble(), changed[i - 1][0].toDouble());
    EXPECT_DOUBLE_EQ(changed.last()[0].toDouble(), knob.Position());
    ASSERT_EQ(order.size(), 5u);
    EXPECT_EQ(order.back(), "clicked");

    // Down past the end: it stops at the minimum and stops reporting there.
    changed.clear();
    Drag(400);
    EXPECT_EQ(knob.Position(), 0);
    EXPECT_LT(changed.count(), 4);
    EXPECT_EQ(clicked.count(), 2);
}

TEST_F(RotaryKnobTest, WheelAndKeysTurnItAndEachTurnClicks) {
    QWheelEvent wheel(QPointF(30, 30), QPointF(30, 30), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(&knob, &wheel);
    EXPECT_DOUBLE_EQ(knob.Position(), 5.2);

    QTest::keyClick(&knob, Qt::Key_PageDown);
    EXPECT_DOUBLE_EQ(knob.Position(), 4.2);
    QTest::keyClick(&knob, Qt::Key_Down);
    EXPECT_DOUBLE_EQ(knob.Position(), 4.0);
    EXPECT_EQ(changed.count(), 3);
    EXPECT_EQ(clicked.count(), 3);

    // Keys it does not use go on to the window.
    QKeyEvent plus(QEvent::KeyPress, Qt::Key_Plus, Qt::NoModifier, "+");
    QApplication::sendEvent(&knob, &plus);
    EXPECT_FALSE(plus.isAccepted());
}

TEST_F(RotaryKnobTest, HoldModeReportsButtonsButNeverTurnsItself) {
    knob.SetHoldMode(true);
    QSignalSpy pressed(&knob, &RotaryKnob::pressed);
    QSignalSpy released(&knob, &RotaryKnob::released);

    Drag(-40);
    SendMouse(&knob, QEvent::MouseButtonPress, Qt::RightButton, QPoint(30, 30), Qt::RightButton);
    SendMouse(&knob, QEvent::MouseButtonRelease, Qt::RightButton, QPoint(30, 30));
    QTest::keyClick(&knob, Qt::Key_Up);

    EXPECT_EQ(knob.Position(), 5);
    EXPECT_EQ(changed.count(), 0);
    ASSERT_EQ(pressed.count(), 2);
    EXPECT_EQ(pressed[0][0].value<Qt::MouseButton>(), Qt::LeftButton);
    EXPECT_EQ(pressed[1][0].value<Qt::MouseButton>(), Qt::RightButton);
    ASSERT_EQ(released.count(), 2);
    EXPECT_EQ(released[1][0].value<Qt::MouseButton>(), Qt::RightButton);
}

// A press that stays within a few pixels is a hold; once it wanders further it is a drag, and
// the angle it covers round the centre is reported, counted from where the button went down.
TEST_F(RotaryKnobTest, HoldModeTellsAHoldFromADragRoundTheCentre) {
    knob.SetHoldMode(true);
    QSignalSpy started(&knob, &RotaryKnob::dragStarted);
    double turned = 0;
    QObject::connect(&knob, &RotaryKnob::dragTurned, [&](double d) { turned += d; });
    auto move = [&](QPoint p, Qt::MouseButton held) { SendMouse(&knob, QEvent::MouseMove, Qt::NoButton, p, held); };

    const QPoint top(30, 4);
    SendMouse(&knob, QEvent::MouseButtonPress, Qt::LeftButton, top, Qt::LeftButton);
    move(top + QPoint(3, 0), Qt::LeftButton);
    move(top + QPoint(0, 2), Qt::LeftButton);
    EXPECT_EQ(started.count(), 0) << "a hand that trembles still holds";
    // A quarter turn clockwise to three o'clock, then on to six o'clock.
    for (int a = 10; a <= 180; a += 10) {
        const double r = a * M_PI / 180;
        move(QPoint(30 + std::lround(26 * std::sin(r)), 30 - std::lround(26 * std::cos(r))), Qt::LeftButton);
    }
    EXPECT_EQ(started.count(), 1);
    EXPECT_NEAR(turned, 180, 3) << "the angle from the press point";
    // Across the centre nothing counts; back at twelve o'clock the other way round it is -180.
    turned = 0;
    move(QPoint(30, 31), Qt::LeftButton);
    move(QPoint(4, 30), Qt::LeftButton);
    move(top, Qt::LeftButton);
    EXPECT_NEAR(turned, 90, 1e-9) << "nine o'clock to twelve, clockwise";
    SendMouse(&knob, QEvent::MouseButtonRelease, Qt::LeftButton, top);
    // Moves after the release are no turn; the right button drags as well.
    turned = 0;
    move(QPoint(56, 30), Qt::NoButton);
    EXPECT_EQ(turned, 0);
    SendMouse(&knob, QEvent::MouseButtonPress, Qt::RightButton, QPoint(56, 30), Qt::RightButton);
    move(QPoint(30, 4), Qt::RightButton);
    EXPECT_EQ(started.count(), 2);
    EXPECT_NEAR(turned, -90, 1e-9);
    EXPECT_EQ(knob.Position(), 5) << "it still never turns itself";
}

// Moves of the position faster than the eye follows are painted once a frame, and the last
// one is painted in the end.
TEST_F(RotaryKnobTest, PaintsAtMostOnceAFrame) {
    PaintCounter paints(&knob);
    QElapsedTimer span;
    span.start();
    for (int i = 0; i < 30; ++i) {
        knob.SetPosition(i % 10);
        QCoreApplication::processEvents();
    }
    EXPECT_LE(paints.Count(), span.elapsed() / RotaryKnob::kFrameMs + 2);
    const int before = paints.Count();
    knob.SetPosition(9.5);
    QTRY_VERIFY_WITH_TIMEOUT(paints.Count() > before, 5000);
}

TEST_F(RotaryKnobTest, DoubleClickIsNotASecondPressOrClick) {
    QSignalSpy doubleClicked(&knob, &RotaryKnob::doubleClicked);
    QSignalSpy pressed(&knob, &RotaryKnob::pressed);
    const QPoint at(30, 30);
    // The event order a double-click arrives in.
    SendMouse(&knob, QEvent::MouseButtonPress, Qt::LeftButton, at, Qt::LeftButton);
    SendMouse(&knob, QEvent::MouseButtonRelease, Qt::LeftButton, at);
    SendMouse(&knob, QEvent::MouseButtonDblClick, Qt::LeftButton, at, Qt::LeftButton);
    SendMouse(&knob, QEvent::MouseButtonRelease, Qt::LeftButton, at);

    EXPECT_EQ(doubleClicked.count(), 1);
    EXPECT_EQ(pressed.count(), 1);
    EXPECT_EQ(clicked.count(), 1);
}

TEST_F(RotaryKnobTest, EveryMouseMoveIsReported) {
    QSignalSpy moved(&knob, &RotaryKnob::mouseMoved);
    SendMouse(&knob, QEvent::MouseMove, Qt::NoButton, QPoint(7, 9));
    ASSERT_EQ(moved.count(), 1);
    EXPECT_EQ(moved[0][0].toPoint(), QPoint(7, 9));
}

// Brightness of the pixel where a pointer at the top would be.
int BrightnessAtTop(RotaryKnob& knob) {
    const QImage image = knob.grab().toImage();
    const QPointF top = PointOnFace(FaceRect(QRectF(knob.rect())), 0, 0.45);
    return image.pixelColor(top.toPoint()).lightness();
}

TEST_F(RotaryKnobTest, PaintsThePointerWhereThePositionSays) {
    knob.SetPosition(5);
    const int pointerUp = BrightnessAtTop(knob);
    knob.SetPosition(0);
    const int pointerLeft = BrightnessAtTop(knob);
    EXPECT_GT(pointerUp, 200);
    EXPECT_LT(pointerLeft, 120);

    // Endless: a pointer dot at 0.74 of the body; 120 units at 3 degrees is a
    // full turn, back at the top.
    knob.SetEndless(true);
    knob.SetMaximum(1e11);
    knob.SetPosition(120);
    const QImage image = knob.grab().toImage();
    const QPointF dot = PointOnFace(FaceRect(QRectF(knob.rect())), 0, 0.98 * 0.74);
    EXPECT_GT(image.pixelColor(dot.toPoint()).lightness(), 200);
}

// The body is drawn once and reused while only the pointer moves; a new size or the disabled
// look draws it again. On a panel that fills its background the knob paints every pixel
// itself, in the panel's colour, so the panel is not repainted under a turning knob.
TEST(RotaryKnobBody, IsDrawnOnceAndTheKnobCoversItsPanel) {
    QWidget panel;
    panel.resize(100, 100);
    QPalette colours = panel.palette();
    colours.setColor(QPalette::Window, QColor(10, 120, 30));
    panel.setPalette(colours);
    panel.setAutoFillBackground(true);
    auto* knob = new RotaryKnob(&panel);
    knob->SetEndless(true);
    knob->SetMinimum(-1e6);
    knob->SetMaximum(1e6);
    knob->setGeometry(10, 10, 60, 60);

    for (int turn = 0; turn < 5; ++turn) {
        knob->SetPosition(turn * 7.0);
        knob->grab();
    }
    EXPECT_EQ(knob->BodyDrawCount(), 1);
    EXPECT_TRUE(knob->testAttribute(Qt::WA_OpaquePaintEvent));
    EXPECT_EQ(knob->grab().toImage().pixelColor(1, 1), QColor(10, 120, 30));

    knob->resize(50, 50);
    knob->grab();
    knob->setEnabled(false);
    knob->grab();
    knob->grab();
    EXPECT_EQ(knob->BodyDrawCount(), 3);
}

TEST(RotaryKnobBody, StaysTransparentOverAPictureItCannotRepaint) {
    QWidget picture;
    picture.setAttribute(Qt::WA_OpaquePaintEvent);
    QWidget holder(&picture);
    auto* knob = new RotaryKnob(&holder);
    knob->resize(40, 40);
    knob->grab();
    EXPECT_FALSE(knob->testAttribute(Qt::WA_OpaquePaintEvent));
}

}  // namespace
