/*
 * Checks entries against what the receiver and a frequency file accept, and changes or searches
 * the station list by entry number. StorableEntryFault builds on EntryIsValid and gives the first
 * fault it meets, which EntryFaultText puts into words. DeleteEntry, StoreReceiverState and
 * AppendEntries turn a locked list away before touching it, while the searches also run on a
 * locked one and pass over the editor's reserved slot. A deletion renumbers the entries after it,
 * so numbers noted earlier may then name other entries.
 */
#include "database/mem_array.h"

#include "core/field_reader.h"
#include "core/tables.h"
#include "core/text_format.h"
#include "core/units.h"
#include "core/vfo_check.h"

#include <algorithm>
#include <cmath>

bool EntryIsValid(const MemEntry& e) {
    // NaN is neither below nor above a limit, so only isfinite turns it away.
    if (!std::isfinite(e.Frequency) || e.Frequency < kMinEntryMHz || e.Frequency > kMaxEntryMHz) return false;
    return IsFilterWidth(e.Filter) && e.AGC >= 1 && e.AGC <= 3;
}

QString FrequencyRange::Text() const {
    return QStringLiteral("between %1 and %2 MHz").arg(PlainNumber(minMHz), PlainNumber(maxMHz));
}

EntryFault StorableEntryFault(const MemEntry& e, const FrequencyRange& range) {
    // An invalid entry is blamed on its frequency only if that is a finite number out of range: 31
    // MHz gives Frequency, while NaN, or 7.1 MHz with AGC 0, gives Field.
    if (!EntryIsValid(e))
        return range.Holds(e.Frequency) || !std::isfinite(e.Frequency) ? EntryFault::Field : EntryFault::Frequency;
    // Still needed after EntryIsValid, because the caller's range may be narrower than 0.005 to 30
    // MHz.
    if (!range.Holds(e.Frequency)) return EntryFault::Frequency;
    if (!IsReceiverMode(e.Mode)) return EntryFault::Mode;
    if (!IsStepValue(e.Step)) return EntryFault::Step;
    for (const QString* text : {&e.Name, &e.Location, &e.Language, &e.Start, &e.End, &e.Notes})
        if (!IsStorableText(*text)) return EntryFault::Text;
    return EntryFault::None;
}

QString EntryFaultText(EntryFault fault, const FrequencyRange& range) {
    switch (fault) {
    case EntryFault::None: break;
    case EntryFault::Field:
        return QStringLiteral("a field missing, not a number, or a filter or AGC the receiver does not have");
    case EntryFault::Mode: return QStringLiteral("a mode other than AM, USB, LSB and CW");
    case EntryFault::Step: return QStringLiteral("a step the receiver does not have");
    case EntryFault::Frequency: return QStringLiteral("a frequency not ") + range.Text();
    case EntryFault::Text: return QStringLiteral("text outside the Western European characters");
    }
    return QString();
}

bool IsStorableText(const QString& text) { return !text.contains(u'"') && IsLatin1Text(text); }

QString UnstorableTextMessage(const QString& fieldName) {
    return fieldName + QStringLiteral(
                           " may not contain a double quote (\") or characters outside "
                           "the Western European set; use ' instead of \".");
}

bool DeleteEntry(FrequencyList& list, int k) {
    if (list.Locked() || !list.IsEntry(k)) return false;
    list.MemArray.erase(list.MemArray.begin() + k);
    return true;
}

bool StoreReceiverState(FrequencyList& list, int n, const ReceiverSetting& rx, const FrequencyRange& range) {
    if (list.Locked() || !list.IsEntry(n)) return false;
    // Everything that can be refused is tested before the first write, so a refusal leaves the
    // entry as it was.
    if (!range.Holds(rx.FreqMHz) || !IsReceiverMode(rx.Mode) || !IsStepValue(rx.StepHz)) return false;
    MemEntry& e = list.MemArray[n];
    e.Frequency = rx.FreqMHz;
    e.Mode = rx.Mode;
    e.Filter = FilterWidthOf(rx.FilterNumber);
    e.AGC = rx.AGC;
    e.Step = rx.StepHz;
    e.PBShift = rx.PBShift;
    e.Offset = RoundToInt16(rx.DataOffset);
    e.Squelch = RoundToInt16(rx.Squelch);
    return true;
}

ReceiverSetting SettingOf(const MemEntry& e) {
    return {e.Frequency, e.Mode,    FilterNumberForWidth(e.Filter), e.AGC,
            e.Step,      e.PBShift, static_cast<double>(e.Offset),  static_cast<double>(e.Squelch)};
}

int FindDuplicate(const FrequencyList& list, double f) {
    // Counting down makes the highest-numbered match win.
    for (int n = list.MemCount(); n >= 1; --n)
        if (list.IsEntry(n) && list.MemArray[n].Frequency == f) return n;
    return 0;
}

QString StationNameAt(const FrequencyList& list, double freqMHz) {
    // Comparing whole hertz absorbs rounding: 7.1000000001 and 7.1 both give 7100000.
    const long long hz = std::llround(freqMHz * kHzPerMHz);
    for (int n = list.MemCount(); n >= 1; --n)
        if (list.IsEntry(n) && std::llround(list.MemArray[n].Frequency * kHzPerMHz) == hz) return list.MemArray[n].Name;
    return {};
}

int AppendEntries(FrequencyList& list, std::vector<MemEntry> entries) {
    if (list.Locked()) return static_cast<int>(entries.size());
    // With 32760 entries held and 10 arriving, room is 7, so the first 7 go in and 3 is returned.
    const int room = kMaxMemCount - list.MemCount();
    const int taken = std::min<int>(room, static_cast<int>(entries.size()));
    list.MemArray.insert(list.MemArray.end(), std::make_move_iterator(entries.begin()),
                         std::make_move_iterator(entries.begin() + taken));
    return static_cast<int>(entries.size()) - taken;
}
