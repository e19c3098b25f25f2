// The pictures the slide rule and the passband picture keep are at the screen's pixels: on a
// scaled screen (QT_SCALE_FACTOR 1.25 to 2) they were drawn at one pixel per widget pixel and
// enlarged, which blurred their small labels ("7.30" read "7.3D"). The ctest run
// "widgets_at_scale_2" runs these cases at scale 2.
#include "ui/widgets/passband_picture.h"
#include "ui/widgets/slide_rule.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

// A picture enlarged from one pixel per widget pixel has every block of ratio x ratio screen
// pixels in one colour; one drawn at the screen's pixels has edges inside the blocks.
bool HasDetailFinerThanAWidgetPixel(const QPixmap& picture, int ratio) {
    const QImage image = picture.toImage();
    for (int y = 0; y + ratio <= image.height(); y += ratio)
        for (int x = 0; x + ratio <= image.width(); x += ratio)
            for (int dy = 0; dy < ratio; ++dy)
                for (int dx = 0; dx < ratio; ++dx)
                    if (image.pixel(x + dx, y + dy) != image.pixel(x, y)) return true;
    return false;
}

void ExpectAtTheScreensPixels(const QWidget& widget, const QPixmap& picture) {
    const qreal ratio = widget.devicePixelRatioF();
    EXPECT_EQ(picture.devicePixelRatio(), ratio);
    EXPECT_EQ(picture.size(), widget.size() * ratio);
    EXPECT_EQ(picture.deviceIndependentSize(), QSizeF(widget.size()));
    if (ratio >= 2) {
        EXPECT_TRUE(HasDetailFinerThanAWidgetPixel(picture, int(ratio)));
    }
}

TEST(PaintedAtScale, TheSlideRuleAndItsLabels) {
    SlideRule rule;
    rule.UpdateScale(7.3, 0, false);
    ExpectAtTheScreensPixels(rule, rule.Picture());
}

TEST(PaintedAtScale, ThePassbandPictureAndItsTexts) {
    PassbandPicture pbs;
    pbs.DrawPBS(1005, -600, -1, 2400);
    ExpectAtTheScreensPixels(pbs, pbs.Picture());
}

TEST(PaintedAtScale, TheScaleIsThatOfTheScreen) {
    // Run at scale 2 by ctest (widgets_at_scale_2); a run without the variable is at 1.
    const double asked = qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1")).toDouble();
    SlideRule rule;
    EXPECT_DOUBLE_EQ(rule.devicePixelRatioF(), asked);
}

}  // namespace
