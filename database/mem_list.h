#pragma once
// The frequency list as it is shown: its columns and their texts, the on-air rule (times and
// the days a station keeps), and which entries a fill shows for the on-air filter and the
// search text.

#include "core/band_table.h"
#include "database/mem_array.h"
#include "database/mem_sort.h"

#include <QList>
#include <QString>
#include <array>
#include <utility>
#include <vector>

enum class MemColumn { Name, Frequency, Mode, Location, Language, Start, End, Notes };
inline constexpr int kMemColumnCount = 8;

QString MemColumnHeading(MemColumn column);
// The column's text for an entry: texts whole; the frequency in kHz ("9580.000") or MHz
// ("9.580000") as the display shows it, without leading zeros.
QString MemListCell(const MemEntry& e, MemColumn column, bool khz);
// The sort a click on the column's heading runs.
SortKey SortKeyFor(MemColumn column);

// True when now ("HHMM") lies in the window start..end, a window that passes midnight included;
// "0000" to "2400" is always on air, a window whose start equals its end never.
bool IsOnAir(const QString& start, const QString& end, const QString& now);

// The days of the week (1 Monday .. 7 Sunday) a station keeps, as written in its notes after
// "Days ": day names (Mo Tu We Th Fr Sa Su) joined by "," and "-" for a run of days ("Days
// Mo-Fr", "Days Sa,Su", "Days Fr-Mo"). A bit per day (bit d for day d); 0 when the notes name
// no days (every day).
int BroadcastDays(const QString& notes);
// "Days Mo-Fr" for a mask of days; "" for 0 or all seven.
QString DaysText(int days);

// The on-air rule with the days: the times as above, and on a day the notes name. A window
// that passes midnight belongs to the day it starts on. weekday 0 ignores the days.
bool IsOnAir(const MemEntry& e, const QString& now, int weekday);

// What the search box asks for. A first word that names a band of the band table ("31m",
// any case) limits the list to that band's frequencies (every band of that name); the rest of
// the text is found in the name, location, language or notes, ignoring letter case, and when
// it is a number ("9580", "9.58", "95") also at the start of the frequency as the list shows
// it, in kHz or MHz.
struct MemSearch {
    QString band;                                   // the band word as the table spells it, "" for none
    std::vector<std::pair<double, double>> ranges;  // the band's edges in MHz
    QString text;
    bool number = false;  // text is digits with at most one "."
};
MemSearch ParseSearch(const QString& typed, const BandTable* bands);
bool MatchesSearch(const MemEntry& e, const MemSearch& search, bool khz);
// True when every entry the search `after` finds is also found by `before` (the operator
// typed on within the same band), so a fill may look only at the rows shown.
bool SearchNarrows(const MemSearch& before, const MemSearch& after);

struct MemListFilter {
    bool onAirOnly = false;
    QString now;  // "HHMM", used when onAirOnly
    QString search;
    int weekday = 0;                   // 1 Monday .. 7 Sunday on the same clock as now; 0: days not known
    const BandTable* bands = nullptr;  // the band names the search knows
    bool khz = false;                  // the frequency as the list shows it
};

// The entries a fill shows (each line's item data), in array order. The editor's reserved
// slot is never shown.
struct MemListRows {
    QList<int> entryNumbers;
};
MemListRows FillMemList(const FrequencyList& list, const MemListFilter& filter);
// The same, for entries the list showed under a filter whose search the new one's contains
// (the operator typed on): only those can still match.
MemListRows NarrowMemList(const FrequencyList& list, const QList<int>& shown, const MemListFilter& filter);

// The list buttons' enabled states after a fill (the list holds entries or not).
struct ListButtons {
    bool add = false, edit = false, del = false, sort = false;
};
// EnableListButtons: all four, then Add and Del off again under the on-air filter.
ListButtons EnabledListButtons(bool onAirOnly);
