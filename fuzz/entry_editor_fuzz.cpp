// The entry editor's boxes take whatever the operator types or pastes: an entry its OK accepts
// must save to a frequency file that reads back whole. One input line per text box; the time
// boxes are read-only and show the scroll bars' values.
#include "database/entry_editor.h"
#include "fuzz_support.h"
#include "import_support.h"

#include "core/tables.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QStringList f = QString::fromUtf8(FuzzBytes(data, size)).split(u'\n');
    const auto at = [&](int i) { return i < f.size() ? f[i] : QString(); };
    EditorInput in;
    in.name = at(0);
    in.frequencyText = at(1);
    in.notes = at(2);
    in.location = at(3);
    in.language = at(4);
    in.pbShiftText = at(5);
    in.offsetText = at(6);
    // The combo boxes, the step list and the time scroll bars offer only their own values.
    const uint8_t pick = size > 0 ? data[size - 1] : 0;
    const auto two = [](int v) { return QString::number(v).rightJustified(2, u'0'); };
    in.startHours = two(pick % 24);
    in.startMinutes = two(pick % 60);
    in.endHours = two(pick % 25);
    in.endMinutes = two((pick * 7) % 60);
    static const char* const modes[] = {"AM", "USB", "LSB", "CW"};
    in.mode = QString::fromLatin1(modes[pick % 4]);
    in.filterWidth = Tables::FilterWidths[pick % Tables::FilterWidths.size()];
    in.agc = static_cast<int16_t>(1 + pick % 3);
    in.stepHz = Tables::StepValues[pick % Tables::StepValues.size()];
    in.pbtSign = static_cast<int16_t>(pick % 3) - 1;
    in.pbShiftEdited = (pick & 0x80) != 0;

    FrequencyList list;
    if (BeginAdd(list) == 0) std::abort();
    const EditorCheck check = CheckEditorOk(list, in);
    if (check.verdict != EditorVerdict::Write) {
        CancelEditor(list);
        return 0;
    }
    CommitEditor(list, in);
    RequireListReadsBack({list.MemArray.begin() + 1, list.MemArray.end()});
    return 0;
}
