/*
 * Adds and edits entries of the frequency list through one slot number, EditorIndex. BeginAdd or
 * BeginEdit sets it, CheckEditorOk judges the input without touching the list, and CommitEditor or
 * CancelEditor puts it back to 0.
 */
#include "database/entry_editor.h"

#include "core/text_format.h"

namespace {
void ReleaseReservedSlot(FrequencyList& list) {
    // pop_back can remove only the last element, so the slot goes only if it was reserved by an
    // Add and is still the last.
    if (list.EditorAdding && list.EditorIndex == list.MemCount()) list.MemArray.pop_back();
    list.EditorAdding = false;
    list.EditorIndex = 0;
}

// Hours "08" and minutes "30" give "0830".
QString TimeText(const QString& hours, const QString& minutes) { return hours.trimmed() + minutes.trimmed(); }
}  // namespace

int BeginAdd(FrequencyList& list) {
    if (list.Locked() || list.MemCount() >= kMaxMemCount) return 0;
    list.MemArray.emplace_back();
    // Read after the new element is in: with 10 entries the reserved slot is 11.
    list.EditorIndex = list.MemCount();
    list.EditorAdding = true;
    return list.EditorIndex;
}

bool BeginEdit(FrequencyList& list, int n) {
    if (list.Locked() || !list.IsEntry(n)) return false;
    list.EditorIndex = n;
    list.EditorAdding = false;
    return true;
}

void CancelEditor(FrequencyList& list) { ReleaseReservedSlot(list); }

int16_t EditorPbtSign(const QString& curModeName) {
    if (curModeName == u"AM") return 0;
    if (curModeName == u"USB") return 1;
    return -1;
}

QString EditorFrequencyText(double frequencyMHz) { return FormatNumber(frequencyMHz, QStringLiteral("0#.000000")); }

QString EditorFrequencyTextFromDigits(const QString& freqDigits) {
    // Eight digits such as "14200000" become "14.200000".
    return freqDigits.left(2) + u'.' + freqDigits.right(6);
}

EditorCheck CheckEditorOk(const FrequencyList& list, const EditorInput& in) {
    EditorCheck check;
    if (in.name.isEmpty()) {
        check.verdict = EditorVerdict::NoName;
        check.message = kNoNameText;
        return check;
    }
    const std::pair<const char*, const QString*> texts[] = {
        {"Name", &in.name}, {"Notes", &in.notes}, {"Location", &in.location}, {"Language", &in.language}};
    // The first text that cannot be stored ends the check, so the message names one field only.
    for (const auto& [label, text] : texts) {
        if (!IsStorableText(*text)) {
            check.verdict = EditorVerdict::BadText;
            check.message = UnstorableTextMessage(QString::fromLatin1(label));
            return check;
        }
    }
    const double f = LenientNumber(in.frequencyText);
    if (!in.range.Holds(f)) {
        check.verdict = EditorVerdict::BadFrequency;
        check.message = QStringLiteral("The frequency must lie ") + in.range.Text() + u'.';
        return check;
    }
    // Asked only when adding: an entry being edited is already in the list, where its own
    // unchanged frequency could match.
    if (in.checkForDup && list.EditorAdding) {
        check.duplicate = FindDuplicate(list, f);
        if (check.duplicate != 0) check.verdict = EditorVerdict::AskDuplicate;
    }
    return check;
}

int CommitEditor(FrequencyList& list, const EditorInput& in, int overwrite) {
    int target = list.EditorIndex;
    if (target == 0) return 0;
    if (overwrite != 0 && list.EditorAdding && list.IsEntry(overwrite)) {
        ReleaseReservedSlot(list);
        // Set after the release, which has reset EditorIndex to 0 and EditorAdding to false.
        target = overwrite;
    }
    // On an overwrite EditorIndex is 0 by now and differs from target, so the typed shift is
    // written even though EditorAdding is already false.
    const bool keepShift = !in.pbShiftEdited && !list.EditorAdding && target == list.EditorIndex;
    MemEntry& e = list.MemArray[target];
    e.Name = in.name;
    e.Frequency = LenientNumber(in.frequencyText);
    e.Notes = in.notes;
    e.Location = in.location;
    e.Language = in.language;
    e.Start = TimeText(in.startHours, in.startMinutes);
    e.End = TimeText(in.endHours, in.endMinutes);
    // The box holds the shift times the sign, and multiplying by the sign again undoes that: "200"
    // with sign -1 is stored as -200. In AM the sign is 0, so an edited shift is stored as 0.
    if (!keepShift) e.PBShift = RoundToInt16(in.pbtSign * LenientNumber(in.pbShiftText));
    e.Offset = RoundToInt16(LenientNumber(in.offsetText));
    e.Mode = in.mode;
    e.Filter = in.filterWidth;
    e.AGC = in.agc;
    e.Step = in.stepHz;
    list.EditorIndex = 0;
    list.EditorAdding = false;
    return target;
}
