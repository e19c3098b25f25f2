/*
 * These tests pin the station list's behaviour as plain functions over a FrequencyList, with no
 * window involved: which entries are on the air, what a cell shows, which rows a filter leaves and
 * what an edit changes. Stations come from the fixture's Station and ListOf, and entries are
 * numbered from 1 because slot 0 of MemArray is not an entry. The on-air check feeds the row
 * filter, so a change to the time or day rules shows up in both groups. EditorIndex and
 * EditorAdding are state shared by the list, and they decide which slots count and whether changes
 * are allowed.
 */
#include "core/tables.h"
#include "database/mem_list.h"

#include "db_fixture.h"

#include <gtest/gtest.h>

#include "support/qt_print.h"

namespace {

// One broadcast window and one moment, all as four-digit texts. "2400" is a valid end and differs
// from "0000", since 0000 to 2400 means the whole day.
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

// The window includes its start and excludes its end: 1200 to 1300 is on at 1259 and off at 1300.
// An end below the start runs past midnight, so 2200 to 0200 is on at 2330 and at 0100 but off at
// 1200. Equal times make an empty window, never a full day.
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

// A mask of 0 means no limit on days. It results from notes without a readable day text and also
// from a text naming all seven days.
struct DaysCase {
    const char* name;
    const char* notes;
    int days;  // bit d for day d (1 Monday .. 7 Sunday)
};

class Days : public ::testing::TestWithParam<DaysCase> {};

TEST_P(Days, AreReadFromTheNotes) {
    const auto& c = GetParam();
    EXPECT_EQ(BroadcastDays(c.notes), c.days);
    // What is read writes back as a text that reads the same days.
    if (c.days != 0) {
        // Zero is left out of the round trip because it stands for several different notes. The
        // comparison is on the mask and not on the text, so DaysText is free to word the days
        // differently from the notes.
        EXPECT_EQ(BroadcastDays(DaysText(c.days)), c.days) << DaysText(c.days).toStdString();
    }
}

// Day d sets bit d, so bit 0 stays clear for days 1 to 7. Saturday and Sunday give 64 + 128 = 192,
// and a day listed twice changes nothing.
constexpr int Bits(std::initializer_list<int> days) {
    int b = 0;
    for (int d : days) b |= 1 << d;
    return b;
}

// A range may wrap round the week: Fr-Mo is days 5, 6, 7 and 1. One unknown day name voids the
// text, as in Xy-Fr, and both "Days" and the day names must stand as whole words, so neither
// "Holidays Mo" nor "Days Sample" limits anything.
INSTANTIATE_TEST_SUITE_P(Notes, Days,
                         ::testing::Values(DaysCase{"Weekdays", "Days Mo-Fr; Bauta", Bits({1, 2, 3, 4, 5})},
                                           DaysCase{"List", "relay, Days Sa,Su", Bits({6, 7})},
                                           DaysCase{"RunOverTheWeekEnd", "Days Fr-Mo", Bits({5, 6, 7, 1})},
                                           DaysCase{"Mixed", "Days Mo,We-Fr", Bits({1, 3, 4, 5})},
                                           DaysCase{"AllSevenIsEveryDay", "Days Mo-Su", 0},
                                           DaysCase{"None", "Bauta", 0}, DaysCase{"NotADay", "Days Xy-Fr", 0},
                                           DaysCase{"InsideAWord", "Days Sample", 0},
                                           DaysCase{"WordBefore", "Holidays Mo", 0}, DaysCase{"Empty", "", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(OnAirDays, AStationKeepsItsDaysAndAWindowPastMidnightItsStartDay) {
    MemEntry weekdays = Station("Weekdays", 6.0, "2200", "0200");
    weekdays.Notes = "Days Mo-Fr";
    // Friday 23:00 and the small hours of Saturday belong to Friday's broadcast.
    EXPECT_TRUE(IsOnAir(weekdays, "2300", 5));
    // At 0100 the window is in its part after midnight, so the day checked is the one before: 6
    // becomes 5, a Friday, which is in Mo-Fr.
    EXPECT_TRUE(IsOnAir(weekdays, "0100", 6));
    EXPECT_FALSE(IsOnAir(weekdays, "2300", 6));
    // Monday's small hours are Sunday's broadcast, which there is none of.
    EXPECT_FALSE(IsOnAir(weekdays, "0100", 1));
    // Tuesday at 0100 still counts as Monday's broadcast.
    EXPECT_TRUE(IsOnAir(weekdays, "0100", 2));
    EXPECT_FALSE(IsOnAir(weekdays, "1200", 3));  // the times still rule
    EXPECT_TRUE(IsOnAir(weekdays, "2300", 0));   // days unknown: the times alone

    // No times are given, so this station is limited by its day alone and no start day has to be
    // carried past midnight.
    MemEntry sundays = Station("Sundays", 9.0);
    sundays.Notes = "Days Su";
    EXPECT_TRUE(IsOnAir(sundays, "0000", 7));
    EXPECT_FALSE(IsOnAir(sundays, "2359", 6));

    FrequencyList list = ListOf({weekdays, sundays, Station("Always", 5.0)});
    // The last filter field is the day. On Saturday at 2330 the weekday station and the Sunday
    // station both drop out, which leaves entry 3. On Sunday entry 2 joins it, and on Thursday
    // entry 1 does.
    EXPECT_EQ(FillMemList(list, {true, "2330", "", 6}).entryNumbers, (QList<int>{3}));
    EXPECT_EQ(FillMemList(list, {true, "2330", "", 7}).entryNumbers, (QList<int>{2, 3}));
    EXPECT_EQ(FillMemList(list, {true, "2330", "", 4}).entryNumbers, (QList<int>{1, 3}));
}

// MHz has six decimals and kHz has three, so either unit resolves a single hertz. The search
// compares against these same digits, so a change of format here also changes what a search finds.
TEST(MemListCell, ShowsTextsWholeAndTheFrequencyInTheDisplaysUnit) {
    MemEntry e = Station("Radio Havana Cuba Intl", 9.58, "2200", "0200");
    e.Location = "Havana, Cuba";
    EXPECT_EQ(MemListCell(e, MemColumn::Name, false), "Radio Havana Cuba Intl");
    EXPECT_EQ(MemListCell(e, MemColumn::Location, false), "Havana, Cuba");
    EXPECT_EQ(MemListCell(e, MemColumn::Frequency, false), "9.580000");
    EXPECT_EQ(MemListCell(e, MemColumn::Frequency, true), "9580.000");
    // The seventh decimal is rounded, not cut off: 15.1234567 ends in 457, not 456.
    EXPECT_EQ(MemListCell(Station("R", 15.1234567), MemColumn::Frequency, false), "15.123457");
    EXPECT_EQ(MemListCell(Station("LW", 0.153), MemColumn::Frequency, true), "153.000");
    EXPECT_EQ(MemListCell(Station("LW", 0.153), MemColumn::Frequency, false), "0.153000");
    EXPECT_EQ(MemListCell(e, MemColumn::End, false), "0200");
}

// The numbers returned are positions in MemArray, not row numbers, so they keep their gaps when a
// filter drops entries. A caller can use them to index the list directly.
TEST(FillMemList, ShowsEntriesInArrayOrderFilteredAndSearched) {
    FrequencyList list = ListOf({Station("Night One", 6.0, "2200", "0200"), Station("Day", 9.0, "1000", "1400"),
                                 Station("Night Two", 7.0, "2300", "0100"), Station("Always", 5.0)});
    // Index 2 is the station named "Day", which can now match "night" through its notes only.
    list.MemArray[2].Notes = "NIGHTLY news";

    auto rows = FillMemList(list, {});
    EXPECT_EQ(rows.entryNumbers, (QList<int>{1, 2, 3, 4}));

    rows = FillMemList(list, {true, "2330", ""});
    EXPECT_EQ(rows.entryNumbers, (QList<int>{1, 3, 4}));

    rows = FillMemList(list, {false, "", "night"});  // name or notes, either case
    EXPECT_EQ(rows.entryNumbers, (QList<int>{1, 2, 3}));

    rows = FillMemList(list, {true, "2330", "night"});
    EXPECT_EQ(rows.entryNumbers, (QList<int>{1, 3}));

    rows = FillMemList(list, {true, "1200", "night"});  // only the notes of the day station match
    EXPECT_EQ(rows.entryNumbers, QList<int>{2});

    // At 1500 only "Always" is on the air, and it does not contain "night". Both conditions must
    // hold, so no row is left.
    rows = FillMemList(list, {true, "1500", "night"});
    EXPECT_TRUE(rows.entryNumbers.isEmpty());

    list.MemArray.emplace_back();  // an editor's reserved slot is never a line
    list.EditorIndex = 5;
    list.EditorAdding = true;
    EXPECT_EQ(FillMemList(list, {}).entryNumbers.size(), 4);
}

// Two bands share the name "160m" and meet at 1.84, so a search for that name has to cover both.
// BandCount is a separate field and must agree with the number of bands pushed.
BandTable SomeBands() {
    BandTable bands;
    bands.Bands.push_back({"31m", "SWBC 31 Meter Broadcast AM", 9.4, 9.9});
    bands.Bands.push_back({"160m", "Ham 160 Meter CW", 1.8, 1.84});
    bands.Bands.push_back({"160m", "Ham 160 Meter Phone LSB", 1.84, 2.0});
    bands.BandCount = 3;
    return bands;
}

TEST(FillMemList, SearchFindsFrequenciesAsShownAndLimitsToABand) {
    // Entries 3 and 6 sit on 6.0 MHz with digits or "Havana" in their names. They show whether a
    // match came from the text or the frequency: "31m havana" must drop entry 6, which has the
    // name but lies outside the band.
    FrequencyList list =
        ListOf({Station("Havana", 9.58), Station("Tirana", 9.585), Station("Room 9580", 6.0), Station("Top band", 1.83),
                Station("Phone", 1.9), Station("Havana 49", 6.0), Station("Low", 0.958)});
    const BandTable bands = SomeBands();
    struct Case {
        const char* search;
        bool khz;
        QList<int> rows;
    };
    const Case cases[] = {
        {"9580", true, {1, 3}},       // the frequency in kHz, and a name holding the digits
        {"958", true, {1, 2, 3, 7}},  // the start of 9580.000, 9585.000 and 958.000
        {"9.58", false, {1, 2}},      // MHz
        {"9.58", true, {}},           // not how kHz shows them
        {"9580", false, {3}},         // in MHz only the name holds it
        {".58", false, {}},           // the start of the frequency only
        {"31m", true, {1, 2}},        // a band
        {"31M", false, {1, 2}},       // in any case
        {" 31m havana ", true, {1}},  // a band, then a text
        {"160m", true, {4, 5}},       // every band of the name
        {"31m 9585", true, {2}},      // a band, then a frequency
        {"31", true, {}},             // no band name: a number
        {"31mx", true, {}},           // nor this
        {"havana", true, {1, 6}},     // texts as before
    };
    for (const Case& c : cases) {
        MemListFilter filter{false, "", c.search};
        // Band words are recognised only when the filter points to a table. Here that table is a
        // local that outlives the filter.
        filter.bands = &bands;
        filter.khz = c.khz;
        // As vectors: Qt's list comparison hands memcmp a null pointer when both are empty.
        const auto rows = FillMemList(list, filter).entryNumbers;
        EXPECT_EQ(std::vector<int>(rows.begin(), rows.end()), std::vector<int>(c.rows.begin(), c.rows.end()))
            << c.search << (c.khz ? " kHz" : " MHz");
    }
    // Without a band table a band word is text.
    EXPECT_TRUE(FillMemList(list, {false, "", "31m"}).entryNumbers.isEmpty());
}

// The rows narrowed from those shown must be the rows a whole fill finds.
TEST(SearchNarrows, OnlyWhereEveryMatchOfTheLongerSearchMatchesTheShorter) {
    const BandTable bands = SomeBands();
    struct Case {
        const char* before;
        const char* after;
        bool narrows;
    };
    // Adding letters to a text narrows, but a last word that turns into a band or stops being one
    // does not. "31" finds no frequency of 9.58, while "31m" does, so narrowing the rows of "31"
    // would lose it. An unchanged search and a shortened one also count as not narrowing.
    const Case cases[] = {
        {"", "h", true},       {"ha", "hav", true},    {"9", "95", true},         {"9.5", "9.5x", true},
        {"31", "31m", false},  {"31m", "31m h", true}, {"31m h", "31m ha", true}, {"31m", "31mx", false},
        {"hav", "hav", false}, {"hav", "ha", false},   {"", "31m", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SearchNarrows(ParseSearch(c.before, &bands), ParseSearch(c.after, &bands)), c.narrows)
            << c.before << " -> " << c.after;
}

// With two entries on one frequency the later one gives the name. While entry 2 is the slot
// reserved for adding, it is passed over and the name falls back to entry 1.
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

// Deleting closes the gap, so "c" moves from 3 to 2 and every later number shifts. Afterwards 0
// and 3 are both outside the valid range of 1 to 2 and are refused without a change.
TEST(ListChanges, DeleteAndStoreRespectTheEditorsHold) {
    FrequencyList list = ListOf({Station("a", 6.0), Station("b", 7.0), Station("c", 8.0)});
    ASSERT_TRUE(DeleteEntry(list, 2));
    EXPECT_EQ(list.MemCount(), 2);
    EXPECT_EQ(list.MemArray[2].Name, "c");
    EXPECT_FALSE(DeleteEntry(list, 0));
    EXPECT_FALSE(DeleteEntry(list, 3));

    // Any nonzero EditorIndex blocks deleting and storing for the whole list, not just for the
    // entry being edited: here entry 1 is refused while the editor holds entry 2.
    list.EditorIndex = 2;
    EXPECT_FALSE(DeleteEntry(list, 1));
    EXPECT_FALSE(StoreReceiverState(list, 1, {}));
    EXPECT_EQ(list.MemCount(), 2);
    list.EditorIndex = 0;

    // Storing overwrites the receiver's fields only. Name, location and times belong to the
    // station and must survive it.
    list.MemArray[1].Location = "here";
    // The receiver works with a filter number and the entry keeps a width: 16 is stored as 2100
    // and SettingOf turns it back into 16. The squelch is rounded to a whole number, 12.6 to 13.
    ReceiverSetting rx{14.2, "USB", 16, 3, 100, -300, 1500, 12.6};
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

    const auto t = SettingOf(e);
    EXPECT_EQ(t.FilterNumber, 16);
    EXPECT_EQ(FilterWidthOf(t.FilterNumber), 2100);
    EXPECT_EQ(t.Mode, "USB");
}

TEST(ListChanges, AppendStopsAtTheListsCapacity) {
    FrequencyList list;
    list.MemArray.resize(kMaxMemCount - 1);  // 32765 entries
    std::vector<MemEntry> more(5, Station("x", 9.0));
    EXPECT_EQ(AppendEntries(list, more), 3);
    EXPECT_EQ(list.MemCount(), kMaxMemCount);
}

}  // namespace
