/*
 * Tests the meter in two layers: first the pure geometry that turns a value and an area into
 * angles and points, then the widget that stores three needles and paints them. The widget tests
 * reuse the geometry functions to find the pixels they inspect, so a change to the layout moves
 * the expected places along with the drawing. Repaints are counted separately, because a needle
 * value may change without a paint.
 */
#include "ui/widgets/analog_meter.h"

#include "ui/widgets_test_support.h"

#include <QImage>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <limits>

namespace {

using namespace MeterGeometry;

TEST(MeterGeometry, NeedleAngleSpansTheScaleAndClamps) {
    struct Case {
        double value, angle;
    };
    // The scale 0 to 10 covers 90 degrees with 5 upright, which gives (value - 5) * 9: for 2.5
    // that is -22.5. Values outside the scale stop at its ends, and NaN rests at the zero end.
    const Case cases[] = {
        {0, -45},  {5, 0},   {10, 45},    {2.5, -22.5},
        {-1, -45}, {11, 45}, {1e300, 45}, {std::numeric_limits<double>::quiet_NaN(), -45},
    };
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(NeedleAngle(c.value), c.angle) << c.value;
}

class MeterLayout : public ::testing::TestWithParam<QSizeF> {};

// Runs once for each area size in the list below, among them very flat and very tall ones, so the
// face must hold the whole sweep at any of these proportions.
TEST_P(MeterLayout, NeedleEndsStayOnTheFaceAndSweepLeftToRight) {
    const QRectF area(QPointF(0, 0), GetParam());
    const QRectF face = FaceRect(area);
    const QPointF pivot = Pivot(area);
    EXPECT_TRUE(face.contains(pivot));
    // Far left of any face, so the first needle end passes the left-to-right check.
    double previousX = -1e9;
    // Steps of 0.5 are exact in binary, so the loop does reach 10.
    for (double value = 0; value <= 10; value += 0.5) {
        const QPointF end = NeedleEnd(area, value);
        EXPECT_TRUE(face.contains(end)) << value;
        EXPECT_LT(end.y(), pivot.y()) << value;
        EXPECT_GT(end.x(), previousX) << value;
        previousX = end.x();
        // The scale is symmetric about the upright needle at 5.
        const QPointF mirror = NeedleEnd(area, 10 - value);
        EXPECT_NEAR(end.x() - pivot.x(), pivot.x() - mirror.x(), 1e-9);
        EXPECT_NEAR(end.y(), mirror.y(), 1e-9);
    }
    EXPECT_NEAR(NeedleEnd(area, 5).x(), pivot.x(), 1e-9);
    // The labels above the arc fit inside the face too.
    EXPECT_GE(PointAt(area, 5, 1.0).y() - 1.4 * LabelPixelSize(area), face.top());
}

INSTANTIATE_TEST_SUITE_P(Sizes, MeterLayout,
                         ::testing::Values(QSizeF(150, 84), QSizeF(60, 36), QSizeF(300, 80), QSizeF(90, 200)),
                         [](const ::testing::TestParamInfo<QSizeF>& info) {
                             // Test names may hold only letters, digits and underscores, which
                             // gives W150H84 for the first size. A fractional size would put a dot
                             // in the name.
                             return QString("W%1H%2").arg(info.param.width()).arg(info.param.height()).toStdString();
                         });

TEST(AnalogMeter, NeedlesAreClampedAndBadIndexesIgnored) {
    AnalogMeter meter;
    meter.SetNeedle(0, 15);
    meter.SetNeedle(1, -2);
    meter.SetNeedle(2, 7.5);
    // Valid indexes are 0 to 2. Writing to another one changes nothing, and reading gives 0 or an
    // invalid colour.
    meter.SetNeedle(3, 4);
    meter.SetNeedle(-1, 4);
    meter.SetNeedleColor(7, Qt::red);
    EXPECT_EQ(meter.Needle(0), 10);
    EXPECT_EQ(meter.Needle(1), 0);
    EXPECT_EQ(meter.Needle(2), 7.5);
    EXPECT_EQ(meter.Needle(3), 0);
    EXPECT_FALSE(meter.NeedleColor(-1).isValid());
}

TEST(AnalogMeter, RepaintsOnlyWhenANeedleMovesVisibly) {
    AnalogMeter meter;
    meter.resize(150, 84);
    meter.SetNeedle(0, 5);
    PaintCounter paints(&meter);

    // At 9 degrees a unit this turns the needle by only 0.0009 degrees, too little to see. The
    // exact value is still stored, as the read below shows.
    meter.SetNeedle(0, 5.0001);
    meter.SetNeedle(1, 0);
    meter.SetNeedle(2, -3);  // clamps to the 0 it already shows
    EXPECT_EQ(paints.Flush(), 0);
    EXPECT_EQ(meter.Needle(0), 5.0001);

    meter.SetNeedle(0, 7);
    EXPECT_GE(paints.Flush(), 1);
    meter.SetFaceColor(QColor(0xC0, 0xC0, 0xC0));
    EXPECT_GE(paints.Flush(), 1);
}

TEST(AnalogMeter, PaintsFaceColourAndNeedle) {
    AnalogMeter meter;
    meter.resize(150, 84);
    meter.SetCaption("Relative Strength");
    const QColor grey(0xC0, 0xC0, 0xC0), needle(0, 0, 255);
    meter.SetFaceColor(grey);
    meter.SetNeedleColor(0, needle);
    meter.SetNeedle(0, 5);
    const QImage image = meter.grab().toImage();

    const QRectF area(meter.rect());
    const QRectF face = FaceRect(area);
    // Two pixels in from the bottom left corner, clear of the face's edge, the needle and the
    // caption.
    EXPECT_EQ(image.pixelColor(QPoint(int(face.left()) + 2, int(face.bottom()) - 2)), grey);
    // Upright needle, well above the caption and below the ticks.
    const QPointF onNeedle = PointAt(area, 5, 0.75);
    EXPECT_EQ(image.pixelColor(onNeedle.toPoint()), needle);
}

TEST(AnalogMeter, ReportsMouseForToolTips) {
    AnalogMeter meter;
    meter.resize(150, 84);
    QSignalSpy moved(&meter, &AnalogMeter::mouseMoved);
    SendMouse(&meter, QEvent::MouseMove, Qt::NoButton, QPoint(20, 30));
    ASSERT_EQ(moved.count(), 1);
    EXPECT_EQ(moved[0][0].toPoint(), QPoint(20, 30));
}

}  // namespace
