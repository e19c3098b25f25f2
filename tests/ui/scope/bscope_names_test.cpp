// The band scope names what it shows and keeps its passes: the list's stations on the air
// marked on the plot, the strongest peaks of a pass listed with their names, Repeat's passes
// as rows of the waterfall and in the saved files, and a click on a mark or a row tuning there.
#include "ui/scope/bscope.h"

#include "support/sweep_steps.h"
#include "ui/corlan_fixture.h"
#include "ui/scope/scope_names_panel.h"
#include "ui/secondary_windows.h"
#include "ui/widgets/panel_button.h"
#include "ui/widgets/scope_names.h"
#include "ui/widgets/scope_plot.h"

#include <QAction>
#include <QApplication>
#include <QMouseEvent>
#include <QFile>
#include <QImage>
#include <QTableWidget>
#include <QTemporaryDir>

namespace {

MemEntry Entry(const char* name, double mhz, const char* start, const char* end) {
    MemEntry e;
    e.Name = QString::fromLatin1(name);
    e.Frequency = mhz;
    e.Mode = QStringLiteral("AM");
    e.Filter = 4800;
    e.Start = QString::fromLatin1(start);
    e.End = QString::fromLatin1(end);
    return e;
}

// A 10 kHz sweep on 10 MHz: samples of 20 Hz from 9.995 MHz.
constexpr double kStart = 9.995, kStep = 0.00002;
int SampleOf(double mhz) { return static_cast<int>(std::lround((mhz - kStart) / kStep)); }

struct BScopeNamesTest : CorlanFixture {
    BScopeNamesTest() {
        ctx.cfg.LastSweep = 0.01;
        ctx.cfg.SMeterMax = 10000;
        // The clock stands at 12:00 UTC.
        for (const MemEntry& e : {Entry("Time A", 9.99805, "0000", "2400"), Entry("Night Only", 10.001, "2200", "0400"),
                                  Entry("Noon News", 10.003, "1130", "1230"), Entry("Far Away", 10.2, "0000", "2400")})
            ctx.freqList.MemArray.push_back(e);
        Load();
        Sent();
    }
    BScope& Open() {
        Window().findChild<PanelButton*>("CmdScope")->click();
        auto* scope = Window().Windows().Find<BScope>("BScope");
        EXPECT_NE(scope, nullptr);
        return *scope;
    }
    // A pass from its settling pause to its last reading: a strong signal on Time A, a weaker
    // one on Noon News, one more off the list, over a floor of 100.
    void AnswerPass(BScope& scope, int pass) {
        clock.Advance(2000);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                return SweepStepAt(scope.State(), radio.State().CurFreqMHz) == ScopeSweep::kFirstStep &&
                       Sent().contains("X");
            },
            3000));
        for (int guard = 0; guard < 600; ++guard) {
            const int step = SweepStepAt(scope.State(), radio.State().CurFreqMHz);
            auto near = [step](double mhz, int width) { return std::abs(step - SampleOf(mhz)) <= width; };
            Reading(near(9.99805, 0) ? 5000 + pass : near(10.003, 0) ? 3000 : step == 60 ? 2000 : 100);
            if (step == kScopeSamples) break;
        }
    }
};

TEST_F(BScopeNamesTest, MarksNameTheStationsOnTheAirAndThePeaksTableListsAPassInOrder) {
    BScope& scope = Open();
    // Off the air at noon, or outside the range: not marked.
    const std::vector<ScopeStation>& marked = scope.StationMarks()->Stations();
    ASSERT_EQ(marked.size(), 2u);
    EXPECT_EQ(marked[0].name, "Time A");
    EXPECT_EQ(marked[1].name, "Noon News");
    EXPECT_NEAR(*scope.StationMarks()->ColumnOf(9.99805), 152.5, 1e-6);

    scope.CmdBS(0)->click();
    AnswerPass(scope, 1);
    ASSERT_FALSE(scope.Sweep()->Running());
    QTableWidget* table = scope.NamesPanel()->Peaks();
    ASSERT_GE(table->rowCount(), 3);
    EXPECT_EQ(table->item(0, 1)->text(), "5001");
    EXPECT_EQ(table->item(0, 2)->text(), "Time A");
    EXPECT_EQ(table->item(1, 1)->text(), "3000");
    EXPECT_EQ(table->item(1, 2)->text(), "Noon News");
    EXPECT_EQ(table->item(2, 1)->text(), "2000");
    EXPECT_TRUE(table->item(2, 2)->text().isEmpty());
    EXPECT_EQ(table->item(1, 0)->text(), "10.00300");

    // A row tunes there, as a press on the plot does; so does a mark, to the station's own
    // frequency (not snapped to the 100 Hz step).
    Sent();
    port.PaceBy(clock);
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualItemRect(table->item(1, 0)).center());
    port.AdvanceUntilDrained();
    EXPECT_DOUBLE_EQ(radio.State().CurFreqMHz, 10.003);
    EXPECT_DOUBLE_EQ(scope.State().LastCenter, 10.003);
    EXPECT_TRUE(Sent().filter(QRegularExpression("^N ")).size() == 1);
    QTest::mouseClick(scope.StationMarks(), Qt::LeftButton, {}, QPoint(153, 60));
    port.AdvanceUntilDrained();
    EXPECT_DOUBLE_EQ(radio.State().CurFreqMHz, 9.99805);
    EXPECT_EQ(Sent().filter(QRegularExpression("^N ")).size(), 1);
    // The marks lie over the plot: the pointer's frequency tip is still the plot's.
    ctx.cfg.ToolTips = true;
    QMouseEvent move(QEvent::MouseMove, QPointF(250, 60), scope.StationMarks()->mapToGlobal(QPointF(250, 60)),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(scope.StationMarks(), &move);
    EXPECT_FALSE(scope.Plot()->toolTip().isEmpty());
    // Away from a mark the press is the plot's own, snapped to the step.
    QTest::mouseClick(scope.StationMarks(), Qt::LeftButton, {}, QPoint(300, 60));
    EXPECT_DOUBLE_EQ(radio.State().CurFreqMHz, 10.001);
}

TEST_F(BScopeNamesTest, RepeatKeepsEveryPassAsAWaterfallRowAndSaveSweepWritesThemAll) {
    BScope& scope = Open();
    scope.RepeatAction()->trigger();
    ASSERT_TRUE(scope.RepeatAction()->isChecked());
    scope.CmdBS(0)->click();
    for (int pass = 1; pass <= 3; ++pass) {
        AnswerPass(scope, pass);
        ASSERT_TRUE(scope.Sweep()->Running()) << "pass " << pass;
    }
    scope.CmdBS(1)->click();
    clock.Advance(2000);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !scope.Sweep()->Running(); }, 3000));
    // The receiver back as after one pass.
    EXPECT_DOUBLE_EQ(radio.State().CurFreqMHz, 10);
    EXPECT_TRUE(scope.CmdBS(0)->isEnabled());

    ASSERT_EQ(scope.History().Passes().size(), 3u);
    EXPECT_EQ(scope.History().Passes()[2].readings[SampleOf(9.99805)], 5003);
    // Three bands of rows, newest on top, brightest at the station; nothing below them.
    const QImage& rows = scope.NamesPanel()->Waterfall()->Image();
    const int x = SampleOf(9.99805);
    for (int pass = 0; pass < 3; ++pass) {
        const int y = pass * ScopeWaterfall::kRowHeight + ScopeWaterfall::kRowHeight - 1;
        EXPECT_GT(qRed(rows.pixel(x, y)) + qGreen(rows.pixel(x, y)),
                  qRed(rows.pixel(250, y)) + qGreen(rows.pixel(250, y)));
    }
    EXPECT_EQ(rows.pixel(x, 3 * ScopeWaterfall::kRowHeight + 1), QColor(Qt::black).rgb());

    QTemporaryDir dir;
    dialogs.paths << dir.filePath("band.csv");
    scope.SaveSweepAction()->trigger();
    QFile csv(dir.filePath("band.csv"));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = csv.readAll().split('\n');
    ASSERT_EQ(lines.size(), 1 + 3 * kScopeSamples + 1);
    // Each pass with its UTC start: the clock stood at 12:00 and each pass took its pause.
    EXPECT_TRUE(lines[1].startsWith("2026-06-01T12:00:0")) << lines[1].toStdString();
    EXPECT_NE(lines[1].left(20), lines[kScopeSamples + 1].left(20));
    // Sample i of pass p on line 500 (p - 1) + i, with its frequency and reading.
    const int at = SampleOf(9.99805);
    for (int pass = 1; pass <= 3; ++pass) {
        const QByteArray& line = lines[kScopeSamples * (pass - 1) + at];
        const QByteArray hz = QByteArray::number(std::llround((kStart + kStep * at) * 1e6));
        EXPECT_TRUE(line.endsWith("," + hz + "," + QByteArray::number(5000 + pass) + "\r")) << line.toStdString();
    }
    EXPECT_EQ(QImage(dir.filePath("band.png")).size(), QSize(501, 129 + ScopeWaterfall::kHeight));
}

}  // namespace
