#pragma once
// The station on the air where the receiver is tuned: of the entries within half the filter's
// width of the tuned frequency, the nearest that is on the air at the time (times and days);
// the lower entry number among equally near ones.

#include "database/mem_array.h"

#include <QDateTime>
#include <QString>
#include <utility>
#include <vector>

// The entries ordered by frequency, so that a lookup reads only those near the tuned
// frequency. Built from the list as it stands; an index that no longer matches the list (the
// list changed and it was not rebuilt) is not used.
class FrequencyIndex {
public:
    void Rebuild(const FrequencyList& list);
    // True while the index still describes the list entry for entry.
    bool Matches(const FrequencyList& list) const;
    const std::vector<std::pair<double, int>>& ByFrequency() const { return byFrequency_; }

private:
    std::vector<std::pair<double, int>> byFrequency_;  // (frequency, entry number)
};

// The entry number of the station on the air at freqMHz at the time utc, or 0 when none is.
// With an index that matches the list only the entries near the frequency are read; without
// one (or with a stale one) every entry is.
int StationOnAirHere(const FrequencyList& list, double freqMHz, int filterWidthHz, const QDateTime& utc,
                     const FrequencyIndex* index = nullptr);

// What the line under the frequency display says about the station: name, language and
// target, each only when it is there ("Radio Havana Cuba · Spanish · NAm (CUB)").
QString StationHereText(const MemEntry& e);
// The line after a tune from an entry of the list: that entry, and the station on the air there
// when that is another one ("RNZ Pacific · on the air: China Radio Int.").
QString TunedHereText(const MemEntry& tuned, const MemEntry* onAir);
