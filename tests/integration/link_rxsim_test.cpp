// The real serial port talking to the simulator on a pseudo-terminal.
#include "core/radio.h"
#include "platform/qt_serial_port.h"
#include "sim_process.h"
#include "support/test_stores.h"

#include <gtest/gtest.h>
#include <csignal>

namespace {

struct LinkToSim : ::testing::Test {
    LinkToSim() : sim({"--no-banner", "--quiet-x"}), radio(ctx.ForRadio(), port, clock, AmOn10MHz(ctx.start)) {
        ctx.portOverride = sim.device;
    }
    // AM on 10 MHz with filter 4 and medium AGC, as the settings would load it.
    static const RadioStates& AmOn10MHz(RadioStates& s) {
        s.rx.CurModeName = QStringLiteral("AM");
        s.rx.CurFilterNumber = 4;
        s.rx.CurAGC = 2;
        s.rx.CurFreqMHz = 10;
        return s;
    }
    SimProcess sim;
    TestStores ctx;
    QtSerialPort port;
    SystemClock clock;
    Radio radio;
};

TEST_F(LinkToSim, TunesReadsStrengthAndSetsUpAfterTheBanner) {
    ASSERT_FALSE(sim.device.isEmpty());
    bool started = false;
    radio.Link().StartLink([&] { started = true; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return started; }, 3000));
    ASSERT_TRUE(port.IsOpen()) << port.LastError().toStdString();
    // The two version requests leave one after the other: the second may be logged later.
    ASSERT_TRUE(QTest::qWaitFor([&] { return sim.Count("? version") >= 2; }, 5000));
    EXPECT_EQ(sim.Count("? version"), 2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return radio.Link().State().FirmwareText == "Firmware v1.06"; }, 3000));

    radio.TuneTo(radio.State().CurFreqMHz, {.store = false});
    EXPECT_EQ(sim.WaitFor("N "), "N A=9998750 coarse=21999 fine=6825 bfo=0");

    // Tuned onto the simulator's 10 MHz station the reading stands well above its noise floor.
    int readings = 0;
    QObject::connect(&radio.Notifier(), &RadioNotifier::readingArrived, [&](int) { ++readings; });
    radio.Link().SendCommand("X");
    ASSERT_TRUE(QTest::qWaitFor([&] { return radio.Link().State().SMeterValue > 0; }, 3000));
    const int onStation = radio.Link().State().SMeterValue;
    radio.TuneTo(10.05, {.store = false});
    const int before = readings;
    radio.Link().SendCommand("X");
    ASSERT_TRUE(QTest::qWaitFor([&] { return readings > before; }, 3000));
    const int offStation = radio.Link().State().SMeterValue;
    EXPECT_GT(offStation, 0) << "the noise floor";
    EXPECT_GT(onStation, 3 * offStation);

    // The receiver powering up again: the program asks its version and sends the whole state.
    sim.Clear();
    ::kill(static_cast<pid_t>(sim.proc.processId()), SIGUSR1);
    ASSERT_FALSE(sim.WaitFor("DSP START").isEmpty());
    radio.Link().SendCommand("X");  // the banner is acted on when it arrives
    ASSERT_TRUE(QTest::qWaitFor([&] { return radio.Link().State().DSPStarted; }, 3000));
    ASSERT_FALSE(sim.WaitFor("N ").isEmpty());
    QStringList setup;
    for (const QString& l : sim.Log())
        if (!l.startsWith("DSP") && !l.startsWith("X")) setup << l.section(' ', 0, 1);
    EXPECT_EQ(setup, QStringList({"? version", "? version", "M mode=AM", "W filter=4", "G agc=2", "N A=10048750"}));
}

TEST_F(LinkToSim, MissingDeviceLeavesTheProgramWorking) {
    ctx.portOverride = "/dev/does-not-exist";
    bool started = false;
    radio.Link().StartLink([&] { started = true; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return started; }, 3000));
    EXPECT_FALSE(port.IsOpen());
    radio.TuneTo(radio.State().CurFreqMHz, {.store = false});  // lost quietly
}

}  // namespace

namespace {

TEST(LinkLoss, PortClosesWhenTheOtherEndGoesAway) {
    auto sim = std::make_unique<SimProcess>(QStringList{"--no-banner", "--quiet-x"});
    TestStores ctx;
    ctx.portOverride = sim->device;
    QtSerialPort port;
    SystemClock clock;
    Radio radio(ctx.ForRadio(), port, clock, ctx.start);
    bool started = false;
    radio.Link().StartLink([&] { started = true; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return started; }, 3000));
    ASSERT_TRUE(port.IsOpen());
    sim.reset();  // the simulator ends: the line reports errors from now on
    radio.Link().SendCommand("X");
    // Left open, the port would report its error in a tight loop; it must close instead.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !port.IsOpen(); }, 5000));
    radio.Link().SendCommand("X");  // lost quietly
}

}  // namespace
