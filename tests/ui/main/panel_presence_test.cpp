// A receiver that is not there, on the front panel: a banner across the display, the digits
// dimmed, the meter at rest and the squelch lamp unlit, all cleared by its first reply.

#include "ui/corlan_fixture.h"

#include "controls/tuning_fixture.h"

#include "ui/main/audio_panel.h"
#include "ui/main/display_panel.h"
#include "ui/main/link_status.h"
#include "ui/widgets/analog_meter.h"
#include "ui/widgets/bgr_color.h"
#include "ui/widgets/seven_segment_digit.h"

#include <QFrame>
#include <QLabel>

namespace {

struct PanelPresence : CorlanFixture {
    void SetUp() override {
        Load();
        radio.Audio().SetSquelchKnob(500);  // the squelch knob turned to 500
        Reading(5000);                      // a station: the squelch open, the needle up
        port.TakeWritten();
    }
    QLabel* Banner() { return Window().Link().Label(); }
    QColor Lamp() { return Window().Audio().SquelchColor()->palette().color(QPalette::Window); }
    QColor Lit() { return Window().Display().LED(0)->LEDColorOn(); }
    // Three polls unanswered: the receiver has gone quiet.
    void GoSilent() {
        for (int i = 0; i < RadioLink::kSilentAfterReadings; ++i) radio.Link().RequestReading(Asker::Meter);
        clock.Advance(RadioLink::kReplyBoundMs + 1);
        radio.Link().CheckReplies();
    }
    void ExpectToldAs(const QString& text) {
        DisplayPanel& display = Window().Display();
        EXPECT_FALSE(Banner()->isHidden());
        EXPECT_EQ(Banner()->text(), text);
        // Across the display where the listener looks, bigger than the status lines it covers.
        EXPECT_EQ(Banner()->parentWidget(), &display);
        EXPECT_TRUE(Banner()->geometry().contains(display.StationLabel()->geometry()));
        EXPECT_GT(Banner()->font().pointSize(), display.BandLabel()->font().pointSize());
        EXPECT_NE(Lit(), lit);
        EXPECT_NE(display.VfoLED(0)->LEDColorOn(), lit);
        EXPECT_EQ(Lamp(), FromBgr(AudioPanel::kUnlitColour));
        EXPECT_EQ(display.Meter()->Needle(0), 0);
        EXPECT_EQ(display.Meter()->Needle(1), 0);
    }
    void ExpectAllWell() {
        EXPECT_TRUE(Banner()->isHidden());
        EXPECT_EQ(Lit(), lit);
    }

    QColor lit;
};

TEST_F(PanelPresence, ASilentReceiverIsToldUntilItsFirstReply) {
    lit = Lit();
    ASSERT_EQ(Lamp(), FromBgr(AudioPanel::kOpenColour));
    ASSERT_GT(Window().Display().Meter()->Needle(0), 0);
    ExpectAllWell();

    GoSilent();
    ExpectToldAs(LinkStatus::kNoReply);
    // Colours changed meanwhile are kept dimmed, and lit once it answers.
    Window().ApplyDisplayColors(1, 0x00FFFF);
    lit = FromBgr(0x00FFFF);
    EXPECT_NE(Lit(), lit);

    Reading(100);  // an answer under the squelch mark
    ExpectAllWell();
    EXPECT_EQ(Lamp(), FromBgr(AudioPanel::kClosedColour)) << "the lamp tells the squelch again";
}

TEST_F(PanelPresence, AGoneDeviceIsToldUntilItIsBackAndTheEndTellsNothing) {
    lit = Lit();
    port.openSucceeds = false;
    port.Vanish();
    ExpectToldAs(LinkStatus::kNotConnected);

    port.openSucceeds = true;
    Fire(radio.Link().ReconnectTimer());
    ExpectAllWell();
    EXPECT_EQ(Lamp(), FromBgr(AudioPanel::kOpenColour));

    // The orderly end closes the link itself: no news for the operator.
    radio.Link().MarkClosedDown();
    port.Vanish();
    ExpectAllWell();
}

}  // namespace
