/*
 * Checks the way settings travel between a key store and the program's state: the version check,
 * the first run, loading with correction of unusable values, and saving. A table of keys drives
 * both directions; a row carries a read and a write name, a type, the value for a missing key and
 * an optional first-run value. StartSettings covers the whole start, including the port dialog,
 * while LoadSettings only reads and corrects. The tests replace the store, the clock and the
 * dialog with in-memory ones, so a start can be repeated with a chosen section and date.
 */
#include "core/receiver_state.h"
#include "core/vfo_check.h"
#include "settings/settings.h"
#include "support/fake_clock.h"
#include "support/memory_settings_store.h"
#include "support/qt_print.h"
#include "tests/support/test_stores.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// The screen size sets the expected positions: half the height is 5760, a quarter of the width is
// 3840, and nine tenths of each, 10368 and 13824, is as far as the main window may sit.
const ScreenTwips kScreen{15360, 11520};

// Reads a field through the key table as the text a save would give it, so one comparison serves
// keys of different types.
QString Text(TestStores& ctx, const SettingKey& key) { return SettingText(key.field(ctx.Targets())); }

const SettingKey& KeyNamed(const QString& name) {
    for (const SettingKey& key : SettingKeys())
        if (name.compare(QLatin1String(key.readName), Qt::CaseInsensitive) == 0) return key;
    // A misspelt key name fails the test but does not end it; the first row is returned only so
    // that the caller has a valid reference.
    ADD_FAILURE() << "no key " << name.toStdString();
    return SettingKeys()[0];
}

// Stands in for the port dialog and counts how often it is asked. An empty answer means the dialog
// was cancelled. The chooser captures this object and reads the answer when called, so the object
// must outlive it and a test may change the answer beforehand.
struct PortDialog {
    std::optional<int> answer = 3;
    int shown = 0;
    PortChooser chooser() {
        return [this] {
            ++shown;
            return answer;
        };
    }
};

// Gives a test an empty store, a clock fixed at 1 June 2026, a dialog that answers port 3 and a
// default context. A test fills the store with Put and then runs a load or a full start.
class SettingsTest : public ::testing::Test {
protected:
    MemorySettingsStore store;
    FakeClock clock{QDateTime(QDate(2026, 6, 1), QTime(9, 30))};
    PortDialog dialog;
    TestStores ctx;

    // Keys are filed in lower case, so a second Put in another spelling replaces the first, while
    // the given spelling is kept beside the text for SpelledAs.
    void Put(const QString& key, const QString& text) { store.values.insert(key.toLower(), {key, text}); }
    // A missing key gets a marker of its own, since an empty text is a legitimate stored value and
    // must stay distinguishable.
    QString Stored(const QString& key) { return store.Read(key).value_or(QStringLiteral("<absent>")); }
    // Skips the version check and the first-run path, so a test using it sees the effect of
    // reading and correcting alone.
    void Load() { LoadSettings(ctx.Load(), store, kScreen); }
    // A section as an ordinary earlier run of this version leaves it.
    void PutInstalled() {
        Put("AVersion", "1.17e");
        Put("InstallCode", "1");
        Put("InstallDate", "01/02/2025");
    }
};

TEST_F(SettingsTest, KeyTableHasOneWorkingRowPerKey) {
    QSet<QString> names;
    for (const SettingKey& key : SettingKeys()) {
        const QString name = QString::fromLatin1(key.readName);
        // Names are compared in lower case because the store looks keys up without regard to case:
        // two rows differing only in case would share one stored value.
        EXPECT_FALSE(names.contains(name.toLower())) << name.toStdString();
        names.insert(name.toLower());
        // A key may be written in another spelling than it is read, but not under another name, or
        // a saved value would not be found at the next start.
        EXPECT_EQ(name.compare(QLatin1String(key.writeName), Qt::CaseInsensitive), 0);
        TestStores fresh;
        // Each row needs a value for a missing key, and that text has to pass the row's own
        // conversion; otherwise the fallback itself would be unusable.
        const auto missing = KeyValueText(key.ifMissing, kScreen);
        ASSERT_TRUE(missing) << name.toStdString();
        EXPECT_TRUE(StoreSettingText(key, key.field(fresh.Targets()), *missing)) << name.toStdString();
        // A first-run value is optional, so only the rows that have one are tried.
        if (const auto first = KeyValueText(key.firstRun, kScreen)) {
            EXPECT_TRUE(StoreSettingText(key, key.field(fresh.Targets()), *first)) << name.toStdString();
        }
    }
    EXPECT_EQ(names.size(), 140);
    // 31 commas make 32 fields, one for each offset; the first-run text below has 30 commas and so
    // one field fewer.
    EXPECT_EQ(QString::fromLatin1(KeyNamed("AutoOffsetString").ifMissing.text).count(u','), 31);
    EXPECT_EQ(QString::fromLatin1(KeyNamed("AutoOffsetString").firstRun.text).count(u','), 30);
}

TEST_F(SettingsTest, SaveWritesTheTableAndTheControlKeysOnly) {
    // The live shift and the stored copy differ on purpose: -250 in the store shows that the save
    // takes the receiver's value and not the stale 40.
    ctx.start.rx.PBTValue = -250;
    ctx.cfg.LastPBTValue = 40;
    ctx.start.audio.SquelchKnob = 1234;
    ctx.cfg.LoadDefaults = false;
    SaveSettings(ctx.Save(), store);

    EXPECT_EQ(store.Count(), 143);  // 140 table keys + LoadDefaults, AVersion, CorlanIsRunning
    EXPECT_EQ(Stored("AVersion"), "1.17e");
    EXPECT_EQ(Stored("CorlanIsRunning"), "False");
    EXPECT_EQ(Stored("LoadDefaults"), "False");
    EXPECT_EQ(Stored("LastPBTValue"), "-250");
    EXPECT_EQ(Stored("LastSquelchValue"), "1234");
    // The table reads "VFO0string" but writes "VFO0String"; the lookup works with either, and the
    // store ends up with the written spelling.
    EXPECT_EQ(store.SpelledAs("VFO0string"), "VFO0String");
    EXPECT_EQ(store.SpelledAs("VFO1string"), "VFO1String");
    // A device path equal to the default is left out, which keeps the count at 143.
    EXPECT_EQ(Stored("PortDevice1"), "<absent>");
    EXPECT_EQ(Stored("MinFreq"), "0.005");
    EXPECT_EQ(Stored("MaxFreq"), "30");
}

// An absent version and an empty one are different cases: nullopt puts no key in the store, while
// an empty QString stores an empty text.
struct VersionCase {
    const char* name;
    std::optional<QString> stored;
    bool wipes;
};

class VersionCheck : public SettingsTest, public ::testing::WithParamInterface<VersionCase> {};

// The comparison ignores case, so 1.17E counts as the same version. A missing version key leaves
// the section alone, but an empty one is a different version and wipes it.
TEST_P(VersionCheck, WipesOnlyAnotherVersion) {
    // With the install keys present, the dialog can appear only because the wipe removed them.
    Put("InstallCode", "1");
    Put("InstallDate", "01/02/2025");
    // A value that is not the default serves as the witness: it survives unless the section was
    // deleted, and a first run does not write it back.
    Put("BSTime", "999");
    if (GetParam().stored) Put("AVersion", *GetParam().stored);
    ASSERT_TRUE(CheckStoredSettings(store, kScreen, clock, dialog.chooser()));
    EXPECT_EQ(store.deletes, GetParam().wipes ? 1 : 0);
    EXPECT_EQ(dialog.shown, GetParam().wipes ? 1 : 0);  // a wiped section takes the first-run path
    EXPECT_EQ(Stored("BSTime"), GetParam().wipes ? "<absent>" : "999");
}

INSTANTIATE_TEST_SUITE_P(Settings, VersionCheck,
                         ::testing::Values(VersionCase{"Missing", std::nullopt, false},
                                           VersionCase{"Same", QStringLiteral("1.17e"), false},
                                           VersionCase{"OtherCase", QStringLiteral("1.17E"), false},
                                           VersionCase{"Older", QStringLiteral("1.16"), true},
                                           VersionCase{"Empty", QString(), true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsTest, FirstRunAsksForThePortAndWritesTheFirstRunValues) {
    // The whole start runs here: the dialog, the writing of the first-run values, and then the
    // load that the later checks read.
    ASSERT_TRUE(StartSettings(ctx.Load(), store, kScreen, clock, dialog.chooser()));
    EXPECT_EQ(dialog.shown, 1);
    EXPECT_EQ(Stored("PortNumber"), "3");
    EXPECT_EQ(Stored("InstallCode"), "1");
    // The date comes from the fixed clock and is written month first.
    EXPECT_EQ(Stored("InstallDate"), "06/01/2026");
    EXPECT_EQ(Stored("LoadDefaults"), "False");
    EXPECT_EQ(Stored("KHZ"), "True");
    // Positions are stored as computed numbers: 11520 / 2 = 5760 from the top and 15360 / 4 = 3840
    // from the left.
    EXPECT_EQ(Stored("KeyPadTop"), "5760");
    EXPECT_EQ(Stored("KeyPadLeft"), "3840");
    EXPECT_EQ(store.SpelledAs("VFO0string"), "VFO0String");
    EXPECT_EQ(Stored("BSTime"), "<absent>");  // no first-run value
    EXPECT_EQ(Stored("PortDevice4"), DefaultPortDevices()[3]);
    // The flag is True while the program runs; a save sets it back to False.
    EXPECT_EQ(Stored("CorlanIsRunning"), "True");

    EXPECT_EQ(ctx.start.link.PortNumber, 3);
    EXPECT_TRUE(ctx.cfg.KHZ);
    // The first-run value, 25, differs from the value for a missing key, 26, so this shows which
    // of the two was loaded. The filter number and the VFO string below tell them apart in the
    // same way.
    EXPECT_EQ(ctx.cfg.CWDefaultFilter, 25);
    EXPECT_EQ(ctx.start.rx.CurFilterNumber, 0);
    EXPECT_EQ(ctx.start.rx.VfoStrings[0], "10,AM,4800,2,100,0,0,0");
    // This key was not written by the first run, so the load supplied the value for a missing key.
    EXPECT_EQ(ctx.cfg.BSTime, 400);
    EXPECT_EQ(ctx.cfg.BSTop, 5760);
    // The first-run offset text has 31 fields; the 32nd entry reads as no offset.
    EXPECT_EQ(ctx.cfg.AutoOffsets[31], 0);
    // The first index is the place in the profile and the second the profile: 0 is AM, 1 SSB, 2 CW
    // and 3 the scope.
    EXPECT_EQ(ctx.cfg.FilterProfiles[0][1], 3000);
    EXPECT_EQ(ctx.cfg.FilterProfiles[5][3], 1200);
}

TEST_F(SettingsTest, CancelInThePortDialogWritesNothing) {
    // The question must come before the first write. Were anything stored earlier, a cancelled
    // start would leave a half-filled section behind, and the next start could take it for an
    // installed one.
    dialog.answer = std::nullopt;
    EXPECT_FALSE(StartSettings(ctx.Load(), store, kScreen, clock, dialog.chooser()));
    EXPECT_EQ(store.writes, 0);
    EXPECT_EQ(store.Count(), 0);
}

TEST_F(SettingsTest, InstallDateWithoutInstallCodeIsNoFirstRun) {
    // One of the two install keys is enough to count as installed. No dialog appears, and the keys
    // that are absent load their values for a missing key, not the first-run ones.
    Put("InstallDate", "01/02/2025");
    ASSERT_TRUE(StartSettings(ctx.Load(), store, kScreen, clock, dialog.chooser()));
    EXPECT_EQ(dialog.shown, 0);
    EXPECT_FALSE(ctx.cfg.KHZ);
    EXPECT_EQ(ctx.cfg.CWDefaultFilter, 26);
    EXPECT_EQ(ctx.start.rx.CurFilterNumber, 1);
    EXPECT_EQ(ctx.start.rx.VfoStrings[0], "10.0,AM,4200,2,100,0,0,0");
    // Positions derived from the screen still get a usable value on this path, as the next two
    // checks show.
    EXPECT_EQ(ctx.cfg.LineVolume, 0);
    EXPECT_EQ(ctx.cfg.KeyPadTop, 5760);
    EXPECT_EQ(ctx.cfg.SkedLeft, 3840);
}

// The flag sends an installed section through the first-run writing once more, the port dialog
// included. KHZ has a first-run value and is overwritten; BSTime and FormTop keep what was stored.
TEST_F(SettingsTest, LoadDefaultsRewritesTheFirstRunValuesOnce) {
    PutInstalled();
    Put("LoadDefaults", "True");
    Put("KHZ", "False");
    Put("BSTime", "250");
    Put("FormTop", "700");
    ASSERT_TRUE(StartSettings(ctx.Load(), store, kScreen, clock, dialog.chooser()));
    EXPECT_EQ(dialog.shown, 1);
    EXPECT_TRUE(ctx.cfg.KHZ);
    EXPECT_EQ(ctx.cfg.BSTime, 250);
    EXPECT_EQ(ctx.cfg.FormTop, 700);
    // The save clears the flag. Without that the next start would ask for the port again and
    // overwrite the listener's choices.
    SaveSettings(ctx.Save(), store);
    EXPECT_EQ(Stored("LoadDefaults"), "False");

    // A second context stands for the next run of the program on the same store.
    TestStores next;
    dialog.shown = 0;
    ASSERT_TRUE(StartSettings(next.Load(), store, kScreen, clock, dialog.chooser()));
    EXPECT_EQ(dialog.shown, 0);
}

struct PositionCase {
    const char* name;
    const char* key;
    const char* stored;
    const char* loaded;
};

class PositionCorrection : public SettingsTest, public ::testing::WithParamInterface<PositionCase> {};

// A negative position becomes 0 and one past nine tenths of the screen is pulled back to that
// limit: 11000 becomes 10368, while 10367.5 is just inside and stays. Windows other than these two
// keep their stored place.
TEST_P(PositionCorrection, KeepsTheMainAndCompactWindowsOnTheScreen) {
    Put(GetParam().key, GetParam().stored);
    Load();
    EXPECT_EQ(Text(ctx, KeyNamed(GetParam().key)), GetParam().loaded);
}

INSTANTIATE_TEST_SUITE_P(Settings, PositionCorrection,
                         ::testing::Values(PositionCase{"FormTopNegative", "FormTop", "-300", "0"},
                                           PositionCase{"FormTopBelowScreen", "FormTop", "11000", "10368"},
                                           PositionCase{"FormTopOnScreen", "FormTop", "10367.5", "10367.5"},
                                           PositionCase{"FormLeftRightOfScreen", "FormLeft", "20000", "13824"},
                                           PositionCase{"MiniFormTopBelowScreen", "MiniFormTop", "99999", "10368"},
                                           PositionCase{"MiniFormLeftRightOfScreen", "MiniFormLeft", "20000", "13824"},
                                           PositionCase{"MiniFormLeftNegative", "MiniFormLeft", "-5", "0"},
                                           PositionCase{"OtherWindowsUncorrected", "BSTop", "-50", "-50"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Both values are texts: what the store holds and what the field gives back as a save would write
// it.
struct ConversionCase {
    const char* name;
    const char* key;
    const char* stored;
    const char* loaded;
};

class StoredValueConversion : public SettingsTest, public ::testing::WithParamInterface<ConversionCase> {};

// The row's key is the only one stored, so the expected text comes from that value alone or from
// the defaults. A range that depends on another key, such as LastFrequency against MaxFreq, is
// therefore tested with that other key at its default.
TEST_P(StoredValueConversion, ConvertsOrFallsBackToTheMissingValue) {
    Put(GetParam().key, GetParam().stored);
    Load();
    EXPECT_EQ(Text(ctx, KeyNamed(GetParam().key)), GetParam().loaded);
}

// Strict keys need the whole text to be a number: "3x" for AGC falls back to 2. Lenient keys take
// the leading number, so "0.01 MHz" reads as 0.01 and plain junk as 0. Halves round to the even
// neighbour, 2.5 to 2 and 3.5 to 4. A converted value outside its key's range is then replaced by
// the default, not by the nearest limit: a MaxFreq of 100 gives 30, and so does 0.001.
INSTANTIATE_TEST_SUITE_P(
    Settings, StoredValueConversion,
    ::testing::Values(
        ConversionCase{"LongJunk", "BSTime", "fast", "400"}, ConversionCase{"BooleanJunk", "KHZ", "maybe", "False"},
        ConversionCase{"BooleanAnyCase", "KHZ", "tRUE", "True"},
        ConversionCase{"BooleanNumberZero", "MuteLine", "0", "False"},
        ConversionCase{"BooleanNumberNonZero", "KHZ", "-1", "True"},
        ConversionCase{"IntegerHalfToEvenDown", "LastFilterNumber", "2.5", "2"},
        ConversionCase{"IntegerHalfToEvenUp", "LastFilterNumber", "3.5", "4"},
        ConversionCase{"IntegerOutOfRange", "LastFilterNumber", "40000", "1"},
        ConversionCase{"IntegerTrailingJunk", "AGC", "3x", "2"},
        ConversionCase{"StepBeyond16Bits", "LastStepp", "100000", "100000"},
        ConversionCase{"NegativeInteger", "TimeZone", "-6", "-6"},
        ConversionCase{"NumberJunk", "LastFrequency", "9.58 MHz", "5"},
        ConversionCase{"ColourTooLarge", "DigitColor", "16777216", "255"},
        ConversionCase{"LenientTrailingText", "MinFreq", "0.01 MHz", "0.01"},
        ConversionCase{"LenientNothing", "MinSpeakerVolume", "junk", "0"},
        ConversionCase{"LenientExponent", "MinSpeakerVolume", " 2.5e1x", "25"},
        ConversionCase{"LenientRoundedColour", "LineColor", "123.5", "124"},
        ConversionCase{"LenientRoundedPosition", "KeyPadTop", "5000.5", "5000"},
        ConversionCase{"LenientVfo", "LastVFO", "1abc", "1"}, ConversionCase{"VfoBeyondB", "LastVFO", "7", "0"},
        ConversionCase{"PortBeyondFour", "PortNumber", "5", "1"},
        ConversionCase{"BankBeyondSeven", "BankNumber", "8", "0"}, ConversionCase{"NoSuchAgc", "AGC", "0", "2"},
        ConversionCase{"NoSuchTunePoint", "WhichTuneTo", "2.5x", "1"},
        ConversionCase{"StrictPositionToInteger", "FrmWaveLeft", "301.5", "302"},
        ConversionCase{"TextAsIs", "LastFileName", " Evening.320 ", " Evening.320 "},
        // Values that would overflow the arithmetic they feed or leave the receiver untuned.
        ConversionCase{"FrequencyFarBeyond", "LastFrequency", "1e16", "5"},
        ConversionCase{"FrequencyAboveMax", "LastFrequency", "30.5", "5"},
        ConversionCase{"FrequencyNotANumber", "LastFrequency", "nan", "5"},
        ConversionCase{"FrequencyAtMax", "LastFrequency", "30", "30"},
        ConversionCase{"MaxFreqInfinite", "MaxFreq", "inf", "30"},
        ConversionCase{"MaxFreqJunkReadsAsZero", "MaxFreq", "junk", "30"},
        ConversionCase{"MaxFreqBelowMin", "MaxFreq", "0.001", "30"},
        ConversionCase{"MaxFreqBeyondTheDigits", "MaxFreq", "100", "30"},
        // The limits stay within what a frequency file can hold, so whatever is tuned
        // can be stored in a list that reads back.
        ConversionCase{"MaxFreqBeyondTheFileRange", "MaxFreq", "32", "30"},
        ConversionCase{"MaxFreqLowered", "MaxFreq", "25", "25"},
        ConversionCase{"MinFreqBelowTheFileRange", "MinFreq", "0.001", "0.005"},
        ConversionCase{"SpeakerVolumeHuge", "SpeakerVolume", "1e308", "30"},
        ConversionCase{"SpeakerVolumeTop", "SpeakerVolume", "63", "63"},
        ConversionCase{"LineVolumeNegative", "LineVolume", "-99999", "0"},
        ConversionCase{"SpeakerFloorLenientHuge", "MinSpeakerVolume", "64x", "32"},
        ConversionCase{"TimeZoneBeyondTwelve", "TimeZone", "20", "0"},
        ConversionCase{"TimeZoneWest", "TimeZone", "-12", "-12"},
        ConversionCase{"AutoHistoryTripZero", "AutoHistoryTrip", "0", "20"},
        ConversionCase{"AutoHistoryTripLongest", "AutoHistoryTrip", "300", "300"},
        ConversionCase{"SMeterMaxZero", "SMeterMax", "0", "10000"},
        ConversionCase{"SquelchMaxBeyondAReading", "SquelchMax", "1e9", "10000"},
        ConversionCase{"SquelchKnobNegative", "LastSquelchValue", "-5", "0"},
        ConversionCase{"CwOffsetHuge", "CWBFOValue", "1e300", "700"},
        ConversionCase{"ModeFactorJunk", "LastModeFactor", "7", "0"},
        ConversionCase{"ShiftBeyondAnyDrag", "LastPBTValue", "30000", "0"},
        ConversionCase{"ScopeWaitZero", "BSTime", "0", "400"},
        ConversionCase{"RepeatDelayNegative", "MiniTimerValue", "-1", "1200"},
        ConversionCase{"MinFreqNegative", "MinFreq", "-1", "0.005"},
        ConversionCase{"StepHuge", "LastStepp", "1000000000", "100"},
        ConversionCase{"StepLowest32Bit", "LastStepp", "-2147483648", "100"},
        ConversionCase{"StepNoStepValue", "AMDefStep", "7", "1000"},
        ConversionCase{"ModeUnknown", "LastModeName", "FM", "AM"},
        ConversionCase{"ModeKnown", "LastModeName", "CW", "CW"},
        ConversionCase{"VfoStringJunk", "VFO0string", "junk", "10.0,AM,4200,2,100,0,0,0"},
        ConversionCase{"VfoStringFarBeyond", "VFO1string", "1e16,AM,4800,2,100,0,0,0", "5.0,AM,4800,2,100,0,0,0"},
        ConversionCase{"VfoStringKept", "VFO1string", "7.1,LSB,2100,2,50,-300,0,12", "7.1,LSB,2100,2,50,-300,0,12"},
        ConversionCase{"PositionFarOff", "BSTop", "1e308", "5760"},
        ConversionCase{"PositionPartlyOff", "SkedLeft", "-2000", "-2000"},
        ConversionCase{"PositionTwoScreensOff", "FrmWaveLeft", "32000", "300"},
        // Offsets added to every tune stay a few kHz; the filter widths stay filters the
        // receiver has.
        ConversionCase{"FixedOffsetHuge", "Offset2", "1e308", "0"},
        ConversionCase{"FixedOffsetFarBelow", "Offset3", "-99999", "0"},
        ConversionCase{"FixedOffsetKept", "Offset2", "-2125", "-2125"},
        ConversionCase{"FixedOffsetAtTheEdge", "Offset3", "5000", "5000"},
        ConversionCase{"AutoOffsetsHuge", "AutoOffsetString", "1e308,0,-99999,0",
                       "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0"},
        ConversionCase{"AutoOffsetsNotANumberIsZero", "AutoOffsetString", "12.5,-30,x", "12.5,-30,x"},
        ConversionCase{"AutoOffsetsPastTheTableUnread", "AutoOffsetString",
                       "1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,1e308",
                       "1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,1e308"},
        ConversionCase{"SsbProfileNoFilters", "SSBFilterProfile", "32767,-5,3000,1,2,3",
                       "3000,2850,2550,2250,2100,1800"},
        ConversionCase{"ScopeProfileNoFilters", "BSFilterProfile", "32767,0,-1,0,0,0", "300,525,1200,1200,1200,1200"},
        ConversionCase{"ProfileOfOtherFilters", "CWFilterProfile", "8000,6000,300,330,375,450",
                       "8000,6000,300,330,375,450"},
        ConversionCase{"ShortProfileTakesTheDefaults", "AMFilterProfile", "3000,2850", "3000,2850"},
        ConversionCase{"ButtonNoFilter", "Button3", "5000", "5700"},
        ConversionCase{"ButtonOtherFilter", "Button3", "330", "330"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsTest, AutoOffsetsReadThirtyOneFieldsAndWriteThirtyTwo) {
    // Two fields, 28 zeros and a last one make 31, one short of the table; the missing last entry
    // reads as zero.
    ctx.cfg.AutoOffsetString = QStringLiteral("1.5,-2") + QString(",0").repeated(28) + ",30.25";
    ParseAutoOffsets(ctx.cfg);
    EXPECT_EQ(ctx.cfg.AutoOffsets[0], 1.5);
    EXPECT_EQ(ctx.cfg.AutoOffsets[1], -2);
    EXPECT_EQ(ctx.cfg.AutoOffsets[30], 30.25);
    EXPECT_EQ(ctx.cfg.AutoOffsets[31], 0);
    // Filling the last entry shows that formatting writes all 32 places although the text read had
    // only 31.
    ctx.cfg.AutoOffsets[31] = 0.005;
    FormatAutoOffsets(ctx.cfg);
    EXPECT_EQ(ctx.cfg.AutoOffsetString, QStringLiteral("1.5,-2") + QString(",0").repeated(28) + ",30.25,0.005");
}

// The offsets and widths that reach the tuning come out of the start in range and are written
// back so at the end, whatever the store held.
TEST_F(SettingsTest, OffsetsAndWidthsOutOfSenseStartAndEndAsTheirDefaults) {
    PutInstalled();
    // Three fields and 29 sevens fill all 32 places. The sevens are usable on their own, but one
    // unusable offset discards the whole text, so they must come out as zero too.
    Put("AutoOffsetString", "1e308,0,-99999" + QString(",7").repeated(29));
    Put("Offset2", "1e308");
    Put("SSBFilterProfile", "32767,-5,3000,1,2,3");
    Put("BSFilterProfile", "32767,0,-1,0,0,0");
    ASSERT_TRUE(StartSettings(ctx.Load(), store, kScreen, clock, dialog.chooser()));
    for (const double offset : ctx.cfg.AutoOffsets) EXPECT_EQ(offset, 0);
    EXPECT_EQ(ctx.cfg.Offset2, 0);
    const std::array<int16_t, 6> ssb{3000, 2850, 2550, 2250, 2100, 1800}, scope{300, 525, 1200, 1200, 1200, 1200};
    // One unusable width likewise costs the whole profile: the 3000 in third place does not
    // survive there, and the six defaults take over.
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(ctx.cfg.FilterProfiles[k][1], ssb[k]) << k;
        EXPECT_EQ(ctx.cfg.FilterProfiles[k][3], scope[k]) << k;
    }
    // Saving into an empty store makes sure that the texts below come from the context and are not
    // left over from the first one.
    MemorySettingsStore saved;
    SaveSettings(ctx.Save(), saved);  // no program folder here: the data files are not written
    // 31 times "0," and a final "0" give the 32 fields.
    EXPECT_EQ(saved.Read("AutoOffsetString").value_or(""), QString("0,").repeated(31) + "0");
    EXPECT_EQ(saved.Read("Offset2").value_or(""), "0");
    EXPECT_EQ(saved.Read("SSBFilterProfile").value_or(""), "3000,2850,2550,2250,2100,1800");
    EXPECT_EQ(saved.Read("BSFilterProfile").value_or(""), "300,525,1200,1200,1200,1200");
}

TEST_F(SettingsTest, FilterProfilesTakeSixFieldsWhateverTheText) {
    // The space after 4200 does not spoil the number.
    ctx.cfg.AMFilterProfile = "8000,6000,5700,5100,4800,4200 ,3000";  // seventh value ignored
    ctx.cfg.SSBFilterProfile = "3000,2850";                           // short: defaults fill in
    // Halves go to the even neighbour: 1200.5 becomes 1200 and 899.5 becomes 900. A field that is
    // no number becomes 0 here, since parsing alone does not judge whether a width is a real
    // filter; the load does that.
    ctx.cfg.CWFilterProfile = "1200.5,899.5,x,525,450,300";
    ctx.cfg.BSFilterProfile = "300,525,1200,1200,1200,1200";
    ParseFilterProfiles(ctx.cfg);
    const std::array<int16_t, 6> am{8000, 6000, 5700, 5100, 4800, 4200}, ssb{3000, 2850, 2550, 2250, 2100, 1800},
        cw{1200, 900, 0, 525, 450, 300};
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(ctx.cfg.FilterProfiles[k][0], am[k]) << k;
        EXPECT_EQ(ctx.cfg.FilterProfiles[k][1], ssb[k]) << k;
        EXPECT_EQ(ctx.cfg.FilterProfiles[k][2], cw[k]) << k;
    }
    // Formatting writes the six parsed numbers, so the ignored seventh field is gone and the short
    // profile comes back complete.
    FormatFilterProfiles(ctx.cfg);
    EXPECT_EQ(ctx.cfg.AMFilterProfile, "8000,6000,5700,5100,4800,4200");
    EXPECT_EQ(ctx.cfg.SSBFilterProfile, "3000,2850,2550,2250,2100,1800");
    EXPECT_EQ(ctx.cfg.CWFilterProfile, "1200,900,0,525,450,300");
}

TEST_F(SettingsTest, ValuesWrittenBySaveLoadBackUnchanged) {
    ctx.start.rx.CurFreqMHz = 9.58;
    ctx.start.rx.CurModeName = "USB";
    // 50000 does not fit a signed 16-bit number, so the step must keep its wider type through the
    // round trip.
    ctx.start.rx.CurStepHz = 50000;
    ctx.start.rx.CurVfo = 1;
    ctx.start.rx.PBTValue = -300;
    ctx.start.audio.SquelchKnob = 2500.5;
    // The largest colour the load accepts; one more is refused and falls back to the default.
    ctx.cfg.DigitColor = 16777215;
    // The comma belongs to the file name: a text key is stored whole and must not be split as the
    // list keys are.
    ctx.cfg.FileHistory[5] = "Night,2.320";
    // Places partly or wholly off the screen are kept for these windows. 30000 lies beyond the
    // 15360 wide screen yet within two widths of it.
    ctx.cfg.FrmWaveLeft = -20;
    ctx.cfg.SkedLeft = 30000;
    ctx.cfg.MinFreq = 0.1;
    SaveSettings(ctx.Save(), store);

    TestStores back;
    LoadSettings(back.Load(), store, kScreen);
    EXPECT_EQ(back.start.rx.CurFreqMHz, 9.58);
    EXPECT_EQ(back.start.rx.CurModeName, "USB");
    EXPECT_EQ(back.start.rx.CurStepHz, 50000);
    EXPECT_EQ(back.start.rx.CurVfo, 1);
    // The shift and the squelch are checked in the settings fields, because that is where a load
    // puts the last stored values.
    EXPECT_EQ(back.cfg.LastPBTValue, -300);
    EXPECT_EQ(back.cfg.LastSquelchValue, 2500.5);
    EXPECT_EQ(back.cfg.DigitColor, 16777215u);
    EXPECT_EQ(back.cfg.FileHistory[5], "Night,2.320");
    EXPECT_EQ(back.cfg.FrmWaveLeft, -20);
    EXPECT_EQ(back.cfg.SkedLeft, 30000);
    EXPECT_EQ(back.cfg.MinFreq, 0.1);
    EXPECT_EQ(back.cfg.AVersion, "1.17e");
}

// Whatever a section holds, the program starts on values it can use and saves back what it read:
// a second start from the saved section reads the same values and saves the same texts.
// Limits narrower than the defaults: a value that falls back to its default still starts inside them.
TEST_F(SettingsTest, DefaultsOutsideNarrowLimitsAreBroughtInside) {
    // A maximum of 1 MHz lies below the default frequency of 5 and the default VFO string's 10, so
    // both defaults have to be pulled down to 1.
    Put("MaxFreq", "1");
    Put("LastFrequency", "nan");
    Put("VFO0string", "junk");
    Load();
    EXPECT_EQ(ctx.start.rx.CurFreqMHz, 1);
    EXPECT_EQ(ctx.start.rx.VfoStrings[0], "1,AM,4200,2,100,0,0,0");
    // The second VFO has no stored string at all; its default must be brought under the limit in
    // the same way.
    EXPECT_TRUE(IsValidVfoString(ctx.start.rx.VfoStrings[1], ctx.cfg.MinFreq, ctx.cfg.MaxFreq));
}

TEST_F(SettingsTest, AHugeStoredTextReadsAsItsDefault) {
    // 65536 repeats of five characters give a text of 327680. Its first six fields are all real
    // filter widths, so the default shows that the size alone rules it out.
    Put("AMFilterProfile", QString("8000,").repeated(1 << 16));
    // The limit covers plain text keys as well, where no conversion would otherwise reject
    // anything.
    Put("LastFileName", QString(5000, u'x'));
    Load();
    EXPECT_EQ(ctx.cfg.AMFilterProfile, "8000,6000,5700,5100,4800,4200");
    EXPECT_EQ(ctx.cfg.LastFileName, "");
}

TEST_F(SettingsTest, JunkSectionStartsAtDefaultsAndIsSavedBackInRange) {
    PutInstalled();
    // The four texts fail in different ways: too large, too low, not a number, and a number with
    // trailing text that only lenient keys can read. A later round overwrites the values of the
    // one before.
    for (const char* junk : {"1e308", "-99999", "nan", "99999x"}) {
        SCOPED_TRACE(junk);
        for (const SettingKey& key : SettingKeys())
            if (key.type != KeyType::Text) Put(QString::fromLatin1(key.readName), QString::fromLatin1(junk));
        TestStores first;
        LoadSettings(first.Load(), store, kScreen);
        // Saving to a separate store keeps the junk out of the second start, which must see only
        // what the program wrote itself.
        MemorySettingsStore saved;
        SaveSettings(first.Save(), saved);
        TestStores second;
        LoadSettings(second.Load(), saved, kScreen);
        MemorySettingsStore again;
        SaveSettings(second.Save(), again);
        // The second save must repeat the first text for text. A difference would mean that the
        // first save wrote a value which the next load corrects again, so settings would drift
        // from run to run.
        for (const SettingKey& key : SettingKeys()) {
            const QString name = QString::fromLatin1(key.writeName);
            EXPECT_EQ(again.Read(name), saved.Read(name)) << key.readName;
        }
        // Equal texts alone could also be equally wrong, so a few keys are compared with their
        // known defaults.
        EXPECT_EQ(second.cfg.SpeakerVolume, 30);
        EXPECT_EQ(second.cfg.TimeZone, 0);
        EXPECT_EQ(second.cfg.AutoHistoryTrip, 20);
        EXPECT_LE(second.cfg.MaxFreq, kMaxEntryMHz);
    }
}

TEST_F(SettingsTest, DataFilesTravelWithTheSettings) {
    QTemporaryDir dir;
    // The buttons and the schedule live in files under the program folder and not in the store, so
    // both contexts need the same folder.
    ctx.programFolder = dir.path();
    ctx.buttons[19] = {"7.1,USB,2100,2,100,0,0,0", "Net"};
    // The record repeats the frequency inside a VFO text, whose commas and the label's neighbours
    // must come through the file intact.
    ctx.schedule[1] = {7.1, "7.1,USB,2100,2,100,0,0,0", "6/22/2000 14:30", 36699.35417, true, 3600};
    EXPECT_TRUE(SaveSettings(ctx.Save(), store));

    TestStores back;
    back.programFolder = dir.path();
    LoadSettings(back.Load(), store, kScreen);
    EXPECT_EQ(back.buttons[19].Label, "Net");
    EXPECT_EQ(back.schedule[1].RecordSeconds, 3600);
}

TEST_F(SettingsTest, SaveReportsAFailedWriteButWritesTheRest) {
    QTemporaryDir dir;
    // The parent folder does not exist, so the data files cannot be created; the store must still
    // receive its 143 keys.
    ctx.programFolder = dir.filePath("missing/folder");
    EXPECT_FALSE(SaveSettings(ctx.Save(), store));
    EXPECT_EQ(store.Count(), 143);

    ctx.programFolder = dir.path();
    // Now the reverse: the folder is good and the store fails to sync. The data files must be
    // written all the same, and the result must still report the failure.
    store.syncSucceeds = false;
    EXPECT_FALSE(SaveSettings(ctx.Save(), store));
    EXPECT_TRUE(QFile::exists(QDir(dir.path()).filePath("Buttons.Dat")));
}

TEST_F(SettingsTest, PortDevicesAreReadAndOnlyAddedWhenAbsent) {
    Put("PortDevice2", "/dev/ttyUSB0");
    // A blank path counts as no device when it is read, so the third port loads its default.
    Put("PortDevice3", "  ");
    // Called directly, this writes the first-run values over the section but adds a port device
    // only where the key is missing, so the path of the second port survives.
    ASSERT_TRUE(WriteDefaultSettings(store, kScreen, clock, dialog.chooser()));
    EXPECT_EQ(Stored("PortDevice2"), "/dev/ttyUSB0");
    Load();
    EXPECT_EQ(ctx.cfg.PortDevice[0], DefaultPortDevices()[0]);
    EXPECT_EQ(ctx.cfg.PortDevice[1], "/dev/ttyUSB0");
    EXPECT_EQ(ctx.cfg.PortDevice[2], DefaultPortDevices()[2]);
}

TEST_F(SettingsTest, ADeviceChosenDuringTheRunIsSavedAndDefaultsStayUnwritten) {
    // Only the second port differs from its default, so it is the only device the save writes.
    ctx.cfg.PortDevice[1] = "/dev/ttyUSB0";
    SaveSettings(ctx.Save(), store);
    EXPECT_EQ(Stored("PortDevice2"), "/dev/ttyUSB0");
    EXPECT_EQ(Stored("PortDevice1"), "<absent>");
    // The defaults are put back first, so the path found after the load can only have come from
    // the store.
    ctx.cfg.PortDevice = DefaultPortDevices();
    Load();
    EXPECT_EQ(ctx.cfg.PortDevice[1], "/dev/ttyUSB0");
}
}  // namespace
