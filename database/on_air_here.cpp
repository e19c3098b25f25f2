/*
 * Finds the list entry on the air near a tuned frequency and words it for display. Candidates come
 * from the sorted index while it fits the list, otherwise from a walk over the whole list, and
 * both go through the same test. The index does not follow the list by itself: after a change to
 * entries or frequencies, lookups take the slow walk until Rebuild runs.
 */
#include "database/on_air_here.h"

#include "core/units.h"
#include "database/mem_list.h"

#include <QStringList>
#include <algorithm>
#include <cmath>

void FrequencyIndex::Rebuild(const FrequencyList& list) {
    byFrequency_.clear();
    byFrequency_.reserve(list.MemCount());
    for (int n = 1; n <= list.MemCount(); ++n)
        if (list.IsEntry(n)) byFrequency_.emplace_back(list.MemArray[n].Frequency, n);
    std::sort(byFrequency_.begin(), byFrequency_.end());
}

// Compares frequencies exactly and reads each indexed entry, but no names or times, which the
// index does not hold.
bool FrequencyIndex::Matches(const FrequencyList& list) const {
    if (static_cast<int>(byFrequency_.size()) != list.EntryCount()) return false;
    return std::all_of(byFrequency_.begin(), byFrequency_.end(), [&](const auto& f) {
        return list.IsEntry(f.second) && list.MemArray[f.second].Frequency == f.first;
    });
}

int StationOnAirHere(const FrequencyList& list, double freqMHz, int filterWidthHz, const QDateTime& utc,
                     const FrequencyIndex* index) {
    if (!std::isfinite(freqMHz) || filterWidthHz <= 0) return 0;
    // A 6000 Hz filter gives 0.003 MHz, so tuned to 9.580 the entries from 9.577 to 9.583 count.
    const double halfMHz = filterWidthHz / 2.0 / kHzPerMHz;
    // A hair more than half the width, so that an entry exactly at the edge counts whatever the
    // rounding of the two frequencies.
    const double reach = halfMHz + 1e-9;
    const QString now = utc.toString(QStringLiteral("HHmm"));
    // Taken from the same utc as now, so day and time agree; an invalid date gives 0, which
    // ignores the days.
    const int weekday = utc.date().dayOfWeek();
    int best = 0;
    double bestDistance = 0;
    const auto consider = [&](int n) {
        const MemEntry& e = list.MemArray[n];
        const double distance = std::fabs(e.Frequency - freqMHz);
        if (distance > reach || !IsOnAir(e, now, weekday)) return;
        // The index walk runs by frequency, not entry number, so ties need the explicit n < best.
        if (best == 0 || distance < bestDistance || (distance == bestDistance && n < best)) {
            best = n;
            bestDistance = distance;
        }
    };
    if (index && index->Matches(list)) {
        const auto& byFrequency = index->ByFrequency();
        // Entry numbers start at 1, so the 0 sorts before any entry exactly at the lower edge.
        auto it = std::lower_bound(byFrequency.begin(), byFrequency.end(), std::pair{freqMHz - reach, 0});
        for (; it != byFrequency.end() && it->first <= freqMHz + reach; ++it) consider(it->second);
        return best;
    }
    for (int n = 1; n <= list.MemCount(); ++n)
        if (list.IsEntry(n)) consider(n);
    return best;
}

QString StationHereText(const MemEntry& e) {
    QStringList parts;
    for (const QString& part : {e.Name, e.Language, e.Location})
        if (!part.trimmed().isEmpty()) parts << part.trimmed();
    return parts.join(QStringLiteral(" \u00B7 "));
}

QString TunedHereText(const MemEntry& tuned, const MemEntry* onAir) {
    // Two stations must fit the line: then their names alone.
    if (onAir && onAir->Name.trimmed().compare(tuned.Name.trimmed(), Qt::CaseInsensitive) != 0 &&
        !onAir->Name.trimmed().isEmpty())
        return tuned.Name.trimmed() + QStringLiteral(" \u00B7 on the air: ") + onAir->Name.trimmed();
    return StationHereText(tuned);
}
