// The scope's waterfall of passes and its station marks, as painted.
#include "ui/widgets/scope_names.h"

#include <QTimeZone>
#include <gtest/gtest.h>

namespace {

// All samples carry the same level, so a painted pixel tells which pass lies there and not which
// column was read. Filling runs from index 1 to kScopeSamples inclusive; element 0 keeps whatever
// ScopeState starts with.
ScopeState Pass(double start, int16_t level) {
    ScopeState s;
    s.StartFreq = start;
    s.SampleStep = 0.0002;
    for (int i = 1; i <= kScopeSamples; ++i) s.Samples[i].Raw = level;
    return s;
}

TEST(ScopeWaterfallWidget, NewestOnTopAndOnlyThePassesOverItsRange) {
    SweepHistory history;
    const QDateTime t(QDate(2027, 1, 3), QTime(21, 0), QTimeZone::utc());
    history.Add(Pass(9.5, 9000), t);
    history.Add(Pass(9.5, 9000), t.addSecs(55));
    ScopeWaterfall fall;
    fall.Draw(history, 10000);
    const QImage& image = fall.Image();
    // The second pixel line of the third row: two passes fill the first two rows, so this one must
    // still be black.
    const int below = 2 * ScopeWaterfall::kRowHeight + 1;
    EXPECT_NE(image.pixel(300, ScopeWaterfall::kRowHeight + 1), QColor(Qt::black).rgb());
    EXPECT_EQ(image.pixel(300, below), QColor(Qt::black).rgb());

    // Another centre: its row alone, the older passes not under columns of other frequencies.
    history.Add(Pass(9.6, 2000), t.addSecs(110));
    fall.Draw(history, 10000);
    EXPECT_NE(fall.Image().pixel(300, 1), QColor(Qt::black).rgb());
    EXPECT_EQ(fall.Image().pixel(300, ScopeWaterfall::kRowHeight + 1), QColor(Qt::black).rgb());
}

TEST(ScopeStationMarksWidget, AStationOnItsColumnAndNoneOutsideThePlot) {
    QWidget plot;
    plot.setFixedSize(kPlotWidth, kPlotHeight);
    ScopeStationMarks marks(&plot);
    marks.Show({{9.55, 1, "Here"}, {9.7, 2, "Beyond"}}, 9.5, 0.0002);
    ASSERT_TRUE(marks.ColumnOf(9.55));
    // (9.55 - 9.5) / 0.0002 = 250. The same sum puts 9.7 at 1000 and 9.49 at -50, both expected to
    // give no column.
    EXPECT_NEAR(*marks.ColumnOf(9.55), 250, 1e-9);
    EXPECT_FALSE(marks.ColumnOf(9.7));
    EXPECT_FALSE(marks.ColumnOf(9.49));
}

}  // namespace
