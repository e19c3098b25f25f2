// The main window's "Pad", "Band" and "Mini" buttons: each opens its window, and the switch to
// the compact strip and back hands the heartbeat, the polling and the displays over and back.

#include "ui/corlan_tuning_fixture.h"

#include "ui/aux_window_buttons.h"
#include "ui/keypad/frm_band.h"
#include "ui/keypad/frm_keypad.h"
#include "ui/main/corlan_menus.h"
#include "ui/main/display_panel.h"
#include "ui/main/filter_step_panel.h"
#include "ui/mini/mini.h"
#include "ui/secondary_windows.h"
#include "ui/widgets/panel_button.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>

#include "support/qt_print.h"

namespace {

struct AuxButtons : TuningWindow {
    AuxWindowButtons& Aux() { return Window().AuxButtons(); }
    SecondaryWindows& Windows() { return Window().Windows(); }
    // What tuning the main window straight to a frequency sends, the state left as it was.
    long long DirectTune(double mhz) {
        const double was = radio.State().CurFreqMHz;
        port.TakeWritten();
        radio.TuneTo(mhz, {.store = false});
        const long long hz = Tunes().value(0, -1);
        radio.TuneTo(was, {.store = false});
        port.TakeWritten();
        return hz;
    }
};

TEST_F(AuxButtons, MiniAndBackHandsTheHeartbeatPollingAndDisplaysBack) {
    TuneTo(9.58);
    mainTimer.Enable();
    ASSERT_TRUE(radio.Link().MeterPolling());
    const QString digits = Row(false);
    const QString mode = Window().Display().Label(1)->text();
    QTest::mouseClick(Aux().CmdKeyPad(), Qt::LeftButton);
    ASSERT_TRUE(Windows().IsShown(AuxWindowButtons::kKeypad));

    QTest::mouseClick(Aux().MiniScreen(), Qt::LeftButton);
    Mini* strip = Aux().MiniWindow();
    ASSERT_NE(strip, nullptr);
    EXPECT_TRUE(strip->isVisible());
    EXPECT_FALSE(Window().isVisible());
    EXPECT_TRUE(Aux().MiniStandsIn());
    // The heartbeat stops, the signal poll goes on under the strip.
    EXPECT_TRUE(radio.Link().MeterPolling());
    EXPECT_FALSE(mainTimer.Timer0().isActive());
    EXPECT_TRUE(strip->Controls().SignalPoll().isActive());
    EXPECT_FALSE(Windows().IsShown(AuxWindowButtons::kKeypad));
    EXPECT_FALSE(Window().FilterStep().BWList()->isEnabled());
    EXPECT_TRUE(strip->Housekeeping().isActive());
    // The strip's "BS" opens the band scope while the main window is hidden.
    ASSERT_TRUE(strip->ShowBS()->isVisible());
    QTest::mouseClick(strip->ShowBS(), Qt::LeftButton);
    EXPECT_TRUE(Windows().IsShown(QStringLiteral("BScope")));
    Windows().Close(QStringLiteral("BScope"));
    port.TakeWritten();

    QTest::mousePress(strip->CmdMini(0), Qt::LeftButton);
    EXPECT_TRUE(Window().isVisible());
    EXPECT_FALSE(strip->isVisible());
    EXPECT_FALSE(Aux().MiniStandsIn());
    EXPECT_TRUE(radio.Link().MeterPolling());
    EXPECT_TRUE(mainTimer.Timer0().isActive());
    EXPECT_EQ(mainTimer.Timer0().interval(), 250);
    EXPECT_TRUE(Window().FilterStep().BWList()->isEnabled());
    EXPECT_EQ(Row(false), digits);
    EXPECT_EQ(Window().Display().Label(1)->text(), mode);

    // The strip is thrown away; the next switch makes a new one from the state as it is then,
    // and what changed on it shows on the main window after the return.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Aux().MiniWindow(), nullptr);
    QTest::mouseClick(Aux().MiniScreen(), Qt::LeftButton);
    strip = Aux().MiniWindow();
    ASSERT_NE(strip, nullptr);
    QTest::keyClick(strip, Qt::Key_Plus);  // one 100 Hz step up
    QTest::mousePress(strip->CmdMini(0), Qt::LeftButton);
    EXPECT_DOUBLE_EQ(radio.State().CurFreqMHz, 9.5801);
    EXPECT_TRUE(Row(false).endsWith("9580100")) << Row(false).toStdString();
    EXPECT_TRUE(mainTimer.Timer0().isActive());
}

// The window manager's close button on the strip (or Alt+F4) is a return like "Main": the panel
// comes back with its heartbeat and the change made on the strip, never no window at all.
TEST_F(AuxButtons, ClosingTheMiniFromTheWindowManagerBringsThePanelBack) {
    TuneTo(9.58);
    mainTimer.Enable();
    QTest::mouseClick(Aux().MiniScreen(), Qt::LeftButton);
    Mini* strip = Aux().MiniWindow();
    ASSERT_NE(strip, nullptr);
    QTest::keyClick(strip, Qt::Key_Plus);
    QCloseEvent byFrame;
    QCoreApplication::sendEvent(strip, &byFrame);
    EXPECT_TRUE(byFrame.isAccepted());
    EXPECT_TRUE(Window().isVisible());
    EXPECT_FALSE(Aux().MiniStandsIn());
    EXPECT_TRUE(radio.Link().MeterPolling());
    EXPECT_TRUE(mainTimer.Timer0().isActive());
    EXPECT_TRUE(Row(false).endsWith("9580100")) << Row(false).toStdString();
}

TEST_F(AuxButtons, PadOpensTheKeypadOnceAndAnAcceptedEntryTunes) {
    ctx.cfg.KHZ = true;
    QTest::mouseClick(Aux().CmdKeyPad(), Qt::LeftButton);
    auto* pad = Windows().Find<FrmKeypad>(AuxWindowButtons::kKeypad);
    ASSERT_NE(pad, nullptr);
    ASSERT_TRUE(pad->isVisible());
    // A click while it is up neither makes a second one nor touches the one there.
    pad->FreqText()->setText("7");
    QTest::mouseClick(Aux().CmdKeyPad(), Qt::LeftButton);
    EXPECT_EQ(Windows().Find<FrmKeypad>(AuxWindowButtons::kKeypad), pad);
    EXPECT_EQ(pad->FreqText()->text(), "7");

    pad->FreqText()->clear();
    for (int key : {9, 5, 8, 10}) QTest::mouseClick(pad->KeyPad(key), Qt::LeftButton);
    const long long expected = DirectTune(9.58);
    QTest::mouseClick(pad->KeyPad(12), Qt::LeftButton);
    EXPECT_EQ(Tunes(), QList<long long>{expected});
    EXPECT_DOUBLE_EQ(radio.State().CurFreqMHz, 9.58);
    EXPECT_TRUE(Row(false).endsWith("9580000")) << Row(false).toStdString();

    // The unit label follows the display's unit, while the pad is open and across a reopening.
    EXPECT_EQ(pad->UnitLabel()->text(), KeypadUnitText(true));
    Window().Menus().DisplayFormatItem(1)->trigger();
    EXPECT_EQ(pad->UnitLabel()->text(), KeypadUnitText(false));
    pad->close();
    ctx.cfg.KHZ = true;
    QTest::mouseClick(Aux().CmdKeyPad(), Qt::LeftButton);
    EXPECT_EQ(pad->UnitLabel()->text(), KeypadUnitText(true));
}

TEST_F(AuxButtons, BandOpensTheBandSelectorWhoseTuneTunes) {
    ctx.bands.Bands.push_back({"31m", "SWBC 31 Meter AM", 9.4, 9.9});
    ctx.bands.BandCount = 1;
    ctx.cfg.LastBandSelection = 1;
    ctx.cfg.WhichTuneTo = 1;  // the centre
    QTest::mouseClick(Aux().CmdBand(), Qt::LeftButton);
    auto* band = Windows().Find<FrmBand>(AuxWindowButtons::kBand);
    ASSERT_NE(band, nullptr);
    ASSERT_TRUE(band->isVisible());
    EXPECT_EQ(band->Text(0)->text(), "31m");
    const long long expected = DirectTune(9.65);
    QTest::mouseClick(band->CmdTune(), Qt::LeftButton);
    EXPECT_EQ(Tunes().value(0, -1), expected);
    EXPECT_DOUBLE_EQ(radio.State().CurFreqMHz, 9.65);
}

}  // namespace
