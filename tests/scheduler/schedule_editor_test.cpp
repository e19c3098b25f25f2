/*
 * Puts typed start times through the schedule editor's functions and checks the slot table, the
 * arming state and Schedule.Dat afterwards. Accept refuses text that is empty, unreadable or
 * already past. Otherwise it stores the entry, leaves the table in start order, arms the earliest
 * and saves. Delete, DeletePending and FireSchedule take an entry out and arm the one that
 * follows. The calls in a test share one set of stores, one temporary folder and one clock, so
 * each step builds on the last.
 */
#include "core/receiver_state.h"
#include "core/text_format.h"
#include "scheduler/schedule_editor.h"
#include "support/fake_clock.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "support/qt_print.h"
#include "tests/support/test_stores.h"

namespace {
// The first field is the frequency in MHz: Accept puts 9.58 in FreqMHz, and the arming text shows
// it as 9580.000.
const QString kVfo = QStringLiteral("9.58,AM,4800,2,100,0,0,0");

// The stores save into the temporary folder, so a test can read the file back. With KHZ set, armed
// frequencies are shown in kHz.
struct Editor : ::testing::Test {
    Editor() {
        ctx.programFolder = dir.path();
        ctx.cfg.KHZ = true;
    }
    // A file that cannot be opened also gives empty bytes, so an empty result covers the case
    // where nothing was ever saved.
    QByteArray FileBytes() const {
        QFile f(QDir(dir.path()).filePath("Schedule.Dat"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QTemporaryDir dir;
    TestStores ctx;
    // Two days before most of the starts below. They must stay later than this, because Accept
    // refuses a start that has passed.
    FakeClock clock{QDateTime(QDate(2000, 6, 20), QTime(8, 0, 0))};
};

TEST_F(Editor, EmptyOrInvalidTextStoresNothing) {
    auto out = Accept(ctx.Book(), clock, 3, "", true, kVfo);
    EXPECT_EQ(out.result, AcceptOutcome::Result::EmptyText);
    EXPECT_EQ(out.Selection, 3);
    // A word, a day-first date (there is no month 22) and a date without a time.
    for (const char* text : {"tomorrow", "22/6/2000 14:30", "6/22/2000"}) {
        out = Accept(ctx.Book(), clock, 3, text, true, kVfo);
        EXPECT_EQ(out.result, AcceptOutcome::Result::InvalidText) << text;
        EXPECT_EQ(out.Selection, 3);
    }
    EXPECT_EQ(ctx.schedule[3].VfoText, "");
    EXPECT_FALSE(ctx.arming.ScheduleArmed);
    EXPECT_TRUE(FileBytes().isEmpty());
    EXPECT_EQ(NoDateMessage(), "No Date/Time Selected!\nDouble-Click on Text box and Enter Date/Time");
}

TEST_F(Editor, TwelveHourTimeClearsUtcAndIsStoredAsLocal) {
    ctx.cfg.TimeZone = -6;
    // UTC is passed as true, but "pm" makes the time local and clears it. The zone of -6 would
    // show a wrong shift: 8:30 instead of 14:30.
    const auto out = Accept(ctx.Book(), clock, 1, "6/22/2000 2:30 pm", true, kVfo);
    ASSERT_EQ(out.result, AcceptOutcome::Result::Stored);
    EXPECT_FALSE(out.ZuluCheck);
    EXPECT_EQ(out.TimeText, "6/22/2000 2:30 PM");
    EXPECT_EQ(out.Selection, 2);
    const ScheduleSlot& s = ctx.schedule[1];
    EXPECT_FALSE(s.IsUTC);
    EXPECT_EQ(s.StartText, "6/22/2000 2:30 PM");
    // 14:30 is 870 of 1440 minutes, 0.604166..., kept to five decimals. The unrounded day would
    // fail this comparison.
    EXPECT_DOUBLE_EQ(s.StartDay, 36699.60417);
    EXPECT_DOUBLE_EQ(s.FreqMHz, 9.58);
    EXPECT_EQ(s.VfoText, kVfo);
    EXPECT_TRUE(ctx.arming.ScheduleArmed);
    EXPECT_EQ(ctx.arming.NextSkedText, "9580.000");
}

TEST_F(Editor, UtcTimeMovesByTheTimeZone) {
    ctx.cfg.TimeZone = -6;
    const auto out = Accept(ctx.Book(), clock, 1, "6/22/2000 14:30", true, kVfo);
    ASSERT_EQ(out.result, AcceptOutcome::Result::Stored);
    EXPECT_TRUE(out.ZuluCheck);
    EXPECT_TRUE(ctx.schedule[1].IsUTC);
    // 14:30 UTC at -6 is 8:30 local, 510 of 1440 minutes, or 0.35417.
    EXPECT_DOUBLE_EQ(ctx.schedule[1].StartDay, 36699.35417);
    EXPECT_DOUBLE_EQ(ctx.arming.NextSkedTime, 36699.35417);
}

TEST_F(Editor, EntriesAcceptedOutOfOrderEndInStartOrderAndAreOnDiskAtOnce) {
    // The later start goes in first, so the second Accept has to move it from slot 1 to slot 2.
    Accept(ctx.Book(), clock, 1, "6/23/2000 10:00", false, "7.1,USB,2100,2,100,0,0,0");
    Accept(ctx.Book(), clock, 2, "6/22/2000 10:00", false, kVfo);
    EXPECT_EQ(ctx.schedule[1].StartText, "6/22/2000 10:00");
    EXPECT_EQ(ctx.schedule[2].StartText, "6/23/2000 10:00");
    EXPECT_DOUBLE_EQ(ctx.arming.NextSkedTime, ctx.schedule[1].StartDay);
    // Two hours before the first entry (8:00 on the 22nd is 50 hours before it).
    const double now = DayNumber(QDateTime(QDate(2000, 6, 22), QTime(8, 0, 0)));
    // The stored 36699.41667 lies about 0.3 s after 10:00, and that rounding must not show in the
    // countdown.
    EXPECT_EQ(CountdownText(ctx.arming, now), "9580.000 in 02:00:00");

    // What a restart after a crash finds: both entries.
    ScheduleTable reloaded;
    LoadSchedule(dir.path(), reloaded);
    EXPECT_EQ(reloaded[1].VfoText, kVfo);
    EXPECT_EQ(reloaded[2].VfoText, "7.1,USB,2100,2,100,0,0,0");
    // The fields are frequency, receiver settings, start text, start day, UTC flag and record
    // seconds. Only the two texts are quoted, since the settings contain commas themselves.
    EXPECT_TRUE(
        FileBytes().startsWith("9.58,\"9.58,AM,4800,2,100,0,0,0\",\"6/22/2000 10:00\",36699.41667,#FALSE#,0\r\n"));
}

// A start that has passed is refused before anything is stored: the slot, the selector, the
// arming and the file stay as they were. Now is 8:00 on the 20th; a UTC start moves by the zone.
TEST_F(Editor, AStartThatHasPassedIsRefusedAndNothingChanges) {
    ctx.cfg.TimeZone = 3;
    // An entry already armed and on disk, so that a refused start has something it could disturb.
    Accept(ctx.Book(), clock, 1, "6/22/2000 10:00", false, "7.1,USB,2100,2,100,0,0,0");
    const QByteArray file = FileBytes();
    const double armed = ctx.arming.NextSkedTime;
    struct Case {
        const char* text;
        bool utc;
        AcceptOutcome::Result result;
    };
    // The refused cases come first, because a stored one changes the file and the arming they are
    // compared with. "7:59 AM" is past although UTC is ticked: AM makes it local, while a shift by
    // 3 hours would give 10:59 and let it through.
    for (const Case& c : {Case{"6/19/2000 10:00", false, AcceptOutcome::Result::PastStart},
                          Case{"6/20/2000 8:00", false, AcceptOutcome::Result::PastStart},  // now itself
                          Case{"6/20/2000 7:59 AM", true, AcceptOutcome::Result::PastStart},
                          Case{"6/20/2000 4:00", true, AcceptOutcome::Result::PastStart},  // 7:00 here
                          Case{"6/20/2000 5:30", true, AcceptOutcome::Result::Stored},     // 8:30 here
                          Case{"6/20/2000 8:01", false, AcceptOutcome::Result::Stored}}) {
        SCOPED_TRACE(c.text);
        const auto out = Accept(ctx.Book(), clock, 5, c.text, c.utc, kVfo);
        EXPECT_EQ(out.result, c.result);
        if (c.result == AcceptOutcome::Result::Stored) continue;
        EXPECT_EQ(out.Selection, 5) << "the selector stays on the slot";
        EXPECT_EQ(out.TimeText, c.text) << "the text is kept as typed";
        // Slot 1 holds the entry from the setup. The others are all checked, as a sort could have
        // moved a wrongly stored entry out of slot 5.
        for (int i = 1; i <= kScheduleSlots; ++i)
            if (i != 1) {
                EXPECT_TRUE(ctx.schedule[i].VfoText.isEmpty()) << i;
            }
        EXPECT_EQ(FileBytes(), file);
        EXPECT_DOUBLE_EQ(ctx.arming.NextSkedTime, armed);
    }
    // The space typed after the time is not doubled in the message.
    EXPECT_EQ(PastStartMessage("6/19/2000 10:00 "),
              "The start 6/19/2000 10:00 has already passed!\nEnter a later Date/Time");
}

TEST_F(Editor, RecordLengthShowsHoursMinutesSeconds) {
    struct Case {
        int32_t seconds;
        std::array<QString, 3> texts;
    };
    // 86399 is 23 × 3600 + 59 × 60 + 59, the last second of a day. A negative length shows as
    // zero.
    for (const Case& c : {Case{90, {"00", "01", "30"}}, Case{60, {"00", "01", "00"}}, Case{0, {"00", "00", "00"}},
                          Case{-5, {"00", "00", "00"}}, Case{86399, {"23", "59", "59"}}}) {
        ctx.schedule[4].RecordSeconds = c.seconds;
        const SkedBoxes boxes = FillBoxes(ctx.Book(), 4);
        EXPECT_EQ(boxes.RecTimeText, c.texts) << c.seconds;
        // The scroll positions carry the same three numbers as the texts, so the two cannot
        // disagree in the window.
        for (int i = 0; i < 3; ++i) EXPECT_EQ(boxes.RecTimeScroll[i], c.texts[i].toInt()) << c.seconds;
    }
    // Hours, minutes and seconds after the slot: 3600 + 120 + 3 = 3723.
    EXPECT_TRUE(SetRecordLength(ctx.Book(), 4, 1, 2, 3));
    EXPECT_EQ(ctx.schedule[4].RecordSeconds, 3723);
    // On disk at once, as Accept and Delete are: a crash does not lose it.
    ScheduleTable reloaded;
    LoadSchedule(dir.path(), reloaded);
    EXPECT_EQ(reloaded[4].RecordSeconds, 3723);
    EXPECT_EQ(FillBoxes(ctx.Book(), 4).SkedSelectText, "4");
}

TEST_F(Editor, FrequencyBoxFormats) {
    EXPECT_EQ(SkedFreqText(7.1, true), "7100.000");
    EXPECT_EQ(SkedFreqText(7.1, false), "7.100000");
    EXPECT_EQ(SkedFreqText(0, true), "0.000");
}

TEST_F(Editor, DeletingTheOnlyEntryTurnsTheScheduleOff) {
    Accept(ctx.Book(), clock, 1, "6/22/2000 10:00", false, kVfo);
    ASSERT_TRUE(ctx.arming.ScheduleArmed);
    const auto out = Delete(ctx.Book(), clock, 1);
    EXPECT_FALSE(out.Armed);
    EXPECT_TRUE(out.Saved);
    EXPECT_FALSE(ctx.arming.ScheduleArmed);
    EXPECT_EQ(ScheduleOffText(), "Schedule is Off ");
    // The file keeps its 64 lines when the schedule is empty; a deleted slot is written as a blank
    // entry, whose UTC flag is true.
    EXPECT_EQ(FileBytes(), QByteArray("0,\"\",\"\",0,#TRUE#,0\r\n").repeated(64));
}

TEST_F(Editor, DeletingThePendingEntryArmsTheNext) {
    Accept(ctx.Book(), clock, 1, "6/22/2000 10:00", false, kVfo);
    Accept(ctx.Book(), clock, 2, "6/23/2000 10:00", false, "7.1,USB,2100,2,100,0,0,0");
    // No slot is named: the pending entry is the one in slot 1. The later entry then moves up, so
    // a second call deletes that one.
    auto out = DeletePending(ctx.Book(), clock);
    EXPECT_TRUE(out.Armed);
    EXPECT_EQ(ctx.arming.NextSkedText, "7100.000");
    out = DeletePending(ctx.Book(), clock);
    EXPECT_FALSE(out.Armed);
    EXPECT_EQ(ctx.arming.NextSkedText, "");
}

TEST_F(Editor, ArmingAtStartUsesTheStoredStart) {
    EXPECT_FALSE(ScheduleRemains(ctx.Book()));
    // The stored day is noon while the text says 10:00. Arming at start takes the day number as it
    // stands.
    ctx.schedule[1] = {9.58, kVfo, "6/22/2000 10:00", 36699.5, true, 0};
    ASSERT_TRUE(ScheduleRemains(ctx.Book()));
    ArmAtStart(ctx.Book());
    EXPECT_TRUE(ctx.arming.ScheduleArmed);
    EXPECT_DOUBLE_EQ(ctx.arming.NextSkedTime, 36699.5);
    EXPECT_EQ(ctx.arming.NextSkedText, "9580.000");
}

TEST_F(Editor, FiringAppliesTheEntryAsksForTheRecordingAndArmsTheNext) {
    Accept(ctx.Book(), clock, 1, "6/22/2000 10:00", false, kVfo);
    // Set before the second entry is accepted, so the length must stay with its entry through that
    // sort. The second entry keeps length 0 and asks for no recording.
    SetRecordLength(ctx.Book(), 1, 0, 1, 0);
    Accept(ctx.Book(), clock, 2, "6/22/2000 11:00", false, "7.1,USB,2100,2,100,0,0,0");
    ctx.arming.SkedFormOpen = true;

    // One second past the start, so the entry is due.
    clock.now = QDateTime(QDate(2000, 6, 22), QTime(10, 0, 1));
    ASSERT_TRUE(ScheduleDue(ctx.arming, DayNumber(clock.now)));
    auto fired = FireSchedule(ctx.Book(), clock);
    EXPECT_EQ(fired.VfoText, kVfo);
    EXPECT_TRUE(fired.Record);
    EXPECT_EQ(fired.RecordSeconds, 60);
    EXPECT_TRUE(fired.RefillWindow);
    EXPECT_TRUE(ctx.arming.AutoRecordPending);
    EXPECT_EQ(ctx.arming.AutoRecordSeconds, 60);
    // The next entry is slot 1 at once: the open window shows it.
    EXPECT_EQ(FillBoxes(ctx.Book(), 1).TimeText, "6/22/2000 11:00");
    EXPECT_TRUE(ctx.arming.ScheduleArmed);
    EXPECT_EQ(ctx.arming.NextSkedText, "7100.000");
    // The armed start is now 11:00, nearly an hour away, so the same tick cannot fire twice.
    EXPECT_FALSE(ScheduleDue(ctx.arming, DayNumber(clock.now)));

    ctx.arming.SkedFormOpen = false;
    clock.now = QDateTime(QDate(2000, 6, 22), QTime(11, 0, 1));
    fired = FireSchedule(ctx.Book(), clock);
    EXPECT_FALSE(fired.Record);
    EXPECT_FALSE(fired.RefillWindow);
    // The first entry's recording (the wave window has not ended it) keeps its length: it still
    // stops after its minute instead of running on until the disk is full.
    EXPECT_TRUE(ctx.arming.AutoRecordPending);
    EXPECT_EQ(ctx.arming.AutoRecordSeconds, 60);
    EXPECT_FALSE(ctx.arming.ScheduleArmed);
    // The last entry has fired too, and slot 1 is blank again.
    EXPECT_EQ(ctx.schedule[1].StartDay, 0);
}
}  // namespace
