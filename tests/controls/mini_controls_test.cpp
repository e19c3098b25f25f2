#include "controls/mini_controls.h"
#include "core/mini_rules.h"
#include "core/tables.h"
#include "controls/tuning_keyboard.h"
#include "tuning_fixture.h"

namespace {

// What the strip shows, as its window takes it from the receiver's notifier.
struct MiniShown {
    explicit MiniShown(Radio& radio) {
        const RadioNotifier& n = radio.Notifier();
        QObject::connect(&n, &RadioNotifier::frequencyShown, [this, &radio] {
            ++refreshes;
            digits.clear();
            for (int v : ComputeDigitRow(radio.State().FreqDigits, false).value) digits += QChar(u'0' + v);
        });
        QObject::connect(&n, &RadioNotifier::modeChanged, [this](const QString& m) { mode = m; });
        QObject::connect(&n, &RadioNotifier::agcChanged,
                         [this](int a) { agc = QString::fromLatin1(Tables::AGCNames[a]); });
        QObject::connect(&n, &RadioNotifier::stepChanged, [this](int hz) { step = StepLabelFor(hz); });
        QObject::connect(&n, &RadioNotifier::filterChanged, [this](int f) { width = FilterWidthOf(f); });
        QObject::connect(&n, &RadioNotifier::levelsChanged, [this] { ++levelDraws; });
    }
    int refreshes = 0;
    QString digits;
    QString mode, agc, step;
    int width = 0;
    int levelDraws = 0;
};

struct Mini : TuningFixture {
    static constexpr double kLeft = 100, kRight = 500;  // twips into a stepping button

    explicit Mini(const StartState& start = {}) : TuningFixture(start), shown(radio), mini(radio) {
        radio.StorToFifo = [this](const QString& s) { history << s; };
    }
    void Load() {
        mini.Load();
        // The window shows the whole state as it opens: the first announcement carries all of it.
        radio.StoreVfoState();
        shown.refreshes = shown.levelDraws = 0;
        port.TakeWritten();
    }
    MiniShown shown;
    MiniControls mini;
    QStringList history;
};

// The strip opened on a receiver with this filter, step or AGC.
template <int16_t Filter>
struct MiniOnFilter : Mini {
    MiniOnFilter() : Mini([](RadioStates& start) { start.rx.CurFilterNumber = Filter; }) {}
};
template <int32_t StepHz>
struct MiniOnStep : Mini {
    MiniOnStep() : Mini([](RadioStates& start) { start.rx.CurStepHz = StepHz; }) {}
};
using MiniOn2400 = MiniOnFilter<14>;
using MiniOnWidest = MiniOnFilter<33>;  // 8000 Hz
using MiniOn50kHzStep = MiniOnStep<50000>;
using MiniOn1kHzStep = MiniOnStep<1000>;
using MiniOn100HzStep = MiniOnStep<100>;

TEST_F(MiniOn2400, RightHalfOfBwWidensFrom2400To2550) {
    Load();
    EXPECT_EQ(shown.width, 2400);

    mini.FilterPressed(MiniRules::kNextClickX + 1);
    EXPECT_EQ(radio.State().CurFilterNumber, 13);
    EXPECT_EQ(shown.width, 2550);
    const QStringList sent = Sent();
    ASSERT_GE(sent.size(), 3);
    EXPECT_TRUE(sent.contains("W 0D")) << sent.join(" | ").toStdString();
    EXPECT_EQ(Tunings().size(), 0);  // taken by Sent() above
    EXPECT_TRUE(std::any_of(sent.begin(), sent.end(), [](const QString& c) { return c.startsWith(u'N'); }));

    // The click at the middle itself is still the left half.
    mini.FilterPressed(MiniRules::kNextClickX);
    EXPECT_EQ(radio.State().CurFilterNumber, 14);
}

TEST_F(MiniOnWidest, FilterPositionsStopAtBothEnds) {
    Load();
    mini.FilterPressed(kRight);
    EXPECT_EQ(radio.State().CurFilterNumber, 33);
    EXPECT_TRUE(Sent().isEmpty()) << "a step past the end sends nothing";
    mini.FilterPressed(kLeft);
    EXPECT_EQ(radio.State().CurFilterNumber, 0);  // 6000 Hz
    EXPECT_FALSE(Sent().isEmpty());
    radio.SetFilter(32);  // 300 Hz, the narrowest
    Load();
    mini.FilterPressed(kLeft);
    EXPECT_EQ(radio.State().CurFilterNumber, 32);
    EXPECT_TRUE(Sent().isEmpty());
}

TEST_F(MiniOn50kHzStep, StepStopsAtFiftyKilohertz) {
    Load();
    mini.StepPressed(kRight);
    EXPECT_EQ(radio.State().CurStepHz, 50000);
    EXPECT_EQ(shown.step, "50K");
    mini.StepPressed(kLeft);
    EXPECT_EQ(shown.step, "25K");
}

struct SnapCase {
    const char* name;
    double fromMHz;
    int32_t stepBefore;  // the next step up is chosen
    double expectedMHz;
    bool retunes;
};
void PrintTo(const SnapCase& c, std::ostream* os) { *os << c.name; }
class StepSnap : public Mini, public ::testing::WithParamInterface<SnapCase> {
public:
    StepSnap()
        : Mini(StandingAt(GetParam().fromMHz, [](RadioStates& start) { start.rx.CurStepHz = GetParam().stepBefore; })) {
    }
};

TEST_P(StepSnap, MovesDownToAMultipleOfTheNewStep) {
    const auto& c = GetParam();
    Load();
    mini.StepPressed(kRight);
    EXPECT_DOUBLE_EQ(radio.State().CurFreqMHz, c.expectedMHz);
    EXPECT_EQ(Tunings().size(), c.retunes ? 1 : 0);
    EXPECT_EQ(shown.refreshes, c.retunes ? 1 : 0);
    if (c.retunes) {
        EXPECT_EQ(radio.State().VfoStrings[0], radio.BuildVfoString());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Steps, StepSnap,
    ::testing::Values(SnapCase{"NineFiveEightThreeToFiveKilohertz", 9.583, 3000, 9.580, true},
                      SnapCase{"AlreadyOnTheStepStays", 9.580, 3000, 9.580, false},
                      // 1.005 MHz times a million is a hair below 1005000 in binary.
                      SnapCase{"ExactKilohertzSurvivesRounding", 1.005, 3000, 1.005, false},
                      // Down would leave the range (and show what the receiver is not on): up a step.
                      SnapCase{"DownToZeroGoesUpAStepInstead", 0.0458, 25000, 0.05, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The strip opened on a receiver that has been in AM since the start.
struct MiniSettledInAm : Mini {
    MiniSettledInAm() : Mini([](RadioStates& start) { start.rx.PrevModeName = "AM"; }) {}
};

TEST_F(MiniSettledInAm, ModeStepsWithoutWrapAndFollowsTheAutoFilter) {
    Load();
    mini.ModePressed(kLeft);  // AM is first: stays, and the receiver hears nothing
    EXPECT_EQ(radio.State().CurModeName, "AM");
    EXPECT_TRUE(Sent().isEmpty());
    mini.ModePressed(kRight);
    EXPECT_EQ(radio.State().CurModeName, "LSB");
    EXPECT_EQ(shown.mode, "LSB");
    EXPECT_EQ(radio.State().CurFilterNumber, ctx.cfg.SSBDefaultFilter);  // from AM: the SSB filter
    // Each command once: the automatic filter is not sent a second time.
    QStringList kinds;
    for (const QString& c : Sent()) kinds << c.left(1);
    EXPECT_EQ(kinds, QStringList({"V", "A", "M", "W", "N", "V", "A"}));
    radio.SetFilter(10);
    mini.ModePressed(kRight);  // LSB to USB keeps the filter
    EXPECT_EQ(radio.State().CurModeName, "USB");
    EXPECT_EQ(radio.State().CurFilterNumber, 10);
    // The strip's filter position follows the filter the mode change kept: one wider from it.
    mini.FilterPressed(kRight);
    EXPECT_EQ(radio.State().CurFilterNumber, 9);
    EXPECT_EQ(shown.width, FilterWidthOf(9));
    mini.ModePressed(kRight);
    mini.ModePressed(kRight);
    EXPECT_EQ(radio.State().CurModeName, "CW");
    Sent();
    mini.ModePressed(kRight);  // CW is last
    EXPECT_EQ(radio.State().CurModeName, "CW");
    EXPECT_TRUE(Sent().isEmpty());
}

struct MiniOnFastAgc : Mini {
    MiniOnFastAgc() : Mini([](RadioStates& start) { start.rx.CurAGC = 3; }) {}
};

TEST_F(MiniOnFastAgc, AgcStaysWithinSlowAndFast) {
    Load();
    mini.AgcPressed(kRight);
    EXPECT_EQ(radio.State().CurAGC, 3);
    EXPECT_EQ(Sent(), QStringList({"G3"}));
    mini.AgcPressed(kLeft);
    mini.AgcPressed(kLeft);
    mini.AgcPressed(kLeft);
    EXPECT_EQ(radio.State().CurAGC, 1);
    EXPECT_EQ(shown.agc, "Slow");
}

TEST_F(Mini, SpeakerDownAtItsMinimumStaysAndStillSends) {
    ctx.cfg.MinSpeakerVolume = 32;
    ctx.cfg.SpeakerVolume = 32;
    ctx.cfg.LineVolume = ctx.cfg.MinLineVolume;
    Load();
    mini.LevelPressed(0, MiniRules::kDownClickY);
    EXPECT_EQ(ctx.cfg.SpeakerVolume, 32);
    EXPECT_EQ(port.TakeWritten(), QByteArray("V\x00\x1F\r", 4));
    mini.LevelPressed(1, MiniRules::kDownClickY - 1);  // upper half: line level up
    EXPECT_EQ(ctx.cfg.LineVolume, ctx.cfg.MinLineVolume + 1);
    EXPECT_EQ(shown.levelDraws, 1) << "the picture is drawn again for the level that moved";
}

TEST_F(Mini, DatabaseTextIsTheKilohertzHandOff) {
    TuneTo(9.58);
    EXPECT_EQ(mini.DatabaseText(), "010101 9580.0");
    TuneTo(15.4255);
    EXPECT_EQ(mini.DatabaseText(), "01010115425.0");
}

TEST_F(MiniOn1kHzStep, HoldDownStepsOnceThenEveryRepeatAfterTheTimerValue) {
    ctx.cfg.MiniTimerValue = 1200;
    mini.UpDownPressed(1, 1);
    EXPECT_DOUBLE_EQ(radio.State().CurFreqMHz, 7.099);
    EXPECT_EQ(history.size(), 1);
    EXPECT_EQ(shown.digits, "07099000");
    EXPECT_TRUE(mini.DelayTimer().isActive());
    EXPECT_EQ(mini.DelayTimer().interval(), 1200);
    EXPECT_FALSE(mini.RepeatTimer().isActive());

    Fire(mini.DelayTimer());
    EXPECT_TRUE(mini.RepeatTimer().isActive());
    EXPECT_EQ(mini.RepeatTimer().interval(), MiniControls::kRepeatMs);
    Fire(mini.RepeatTimer());
    Fire(mini.RepeatTimer());
    EXPECT_DOUBLE_EQ(radio.State().CurFreqMHz, 7.097);
    EXPECT_EQ(history.size(), 1);  // the repeat adds no history
    EXPECT_EQ(Tunings().size(), 3);

    mini.UpDownReleased();
    EXPECT_FALSE(mini.RepeatTimer().isActive());
    EXPECT_FALSE(mini.DelayTimer().isActive());
    Fire(mini.RepeatTimer());  // a tick already on its way after the release
    EXPECT_DOUBLE_EQ(radio.State().CurFreqMHz, 7.097);
}

TEST_F(MiniOn100HzStep, ReleaseBeforeTheDelayNeverRepeatsAndRightButtonTakesFiveSteps) {
    mini.UpDownPressed(0, 2);
    EXPECT_DOUBLE_EQ(radio.State().CurFreqMHz, 7.1005);
    mini.UpDownReleased();
    Fire(mini.DelayTimer());
    EXPECT_FALSE(mini.RepeatTimer().isActive());
    EXPECT_DOUBLE_EQ(radio.State().CurFreqMHz, 7.1005);
}

TEST_F(Mini, MuteHoldsTheOutputsSilentAgainstTheSquelchUntilReleasedOrTheStripGoes) {
    ctx.cfg.SpeakerVolume = 40;
    ctx.cfg.LineVolume = 35;
    radio.Audio().SetSquelchKnob(500);
    port.Receive(QByteArray("X\x00\x10", 3));  // under the squelch: closed
    port.TakeWritten();
    QList<bool> captions;
    QObject::connect(&mini, &MiniControls::muteChanged, [&captions](bool muted) { captions << muted; });
    mini.MuteClicked();
    EXPECT_EQ(captions, QList<bool>({true}));
    EXPECT_TRUE(radio.Audio().State().Muted);
    EXPECT_EQ(Sent(), QStringList({"V 00 3F", "A 00 3F"}));
    port.Receive(QByteArray("X\x10\x00", 3));  // a station opens the squelch
    EXPECT_TRUE(radio.Audio().State().SquelchOpen);
    EXPECT_TRUE(Sent().isEmpty()) << "the mute holds";
    mini.MuteClicked();
    EXPECT_EQ(captions, QList<bool>({true, false}));
    EXPECT_FALSE(radio.Audio().State().Muted);
    EXPECT_EQ(Sent(), QStringList({"V 00 17", "A 00 1C"}));

    // Released while the squelch is closed, the outputs stay silent until a reading opens it.
    mini.MuteClicked();
    port.Receive(QByteArray("X\x00\x10", 3));
    port.TakeWritten();
    mini.MuteClicked();
    EXPECT_FALSE(radio.Audio().State().SquelchOpen);
    EXPECT_TRUE(Sent().isEmpty());

    // Released by the strip's going: the main window's mute is off, the outputs as they were.
    mini.MuteClicked();
    port.TakeWritten();
    mini.Stop();
    EXPECT_FALSE(radio.Audio().State().Muted);
    EXPECT_TRUE(Sent().isEmpty());
}

TEST_F(MiniOn1kHzStep, KeysTuneOnTheStripAndItsStepsAddToTheHistory) {
    PressHoldRepeat repeat{radio};
    TuningControls controls(radio, ctx.cfg, repeat);
    KeyboardClaims typing;
    QObject field;
    TuningKeyboard keys(radio, ctx.cfg, ctx.buttons, controls, typing, true);
    typing.Take(&field);
    keys.CharacterKey('+');  // not held back by typing elsewhere, unlike the main window
    EXPECT_DOUBLE_EQ(radio.State().CurFreqMHz, 7.101);
    EXPECT_EQ(history.size(), 1);
    keys.CharacterKey('5');  // digits are
    EXPECT_FALSE(keys.EntryMode());
    typing.Leave(&field);
    for (QChar c : QString("9580k")) keys.CharacterKey(c.unicode());
    EXPECT_DOUBLE_EQ(radio.State().CurFreqMHz, 9.58);
    EXPECT_EQ(shown.digits, "09580000");
    EXPECT_EQ(history.size(), 2);
    for (QChar c : QString("31M")) keys.CharacterKey(c.unicode());  // above the top: refused
    EXPECT_DOUBLE_EQ(radio.State().CurFreqMHz, 9.58);
    EXPECT_EQ(PlainTuning(9.58), Tunings().last());
}

TEST(MiniRules, TipsChangeSideFurtherRightThanClicks) {
    EXPECT_EQ(MiniRules::StepTip("Mode", 350), " Previous Mode ");
    EXPECT_EQ(MiniRules::StepDirection(350), 1);
    EXPECT_EQ(MiniRules::StepTip("Filter", 376), " Next Filter ");
}

}  // namespace
