/*
 * Works the volume, squelch and mute controls with mouse events and meter readings, then compares
 * the commands written to the port, the stored settings, the lamp and the needles. Sent() hands
 * over what was written since it was last asked, so each check covers only the steps just before
 * it and their order matters. Levels go out inverted: a stored 63 is sent as 00 and silence as 3F.
 */
#include "ui/corlan_fixture.h"

#include "ui/main/audio_panel.h"
#include "ui/main/display_panel.h"
#include "ui/widgets/analog_meter.h"
#include "ui/widgets/panel_button.h"
#include "ui/widgets/rotary_knob.h"
#include "ui/widgets_test_support.h"

#include <QFrame>

namespace {

const QColor kGreen(0, 255, 0);
const QColor kRed(255, 0, 0);

struct Audio : CorlanFixture {
    void SetUp() override {
        // The settings come before Load() because the knobs take their starting positions from
        // them: 63 puts the speaker knob at 10.
        ctx.cfg.MinSpeakerVolume = 0;
        ctx.cfg.MinLineVolume = 0;
        ctx.cfg.SpeakerVolume = 63;
        ctx.cfg.LineVolume = 63;
        ctx.cfg.LastSquelchValue = 0;
        Load();
        // Throws away the commands written while loading, which would otherwise be counted in the
        // first check.
        port.TakeWritten();
    }
    // Turns a knob by dragging it, as the operator does: down by the pixels given.
    void Drag(RotaryKnob* knob, int down) {
        // A negative distance drags upwards and raises the level. The release is at the point of
        // the last move, so it adds no travel.
        const QPoint at(knob->width() / 2, knob->height() / 2);
        SendMouse(knob, QEvent::MouseButtonPress, Qt::LeftButton, at, Qt::LeftButton);
        SendMouse(knob, QEvent::MouseMove, Qt::NoButton, at + QPoint(0, down), Qt::LeftButton);
        SendMouse(knob, QEvent::MouseButtonRelease, Qt::LeftButton, at + QPoint(0, down));
    }
    QColor Lamp() { return Window().Audio().SquelchColor()->palette().color(QPalette::Window); }
};

TEST_F(Audio, SpeakerKnobSendsAndStoresItsLevel) {
    RotaryKnob* speaker = Window().Audio().Knob(0);
    ASSERT_DOUBLE_EQ(speaker->Position(), 10);
    // 160 pixels turn the whole 0..10 sweep: 80 down is position 5, level 31.5 rounded to even.
    Drag(speaker, 80);
    EXPECT_DOUBLE_EQ(speaker->Position(), 5);
    const QStringList sent = Sent();
    ASSERT_FALSE(sent.isEmpty());
    // The stored level is 32 and the line carries 63 - 32 = 31, which is 1F in hexadecimal.
    EXPECT_EQ(sent.last(), "V 00 1F");
    EXPECT_EQ(ctx.cfg.SpeakerVolume, 32);
    // 200 pixels up would be 12.5 on the knob's scale, from 5 to 17.5; the position stops at 10,
    // so the level is 63 and the command carries 0.
    Drag(speaker, -200);
    EXPECT_EQ(Sent().last(), "V 00 00");
    EXPECT_EQ(ctx.cfg.SpeakerVolume, 63);
}

TEST_F(Audio, ADragFasterThanTheLineSendsTheNewestLevelWhenTheLineIsFree) {
    RotaryKnob* speaker = Window().Audio().Knob(0);
    port.paced = true;
    // Drained once before the press, so that the first turn of the drag finds the line free.
    port.Drain();
    const QPoint at(speaker->width() / 2, speaker->height() / 2);
    SendMouse(speaker, QEvent::MouseButtonPress, Qt::LeftButton, at, Qt::LeftButton);
    for (int y = 1; y <= 80; ++y)
        SendMouse(speaker, QEvent::MouseMove, Qt::NoButton, at + QPoint(0, y), Qt::LeftButton);
    EXPECT_EQ(Sent().size(), 1) << "the first turn is on the line; the rest wait as one";
    SendMouse(speaker, QEvent::MouseButtonRelease, Qt::LeftButton, at + QPoint(0, 80));
    port.Drain();
    EXPECT_EQ(Sent(), QStringList{"V 00 1F"});
    EXPECT_EQ(ctx.cfg.SpeakerVolume, 32);
    // A second drain shows that none of the levels passed over during the drag was still queued.
    port.Drain();
    EXPECT_TRUE(Sent().isEmpty());
}

TEST_F(Audio, SquelchClosesAtItsMarkAndMuteSilencesEverything) {
    ASSERT_EQ(Lamp(), kGreen);
    Reading(0);  // the knob at 0 and a reading of 0: closed
    EXPECT_EQ(Lamp(), kRed);
    // "V" carries the speaker's level and "A" the line's; a closed squelch silences both.
    EXPECT_EQ(Sent(), (QStringList{"V 00 3F", "A 00 3F"}));
    Reading(0);
    EXPECT_TRUE(Sent().isEmpty());  // no change, nothing sent
    Reading(1);
    EXPECT_EQ(Lamp(), kGreen);
    EXPECT_EQ(Sent(), (QStringList{"V 00 00", "A 00 00"}));

    PanelButton* mute = Window().Audio().MuteButton();
    QTest::mouseClick(mute, Qt::LeftButton);
    EXPECT_EQ(Sent(), (QStringList{"V 00 3F", "A 00 3F"}));
    EXPECT_EQ(mute->TextColor(), kRed);
    Reading(0);
    Reading(5);
    Reading(0);
    EXPECT_EQ(Lamp(), kRed);  // the lamp follows, the outputs stay silent
    EXPECT_TRUE(Sent().isEmpty());

    QTest::mouseClick(mute, Qt::LeftButton);
    // Unmuting sends the stored levels again, although the last reading left the lamp red.
    EXPECT_EQ(Sent(), (QStringList{"V 00 00", "A 00 00"}));
    EXPECT_EQ(mute->TextColor(), QColor(0, 0, 0));
}

TEST_F(Audio, MuteLeavesTheLineAloneWhenTheOptionSaysSo) {
    ctx.cfg.MuteLine = false;
    QTest::mouseClick(Window().Audio().MuteButton(), Qt::LeftButton);
    EXPECT_EQ(Sent(), QStringList{"V 00 3F"});
}

TEST_F(Audio, MeterAveragesTheLastFiveReadings) {
    AnalogMeter* meter = Window().Display().Meter();
    // The average is taken over five places that start at zero: one full-scale reading gives 10 /
    // 5 = 2, two give 4, and from the fifth on it stays at 10.
    for (double expected : {2.0, 4.0, 6.0, 8.0, 10.0, 10.0}) {
        Reading(10000);  // full scale
        EXPECT_DOUBLE_EQ(meter->Needle(0), 10);
        EXPECT_DOUBLE_EQ(meter->Needle(1), expected);
    }
    ctx.cfg.SMeterNeedle2 = false;
    Reading(5000);
    EXPECT_DOUBLE_EQ(meter->Needle(0), 5);
    EXPECT_DOUBLE_EQ(meter->Needle(1), 0);
}

TEST_F(Audio, SquelchKnobMarksTheMeterAndTheVfo) {
    RotaryKnob* squelch = Window().Audio().Knob(2);
    Drag(squelch, -40);  // a quarter of the sweep up: 2500 of 10000
    EXPECT_DOUBLE_EQ(squelch->Position(), 2500);
    // The meter's scale runs to 10 for a reading of 10000, so a mark of 2500 stands at 2.5.
    EXPECT_DOUBLE_EQ(Window().Display().Meter()->Needle(2), 2.5);
    // The squelch mark is the last field of the stored VFO string.
    EXPECT_TRUE(radio.State().VfoStrings[0].endsWith(",2500"));
    Reading(2500);  // at the mark: closed
    EXPECT_EQ(Lamp(), kRed);
    Reading(2501);
    EXPECT_EQ(Lamp(), kGreen);

    SendMouse(squelch, QEvent::MouseButtonDblClick, Qt::LeftButton, QPoint(5, 5), Qt::LeftButton);
    EXPECT_DOUBLE_EQ(squelch->Position(), 0);
    EXPECT_DOUBLE_EQ(Window().Display().Meter()->Needle(2), 0);
    EXPECT_TRUE(radio.State().VfoStrings[0].endsWith(",0"));
}

}  // namespace
