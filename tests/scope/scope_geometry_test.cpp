/*
 * Checks the band scope's plot arithmetic: where samples, grid lines, legends and texts land, and
 * how a pointer column turns back into a frequency. The cases share a default PlotGeometry and,
 * where a sweep is needed, a 100 kHz one centred on 10 MHz. Its 500 steps of 0.0002 MHz run from
 * 9.95 to 10.05, so the expected numbers can be worked out by hand. Nothing is drawn, because the
 * functions return plain values that are compared directly.
 */
#include "scope/scope_geometry.h"
#include "scope/scope_setup.h"

#include <gtest/gtest.h>

namespace {

// The width has to be set before SetupFreqs, which derives the step and both ends from it. The khz
// flag decides the text format kept in the state, so a kHz tip needs a state built with the same
// flag.
ScopeState HundredKHzOn10MHz(bool khz = false) {
    SettingsFields cfg;
    cfg.KHZ = khz;
    ScopeState s;
    s.SweepWidth = 0.1;
    SetupFreqs(s, 10, cfg);
    return s;
}

TEST(PlotGeometry, ValuesRunFromBaselineToTopLineOneSamplePerColumn) {
    const PlotGeometry g;
    EXPECT_DOUBLE_EQ(SampleY(g, 0, 10000), 112);
    EXPECT_DOUBLE_EQ(SampleY(g, 10000, 10000), 15);
    EXPECT_DOUBLE_EQ(SampleY(g, 5000, 10000), 112 - 48.5);
    EXPECT_DOUBLE_EQ(SampleY(g, 5, 0), 112);  // no scale: nothing above the baseline
    EXPECT_DOUBLE_EQ(SampleX(g, 1), 1);
    EXPECT_DOUBLE_EQ(SampleX(g, 500), 500);
    // At this width the 500 sample intervals spread over 1000 columns, two for each sample, so
    // sample 250 lands on 500.
    EXPECT_DOUBLE_EQ(SampleX(PlotGeometry{1001, 258}, 250), 500);
    EXPECT_DOUBLE_EQ(TraceOrigin(g).y, 111);
}

TEST(PlotGeometry, GridLegendsAndCentreLine) {
    const PlotGeometry g;
    const auto lines = GridLines(g);
    // The 11 horizontal lines come first and the 21 vertical ones follow, and the indexes below
    // depend on that order.
    ASSERT_EQ(lines.size(), 11u + 21u);
    EXPECT_DOUBLE_EQ(lines[0].y1, 15);
    EXPECT_DOUBLE_EQ(lines[10].y1, 112);
    EXPECT_DOUBLE_EQ(lines[0].x2, 501);
    // Vertical lines count from 0 to 20, so number 10 is the middle one. They stand 500 / 20 = 25
    // columns apart.
    const GridLine& centre = lines[11 + 10];
    EXPECT_EQ(centre.kind, GridLine::Centre);
    EXPECT_EQ(centre.width, 3);
    EXPECT_DOUBLE_EQ(centre.x1, 250);
    EXPECT_DOUBLE_EQ(centre.y2, 111);
    const GridLine& right = lines.back();
    EXPECT_DOUBLE_EQ(right.x1, 500);
    EXPECT_DOUBLE_EQ(right.y1, 16);
    EXPECT_DOUBLE_EQ(right.y2, 113);
    EXPECT_DOUBLE_EQ(lines[11 + 1].x1, 25);

    // A label's y is 5 less than that of its grid line: 15 gives 10 and 112 gives 107.
    const auto left = LegendLabels(g, 17, true);
    EXPECT_EQ(left.front().text, "10");
    EXPECT_DOUBLE_EQ(left.front().y, 10);
    EXPECT_EQ(left.back().text, "0");
    EXPECT_DOUBLE_EQ(left.back().y, 107);
    EXPECT_DOUBLE_EQ(LegendLabels(g, 17, false).front().x, 6);
}

TEST(PlotTexts, CaptionsStepAndFilterTexts) {
    const PlotGeometry g;
    EXPECT_EQ(ScopeCaption(9.58, false), "BandScope Center Frequency = 09.580000 mHz");
    EXPECT_EQ(ScopeCaption(9.58, true), "BandScope Center Frequency = 9580.000 kHz");
    EXPECT_EQ(StepText(g, 9.58, true).text, "9580.000");
    EXPECT_EQ(StepText(g, 9.58, false).text, "9.5800");
    EXPECT_DOUBLE_EQ(StepText(g, 9.58, false).x, 224.5);
    EXPECT_DOUBLE_EQ(StepText(g, 9.58, false).y, 115);
    EXPECT_EQ(FilterText(g, 1200).text, "Filter = 1200 Hz");
    EXPECT_EQ(FilterText(g, std::nullopt).text, QString(56, u' '));
    EXPECT_TRUE(NoAnswerText(0).isEmpty());
    EXPECT_FALSE(NoAnswerText(3).isEmpty());

    const ScopeState s = HundredKHzOn10MHz();
    const auto mhz = RangeCaptions(g, s, 10, false);
    EXPECT_EQ(mhz[0].text, "9.950");
    EXPECT_EQ(mhz[1].text, "10.000");
    EXPECT_EQ(mhz[2].text, "10.050");
    EXPECT_DOUBLE_EQ(mhz[2].x, 501 - 33);
    // The right caption's offset follows the centre passed in, not its own digits. With 9.99 it
    // shrinks from 33 to 27 although the state still ends at 10.05.
    EXPECT_DOUBLE_EQ(RangeCaptions(g, s, 9.99, false)[2].x, 501 - 27);
    EXPECT_EQ(RangeCaptions(g, s, 10, true)[0].text, "9950");
}

struct MarkRow {
    const char* name;
    double freq;
    // Empty when the frequency lies outside the sweep, as opposed to column 0, which is a valid
    // mark.
    std::optional<int> x;
};
class MarkTable : public ::testing::TestWithParam<MarkRow> {};

TEST_P(MarkTable, MarkColumnOrNone) { EXPECT_EQ(MarkX(HundredKHzOn10MHz(), GetParam().freq), GetParam().x); }

// For nearest_column, (10.0124 - 9.95) / 0.0002 is 312, but floating point may land just under it,
// so the column has to be rounded, not cut off. The below and above rows lie half a column outside
// the range and must give no mark instead of being rounded onto the edge.
INSTANTIATE_TEST_SUITE_P(Marks, MarkTable,
                         ::testing::Values(MarkRow{"start", 9.95, 0}, MarkRow{"end", 10.05, 500},
                                           MarkRow{"centre", 10, 250}, MarkRow{"below", 9.9499, std::nullopt},
                                           MarkRow{"above", 10.0501, std::nullopt},
                                           MarkRow{"nearest_column", 10.0124, 312}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PlotPointer, TipReadsTheFrequencyUnderThePointer) {
    const PlotGeometry g;
    const ScopeState s = HundredKHzOn10MHz();
    EXPECT_EQ(PointerTip(g, s, 250, false), " 10.000 ");
    EXPECT_EQ(PointerTip(g, HundredKHzOn10MHz(true), 250, true), " 10000 ");
    // One column to either side of the plot gives no tip, whereas PointerFreq holds column 800 at
    // the end frequency.
    EXPECT_EQ(PointerTip(g, s, -1, false), "");
    EXPECT_EQ(PointerTip(g, s, 501, false), "");
    EXPECT_DOUBLE_EQ(PointerFreq(g, s, 0), 9.95);
    EXPECT_DOUBLE_EQ(PointerFreq(g, s, 500), 10.05);
    EXPECT_DOUBLE_EQ(PointerFreq(g, s, 800), 10.05);
}

TEST(PlotPress, SnapsToTheStepAndRefusesUntunableFrequencies) {
    // 10.0123 MHz is 2002.46 steps of 5000 Hz, and the nearest whole step, 2002, is 10.010 MHz.
    const auto snapped = PressFrequency(10.0123, true, 5000, 0.005, 30);
    ASSERT_TRUE(snapped);
    EXPECT_NEAR(*snapped, 10.010, 1e-12);
    EXPECT_DOUBLE_EQ(*PressFrequency(10.0123, false, 5000, 0.005, 30), 10.0123);
    EXPECT_FALSE(PressFrequency(0.004, false, 5000, 0.005, 30));
    // The lower limit itself is refused, while the upper limit of 30 is accepted below.
    EXPECT_FALSE(PressFrequency(0.005, false, 5000, 0.005, 30));
    EXPECT_FALSE(PressFrequency(30.02, false, 5000, 0.005, 30));
    EXPECT_TRUE(PressFrequency(30, false, 5000, 0.005, 30));
    // Snapping can carry a press just inside the range out of it.
    EXPECT_FALSE(PressFrequency(29.9999, true, 100000, 0.005, 29.99995));
}

}  // namespace
