#include "ui/secondary_windows.h"

#include <QWidget>
#include <gtest/gtest.h>

namespace {

struct Owner : ::testing::Test {
    Owner() : windows(15, 15) {
        windows.Register({"FrmTest",
                          [this] {
                              ++created;
                              return new QWidget;
                          },
                          &top, &left, [this] { return onTop; }, {}});
    }
    SecondaryWindows windows;
    double top = 1500, left = 3000;
    bool onTop = true;
    int created = 0;
};

TEST_F(Owner, CreatesOncePlacesFromTwipsAndStoresThePositionOnClose) {
    QWidget* w = windows.Show("FrmTest");
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->pos(), QPoint(200, 100));
    EXPECT_TRUE(w->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(windows.Show("FrmTest"), w);
    EXPECT_EQ(created, 1);

    w->move(40, 60);
    windows.Close("FrmTest");
    EXPECT_FALSE(windows.IsShown("FrmTest"));
    EXPECT_DOUBLE_EQ(left, 600);
    EXPECT_DOUBLE_EQ(top, 900);
    // Shown again it is the same window, where the operator left it.
    EXPECT_EQ(windows.Show("FrmTest"), w);
    EXPECT_EQ(created, 1);
}

TEST_F(Owner, JunkPositionsLeaveTheWindowWhereItIsAndCloseAllClosesEveryWindow) {
    top = 1e308;
    onTop = false;
    QWidget* w = windows.Show("FrmTest");
    EXPECT_LT(std::abs(w->pos().y()), 32000);
    EXPECT_FALSE(w->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(windows.Show("NoSuchWindow"), nullptr);
    windows.CloseAll();
    EXPECT_FALSE(w->isVisible());
}

}  // namespace
