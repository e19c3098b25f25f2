/*
 * Decides which entries of a frequency list are shown, and turns entry fields into the text, sort
 * keys and day masks the list needs. FillMemList walks the whole list and NarrowMemList only the
 * rows already shown. Both go through Filtered, which parses the search once, then tests each
 * entry for being on air and for matching the search. Broadcast days travel as a bit mask in which
 * bit d stands for day d, Monday being 1 and Sunday 7, and 0 means no restriction. BroadcastDays
 * reads that mask from the notes and DaysText writes it back.
 */
#include "database/mem_list.h"

#include "core/text_format.h"
#include "core/units.h"

#include <QRegularExpression>
#include <algorithm>

namespace {
// Indexed by the MemColumn value, so the order here must follow the enum.
constexpr std::array<const char*, kMemColumnCount> kHeadings = {"Name",     "Frequency", "Mode", "Location",
                                                                "Language", "Start",     "End",  "Notes"};
constexpr std::array<const char*, 7> kDayNames = {"Mo", "Tu", "We", "Th", "Fr", "Sa", "Su"};
// Bits 1 to 7; bit 0 is unused because days count from 1.
constexpr int kAllDays = 0b1111'1110;
const QString kDaysWord = QStringLiteral("Days ");

// The day (1..7) whose name starts text at i, or 0.
int DayAt(const QString& text, qsizetype i) {
    if (i + 2 > text.size()) return 0;
    for (int d = 0; d < 7; ++d)
        if (text[i] == QLatin1Char(kDayNames[d][0]) && text[i + 1] == QLatin1Char(kDayNames[d][1])) return d + 1;
    return 0;
}

// The days written at i ("Mo-Fr", "Sa,Su"), or 0 when what stands there is not a list of days.
int DaysAt(const QString& text, qsizetype i) {
    int days = 0;
    while (true) {
        const int first = DayAt(text, i);
        if (first == 0) return 0;
        i += 2;
        int last = first;
        if (i < text.size() && text[i] == u'-') {
            last = DayAt(text, i + 1);
            if (last == 0) return 0;
            i += 3;
        }
        // For "Fr-Mo" d runs 5, 6, 7, then 7 % 7 + 1 = 1, and stops there with bits 5, 6, 7 and 1
        // set. The end test comes after the bit is set, so a single day, where last equals first,
        // still gets its bit.
        for (int d = first;; d = d % 7 + 1) {  // a run may pass the week's end: Fr-Mo
            days |= 1 << d;
            if (d == last) break;
        }
        // A comma continues the list only when a day name follows it at once; in "Mo, news" it
        // ends the list and Monday stands.
        if (i < text.size() && text[i] == u',' && DayAt(text, i + 1) != 0) {
            ++i;
            continue;
        }
        // The list ends at a blank, a separator or the end, not inside a word ("Days Sample").
        if (i < text.size() && text[i].isLetterOrNumber()) return 0;
        return days;
    }
}
}  // namespace

QString MemColumnHeading(MemColumn column) { return QString::fromLatin1(kHeadings[static_cast<int>(column)]); }

QString MemListCell(const MemEntry& e, MemColumn column, bool khz) {
    switch (column) {
    case MemColumn::Name: return e.Name;
    case MemColumn::Frequency:
        return khz ? FormatNumber(e.Frequency * kKHzPerMHz, QStringLiteral("####0.000"))
                   : FormatNumber(e.Frequency, QStringLiteral("#0.000000"));
    case MemColumn::Mode: return e.Mode;
    case MemColumn::Location: return e.Location;
    case MemColumn::Language: return e.Language;
    case MemColumn::Start: return e.Start;
    case MemColumn::End: return e.End;
    case MemColumn::Notes: return e.Notes;
    }
    return {};
}

SortKey SortKeyFor(MemColumn column) {
    switch (column) {
    case MemColumn::Name: return SortKey::Name;
    case MemColumn::Frequency: return SortKey::Freq;
    case MemColumn::Mode: return SortKey::Mode;
    case MemColumn::Location: return SortKey::Location;
    case MemColumn::Language: return SortKey::Language;
    case MemColumn::Start: return SortKey::Time;
    case MemColumn::End: return SortKey::End;
    case MemColumn::Notes: return SortKey::Notes;
    }
    return SortKey::Freq;
}

bool IsOnAir(const QString& start, const QString& end, const QString& now) {
    // Round the clock needs no look at the present time.
    if (start == u"0000" && end == u"2400") return true;
    const double s = LenientNumber(start);
    const double e = LenientNumber(end);
    const double n = LenientNumber(now);
    if (e > s && s <= n && now < end) return true;
    // Start and end are compared as text, which gives the order of the times as long as both are
    // written as four digits. For 2200 to 0200 this test falls through, and at 0100 the next line
    // finds n < e.
    if (end >= start) return false;  // a window within one day that now lies outside, or start == end
    return n >= s || n < e;          // the window passes midnight
}

int BroadcastDays(const QString& notes) {
    // A "Days " that ends a longer word or has no day list after it is passed over, and the search
    // goes on; the first one that parses decides. A list naming all seven days gives 0, the same
    // as no list.
    for (qsizetype at = notes.indexOf(kDaysWord); at >= 0; at = notes.indexOf(kDaysWord, at + 1)) {
        if (at > 0 && notes[at - 1].isLetterOrNumber()) continue;
        if (const int days = DaysAt(notes, at + kDaysWord.size())) return days == kAllDays ? 0 : days;
    }
    return 0;
}

// Runs of three or more days are joined by a dash, shorter ones by a comma: Monday to Wednesday
// and Friday give "Days Mo-We,Fr". A run does not wrap past Sunday, so Friday to Monday becomes
// "Days Mo,Fr-Su", which BroadcastDays reads back as the same mask.
QString DaysText(int days) {
    days &= kAllDays;
    if (days == 0 || days == kAllDays) return {};
    QStringList parts;
    for (int d = 1; d <= 7;) {
        if (!(days & (1 << d))) {
            ++d;
            continue;
        }
        int last = d;
        while (last < 7 && (days & (1 << (last + 1)))) ++last;
        const QString first = QString::fromLatin1(kDayNames[d - 1]);
        if (last == d)
            parts << first;
        else if (last == d + 1)
            parts << first << QString::fromLatin1(kDayNames[last - 1]);
        else
            parts << first + u'-' + QString::fromLatin1(kDayNames[last - 1]);
        d = last + 1;
    }
    return kDaysWord + parts.join(u',');
}

bool IsOnAir(const MemEntry& e, const QString& now, int weekday) {
    if (!IsOnAir(e.Start, e.End, now)) return false;
    // A weekday outside 1 to 7 leaves the days out of the decision, so the times alone count.
    if (weekday < 1 || weekday > 7) return true;
    const int days = BroadcastDays(e.Notes);
    if (days == 0) return true;
    const bool allDay = e.Start == u"0000" && e.End == u"2400";
    // In the hours after midnight of a window that passes it, the broadcast began the day before.
    int day = weekday;
    // With 2200 to 0200 and "Days Mo", 0100 on Tuesday is tested as Monday and is on air, while
    // 0100 on Monday is tested as Sunday and is not.
    if (!allDay && e.End < e.Start && LenientNumber(now) < LenientNumber(e.End)) day = weekday == 1 ? 7 : weekday - 1;
    return (days & (1 << day)) != 0;
}

MemSearch ParseSearch(const QString& typed, const BandTable* bands) {
    MemSearch search;
    search.text = typed;
    if (bands) {
        qsizetype start = 0;
        while (start < typed.size() && typed[start].isSpace()) ++start;
        qsizetype end = start;
        while (end < typed.size() && !typed[end].isSpace()) ++end;
        const QString word = typed.mid(start, end - start);
        const int count = UsableBandCount(*bands);
        // Bands count from 1. The loop does not stop at the first match, so bands sharing a name
        // each add their range.
        for (int i = 1; !word.isEmpty() && i <= count; ++i) {
            const BandRecord& band = bands->Bands[i];
            if (band.Name.compare(word, Qt::CaseInsensitive) != 0) continue;
            search.band = band.Name;
            search.ranges.emplace_back(band.Low, band.High);
        }
        // Only a recognised band name is taken out of the text; otherwise the typed text is
        // searched as it stands, blanks included.
        if (!search.band.isEmpty()) search.text = typed.mid(end).trimmed();
    }
    static const QRegularExpression kNumber(QStringLiteral("^(\\d+\\.?\\d*|\\.\\d+)$"));
    search.number = kNumber.match(search.text).hasMatch();
    return search;
}

bool MatchesSearch(const MemEntry& e, const MemSearch& search, bool khz) {
    if (!search.band.isEmpty()) {
        const bool inBand = std::any_of(search.ranges.begin(), search.ranges.end(), [&](const auto& r) {
            return r.first <= e.Frequency && e.Frequency <= r.second;
        });
        if (!inBand) return false;
    }
    const QString& text = search.text;
    if (text.isEmpty()) return true;
    // The number is compared with the frequency as displayed, so what it finds depends on the
    // unit. Failing that, it is still looked for in the texts.
    if (search.number && MemListCell(e, MemColumn::Frequency, khz).startsWith(text)) return true;
    const auto cs = Qt::CaseInsensitive;
    return e.Name.contains(text, cs) || e.Location.contains(text, cs) || e.Language.contains(text, cs) ||
           e.Notes.contains(text, cs);
}

// True when each match of the new search was also a match of the old one. It sees only the
// searches: a change of on-air choice, time or unit can bring back rows that NarrowMemList would
// not find.
bool SearchNarrows(const MemSearch& before, const MemSearch& after) {
    if (before.band.compare(after.band, Qt::CaseInsensitive) != 0) return false;
    // A number matches at the frequency's start and in the texts, a longer one in fewer; a text
    // that stops being a number matches in the texts alone.
    return after.text.size() > before.text.size() && after.text.startsWith(before.text, Qt::CaseInsensitive);
}

namespace {
template <typename Entries>
MemListRows Filtered(const FrequencyList& list, const Entries& entries, const MemListFilter& filter) {
    MemListRows rows;
    rows.entryNumbers.reserve(static_cast<qsizetype>(entries.size()));
    const MemSearch search = ParseSearch(filter.search, filter.bands);
    for (const int n : entries) {
        // Keeps the editor's reserved slot out of the rows.
        if (!list.IsEntry(n)) continue;
        const MemEntry& e = list.MemArray[n];
        if (filter.onAirOnly && !IsOnAir(e, filter.now, filter.weekday)) continue;
        if (!MatchesSearch(e, search, filter.khz)) continue;
        rows.entryNumbers.append(n);
    }
    return rows;
}

// 1..count without storing them.
struct EntryRange {
    struct It {
        int n;
        int operator*() const { return n; }
        It& operator++() {
            ++n;
            return *this;
        }
        bool operator!=(const It& o) const { return n != o.n; }
    };
    int count;
    It begin() const { return {1}; }
    // One past the last entry; a count of 0 makes it equal begin, so nothing is visited.
    It end() const { return {count + 1}; }
    size_t size() const { return static_cast<size_t>(count); }
};
}  // namespace

MemListRows FillMemList(const FrequencyList& list, const MemListFilter& filter) {
    return Filtered(list, EntryRange{list.MemCount()}, filter);
}

MemListRows NarrowMemList(const FrequencyList& list, const QList<int>& shown, const MemListFilter& filter) {
    return Filtered(list, shown, filter);
}

ListButtons EnabledListButtons(bool onAirOnly) {
    ListButtons b{true, true, true, true};
    if (onAirOnly) b.add = b.del = false;
    return b;
}
