/*
 * Checks where PlaceBeside puts an auxiliary window, given its size, the screen, the main window,
 * the other open windows and a place the operator may have chosen. The table shows the order of
 * preference: right of the main window, then below, left and above, moving past windows already
 * there. A chosen place comes before these and is only pulled back onto the screen. The test body
 * compares the exact point and then checks the geometry separately.
 */
#include "ui/aux_window_place.h"

#include <gtest/gtest.h>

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
    const QPoint at = PlaceBeside({c.size, kScreen, c.main, c.others, c.chosen});
    EXPECT_EQ(at, c.expected);
    // The on-screen check holds for every row; the overlap checks are left out where clear is
    // false.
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

}  // namespace
