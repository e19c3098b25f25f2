#include "scope/radio_scope_receiver.h"

#include "controls/press_hold_repeat.h"
#include "controls/receiver_controls.h"
#include "core/radio_fixture.h"
#include "core/shutdown.h"
#include "scope_fixture.h"
#include "settings/settings.h"

#include <QTest>
#include <set>
#include <vector>

namespace {

// The program's receiver link, with the settling pause over at once (or when the test says).
struct NoPauseReceiver : RadioScopeReceiver {
    using RadioScopeReceiver::RadioScopeReceiver;
    void Pause(int, std::function<void()> next) override {
        if (holdPause)
            pending = std::move(next);
        else
            next();
    }
    bool holdPause = false;
    std::function<void()> pending;
};

// The receiver on 10 MHz, as the settings would load it, and what a test adds to that.
StartState On10MHz(const StartState& more = {}) {
    return [more](RadioStates& s) {
        s.rx.CurFreqMHz = 10;
        s.rx.FreqDigits = EightDigits(10);
        if (more) more(s);
    };
}

struct RadioScope : RadioFixture {
    explicit RadioScope(const StartState& more = {}) : RadioFixture(On10MHz(more)) {
        receiver.Attach(sweep);
        ctx.cfg.LastSweep = 0.02;
        OpenScopeState(state, radio.State(), ctx.cfg);
    }
    NoPauseReceiver receiver{radio};
    ManualTimer timer;
    RecordingView view;
    ScopeState state;
    ScopeSweep sweep{ctx.cfg, radio.State(), state, receiver, timer, view};
};

TEST_F(RadioScope, ZeroReadingOnTheLineEndsItsStepAndEachStepSendsTenBytes) {
    // A 0 reading shuts the squelch, and another keeps it shut: it sends nothing.
    radio.Link().RequestReading(Asker::Meter);
    port.Receive(QByteArray("X\x00\x00\r", 4));
    ASSERT_FALSE(radio.Audio().State().SquelchOpen);
    sweep.Start();
    port.TakeWritten();
    // The step the receiver is tuned to.
    const auto current = [&] { return SweepStepAt(state, radio.State().CurFreqMHz); };
    const int step = current();
    port.Receive(QByteArray("X\x00", 2));  // a reply cut short is not a reading yet
    EXPECT_EQ(current(), step);
    EXPECT_TRUE(port.TakeWritten().isEmpty());
    port.Receive(QByteArray("\x00", 1));
    EXPECT_EQ(current(), step + 1);
    const QByteArray next = port.TakeWritten();
    EXPECT_EQ(next.size(), 8 + 2);  // the tuning command and "X", nothing else
    EXPECT_TRUE(next.endsWith("X\r"));
    port.Receive("VER 1.01");  // not a reply
    EXPECT_EQ(current(), step + 1);
}

struct CwScope : RadioScope {
    CwScope()
        : RadioScope([](RadioStates& s) {
              s.rx.CurModeName = QStringLiteral("CW");
              s.rx.PBTValue = 400;
          }) {}
};

TEST_F(CwScope, ForcedAmGivesBackCwWithTheOperatorsShift) {
    ctx.cfg.BSAMMode = true;
    sweep.Start();
    EXPECT_EQ(radio.State().CurModeName, "AM");
    EXPECT_TRUE(Sent().contains("M0"));
    while (sweep.Running()) port.Receive(QByteArray("X\x01\x10", 3));
    EXPECT_EQ(state.Samples[500].Raw, 0x110);
    EXPECT_EQ(radio.State().CurModeName, "CW");
    EXPECT_EQ(radio.State().PBTValue, 400);  // the mode's return clears it; the sweep gives it back
    const QStringList sent = Sent();
    const qsizetype restore = sent.lastIndexOf("M3");
    ASSERT_GE(restore, 2) << sent.join(' ').toStdString();
    // In the receiver's order: audio off, mode, filter, AGC, the tune with the shift, audio on
    // (the restore's, then the end of the sweeps').
    ASSERT_GE(sent.size(), restore + 6);
    EXPECT_EQ(sent.mid(restore - 2, 5), (QStringList{"V 00 3F", "A 00 3F", "M3", "W 01", "G2"}));
    EXPECT_TRUE(sent[restore + 3].startsWith('N'));
    EXPECT_EQ(sent.mid(restore + 4), (QStringList{"V 00 21", "A 00 3F", "V 00 21", "A 00 3F"}));
    EXPECT_DOUBLE_EQ(radio.State().CurFreqMHz, 10);
    EXPECT_EQ(radio.Link().ReadingsHeldBy(), ReadingsHolder::Nobody);
}

// The Mini keeps a step and a poll of its own while it stands in; the panel gets back the step
// it had and its poll.
TEST_F(RadioScope, TheStepIsPutBackOnlyForThePanel) {
    radio.Link().SetMeterPolling(true);  // as the main window's load leaves it
    for (const bool mini : {false, true}) {
        SCOPED_TRACE(mini);
        receiver.miniStandsIn = [mini] { return mini; };
        ASSERT_TRUE(radio.SetStep(100));
        sweep.Start();
        EXPECT_FALSE(radio.Link().MeterPolling());
        ASSERT_TRUE(radio.SetStep(5000));  // the Mini's step button
        sweep.Stop();
        EXPECT_EQ(radio.State().CurStepHz, mini ? 5000 : 100);
        EXPECT_TRUE(radio.Link().MeterPolling());
    }
}

using RadioScopeLink = RadioFixture;

TEST_F(RadioScopeLink, TakesOnlyTheAnswersToItsOwnRequestsAndLeavesTheMeterItsReadings) {
    int readings = 0;
    {
        RadioScopeReceiver receiver(radio);
        receiver.onReading = [&](int32_t) { ++readings; };
        radio.Link().RequestReading(Asker::Meter);
        receiver.RequestReading();
        port.Receive(QByteArray("X\x00\x05", 3));  // the meter's
        EXPECT_EQ(readings, 0);
        port.Receive(QByteArray("X\x00\x07", 3));
        EXPECT_EQ(readings, 1);
        receiver.RequestReading();
    }
    port.Receive(QByteArray("X\x00\x09", 3));
    EXPECT_EQ(readings, 1);
    EXPECT_EQ(radio.Link().State().SMeterValue, 9);  // the link still reads the meter
}

// A sweep stopped right after its start, when its first step's tune waits for the line behind
// the takeover: the step's request is answered at the step's frequency, and the restore goes out
// after it, whole and in order, as on a line that carries everything at once.
struct ScopeRig {
    // CW on 10 MHz with filter 25 and slow AGC, and what a test changes in that.
    static const RadioStates& CwOn10MHz(RadioStates& start, const StartState& more) {
        On10MHz([&more](RadioStates& s) {
            s.rx.CurModeName = QStringLiteral("CW");
            s.rx.CurFilterNumber = 25;
            s.rx.CurAGC = 1;
            if (more) more(s);
        })(start);
        return start;
    }
    explicit ScopeRig(bool paced, const StartState& more = {})
        : radio(ctx.ForRadio(), port, clock, CwOn10MHz(ctx.start, more)) {
        radio.Link().OpenPort(QStringLiteral("1200"));
        if (paced) port.PaceBy(clock);
        receiver.Attach(sweep);
        QObject::connect(&radio.Notifier(), &RadioNotifier::readingAnswered,
                         [this](quint64, Asker who, int, double freq) {
                             if (who == Asker::Scope) answeredAt << freq;
                         });
        ParseFilterProfiles(ctx.cfg);
        ctx.cfg.LastSweep = 0.02;
        OpenScopeState(state, radio.State(), ctx.cfg);
    }
    TestStores ctx;
    RecordingPort port;
    FakeClock clock;
    Radio radio;
    NoPauseReceiver receiver{radio};
    ManualTimer timer;
    RecordingView view;
    ScopeState state;
    ScopeSweep sweep{ctx.cfg, radio.State(), state, receiver, timer, view};
    QList<double> answeredAt;
};

TEST(RadioScopeStop, RightAfterTheStartRestoresAfterTheStepsRequestOnAPacedLine) {
    ScopeRig paced(true), free(false);
    for (ScopeRig* r : {&paced, &free}) {
        r->sweep.Start();
        r->sweep.Stop();
        if (r->port.lineClock) r->port.AdvanceUntilDrained();
        r->port.Receive(QByteArray("X\x00\x40\r", 4));
        EXPECT_FALSE(r->sweep.Running());
    }
    paced.port.AdvanceUntilDrained();
    const QStringList sent = DescribeAll(paced.port.written);
    QStringList freeSent = DescribeAll(free.port.written);
    ASSERT_GT(freeSent.size(), 4);
    ASSERT_TRUE(freeSent[3].startsWith('N') && freeSent[4].startsWith('N'));
    freeSent.removeAt(3);  // the centre's tune: the first step's took its place while both waited
    EXPECT_EQ(sent, freeSent);
    const int request = sent.indexOf("X");
    ASSERT_EQ(request, 4);
    EXPECT_EQ(sent.mid(0, 3), (QStringList{"W 19", "G3", "M0"}));
    EXPECT_EQ(sent.mid(request + 1, 5), (QStringList{"V 00 3F", "A 00 3F", "M3", "W 19", "G1"}))
        << "the restore follows the step's request";
    ASSERT_EQ(paced.answeredAt.size(), 1);
    EXPECT_DOUBLE_EQ(paced.answeredAt[0], paced.state.StartFreq + ScopeSweep::kFirstStep * paced.state.SampleStep);
}

// The settling wait is for the line and the answers in flight, not a whole second: the first
// step goes out as soon as the meter's last reply is in.
TEST(RadioScopeStart, TheFirstStepFollowsTheClickWithinTheLinesOwnTime) {
    TestStores ctx;
    ctx.start.rx.CurFreqMHz = 10;
    ctx.start.rx.CurModeName = "AM";
    RecordingPort port;
    FakeClock clock;
    Radio radio(ctx.ForRadio(), port, clock, ctx.start);
    port.Open("test", 1200);
    port.PaceBy(clock);
    ParseFilterProfiles(ctx.cfg);
    ctx.cfg.LastSweep = 0.02;
    ScopeState state;
    OpenScopeState(state, radio.State(), ctx.cfg);
    RadioScopeReceiver receiver(radio);
    ManualTimer timer;
    RecordingView view;
    ScopeSweep sweep(ctx.cfg, radio.State(), state, receiver, timer, view);
    const auto requests = [&] { return DescribeAll(port.written).count("X"); };
    radio.Link().RequestReading(Asker::Meter);  // the heartbeat's poll has just left
    port.Advance(20);
    sweep.Start();
    const QDateTime click = clock.now;
    while (requests() < 2 && clock.now < click.addSecs(2)) {
        port.Advance(1);
        if (click.msecsTo(clock.now) == 30) port.Receive(QByteArray("X\x00\x10\r", 4));  // the poll's reply
        radio.Link().CheckReplies();
    }
    EXPECT_EQ(requests(), 2) << "the poll and the first step's request";
    EXPECT_LE(click.msecsTo(clock.now), 200);
}

// A receiver at 1200 baud that answers each reading with the number of the tune it is on,
// except for the replies it is told to lose; the sweep's timer fires when the clock reaches it.
// Every step then reads its own tune's number, so a reply credited to another step shows.
struct LossyLine {
    explicit LossyLine(ScopeRig& r) : rig(r) {}
    // Runs the sweep to its end (or a bound), losing the replies to the listed requests.
    void Run(const std::set<int>& lost) {
        Run([&](int request) { return lost.count(request) > 0; }, [] { return false; });
    }
    // Runs until the sweep ends or `until` holds, losing the replies `lose` picks by number.
    void Run(const std::function<bool(int)>& lose, const std::function<bool()>& until) {
        for (int guard = 0; rig.sweep.Running() && !until() && guard < 20000; ++guard) {
            rig.radio.Link().CheckReplies();
            rig.port.AdvanceUntilDrained();
            QList<int> replies;
            for (const QByteArray& c : SplitCommands(rig.port.TakeWritten())) {
                sent << c;
                if (c.startsWith('N')) ++tunes;
                if (c == "X" && !lose(requests++)) replies << tunes;
            }
            for (const int value : replies)
                rig.port.Receive(QByteArray("X") + char(value >> 8) + char(value & 0xFF) + '\r');
            if (!replies.isEmpty()) continue;
            if (!rig.timer.running) break;
            rig.port.Advance(rig.timer.interval);
            rig.timer.Fire();
        }
    }
    // What is still on its way, unanswered.
    void Collect() {
        rig.port.AdvanceUntilDrained();
        sent << SplitCommands(rig.port.TakeWritten());
    }
    ScopeRig& rig;
    int tunes = 0, requests = 0;
    QByteArrayList sent;
};

TEST(RadioScopeLostReply, CostsOnlyItsOwnStep) {
    for (const int period : {100, 200, 400}) {
        SCOPED_TRACE(period);
        ScopeRig rig(true);
        rig.ctx.cfg.BSTime = period;
        LossyLine line(rig);
        rig.sweep.Start();
        constexpr int kLostSample = 100;
        line.Run({kLostSample - ScopeSweep::kFirstStep});
        ASSERT_FALSE(rig.sweep.Running());
        EXPECT_EQ(rig.view.noAnswer, 1);
        const int first = rig.state.Samples[1].Raw;
        for (int i = 1; i <= kScopeSamples; ++i) {
            if (i == kLostSample)
                EXPECT_EQ(rig.state.Samples[i].Raw, 0);
            else
                ASSERT_EQ(rig.state.Samples[i].Raw, first + i - 1) << "sample " << i;
        }
    }
}

// However a sweep ends, the receiver gets back what the panel showed when Sweep was pressed (a
// mode chosen after the window opened included), once, and nothing of the sweep follows it.
struct SweepEnd {
    const char* name;
    std::function<void(ScopeRig&, LossyLine&)> end;
    QString why;  // what the window says, "" for none
    bool holdPause = false;
    int modeSends = 1;  // the pressed state's mode: the restore's, and a setup's after a restart
};

void PrintTo(const SweepEnd& e, std::ostream* os) { *os << e.name; }

class ScopeSweepEnds : public ::testing::TestWithParam<SweepEnd> {};

void RunSteps(LossyLine& line, int steps) {
    const int until = ScopeSweep::kFirstStep + steps;
    // The step before `until` is in when its sample is drawn.
    line.Run([](int) { return false; }, [&] { return line.rig.view.points.contains(until - 1); });
}

TEST_P(ScopeSweepEnds, RestoreThePressedStateOnceAndLast) {
    ScopeRig rig(true, [](RadioStates& s) { s.rx.CurModeName = s.rx.PrevModeName = QStringLiteral("USB"); });
    rig.ctx.cfg.BSAMMode = true;
    rig.ctx.cfg.BSMute = true;
    OpenScopeState(rig.state, rig.radio.State(), rig.ctx.cfg);  // the window opens on USB
    ReceiverControls(rig.radio).ModeButtonPressed(4);           // then CW is chosen
    rig.port.AdvanceUntilDrained();
    rig.port.TakeWritten();
    const int filter = rig.radio.State().CurFilterNumber;
    const int agc = rig.radio.State().CurAGC;
    LossyLine line(rig);
    rig.receiver.holdPause = GetParam().holdPause;
    rig.sweep.Start();
    GetParam().end(rig, line);
    rig.port.AdvanceUntilDrained();
    line.Collect();
    QStringList sent;
    for (const QByteArray& c : line.sent) sent << Describe(c);
    EXPECT_FALSE(rig.sweep.Running());
    EXPECT_EQ(rig.radio.Link().ReadingsHeldBy(), ReadingsHolder::Nobody);
    EXPECT_EQ(rig.radio.State().CurModeName, "CW");
    EXPECT_EQ(rig.radio.State().CurFilterNumber, filter);
    EXPECT_DOUBLE_EQ(rig.radio.State().CurFreqMHz, 10);
    EXPECT_EQ(sent.count("M1"), 0) << "the mode the window opened on is not put back";
    const qsizetype restore = sent.lastIndexOf("M3");
    ASSERT_GE(restore, 0) << sent.join(' ').toStdString();
    const QStringList tail = sent.mid(restore);
    EXPECT_EQ(sent.count("M3"), GetParam().modeSends) << "restored once: " << sent.join(' ').toStdString();
    EXPECT_FALSE(tail.contains("X")) << sent.join(' ').toStdString();
    EXPECT_FALSE(tail.contains("M0"));
    ASSERT_GE(tail.size(), 4);
    EXPECT_EQ(tail.mid(0, 3), (QStringList{"M3", QStringLiteral("W %1").arg(filter, 2, 16, QChar(u'0')).toUpper(),
                                           QStringLiteral("G%1").arg(agc)}))
        << sent.join(' ').toStdString();
    EXPECT_EQ(rig.view.stopped, GetParam().why);
}

INSTANTIATE_TEST_SUITE_P(Ends, ScopeSweepEnds,
                         ::testing::Values(SweepEnd{"StopMidStep",
                                                    [](ScopeRig& r, LossyLine& line) {
                                                        RunSteps(line, 20);
                                                        r.port.Advance(5);  // the step's request is on the line
                                                        r.sweep.Stop();
                                                    },
                                                    ""},
                                           SweepEnd{"StopWhileSettling",
                                                    [](ScopeRig& r, LossyLine&) {
                                                        r.sweep.Stop();
                                                        if (r.receiver.pending) r.receiver.pending();
                                                    },
                                                    "", true},
                                           SweepEnd{"PassEnds", [](ScopeRig&, LossyLine& line) { RunSteps(line, 600); },
                                                    ""},
                                           SweepEnd{"PowerUpBanner",
                                                    [](ScopeRig& r, LossyLine& line) {
                                                        RunSteps(line, 30);
                                                        r.port.Receive("DSP START");
                                                    },
                                                    "Stopped: the receiver restarted", false, 2},
                                           SweepEnd{"ReceiverFallsSilent",
                                                    [](ScopeRig&, LossyLine& line) {
                                                        RunSteps(line, 30);
                                                        line.Run([](int) { return true; }, [] { return false; });
                                                    },
                                                    "Stopped: the receiver does not answer"},
                                           SweepEnd{"DeviceGone",
                                                    [](ScopeRig& r, LossyLine& line) {
                                                        RunSteps(line, 30);
                                                        r.port.Vanish();
                                                        r.radio.Link().ReconnectTimer().stop();
                                                        // Back, and switched on again: its setup
                                                        // is the restored state.
                                                        r.radio.Link().OpenPort(QStringLiteral("1200"));
                                                        r.port.Receive("DSP START");
                                                    },
                                                    "Stopped: the receiver is not connected"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RadioScopeStart, RefusedAndToldWhileTheReceiverIsSilent) {
    ScopeRig rig(true);
    rig.radio.Link().SendCommand("?");
    rig.port.AdvanceUntilDrained();
    rig.port.Advance(RadioLink::kReplyBoundMs);
    rig.radio.Link().CheckReplies();
    rig.port.TakeWritten();
    rig.sweep.Start();
    EXPECT_FALSE(rig.sweep.Running());
    EXPECT_EQ(rig.view.stopped, "The receiver does not answer");
    EXPECT_TRUE(rig.port.TakeWritten().isEmpty());
}

// The orderly end in the middle of a sweep, with a button sweep repeating: the discard takes
// what waited for the line, the sweep's restore then goes whole, the off commands after it (or,
// kept alive, nothing), and only then are the files written; nothing follows.
TEST(ScopeAtTheEnd, TheRestoreGoesWholeAndTheOffCommandsLastBeforeAnyFileIsWritten) {
    for (const bool keepAlive : {true, false}) {
        SCOPED_TRACE(keepAlive);
        ScopeRig rig(true);
        rig.ctx.cfg.KeepAlive = keepAlive;
        rig.ctx.cfg.BSAMMode = true;
        rig.ctx.cfg.BSMute = true;
        LossyLine line(rig);
        rig.sweep.Start();
        RunSteps(line, 30);
        rig.port.Advance(3);  // a step's tune and request on their way
        PressHoldRepeat repeat(rig.radio);
        repeat.Hold().RepeatMode = 1;
        repeat.Hold().RepeatStep = 100;
        repeat.StartRepeating();

        Shutdown shutdown(rig.radio.Link());
        shutdown.StopActivity = [&] {
            repeat.Stop();
            rig.sweep.Stop();
        };
        QStringList sentBeforeSave;
        shutdown.SaveSettings = [&] {
            line.Collect();
            for (const QByteArray& c : line.sent) sentBeforeSave << Describe(c);
            rig.radio.Link().SendCommand("G3");  // a late command: it must not reach the receiver
        };
        bool ended = false;
        ASSERT_TRUE(shutdown.Run([&] { ended = true; }));
        for (int i = 0; i < 500 && !ended; ++i) {
            rig.port.Advance(2);
            QTest::qWait(1);
        }
        ASSERT_TRUE(ended);
        EXPECT_FALSE(repeat.RepeatTimer().isActive());
        QStringList sent;
        for (const QByteArray& c : line.sent) sent << Describe(c);
        sent << DescribeAll(rig.port.TakeWritten());
        EXPECT_EQ(sent, sentBeforeSave) << "nothing after the save began";
        const qsizetype restore = sent.lastIndexOf("M3");
        ASSERT_GE(restore, 0) << sent.join(' ').toStdString();
        const QStringList tail = sent.mid(restore);
        EXPECT_FALSE(tail.contains("X"));
        const QStringList off{"V 7F 3F", "V 7F 3F", "A 7F 3F", "A 7F 3F"};
        QStringList expected{"M3", "W 19", "G1"};
        ASSERT_GE(tail.size(), 6) << sent.join(' ').toStdString();
        EXPECT_EQ(tail.mid(0, 3), expected);
        EXPECT_TRUE(tail[3].startsWith('N')) << "the restore's tune, at the centre";
        EXPECT_TRUE(tail[4].startsWith('V') && tail[5].startsWith('A')) << "levels back on";
        if (keepAlive)
            EXPECT_TRUE(tail.last().startsWith('A') && !tail.contains("V 7F 3F")) << sent.join(' ').toStdString();
        else
            EXPECT_EQ(tail.mid(tail.size() - 4), off) << sent.join(' ').toStdString();
        EXPECT_EQ(rig.radio.State().CurModeName, "CW");
        EXPECT_DOUBLE_EQ(rig.radio.State().CurFreqMHz, 10);
    }
}

}  // namespace
