/*
 * Checks the seven-segment digit at two levels. The geometry tests call the free functions in
 * SevenSegment directly: a value becomes a bit mask, and a box becomes seven polygons plus a
 * decimal point. The widget tests drive SevenSegmentDigit through its setters and mouse events,
 * then count paints or sample pixels of a grabbed image. The pixel test takes its sample points
 * from those same geometry functions, so it depends on the widget laying out its segments in its
 * full rect.
 */
#include "ui/widgets/seven_segment_digit.h"

#include "ui/widgets_test_support.h"

#include <QImage>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

using SevenSegment::SegmentPolygons;

// The order carries meaning: each value is both the index into the polygon array and the bit
// number in a mask. Digit 1 is 0x06, bits 1 and 2, so B and C.
enum Segment { A, B, C, D, E, F, G };

TEST(SevenSegmentGeometry, StandardDigitEncoding) {
    const quint8 expected[] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};
    for (int digit = 0; digit <= 9; ++digit) EXPECT_EQ(SevenSegment::MaskForDigit(digit), expected[digit]) << digit;
    // Values outside 0 to 9 give an empty mask, so a blank digit and not a wrapped or clamped one.
    for (int outside : {-1, 10, 255}) EXPECT_EQ(SevenSegment::MaskForDigit(outside), 0) << outside;
    // A raw mask keeps its segment bits; bit 7 belongs to the decimal point.
    EXPECT_EQ(SevenSegment::SegmentsShown(2, true), 0x02);
    EXPECT_EQ(SevenSegment::SegmentsShown(0xFF, true), 0x7F);
    // The same 2 read as a digit gives 0x5B, bits 0, 1, 3, 4 and 6: A, B, D, E and G.
    EXPECT_EQ(SevenSegment::SegmentsShown(2, false), 0x5B);
}

// Large, small, square, wide and tall digit boxes, with an offset origin.
class SegmentLayout : public ::testing::TestWithParam<QRectF> {};

TEST_P(SegmentLayout, SegmentsFitApartAndInPlace) {
    const QRectF box = GetParam();
    const auto segments = SegmentPolygons(box);
    const QRectF point = SevenSegment::DecimalPointRect(box);
    // The box grows by a billionth on each side so that floating-point rounding at an edge does
    // not count as sticking out.
    const QRectF inside = box.adjusted(-1e-9, -1e-9, 1e-9, 1e-9);
    for (int i = 0; i < SevenSegment::kSegmentCount; ++i) {
        // An empty polygon intersects nothing, so without this stop the checks for touching below
        // would pass for a segment that was never built.
        ASSERT_FALSE(segments[i].isEmpty()) << i;
        EXPECT_TRUE(inside.contains(segments[i].boundingRect())) << i;
        for (int j = i + 1; j < SevenSegment::kSegmentCount; ++j)
            EXPECT_FALSE(segments[i].intersects(segments[j])) << i << " touches " << j;
        EXPECT_FALSE(segments[i].intersects(QPolygonF(point))) << i << " touches the point";
    }
    EXPECT_TRUE(inside.contains(point));

    // Places are compared by the centres of bounding boxes, with y growing downwards, so "less
    // than" in y means higher up.
    auto centre = [&](Segment s) { return segments[s].boundingRect().center(); };
    EXPECT_LT(centre(A).y(), centre(G).y());
    EXPECT_LT(centre(G).y(), centre(D).y());
    EXPECT_LT(centre(B).y(), centre(C).y());
    EXPECT_LT(centre(F).x(), centre(B).x());
    EXPECT_LT(centre(E).x(), centre(C).x());
    // The digit leans forward: the top sits further right than the bottom.
    EXPECT_GT(centre(A).x(), centre(D).x());
    EXPECT_GT(point.left(), segments[C].boundingRect().center().x());
    EXPECT_GT(point.top(), centre(G).y());
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, SegmentLayout,
    ::testing::Values(QRectF(0, 0, 33, 40), QRectF(0, 0, 17, 17), QRectF(5, 7, 27, 27), QRectF(0, 0, 200, 60),
                      QRectF(0, 0, 20, 120)),
    [](const ::testing::TestParamInfo<QRectF>& info) {
        // GoogleTest accepts only letters, digits and underscores here and needs each name to be
        // unique. The whole, non-negative numbers meet that: the third box becomes At5x7Size27x27.
        // A fraction or a negative origin would bring in a dot or a minus sign.
        const QRectF& r = info.param;
        return QString("At%1x%2Size%3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
    });

TEST(SevenSegmentGeometry, TooSmallOrInvalidBoxesDrawNothing) {
    // A null box, one too small to hold segments, and one with negative width.
    for (const QRectF& box : {QRectF(), QRectF(0, 0, 2, 2), QRectF(0, 0, -10, 30)}) {
        for (const QPolygonF& segment : SegmentPolygons(box)) EXPECT_TRUE(segment.isEmpty());
        EXPECT_TRUE(SevenSegment::DecimalPointRect(box).isEmpty());
    }
}

TEST(SevenSegmentDigit, ReportsPressReleaseAndMoveWithTheButton) {
    SevenSegmentDigit digit;
    digit.resize(33, 40);
    QSignalSpy pressed(&digit, &SevenSegmentDigit::mousePressed);
    QSignalSpy released(&digit, &SevenSegmentDigit::mouseReleased);
    QSignalSpy moved(&digit, &SevenSegmentDigit::mouseMoved);

    QTest::mousePress(&digit, Qt::RightButton, {}, QPoint(10, 12));
    QTest::mouseRelease(&digit, Qt::RightButton, {}, QPoint(10, 12));
    // A click is a press followed by a release, so together with the right-button pair above each
    // spy ends with two entries, right first and left second.
    QTest::mouseClick(&digit, Qt::LeftButton);
    SendMouse(&digit, QEvent::MouseMove, Qt::NoButton, QPoint(3, 4));

    ASSERT_EQ(pressed.count(), 2);
    EXPECT_EQ(pressed[0][0].value<Qt::MouseButton>(), Qt::RightButton);
    EXPECT_EQ(pressed[0][1].toPoint(), QPoint(10, 12));
    EXPECT_EQ(pressed[1][0].value<Qt::MouseButton>(), Qt::LeftButton);
    ASSERT_EQ(released.count(), 2);
    EXPECT_EQ(released[0][0].value<Qt::MouseButton>(), Qt::RightButton);
    EXPECT_EQ(released[1][0].value<Qt::MouseButton>(), Qt::LeftButton);
    ASSERT_EQ(moved.count(), 1);
    EXPECT_EQ(moved[0][0].toPoint(), QPoint(3, 4));
}

TEST(SevenSegmentDigit, RepaintsOnlyWhenTheLitPatternChanges) {
    SevenSegmentDigit digit;
    digit.resize(33, 40);
    digit.SetValue(5);
    // Created after the first value is set: its constructor shows the widget and lets the pending
    // paints run before it starts counting, so the initial paint is not included.
    PaintCounter paints(&digit);

    // What the display refresh does every time the frequency is shown again.
    digit.SetValueIsMask(false);
    digit.SetValue(5);
    digit.SetShowDecimal(false);
    digit.SetLEDColorOn(digit.LEDColorOn());
    // Flush also resets the count, so each later expectation covers only the change made just
    // before it. Those ask for at least one paint, since the exact number is not the point.
    EXPECT_EQ(paints.Flush(), 0);

    digit.SetValue(2);
    EXPECT_GE(paints.Flush(), 1);
    digit.SetShowDecimal(true);
    EXPECT_GE(paints.Flush(), 1);
    digit.SetLEDColorOff(QColor(1, 2, 3));
    EXPECT_GE(paints.Flush(), 1);
}

TEST(SevenSegmentDigit, PaintsLitUnlitAndBackColours) {
    SevenSegmentDigit digit;
    digit.resize(66, 80);
    const QColor on(255, 0, 0), off(40, 0, 0), back(0, 0, 40);
    digit.SetLEDColorOn(on);
    digit.SetLEDColorOff(off);
    digit.SetBackColor(back);

    auto colourAt = [&](const QImage& image, QPointF at) { return image.pixelColor(at.toPoint()); };
    // Computed from the widget's own rect, so the sample points follow the size set above.
    const auto segments = SegmentPolygons(QRectF(digit.rect()));
    const QPointF pointCentre = SevenSegment::DecimalPointRect(QRectF(digit.rect())).center();

    digit.SetValue(1);
    digit.SetShowDecimal(true);
    QImage image = digit.grab().toImage();
    // The corner pixel lies outside the segments and shows the plain background.
    EXPECT_EQ(image.pixelColor(0, 0), back);
    for (int s = A; s <= G; ++s) {
        // Digit 1 has mask 0x06, so exactly B and C take the lit colour and the other five the
        // unlit one.
        const bool lit = s == B || s == C;
        EXPECT_EQ(colourAt(image, segments[s].boundingRect().center()), lit ? on : off) << s;
    }
    EXPECT_EQ(colourAt(image, pointCentre), on);

    // The keyboard-entry placeholder: mask 2 lights one bar and nothing else.
    digit.SetValue(2);
    digit.SetValueIsMask(true);
    digit.SetShowDecimal(false);
    // grab renders the widget afresh, so the new mask is in the image without showing the window
    // or running the event loop.
    image = digit.grab().toImage();
    for (int s = A; s <= G; ++s)
        EXPECT_EQ(colourAt(image, segments[s].boundingRect().center()), s == B ? on : off) << s;
    EXPECT_EQ(colourAt(image, pointCentre), off);
}

}  // namespace
