/*
 * Puts names to a sweep's result. StationsOnAirIn filters the frequency list by range and
 * schedule; StrongestPeaks picks local maxima out of the raw samples and labels them from such a
 * station list. Neither changes the state or list it is given.
 */
#include "scope/scope_names.h"

#include "database/mem_list.h"

#include <algorithm>
#include <cmath>

std::vector<ScopeStation> StationsOnAirIn(const FrequencyList& list, double startMHz, double endMHz,
                                          const QDateTime& utc) {
    const QString now = utc.toString(QStringLiteral("HHmm"));
    const int weekday = utc.date().dayOfWeek();
    // A hair beyond the edges, so that a station exactly on one counts whatever the rounding.
    constexpr double kEdge = 1e-9;
    std::vector<ScopeStation> out;
    for (int n = 1; n <= list.MemCount(); ++n) {
        if (!list.IsEntry(n)) continue;
        const MemEntry& e = list.MemArray[n];
        if (e.Frequency < startMHz - kEdge || e.Frequency > endMHz + kEdge || !IsOnAir(e, now, weekday)) continue;
        // Entries are visited in ascending number, so the first at a frequency is kept and later
        // duplicates are dropped.
        const bool taken = std::any_of(
            out.begin(), out.end(), [&](const ScopeStation& s) { return std::fabs(s.freqMHz - e.Frequency) < kEdge; });
        if (!taken) out.push_back({e.Frequency, n, e.Name.trimmed()});
    }
    std::stable_sort(out.begin(), out.end(),
                     [](const ScopeStation& a, const ScopeStation& b) { return a.freqMHz < b.freqMHz; });
    return out;
}

std::vector<ScopePeak> StrongestPeaks(const ScopeState& s, int n, const std::vector<ScopeStation>& stations) {
    std::vector<ScopePeak> peaks;
    const auto& samples = s.Samples;
    // The band's floor: what half the readings reach. A flat stretch of it is no signal.
    std::vector<int16_t> sorted;
    sorted.reserve(kScopeSamples);
    for (int i = 1; i <= kScopeSamples; ++i) sorted.push_back(samples[i].Raw);
    std::nth_element(sorted.begin(), sorted.begin() + kScopeSamples / 2, sorted.end());
    // With 500 samples this is the 251st smallest reading, never below 0, so an all-zero pass
    // yields no peaks.
    const int16_t floor = std::max<int16_t>(0, sorted[kScopeSamples / 2]);
    for (int i = 1; i <= kScopeSamples; ++i) {
        const int16_t v = samples[i].Raw;
        if (v <= floor) continue;
        bool peak = true;
        // An equal reading counts against a sample only when it comes earlier, so a flat top gives
        // one peak: 7, 9, 9, 7 keeps the first 9.
        for (int j = std::max(1, i - kPeakReach); j <= std::min(kScopeSamples, i + kPeakReach) && peak; ++j)
            if (samples[j].Raw > v || (j < i && samples[j].Raw == v)) peak = false;
        if (peak) peaks.push_back({i, s.StartFreq + s.SampleStep * i, v, {}, 0});
    }
    std::stable_sort(peaks.begin(), peaks.end(),
                     [](const ScopePeak& a, const ScopePeak& b) { return a.reading > b.reading; });
    // A negative n is treated as 0 and empties the result.
    if (static_cast<int>(peaks.size()) > n) peaks.resize(std::max(n, 0));
    // At a 20 kHz sweep the step is 0.00004 MHz, so a station may lie up to 0.0002 MHz (200 Hz)
    // away.
    const double reach = s.SampleStep * kPeakReach + 1e-9;
    for (ScopePeak& p : peaks) {
        const ScopeStation* nearest = nullptr;
        for (const ScopeStation& st : stations) {
            const double d = std::fabs(st.freqMHz - p.freqMHz);
            // The strict comparison leaves a tie with the station listed first.
            if (d <= reach && (!nearest || d < std::fabs(nearest->freqMHz - p.freqMHz))) nearest = &st;
        }
        if (nearest) {
            p.name = nearest->name;
            p.entry = nearest->entry;
        }
    }
    return peaks;
}
