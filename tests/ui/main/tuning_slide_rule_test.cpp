#include "ui/widgets/slide_rule.h"

#include "controls/slide_rule.h"
#include "ui/widgets_test_support.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

bool AnyInRect(const QImage& image, const QRect& rect, const QColor& colour) {
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            if (image.pixelColor(x, y) == colour) return true;
    return false;
}

TEST(SlideRuleWidget, DrawsNeedleTicksAndLabelsAroundTheFrequency) {
    SlideRule slide;
    EXPECT_EQ(slide.size(), QSize(401, 19));
    EXPECT_EQ(slide.CenterX(), 200);
    slide.UpdateScale(9.583, 0.005, true);
    const QImage image = slide.Picture().toImage();
    EXPECT_EQ(image.pixelColor(200, 10), SlideRule::kNeedleColor);
    EXPECT_EQ(image.pixelColor(197, 12), SlideRule::kTickColor);     // 9580 kHz
    EXPECT_EQ(image.pixelColor(117, 10), SlideRule::kTickColor);     // 9500 kHz, a major tick
    EXPECT_EQ(image.pixelColor(195, 12), QColor(Qt::black));         // between ticks
    EXPECT_TRUE(AnyInRect(image, QRect(107, 0, 24, 9), Qt::white));  // the "9500" label
    EXPECT_FALSE(AnyInRect(image, QRect(140, 0, 40, 9), Qt::white));
}

TEST(SlideRuleWidget, KeepsTheOldScaleBelowTheLowestFrequency) {
    SlideRule slide;
    slide.UpdateScale(9.583, 0.005, false);
    const QImage before = slide.Picture().toImage();
    slide.UpdateScale(0.001, 0.005, false);
    EXPECT_EQ(slide.Picture().toImage(), before);
    slide.UpdateScale(9.584, 0.005, false);
    EXPECT_NE(slide.Picture().toImage(), before);
}

// A step finer than a kHz leaves the scale's picture as it is, and draws nothing.
TEST(SlideRuleWidget, DrawsOnlyWhenItsWholeKilohertzOrUnitChanges) {
    SlideRule scale;
    scale.UpdateScale(9.5831, 0.005, true);
    const int draws = scale.DrawCount();
    const QImage before = scale.Picture().toImage();
    scale.UpdateScale(9.5834, 0.005, true);
    EXPECT_EQ(scale.DrawCount(), draws);
    scale.UpdateScale(9.5834, 0.005, false);
    EXPECT_EQ(scale.DrawCount(), draws + 1);
    scale.UpdateScale(9.5831, 0.005, true);
    EXPECT_EQ(scale.Picture().toImage(), before);
}

// The scale straight from its geometry, every tick a line of its own: what the widget's
// copied windows of one strip of ticks must equal.
QImage PlainScale(SlideRule& slide, double freqMHz, bool khz) {
    QPixmap picture(slide.Picture().size());
    picture.fill(Qt::black);
    const auto d = ScaleGeometry::UpdateScale(freqMHz, 0.005, khz, picture.width(), picture.height());
    QPainter painter(&picture);
    painter.setPen(SlideRule::kTickColor);
    for (int x : d->minorTicks) painter.drawLine(x, d->minorTop, x, d->minorBottom);
    for (int x : d->majorTicks) painter.drawLine(x, d->majorTop, x, d->majorBottom);
    painter.setPen(SlideRule::kNeedleColor);
    painter.drawLine(d->needleX, d->needleTop, d->needleX, d->needleBottom);
    // The label pictures are the widget's: taking them from a fresh scale at this frequency.
    SlideRule fresh;
    fresh.UpdateScale(freqMHz, 0.005, khz);
    const QImage labels = fresh.Picture().toImage();
    QImage image = picture.toImage();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (labels.pixelColor(x, y) == Qt::white) image.setPixelColor(x, y, Qt::white);
    return image;
}

// Every offset within 100 kHz and within 50 (the ticks' period), in both units, reached by a
// run of moves up and down as a held knob makes them: the window copied from the strip of ticks
// is the scale's own drawing, tick for tick, wherever the last picture was.
TEST(SlideRuleWidget, EachKilohertzDrawsTheScalesOwnPictureWhereverItCameFrom) {
    SlideRule slide;
    for (const bool khz : {true, false}) {
        for (int64_t k = 9499; k <= 9601; k += 7) {
            for (const int64_t from : {k - 1, k + 13, k - 250}) {
                slide.UpdateScale(from / 1000.0, 0.005, khz);
                slide.UpdateScale(k / 1000.0, 0.005, khz);
                ASSERT_EQ(slide.Picture().toImage(), PlainScale(slide, k / 1000.0, khz))
                    << k << " kHz after " << from << (khz ? " kHz" : " MHz");
            }
        }
    }
}

TEST(SlideRuleWidget, ReportsPressesButNotTheSecondPressOfADoubleClick) {
    SlideRule slide;
    QSignalSpy pressed(&slide, &SlideRule::pressed);
    SendMouse(&slide, QEvent::MouseButtonPress, Qt::RightButton, QPoint(188, 5), Qt::RightButton);
    SendMouse(&slide, QEvent::MouseButtonRelease, Qt::RightButton, QPoint(188, 5));
    SendMouse(&slide, QEvent::MouseButtonDblClick, Qt::RightButton, QPoint(188, 5), Qt::RightButton);
    ASSERT_EQ(pressed.count(), 1);
    EXPECT_EQ(pressed[0][0].value<Qt::MouseButton>(), Qt::RightButton);
    EXPECT_DOUBLE_EQ(pressed[0][1].toDouble(), 188);
}

}  // namespace
