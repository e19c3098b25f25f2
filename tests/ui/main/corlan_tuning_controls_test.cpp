// The "Tune" frame through its real widgets: up/down, the held knob and the speed slider.
#include "ui/corlan_tuning_fixture.h"
#include "ui/widgets_test_support.h"

#include "core/text_format.h"
#include "ui/main/audio_panel.h"
#include "ui/main/display_panel.h"
#include "ui/main/tool_tips.h"
#include "ui/main/tuning_panel.h"
#include "ui/main/tuning_wiring.h"
#include "ui/widgets/panel_button.h"
#include "ui/widgets/rotary_knob.h"
#include "ui/widgets/slide_rule.h"
#include "ui/widgets_test_support.h"

#include <QApplication>
#include <QElapsedTimer>
#include <cmath>
#include <QLabel>
#include <QWheelEvent>
#include <QScrollBar>
#include <QTimer>

namespace {

using TuneFrame = TuningWindow;

TEST_F(TuneFrame, RightPressOnDownStepsFiveStepsAtOnceThenRepeatsOnlyWhileHeld) {
    radio.SetStep(5000);
    TuneTo(7.1);
    PanelButton* down = Window().Tuning().UpDown(1);

    // AM tunes 1250 Hz below the frequency shown: 7.075 MHz is 7 073 750 Hz on the wire.
    QTest::mousePress(down, Qt::RightButton);
    EXPECT_EQ(Tunes(), QList<long long>{7073750});
    QTest::mouseRelease(down, Qt::RightButton);
    // Released before the delay: the delay's time coming changes nothing.
    EXPECT_FALSE(Window().Repeat().DelayTimer().isActive());
    QMetaObject::invokeMethod(&Window().Repeat().DelayTimer(), "timeout", Qt::DirectConnection);
    EXPECT_FALSE(Window().Repeat().RepeatTimer().isActive());
    EXPECT_TRUE(Tunes().isEmpty()) << "released before the delay: no further step";
    EXPECT_EQ(radio.State().VfoStrings[0].section(',', 0, 0), "7.075");

    // Held past the delay it goes on by 25 kHz a step.
    QTest::mousePress(down, Qt::RightButton);
    QList<long long> tunes;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (tunes += Tunes()).size() >= 3; }, 5000));
    QTest::mouseRelease(down, Qt::RightButton);
    EXPECT_EQ(tunes.mid(0, 3), (QList<long long>{7048750, 7023750, 6998750}));
}

TEST_F(TuneFrame, KnobStepsWhenTheLineIsFreeAndStopsAtOnceOnRelease) {
    Window().Tuning().TSSpeed()->setValue(11);
    EXPECT_EQ(ctx.cfg.VarSpeeds, 11);
    RotaryKnob* knob = Window().Tuning().TuneKnob();
    TuningControls& controls = Window().Wiring().Controls();
    port.paced = true;
    port.Drain();

    // The line still carries the first step: the knob turns on, the steps wait.
    QTest::mousePress(knob, Qt::LeftButton);
    for (int i = 0; i < 8 * 4; ++i) controls.KnobPass();
    const QList<long long> first = Tunes();
    ASSERT_EQ(first.size(), 1);
    EXPECT_EQ(first.last(), std::llround(radio.State().CurFreqMHz * 1e6) - 1250)
        << "the display waits with the receiver";
    EXPECT_NE(knob->Position(), TuningPanel::kKnobRest) << "the knob turns while it waits";
    port.Drain();
    controls.KnobPass();
    const QList<long long> second = Tunes();
    ASSERT_EQ(second.size(), 1);
    EXPECT_EQ(second.last() - first.last(), 3 * radio.State().CurStepHz) << "the steps of 25 passes in one command";

    // Released while that command is on the line, nothing is stepped or sent after it.
    for (int i = 0; i < 8 * 3; ++i) controls.KnobPass();
    QTest::mouseRelease(knob, Qt::LeftButton);
    const double released = radio.State().CurFreqMHz;
    EXPECT_EQ(second.last(), std::llround(released * 1e6) - 1250);
    for (int i = 0; i < 8 * 3; ++i) controls.KnobPass();
    port.Drain();
    controls.KnobPass();
    EXPECT_TRUE(Tunes().isEmpty()) << "nothing is sent after the release";
    EXPECT_EQ(radio.State().CurFreqMHz, released);
    EXPECT_TRUE(radio.State().VfoStrings[0].startsWith(PlainNumber(released) + ','));
}

TEST_F(TuneFrame, TipsNameTheCurrentStepAndGoBlankWhenTipsAreOff) {
    PanelButton* up = Window().Tuning().UpDown(0);
    SendMouse(up, QEvent::MouseMove, Qt::NoButton, {5, 5});
    EXPECT_EQ(up->toolTip(), " Left Click to Move UP 100 Hz - Right Click = 500 Hz ");
    radio.SetStep(5000);
    SendMouse(up, QEvent::MouseMove, Qt::NoButton, {6, 5});
    EXPECT_EQ(up->toolTip(), " Left Click to Move UP 5000 Hz - Right Click = 25000 Hz ");
    RotaryKnob* knob = Window().Tuning().TuneKnob();
    SendMouse(knob, QEvent::MouseMove, Qt::NoButton, {5, 5});
    EXPECT_EQ(knob->toolTip(), " Left Button for UP - Right Button for DOWN - DBLClick to Stop Sweep ");
    // Shown also while another window has the keyboard.
    EXPECT_TRUE(Window().testAttribute(Qt::WA_AlwaysShowToolTips));

    ctx.cfg.ToolTips = false;
    for (QWidget* w : std::initializer_list<QWidget*>{up, knob, Window().Tuning().SpeedLabel()}) {
        SendMouse(w, QEvent::MouseMove, Qt::NoButton, {7, 5});
        EXPECT_EQ(w->toolTip(), "");
    }
}

}  // namespace

namespace {

void Wheel(QWidget* w, int notches) {
    QWheelEvent e(QPointF(w->width() / 2, w->height() / 2), w->mapToGlobal(QPointF(w->width() / 2, w->height() / 2)),
                  QPoint(), QPoint(0, 120 * notches), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &e);
}

TEST_F(TuneFrame, TheWheelTunesOnDigitsKnobAndSlideRuleAndANotchSendsOneCommand) {
    port.TakeWritten();
    const double start = radio.State().CurFreqMHz;
    // A digit steps by its place value: digit 3 is 10 kHz.
    Wheel(Window().Display().LED(3), 1);
    EXPECT_EQ(Tunes().size(), 1);
    EXPECT_NEAR(radio.State().CurFreqMHz, start + 0.010, 1e-9);
    // The knob and the slide rule by the step, up and down.
    const double step = radio.State().CurStepHz / 1e6;
    Wheel(Window().Tuning().TuneKnob(), -2);
    EXPECT_EQ(Tunes().size(), 1);
    EXPECT_NEAR(radio.State().CurFreqMHz, start + 0.010 - 2 * step, 1e-9);
    Wheel(Window().PicSlide(), 1);
    EXPECT_NEAR(radio.State().CurFreqMHz, start + 0.010 - step, 1e-9);
    port.TakeWritten();
    // A level knob: one notch, one level command.
    Wheel(Window().Audio().Knob(0), 1);
    int levels = 0;
    for (const QByteArray& c : SplitCommands(port.TakeWritten()))
        if (c.startsWith('V')) ++levels;
    EXPECT_EQ(levels, 1);
}

TEST_F(TuneFrame, AHeldKnobRepaintsAtMostOnceAFrameAndShowsWhereItStopped) {
    RotaryKnob* knob = Window().Tuning().TuneKnob();
    TuningControls& controls = Window().Wiring().Controls();
    Window().show();
    QApplication::processEvents();
    PaintCounter paints(knob);
    const int before = paints.Count();
    QElapsedTimer held;
    held.start();
    QTest::mousePress(knob, Qt::LeftButton);
    for (int i = 0; i < 1000; ++i) {  // one second of passes, as fast as the test runs
        controls.KnobPass();
        if (i % 10 == 0) QApplication::processEvents();
    }
    QTest::mouseRelease(knob, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_LE(paints.Count() - before, held.elapsed() / RotaryKnob::kFrameMs + 2) << "not a paint per pass";
    QTRY_VERIFY_WITH_TIMEOUT(paints.Count() > before, 5000);
}

// Dragged round its centre the knob tunes by the angle: a quarter turn clockwise is nine
// steps up, and the hold the press began makes none once the pointer has moved.
TEST_F(TuneFrame, DraggingTheKnobRoundTunesByTheAngleTurned) {
    RotaryKnob* knob = Window().Tuning().TuneKnob();
    TuneTo(7.1);
    const QPoint c(knob->width() / 2, knob->height() / 2);  // the face's centre
    const int r = knob->width() / 2 - 4;
    SendMouse(knob, QEvent::MouseButtonPress, Qt::LeftButton, c + QPoint(0, -r), Qt::LeftButton);
    for (int a = 5; a <= 90; a += 5) {
        const double rad = a * M_PI / 180;
        SendMouse(knob, QEvent::MouseMove, Qt::NoButton,
                  c + QPoint(std::lround(r * std::sin(rad)), -std::lround(r * std::cos(rad))), Qt::LeftButton);
    }
    QTest::qWait(2 * TuningControls::kKnobFrameMs);  // the hold would have stepped by now
    SendMouse(knob, QEvent::MouseButtonRelease, Qt::LeftButton, c + QPoint(r, 0));
    const QList<long long> tunes = Tunes();
    ASSERT_FALSE(tunes.isEmpty());
    EXPECT_EQ(tunes.last(), 7100000 + 9 * 100 - 1250);
    EXPECT_EQ(radio.State().FreqDigits, "07100900");
    EXPECT_TRUE(radio.State().VfoStrings[0].startsWith(u"7.1009,"));
    // Back the other way, past the start: down.
    SendMouse(knob, QEvent::MouseButtonPress, Qt::LeftButton, c + QPoint(r, 0), Qt::LeftButton);
    SendMouse(knob, QEvent::MouseMove, Qt::NoButton, c + QPoint(0, -r), Qt::LeftButton);
    SendMouse(knob, QEvent::MouseMove, Qt::NoButton, c + QPoint(-r, 0), Qt::LeftButton);
    SendMouse(knob, QEvent::MouseButtonRelease, Qt::LeftButton, c + QPoint(-r, 0));
    EXPECT_EQ(radio.State().FreqDigits, "07099100") << "eighteen steps down";
}

}  // namespace
