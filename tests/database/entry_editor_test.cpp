/*
 * Takes the entry editor through its sessions: BeginAdd or BeginEdit opens one, CheckEditorOk
 * judges the input without writing, and CommitEditor or CancelEditor closes it. Adding reserves a
 * slot at the end of the list, which becomes the new entry or is given back; editing writes to the
 * slot it was opened on. Entries are numbered from 1, and the tests read the result from the list
 * itself.
 */
#include "database/entry_editor.h"

#include "db_fixture.h"

#include <gtest/gtest.h>

#include "support/qt_print.h"

namespace {

// Gives input that passes the check when name and frequency do. Hours and minutes are separate
// boxes, joined on commit: "24" and "00" become "2400".
EditorInput Input(const QString& name, const QString& freq) {
    EditorInput in;
    in.name = name;
    in.frequencyText = freq;
    in.startHours = "00";
    in.startMinutes = "00";
    in.endHours = "24";
    in.endMinutes = "00";
    in.pbShiftText = "0";
    in.offsetText = "0";
    in.mode = "AM";
    in.filterWidth = 6000;
    in.agc = 2;
    in.stepHz = 5000;
    return in;
}

class EditorTest : public ::testing::Test {
protected:
    FrequencyList list = ListOf({Station("one", 6.195), Station("two", 9.58)});
};

TEST_F(EditorTest, AddWritesTheReservedSlot) {
    ASSERT_EQ(BeginAdd(list), 3);
    EXPECT_TRUE(list.Locked());
    // While the editor holds the list, deleting is refused, since it would shift the numbers the
    // open session relies on.
    EXPECT_FALSE(DeleteEntry(list, 1));
    EXPECT_EQ(BeginAdd(list), 0);  // a second editor may not reserve another slot
    // The eight digits count hertz, so 09580000 stands for 9.58 MHz.
    const auto in = Input("new", EditorFrequencyTextFromDigits("09580000"));
    EXPECT_EQ(CheckEditorOk(list, in).verdict, EditorVerdict::Write);
    ASSERT_EQ(CommitEditor(list, in), 3);
    EXPECT_FALSE(list.Locked());
    ASSERT_EQ(list.MemCount(), 3);
    const MemEntry& e = list.MemArray[3];
    EXPECT_EQ(e.Frequency, 9.58);
    EXPECT_EQ(e.Start, "0000");
    EXPECT_EQ(e.End, "2400");
    EXPECT_EQ(e.Filter, 6000);
    EXPECT_EQ(e.Step, 5000);
}

TEST_F(EditorTest, CancelGivesTheSlotBack) {
    BeginAdd(list);
    CancelEditor(list);
    EXPECT_EQ(list.MemCount(), 2);
    EXPECT_FALSE(list.Locked());
}

TEST_F(EditorTest, DuplicateYesOverwritesAndNoKeepsEveryEntry) {
    list.MemArray.push_back(Station("three", 9.58));  // the last match is the duplicate
    // Three entries exist now, so the reserved slot is number 4. It counts in MemCount() until the
    // session ends.
    BeginAdd(list);
    auto in = Input("replacement", "9.58");
    in.checkForDup = true;
    auto check = CheckEditorOk(list, in);
    ASSERT_EQ(check.verdict, EditorVerdict::AskDuplicate);
    EXPECT_EQ(check.duplicate, 3);

    // No: nothing is written and the editor keeps its one reserved slot; Cancel then gives back
    // exactly that slot.
    EXPECT_EQ(list.MemCount(), 4);
    CancelEditor(list);
    EXPECT_EQ(list.MemCount(), 3);
    EXPECT_EQ(list.MemArray[3].Name, "three");

    BeginAdd(list);
    check = CheckEditorOk(list, in);
    // Passing the duplicate's number sends the input to slot 3 and drops reserved slot 4, which
    // brings the count back to 3.
    ASSERT_EQ(CommitEditor(list, in, check.duplicate), 3);
    EXPECT_EQ(list.MemCount(), 3);
    EXPECT_EQ(list.MemArray[3].Name, "replacement");
    EXPECT_EQ(list.MemArray[2].Name, "two");
}

TEST_F(EditorTest, EditChecksButDoesNotAskAndFlipsTheShiftSign) {
    ASSERT_TRUE(BeginEdit(list, 2));
    auto in = Input("two", EditorFrequencyText(list.MemArray[2].Frequency));
    EXPECT_EQ(in.frequencyText, "09.580000");
    // An entry being edited sits at its own frequency, so a duplicate question here could name the
    // entry itself. The verdict is therefore Write even with the option on.
    in.checkForDup = true;
    in.pbtSign = EditorPbtSign("LSB");
    in.pbShiftText = "250";
    EXPECT_EQ(CheckEditorOk(list, in).verdict, EditorVerdict::Write);
    ASSERT_EQ(CommitEditor(list, in), 2);
    // The box holds the shift without the mode's sign: 250 typed in LSB, where the sign is -1, is
    // stored as -250.
    EXPECT_EQ(list.MemArray[2].PBShift, -250);
    EXPECT_EQ(list.MemCount(), 2);
}

// The box shows the shift times the sign of the receiver's mode, which is 0 in AM: an OK without
// a change to the box must not store that 0 over the entry's shift.
TEST_F(EditorTest, AnUnchangedShiftBoxKeepsTheEntrysShift) {
    list.MemArray[2].PBShift = -400;
    ASSERT_TRUE(BeginEdit(list, 2));
    auto in = Input("two", "9.58");
    in.pbtSign = EditorPbtSign("AM");
    in.pbShiftText = "0";
    // With this flag off, commit ignores the box and its sign, so -400 stays although 0 * 0 would
    // give 0.
    in.pbShiftEdited = false;
    ASSERT_EQ(CommitEditor(list, in), 2);
    EXPECT_EQ(list.MemArray[2].PBShift, -400);

    // The commit above ended the first session, so the entry can be opened again. This time the
    // box counts as edited and 150 * 1 replaces -400.
    ASSERT_TRUE(BeginEdit(list, 2));
    in.pbtSign = EditorPbtSign("USB");
    in.pbShiftText = "150";
    in.pbShiftEdited = true;
    CommitEditor(list, in);
    EXPECT_EQ(list.MemArray[2].PBShift, 150);
}

TEST_F(EditorTest, RefusesWhatCouldNotBeStored) {
    BeginAdd(list);
    EXPECT_EQ(CheckEditorOk(list, Input("", "9.58")).verdict, EditorVerdict::NoName);
    EXPECT_EQ(CheckEditorOk(list, Input("", "9.58")).message, "No Name Entered");
    // Texts stand between double quotes in the frequency file, so a quote inside a name is refused
    // here.
    EXPECT_EQ(CheckEditorOk(list, Input("Radio \"X\"", "9.58")).verdict, EditorVerdict::BadText);
    auto in = Input("ok", "9.58");
    in.notes = QString::fromUtf8("\u0420\u0430\u0434\u0438\u043e");  // not in the file's character set
    EXPECT_EQ(CheckEditorOk(list, in).verdict, EditorVerdict::BadText);
    EXPECT_EQ(CheckEditorOk(list, Input("ok", "abc")).verdict, EditorVerdict::BadFrequency);
    EXPECT_EQ(CheckEditorOk(list, Input("ok", "31")).verdict, EditorVerdict::BadFrequency);
    // The range is the one in use, and the message names it.
    in = Input("ok", "26");
    // 26 would pass under the usual upper limit of 30, so the refusal comes from the range set in
    // the input.
    in.range = {0.5, 25};
    const EditorCheck outside = CheckEditorOk(list, in);
    EXPECT_EQ(outside.verdict, EditorVerdict::BadFrequency);
    EXPECT_EQ(outside.message, "The frequency must lie between 0.5 and 25 MHz.");
    // Two entries plus the reserved slot: none of the refused checks wrote anything or closed the
    // session.
    EXPECT_EQ(list.MemCount(), 3);
    EXPECT_TRUE(IsStorableText(QString::fromUtf8("D\u00e9j\u00e0 vu, it's")));
}

}  // namespace
