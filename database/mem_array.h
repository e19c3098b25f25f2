#pragma once
// The station list: its entries, the limits every stored field must keep, and the changes the
// list panel makes to it (delete, right-click store, appending imports).

#include "core/receiver_setting.h"

#include <QString>
#include <cmath>
#include <cstdint>
#include <vector>

struct MemEntry {
    QString Name;
    double Frequency = 0;  // MHz
    QString Mode;
    int16_t Filter = 0;  // a filter width in Hz, not a filter number
    int16_t AGC = 0;
    int32_t Step = 0;
    int16_t PBShift = 0;
    QString Location;
    QString Language;
    QString Start;  // "HHMM"
    QString End;    // "HHMM", "2400" allowed
    QString Notes;
    int16_t Offset = 0;
    int16_t Squelch = 0;

    bool operator==(const MemEntry&) const = default;
};

inline constexpr int kMaxMemCount = 32767;  // MemCount is 16 bits wide
inline constexpr double kMinEntryMHz = 0.005;
inline constexpr double kMaxEntryMHz = 30;

struct FrequencyList {
    // Slot 0 always exists and stays empty, so entry numbers index the array directly.
    std::vector<MemEntry> MemArray = std::vector<MemEntry>(1);

    int MemCount() const { return static_cast<int>(MemArray.size()) - 1; }
    // MemCount without the editor's reserved slot.
    int EntryCount() const { return MemCount() - (EditorAdding && EditorIndex != 0 ? 1 : 0); }

    // Entry number the open editor writes to (0 = no editor); when EditorAdding, that slot is
    // reserved and holds no real entry yet.
    int EditorIndex = 0;
    bool EditorAdding = false;
    // True while a stepped sort holds the list.
    bool Sorting = false;
    // True while an import is read: what it takes goes in at its end, into the list it measured.
    bool Importing = false;

    // Nothing may reshape, reorder or replace the list while the editor, a sort or an import holds it.
    bool Locked() const { return EditorIndex != 0 || Sorting || Importing; }
    // Entry n is a real entry (not slot 0, not the editor's reserved slot).
    bool IsEntry(int n) const { return n >= 1 && n <= MemCount() && !(EditorAdding && n == EditorIndex); }

    // Back to slot 0 only.
    void Clear() { MemArray.resize(1); }
};

// True when every field lies in the range the receiver and the file format allow: frequency
// 0.005..30 MHz, a filter width of the receiver, AGC 1..3.
bool EntryIsValid(const MemEntry& e);

// The frequencies an entry may be stored at: the limits the program tunes within, which never
// reach beyond what a frequency file reads.
struct FrequencyRange {
    double minMHz = kMinEntryMHz;
    double maxMHz = kMaxEntryMHz;
    bool Holds(double f) const { return std::isfinite(f) && f >= minMHz && f <= maxMHz; }
    // "between 0.005 and 30 MHz"
    QString Text() const;
};

// What keeps an entry out of a frequency file that reads back: None when it can be stored.
enum class EntryFault { None, Field, Mode, Step, Frequency, Text };
EntryFault StorableEntryFault(const MemEntry& e, const FrequencyRange& range = {});
// For the operator: why an entry with this fault was left out ("a step the receiver does not have").
QString EntryFaultText(EntryFault fault, const FrequencyRange& range = {});

// True when an operator's text can be stored in a frequency file: it holds no double quote
// (the file has no escape for one) and only characters of the file's 8-bit character set.
bool IsStorableText(const QString& text);
// The message shown when a text field is refused.
QString UnstorableTextMessage(const QString& fieldName);

// Removes entry k; later entries move down one slot. False (and nothing changes) while the list
// is locked or when k is not an entry.
bool DeleteEntry(FrequencyList& list, int k);

// Replaces entry n's receiver fields with the setting (a right click stores the receiver's
// present one), keeping its name, location, language, times and notes; the entry's 16-bit data
// offset and squelch take the setting's rounded to whole numbers.
// False while the list is locked, when n is not an entry, or when the receiver's settings could
// not be stored (a frequency outside the range, a mode or step the receiver does not have).
bool StoreReceiverState(FrequencyList& list, int n, const ReceiverSetting& rx, const FrequencyRange& range = {});

// The setting tuning to an entry applies.
ReceiverSetting SettingOf(const MemEntry& e);

// The last real entry whose frequency equals f, or 0 when there is none.
int FindDuplicate(const FrequencyList& list, double f);
// The name of the last real entry on f to the hertz (a tuned frequency carries the rounding of
// its steps), empty when there is none.
QString StationNameAt(const FrequencyList& list, double freqMHz);

// Appends entries while the list has room; returns how many did not fit. Nothing is appended
// while the list is locked (all are returned as not fitting).
int AppendEntries(FrequencyList& list, std::vector<MemEntry> entries);
