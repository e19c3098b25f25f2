#include "radio_fixture.h"

namespace {

struct Vfo : RadioFixture {
    explicit Vfo(const StartState& start = {}) : RadioFixture(start) {
        ctx.bands.Bands.push_back({"40m", "HAM 40 Meter Amateur LSB", 7.0, 7.3});
        ctx.bands.Bands.push_back({"41m", "SWBC 41 Meter Broadcast AM", 7.2, 7.45});
        ctx.bands.BandCount = 2;
    }
};

// The band label as the display shows it from the receiver's notifier.
struct LabelView {
    explicit LabelView(Radio& radio) {
        // The lambda holds this and the connection has no context object to end it, so bandChanged
        // must not be emitted once the view is gone. A copy of the view would not be updated.
        QObject::connect(&radio.Notifier(), &RadioNotifier::bandChanged, [this](const QString& t) {
            band = t;
            ++bandCalls;
        });
    }
    QString band;
    int bandCalls = 0;
};

// The receiver starts at 7.1 MHz in USB, 2100 Hz wide, shifted 150 Hz down.
struct VfoOnUsb : Vfo {
    VfoOnUsb()
        : Vfo(StandingAt(7.1, [](RadioStates& start) {
              start.rx.CurModeName = "USB";
              start.rx.CurFilterNumber = 16;
              start.rx.CurAGC = 2;
              start.rx.CurStepHz = 100;
              start.rx.PBTValue = -150;
          })) {}
};

TEST_F(VfoOnUsb, BuildsThePlainDecimalString) {
    EXPECT_EQ(radio.BuildVfoString(), "7.1,USB,2100,2,100,-150,0,0");
    // An offset stored by another program need not be round: it comes back as it went in.
    ASSERT_TRUE(radio.StringToVFO("7.1,USB,2100,2,100,-150,2533.33333333333,0"));
    EXPECT_NEAR(radio.State().DataOffset, 7600.0 / 3, 1e-9);
    EXPECT_EQ(radio.BuildVfoString(), "7.1,USB,2100,2,100,-150,2533.33333333333,0");
}

TEST_F(Vfo, ApplyingAStringSendsTheWholeStateInOrderEachCommandOnceAfterTheStart) {
    // Both mute options on: silencing is "V 00 3F" and "A 00 3F".
    ctx.cfg.SpeakerVolume = 30;
    ctx.cfg.LineVolume = 20;
    const QStringList off = {"V 00 3F", "A 00 3F"};
    const QStringList on = {"V 00 21", "A 00 2B"};
    const QString tune = "N 55 EF 1A A9 00 00";
    // The start-up's sequence as it stands (the filter list's handler runs inside it); every
    // later application sends each command once, the one retune inside the one mute.
    QStringList atStart = off;
    atStart << "M0" << off << "W 04" << tune << on << "G2" << tune << on;
    QStringList later = off;
    later << "M0"
          << "W 04"
          << "G2" << tune << on;
    for (const bool startingUp : {true, false}) {
        SCOPED_TRACE(startingUp);
        if (startingUp)
            radio.BeginStartUp();
        else
            radio.EndStartUp();
        port.TakeWritten();
        ASSERT_TRUE(radio.StringToVFO("10,AM,4800,2,100,0,0,0"));
        EXPECT_EQ(Sent(), startingUp ? atStart : later);
        EXPECT_EQ(radio.State().CurFilterNumber, 4);
    }
    EXPECT_EQ(radio.State().VfoStrings[0], "10,AM,4800,2,100,0,0,0");
}

TEST_F(Vfo, ShiftFieldSurvivesTheModeThatClearsIt) {
    ASSERT_TRUE(radio.StringToVFO("7.1,LSB,2400,2,100,150,0,0"));
    EXPECT_EQ(radio.State().PBTValue, 150);
    EXPECT_EQ(radio.State().PBTSign, -1);
}

TEST_F(Vfo, ShortOrOddStringsAreHandledSafely) {
    radio.TuneTo(9.58);
    port.TakeWritten();
    EXPECT_FALSE(radio.StringToVFO("10,AM,4800,2,100,0,0"));
    EXPECT_FALSE(radio.StringToVFO(""));
    EXPECT_TRUE(Sent().isEmpty());
    EXPECT_DOUBLE_EQ(radio.State().CurFreqMHz, 9.58);
    // A bad width reads as filter 0; junk numbers read as 0; an extra comma stays in field 8.
    ASSERT_TRUE(radio.StringToVFO("7.2,AM,wide,2,abc,0,0,5,9"));
    EXPECT_EQ(radio.State().CurFilterNumber, 0);
    EXPECT_EQ(radio.State().CurStepHz, 0);
    EXPECT_DOUBLE_EQ(radio.State().SquelchLevel, 5);
}

TEST_F(Vfo, DataOffsetShowsOnTheLabelAsWritten) {
    QString text = "unset";
    QObject::connect(&radio.Notifier(), &RadioNotifier::dataOffsetShown, [&text](const QString& t) { text = t; });
    radio.StringToVFO("10.1,USB,2250,3,100,0,-1700,0");
    EXPECT_EQ(text, "+Off -1700");
    radio.StringToVFO("10.1,USB,2250,3,100,0,0,0");
    EXPECT_EQ(text, "");
}

TEST_F(Vfo, BandLabelFollowsTheFirstBandHoldingTheFrequency) {
    LabelView v(radio);
    const struct {
        double f;
        const char* label;
    } cases[] = {{7.3, "40m HAM"}, {7.25, "40m HAM"}, {7.4, "41m BC"}, {6.9, ""}};
    for (const auto& c : cases) {
        radio.TuneTo(c.f);
        EXPECT_EQ(v.band, c.label) << c.f;
    }
    ctx.cfg.ShowBandName = false;
    radio.TuneTo(7.1);
    EXPECT_EQ(v.band, "");
}

TEST_F(Vfo, NothingIsStoredWhileStartingUp) {
    LabelView v(radio);
    radio.BeginStartUp();
    const auto before = radio.State().VfoStrings;
    radio.TuneTo(7.1);
    EXPECT_EQ(radio.State().VfoStrings, before);
    EXPECT_EQ(v.bandCalls, 0);
}

}  // namespace
