#include "ui/mini/mini.h"
#include "ui/widgets/level_bars.h"
#include "ui/widgets/panel_button.h"
#include "ui/widgets/seven_segment_digit.h"

#include "controls/mini_controls.h"
#include "core/radio_fixture.h"
#include "controls/tuning_fixture.h"
#include "platform/screen_metrics.h"

#include <QApplication>
#include <QLabel>
#include <QTest>

namespace {

struct MiniWindow : TuningFixture {
    // The receiver starts with the 2400 Hz filter.
    MiniWindow() : TuningFixture([](RadioStates& s) { s.rx.CurFilterNumber = 14; }) {
        radio.StorToFifo = [this](const QString& s) { history << s; };
        radio.EnableMainTimer = [this] { ++mainTimerStarts; };
        radio.Link().SetMeterPolling(true);  // as the main window's load leaves it
        strip = std::make_unique<Mini>(radio, ctx.cfg, ctx.buttons, controls, typing, clock, [this] { ++returned; });
        strip->SetClipboardText = [this](const QString& t) { clipboard = t; };
        strip->show();
        strip->Activate();
        port.TakeWritten();
    }
    // A point inside a control at a position in twips from its corner.
    static QPoint At(double xTwips, double yTwips) { return TwipsToPixels(xTwips, yTwips); }
    // The strip's digits as shown, a blank for a hidden leading zero.
    QString Digits() const {
        QString s;
        for (int i = 0; i < 8; ++i) s += strip->LED(i)->isVisible() ? QString::number(strip->LED(i)->Value()) : " ";
        return s;
    }

    PressHoldRepeat repeat{radio};
    TuningControls controls{radio, ctx.cfg, repeat};
    KeyboardClaims typing;
    std::unique_ptr<Mini> strip;
    QStringList history;
    QString clipboard;
    int returned = 0;
    int mainTimerStarts = 0;
};

// The strip's own signal poll, on a 1200-baud line, until `done` or `ms` have passed: how long
// it took.
template <typename Done>
int PollFor(MiniWindow& w, int ms, Done done) {
    int t = 0;
    for (; t < ms && !done(); t += 10) {
        if (t % MiniControls::kSignalPollMs == 0 && w.strip->Controls().SignalPoll().isActive())
            Fire(w.strip->Controls().SignalPoll());
        w.port.Advance(10);
        w.radio.Link().CheckReplies();
    }
    return t;
}

TEST_F(MiniWindow, ItsOwnPollNamesASilentReceiverWithinThreeSecondsAndAGoneOneAtOnce) {
    port.PaceBy(clock);
    QLabel* link = strip->LinkLabel();
    EXPECT_TRUE(link->isHidden());
    // The main window's heartbeat is off while the strip stands in; the strip asks itself.
    ASSERT_TRUE(strip->Controls().SignalPoll().isActive());
    EXPECT_EQ(strip->Controls().SignalPoll().interval(), MiniControls::kSignalPollMs);
    PollFor(*this, 500, [] { return false; });
    EXPECT_EQ(Sent().count("X"), 2);

    const int took = PollFor(*this, 5000, [link] { return !link->isHidden(); });
    EXPECT_FALSE(link->isHidden());
    EXPECT_LE(took, 3000);
    EXPECT_EQ(link->text(), "No reply from receiver");
    // The first reply clears it.
    port.Receive(QByteArray("X\x00\x05", 3));
    EXPECT_TRUE(link->isHidden());
    port.Vanish();
    EXPECT_EQ(link->text(), "Receiver not connected");
    EXPECT_FALSE(link->isHidden());

    QTest::mousePress(strip->CmdMini(0), Qt::LeftButton);
    EXPECT_FALSE(strip->Controls().SignalPoll().isActive()) << "the main window polls again";
}

TEST_F(MiniWindow, ASquelchSetOnThePanelKeepsWorkingUnderIt) {
    // The panel left the squelch closed: its knob at 500, the last reading under it.
    strip.reset();
    radio.Audio().SetSquelch(500, false);
    radio.Audio().OnReading(300);
    port.TakeWritten();
    ctx.cfg.SpeakerVolume = 33;
    ctx.cfg.LineVolume = 43;
    strip = std::make_unique<Mini>(radio, ctx.cfg, ctx.buttons, controls, typing, clock, [this] { ++returned; });
    strip->show();
    strip->Activate();
    for (const QString& c : Sent()) EXPECT_FALSE(c.startsWith(u'V') || c.startsWith(u'A')) << c.toStdString();

    // A mode change silences and retunes; it does not open what the squelch holds closed.
    QTest::mouseClick(strip->CmdMini(1), Qt::LeftButton, {}, At(500, 100));
    for (const QString& c : Sent())
        EXPECT_FALSE((c.startsWith(u'V') || c.startsWith(u'A')) && c != "V 00 3F" && c != "A 00 3F") << c.toStdString();

    // The strip's poll brings the readings the squelch decides on: a station opens it, noise
    // closes it again.
    port.PaceBy(clock);
    auto reply = [this](int value) {
        Fire(strip->Controls().SignalPoll());
        port.AdvanceUntilDrained();
        port.TakeWritten();
        port.Receive(QByteArray("X") + char(value >> 8) + char(value & 0xFF));
        return Sent();
    };
    EXPECT_TRUE(reply(300).isEmpty());
    EXPECT_EQ(reply(2000), (QStringList{"V 00 1E", "A 00 14"}));
    EXPECT_TRUE(radio.Audio().State().SquelchOpen);
    EXPECT_EQ(reply(200), (QStringList{"V 00 3F", "A 00 3F"}));
    EXPECT_FALSE(radio.Audio().State().SquelchOpen);
}

TEST_F(MiniWindow, LoadsTheStateAndTheRightHalfOfBwWidensTheFilter) {
    EXPECT_EQ(strip->Label(1)->text(), "AM");
    EXPECT_EQ(strip->Label(2)->text(), "2400");
    EXPECT_EQ(strip->Label(4)->text(), "100");
    EXPECT_EQ(Digits(), " 7100000");
    EXPECT_TRUE(strip->Housekeeping().isActive());
    EXPECT_EQ(strip->Housekeeping().interval(), Mini::kHousekeepingMs);
    EXPECT_FALSE(strip->ShowBS()->isVisible());  // no band scope to open yet

    QTest::mouseClick(strip->CmdMini(4), Qt::LeftButton, {}, At(500, 100));
    EXPECT_EQ(radio.State().CurFilterNumber, 13);
    EXPECT_EQ(strip->Label(2)->text(), "2550");
    QTest::mouseClick(strip->CmdMini(4), Qt::LeftButton, {}, At(100, 100));
    EXPECT_EQ(radio.State().CurFilterNumber, 14);
}

TEST_F(MiniWindow, UpDownHoldAndKeysTuneOnTheStripsDigits) {
    radio.SetStep(1000);
    QTest::mousePress(strip->UpDn(1), Qt::LeftButton, {}, At(100, 100));
    EXPECT_EQ(Digits(), " 7099000");
    Fire(strip->Controls().DelayTimer());
    Fire(strip->Controls().RepeatTimer());
    QTest::mouseRelease(strip->UpDn(1), Qt::LeftButton, {}, At(100, 100));
    EXPECT_EQ(Digits(), " 7098000");
    EXPECT_FALSE(strip->Controls().RepeatTimer().isActive());

    QTest::keyClicks(strip.get(), "9580k");
    EXPECT_DOUBLE_EQ(radio.State().CurFreqMHz, 9.58);
    EXPECT_EQ(Digits(), " 9580000");
    QTest::mousePress(strip->CmdMini(7), Qt::LeftButton);
    EXPECT_EQ(clipboard, "010101 9580.0");
}

// Opened, the strip has the keyboard: its keys tune, and Enter or Space press no button (the
// first would take the panel back).
TEST_F(MiniWindow, TheKeyboardStartsOnTheStripAndTabReachesItsButtons) {
    QApplication::setActiveWindow(strip.get());
    EXPECT_EQ(QApplication::focusWidget(), strip.get());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_EQ(returned, 0) << "no button was pressed";
    QTest::keyClicks(QApplication::focusWidget(), "9580k");
    EXPECT_DOUBLE_EQ(radio.State().CurFreqMHz, 9.58);
    QTest::keyClick(strip.get(), Qt::Key_Tab);
    EXPECT_NE(qobject_cast<PanelButton*>(QApplication::focusWidget()), nullptr);
}

TEST_F(MiniWindow, ClockCaptionAndReturningKeepsTheChanges) {
    ctx.cfg.ZuluTime = true;
    ctx.cfg.TimeZone = 2;
    clock.now = QDateTime(QDate(2026, 6, 1), QTime(12, 0, 5));
    Fire(strip->Housekeeping());
    EXPECT_EQ(strip->windowTitle(), "Corlan  06/01/2026  10:00:05 Z");

    QTest::mouseClick(strip->CmdMini(3), Qt::LeftButton, {}, At(500, 100));  // step 100 -> 250
    QTest::mouseClick(strip->CmdMini(1), Qt::LeftButton, {}, At(500, 100));  // AM -> LSB
    QTest::mousePress(strip->CmdMini(0), Qt::LeftButton);
    EXPECT_EQ(returned, 1);
    EXPECT_EQ(mainTimerStarts, 1);
    EXPECT_FALSE(strip->isVisible());
    EXPECT_FALSE(strip->Housekeeping().isActive());
    EXPECT_TRUE(radio.Link().MeterPolling());
    EXPECT_EQ(radio.State().CurModeName, "LSB");
    EXPECT_EQ(radio.State().CurStepHz, 250);
    EXPECT_EQ(radio.State().VfoStrings[0], radio.BuildVfoString());
    EXPECT_TRUE(radio.State().VfoStrings[0].contains(",LSB,"));
}

TEST_F(MiniWindow, ClosedByTheShutdownItLeavesTheMainTimerAndTheMetersPollOff) {
    radio.Link().MarkEnding();
    radio.Link().SetMeterPolling(false);  // as the end leaves it once its question is answered
    radio.Link().MarkClosedDown();
    strip->close();
    EXPECT_EQ(mainTimerStarts, 0);
    EXPECT_FALSE(strip->Housekeeping().isActive());
    EXPECT_FALSE(radio.Link().MeterPolling());
}

}  // namespace
