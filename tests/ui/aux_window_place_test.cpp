#include "ui/aux_window_place.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

namespace {

const QRect kScreen(0, 0, 1280, 1024);
const QRect kMain(0, 0, 920, 460);

struct PlaceCase {
    const char* name;
    QSize size;
    QRect main;
    QList<QRect> others;
    std::optional<QPoint> chosen;
    QPoint expected;
    bool clear = true;  // covers no window
};

void PrintTo(const PlaceCase& c, std::ostream* os) { *os << c.name; }

class Placement : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(Placement, BesideTheMainWindowOnTheScreenAndClearOfTheOthers) {
    const auto& c = GetParam();
    const QPoint at = PlaceBeside({c.size, kScreen, c.main, c.others, c.chosen, {}, {}}).topLeft();
    EXPECT_EQ(at, c.expected);
    const QRect r(at, c.size);
    EXPECT_TRUE(kScreen.contains(r));
    if (c.clear) {
        EXPECT_FALSE(r.intersects(c.main));
        for (const QRect& o : c.others) EXPECT_FALSE(r.intersects(o)) << o.x() << "," << o.y();
    }
}

constexpr int g = kWindowGap;

// For the place pulled back, 1280 - 200 = 1080 and 1024 - 100 = 924.
INSTANTIATE_TEST_SUITE_P(
    Windows, Placement,
    ::testing::Values(
        PlaceCase{"SmallGoesRightLevelWithTheTop", {160, 150}, kMain, {}, {}, {920 + g, 0}},
        PlaceCase{"NextOneRightBelowTheFirst", {300, 200}, kMain, {{920 + g, 0, 160, 150}}, {}, {920 + g, 150 + g}},
        PlaceCase{"TooWideForTheRightGoesBelow", {600, 400}, kMain, {}, {}, {0, 460 + g}},
        PlaceCase{"BelowPastAWindowAlreadyThere",
                  {300, 200},
                  {0, 0, 1200, 460},
                  {{0, 468, 400, 300}},
                  {},
                  {400 + g, 460 + g}},
        PlaceCase{"MainAtTheRightEdgeGoesLeft", {300, 600}, {700, 100, 580, 500}, {}, {}, {700 - g - 300, 100}},
        PlaceCase{"MainAtTheBottomGoesAbove", {1000, 300}, {100, 600, 1000, 424}, {}, {}, {100, 600 - g - 300}},
        PlaceCase{"OperatorsPlaceWinsEvenOverThePanel", {200, 100}, kMain, {}, QPoint(50, 60), {50, 60}, false},
        PlaceCase{"OperatorsPlaceOffTheScreenIsPulledBack", {200, 100}, kMain, {}, QPoint(1250, 1100), {1080, 924}},
        // The main window fills the screen: the least covered place, still on the screen.
        PlaceCase{"NoRoomAnywhereStaysOnTheScreen", {200, 100}, kScreen, {}, {}, {1080, 0}, false}),
    [](const auto& info) { return std::string(info.param.name); });

// A 1024x768 screen with the panel (914x444 with its frame) at its top left: Help and Options
// are bigger than the room below it. Made smaller they stand clear of it; they used to be
// pushed onto the screen over the panel.
TEST(PlacementOnASmallScreen, AWindowThatMayShrinkTakesTheRoomBelowThePanel) {
    const QRect screen(0, 0, 1024, 768), main(6, 6, 914, 444);
    for (const QSize size : {QSize(722, 661), QSize(969, 594)}) {
        WindowPlacement p{size, screen, main, {}, {}, {}, QSize(362, 262)};
        const QRect r = PlaceBeside(p);
        EXPECT_TRUE(screen.contains(r)) << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
        EXPECT_FALSE(r.intersects(main)) << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
        EXPECT_GE(r.width(), 362);
        EXPECT_GE(r.height(), 262);
        EXPECT_EQ(r.width(), std::min(size.width(), 1024)) << "as wide as it can be";
        // A window of one size is not shrunk: it goes where it covers least.
        p.minSize = QSize();
        EXPECT_EQ(PlaceBeside(p).size(), size);
    }
}

// With no clear place, a window covers the least of the main window's controls: here the
// main window fills the screen and only its middle band holds none.
TEST(PlacementOnASmallScreen, NoRoomCoversNoControlWhereThereIsABandFreeOfThem) {
    const QRect screen(0, 0, 1024, 768), main(0, 0, 1024, 768);
    const QList<QRect> controls{{0, 20, 1024, 300}, {0, 560, 1024, 200}, {0, 330, 200, 220}};
    const QRect r = PlaceBeside({QSize(300, 200), screen, main, {}, {}, controls, {}});
    EXPECT_TRUE(screen.contains(r));
    for (const QRect& c : controls) EXPECT_FALSE(r.intersects(c)) << r.x() << "," << r.y();
}

}  // namespace
