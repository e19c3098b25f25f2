/*
 * Drives a whole sweep by hand against a logging receiver, a manual timer and a recording view, so
 * the order of commands can be compared exactly. A start first waits out a settling pause, then
 * takes the receiver over and tunes step by step; a reading or a timer firing moves it on. The end
 * of a sweep, finished or stopped, puts back the receiver setting found at the start. In the log
 * "N" is a tuning and "X" a request for a reading, and Take() hands over what was logged since the
 * last call.
 */
#include "scope_fixture.h"

#include "core/tables.h"

#include <QRegularExpression>

namespace {

QStringList TunesIn(const QStringList& log) { return log.filter(QRegularExpression("^N ")); }

TEST_F(ScopeFixture, WideSweepTunesFromBelowTheRangeAndStoresFiveHundredSamples) {
    StartSweep();
    AnswerAll([](int step) { return 1000 + step; });  // a reading that tells the step it answers

    const QStringList log = receiver.Take();
    const QStringList tunes = TunesIn(log);
    // The centre, 506 steps, and the centre again after the restore.
    ASSERT_EQ(tunes.size(), 1 + 506 + 1);
    // With a 0.001 MHz step from 9.75, the tunings run from step -5 (9.745) to step 500 (10.25).
    // Steps -5 to 0 are the six settling ones, so entry 7 of the log is sample 1.
    EXPECT_EQ(tunes[0], "N 10.000000");
    EXPECT_EQ(tunes[1], "N 9.745000");
    EXPECT_EQ(tunes[6], "N 9.750000");
    EXPECT_EQ(tunes[7], "N 9.751000");
    EXPECT_EQ(tunes[506], "N 10.250000");
    EXPECT_EQ(tunes.last(), "N 10.000000");
    EXPECT_EQ(log.count("X"), 506);  // one request per step, none twice

    // The six settling readings are neither stored nor drawn.
    EXPECT_EQ(state.Samples[1].Raw, 1001);
    // At the starting gain of 1 the shown value equals the raw one.
    EXPECT_EQ(state.Samples[1].Display, 1001);
    EXPECT_EQ(state.Samples[500].Raw, 1500);
    EXPECT_EQ(view.points.size(), 500u);
    EXPECT_EQ(view.points.begin()->first, 1);
    EXPECT_DOUBLE_EQ(view.lastStep, state.StartFreq + 500 * state.SampleStep);
    EXPECT_NEAR(view.lastStep, 10.25, 1e-9);

    EXPECT_FALSE(receiver.holding);
    EXPECT_TRUE(receiver.polling);
    EXPECT_TRUE(view.gainEnabled);
    EXPECT_FALSE(view.sweeping);
    EXPECT_EQ(view.noAnswer, 0);
    EXPECT_DOUBLE_EQ(rx.CurFreqMHz, 10);
}

TEST_F(ScopeFixture, EachReadingStartsTheNextStepAtOnce) {
    StartSweep();
    receiver.Take();
    for (int i = 0; i < 3; ++i) {
        // The count is compared before and after because each step must arm its own wait; a step
        // left without one would hang on a silent receiver.
        const int startsBefore = timer.starts;
        sweep.OnReading(0);  // no signal is a reading like any other
        // The next step's tuning and request go out inside the reading's own handler.
        EXPECT_EQ(receiver.Take(), (QStringList{QStringLiteral("N %1").arg(state.StepFreq, 0, 'f', 6), "X"}));
        EXPECT_EQ(timer.starts, startsBefore + 1);
    }
    // Three readings move the sweep exactly three steps, so no reading is counted twice or
    // skipped.
    EXPECT_EQ(SweepStepAt(state, rx.CurFreqMHz), ScopeSweep::kFirstStep + 3);
}

TEST_F(ScopeFixture, SilentReceiverStillEndsTheSweepWithZerosAndSaysSo) {
    ctx.cfg.BSTime = 400;
    StartSweep();
    int firings = 0;
    // The bound of 2000 keeps a sweep that never ends from hanging the test; 1012 firings are
    // expected.
    while (sweep.Running() && firings < 2000) {
        // The wait for a reading is bounded; then a quiet period before the next request.
        EXPECT_EQ(timer.interval, firings % 2 == 0 ? ScopeSweep::kUnansweredPeriods * 400 : 400);
        timer.Fire();
        ++firings;
    }
    EXPECT_FALSE(sweep.Running());
    // A silent step costs two firings, one to give it up and one to end the quiet period, and the
    // last step is no exception: 2 x 506 = 1012.
    EXPECT_EQ(firings, 2 * 506);
    // The six settling steps count as unanswered too, hence 506 and not 500.
    EXPECT_EQ(view.noAnswer, 506);
    EXPECT_EQ(state.Samples[250].Raw, 0);
    EXPECT_FALSE(receiver.holding);
    EXPECT_EQ(receiver.log.count("X"), 506);
    EXPECT_EQ(TunesIn(receiver.log).last(), "N 10.000000");
}

TEST_F(ScopeFixture, LateReplyIsNeverTakenForTheNextStep) {
    StartSweep();
    while (SweepStepAt(state, rx.CurFreqMHz) < 10) sweep.OnReading(50);  // answered up to step 10 only
    ASSERT_EQ(SweepStepAt(state, rx.CurFreqMHz), 10);
    // The give-up stores zero for step 10 and opens the quiet period, during which a reading
    // belongs to the step already abandoned.
    timer.Fire();  // step 10 given up
    EXPECT_EQ(state.Samples[10].Raw, 0);
    receiver.Take();
    sweep.OnReading(777);  // step 10's reply, too late
    EXPECT_TRUE(receiver.Take().isEmpty()) << "a late reply must not start a step";
    timer.Fire();  // the quiet period ends: step 11 is asked
    EXPECT_EQ(receiver.Take(),
              (QStringList{QStringLiteral("N %1").arg(state.StartFreq + 11 * state.SampleStep, 0, 'f', 6), "X"}));
    // With the quiet period over, a reading counts again, and it lands in sample 11 without
    // touching the zero of sample 10.
    sweep.OnReading(11);
    EXPECT_EQ(state.Samples[11].Raw, 11);
    EXPECT_EQ(state.Samples[10].Raw, 0);
}

TEST_F(ScopeFixture, StopMidSweepEndsItAndPutsTheReceiverBackOnce) {
    StartSweep();
    // A hundred readings from step -5 leave the sweep at step 95 with its request still open.
    for (int i = 0; i < 100; ++i) sweep.OnReading(5);
    receiver.Take();
    // The stop takes effect at once, without waiting for the open request to be answered.
    sweep.Stop();
    EXPECT_FALSE(sweep.Running());
    EXPECT_EQ(receiver.givenUp, 1) << "the step's request is nobody's now";
    const QStringList log = receiver.Take();
    EXPECT_EQ(log.count("Restored"), 1);
    EXPECT_EQ(TunesIn(log), QStringList{"N 10.000000"});
    sweep.OnReading(5);  // the step's late reply
    EXPECT_TRUE(receiver.Take().isEmpty());
    EXPECT_DOUBLE_EQ(rx.CurFreqMHz, 10);
    EXPECT_TRUE(receiver.polling);
}

TEST_F(ScopeFixture, StopDuringTheSettlingPauseNeverTakesTheReceiverOver) {
    sweep.Start();
    sweep.Stop();
    receiver.Take();
    // The pause still ends after the stop; its handler has to notice that the sweep is over, or it
    // would take the receiver with nobody left to give it back.
    receiver.EndPause();
    const QStringList log = receiver.Take();
    EXPECT_FALSE(log.contains("G3"));
    EXPECT_FALSE(log.contains("X"));
    EXPECT_FALSE(sweep.Running());
    EXPECT_FALSE(receiver.holding);
}

TEST_F(ScopeFixture, AScanBegunDuringThePauseKeepsTheReceiverAndTheSweepGivesWay) {
    // With the loop on, giving way must also end the repetition, or the sweep would queue another
    // pause and compete with the scan again.
    ctx.cfg.BSLoop = true;
    sweep.Start();
    receiver.Take();
    receiver.scanning = true;
    receiver.EndPause();
    const QStringList log = receiver.Take();
    EXPECT_TRUE(TunesIn(log).isEmpty()) << log.join(' ').toStdString();
    EXPECT_FALSE(log.contains("X"));
    EXPECT_FALSE(log.contains("Pause 1")) << "no further pass";
    EXPECT_FALSE(sweep.Running());
    EXPECT_FALSE(receiver.holding);
    EXPECT_TRUE(receiver.polling) << "the scan's hold alone keeps the poll off now";
    EXPECT_EQ(view.stopped, "The scanner holds the receiver");
}

TEST_F(ScopeFixture, ForcedAmIsUndoneAfterTheSweep) {
    rx.CurModeName = "CW";
    rx.CurAGC = 1;
    rx.PBTValue = -300;
    ctx.cfg.BSAMMode = true;
    // Taken before the start, because the takeover changes the mode and the shift in this same
    // ReceiverState.
    const ReceiverSetting pressed = rx.Setting();
    StartSweep();
    EXPECT_EQ(rx.CurModeName, "AM");
    EXPECT_EQ(rx.PBTValue, 0);
    const QStringList takeover = receiver.Take();
    EXPECT_TRUE(takeover.contains("M AM"));
    EXPECT_TRUE(takeover.contains("G3"));
    AnswerAll([](int) { return 1; });
    const QStringList restore = receiver.Take();
    // The whole setting of the press comes back, at the centre, and the receiver is tuned with
    // the operator's shift; then the outputs get their levels.
    ASSERT_TRUE(receiver.putBack);
    EXPECT_EQ(*receiver.putBack, pressed);
    EXPECT_EQ(rx.CurModeName, "CW");
    EXPECT_EQ(rx.PBTValue, -300);
    EXPECT_EQ(receiver.lastTunePbt, -300);
    // The order matters: the setting comes back first, then the tuning that depends on its shift,
    // and the audio last.
    EXPECT_EQ(restore.mid(restore.indexOf("Restored")), (QStringList{"Restored", "N 10.000000", "Audio 1"}));
}

TEST_F(ScopeFixture, StopOrAFinishedSweepLeaveLaterChoicesAlone) {
    rx.CurModeName = "LSB";
    // The window opens in LSB and the sweep starts in CW. Getting CW back shows that the setting
    // is captured at the start of a sweep, not at the opening of the window.
    OpenScopeState(state, rx, ctx.cfg);
    rx.CurModeName = "CW";  // chosen after the window opened
    sweep.Stop();
    EXPECT_TRUE(receiver.Take().isEmpty()) << "nothing ran: nothing to put back";
    StartSweep();
    AnswerAll([](int) { return 1; });
    EXPECT_EQ(rx.CurModeName, "CW");
    rx.CurModeName = "USB";
    receiver.Take();
    // The finished sweep has already given everything back, so a second restore here would
    // overwrite the USB chosen since.
    sweep.Stop();
    EXPECT_TRUE(receiver.Take().isEmpty());
    EXPECT_EQ(rx.CurModeName, "USB");
}

TEST_F(ScopeFixture, FilterIsTheProfilesOnlyWhenAsked) {
    rx.CurFilterNumber = 4;  // 4800 Hz
    ctx.cfg.BSDefaultFilter = false;
    StartSweep();
    // Without the profile the sweep sends the listener's own filter, and the view shows its width.
    EXPECT_TRUE(receiver.Take().contains("W 4"));
    EXPECT_EQ(view.filterShown, 4800);
    sweep.Stop();
    AnswerAll([](int) { return 1; });
    EXPECT_EQ(rx.CurFilterNumber, 4);

    ctx.cfg.BSDefaultFilter = true;  // the 500 kHz profile is 1200 Hz
    StartSweep();
    const int scopeFilter = FilterNumberForWidth(1200);
    EXPECT_TRUE(receiver.Take().contains(QStringLiteral("W %1").arg(scopeFilter)));
    EXPECT_EQ(view.filterShown, 1200);
    EXPECT_EQ(receiver.lastFilter, scopeFilter);
    AnswerAll([](int) { return 1; });
    // The profile's filter is borrowed for the sweep; the listener's number 4 is back afterwards.
    EXPECT_EQ(rx.CurFilterNumber, 4);
}

TEST_F(ScopeFixture, ContinuousLoopRunsUntilStopped) {
    ctx.cfg.BSLoop = true;
    StartSweep();
    AnswerAll([](int) { return 1; });  // stops at the next pass's pause
    EXPECT_TRUE(sweep.Running());
    // One pause for the first pass and one for the second, which has not begun to tune yet.
    EXPECT_EQ(receiver.log.count("Pause 1"), 2);
    EXPECT_TRUE(view.sweeping);
    receiver.EndPause();
    sweep.Stop();
    AnswerAll([](int) { return 1; });
    EXPECT_FALSE(sweep.Running());
    EXPECT_FALSE(view.sweeping);
}

TEST_F(ScopeFixture, StartWhileRunningSendsNothing) {
    StartSweep();
    receiver.Take();
    sweep.Start();
    EXPECT_TRUE(receiver.Take().isEmpty());
}

TEST(ScopeSweepLifetime, PauseEndingAfterTheWindowWentAwayDoesNothing) {
    TestStores ctx;
    ReceiverState rx;
    ScopeState state;
    LoggingReceiver receiver;
    ManualTimer timer;
    RecordingView view;
    {
        // The inner block destroys the sweep while its pause is pending, so the receiver is left
        // holding a callback whose owner is gone.
        ScopeSweep sweep(ctx.cfg, rx, state, receiver, timer, view);
        sweep.Start();
    }
    receiver.Take();
    // The callback must find out that the sweep no longer exists before it touches any of its
    // members.
    receiver.EndPause();
    EXPECT_TRUE(receiver.Take().isEmpty());
    EXPECT_FALSE(receiver.holding);
}

}  // namespace
