/*
 * Follows a band record on its way to the receiver: the mode is read off the description, the
 * edges become display text and a tune point, and the plan from PlanBandTune is applied by
 * TuneToBand. The plain tests call the helpers directly, while the fixture tests apply a plan to a
 * radio and read back its state, one of them also the commands sent.
 */
#include "controls/band_selector.h"
#include "tuning_fixture.h"

namespace {

struct ModeCase {
    const char* desc;
    const char* mode;
};

// The last three characters are trimmed and matched whatever their case, so "CW " still gives CW,
// but "USB " is cut to "SB " and gives no mode.
TEST(BandSelector, ModeFromTheDescriptionsLastThreeCharacters) {
    for (const ModeCase& c :
         {ModeCase{"Ham 20 Meter usb", "USB"}, ModeCase{"SWBC 49 Meter AM", "AM"}, ModeCase{"Ham 40 CW", "CW"},
          ModeCase{"Ham 80 Meter LSB", "LSB"}, ModeCase{"Ham 40 CW ", "CW"}, ModeCase{"Ham 20 USB ", ""},
          ModeCase{"Utility FAX", ""}, ModeCase{"", ""}, ModeCase{"AM", "AM"}}) {
        EXPECT_EQ(BandModeName(c.desc), c.mode) << c.desc;
    }
}

TEST(BandSelector, EdgesInTheDisplaysUnitAndTunePoints) {
    const BandRecord band{"49m", "SWBC 49 Meter AM", 5.9, 6.2};
    EXPECT_EQ(BandEdgeText(band.Low, true), "5900");
    EXPECT_EQ(BandEdgeText(band.High, true), "6200");
    EXPECT_EQ(BandEdgeText(band.Low, false), "5.900");
    EXPECT_EQ(BandEdgeText(band.High, false), "6.200");
    EXPECT_EQ(BandEdgeText(0.525, true), "525");
    // Kilohertz text is padded to three digits, so 10 kHz reads 010.
    EXPECT_EQ(BandEdgeText(0.01, true), "010");
    EXPECT_DOUBLE_EQ(BandTunePoint(band, BandTuneTo::Low), 5.9);
    EXPECT_DOUBLE_EQ(BandTunePoint(band, BandTuneTo::Center), 6.05);
    EXPECT_DOUBLE_EQ(BandTunePoint(band, BandTuneTo::High), 6.2);
    EXPECT_EQ(BandTuneToFor(0), BandTuneTo::Low);
    EXPECT_EQ(BandTuneToFor(2), BandTuneTo::High);
    EXPECT_EQ(BandTuneToFor(1.5), BandTuneTo::Center);
    // Selections count from 1 and are held within the list; an empty list gives 0.
    EXPECT_EQ(BandSelectionWithin(7, 3), 3);
    EXPECT_EQ(BandSelectionWithin(-2, 3), 1);
    EXPECT_EQ(BandSelectionWithin(1, 0), 0);
}

struct Bands : TuningFixture {};

TEST_F(Bands, TuneSetsModeAndItsDefaultStepAndSendsTheWholeState) {
    ctx.cfg.SSBDefStep = 250;
    ctx.cfg.UseDefaultStep = false;  // the band's step is the band's own choice
    const BandRecord band{"20m", "Ham 20 Meter usb", 14.0, 14.35};
    TuneToBand(radio, PlanBandTune(band, BandTuneTo::Center, ctx.cfg));
    // Halfway between the edges: (14.0 + 14.35) / 2.
    EXPECT_DOUBLE_EQ(radio.State().CurFreqMHz, 14.175);
    EXPECT_EQ(radio.State().CurModeName, "USB");
    EXPECT_EQ(radio.State().CurStepHz, 250);
    EXPECT_EQ(radio.State().VfoStrings[0], radio.BuildVfoString());
    // The whole state, each command once, the retune inside the mute.
    const QStringList sent = Sent();
    QStringList kinds;
    for (const QString& c : sent) kinds << c.left(1);
    EXPECT_EQ(kinds, QStringList({"V", "A", "M", "W", "G", "N", "V", "A"})) << sent.join(" | ").toStdString();
    EXPECT_EQ(sent[2], "M1");  // USB
}

TEST_F(Bands, NoModeWordKeepsModeAndStep) {
    radio.SetStep(5000);
    port.TakeWritten();
    // The trailing space leaves "SB ", so the plan carries mode index 0 and the AM and 5000 Hz
    // already set survive.
    const BandRecord band{"x", "Ham 40 Meter USB ", 7.0, 7.1};
    const BandTune tune = PlanBandTune(band, BandTuneTo::High, ctx.cfg);
    EXPECT_EQ(tune.modeIndex, 0);
    TuneToBand(radio, tune);
    EXPECT_EQ(radio.State().CurModeName, "AM");
    EXPECT_EQ(radio.State().CurStepHz, 5000);
    EXPECT_DOUBLE_EQ(radio.State().CurFreqMHz, 7.1);
}

}  // namespace
