/*
 * Checks the band scope window against a receiver whose clock and meter readings the tests supply
 * by hand. A sweep runs only as far as it is fed: StartSweep clicks the button and moves the clock
 * past the pause, then each Reading ends one step and lets the next be tuned. Results are judged
 * from the scope's state, the receiver's state, the plot's pixels and the commands Sent returns.
 * Sent also empties its record, so where it is called decides which commands a later check sees.
 */
#include "ui/scope/bscope.h"

#include "support/sweep_steps.h"
#include "ui/corlan_fixture.h"
#include "ui/main/button_rows.h"
#include "ui/secondary_windows.h"
#include "ui/widgets/bgr_color.h"
#include "ui/widgets/panel_button.h"
#include "ui/widgets/scope_plot.h"
#include "ui/widgets_test_support.h"

#include <QFile>
#include <QImage>
#include <QLabel>
#include <QTemporaryDir>
#include <QListWidget>

namespace {

struct BScopeTest : CorlanFixture {
    BScopeTest() {
        // Widths are in MHz: 0.01 is the 10 kHz sweep, 20 Hz a sample, with the 10 MHz centre at
        // sample 250.
        ctx.cfg.LastSweep = 0.01;
        ctx.cfg.SMeterMax = 10000;
        Load();
        Sent();
    }
    BScope& Open() {
        auto* button = Window().findChild<PanelButton*>("CmdScope");
        EXPECT_NE(button, nullptr);
        button->click();
        auto* scope = Window().Windows().Find<BScope>("BScope");
        EXPECT_NE(scope, nullptr);
        EXPECT_TRUE(scope->isVisible());
        return *scope;
    }
    // Clicks "Sweep" and lets the settling pause pass: the first step's request is out.
    void StartSweep(BScope& scope) {
        scope.CmdBS(0)->click();
        clock.Advance(2000);  // past the settling pause's whole second
        // A failed ASSERT here leaves only this helper; the test that called it carries on.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                // The step is tested first so that Sent, which discards what it returns, is not
                // called before the receiver stands on the first step.
                return SweepStepAt(scope.State(), radio.State().CurFreqMHz) == ScopeSweep::kFirstStep &&
                       Sent().contains("X");
            },
            3000));
    }
    // The bytes the receiver is sent for a tune to f; the receiver is tuned back afterwards.
    QStringList TuneTo(double f) {
        // Learns the expected bytes by really tuning there and back. Commands still unread before
        // the call are lost, and the return trip's are dropped at the end, so the caller's next
        // Sent starts empty.
        const double was = radio.State().CurFreqMHz;
        Sent();
        radio.TuneTo(f, {.store = false});
        const QStringList sent = Sent();
        radio.TuneTo(was, {.store = false});
        Sent();
        return sent;
    }
    // Picks out the commands starting with V or A, the ones the squelch check in the sweep test
    // must not find.
    static QStringList Levels(const QStringList& sent) {
        QStringList out;
        for (const QString& c : sent)
            if (c.startsWith('V') || c.startsWith('A')) out << c;
        return out;
    }
};

TEST_F(BScopeTest, BsOpensTheScopeAndASweepStoresTheReadingsTheLineBrings) {
    BScope& scope = Open();
    EXPECT_FALSE(scope.CmdBS(4)->isEnabled());
    // Every button shows its whole caption, side by side.
    for (int k = 0; k < 5; ++k) {
        PanelButton* b = scope.CmdBS(k);
        EXPECT_GT(b->width(), b->fontMetrics().horizontalAdvance(b->text())) << b->text().toStdString();
        if (k > 0) {
            EXPECT_GT(b->x(), scope.CmdBS(k - 1)->geometry().right());
        }
    }
    // The squelch would open and close on these readings; while sweeping it must not.
    radio.Audio().SetSquelchKnob(5000);
    StartSweep(scope);
    EXPECT_EQ(radio.Link().ReadingsHeldBy(), ReadingsHolder::Sweep);
    EXPECT_FALSE(scope.CmdBS(0)->isEnabled());
    EXPECT_FALSE(scope.SweepList()->isEnabled());

    QStringList during;
    // The guard exceeds the 500 samples, so a sweep that never ends fails the check below instead
    // of hanging the program.
    for (int guard = 0; scope.Sweep()->Running() && guard < 600; ++guard) {
        const int step = SweepStepAt(scope.State(), radio.State().CurFreqMHz);
        // Even steps read 7000 and odd ones 0, on either side of the squelch knob's 5000; step
        // 250, the centre, gets the one peak of 9000.
        Reading(step == 250 ? 9000 : (step % 2 ? 0 : 7000));
        // What follows the last reading belongs to the sweep's end, not to the sweep, and stays
        // out of the level check.
        if (scope.Sweep()->Running()) during += Sent();
    }
    EXPECT_FALSE(scope.Sweep()->Running());
    EXPECT_EQ(radio.Link().ReadingsHeldBy(), ReadingsHolder::Nobody);
    EXPECT_TRUE(Levels(during).isEmpty()) << during.join(' ').toStdString();
    const auto& samples = scope.State().Samples;
    EXPECT_EQ(samples[250].Raw, 9000);
    EXPECT_EQ(samples[1].Raw, 0);  // a 0 reading ended its step at once
    EXPECT_EQ(samples[2].Raw, 7000);
    EXPECT_TRUE(scope.NoAnswerLabel()->text().isEmpty());
    EXPECT_TRUE(scope.CmdBS(4)->isEnabled());
    EXPECT_TRUE(scope.CmdBS(0)->isEnabled());
    EXPECT_DOUBLE_EQ(radio.State().CurFreqMHz, 10);
    // The trace is in the plot: the peak reaches above the grid's middle at its column.
    EXPECT_EQ(scope.Plot()->Image().pixelColor(250, 30), scope.Plot()->colors().trace);
}

TEST_F(BScopeTest, StopMidSweepPutsTheReceiverBackOnTheCentre) {
    radio.SetMode("CW");
    ctx.cfg.BSAMMode = true;
    BScope& scope = Open();
    // Taken after the switch to CW, because the bytes for a frequency depend on the mode, and
    // before the sweep moves the receiver.
    const QStringList centre = TuneTo(10);
    StartSweep(scope);
    for (int k = 0; k < 40; ++k) Reading(100);
    EXPECT_EQ(radio.State().CurModeName, "AM");
    Sent();
    // Frequency and mode are back as soon as Stop is clicked, but the sweep counts as running
    // until the reading already asked for arrives.
    scope.CmdBS(1)->click();
    EXPECT_DOUBLE_EQ(radio.State().CurFreqMHz, 10);
    EXPECT_EQ(radio.State().CurModeName, "CW");
    // The step under way ends; nothing further is tuned or asked.
    Reading(100);
    EXPECT_FALSE(scope.Sweep()->Running());
    const QStringList after = Sent();
    EXPECT_FALSE(after.contains("X"));
    QStringList tunes;
    for (const QString& c : after)
        if (c.startsWith('N')) tunes << c;
    ASSERT_FALSE(tunes.isEmpty());
    EXPECT_EQ(tunes.last(), centre.last());
    EXPECT_TRUE(radio.Link().MeterPolling());
}

TEST_F(BScopeTest, TheWidthIsKeptForTheNextOpening) {
    BScope& scope = Open();
    scope.SweepList()->setCurrentRow(4);  // "200 kHz"
    EXPECT_DOUBLE_EQ(scope.State().SweepWidth, 0.2);
    scope.close();
    EXPECT_DOUBLE_EQ(ctx.cfg.LastSweep, 0.2);
    ctx.cfg.LastSweep = 0.05;  // as the store gives it back on the next run
    BScope& again = Open();
    EXPECT_EQ(again.SweepList()->currentRow(), 2);
    EXPECT_EQ(again.SweepList()->currentItem()->text(), "50 kHz");
    // 50 kHz over 500 samples is 100 Hz, or 0.0001 MHz, each.
    EXPECT_DOUBLE_EQ(again.State().SampleStep, 0.0001);
}

TEST_F(BScopeTest, TheFilterListShowsTheFilterTheSweepWillUse) {
    // First-run state: the receiver on 4800 Hz, the 10 kHz sweep's profile filter 300 Hz.
    ctx.cfg.BSDefaultFilter = false;
    BScope& scope = Open();
    auto shown = [&] { return scope.BSFilterList()->currentItem()->text().trimmed(); };
    EXPECT_FALSE(scope.BSFilterList()->isEnabled());
    EXPECT_EQ(shown(), QString::number(FilterWidthOf(radio.State().CurFilterNumber)));
    // Each trigger flips the option: the first shows the profile's filter and frees the list, the
    // second returns to the receiver's own filter.
    scope.DoOptions(2)->trigger();  // "Use User Selected Filter"
    EXPECT_TRUE(scope.BSFilterList()->isEnabled());
    EXPECT_EQ(shown(), QString::number(ctx.cfg.FilterProfiles[0][3]));
    scope.DoOptions(2)->trigger();
    EXPECT_EQ(shown(), QString::number(FilterWidthOf(radio.State().CurFilterNumber)));
}

TEST_F(BScopeTest, ACancelledColourDialogKeepsTheColourAndAChosenOneRepaints) {
    BScope& scope = Open();
    ctx.cfg.BSTraceColor = 65280;
    // The scripted answers are used in order: nullopt is the cancelled dialog, 255 the colour
    // chosen at the second.
    dialogs.colours << std::nullopt << std::optional<quint32>(255);
    scope.SetBSColor(2)->trigger();
    EXPECT_EQ(dialogs.colourTitles.value(0), "Band Scope Trace Color");
    EXPECT_EQ(ctx.cfg.BSTraceColor, 65280u);
    scope.SetBSColor(2)->trigger();
    EXPECT_EQ(ctx.cfg.BSTraceColor, 255u);
    EXPECT_EQ(scope.Plot()->colors().trace, FromBgr(255));
}

TEST_F(BScopeTest, APressOnThePlotTunesSnappedOrAsPointedAndNothingOutsideTheRange) {
    // 0.1 MHz over 500 samples is 200 Hz a column from 9.95 MHz, so column 311.5 reads 9.95 +
    // 0.0623 = 10.0123. With the 5 kHz step that snaps to 10.010, which the last case's limit of
    // 10 MHz refuses.
    ctx.cfg.LastSweep = 0.1;
    radio.SetStep(5000);
    BScope& scope = Open();
    struct Case {
        bool snap;
        double maxFreq;
        double tuned;  // 0: nothing changes
    } const cases[] = {{true, 30, 10.010}, {false, 30, 10.0123}, {true, 10, 0}};
    for (const Case& c : cases) {
        ctx.cfg.BSSnap = c.snap;
        ctx.cfg.MaxFreq = c.maxFreq;
        radio.TuneTo(10);
        // Where no tuning is expected 10 merely fills the argument; the call still matters, as it
        // clears the line before the press.
        const QStringList expected = TuneTo(c.tuned ? c.tuned : 10);
        scope.PlotPressed(311.5);  // the pointer reads 10.0123 MHz
        const QStringList sent = Sent();
        if (c.tuned) {
            EXPECT_DOUBLE_EQ(radio.State().CurFreqMHz, c.tuned) << c.snap;
            EXPECT_DOUBLE_EQ(scope.State().LastCenter, c.tuned);
            EXPECT_TRUE(sent.contains(expected.last())) << c.snap;
            EXPECT_TRUE(radio.State().VfoStrings[0].startsWith(QString::number(c.tuned) + ","))
                << radio.State().VfoStrings[0].toStdString();
        } else {
            EXPECT_DOUBLE_EQ(radio.State().CurFreqMHz, 10);
            EXPECT_TRUE(sent.isEmpty()) << sent.join(' ').toStdString();
        }
    }
    // The mark follows the receiver wherever it is tuned from while the window is open.
    ctx.cfg.MaxFreq = 30;
    // 9.95 MHz is the left edge of the 100 kHz range around 10, so the mark must leave column 250
    // for column 0.
    radio.TuneTo(9.95, {.store = false});
    EXPECT_EQ(scope.PicMark(0)->Image().pixelColor(0, 5), QColor(Qt::black));
    EXPECT_NE(scope.PicMark(0)->Image().pixelColor(250, 5), QColor(Qt::black));
}

TEST_F(BScopeTest, SaveSweepWritesTheSamplesAndThePlotAndNamesAFileItCannotWrite) {
    BScope& scope = Open();
    QTemporaryDir dir;
    // The second path lies in a folder that was never created, so opening the file for writing
    // fails.
    dialogs.paths << dir.filePath("band.csv") << dir.filePath("missing/band.csv");
    scope.SaveSweepAction()->trigger();
    QFile csv(dir.filePath("band.csv"));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    // One heading line and 500 samples, written even though no sweep has run.
    EXPECT_EQ(csv.readAll().count('\n'), 501);
    // The picture goes beside the CSV under the same base name; without Repeat's passes it holds
    // the plot alone, with no waterfall below.
    EXPECT_EQ(QImage(dir.filePath("band.png")).size(), QSize(501, 129));
    EXPECT_TRUE(dialogs.asked.isEmpty());
    scope.SaveSweepAction()->trigger();
    ASSERT_EQ(dialogs.asked.size(), 1);
    EXPECT_TRUE(dialogs.asked[0].text.contains("missing/band.csv")) << dialogs.asked[0].text.toStdString();
}

}  // namespace
