#include "ui/secondary_windows.h"

#include <QCoreApplication>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// The test platform frames a window by two pixels that the widget itself never learns of: the
// windows here go without, so that a move and the frame's place agree as on a real desktop.
QWidget* Unframed() { return new QWidget(nullptr, Qt::FramelessWindowHint); }

// A small window kept by its keys, for the owner beside a main window.
SecondaryWindows::Registration Small(double& top, double& left, StoredPosition stored) {
    return {"FrmTest",
            [] {
                auto* w = Unframed();
                w->resize(120, 80);
                return w;
            },
            &top,
            &left,
            {},
            std::move(stored)};
}

// Shown and framed: the window's idea of its frame follows the platform's on the event loop.
QWidget* Shown(SecondaryWindows& windows, const QString& name) {
    QWidget* w = windows.Show(name);
    QCoreApplication::processEvents();
    return w;
}

struct Owner : ::testing::Test {
    Owner() : windows(15, 15) {
        windows.Register({"FrmTest",
                          [this] {
                              ++created;
                              auto* w = Unframed();
                              w->resize(120, 80);  // the screen has room for it where its keys say
                              return w;
                          },
                          &top,
                          &left,
                          [this] { return onTop; },
                          {}});
    }
    SecondaryWindows windows;
    double top = 1500, left = 3000;
    bool onTop = true;
    int created = 0;
};

TEST_F(Owner, CreatesOncePlacesFromTwipsAndStoresThePositionOnClose) {
    QWidget* w = Shown(windows, "FrmTest");
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->pos(), QPoint(200, 100));
    EXPECT_TRUE(w->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(w->testAttribute(Qt::WA_AlwaysShowToolTips));
    EXPECT_EQ(windows.Show("FrmTest"), w);
    EXPECT_EQ(created, 1);

    w->move(40, 60);
    windows.Close("FrmTest");
    EXPECT_FALSE(windows.IsShown("FrmTest"));
    EXPECT_DOUBLE_EQ(left, 600);
    EXPECT_DOUBLE_EQ(top, 900);
    // Shown again it is the same window, where the operator left it.
    EXPECT_EQ(Shown(windows, "FrmTest"), w);
    EXPECT_EQ(w->pos(), QPoint(40, 60));
    EXPECT_EQ(created, 1);
}

TEST_F(Owner, JunkPositionsLeaveTheWindowWhereItIsAndCloseAllClosesEveryWindow) {
    top = 1e308;
    onTop = false;
    QWidget* w = Shown(windows, "FrmTest");
    EXPECT_LT(std::abs(w->pos().y()), 32000);
    EXPECT_FALSE(w->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(windows.Show("NoSuchWindow"), nullptr);
    windows.CloseAll();
    EXPECT_FALSE(w->isVisible());
}

// With a main window the window opens beside it; a window left where it was put forgets that
// place when it closes (the next opening places it afresh), one the operator moved keeps the
// operator's place, and keys the operator set before win from the start.
TEST(OwnerBesideMain, OpensBesideTheMainWindowUnlessTheOperatorPlacedIt) {
    QWidget main(nullptr, Qt::FramelessWindowHint);
    main.setGeometry(0, 0, 400, 300);
    main.show();
    SecondaryWindows windows(15, 15);
    windows.SetMainWindow(&main);
    double top = 1500, left = 3000;  // 100, 200 px: over the main window
    bool byOperator = false;
    int forgotten = 0;
    windows.Register(Small(top, left, StoredPosition{[&] { return byOperator; }, [&] { ++forgotten; }}));
    QWidget* w = Shown(windows, "FrmTest");
    const QRect mainFrame = main.frameGeometry();
    EXPECT_FALSE(w->frameGeometry().intersects(mainFrame));
    EXPECT_EQ(w->pos().x(), mainFrame.right() + 1 + kWindowGap);
    windows.Close("FrmTest");
    EXPECT_EQ(forgotten, 1);

    Shown(windows, "FrmTest");
    w->move(50, 40);  // the operator drags it over the panel
    windows.Close("FrmTest");
    EXPECT_EQ(forgotten, 1);
    Shown(windows, "FrmTest");
    EXPECT_EQ(w->pos(), QPoint(50, 40));
    windows.Close("FrmTest");

    // Keys of the operator's from an earlier run.
    SecondaryWindows next(15, 15);
    next.SetMainWindow(&main);
    byOperator = true;
    top = 600;
    left = 750;
    next.Register(
        {"FrmTest", [] { return Unframed(); }, &top, &left, {}, StoredPosition{[&] { return byOperator; }, {}}});
    EXPECT_EQ(Shown(next, "FrmTest")->pos(), QPoint(50, 40));
}

}  // namespace

namespace {

// The panel growing downward (its list shown) over a window placed below it puts that window
// beside it again, instead of over the list (or, stacked under the panel, out of sight).
TEST(OwnerBesideMain, APanelGrowingOverAWindowPutsItBesideAgain) {
    QWidget main(nullptr, Qt::FramelessWindowHint);
    main.setGeometry(0, 0, 400, 300);
    main.show();
    SecondaryWindows windows(15, 15);
    windows.SetMainWindow(&main);
    double top = 320 * 15, left = 0;  // just below the panel, where the operator put it
    windows.Register(Small(top, left, StoredPosition{[] { return true; }, {}}));
    QWidget* w = Shown(windows, "FrmTest");
    ASSERT_FALSE(w->frameGeometry().intersects(main.frameGeometry()));
    main.resize(400, 500);
    QCoreApplication::processEvents();
    EXPECT_FALSE(w->frameGeometry().intersects(main.frameGeometry()))
        << w->frameGeometry().y() << " under a panel reaching " << main.frameGeometry().bottom();
    EXPECT_TRUE(w->isVisible());
}

}  // namespace
