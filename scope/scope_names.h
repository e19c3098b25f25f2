#pragma once
// What a band-scope pass shows, named: the stations of the open list on the air now within the
// sweep's range, and the strongest peaks of the pass with the list's name for each where the
// list has a station there.

#include "database/mem_array.h"
#include "scope/scope_state.h"

#include <QDateTime>
#include <QString>
#include <vector>

struct ScopeStation {
    double freqMHz = 0;
    int entry = 0;  // in the frequency list
    QString name;
};

// The list's entries from startMHz to endMHz on the air at utc (times and days), by frequency;
// of several at one frequency the lower entry number.
std::vector<ScopeStation> StationsOnAirIn(const FrequencyList& list, double startMHz, double endMHz,
                                          const QDateTime& utc);

struct ScopePeak {
    int sample = 0;  // 1..500
    double freqMHz = 0;
    int16_t reading = 0;  // as received
    QString name;         // the station there, or empty
    int entry = 0;
};

// How many samples either side a peak must top: a signal is a few samples wide at every width.
inline constexpr int kPeakReach = 5;

// The n strongest peaks of the samples (raw readings), strongest first, equal ones by
// frequency. A peak is a sample above the pass's median (the band's floor) that no sample within kPeakReach tops and none
// before it there equals. Each is named after the nearest station within kPeakReach samples.
std::vector<ScopePeak> StrongestPeaks(const ScopeState& s, int n, const std::vector<ScopeStation>& stations);
