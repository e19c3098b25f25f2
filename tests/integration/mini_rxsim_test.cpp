// The compact window on the real serial port, tuning the simulator.
#include "controls/band_selector.h"
#include "controls/keypad_entry.h"
#include "core/radio.h"
#include "platform/qt_serial_port.h"
#include "platform/screen_metrics.h"
#include "sim_process.h"
#include "support/test_stores.h"
#include "ui/keypad/frm_band.h"
#include "ui/keypad/frm_keypad.h"
#include "ui/mini/mini.h"
#include "ui/widgets/panel_button.h"

#include <gtest/gtest.h>

namespace {

struct MiniOnSim : ::testing::Test {
    MiniOnSim() : sim({"--no-banner", "--quiet-x"}), radio(ctx.ForRadio(), port, clock, On10MHz(ctx.start)) {
        // The override only has to be in place before Connect, because the port is opened by
        // StartLink and not when radio is built.
        ctx.portOverride = sim.device;
    }
    // 10 MHz with a 1 kHz step and filter 4, as the settings would load it.
    static const RadioStates& On10MHz(RadioStates& s) {
        s.rx.CurFreqMHz = 10;
        s.rx.FreqDigits = EightDigits(10);
        s.rx.CurStepHz = 1000;
        s.rx.CurFilterNumber = 4;
        return s;
    }
    // Waits for the link's callback, then empties the simulator's log so that a test matches only
    // commands sent after the start-up.
    void Connect() {
        bool started = false;
        radio.Link().StartLink([&] { started = true; });
        ASSERT_TRUE(QTest::qWaitFor([&] { return started; }, 3000));
        ASSERT_TRUE(port.IsOpen()) << port.LastError().toStdString();
        sim.Clear();
    }
    // The order of declaration matters: radio is built from ctx, port and clock, and controls from
    // radio, ctx and repeat, so each must come after what it refers to.
    SimProcess sim;
    TestStores ctx;
    QtSerialPort port;
    SystemClock clock;
    Radio radio;
    PressHoldRepeat repeat{radio};
    TuningControls controls{radio, ctx.cfg, repeat};
    KeyboardClaims typing;
};

TEST_F(MiniOnSim, UpButtonAndBwTuneTheSimulator) {
    ASSERT_FALSE(sim.device.isEmpty());
    Connect();
    Mini strip(radio, ctx.cfg, ctx.buttons, controls, typing, clock, {});
    strip.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&strip));
    strip.Activate();
    // Activating the window leads to a tune of its own; it is awaited and cleared so that the next
    // "N " can only come from the button.
    ASSERT_FALSE(sim.WaitFor("N ").isEmpty());
    sim.Clear();

    QTest::mousePress(strip.UpDn(0), Qt::LeftButton);
    QTest::mouseRelease(strip.UpDn(0), Qt::LeftButton);
    EXPECT_DOUBLE_EQ(radio.State().CurFreqMHz, 10.001);
    // One 1000 Hz step up from 10 MHz gives 10001000 Hz, and the A value lies 1250 below it. The
    // trailing space makes the whole number match, not just its beginning.
    EXPECT_FALSE(sim.WaitFor("N A=9999750 ").isEmpty());  // 10.001 MHz as the receiver decodes it

    sim.Clear();
    // The click position picks the direction: this spot goes from filter 4 to 3, the lower number
    // being the wider filter.
    QTest::mouseClick(strip.CmdMini(4), Qt::LeftButton, {}, TwipsToPixels(500, 100));  // wider filter
    EXPECT_EQ(radio.State().CurFilterNumber, 3);
    EXPECT_FALSE(sim.WaitFor("W filter=3 ").isEmpty());
}

TEST_F(MiniOnSim, KeypadAndBandSelectorTuneTheSimulator) {
    Connect();
    ctx.cfg.KHZ = true;
    // The pad is given no radio; the frequency typed reaches it only through this callback.
    FrmKeypad pad(ctx.cfg, typing, [this](double f) { TuneToKeypadEntry(radio, f); });
    pad.show();
    for (int key : {9, 5, 8, 10, 12}) QTest::mouseClick(pad.KeyPad(key), Qt::LeftButton);
    EXPECT_DOUBLE_EQ(radio.State().CurFreqMHz, 9.58);
    EXPECT_FALSE(sim.WaitFor("N A=9578750").isEmpty());

    ctx.bands.Bands.push_back({"49m", "SWBC 49 Meter AM", 5.9, 6.2});
    ctx.bands.BandCount = 1;
    FrmBand band(ctx.cfg, ctx.bands, [this](const BandTune& t) { TuneToBand(radio, t); });
    band.show();
    sim.Clear();
    QTest::mouseClick(band.CmdTune(), Qt::LeftButton);
    // The middle of the band: (5.9 + 6.2) / 2 = 6.05 MHz, sent as 6050000 - 1250 = 6048750.
    EXPECT_DOUBLE_EQ(radio.State().CurFreqMHz, 6.05);
    EXPECT_FALSE(sim.WaitFor("N A=6048750").isEmpty());
}

}  // namespace
