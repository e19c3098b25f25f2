#include "scope/radio_scope_receiver.h"

#include "core/radio_fixture.h"
#include "scope_fixture.h"
#include "settings/settings.h"

namespace {

// The program's receiver link, with the settling pause over at once.
struct NoPauseReceiver : RadioScopeReceiver {
    using RadioScopeReceiver::RadioScopeReceiver;
    void Pause(int, std::function<void()> next) override { next(); }
};

struct RadioScope : RadioFixture {
    RadioScope() {
        receiver.onReading = [this](int32_t v) { sweep.OnReading(v); };
        SettingsReceiverState(ctx).CurFreqMHz = 10;
        ctx.cfg.LastSweep = 0.02;
        OpenScopeState(state, ctx);
    }
    NoPauseReceiver receiver{radio, port};
    ManualTimer timer;
    RecordingView view;
    ScopeState state;
    ScopeSweep sweep{ctx, state, receiver, timer, view};
};

TEST_F(RadioScope, ZeroReadingOnTheLineEndsItsStepAndEachStepSendsTenBytes) {
    SettingsAudioState(ctx).SquelchOpen = false;  // a 0 reading keeps the squelch shut: it sends nothing
    sweep.Start();
    port.TakeWritten();
    const int step = sweep.CurrentStep();
    port.Receive(QByteArray("X\x00", 2));  // a reply cut short is not a reading yet
    EXPECT_EQ(sweep.CurrentStep(), step);
    EXPECT_TRUE(port.TakeWritten().isEmpty());
    port.Receive(QByteArray("\x00", 1));
    EXPECT_EQ(sweep.CurrentStep(), step + 1);
    const QByteArray next = port.TakeWritten();
    EXPECT_EQ(next.size(), 8 + 2);  // the tuning command and "X", nothing else
    EXPECT_TRUE(next.endsWith("X\r"));
    port.Receive("VER 1.01");  // not a reply
    EXPECT_EQ(sweep.CurrentStep(), step + 1);
}

TEST_F(RadioScope, ForcedAmGivesBackCwWithTheOperatorsShift) {
    SettingsReceiverState(ctx).CurModeName = "CW";
    SettingsReceiverState(ctx).PBTValue = 400;
    ctx.cfg.BSAMMode = true;
    sweep.Start();
    EXPECT_EQ(ctx.rx.CurModeName, "AM");
    EXPECT_TRUE(Sent().contains("M0"));
    while (sweep.Running()) port.Receive(QByteArray("X\x01\x10", 3));
    EXPECT_EQ(state.Samples[500].Raw, 0x110);
    EXPECT_EQ(ctx.rx.CurModeName, "CW");
    EXPECT_EQ(ctx.rx.PBTValue, 400);  // the mode's return clears it; the sweep gives it back
    EXPECT_TRUE(Sent().contains("M3"));
    EXPECT_DOUBLE_EQ(ctx.rx.CurFreqMHz, 10);
    EXPECT_FALSE(ctx.flags.ScopeSweeping);
}

using RadioScopeLink = RadioFixture;

TEST_F(RadioScopeLink, TakesOnlyTheAnswersToItsOwnRequestsAndLeavesTheMeterItsReadings) {
    int readings = 0;
    {
        RadioScopeReceiver receiver(radio, port);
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
    EXPECT_EQ(ctx.link.SMeterValue, 9);  // the link still reads the meter
}

// A sweep stopped right after its start, when its first step's tune waits for the line behind
// the takeover: the step's request is answered at the step's frequency, and the restore goes out
// after it, whole and in order, as on a line that carries everything at once.
struct ScopeRig {
    explicit ScopeRig(bool paced) : radio(ctx, port, clock) {
        port.Open("test", 1200);
        if (paced) port.PaceBy(clock);
        receiver.onReading = [this](int32_t v) { sweep.OnReading(v); };
        QObject::connect(&radio.Notifier(), &RadioNotifier::readingAnswered,
                         [this](quint64, Asker who, int, double freq) {
                             if (who == Asker::Scope) answeredAt << freq;
                         });
        ParseFilterProfiles(ctx.cfg);
        SettingsReceiverState(ctx).CurFreqMHz = 10;
        SettingsReceiverState(ctx).CurModeName = "CW";
        SettingsReceiverState(ctx).CurFilterNumber = 25;
        SettingsReceiverState(ctx).CurAGC = 1;
        ctx.cfg.LastSweep = 0.02;
        OpenScopeState(state, ctx);
    }
    Context ctx;
    RecordingPort port;
    FakeClock clock;
    Radio radio;
    NoPauseReceiver receiver{radio, port};
    ManualTimer timer;
    RecordingView view;
    ScopeState state;
    ScopeSweep sweep{ctx, state, receiver, timer, view};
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
    Context ctx;
    RecordingPort port;
    FakeClock clock;
    Radio radio(ctx, port, clock);
    port.Open("test", 1200);
    port.PaceBy(clock);
    ParseFilterProfiles(ctx.cfg);
    SettingsReceiverState(ctx).CurFreqMHz = 10;
    SettingsReceiverState(ctx).CurModeName = "AM";
    ctx.cfg.LastSweep = 0.02;
    ScopeState state;
    OpenScopeState(state, ctx);
    RadioScopeReceiver receiver(radio, port);
    ManualTimer timer;
    RecordingView view;
    ScopeSweep sweep(ctx, state, receiver, timer, view);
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

}  // namespace
