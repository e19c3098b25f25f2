#pragma once
// The band scope's bookkeeping without its window: the sweep widths and what each sets, the
// filter chosen per width, the gain, and opening and closing the window's state.

#include "core/receiver_state.h"
#include "settings/settings_fields.h"
#include "core/tables.h"
#include "scope/scope_state.h"

#include <array>
#include <optional>

struct SweepWidthRow {
    double widthMHz;
    int sweepIndex;
    double sampleStepMHz;
    const char* formatKHz;  // tip pattern when frequencies show in kHz
    const char* formatMHz;
};
inline constexpr std::array<SweepWidthRow, 6> kSweepWidths = {{
    {0.01, 1, 0.00002, "##000.00", "#0.0000"},
    {0.02, 2, 0.00004, "##000.00", "#0.0000"},
    {0.05, 3, 0.0001, "##000.00", "#0.0000"},
    {0.1, 4, 0.0002, "##000", "#0.000"},
    {0.2, 5, 0.0004, "##000", "#0.000"},
    {0.5, 6, 0.001, "##000", "#0.000"},
}};

// The width list: "10 kHz" .. "500 kHz", each with its width in kHz as item data.
std::array<ListRow, 6> SweepListRows();
// The first row whose item data is the whole part of the width in kHz; row 0 when none is.
int SweepRowFor(double sweepWidthMHz);

// The width's row of the table, or nothing for a width not in it.
std::optional<SweepWidthRow> SweepWidthRowFor(double sweepWidthMHz);

// The filter profile width of the band scope for a sweep index (1..6).
int16_t ScopeProfileWidth(const SettingsFields& cfg, int sweepIndex);

struct SetupResult {
    std::optional<int> filterRow;  // the filter list row to select (no click), if any matches
    bool redrawScale = false;      // the centre moved: the grid and captions are drawn again
};
// Takes the width's row of the table, centres on the current frequency and works out the range.
SetupResult SetupFreqs(ScopeState& s, double curFreqMHz, const SettingsFields& cfg);

// The filter list's choice is remembered for the current sweep width only.
void ChooseScopeFilter(SettingsFields& cfg, int sweepIndex, int filterNumber);

void ClearSampleArray(SampleArray& samples, int field);  // 1 Display, 2 Raw, 3 Spare
// Display = g x Display, capped at smeterMax (the product does not wrap).
void ScaleArray(SampleArray& samples, int gain, double smeterMax);

// The gain button is pressed on one of its halves: the right raises, the left lowers, within
// 1..5. The trace is then rebuilt from the raw readings, so gains never compound.
inline constexpr int kGainButtonTwips = 750;
inline constexpr int kMinGain = 1, kMaxGain = 5;
int GainAfterPress(int gain, int xTwips);
void PressGain(ScopeState& s, int xTwips, double smeterMax);

// The window opens: takes note of the receiver state to put back and of the stored width.
void OpenScopeState(ScopeState& s, const ReceiverState& rx, const SettingsFields& cfg);
// The window closes (any way): a running sweep is told to stop and the width is kept.
void CloseScopeState(ScopeState& s, SettingsFields& cfg);
