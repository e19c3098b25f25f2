// A range scan through the real serial port against the simulator's stations.
#include "core/radio.h"
#include "core/tables.h"
#include "platform/qt_serial_port.h"
#include "scanner/radio_scan_receiver.h"
#include "scope/radio_scope_receiver.h"
#include "settings/settings.h"
#include "sim_process.h"

#include <gtest/gtest.h>

namespace {

// The simulator's 31 m broadcaster at 9.58 MHz reads about 8000 above a noise floor of 300;
// its neighbour channel 5 kHz off still hears a quarter of it.
constexpr double kSquelch = 4000;

TEST(ScanOnSim, RangeScanStopsOnTheStation) {
    SimProcess sim({"--no-banner", "--quiet-x"});
    ASSERT_FALSE(sim.device.isEmpty());
    Context ctx;
    ParseFilterProfiles(ctx.cfg);
    ctx.rx.CurModeName = "USB";
    ctx.rx.CurFilterNumber = 14;
    ctx.rx.CurFreqMHz = 9.5;
    ctx.audio.SquelchKnob = kSquelch;
    QtSerialPort port;
    SystemClock clock;
    Radio radio(ctx, port, clock);
    ASSERT_TRUE(port.Open(sim.device, kFastBaud)) << port.LastError().toStdString();
    RadioScanReceiver receiver(radio);
    QtScopeTimer timer;
    ScanView view;
    ScanEngine engine(receiver, timer, clock, view);
    receiver.Attach(engine);
    engine.SetChannels(RangeChannels(9.57, 9.59, 5000, "AM", 6000));
    engine.Settings().settleMs = 50;

    ASSERT_TRUE(engine.Start());
    ASSERT_TRUE(QTest::qWaitFor([&] { return engine.OnSignal(); }, 10000));
    EXPECT_DOUBLE_EQ(engine.Current()->freqMHz, 9.58);
    EXPECT_EQ(engine.CurrentIndex(), 2);  // 9.570 and 9.575 were passed by
    EXPECT_EQ(ctx.rx.CurModeName, "AM");
    EXPECT_EQ(ctx.rx.CurFilterNumber, FilterNumberForWidth(6000));
    EXPECT_GT(sim.Count("W filter="), 0);
    EXPECT_EQ(engine.UnansweredReadings(), 0);
    engine.Stop();
    EXPECT_FALSE(ctx.flags.Scanning);
}

}  // namespace
