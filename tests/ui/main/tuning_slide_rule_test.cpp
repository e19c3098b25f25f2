#include "ui/widgets/slide_rule.h"

#include "ui/widgets_test_support.h"

#include <QImage>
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
