/*
 * Checks a tuning scale drawn at one pixel per kilohertz around a needle fixed in its middle.
 * UpdateScale turns a frequency into label and tick positions and PlaceLabels decides which labels
 * can be shown whole; both are tested without a receiver. The Slide fixture adds a receiver
 * standing at 9.583 MHz and a view that records what it is shown, so clicks and nudges are judged
 * by the digits and tuning commands they leave. Within one of those tests each move starts from
 * the frequency the move before it left.
 */
#include "controls/slide_rule.h"
#include "tuning_fixture.h"

namespace {

using namespace ScaleGeometry;

// Pixels run from 0 to 400, so the needle at 200 has 200 kHz on either side.
constexpr int kWidth = 401, kHeight = 19, kCentre = 200;

bool Has(const std::vector<int>& xs, int x) { return std::find(xs.begin(), xs.end(), x) != xs.end(); }

TEST(SlideScale, LabelsAndTicksAroundNinePointFiveEightThree) {
    // 9.583 MHz is 9583 kHz: the 100 kHz mark below it is 9500, 83 pixels left of the needle, and
    // r is the 3 kHz past the last round ten.
    const auto d = UpdateScale(9.583, 0.005, true, kWidth, kHeight);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->k, 9583);
    EXPECT_EQ(d->scaleBase, 9500);
    EXPECT_EQ(d->r, 3);
    EXPECT_EQ(d->scaleLabels, (std::array<QString, 5>{"9300", "9400", "9500", "9600", "9700"}));
    // The 9500 label stands 93 pixels left of the needle.
    EXPECT_EQ(d->labels[0].text, "9500");
    // 83 pixels from the needle to the 9500 mark, plus the 10 by which a label starts left of its
    // mark.
    EXPECT_DOUBLE_EQ(d->labels[0].x, kCentre - 93);
    EXPECT_EQ(d->labels[1].text, "9300");
    EXPECT_DOUBLE_EQ(d->labels[1].x, kCentre - 293);
    EXPECT_EQ(d->needleX, kCentre);
    EXPECT_EQ(d->needleBottom, kHeight - 2);
    // Minor ticks every 10 kHz through the round ten-kHz points, major ones every 50 kHz
    // from the 100 kHz mark.
    EXPECT_TRUE(Has(d->minorTicks, kCentre - 3));
    EXPECT_TRUE(Has(d->minorTicks, kCentre + 7));
    EXPECT_TRUE(Has(d->minorTicks, kCentre - 413));
    EXPECT_FALSE(Has(d->minorTicks, kCentre));
    // Offsets from -413 to +407 in tens: 820 / 10 + 1 = 83 ticks, some of them beyond the scale's
    // edges.
    EXPECT_EQ(d->minorTicks.size(), 83u);
    EXPECT_EQ(d->majorTicks.front(), kCentre - 83 - 200);
    EXPECT_EQ(d->majorTicks.back(), kCentre - 83 + 250);
    EXPECT_EQ(std::make_pair(d->majorTop, d->majorBottom), std::make_pair(kHeight - 10, kHeight - 7));

    const auto mhz = UpdateScale(9.583, 0.005, false, kWidth, kHeight);
    EXPECT_EQ(mhz->scaleLabels, (std::array<QString, 5>{"9.30", "9.40", "9.50", "9.60", "9.70"}));
}

TEST(SlideScale, NothingIsDrawnBelowTheLowestFrequency) {
    EXPECT_FALSE(UpdateScale(0.004, 0.005, true, kWidth, kHeight));
    // 50 kHz has 0 as its 100 kHz mark, so the leftmost label is a negative number and is still
    // produced.
    const auto low = UpdateScale(0.05, 0.005, true, kWidth, kHeight);
    ASSERT_TRUE(low);
    EXPECT_EQ(low->scaleLabels[0], "-200");
}

struct PlaceCase {
    const char* name;
    int m;                                              // the x of the centre label's 100 kHz mark
    double width;                                       // every label's drawn width
    std::vector<std::pair<double, const char*>> shown;  // left to right
};

class SlideLabels : public ::testing::TestWithParam<PlaceCase> {};

// Labels in UpdateScale's order (+0, -200, -100, +100, +200 kHz) on the 401-pixel scale.
TEST_P(SlideLabels, AreWholeByTheirMarksAndNeverOverprint) {
    const PlaceCase& c = GetParam();
    std::array<Label, 5> labels;
    const char* names[5] = {"C", "L2", "L1", "R1", "R2"};
    // The slot counts the array position while j gives the offset in hundreds of kHz, so slot 1
    // holds the mark 200 pixels left of the centre label's.
    for (int slot = 0; const int j : {0, -2, -1, 1, 2}) {
        labels[slot] = Label{c.m + 100.0 * j - kLabelToMark, QString::fromLatin1(names[slot])};
        ++slot;
    }
    std::array<double, 5> widths;
    widths.fill(c.width);
    auto placed = PlaceLabels(labels, widths, kWidth);
    // Sorted by x so that the comparison does not depend on the order in which PlaceLabels returns
    // the labels.
    std::sort(placed.begin(), placed.end(), [](const Label& a, const Label& b) { return a.x < b.x; });
    std::vector<std::pair<double, QString>> got;
    for (const Label& l : placed) got.emplace_back(l.x, l.text);
    std::vector<std::pair<double, QString>> want;
    for (const auto& [x, text] : c.shown) want.emplace_back(x, QString::fromLatin1(text));
    EXPECT_EQ(got, want);
}

// With the centre mark at 101, L1's mark is at 1 and its label would start at -9, so it is moved
// to 0, while L2's mark at -99 drops its label. At width 95 the moved L1 would cover 0 to 95 and
// run into C at 91, so L1 goes.
INSTANTIATE_TEST_SUITE_P(
    Cases, SlideLabels,
    ::testing::Values(
        PlaceCase{"MarkJustInsideTheLeftEdge", 101, 20, {{0, "L1"}, {91, "C"}, {191, "R1"}, {291, "R2"}}},
        PlaceCase{"MarkOffTheEdgeLeavesItsLabelOut", 150, 20, {{40, "L1"}, {140, "C"}, {240, "R1"}, {340, "R2"}}},
        PlaceCase{"BothEndsPulledIn", 200, 20, {{0, "L2"}, {90, "L1"}, {190, "C"}, {290, "R1"}, {381, "R2"}}},
        PlaceCase{"PulledInOverANeighbourIsLeftOut", 101, 95, {{91, "C"}, {191, "R1"}, {291, "R2"}}}),
    [](const ::testing::TestParamInfo<PlaceCase>& info) { return std::string(info.param.name); });

struct Slide : TuningFixture {
    Slide() : TuningFixture([](RadioStates& start) { StandAt(start, 9.583); }), slide(radio, ctx.cfg, kCentre) {
        slide.SetView(&view);
    }
    SlideRuleTuning slide;
};

TEST_F(Slide, ClickTunesOneKilohertzPerPixelAndSnapsToTheStep) {
    // Without the snap, 12 pixels left of the needle is exactly 12 kHz down, even off the step's
    // grid.
    ctx.cfg.SnapInScale = false;
    slide.Clicked(kCentre - 12);
    EXPECT_EQ(radio.State().FreqDigits, "09571000");
    EXPECT_EQ(Tunings(), QStringList({PlainTuning(9.571)}));

    ctx.cfg.SnapInScale = true;
    radio.SetStep(5000);
    // Back to the start, since a click counts from the current frequency: 9571 kHz then snaps to
    // 9570 on the 5 kHz grid.
    TuneTo(9.583);
    slide.Clicked(kCentre - 12);
    EXPECT_EQ(radio.State().FreqDigits, "09570000");
    EXPECT_EQ(radio.State().VfoStrings[0].section(u',', 0, 0), "9.57");
}

// The first argument is the direction, 1 up and 0 down. The left button moves 1 kHz, the right and
// middle ones 100 Hz.
TEST_F(Slide, NudgesMoveByAKilohertzOrAHundredHertz) {
    slide.Nudge(1, Qt::RightButton);
    EXPECT_EQ(radio.State().FreqDigits, "09583100");
    slide.Nudge(0, Qt::LeftButton);
    EXPECT_EQ(radio.State().FreqDigits, "09582100");
    slide.Nudge(0, Qt::MiddleButton);
    EXPECT_EQ(radio.State().FreqDigits, "09582000");
    EXPECT_EQ(Tunings().size(), 3);
}

TEST_F(Slide, SnapMenuChecksTheChosenItem) {
    slide.SetSnap(0);
    EXPECT_FALSE(ctx.cfg.SnapInScale);
    EXPECT_FALSE(view.snapChecked);
    slide.SetSnap(1);
    EXPECT_TRUE(ctx.cfg.SnapInScale);
    EXPECT_TRUE(view.snapChecked);
}

}  // namespace
