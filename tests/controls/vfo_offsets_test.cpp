/*
 * Drives a VfoOffsets against a Radio whose view and port both record, so a test can compare what
 * the panel shows with the commands that leave. Vfos starts on A with a chosen string in B and
 * discards the commands of that setup; the derived fixtures add an unusable B or a receiver tuned
 * to 10.1 MHz. Reading the sent commands also takes them, so an exact comparison holds just what
 * was sent since the previous read.
 */
#include "controls/vfo_offsets.h"
#include "tuning_fixture.h"

namespace {

// The other VFO's digits as the main display draws them each time the frequency is shown.
struct DigitsView {
    explicit DigitsView(Radio& radio) {
        QObject::connect(&radio.Notifier(), &RadioNotifier::frequencyShown, [this, &radio] {
            other = ComputeDigitRow(OtherVfoOf(radio.State()).digits, radio.Settings().Suppress0);
        });
    }
    DigitRow other;
};

QString Text(const DigitRow& row) {
    QString s;
    // Eight digits from tens of MHz down to single Hz: 9.58 MHz is 09580000, and a hidden leading
    // zero leaves a space in its place.
    for (int i = 0; i < 8; ++i) s += row.visibility[i] == DigitRow::Hidden ? u' ' : QChar(u'0' + row.value[i]);
    return s;
}

// The receiver starts on VFO A at 9.58 MHz, with B as given.
struct Vfos : TuningFixture {
    // The first field is the frequency in MHz, the second the mode and the seventh the data offset
    // in Hz.
    explicit Vfos(const QString& b = "5,AM,4800,2,100,0,0,0")
        : TuningFixture([b](RadioStates& start) {
              start.rx.VfoStrings = {"9.58,AM,4800,2,100,0,0,0", b};
          }),
          vfo(radio),
          digits(radio) {
        vfo.SetView(&view);
        radio.StringToVFO(radio.State().VfoStrings[0]);
        port.TakeWritten();
    }
    // A's string while B is active, nothing sent about it: A is applied and stored, then B again.
    void StoreInA(const QString& a) {
        // Needs B active on entry: the two toggles end where they began, so from A the string
        // would land in B.
        radio.ToggleVfo();
        radio.StringToVFO(a);
        radio.ToggleVfo();
        port.TakeWritten();
    }
    VfoOffsets vfo;
    DigitsView digits;
};

TEST_F(Vfos, ToggleAppliesTheOtherVfoAndShowsTheFirstAbove) {
    vfo.ToggleVfo();
    EXPECT_EQ(radio.State().CurVfo, 1);
    EXPECT_EQ(view.vfoCaption, "B");
    EXPECT_EQ(view.memoryButton, 0);
    EXPECT_DOUBLE_EQ(radio.State().CurFreqMHz, 5);
    EXPECT_EQ(Text(digits.other), " 9580000");
    EXPECT_EQ(Tunings().last(), PlainTuning(5));
    vfo.ToggleVfo();
    EXPECT_EQ(view.vfoCaption, "A");
    EXPECT_DOUBLE_EQ(radio.State().CurFreqMHz, 9.58);
}

// A switch made on the receiver itself (a network client's) shows as the button's own does.
TEST_F(Vfos, ASwitchMadeElsewhereShowsAsThePanelsOwn) {
    // Starts away from 0 so that the reset below can be seen.
    view.memoryButton = 5;
    radio.ToggleVfo();
    EXPECT_EQ(view.vfoCaption, "B");
    EXPECT_EQ(view.memoryButton, 0);
    EXPECT_DOUBLE_EQ(radio.State().CurFreqMHz, 5);
}

// B holds nothing to apply: empty, or a string the settings kept damaged.
struct UnusableB : ::testing::WithParamInterface<std::pair<const char*, const char*>>, Vfos {
    UnusableB() : Vfos(QString::fromLatin1(GetParam().second)) {}
};

TEST_P(UnusableB, ToggleToItChangesOnlyTheCaptionAndTheActiveVfo) {
    vfo.ToggleVfo();
    EXPECT_EQ(radio.State().CurVfo, 1);
    EXPECT_EQ(view.vfoCaption, "B");
    EXPECT_TRUE(Tunings().isEmpty());
    EXPECT_DOUBLE_EQ(radio.State().CurFreqMHz, 9.58);
}

INSTANTIATE_TEST_SUITE_P(Vfos, UnusableB, ::testing::Values(std::pair{"Empty", ""}, std::pair{"Damaged", "7.2,LSB"}),
                         [](const auto& info) { return std::string(info.param.first); });

TEST_F(Vfos, CopyAndSwapKeepTheActiveVfo) {
    const QString before = PlainTuning(9.58);
    vfo.SwapVfo(0);  // A to B while A is active: the receiver stays where it is
    EXPECT_EQ(radio.State().VfoStrings[1], radio.State().VfoStrings[0]);
    EXPECT_EQ(Tunings().last(), before);
    vfo.ToggleVfo();
    EXPECT_EQ(Tunings().last(), before);
    EXPECT_EQ(radio.State().VfoStrings[0], radio.State().VfoStrings[1]);

    StoreInA("6.1,AM,4800,2,100,0,0,0");  // B is active now
    // Checks the setup: unless A really holds 6.1 here, the 9.58 below would prove no copy.
    ASSERT_EQ(radio.State().VfoStrings[0].section(u',', 0, 0), "6.1");
    vfo.SwapVfo(1);  // B to A: A takes the live B
    EXPECT_EQ(radio.State().VfoStrings[0].section(u',', 0, 0), "9.58");
    EXPECT_EQ(radio.State().CurVfo, 1);

    StoreInA("6.1,AM,4800,2,100,0,0,0");
    // 2 exchanges the two: the live B goes from 9.58 to 6.1 and A's string from 6.1 to 9.58.
    vfo.SwapVfo(2);
    EXPECT_EQ(radio.State().CurVfo, 1);
    EXPECT_DOUBLE_EQ(radio.State().CurFreqMHz, 6.1);
    EXPECT_EQ(radio.State().VfoStrings[0].section(u',', 0, 0), "9.58");
}

struct DataModes : Vfos {
    DataModes() {
        TuneTo(10.1);
        radio.StoreVfoState();
    }
};

TEST_F(DataModes, RttyNormTunesLowerInUsbWithItsFilterAndFastAgc) {
    vfo.ChooseDataMode(1);
    // The offset changes what is sent, not what is shown: state and digits stay at 10.1 MHz while
    // the receiver is tuned to 10.0983.
    EXPECT_DOUBLE_EQ(radio.State().CurFreqMHz, 10.1);
    EXPECT_EQ(radio.State().FreqDigits, "10100000");
    EXPECT_EQ(radio.State().CurModeName, "USB");
    EXPECT_EQ(radio.State().CurFilterNumber, 15);
    EXPECT_EQ(radio.State().CurAGC, 3);
    EXPECT_EQ(view.offsetLabel, "+Off -1700");
    EXPECT_TRUE(view.dataButtonActive);
    EXPECT_FALSE(view.dataPanel);
    EXPECT_EQ(radio.State().DataModeIndex, 1);
    // Each command once, the one retune inside the one mute; 1700 Hz lower than the displayed
    // frequency, exactly as tuning there without an offset.
    const QStringList sent = Sent();
    ASSERT_EQ(sent.size(), 8) << sent.join(" | ").toStdString();
    EXPECT_TRUE(sent[0].startsWith("V ") && sent[1].startsWith("A "));
    // M1 is USB, G3 the fast AGC, and W carries the filter number as a byte, 15 being 0F. The V
    // and A pairs around them set the speaker and line levels, first to mute and last to end the
    // mute.
    EXPECT_EQ(sent.mid(2, 4), QStringList({"M1", "G3", "W 0F", PlainTuning(10.1 - 0.0017)}));
    EXPECT_TRUE(sent[6].startsWith("V ") && sent[7].startsWith("A "));
    EXPECT_EQ(radio.State().VfoStrings[0], "10.1,USB,2250,3,100,0,-1700,0");

    // Leaving the data mode does not bring back the earlier mode or filter; it drops the offset
    // with one retune to 10.1 MHz.
    vfo.ChooseDataMode(kDataOptionNone);
    EXPECT_EQ(radio.State().CurModeName, "USB");
    EXPECT_EQ(radio.State().CurFilterNumber, 15);
    EXPECT_EQ(view.offsetLabel, "");
    EXPECT_FALSE(view.dataButtonActive);
    EXPECT_EQ(Tunings(), QStringList({PlainTuning(10.1)}));
    EXPECT_EQ(radio.State().DataModeIndex, kNoDataMode);
}

TEST_F(DataModes, ReversedSenseUsesLsbAndAPositiveOffset) {
    vfo.ChooseDataMode(4);
    EXPECT_EQ(radio.State().CurModeName, "LSB");
    EXPECT_EQ(radio.State().CurFilterNumber, 14);
    EXPECT_EQ(view.offsetLabel, "+Off 1900");
    EXPECT_EQ(Tunings().last(), PlainTuning(10.1019));
}

TEST_F(DataModes, PanelReappliesTheCurrentModeUnlessTheLabelClearedIt) {
    vfo.ChooseDataMode(2);
    Sent();
    vfo.OpenDataModes();
    // Opening writes -1 first and then the current mode; once the offset is cleared only the -1 is
    // written, as checked below.
    EXPECT_EQ(view.dataOptions.mid(view.dataOptions.size() - 2), QList<int>({-1, 2}));
    EXPECT_TRUE(view.dataPanel);
    EXPECT_FALSE(Sent().isEmpty());

    vfo.ClearDataOffset();
    EXPECT_EQ(view.offsetLabel, "");
    EXPECT_DOUBLE_EQ(radio.State().DataOffset, 0);
    EXPECT_FALSE(view.dataButtonActive);
    EXPECT_EQ(Tunings(), QStringList({PlainTuning(10.1)}));
    view.dataOptions.clear();
    vfo.OpenDataModes();
    EXPECT_EQ(view.dataOptions, QList<int>({-1}));
    EXPECT_TRUE(view.dataPanel);
    EXPECT_TRUE(Sent().isEmpty());
    vfo.DataFrameClicked();
    EXPECT_FALSE(view.dataPanel);
}

TEST_F(Vfos, FixedCalibrationOffsetRetunesHigher) {
    ctx.cfg.Offset2 = 150;
    ctx.cfg.Offset3 = -75;
    // Filled throughout, so auto gives 40 Hz whichever entry 9.58 MHz selects.
    ctx.cfg.AutoOffsets.fill(40);
    // The calibration offset, in Hz, is added to the tuning sent and not to the frequency shown:
    // with 150, 9.58 goes out as 9.58015.
    vfo.OffsetMenuChosen(2);
    EXPECT_FALSE(radio.State().UseAutoOffset);
    EXPECT_EQ(view.menuChecked, 2);
    EXPECT_EQ(view.menuCaptions, (std::array<QString, 3>{"Auto [Def]", "150 Hz", "-75 Hz"}));
    EXPECT_EQ(Tunings(), QStringList({PlainTuning(9.58 + 0.00015)}));
    EXPECT_DOUBLE_EQ(radio.State().CurFreqMHz, 9.58);

    vfo.OffsetMenuChosen(1);
    EXPECT_TRUE(radio.State().UseAutoOffset);
    EXPECT_EQ(Tunings(), QStringList({PlainTuning(9.58 + 0.00004)}));
    vfo.OffsetMenuChosen(3);
    EXPECT_EQ(Tunings(), QStringList({PlainTuning(9.58 - 0.000075)}));
}

}  // namespace
