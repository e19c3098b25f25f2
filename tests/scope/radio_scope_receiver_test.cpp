#include "scope/radio_scope_receiver.h"

#include "core/radio_fixture.h"
#include "scope_fixture.h"

namespace {

// The program's receiver link, with the settling pause over at once.
struct NoPauseReceiver : RadioScopeReceiver {
    using RadioScopeReceiver::RadioScopeReceiver;
    void Pause(int, std::function<void()> next) override { next(); }
};

struct RadioScope : RadioFixture {
    RadioScope() {
        receiver.onReading = [this](int32_t v) { sweep.OnReading(v); };
        ctx.rx.CurFreqMHz = 10;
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
    ctx.audio.SquelchOpen = false;  // a 0 reading keeps the squelch shut: it sends nothing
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
    ctx.rx.CurModeName = "CW";
    ctx.rx.PBTValue = 400;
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

TEST_F(RadioScopeLink, GivesThePortBackToTheLink) {
    int readings = 0;
    {
        RadioScopeReceiver receiver(radio, port);
        receiver.onReading = [&](int32_t) { ++readings; };
        port.Receive(QByteArray("X\x00\x07", 3));
    }
    port.Receive(QByteArray("X\x00\x09", 3));
    EXPECT_EQ(readings, 1);
    EXPECT_EQ(ctx.link.SMeterValue, 9);  // the link still reads the meter
}

}  // namespace
