/*
 * Drives the step buttons, the turning knob and the two kinds of sweep, mostly by running timer
 * ticks by hand so that results do not depend on the clock. A press starts a hold, KnobPass or a
 * fired timer advances it, and a release ends it; the radio's digits, the commands on the port and
 * the recorded view show the outcome. Setting port.paced makes written bytes stay queued until
 * Drain, which brings out how steps wait for a slow line and merge. Tunings empties what it reads,
 * so an earlier check affects what a later one sees.
 */
#include "controls/tuning_controls.h"
#include "core/tables.h"
#include "tuning_fixture.h"

#include <QElapsedTimer>
#include <QTest>

namespace {

// PressHoldRepeat must stay declared before TuningControls: members are built in declaration
// order, and the controls are constructed from it.
struct Controls : TuningFixture {
    Controls() : controls(radio, ctx.cfg, repeat) { controls.SetView(&view); }
    // How many passes of the held knob make its first step.
    int PassesPerStep() {
        Tunings();
        controls.KnobPressed(Qt::LeftButton);
        int passes = 0;
        // Tunings takes the command out as it looks, so the loop ends on the pass that made the
        // step. The bound stops a knob that never steps after one pass more than the slowest
        // divisor, a count no speed should give.
        while (Tunings().isEmpty() && passes <= Tables::SweepDivisors[0]) {
            controls.KnobPass();
            ++passes;
        }
        controls.KnobReleased();
        return passes;
    }
    PressHoldRepeat repeat{radio};
    TuningControls controls;
};

// Button 1 is down, and the right mouse button multiplies the step by five: 5 kHz becomes 25 kHz,
// so 7.100 goes to 7.075 at the press itself.
TEST_F(Controls, RightPressOnDownStepsFiveStepsThenRepeatsAfterTheDelay) {
    radio.SetStep(5000);
    port.TakeWritten();
    controls.UpDownPressed(1, Qt::RightButton);
    EXPECT_EQ(radio.State().FreqDigits, "07075000");
    EXPECT_EQ(Tunings(), QStringList({PlainTuning(7.075)}));
    EXPECT_TRUE(repeat.DelayTimer().isActive());
    EXPECT_EQ(repeat.DelayTimer().interval(), 800);
    EXPECT_FALSE(repeat.RepeatTimer().isActive());

    // The delay's tick only starts the repeat timer and makes no step: the two repeats after it
    // account for the whole way from 7.075 to 7.025.
    Fire(repeat.DelayTimer());
    ASSERT_TRUE(repeat.RepeatTimer().isActive());
    EXPECT_EQ(repeat.RepeatTimer().interval(), 100);
    Fire(repeat.RepeatTimer());
    Fire(repeat.RepeatTimer());
    EXPECT_EQ(radio.State().FreqDigits, "07025000");

    controls.UpDownReleased();
    EXPECT_FALSE(repeat.RepeatTimer().isActive());
    EXPECT_FALSE(repeat.DelayTimer().isActive());
    // Fire emits the tick even on a stopped timer, so the handler itself must ignore a tick that
    // arrives after the release.
    Fire(repeat.RepeatTimer());
    EXPECT_EQ(radio.State().FreqDigits, "07025000");
    EXPECT_EQ(radio.State().VfoStrings[0].section(u',', 0, 0), "7.025");
}

// Both ticks are fired after an early release, and the frequency must stay where the press alone
// put it.
TEST_F(Controls, ReleaseBeforeTheDelayMakesNoFurtherStep) {
    radio.SetStep(5000);
    port.TakeWritten();
    controls.UpDownPressed(1, Qt::RightButton);
    controls.UpDownReleased();
    Fire(repeat.DelayTimer());
    Fire(repeat.RepeatTimer());
    EXPECT_EQ(radio.State().FreqDigits, "07075000");
    // The left button steps by the step itself, upward on the up button.
    controls.UpDownPressed(0, Qt::LeftButton);
    controls.UpDownReleased();
    EXPECT_EQ(radio.State().FreqDigits, "07080000");
}

TEST_F(Controls, HeldButtonRepeatsOnRealTimersOnlyAfterTheDelay) {
    radio.SetStep(5000);
    port.TakeWritten();
    QElapsedTimer held;
    held.start();
    controls.UpDownPressed(1, Qt::RightButton);
    // The digits are zero-padded to eight places, so comparing them as text orders them as
    // numbers. 7.025 is the press and two repeats, about 1000 ms with an 800 ms delay and 100 ms
    // repeats.
    ASSERT_TRUE(QTest::qWaitFor([&] { return radio.State().FreqDigits <= "07025000"; }, 5000));
    // Two repeats can only have come after the delay (a timer never fires much early).
    EXPECT_GE(held.elapsed(), 700);
    controls.UpDownReleased();
    const QString reached = radio.State().FreqDigits;
    // Long enough for two more repeats, had the release left the timer running.
    QTest::qWait(250);
    EXPECT_EQ(radio.State().FreqDigits, reached);
}

TEST_F(Controls, KnobStepsOncePerDivisorPassesInTheButtonsDirection) {
    radio.SetStep(1000);
    port.TakeWritten();
    // Speed 11 asks for 8 passes a step, so seven passes send nothing and the eighth sends one 1
    // kHz step.
    controls.SetSpeed(11);
    EXPECT_EQ(ctx.cfg.VarSpeeds, 11);
    controls.SetKnobPosition(10000000);
    controls.KnobPressed(Qt::LeftButton);
    EXPECT_TRUE(controls.KnobTimer().isActive());
    for (int i = 0; i < 7; ++i) controls.KnobPass();
    EXPECT_TRUE(Tunings().isEmpty());
    controls.KnobPass();
    EXPECT_EQ(Tunings(), QStringList({PlainTuning(7.101)}));
    constexpr double kTurn = TuningControls::kKnobUnitsPerPass;
    EXPECT_NEAR(view.knob, 10000000 + 8 * kTurn, 1e-6);
    EXPECT_EQ(repeat.State().RepeatStep, 1000);

    // Passes after the release must neither tune nor count towards the next hold.
    controls.KnobReleased();
    for (int i = 0; i < 20; ++i) controls.KnobPass();
    EXPECT_TRUE(Tunings().isEmpty());
    EXPECT_FALSE(controls.KnobTimer().isActive());

    controls.KnobPressed(Qt::RightButton);
    // Sixteen passes are two steps down, from 7.101 to 7.099, and the drawn knob ends 8 passes
    // below where it began.
    for (int i = 0; i < 16; ++i) controls.KnobPass();
    controls.KnobReleased();
    EXPECT_EQ(radio.State().FreqDigits, "07099000");
    EXPECT_NEAR(view.knob, 10000000 + (8 - 16) * kTurn, 1e-6);
    // Other buttons do not turn it.
    controls.KnobPass();
    controls.KnobPressed(Qt::MiddleButton);
    EXPECT_FALSE(controls.KnobTimer().isActive());
}

// The pass count survives a change of speed. After 100 passes of the 640 needed at speed 0, the
// divisor drops to 8; the count is already past it, so a test for equality would miss the step.
TEST_F(Controls, SpeedRaisedDuringAHoldStillSteps) {
    controls.SetSpeed(0);
    controls.KnobPressed(Qt::LeftButton);
    for (int i = 0; i < 100; ++i) controls.KnobPass();
    controls.SetSpeed(11);
    controls.KnobPass();
    EXPECT_EQ(Tunings().size(), 1);
    controls.KnobReleased();
    // Out-of-range slider values are held to the ends of the table.
    controls.SetSpeed(40);
    EXPECT_EQ(ctx.cfg.VarSpeeds, 11);
    EXPECT_EQ(PassesPerStep(), 8);
    controls.SetSpeed(-3);
    EXPECT_EQ(ctx.cfg.VarSpeeds, 0);
    EXPECT_EQ(PassesPerStep(), 640);
}

// Steps the line cannot take yet are kept as passes and not as queued commands, so one command can
// later carry them all.
TEST_F(Controls, AKnobFasterThanTheLineStepsWhenTheLineIsFreeByEveryStepItsPassesMade) {
    radio.SetStep(1000);
    port.TakeWritten();
    controls.SetSpeed(11);
    port.paced = true;
    port.queued = 0;
    controls.KnobPressed(Qt::LeftButton);
    for (int i = 0; i < 8 * 5; ++i) controls.KnobPass();
    // The first step is still on the line: the later ones wait, and the display with them.
    EXPECT_EQ(Tunings(), QStringList({PlainTuning(7.101)}));
    EXPECT_EQ(radio.State().FreqDigits, "07101000");
    EXPECT_NEAR(view.knob, 10000000 + 15 * TuningControls::kKnobUnitsPerPass, 1e-6)
        << "from pass 16 a step is due and the line free within a frame: the drawn knob waits to "
           "move on with the step";

    // The line free, the 33 passes since that step go as four steps in one command.
    port.Drain();
    // This is pass 41. The first step was at pass 8, and 33 / 8 gives four whole steps: 7.101 +
    // 0.004 = 7.105.
    controls.KnobPass();
    EXPECT_EQ(Tunings(), QStringList({PlainTuning(7.105)}));
    EXPECT_NEAR(view.knob, 10000000 + 41 * TuningControls::kKnobUnitsPerPass, 1e-6) << "the knob catches up";

    // Released while that command is on the line: nothing newer follows it.
    for (int i = 0; i < 8 * 3; ++i) controls.KnobPass();
    // A released knob drops the three steps its passes had earned, unlike a drag, whose waiting
    // steps are still sent.
    controls.KnobReleased();
    port.Drain();
    controls.KnobPass();
    EXPECT_TRUE(Tunings().isEmpty());
    EXPECT_EQ(radio.State().FreqDigits, "07105000");
    EXPECT_TRUE(radio.State().VfoStrings[0].startsWith(u"7.105,"));
}

// When the wait exceeds a frame, holding the drawing back for the step would look like a stuck
// knob, so all 16 passes are drawn although no command has gone.
TEST_F(Controls, AKnobKeptFromTheLineLongerThanAFrameIsDrawnAsItTurns) {
    controls.SetSpeed(11);
    port.paced = true;
    port.queued = 20;  // 167 ms of bytes ahead of the knob
    controls.KnobPressed(Qt::LeftButton);
    for (int i = 0; i < 8 * 2; ++i) controls.KnobPass();
    EXPECT_TRUE(Tunings().isEmpty());
    EXPECT_NEAR(view.knob, 10000000 + 16 * TuningControls::kKnobUnitsPerPass, 1e-6);
}

TEST_F(Controls, TheKnobTimerWakesWhenAStepFallsDueOrTheLineComesFreeAndAtLeastEachFrame) {
    controls.SetSpeed(3);  // 240 passes a step
    controls.KnobPressed(Qt::LeftButton);
    // A step is 240 passes away, but the timer is set to the shorter frame time so that the knob
    // keeps moving on screen.
    EXPECT_EQ(controls.KnobTimer().interval(), TuningControls::kKnobFrameMs);
    for (int i = 0; i < 230; ++i) controls.KnobPass();
    // One pass stands for one millisecond: 240 needed less 230 made leaves 10.
    EXPECT_EQ(controls.NextKnobWakeMs(), 10);

    controls.SetSpeed(11);
    port.paced = true;
    // At speed 11 the 231 passes are far beyond the divisor, so this one steps at once. Its 8
    // bytes take 8 * 10 / 1200 s, or 67 ms.
    controls.KnobPass();  // steps: 8 bytes on the line
    ASSERT_EQ(Tunings().size(), 1);
    EXPECT_EQ(controls.NextKnobWakeMs(), 67) << "the next step, due in 7 ms, waits for the line";
    for (int i = 0; i < 8; ++i) controls.KnobPass();
    EXPECT_EQ(controls.NextKnobWakeMs(), 67) << "the line comes free in 67 ms: the knob moves with the step";
    port.queued = 1;
    EXPECT_EQ(controls.NextKnobWakeMs(), 9) << "one byte at 1200 baud";
    // A step is overdue and the line is free, so the wait is the shortest one, 1 ms and not 0.
    port.queued = 0;
    EXPECT_EQ(controls.NextKnobWakeMs(), 1);
}

TEST_F(Controls, ReleasingTheKnobStopsTuningAtOnceOnRealTimers) {
    controls.SetSpeed(11);
    controls.KnobPressed(Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return port.written.count('N') >= 2; }, 5000));
    controls.KnobReleased();
    // Copied after the release, so whatever went out before it is not mistaken for late tuning. At
    // 8 ms a step, the 200 ms wait has room for about 25 more.
    const QByteArray sent = port.written;
    QTest::qWait(200);
    EXPECT_EQ(port.written, sent);
    EXPECT_FALSE(controls.KnobTimer().isActive());
}

// One kind of sweep refuses to start while the other runs: it beeps and leaves the running one
// alone. For SweepPressed, 0 is down, 1 stop and 2 up; for KnobSweepPressed, 0 is down and 1 up.
TEST_F(Controls, SweepsExcludeEachOtherWithABeep) {
    controls.SetSpeed(11);
    controls.KnobSweepPressed(1);
    EXPECT_TRUE(controls.KnobSweeping());
    EXPECT_TRUE(controls.SweepActive());
    controls.SweepPressed(0, Qt::LeftButton);
    EXPECT_EQ(view.beeps, 1);
    EXPECT_FALSE(controls.ButtonSweeping());
    EXPECT_FALSE(repeat.RepeatTimer().isActive());
    EXPECT_TRUE(controls.KnobSweeping());
    for (int i = 0; i < 8; ++i) controls.KnobPass();
    EXPECT_EQ(radio.State().FreqDigits, "07100100");

    // The stop button ends a knob sweep too.
    controls.SweepPressed(1, Qt::LeftButton);
    EXPECT_FALSE(controls.KnobSweeping());
    EXPECT_FALSE(controls.SweepActive());
    controls.KnobPass();
    EXPECT_FALSE(controls.KnobTimer().isActive());

    controls.SweepPressed(2, Qt::LeftButton);
    EXPECT_TRUE(controls.ButtonSweeping());
    EXPECT_TRUE(repeat.RepeatTimer().isActive());
    controls.KnobSweepPressed(0);
    EXPECT_EQ(view.beeps, 2);
    EXPECT_FALSE(controls.KnobSweeping());
    // Stopping a knob sweep that is not running leaves the button sweep a sweep: the frequencies
    // it passes stay out of the history.
    controls.KnobDoubleClicked();
    EXPECT_TRUE(controls.SweepActive());
    Tunings();
    // The sweep goes on from 7.1001, where the knob sweep stopped, and one tick adds the 100 Hz
    // step.
    Fire(repeat.RepeatTimer());
    EXPECT_EQ(Tunings(), QStringList({PlainTuning(7.1002)}));

    controls.StopButtonSweep();
    EXPECT_FALSE(controls.ButtonSweeping());
    EXPECT_FALSE(controls.SweepActive());
    EXPECT_FALSE(repeat.RepeatTimer().isActive());
    // Button 0 and mode -1 are the idle state that the stop must restore.
    EXPECT_EQ(repeat.State().RepeatButton, 0);
    EXPECT_EQ(repeat.State().RepeatMode, -1);
}

// A left-button tick moves one 100 Hz step and a right-button tick five: 7.0999 + 0.0005 = 7.1004.
// The second press turns the running sweep round without a stop between.
TEST_F(Controls, ButtonSweepStepsEveryTickAndFasterOnTheRightButton) {
    controls.SweepPressed(0, Qt::LeftButton);
    EXPECT_TRUE(Tunings().isEmpty());  // no step at the press itself
    Fire(repeat.RepeatTimer());
    EXPECT_EQ(radio.State().FreqDigits, "07099900");
    controls.SweepPressed(2, Qt::RightButton);
    EXPECT_EQ(repeat.State().RepeatButton, Qt::RightButton);
    Fire(repeat.RepeatTimer());
    EXPECT_EQ(radio.State().FreqDigits, "07100400");
    // The upward sweep stays below the upper limit.
    TuneTo(29.9999);
    controls.SweepPressed(2, Qt::LeftButton);
    Fire(repeat.RepeatTimer());
    EXPECT_EQ(radio.State().FreqDigits, "29999900");
}

// The hold borrows the knob from the downward sweep: 8 passes go up to 7.1001, and after the
// release the sweep carries on, 16 passes taking it down to 7.0999.
TEST_F(Controls, KnobHeldDuringAKnobSweepTakesOverUntilReleased) {
    controls.SetSpeed(11);
    controls.KnobSweepPressed(0);
    controls.KnobPressed(Qt::LeftButton);
    for (int i = 0; i < 8; ++i) controls.KnobPass();
    EXPECT_EQ(radio.State().FreqDigits, "07100100");
    controls.KnobReleased();
    for (int i = 0; i < 16; ++i) controls.KnobPass();
    EXPECT_EQ(radio.State().FreqDigits, "07099900");

    controls.KnobDoubleClicked();
    EXPECT_FALSE(controls.KnobSweeping());
    EXPECT_FALSE(controls.SweepActive());
    // Ending a knob sweep also puts the drawn knob back to its parked position.
    EXPECT_EQ(view.knob, TuningControls::kKnobParked);
}

struct DragCase {
    const char* name;
    std::vector<double> turns;  // degrees of each move, clockwise positive
    int steps;                  // whole steps the drag makes in all
};

// GoogleTest finds this by its name and arguments and prints the case name instead of the raw
// bytes of the struct.
void PrintTo(const DragCase& c, std::ostream* os) { *os << c.name; }

// Controls already brings in the test base class, so only the parameter interface is added;
// TestWithParam would bring in a second one.
class KnobDrag : public Controls, public ::testing::WithParamInterface<DragCase> {};

TEST_P(KnobDrag, TheAngleTurnedIsTheStepsAndTheDrawnKnobFollowsTheHand) {
    const auto& c = GetParam();
    controls.KnobPressed(Qt::LeftButton);
    // A drag begins as a press, and starting it must cancel the hold, or the passes would tune as
    // well as the hand.
    controls.KnobDragStarted();
    EXPECT_FALSE(repeat.State().ButtonHeld) << "the hold is over";
    double total = 0;
    for (double d : c.turns) {
        controls.KnobDragged(d);
        total += d;
    }
    // The hold made no step: its passes no longer count.
    for (int i = 0; i < 1000; ++i) controls.KnobPass();
    controls.KnobReleased();
    EXPECT_EQ(radio.State().FreqDigits, EightDigits(7.1 + c.steps * radio.State().CurStepHz / 1e6));
    EXPECT_NEAR(view.knob, 10000000 + total / TuningControls::kKnobDegreesPerUnit, 1e-6);
    EXPECT_EQ(Tunings().isEmpty(), c.steps == 0);
}

// Ten degrees make a step. Moves of 1.2 degrees must carry their remainder to add up to 3 steps,
// and -55 degrees gives -5, cut towards zero and not rounded down to -6.
INSTANTIATE_TEST_SUITE_P(Turns, KnobDrag,
                         ::testing::Values(DragCase{"QuarterTurnClockwiseIsNineSteps", {30, 30, 30}, 9},
                                           DragCase{"SmallMovesAddUp", std::vector<double>(25, 1.2), 3},
                                           DragCase{"CounterClockwiseTunesDown", {-45, -10}, -5},
                                           DragCase{"BackAndForthCancels", {8, -8, 8, -8}, 0},
                                           DragCase{"LessThanAStepSendsNothing", {9.9}, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Controls, DragStepsWaitForTheLineAndGoTogetherInOneCommand) {
    port.paced = true;
    controls.KnobPressed(Qt::LeftButton);
    controls.KnobDragStarted();
    controls.KnobDragged(10);
    EXPECT_EQ(Tunings(), QStringList({PlainTuning(7.1001)}));
    // The line carries that command: the next turns wait, and the drawn knob moves meanwhile.
    controls.KnobDragged(25);
    controls.KnobDragged(25);
    EXPECT_TRUE(Tunings().isEmpty());
    ASSERT_TRUE(controls.DragTimer().isActive());
    EXPECT_NEAR(view.knob, 10000000 + 60 / TuningControls::kKnobDegreesPerUnit, 1e-6);
    port.Drain();
    Fire(controls.DragTimer());
    EXPECT_EQ(Tunings(), QStringList({PlainTuning(7.1006)})) << "five steps, latest only";
    // A release with steps still waiting lets them go when the line is free: the receiver
    // ends where the hand left the knob.
    controls.KnobDragged(-20);
    controls.KnobReleased();
    port.Drain();
    Fire(controls.DragTimer());
    EXPECT_EQ(Tunings(), QStringList({PlainTuning(7.1004)}));
    EXPECT_TRUE(radio.State().VfoStrings[0].startsWith(u"7.1004,"));
}

}  // namespace
