/*
 * Checks what tuning to a frequency and stepping from one do to the shown digits, the stored VFO
 * text, the history, the database hand-over and the commands sent. TuneTo catches the two outgoing
 * hooks in lists and counts the notifier's signals, with the counts running on through the whole
 * test. StepLimits starts a fresh receiver at each case's frequency and makes one step under one
 * of the two limit rules.
 */
#include "radio_fixture.h"

#include <QSignalSpy>

namespace {

struct TuneTo : RadioFixture {
    TuneTo() {
        EXPECT_FALSE(radio.State().StartingUp) << "a receiver past its start-up";
        radio.StorToFifo = [this](const QString& s) { history << s; };
        radio.SendToDatabase = [this](double f) { handedOver << f; };
    }
    QStringList history;
    QList<double> handedOver;
};

TEST_F(TuneTo, ShowsTunesStoresAndEntersTheHistoryOnlyWhenAsked) {
    QSignalSpy shown(&radio.Notifier(), &RadioNotifier::frequencyShown);
    QSignalSpy changed(&radio.Notifier(), &RadioNotifier::frequencyChanged);
    ctx.cfg.SyncToDB = true;
    radio.TuneTo(7.1);
    EXPECT_EQ(Sent().size(), 1);
    EXPECT_EQ(radio.State().FreqDigits, "07100000");
    EXPECT_TRUE(radio.State().VfoStrings[0].startsWith("7.1,"));
    EXPECT_TRUE(history.isEmpty());
    // With SyncToDB on, the frequency is handed over with 40 added: 7.1 becomes 47.1.
    EXPECT_EQ(handedOver, QList<double>{47.1});
    EXPECT_EQ(shown.size(), 1);
    EXPECT_EQ(changed.size(), 1);

    radio.TuneTo(7.2, {.history = true});
    ASSERT_EQ(history.size(), 1);
    EXPECT_TRUE(history[0].startsWith("7.2,"));

    radio.TuneTo(7.3, {.store = false});
    EXPECT_TRUE(radio.State().VfoStrings[0].startsWith("7.2,")) << "a repeat tick stores nothing";
    EXPECT_EQ(shown.size(), 3);

    // Below the range: pulled up to its lower end, nothing shown, nothing sent.
    Sent();
    // The count stays at 3, one for each of the tunings to 7.1, 7.2 and 7.3.
    radio.TuneTo(0.001);
    EXPECT_DOUBLE_EQ(radio.State().CurFreqMHz, ctx.cfg.MinFreq);
    EXPECT_TRUE(Sent().isEmpty());
    EXPECT_EQ(shown.size(), 3);
}

struct StepCase {
    const char* name;
    double fromMHz;
    int32_t amountHz;
    Radio::StepLimit limit;
    double toMHz;
};

class StepLimits : public RadioFixture, public ::testing::WithParamInterface<StepCase> {
public:
    // GetParam is static and gtest sets the value before building the fixture, so it can be used
    // while the base class is still being constructed.
    StepLimits() : RadioFixture(StandingAt(GetParam().fromMHz)) {}
};

TEST_P(StepLimits, AStepThatWouldReachItsLimitIsRefused) {
    const StepCase& c = GetParam();
    radio.StepBy(c.amountHz, {}, c.limit);
    // Adding a step in MHz leaves a rounding error, so the comparison allows 1e-9 MHz; the digits
    // below must match exactly.
    EXPECT_NEAR(radio.State().CurFreqMHz, c.toMHz, 1e-9);
    EXPECT_EQ(radio.State().FreqDigits, EightDigits(c.toMHz));
}

// The two limits agree at the top, where 29.9999 MHz plus 100 Hz would reach 30 and is refused.
// They differ at the bottom: Upper pulls 5100 - 1000 Hz up to 5000, while Ahead refuses 5100 - 100
// Hz because it would land on 5000, and stays at 5100.
INSTANTIATE_TEST_SUITE_P(
    Cases, StepLimits,
    ::testing::Values(StepCase{"KnobDown", 7.1, -100, Radio::StepLimit::Upper, 7.0999},
                      StepCase{"KnobUpToTheTop", 29.9999, 100, Radio::StepLimit::Upper, 29.9999},
                      StepCase{"KnobDownToTheBottomIsPulledUpThere", 0.0051, -1000, Radio::StepLimit::Upper, 0.005},
                      StepCase{"DigitUpToTheTop", 29.5, 1000000, Radio::StepLimit::Ahead, 29.5},
                      StepCase{"DigitDownToTheBottom", 0.0051, -100, Radio::StepLimit::Ahead, 0.0051},
                      StepCase{"DigitDown", 7.1, -100000, Radio::StepLimit::Ahead, 7.0}),
    [](const ::testing::TestParamInfo<StepCase>& info) { return std::string(info.param.name); });

}  // namespace
