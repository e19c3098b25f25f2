/*
 * Checks the arithmetic behind the scope: how a sweep width turns into a step, a range, a label
 * format and a filter, how the width outlives a closed window, and how gain turns raw readings
 * into shown ones. The functions work on a plain ScopeState and SettingsFields, so the tests call
 * them directly without a sweep running. The filter profiles must be parsed from their texts
 * before a width can pick its filter. A changed profile reaches the stored text again through
 * FormatFilterProfiles.
 */
#include "scope/scope_setup.h"
#include "settings/settings.h"
#include "support/test_stores.h"

#include <gtest/gtest.h>

namespace {

SettingsFields ProfilesAsStored() {
    SettingsFields cfg;
    ParseFilterProfiles(cfg);
    return cfg;
}

// The step is the width divided by the 500 samples: 0.05 MHz / 500 = 0.0001 MHz. The index counts
// widths from 1, while SweepRowFor counts list rows from 0, so 50 kHz is index 3 but row 2.
struct WidthRow {
    const char* name;
    double width;
    int index;
    double step;
    const char* formatKHz;
    const char* formatMHz;
    int filterWidth;  // of the stored default profile
};

class SetupFreqsTable : public ::testing::TestWithParam<WidthRow> {};

TEST_P(SetupFreqsTable, WidthSetsStepFormatFilterAndRange) {
    const auto& row = GetParam();
    for (bool khz : {false, true}) {
        SettingsFields cfg = ProfilesAsStored();
        cfg.KHZ = khz;
        ScopeState s;
        s.SweepWidth = row.width;
        s.LastCenter = 7.1;
        const SetupResult r = SetupFreqs(s, 7.1, cfg);
        EXPECT_EQ(s.SweepIndex, row.index);
        EXPECT_DOUBLE_EQ(s.SampleStep, row.step);
        EXPECT_EQ(s.FreqFormat, khz ? row.formatKHz : row.formatMHz);
        // Asserted, not expected, because the next line dereferences the optional.
        ASSERT_TRUE(r.filterRow);
        // The result names a row of the filter list, and that row's data is the index into
        // FilterWidths; comparing the width in Hz checks both hops.
        EXPECT_EQ(Tables::FilterWidths[FilterListRows()[*r.filterRow].data], row.filterWidth);
        EXPECT_DOUBLE_EQ(s.StartFreq, 7.1 - row.width / 2);
        EXPECT_DOUBLE_EQ(s.EndFreq, 7.1 + row.width / 2);
        EXPECT_FALSE(r.redrawScale);  // same centre as before
    }
}

INSTANTIATE_TEST_SUITE_P(Widths, SetupFreqsTable,
                         ::testing::Values(WidthRow{"w10", 0.01, 1, 0.00002, "##000.00", "#0.0000", 300},
                                           WidthRow{"w20", 0.02, 2, 0.00004, "##000.00", "#0.0000", 525},
                                           WidthRow{"w50", 0.05, 3, 0.0001, "##000.00", "#0.0000", 1200},
                                           WidthRow{"w100", 0.1, 4, 0.0002, "##000", "#0.000", 1200},
                                           WidthRow{"w200", 0.2, 5, 0.0004, "##000", "#0.000", 1200},
                                           WidthRow{"w500", 0.5, 6, 0.001, "##000", "#0.000", 1200}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SetupFreqs, NewCentreRedrawsAndUnknownWidthTakesTheListsFirst) {
    SettingsFields cfg = ProfilesAsStored();
    ScopeState s;
    s.LastCenter = 10;
    // No listed width matches 0.03, so the first row, 10 kHz, replaces it in the state too and the
    // step stays above zero.
    s.SweepWidth = 0.03;  // hand-edited store
    const SetupResult r = SetupFreqs(s, 9.58, cfg);
    EXPECT_TRUE(r.redrawScale);
    EXPECT_DOUBLE_EQ(s.LastCenter, 9.58);
    EXPECT_DOUBLE_EQ(s.SweepWidth, 0.01);
    EXPECT_EQ(s.SweepIndex, 1);
    EXPECT_GT(s.SampleStep, 0);
    EXPECT_EQ(SweepRowFor(0.03), 0);
}

TEST(ScopeWindowState, LastSweepComesBackOnReopen) {
    TestStores ctx;
    const ReceiverState rx;
    ScopeState first;
    OpenScopeState(first, rx, ctx.cfg);
    EXPECT_FALSE(first.Stop);
    // Entry 4, counted from 0, is the 200 kHz width, which the close stores as 0.2.
    first.SweepWidth = kSweepWidths[4].widthMHz;
    CloseScopeState(first, ctx.cfg);
    EXPECT_TRUE(first.Stop);
    EXPECT_DOUBLE_EQ(ctx.cfg.LastSweep, 0.2);

    ScopeState again;
    OpenScopeState(again, rx, ctx.cfg);
    EXPECT_EQ(SweepListRows()[SweepRowFor(again.SweepWidth)].text, "200 kHz");
    // A width read back from its text form still finds its row.
    EXPECT_EQ(SweepRowFor(QStringLiteral("0.05").toDouble()), 2);
}

TEST(ScopeFilterChoice, ChangesOnlyTheEntryOfTheCurrentWidth) {
    SettingsFields cfg = ProfilesAsStored();
    // The 2 counts widths from 1, so the 20 kHz entry goes from 525 to 900 and its neighbours keep
    // their values.
    ChooseScopeFilter(cfg, 2, FilterNumberForWidth(900));
    FormatFilterProfiles(cfg);
    EXPECT_EQ(cfg.BSFilterProfile, "300,900,1200,1200,1200,1200");
}

TEST(ScopeGain, RightHalfRaisesLeftHalfLowersFromTheRawReadings) {
    ScopeState s;
    const double smeterMax = 10000;
    s.Samples[1].Raw = s.Samples[1].Display = 100;
    s.Samples[2].Raw = s.Samples[2].Display = 3000;
    s.Samples[3].Raw = s.Samples[3].Display = 0;
    // Four presses right of the middle take the gain from 1 to 5: 100 shows as 500, while 3000 x 5
    // = 15000 stops at the meter's 10000.
    for (int k = 0; k < 4; ++k) PressGain(s, 600, smeterMax);
    EXPECT_EQ(s.Gain, 5);
    EXPECT_EQ(s.Samples[1].Display, 500);
    EXPECT_EQ(s.Samples[2].Display, 10000);  // capped
    PressGain(s, 600, smeterMax);
    EXPECT_EQ(s.Gain, 5);
    // 375 lies in the left half, so the gain drops by one.
    PressGain(s, 375, smeterMax);
    EXPECT_EQ(s.Gain, 4);
    EXPECT_EQ(s.Samples[1].Display, 400);  // 4 x raw, not 4 x the shown 500
    EXPECT_EQ(s.Samples[2].Display, 10000);
    EXPECT_EQ(s.Samples[1].Raw, 100);
    // One press more than the way from 4 down to 1 needs, and more than one of them meets the
    // floor of 1.
    for (int k = 0; k < 5; ++k) PressGain(s, 0, smeterMax);
    EXPECT_EQ(s.Gain, 1);
    EXPECT_EQ(s.Samples[2].Display, 3000);
}

TEST(ScopeGain, ProductBeyondSixteenBitsIsCappedNotWrapped) {
    SampleArray a{};
    a[1].Display = 30000;
    // 30000 x 5 = 150000 is above both the limit passed in and what a 16-bit sample can hold; the
    // smaller of the two, 32767, must win.
    ScaleArray(a, 5, 65535);
    EXPECT_EQ(a[1].Display, INT16_MAX);
    ClearSampleArray(a, 1);
    EXPECT_EQ(a[1].Display, 0);
}

}  // namespace
