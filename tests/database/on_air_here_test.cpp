/*
 * Tests the search for the station heard at a tuned frequency: among the entries on the air at a
 * given UTC time, the nearest one within half the filter width. Each table case runs the search
 * without and with a FrequencyIndex, and both must agree. Rebuild ties the index to the list as it
 * is at that moment, so a later change to a frequency makes it stale, and the search must still
 * answer from the list.
 */
#include "database/on_air_here.h"

#include "db_fixture.h"

#include <gtest/gtest.h>

#include "support/qt_print.h"

namespace {

// Wednesday 2026-12-23, 23:30 UTC.
const QDateTime kWednesdayNight(QDate(2026, 12, 23), QTime(23, 30), Qt::UTC);

// Entries are numbered in the order given, so Weekend Off is 2 and Far is 4. Two stations share
// 9.580 on different schedules, so there the clock decides between them.
FrequencyList Band() {
    MemEntry weekdays = Station("Weekend Off", 9.575, "2200", "0200");
    weekdays.Notes = "Days Mo-Fr";
    weekdays.Language = "Spanish";
    weekdays.Location = "CAm (CUB)";
    MemEntry sundays = Station("Sunday Show", 9.580);
    sundays.Notes = "Days Su";
    return ListOf({Station("Day Only", 9.580, "0600", "1200"), weekdays, sundays, Station("Far", 9.600),
                   Station("Edge", 9.5824)});
}

struct HereCase {
    const char* name;
    double mhz;
    int filterHz;
    QDateTime utc;
    const char* station;  // "" for none
};

class Here : public ::testing::TestWithParam<HereCase> {};

TEST_P(Here, IsTheNearestOnTheAirWithinHalfTheFilter) {
    const auto& c = GetParam();
    const FrequencyList list = Band();
    FrequencyIndex index;
    index.Rebuild(list);
    const int plain = StationOnAirHere(list, c.mhz, c.filterHz, c.utc);
    EXPECT_EQ(StationOnAirHere(list, c.mhz, c.filterHz, c.utc, &index), plain) << "the index finds the same";
    // Zero means that no station was found, so it must not be used to look up a name in slot 0.
    EXPECT_EQ(plain == 0 ? QString() : list.MemArray[plain].Name, QString::fromLatin1(c.station));
}

// The limit itself counts as inside: from 9.585 a 5200 Hz filter reaches 2600 Hz down, exactly to
// Edge at 9.5824. At noon on Sunday, Day Only has just ended, which leaves Sunday Show.
INSTANTIATE_TEST_SUITE_P(
    Tuned, Here,
    ::testing::Values(
        // At 9.580 nothing at the very frequency is on air (day only, Sundays): the weekday
        // station 5 kHz below is outside 6 kHz / 2, the edge one 2.4 kHz above inside.
        HereCase{"NearestOnTheAirWins", 9.580, 6000, kWednesdayNight, "Edge"},
        HereCase{"WeekdayInsideTheFilter", 9.5765, 6000, kWednesdayNight, "Weekend Off"},
        HereCase{"NarrowFilterHearsNothing", 9.5785, 2100, kWednesdayNight, ""},
        HereCase{"ExactlyAtHalfTheWidth", 9.585, 5200, kWednesdayNight, "Edge"},
        HereCase{"SundayShow", 9.580, 300, QDateTime(QDate(2026, 12, 27), QTime(12, 0), Qt::UTC), "Sunday Show"},
        HereCase{"DayOnlyInTheMorning", 9.580, 300, QDateTime(QDate(2026, 12, 23), QTime(7, 0), Qt::UTC), "Day Only"},
        HereCase{"SaturdayMorningIsFridaysBroadcast", 9.575, 2100, QDateTime(QDate(2026, 12, 26), QTime(1, 0), Qt::UTC),
                 "Weekend Off"},
        HereCase{"MondayMorningIsSundaysNone", 9.575, 2100, QDateTime(QDate(2026, 12, 28), QTime(1, 0), Qt::UTC), ""},
        HereCase{"EmptyBand", 12.0, 8000, kWednesdayNight, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HereIndex, AStaleIndexIsNotTrustedAndTheTextSkipsWhatIsMissing) {
    FrequencyList list = Band();
    FrequencyIndex index;
    index.Rebuild(list);
    EXPECT_TRUE(index.Matches(list));
    list.MemArray[4].Frequency = 9.5765;  // "Far" moved next to the weekday station
    list.MemArray[4].Name = "Moved";
    EXPECT_FALSE(index.Matches(list));
    // The stale index is passed in on purpose. The new frequency is 100 Hz away, inside the 150 Hz
    // half width, while the old 9.600 was far outside.
    EXPECT_EQ(StationOnAirHere(list, 9.5764, 300, kWednesdayNight, &index), 4);
    list.MemArray.pop_back();
    EXPECT_FALSE(index.Matches(list));

    EXPECT_EQ(StationHereText(list.MemArray[2]), QString::fromUtf8("Weekend Off \u00B7 Spanish \u00B7 CAm (CUB)"));
    EXPECT_EQ(StationHereText(Station("Bare", 7.0)), "Bare");
}

}  // namespace
