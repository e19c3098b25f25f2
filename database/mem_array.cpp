#include "database/mem_array.h"

#include "core/tables.h"
#include "core/text_format.h"

#include <algorithm>
#include <cmath>

bool EntryIsValid(const MemEntry& e) {
    if (!std::isfinite(e.Frequency) || e.Frequency < kMinEntryMHz || e.Frequency > kMaxEntryMHz) return false;
    const auto& widths = Tables::FilterWidths;
    if (std::find(widths.begin(), widths.end(), e.Filter) == widths.end()) return false;
    return e.AGC >= 1 && e.AGC <= 3;
}

bool IsStorableText(const QString& text) {
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c != u'"' && c.unicode() <= 0xFF; });
}

QString UnstorableTextMessage(const QString& fieldName) {
    return fieldName + QStringLiteral(" may not contain a double quote (\") or characters outside "
                                      "the Western European set; use ' instead of \".");
}

bool DeleteEntry(FrequencyList& list, int k) {
    if (list.Locked() || !list.IsEntry(k)) return false;
    list.MemArray.erase(list.MemArray.begin() + k);
    return true;
}

bool StoreReceiverState(FrequencyList& list, int n, const ReceiverSnapshot& rx) {
    if (list.Locked() || !list.IsEntry(n)) return false;
    MemEntry& e = list.MemArray[n];
    e.Frequency = rx.freqMHz;
    e.Mode = rx.modeName;
    e.Filter = FilterWidthOf(rx.filterNumber);
    e.AGC = rx.agc;
    e.Step = rx.stepHz;
    e.PBShift = rx.pbtValue;
    e.Offset = RoundToInt16(rx.dataOffset);
    e.Squelch = RoundToInt16(rx.squelchKnob);
    return true;
}

MemoryTuning TuningFor(const MemEntry& e) {
    MemoryTuning t;
    t.freqMHz = e.Frequency;
    t.mode = e.Mode;
    t.stepHz = e.Step;
    t.filterNumber = FilterNumberForWidth(e.Filter);
    t.filterWidth = e.Filter;
    t.agc = e.AGC;
    t.pbShift = e.PBShift;
    t.offset = e.Offset;
    t.squelch = e.Squelch;
    return t;
}

int FindDuplicate(const FrequencyList& list, double f) {
    for (int n = list.MemCount(); n >= 1; --n)
        if (list.IsEntry(n) && list.MemArray[n].Frequency == f) return n;
    return 0;
}

QString StationNameAt(const FrequencyList& list, double freqMHz) {
    const long long hz = std::llround(freqMHz * 1e6);
    for (int n = list.MemCount(); n >= 1; --n)
        if (list.IsEntry(n) && std::llround(list.MemArray[n].Frequency * 1e6) == hz) return list.MemArray[n].Name;
    return {};
}

int AppendEntries(FrequencyList& list, std::vector<MemEntry> entries) {
    if (list.Locked()) return static_cast<int>(entries.size());
    const int room = kMaxMemCount - list.MemCount();
    const int taken = std::min<int>(room, static_cast<int>(entries.size()));
    list.MemArray.insert(list.MemArray.end(), std::make_move_iterator(entries.begin()),
                         std::make_move_iterator(entries.begin() + taken));
    return static_cast<int>(entries.size()) - taken;
}
