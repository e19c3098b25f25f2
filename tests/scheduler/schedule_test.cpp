/*
 * Checks the schedule's file format, its sorting, the reading of start texts and the arming, below
 * the level of the editor. The file tests save a table or write raw bytes, load them and compare
 * slot by slot; a line that cannot be read must leave its slot empty without harming its
 * neighbours. The others follow a start from typed text to a local day number, into start order,
 * and from slot 1 into the arming state.
 */
#include "core/receiver_state.h"
#include "core/text_format.h"
#include "scheduler/schedule.h"
#include "support/fake_clock.h"
#include "support/file_size_limit.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "support/qt_print.h"
#include "tests/support/test_stores.h"

namespace {
// What a default slot is written as; note that its UTC flag is true.
const QByteArray kEmptyLine = "0,\"\",\"\",0,#TRUE#,0\r\n";
// The day number is 8:30 for a text of 14:30 UTC, as at zone -6. Loading must return the number as
// written, whatever the zone.
const QByteArray kExampleLine = "7.1,\"7.1,USB,2100,2,100,0,0,0\",\"6/22/2000 14:30\",36699.35417,#TRUE#,3600\r\n";

// The same entry as kExampleLine, with the members in the order of the line's fields; change the
// two together.
ScheduleSlot ExampleSlot() { return {7.1, "7.1,USB,2100,2,100,0,0,0", "6/22/2000 14:30", 36699.35417, true, 3600}; }

// Days and frequencies are compared exactly, so the decimals in the file must read back to the
// very same double.
void ExpectSameSlot(const ScheduleSlot& a, const ScheduleSlot& b, int slot) {
    EXPECT_EQ(a.FreqMHz, b.FreqMHz) << slot;
    EXPECT_EQ(a.VfoText, b.VfoText) << slot;
    EXPECT_EQ(a.StartText, b.StartText) << slot;
    EXPECT_EQ(a.StartDay, b.StartDay) << slot;
    EXPECT_EQ(a.IsUTC, b.IsUTC) << slot;
    EXPECT_EQ(a.RecordSeconds, b.RecordSeconds) << slot;
}

class ScheduleFileTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path() const { return QDir(dir.path()).filePath("Schedule.Dat"); }
    QByteArray ReadFile() {
        QFile f(path());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Returns void because gtest's ASSERT macros can only be used in a function that does.
    void WriteFile(const QByteArray& bytes) {
        QFile f(path());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
};

TEST_F(ScheduleFileTest, WritesTheExampleLinesByteForByteAndReadsThemBack) {
    ScheduleTable table;
    table[1] = ExampleSlot();
    ASSERT_TRUE(SaveSchedule(dir.path(), table));
    // Slots count from 1, so the example is the first line and 63 blank ones fill the file up to
    // 64.
    EXPECT_EQ(ReadFile(), kExampleLine + kEmptyLine.repeated(63));

    ScheduleTable back;
    LoadSchedule(dir.path(), back);
    for (int s = 1; s <= 64; ++s) ExpectSameSlot(back[s], table[s], s);
}

TEST_F(ScheduleFileTest, EmptyTableRoundTrips) {
    ASSERT_TRUE(SaveSchedule(dir.path(), ScheduleTable{}));
    EXPECT_EQ(ReadFile(), kEmptyLine.repeated(64));
    ScheduleTable back;
    // Filled beforehand, to show that loading clears a slot whose line is blank.
    back[7] = ExampleSlot();
    LoadSchedule(dir.path(), back);
    for (int s = 1; s <= 64; ++s) ExpectSameSlot(back[s], ScheduleSlot{}, s);
}

TEST_F(ScheduleFileTest, QuoteInATextBecomesAnApostrophe) {
    ScheduleTable table;
    table[1] = ExampleSlot();
    // A double quote ends a text in the file, so one inside a text would cut the field short. The
    // record length is checked below because it is the last field and would go wrong if the fields
    // shifted.
    table[1].VfoText = "7.1,\"USB\"";
    ASSERT_TRUE(SaveSchedule(dir.path(), table));
    ScheduleTable back;
    LoadSchedule(dir.path(), back);
    EXPECT_EQ(back[1].VfoText, "7.1,'USB'");
    EXPECT_EQ(back[1].RecordSeconds, 3600);
}

TEST_F(ScheduleFileTest, ABadLineCostsOnlyItsOwnEntry) {
    QByteArray bytes = kExampleLine.repeated(64);
    const int second = kExampleLine.size();
    // "#FALSE" lacks its closing mark but is as long as "#TRUE#", so exactly the second line is
    // replaced. The copy is needed because replace changes the array it is called on.
    bytes.replace(second, kExampleLine.size(), QByteArray(kExampleLine).replace("#TRUE#", "#FALSE"));
    WriteFile(bytes);
    ScheduleTable table;
    const QString notice = LoadSchedule(dir.path(), table);
    // Slot 2 stays empty and the third line still goes to slot 3: a bad line keeps its place.
    for (int s = 1; s <= 64; ++s)
        if (s == 2)
            EXPECT_EQ(table[s].StartText, "");
        else
            ExpectSameSlot(table[s], ExampleSlot(), s);
    EXPECT_TRUE(notice.contains("Schedule.Dat.damaged")) << notice.toStdString();
    // The copy holds the whole file as it was found, not just the bad line, so the lost entry can
    // still be looked up.
    QFile copy(path() + ".damaged");
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), bytes);
}

TEST_F(ScheduleFileTest, LinesPastTheSlotsAreToldAndKeptInTheCopy) {
    // One line more than there are slots.
    const QByteArray bytes = kExampleLine.repeated(65);
    WriteFile(bytes);
    ScheduleTable table;
    const QString notice = LoadSchedule(dir.path(), table);
    ExpectSameSlot(table[64], ExampleSlot(), 64);
    EXPECT_TRUE(notice.contains("1 line(s)")) << notice.toStdString();
    EXPECT_TRUE(notice.contains("past its 64 slots")) << notice.toStdString();
    QFile copy(path() + ".damaged");
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), bytes);
}

TEST_F(ScheduleFileTest, FullDiskKeepsTheOldFileWhole) {
    ScheduleTable table;
    // A full table takes 64 lines of 74 bytes, 4736 in all, so the limit of 1024 below is reached
    // partway through the save.
    for (int s = 1; s <= 64; ++s) table[s] = ExampleSlot();
    ASSERT_TRUE(SaveSchedule(dir.path(), table));
    const QByteArray old = ReadFile();
    // Makes the new contents differ from the old; otherwise an overwritten file could pass for an
    // untouched one.
    table[64].RecordSeconds = 60;
    QString error;
    {
        // The limit object lives only inside this block, and the old file is read back after it.
        FileSizeLimit full(1024);
        ASSERT_TRUE(full.active());
        EXPECT_FALSE(SaveSchedule(dir.path(), table, &error));
    }
    EXPECT_EQ(ReadFile(), old);
    EXPECT_TRUE(error.contains("Schedule.Dat")) << error.toStdString();
}

// The first slotsRead slots must hold the example entry and the rest must be empty.
struct DamagedCase {
    const char* name;
    QByteArray bytes;
    int slotsRead;
};

// ScheduleFileTest already derives from gtest's Test, so the parameter comes from the bare
// interface; TestWithParam would bring in a second Test base.
class DamagedScheduleFile : public ScheduleFileTest, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedScheduleFile, ReadsWhatIsReadableAndLeavesTheRestEmpty) {
    WriteFile(GetParam().bytes);
    ScheduleTable table;
    LoadSchedule(dir.path(), table);
    for (int s = 1; s <= 64; ++s) {
        if (s <= GetParam().slotsRead) {
            ExpectSameSlot(table[s], ExampleSlot(), s);
        } else {
            EXPECT_EQ(table[s].StartDay, 0) << s;
            EXPECT_EQ(table[s].VfoText, "") << s;
        }
    }
}

// Lines past slot 64 are ignored. CutShort ends inside the start text, after 40 of 74 bytes. In
// the last case two blank lines stand between the entries and take no slot, so the second entry
// lands in slot 2, even with no line end after it.
INSTANTIATE_TEST_SUITE_P(
    Scheduler, DamagedScheduleFile,
    ::testing::Values(DamagedCase{"Empty", QByteArray(), 0}, DamagedCase{"Short", kExampleLine.repeated(3), 3},
                      DamagedCase{"OverLong", kExampleLine.repeated(80), 64},
                      DamagedCase{"BadNumber", kExampleLine.repeated(2) + "x7.1" + kExampleLine.mid(3), 2},
                      DamagedCase{"BadBoolean", kExampleLine + QByteArray(kExampleLine).replace("#TRUE#", "#YES#"), 1},
                      DamagedCase{"MissingFields", kExampleLine + "7.1,\"7.1,USB\"\r\n", 1},
                      DamagedCase{"CutShort", kExampleLine + kExampleLine.left(40), 1},
                      DamagedCase{"LineFeedsAndBlankLines",
                                  QByteArray(kExampleLine).replace("\r\n", "\n") + "\n\n" +
                                      QByteArray(kExampleLine).replace("\r\n", ""),
                                  2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ScheduleSort, OrdersByStartAndDropsWhatHasPassed) {
    struct Case {
        double now;
        std::vector<double> expected;
    };
    // At 36750 the start at 36700.25 has passed and 36800.5 moves up to slot 1; at 36900 nothing
    // is left.
    for (const Case& c : {Case{36650, {36700.25, 36800.5}}, Case{36750, {36800.5}}, Case{36900, {}}}) {
        ScheduleTable table;
        const double starts[] = {0, 36800.5, 36700.25};
        // The first entry has a frequency and texts but start 0, so it must go as well. All three
        // have the UTC flag off, which shows below whether a freed slot was really reset.
        for (int i = 0; i < 3; ++i) table[i + 1] = {7.0 + i, "v", "t", starts[i], false, i};
        FakeClock clock(DateTimeFromDayNumber(c.now));
        SortSchedule(table, clock);
        for (int s = 1; s <= 64; ++s) {
            // Slots beyond the expected starts must be empty, which is start 0.
            const double want = s <= static_cast<int>(c.expected.size()) ? c.expected[s - 1] : 0;
            EXPECT_EQ(table[s].StartDay, want) << "now " << c.now << " slot " << s;
            if (want == 0) {
                EXPECT_TRUE(table[s].IsUTC);
                EXPECT_EQ(table[s].FreqMHz, 0);
            }
        }
    }
}

// An empty day means that the text must be refused.
struct StartTextCase {
    const char* name;
    const char* text;
    std::optional<double> day;
};

class StartText : public ::testing::TestWithParam<StartTextCase> {};

TEST_P(StartText, ReadsMonthFirstDatesAndRefusesAnythingElse) {
    const auto day = StartTextDayNumber(QString::fromLatin1(GetParam().text));
    // Must stop the test on a mismatch, since the expected day is dereferenced once a day was
    // read.
    ASSERT_EQ(day.has_value(), GetParam().day.has_value());
    if (day) {
        EXPECT_DOUBLE_EQ(*day, *GetParam().day);
    }
}

// 02:30:36 pm is 52236 of 86400 seconds, 0.60458, so seconds count. Spaces around the text and a
// missing space before pm are accepted. 12 AM is the start of the day and 12 PM its middle, while
// 13 with PM is refused.
INSTANTIATE_TEST_SUITE_P(Scheduler, StartText,
                         ::testing::Values(StartTextCase{"TwentyFourHour", "6/22/2000 14:30", 36699.60417},
                                           StartTextCase{"Afternoon", "6/22/2000 2:30 PM", 36699.60417},
                                           StartTextCase{"LowerCaseWithSeconds", " 06/22/2000 02:30:36pm ",
                                                         36699.60458},
                                           StartTextCase{"Midnight", "12/31/1999 12:00 AM", 36525},
                                           StartTextCase{"Noon", "12/31/1999 12:00 PM", 36525.5},
                                           StartTextCase{"DayFirst", "22/6/2000 14:30", std::nullopt},
                                           StartTextCase{"DateOnly", "6/22/2000", std::nullopt},
                                           StartTextCase{"ShortYear", "6/22/00 14:30", std::nullopt},
                                           StartTextCase{"IsoDate", "2000-06-22 14:30", std::nullopt},
                                           StartTextCase{"HourPastTwelvePM", "6/22/2000 13:00 PM", std::nullopt},
                                           StartTextCase{"NoSuchDay", "2/30/2000 10:00", std::nullopt},
                                           StartTextCase{"Hour24", "6/22/2000 24:00", std::nullopt},
                                           StartTextCase{"OneMinuteDigit", "6/22/2000 14:3", std::nullopt},
                                           StartTextCase{"Trailing", "6/22/2000 14:30 UTC", std::nullopt},
                                           StartTextCase{"Blank", "", std::nullopt}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ScheduleStart, UtcStartsMoveByTheTimeZone) {
    // 14:30 less 6 hours is 8:30, or 0.35417. Without the UTC flag the zone plays no part.
    EXPECT_DOUBLE_EQ(*ScheduleStartDay("6/22/2000 14:30", true, -6), 36699.35417);
    EXPECT_DOUBLE_EQ(*ScheduleStartDay("6/22/2000 14:30", false, -6), 36699.60417);
}

TEST(ScheduleArming, ArmsSlotOneOnly) {
    TestStores ctx;
    ctx.cfg.TimeZone = 2;
    ArmNextSchedule(ctx.Book());
    EXPECT_FALSE(ctx.arming.ScheduleArmed);

    // The stored day is 0, so arming has to work it out from the text and the zone, and write it
    // back to the slot.
    ctx.schedule[1] = {7.1, "7.1,USB,2100,2,100,0,0,0", "6/22/2000 10:00", 0, true, 0};
    ArmNextSchedule(ctx.Book());
    EXPECT_TRUE(ctx.arming.ScheduleArmed);
    EXPECT_DOUBLE_EQ(ctx.arming.NextSkedTime, 36699.5);  // 10:00 UTC is 12:00 local
    EXPECT_DOUBLE_EQ(ctx.schedule[1].StartDay, 36699.5);
    // In MHz the armed frequency is padded to two digits before the point.
    EXPECT_EQ(ctx.arming.NextSkedText, "07.100000");
    ctx.cfg.KHZ = true;
    ArmNextSchedule(ctx.Book());
    EXPECT_EQ(ctx.arming.NextSkedText, "7100.000");

    // The slot still holds a good day number from the last arming, yet a text that cannot be read
    // turns the schedule off.
    ctx.schedule[1].StartText = "sometime";
    ArmNextSchedule(ctx.Book());
    EXPECT_FALSE(ctx.arming.ScheduleArmed);

    // A good start with no frequency or settings is an empty entry. The flag is set by hand first,
    // so that the check sees it being cleared.
    ctx.schedule[1] = {0, "", "6/22/2000 10:00", 36699.5, true, 0};
    ctx.arming.ScheduleArmed = true;
    ArmNextSchedule(ctx.Book());
    EXPECT_FALSE(ctx.arming.ScheduleArmed);
}
}  // namespace
