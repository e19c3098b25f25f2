// A range scan through the real serial port against the simulator's stations.
#include "core/radio.h"
#include "core/tables.h"
#include "platform/qt_serial_port.h"
#include "scanner/radio_scan_receiver.h"
#include "scope/radio_scope_receiver.h"
#include "settings/settings.h"
#include "sim_process.h"
#include "support/test_stores.h"

#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The simulator's 31 m broadcaster at 9.58 MHz reads about 8000 above a noise floor of 300;
// its neighbour channel 5 kHz off still hears a quarter of it.
constexpr double kSquelch = 4000;

// The scanner's hold on the receiver, counting the readings the scan gave up waiting for.
struct CountingReceiver : RadioScanReceiver {
    using RadioScanReceiver::RadioScanReceiver;
    void GiveUpReading() override {
        ++givenUp;
        RadioScanReceiver::GiveUpReading();
    }
    int givenUp = 0;
};

// What the scan window would say.
struct StatusView : ScanView {
    void ShowStatus(const QString& s) override { status = s; }
    QString status;
};

// A scanner on the program's receiver procedures over the real serial port to the simulator,
// the receiver starting in the mode and filter given.
struct ScanOnSim : ::testing::Test {
    ScanOnSim(const QString& mode, int filterNumber, double freqMHz)
        : radio(ctx.ForRadio(), port, clock, StartIn(ctx.start, mode, filterNumber, freqMHz)) {}
    static const RadioStates& StartIn(RadioStates& s, const QString& mode, int filterNumber, double freqMHz) {
        s.rx.CurModeName = mode;
        s.rx.CurFilterNumber = static_cast<int16_t>(filterNumber);
        s.rx.CurFreqMHz = freqMHz;
        s.rx.FreqDigits = EightDigits(freqMHz);
        return s;
    }
    // Behaviour runs at the simulator's fastest rate; a test of the line's own timing names 1200.
    void Open(const QStringList& simArgs, int baud = kFastBaud) {
        sim = std::make_unique<SimProcess>(simArgs);
        ASSERT_FALSE(sim->device.isEmpty());
        ParseFilterProfiles(ctx.cfg);
        radio.Audio().SetSquelchKnob(kSquelch);
        ASSERT_TRUE(port.Open(sim->device, baud)) << port.LastError().toStdString();
        receiver.Attach(engine);
    }
    std::unique_ptr<SimProcess> sim;
    TestStores ctx;
    QtSerialPort port;
    SystemClock clock;
    Radio radio;
    CountingReceiver receiver{radio, ctx.buttons};
    QtScopeTimer timer;
    StatusView view;
    ScanEngine engine{receiver, timer, clock, view};
};

// Started in USB below the band, the scan's channels bring their own mode and filter.
struct ScanFromUsb : ScanOnSim {
    ScanFromUsb() : ScanOnSim(QStringLiteral("USB"), 14, 9.5) {}
};

TEST_F(ScanFromUsb, RangeScanStopsOnTheStation) {
    Open({"--no-banner", "--quiet-x"});
    engine.SetChannels(RangeChannels(9.57, 9.59, 5000, "AM", 6000));
    engine.Settings().settleMs = 50;

    ASSERT_TRUE(engine.Start());
    ASSERT_TRUE(QTest::qWaitFor([&] { return view.status == "Signal"; }, 10000));
    EXPECT_DOUBLE_EQ(radio.State().CurFreqMHz, 9.58);  // 9.570 and 9.575 were passed by
    EXPECT_EQ(radio.State().CurModeName, "AM");
    EXPECT_EQ(radio.State().CurFilterNumber, FilterNumberForWidth(6000));
    EXPECT_GT(sim->Count("W filter="), 0);
    EXPECT_EQ(receiver.givenUp, 0);
    engine.Stop();
    EXPECT_EQ(radio.Link().ReadingsHeldBy(), ReadingsHolder::Nobody);
}

// On a line paced as the real one, with the meter's poll running as on the panel: a scan started
// at any phase of the poll stops on the station's own channel, whatever reply is in flight.
// (The fault this guards against only shows when replies take their line time.)
// Already in AM with the channels' filter.
struct ScanInAm : ScanOnSim {
    ScanInAm() : ScanOnSim(QStringLiteral("AM"), FilterNumberForWidth(6000), 5) {}
};

TEST_F(ScanInAm, AScanStartedAtAnyPhaseOfThePollStopsOnTheStationsOwnChannel) {
    radio.Link().SetMeterPolling(true);
    Open({"--no-banner", "--quiet-x", "--baud", "1200"}, 1200);
    engine.SetChannels(RangeChannels(9.57, 9.58, 5000, "AM", 6000));
    engine.Settings().settleMs = 0;
    int polls = 0;
    QTimer heartbeat;
    QObject::connect(&heartbeat, &QTimer::timeout, [&] {
        if (!radio.Link().MeterPolling()) return;
        radio.Link().RequestReading(Asker::Meter);
        ++polls;
    });
    heartbeat.start(250);

    // The phases of the poll the scan starts at: every 10 ms while the request ("X", 17 ms at
    // 1200 baud) and its four-byte reply (33 ms) are on the line, then two on a quiet line.
    constexpr int kPhasesMs[] = {0, 10, 20, 30, 40, 50, 125, 200};
    for (const int phaseMs : kPhasesMs) {
        SCOPED_TRACE(phaseMs);
        // Back on the station, so that a poll's reply in flight reads it.
        radio.TuneTo(9.58, {.store = false});
        const int before = polls;
        ASSERT_TRUE(QTest::qWaitFor([&] { return polls > before; }, 2000));
        QTest::qWait(phaseMs);
        ASSERT_TRUE(engine.Start());
        ASSERT_TRUE(QTest::qWaitFor([&] { return view.status == "Signal"; }, 10000));
        EXPECT_DOUBLE_EQ(radio.State().CurFreqMHz, 9.58);
        engine.Stop();
    }
    EXPECT_EQ(receiver.givenUp, 0);
}

}  // namespace
