#include "database/mem_list.h"

#include "db_fixture.h"

#include <gtest/gtest.h>

#include "support/qt_print.h"

namespace {

struct OnAirCase {
    const char* name;
    const char* start;
    const char* end;
    const char* now;
    bool onAir;
};

class OnAir : public ::testing::TestWithParam<OnAirCase> {};

TEST_P(OnAir, FollowsTheMidnightRule) {
    const auto& c = GetParam();
    EXPECT_EQ(IsOnAir(c.start, c.end, c.now), c.onAir);
}

INSTANTIATE_TEST_SUITE_P(Windows, OnAir,
                         ::testing::Values(OnAirCase{"PastMidnightLateEvening", "2200", "0200", "2330", true},
                                           OnAirCase{"PastMidnightSmallHours", "2200", "0200", "0100", true},
                                           OnAirCase{"PastMidnightAtEnd", "2200", "0200", "0200", false},
                                           OnAirCase{"PastMidnightNoon", "2200", "0200", "1200", false},
                                           OnAirCase{"PastMidnightAtStart", "2200", "0200", "2200", true},
                                           OnAirCase{"SameStartAndEnd", "0600", "0600", "0600", false},
                                           OnAirCase{"SameStartAndEndLater", "0600", "0600", "1800", false},
                                           OnAirCase{"AllDay", "0000", "2400", "2359", true},
                                           OnAirCase{"AllDayMidnight", "0000", "2400", "0000", true},
                                           OnAirCase{"DayWindowInside", "1200", "1300", "1259", true},
                                           OnAirCase{"DayWindowAtEnd", "1200", "1300", "1300", false},
                                           OnAirCase{"DayWindowBefore", "1200", "1300", "1159", false},
                                           OnAirCase{"UntilMidnight", "2200", "2400", "2359", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MemListLine, PadsAndCutsTheColumns) {
    MemEntry e = Station("Radio Havana Cuba Intl", 9.58, "2200", "0200");
    e.Location = "Havana, Cuba";
    e.Language = "Spanish";
    EXPECT_EQ(MemListLine(e), "Radio Havana Cub 09.580000 Havana, Cu Spanish  2200 0200");
    EXPECT_EQ(MemListLine(Station("R", 15.1234567)), "R                15.123457" + QString(21, u' ') + "0000 2400");
}

TEST(FillMemList, ShowsEntriesInArrayOrderFilteredAndSearched) {
    FrequencyList list = ListOf({Station("Night One", 6.0, "2200", "0200"), Station("Day", 9.0, "1000", "1400"),
                                 Station("Night Two", 7.0, "2300", "0100"), Station("Always", 5.0)});
    list.MemArray[2].Notes = "NIGHTLY news";

    auto rows = FillMemList(list, {});
    EXPECT_EQ(rows.entryNumbers, (QList<int>{1, 2, 3, 4}));
    EXPECT_EQ(rows.lines.size(), 4);

    rows = FillMemList(list, {true, "2330", ""});
    EXPECT_EQ(rows.entryNumbers, (QList<int>{1, 3, 4}));

    rows = FillMemList(list, {false, "", "night"});  // name or notes, either case
    EXPECT_EQ(rows.entryNumbers, (QList<int>{1, 2, 3}));

    rows = FillMemList(list, {true, "2330", "night"});
    EXPECT_EQ(rows.entryNumbers, (QList<int>{1, 3}));

    rows = FillMemList(list, {true, "1200", "night"});  // only the notes of the day station match
    EXPECT_EQ(rows.entryNumbers, QList<int>{2});

    rows = FillMemList(list, {true, "1500", "night"});
    EXPECT_TRUE(rows.entryNumbers.isEmpty());

    list.MemArray.emplace_back();  // an editor's reserved slot is never a line
    list.EditorIndex = 5;
    list.EditorAdding = true;
    EXPECT_EQ(FillMemList(list, {}).entryNumbers.size(), 4);
}

TEST(StationNameAt, MatchesToTheHertzTheLastEntryAndNoReservedSlot) {
    FrequencyList list = ListOf({Station("First", 9.58), Station("Second", 9.58), Station("Other", 6.0)});
    EXPECT_EQ(StationNameAt(list, 9.58), "Second");
    EXPECT_EQ(StationNameAt(list, 9.5 + 0.08), "Second");  // the rounding of tuning steps
    EXPECT_EQ(StationNameAt(list, 9.581), "");
    list.EditorIndex = 2;
    list.EditorAdding = true;
    EXPECT_EQ(StationNameAt(list, 9.58), "First");
}

TEST(ListButtons, OnAirFilterKeepsAddAndDelOff) {
    const auto on = EnabledListButtons(true);
    EXPECT_FALSE(on.add);
    EXPECT_FALSE(on.del);
    EXPECT_TRUE(on.edit && on.sort);
    const auto off = EnabledListButtons(false);
    EXPECT_TRUE(off.add && off.edit && off.del && off.sort);
}

TEST(ListChanges, DeleteAndStoreRespectTheEditorsHold) {
    FrequencyList list = ListOf({Station("a", 6.0), Station("b", 7.0), Station("c", 8.0)});
    ASSERT_TRUE(DeleteEntry(list, 2));
    EXPECT_EQ(list.MemCount(), 2);
    EXPECT_EQ(list.MemArray[2].Name, "c");
    EXPECT_FALSE(DeleteEntry(list, 0));
    EXPECT_FALSE(DeleteEntry(list, 3));

    list.EditorIndex = 2;
    EXPECT_FALSE(DeleteEntry(list, 1));
    EXPECT_FALSE(StoreReceiverState(list, 1, {}));
    EXPECT_EQ(list.MemCount(), 2);
    list.EditorIndex = 0;

    list.MemArray[1].Location = "here";
    ReceiverSnapshot rx{14.2, "USB", 16, 3, 100, -300, 1500, 12.6};
    ASSERT_TRUE(StoreReceiverState(list, 1, rx));
    const MemEntry& e = list.MemArray[1];
    EXPECT_EQ(e.Name, "a");
    EXPECT_EQ(e.Location, "here");
    EXPECT_EQ(e.Start, "0000");
    EXPECT_EQ(e.Frequency, 14.2);
    EXPECT_EQ(e.Mode, "USB");
    EXPECT_EQ(e.Filter, 2100);
    EXPECT_EQ(e.AGC, 3);
    EXPECT_EQ(e.PBShift, -300);
    EXPECT_EQ(e.Offset, 1500);
    EXPECT_EQ(e.Squelch, 13);

    const auto t = TuningFor(e);
    EXPECT_EQ(t.filterNumber, 16);
    EXPECT_EQ(t.filterWidth, 2100);
    EXPECT_EQ(t.mode, "USB");
}

TEST(ListChanges, AppendStopsAtTheListsCapacity) {
    FrequencyList list;
    list.MemArray.resize(kMaxMemCount - 1);  // 32765 entries
    std::vector<MemEntry> more(5, Station("x", 9.0));
    EXPECT_EQ(AppendEntries(list, more), 3);
    EXPECT_EQ(list.MemCount(), kMaxMemCount);
}

}  // namespace
