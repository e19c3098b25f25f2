#include "ui/widgets/passband_picture.h"

#include "ui/widgets/bgr_color.h"
#include "ui/widgets_test_support.h"

#include <QImage>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

// Whether any pixel of column x between rows y0 and y1 has the colour.
bool ColumnHas(const QImage& image, int x, int y0, int y1, const QColor& colour) {
    for (int y = y0; y <= y1; ++y)
        if (image.pixelColor(x, y) == colour) return true;
    return false;
}

TEST(PassbandPictureWidget, DrawsTheGridAndPassbandInTheSettingsColours) {
    PassbandPicture pbs;
    EXPECT_EQ(pbs.size(), QSize(122, 49));
    const QColor fore = FromBgr(0x0000FF);       // red
    const QColor bandwidth = FromBgr(0xFF0000);  // blue
    pbs.SetColors(fore, bandwidth);
    // 2400 Hz wide, shifted to 1005 twips (67 px): the top runs from 822 to 1188 twips.
    pbs.DrawPBS(1005, -600, -1, 2400);
    const QImage image = pbs.Picture().toImage();
    EXPECT_TRUE(ColumnHas(image, 61, 15, 40, fore));      // the fixed centre line
    EXPECT_TRUE(ColumnHas(image, 67, 15, 40, fore));      // the passband's own centre
    EXPECT_TRUE(ColumnHas(image, 72, 2, 5, bandwidth));   // its top
    EXPECT_FALSE(ColumnHas(image, 50, 2, 5, bandwidth));  // left of the passband
    EXPECT_TRUE(ColumnHas(image, 30, 0, 48, fore));       // a grid line crosses every column
    EXPECT_EQ(image.pixelColor(100, 28), QColor(Qt::black));
}

TEST(PassbandPictureWidget, KeepsItsPictureAcrossRepaints) {
    PassbandPicture pbs;
    pbs.DrawPBS(915, 0, 1, 6000);
    const QImage drawn = pbs.Picture().toImage();
    pbs.show();
    pbs.repaint();
    EXPECT_EQ(pbs.grab().toImage().convertToFormat(drawn.format()), drawn);
    // A redraw clears what was there: a narrow filter leaves the wide flanks' pixels black.
    pbs.DrawPBS(915, 0, 1, 300);
    EXPECT_NE(pbs.Picture().toImage(), drawn);
}

TEST(PassbandPictureWidget, ReportsTheMouseInTwips) {
    PassbandPicture pbs;
    pbs.SetTwipsPerPixel(12, 12);
    EXPECT_EQ(pbs.size(), QSize(153, 61));
    QSignalSpy pressed(&pbs, &PassbandPicture::pressed);
    QSignalSpy moved(&pbs, &PassbandPicture::moved);
    QSignalSpy released(&pbs, &PassbandPicture::released);
    QSignalSpy doubled(&pbs, &PassbandPicture::doubleClicked);
    SendMouse(&pbs, QEvent::MouseButtonPress, Qt::LeftButton, QPoint(80, 10), Qt::LeftButton);
    SendMouse(&pbs, QEvent::MouseMove, Qt::NoButton, QPoint(84, 10), Qt::LeftButton);
    SendMouse(&pbs, QEvent::MouseButtonRelease, Qt::LeftButton, QPoint(84, 10));
    SendMouse(&pbs, QEvent::MouseButtonDblClick, Qt::LeftButton, QPoint(84, 10), Qt::LeftButton);
    ASSERT_EQ(pressed.count(), 1);
    EXPECT_EQ(pressed[0][0].value<Qt::MouseButton>(), Qt::LeftButton);
    EXPECT_DOUBLE_EQ(pressed[0][1].toDouble(), 960);
    ASSERT_EQ(moved.count(), 1);
    EXPECT_DOUBLE_EQ(moved[0][0].toDouble(), 1008);
    EXPECT_EQ(released.count(), 1);
    ASSERT_EQ(doubled.count(), 1);
    EXPECT_DOUBLE_EQ(doubled[0][0].toDouble(), 1008);
}

}  // namespace
