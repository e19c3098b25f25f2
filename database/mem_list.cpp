#include "database/mem_list.h"

#include "core/text_format.h"

bool IsOnAir(const QString& start, const QString& end, const QString& now) {
    if (start == u"0000" && end == u"2400") return true;
    const double s = LenientNumber(start);
    const double e = LenientNumber(end);
    const double n = LenientNumber(now);
    if (e > s && s <= n && now < end) return true;
    if (end >= start) return false;  // a window within one day that now lies outside, or start == end
    return n >= s || n < e;          // the window passes midnight
}

QString MemListLine(const MemEntry& e) {
    return PadRight(e.Name, 16) + u' ' + PadRight(FormatNumber(e.Frequency, QStringLiteral("00.000000")), 10) +
           PadRight(e.Location, 10) + u' ' + PadRight(e.Language, 8) + u' ' + PadRight(e.Start, 5) + e.End;
}

bool MatchesSearch(const MemEntry& e, const QString& search) {
    if (search.isEmpty()) return true;
    const auto cs = Qt::CaseInsensitive;
    return e.Name.contains(search, cs) || e.Location.contains(search, cs) || e.Language.contains(search, cs) ||
           e.Notes.contains(search, cs);
}

MemListRows FillMemList(const FrequencyList& list, const MemListFilter& filter) {
    MemListRows rows;
    rows.lines.reserve(list.MemCount());
    rows.entryNumbers.reserve(list.MemCount());
    for (int n = 1; n <= list.MemCount(); ++n) {
        if (!list.IsEntry(n)) continue;
        const MemEntry& e = list.MemArray[n];
        if (filter.onAirOnly && !IsOnAir(e.Start, e.End, filter.now)) continue;
        if (!MatchesSearch(e, filter.search)) continue;
        rows.lines.append(MemListLine(e));
        rows.entryNumbers.append(n);
    }
    return rows;
}

ListButtons EnabledListButtons(bool onAirOnly) {
    ListButtons b{true, true, true, true};
    if (onAirOnly) b.add = b.del = false;
    return b;
}
