#pragma once
// The entry editor's rules without its window: reserving a slot for Add, holding the list while
// open, the checks of OK (name, storable texts, frequency, duplicate) and writing the entry.
//
// Window flow: BeginAdd/BeginEdit -> (combo clicks write list.MemArray[list.EditorIndex]) ->
// OK: CheckEditorOk; AskDuplicate -> Yes: CommitEditor(..., duplicate), No: nothing (the editor
// stays open, still holding its one reserved slot); Write -> CommitEditor. Cancel: CancelEditor.

#include "database/mem_array.h"

#include <QString>
#include <cstdint>

inline const QString kNoNameText = QStringLiteral("No Name Entered");
inline const QString kDuplicateQuestion = QStringLiteral("Duplicate Exists! Overwrite Existing Entry?");
inline const QString kDuplicateTitle = QStringLiteral("Duplicate Exists!");

// Reserves slot MemCount+1 and holds the list; returns its number, or 0 when the list is locked
// or full.
int BeginAdd(FrequencyList& list);
// Holds the list for editing entry n; false when locked or n is not an entry.
bool BeginEdit(FrequencyList& list, int n);
// Gives a reserved slot back and releases the list.
void CancelEditor(FrequencyList& list);

// The PB-shift sign the editor uses while editing: from the receiver's present mode.
int16_t EditorPbtSign(const QString& curModeName);
// The frequency box: "0#.000000" of an entry's frequency; from FreqDigits when adding.
QString EditorFrequencyText(double frequencyMHz);
QString EditorFrequencyTextFromDigits(const QString& freqDigits);

struct EditorInput {
    QString name, frequencyText, notes, location, language;
    QString startHours, startMinutes, endHours, endMinutes;
    QString pbShiftText, offsetText;
    QString mode;
    int16_t filterWidth = 6000;
    int16_t agc = 2;
    int32_t stepHz = 100;
    int16_t pbtSign = 1;
    // Whether the operator changed the shift box: the box shows the shift times the sign of the
    // receiver's mode (0 in AM), so an unchanged box says nothing about the entry's shift.
    bool pbShiftEdited = true;
    bool checkForDup = false;
    FrequencyRange range;
};

enum class EditorVerdict { NoName, BadText, BadFrequency, AskDuplicate, Write };
struct EditorCheck {
    EditorVerdict verdict = EditorVerdict::Write;
    QString message;    // for NoName, BadText, BadFrequency
    int duplicate = 0;  // for AskDuplicate: the entry a Yes overwrites
};
EditorCheck CheckEditorOk(const FrequencyList& list, const EditorInput& in);

// Writes the editor's fields into its entry (or, for a Yes to the duplicate question, into
// `overwrite`, giving the reserved slot back), releases the list and returns the entry number
// written; the caller refills the list and tunes to it. Squelch is kept (0 for a new entry), and
// so is an edited entry's shift unless its box was changed.
int CommitEditor(FrequencyList& list, const EditorInput& in, int overwrite = 0);
