// A band-scope sweep over the simulator's band through the real serial port.
#include "core/radio.h"
#include "platform/qt_serial_port.h"
#include "scope/radio_scope_receiver.h"
#include "settings/settings.h"
#include "sim_process.h"
#include "support/test_stores.h"

#include <gtest/gtest.h>
#include <algorithm>

namespace {

struct Receiver : RadioScopeReceiver {
    using RadioScopeReceiver::RadioScopeReceiver;
    void Pause(int, std::function<void()> next) override { next(); }  // the line is quiet already
};

struct ScopeOnSim : ::testing::Test {
    explicit ScopeOnSim(const QStringList& args = {"--no-banner", "--quiet-x"})
        : sim(args), radio(ctx.ForRadio(), port, clock, UsbOn9800kHz(ctx.start)) {
        ParseFilterProfiles(ctx.cfg);
        ctx.cfg.LastSweep = 0.5;
        ctx.cfg.BSAMMode = true;
        ctx.cfg.BSTime = 100;
        receiver.Attach(sweep);
    }
    // USB on 9.8 MHz with filter 14 and slow AGC, as the settings would load it.
    static const RadioStates& UsbOn9800kHz(RadioStates& s) {
        s.rx.CurModeName = QStringLiteral("USB");
        s.rx.CurFilterNumber = 14;
        s.rx.CurAGC = 1;
        s.rx.CurFreqMHz = 9.8;
        s.rx.FreqDigits = EightDigits(9.8);
        return s;
    }
    bool Open() { return port.Open(sim.device, kFastBaud); }
    int SampleAt(double mhz) const { return static_cast<int>(std::lround((mhz - state.StartFreq) / state.SampleStep)); }
    int PeakNear(double mhz, int span) const {
        const int c = SampleAt(mhz);
        int best = c;
        for (int i = std::max(1, c - span); i <= std::min(kScopeSamples, c + span); ++i)
            if (state.Samples[i].Raw > state.Samples[best].Raw) best = i;
        return best;
    }

    SimProcess sim;
    TestStores ctx;
    QtSerialPort port;
    SystemClock clock;
    Radio radio;
    Receiver receiver{radio};
    QtScopeTimer timer;
    struct : ScopeSweepView {
        void ShowNoAnswer(int steps) override { unanswered = steps; }
        int unanswered = 0;
    } view;
    ScopeState state;
    ScopeSweep sweep{ctx.cfg, radio.State(), state, receiver, timer, view};
};

TEST_F(ScopeOnSim, StationsShowAsPeaksAndTheReceiverIsLeftWhereItWas) {
    ASSERT_FALSE(sim.device.isEmpty());
    ASSERT_TRUE(Open()) << port.LastError().toStdString();
    OpenScopeState(state, radio.State(), ctx.cfg);
    radio.TuneTo(radio.State().CurFreqMHz, {.store = false});
    const QString before = sim.WaitFor("N ");
    ASSERT_FALSE(before.isEmpty());

    sweep.Start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !sweep.Running(); }, 120000));
    EXPECT_EQ(view.unanswered, 0);

    // The simulator's 31 m broadcaster at 9.58 MHz and time signal at 10 MHz, both in range.
    for (double station : {9.58, 10.0}) {
        const int peak = PeakNear(station, 20);
        EXPECT_LE(std::abs(peak - SampleAt(station)), 1) << station;
        EXPECT_GT(state.Samples[peak].Raw, 3 * state.Samples[SampleAt(station) + 40].Raw) << station;
    }

    // Mode, filter, AGC and frequency as they were, the tuning command the same bytes as before.
    ASSERT_TRUE(QTest::qWaitFor([&] { return sim.Count("G agc=1") > 0; }, 3000));
    // The restoring tune may wait its turn for the line behind the last step's.
    EXPECT_EQ(sim.WaitForLast("N ", before), before);
    EXPECT_EQ(radio.State().CurModeName, "USB");
    EXPECT_EQ(radio.State().CurFilterNumber, 14);
    EXPECT_DOUBLE_EQ(radio.State().CurFreqMHz, 9.8);
}

}  // namespace
