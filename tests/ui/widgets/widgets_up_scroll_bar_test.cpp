/*
 * Drives a vertical scroll bar on which up means more, through its arrows, the keyboard and the
 * wheel, and checks the value after each move. CentreOf asks the style where an arrow or the
 * handle lies, so the clicks hit the right part under whichever style is in use. The steps build
 * on each other, each starting from the value the last one left.
 */
#include "ui/widgets/up_scroll_bar.h"

#include <QStyle>
#include <QStyleOptionSlider>
#include <QWheelEvent>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace {

QPoint CentreOf(UpScrollBar& bar, QStyle::SubControl part) {
    QStyleOptionSlider option;
    option.initFrom(&bar);
    option.orientation = Qt::Vertical;
    option.minimum = bar.minimum();
    option.maximum = bar.maximum();
    option.sliderPosition = bar.sliderPosition();
    option.sliderValue = bar.value();
    option.singleStep = bar.singleStep();
    option.pageStep = bar.pageStep();
    // The style needs this to place the handle; without it the position would be worked out for a
    // bar with its minimum at the top.
    option.upsideDown = bar.invertedAppearance();
    return bar.style()->subControlRect(QStyle::CC_ScrollBar, &option, part, &bar).center();
}

// Every way of moving it goes the way it points; the handle stands at the top for the highest.
TEST(UpScrollBar, EveryMoveGoesTheWayItPoints) {
    UpScrollBar bar;
    bar.setRange(1, 64);
    bar.resize(18, 120);
    bar.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&bar));
    bar.setValue(10);

    QTest::mouseClick(&bar, Qt::LeftButton, {}, CentreOf(bar, QStyle::SC_ScrollBarSubLine));
    EXPECT_EQ(bar.value(), 11) << "the up arrow";
    QTest::mouseClick(&bar, Qt::LeftButton, {}, CentreOf(bar, QStyle::SC_ScrollBarAddLine));
    EXPECT_EQ(bar.value(), 10) << "the down arrow";
    QTest::keyClick(&bar, Qt::Key_Up);
    EXPECT_EQ(bar.value(), 11) << "Up";
    QTest::keyClick(&bar, Qt::Key_Down);
    EXPECT_EQ(bar.value(), 10) << "Down";
    // An angle delta of 120 is one notch away from the user. How many lines a notch scrolls is a
    // system setting, so only a rise is expected.
    QWheelEvent away(QPointF(9, 60), bar.mapToGlobal(QPointF(9, 60)), {}, QPoint(0, 120), Qt::NoButton, {},
                     Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&bar, &away);
    EXPECT_GT(bar.value(), 10) << "the wheel turned away";

    // At the maximum of 64 another step up must change nothing, and the next step down must give
    // 63 at once.
    bar.setValue(64);
    QTest::mouseClick(&bar, Qt::LeftButton, {}, CentreOf(bar, QStyle::SC_ScrollBarSubLine));
    EXPECT_EQ(bar.value(), 64) << "the up arrow at the top";
    QTest::mouseClick(&bar, Qt::LeftButton, {}, CentreOf(bar, QStyle::SC_ScrollBarAddLine));
    EXPECT_EQ(bar.value(), 63) << "the down arrow from the top";
    // At 63 of 64 the handle's centre must lie above the middle, y below 60.
    EXPECT_LT(CentreOf(bar, QStyle::SC_ScrollBarSlider).y(), bar.height() / 2);
}

}  // namespace
