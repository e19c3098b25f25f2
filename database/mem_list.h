#pragma once
// The frequency list as it is shown: its columns and their texts, the on-air rule (times and
// the days a station keeps), and which entries a fill shows for the on-air filter and the
// search text.

#include "database/mem_array.h"
#include "database/mem_sort.h"

#include <QList>
#include <QString>
#include <array>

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

// True when the name, location, language or notes contain the search text, ignoring letter
// case; an empty search matches every entry.
bool MatchesSearch(const MemEntry& e, const QString& search);

struct MemListFilter {
    bool onAirOnly = false;
    QString now;  // "HHMM", used when onAirOnly
    QString search;
    int weekday = 0;  // 1 Monday .. 7 Sunday on the same clock as now; 0: days not known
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
