/*
 * Checks a scope plot by reading pixels back from the image it draws into, so no window has to be
 * shown. The fixture draws one scale centred on 10, and the tests then add points, texts or mouse
 * events on top of it. Drawing piles up in that image until DrawScale runs again, so the text
 * tests compare against a second plot given the same scale.
 */
#include "scope/scope_setup.h"
#include "ui/widgets/scope_plot.h"
#include "ui/widgets_test_support.h"

#include <gtest/gtest.h>

namespace {

struct ScopePlotTest : ::testing::Test {
    ScopePlotTest() {
        SettingsFields cfg;
        state.SweepWidth = 0.1;
        SetupFreqs(state, 10, cfg);
        plot.DrawScale(state, 10, false);
    }
    QColor At(int x, int y) const { return plot.Image().pixelColor(x, y); }

    ScopeState state;
    ScopePlot plot;
};

TEST_F(ScopePlotTest, GridAndCentreLineInTheImage) {
    EXPECT_EQ(plot.Image().size(), QSize(501, 129));
    // With 501 columns, 250 is the exact middle. Column 37 is used below because it falls between
    // grid lines and shows bare background.
    EXPECT_EQ(At(250, 60), QColor(Qt::red));
    EXPECT_EQ(At(100, 15), plot.colors().grid);   // top grid line
    EXPECT_EQ(At(100, 112), plot.colors().grid);  // baseline
    EXPECT_EQ(At(37, 60), plot.colors().back);
}

TEST_F(ScopePlotTest, SamplesAtZeroAndFullScaleSitOnBaselineAndTopLine) {
    plot.DrawPoint(37, 10000, 10000, true);
    // A full-scale sample fills its column from the top line at 15 down to the baseline at 112,
    // while a zero sample still marks the baseline pixel.
    for (int y = 15; y <= 112; ++y) EXPECT_EQ(At(37, y), plot.colors().trace) << y;
    EXPECT_EQ(At(37, 14), plot.colors().back);
    plot.DrawPoint(63, 0, 10000, true);
    EXPECT_EQ(At(63, 111), plot.colors().back);
    EXPECT_EQ(At(63, 112), plot.colors().trace);
}

TEST_F(ScopePlotTest, DrawingStaysUntilTheScaleIsDrawnAgain) {
    // Half of full scale covers about 48 of the 97 rows above the baseline, so row 100 lies well
    // inside the trace.
    plot.DrawPoint(37, 5000, 10000, true);
    EXPECT_EQ(At(37, 100), plot.colors().trace);
    plot.ResetCursor();
    plot.DrawPoint(38, 0, 10000, false);
    EXPECT_EQ(At(37, 100), plot.colors().trace);
    plot.DrawScale(state, 10, false);
    EXPECT_EQ(At(37, 100), plot.colors().back);
}

TEST_F(ScopePlotTest, ShorterStepTextLeavesNothingOfTheLongerOne) {
    const PlotGeometry& g = plot.geometry();
    plot.DrawText(StepText(g, 10.25, true));   // "10250.000"
    plot.DrawText(StepText(g, 9.745, false));  // "9.7450"
    // This plot only ever got the short text, so comparing whole images catches a leftover pixel
    // anywhere.
    ScopePlot other;
    other.DrawScale(state, 10, false);
    other.DrawText(StepText(g, 9.745, false));
    EXPECT_EQ(plot.Image(), other.Image());
}

// A caption placed past the right edge is drawn whole: as many pixels as in the middle.
TEST_F(ScopePlotTest, ACaptionAtTheRightEdgeIsNotCut) {
    const auto legendPixels = [](const ScopePlot& p) {
        int n = 0;
        for (int y = 0; y < p.Image().height(); ++y)
            for (int x = 0; x < p.Image().width(); ++x) n += p.Image().pixelColor(x, y) == p.colors().legend;
        return n;
    };
    // Legend-coloured pixels already in the scale are subtracted, leaving those of the caption
    // alone.
    const int before = legendPixels(plot);
    ScopePlot middle;
    middle.DrawScale(state, 10, false);
    const int middleBefore = legendPixels(middle);
    const QString text = QStringLiteral("10050.000");
    // On a 501 pixel image this starts at 491, leaving 10 pixels for nine characters.
    plot.DrawText(PlotText{double(plot.Image().width() - 10), 40, text});
    middle.DrawText(PlotText{200, 40, text});
    // Without this check two captions that drew nothing would count as equal.
    EXPECT_GT(legendPixels(middle) - middleBefore, 0);
    EXPECT_EQ(legendPixels(plot) - before, legendPixels(middle) - middleBefore);
}

TEST_F(ScopePlotTest, PressAndPointerReportPlotColumns) {
    // No press or move lands on column -1, so a callback that never fires fails the test.
    double pressed = -1, moved = -1;
    plot.onPressed = [&](double x) { pressed = x; };
    plot.onPointerMoved = [&](double x) { moved = x; };
    SendMouse(&plot, QEvent::MouseButtonPress, Qt::LeftButton, QPoint(311, 40));
    SendMouse(&plot, QEvent::MouseMove, Qt::NoButton, QPoint(250, 40));
    EXPECT_DOUBLE_EQ(pressed, 311);
    EXPECT_DOUBLE_EQ(moved, 250);
    EXPECT_EQ(PointerTip(plot.geometry(), state, moved, false), " 10.000 ");
}

}  // namespace
