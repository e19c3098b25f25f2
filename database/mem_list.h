#pragma once
// The frequency list's lines: the on-air rule, the fixed-width line of an entry, and which
// entries a fill shows for the on-air filter and the search text.

#include "database/mem_array.h"

#include <QList>
#include <QString>
#include <QStringList>

inline const QString kMemListHeader =
    QStringLiteral("Name                           Frequency     Location          Language    Start   End");

// True when now ("HHMM") lies in the window start..end, a window that passes midnight included;
// "0000" to "2400" is always on air, a window whose start equals its end never.
bool IsOnAir(const QString& start, const QString& end, const QString& now);

// The entry's line: name (16), " ", frequency as 00.000000 (10), location (10), " ",
// language (8), " ", start (5), end.
QString MemListLine(const MemEntry& e);

// True when the name, location, language or notes contain the search text, ignoring letter
// case; an empty search matches every entry.
bool MatchesSearch(const MemEntry& e, const QString& search);

struct MemListFilter {
    bool onAirOnly = false;
    QString now;  // "HHMM", used when onAirOnly
    QString search;
};

// The lines a fill puts into the list and each line's item data (its entry number), in
// array order. The editor's reserved slot is never shown.
struct MemListRows {
    QStringList lines;
    QList<int> entryNumbers;
};
MemListRows FillMemList(const FrequencyList& list, const MemListFilter& filter);

// The list buttons' enabled states after a fill (the list holds entries or not).
struct ListButtons {
    bool add = false, edit = false, del = false, sort = false;
};
// EnableListButtons: all four, then Add and Del off again under the on-air filter.
ListButtons EnabledListButtons(bool onAirOnly);
