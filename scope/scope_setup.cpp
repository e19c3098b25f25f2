#include "scope/scope_setup.h"

#include "core/units.h"
#include "settings/settings_fields.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr int kScopeProfile = 3;  // column of the band scope in the filter profiles
// Widths are held in MHz as the store gives them back; a stored 0.05 need not be exact.
constexpr double kWidthTolerance = 1e-9;
}  // namespace

std::array<ListRow, 6> SweepListRows() {
    std::array<ListRow, 6> rows;
    for (size_t k = 0; k < rows.size(); ++k) {
        const int kHz = static_cast<int>(std::lround(kSweepWidths[k].widthMHz * kKHzPerMHz));
        rows[k] = {QString::number(kHz) + QStringLiteral(" kHz"), kHz};
    }
    return rows;
}

int SweepRowFor(double sweepWidthMHz) {
    const auto rows = SweepListRows();
    const double kHz = std::trunc(sweepWidthMHz * kKHzPerMHz + kWidthTolerance);
    for (size_t k = 0; k < rows.size(); ++k)
        if (rows[k].data == kHz) return static_cast<int>(k);
    return 0;
}

std::optional<SweepWidthRow> SweepWidthRowFor(double sweepWidthMHz) {
    for (const auto& row : kSweepWidths)
        if (std::fabs(row.widthMHz - sweepWidthMHz) < kWidthTolerance) return row;
    return std::nullopt;
}

int16_t ScopeProfileWidth(const SettingsFields& cfg, int sweepIndex) {
    const int k = std::clamp(sweepIndex, 1, 6) - 1;
    return cfg.FilterProfiles[k][kScopeProfile];
}

SetupResult SetupFreqs(ScopeState& s, double curFreqMHz, const SettingsFields& cfg) {
    // A width that is none of the list's (a hand-edited store) would leave the step at whatever
    // it was, or 0 on a first opening, and the sweep would stand still: the list shows its first
    // entry then, so the scope takes that entry's width.
    auto row = SweepWidthRowFor(s.SweepWidth);
    if (!row) {
        row = kSweepWidths[0];
        s.SweepWidth = row->widthMHz;
    }
    s.SweepIndex = row->sweepIndex;
    s.SampleStep = row->sampleStepMHz;
    s.FreqFormat = QString::fromLatin1(cfg.KHZ ? row->formatKHz : row->formatMHz);

    SetupResult result;
    const int16_t width = ScopeProfileWidth(cfg, s.SweepIndex);
    for (int n = 0; n < Tables::kFilterCount; ++n) {
        if (Tables::FilterWidths[n] == width) {
            result.filterRow = FilterRowFor(n);
            break;
        }
    }
    s.CenterFreq = curFreqMHz;
    s.StartFreq = s.CenterFreq - s.SweepWidth / 2;
    s.EndFreq = s.CenterFreq + s.SweepWidth / 2;
    result.redrawScale = s.CenterFreq != s.LastCenter;
    s.LastCenter = s.CenterFreq;
    return result;
}

void ChooseScopeFilter(SettingsFields& cfg, int sweepIndex, int filterNumber) {
    const int k = std::clamp(sweepIndex, 1, 6) - 1;
    cfg.FilterProfiles[k][kScopeProfile] = FilterWidthOf(filterNumber);
}

void ClearSampleArray(SampleArray& samples, int field) {
    for (int i = 1; i <= kScopeSamples; ++i) {
        auto& s = samples[i];
        if (field == 1) s.Display = 0;
        if (field == 2) s.Raw = 0;
        if (field == 3) s.Spare = 0;
    }
}

void ScaleArray(SampleArray& samples, int gain, double smeterMax) {
    const int64_t cap = static_cast<int64_t>(std::clamp(smeterMax, 0.0, 32767.0));
    for (int i = 1; i <= kScopeSamples; ++i) {
        const int64_t product = int64_t{gain} * samples[i].Display;
        samples[i].Display = static_cast<int16_t>(std::min(product, cap));
    }
}

int GainAfterPress(int gain, int xTwips) {
    return xTwips > kGainButtonTwips / 2 ? std::min(gain + 1, kMaxGain) : std::max(gain - 1, kMinGain);
}

void PressGain(ScopeState& s, int xTwips, double smeterMax) {
    s.Gain = GainAfterPress(s.Gain, xTwips);
    for (int i = 1; i <= kScopeSamples; ++i) s.Samples[i].Display = s.Samples[i].Raw;
    ScaleArray(s.Samples, s.Gain, smeterMax);
}

void OpenScopeState(ScopeState& s, const ReceiverState& rx, const SettingsFields& cfg) {
    // The whole setting, so that a stop before the first sweep took the receiver over puts back
    // what the receiver is really on (its AGC and passband shift too).
    s.Saved = rx.Setting();
    s.LastCenter = rx.CurFreqMHz;
    s.SweepWidth = cfg.LastSweep;
    s.Gain = 1;
}

void CloseScopeState(ScopeState& s, SettingsFields& cfg) {
    s.Stop = true;
    cfg.LastSweep = s.SweepWidth;
}
