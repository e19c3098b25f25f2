/*
 * Checks the history of tuned frequencies, a list that shows its last eight entries oldest first.
 * StorToFifo decides whether a state string enters, by the sweep flag and the duplicate rule in
 * HistoryRules, and on entry also writes the caption; its result tells whether anything was
 * stored. HistoryEntry reads an item back without changing the list. FifoIndex is -1 when the
 * history is empty and the index of the last filled place otherwise, stopping at 8.
 * AutoHistoryTick is separate: it only counts timer ticks in the caller's variable and says when
 * an entry is due.
 */
#include "memories/history.h"

#include <gtest/gtest.h>

namespace {

// Fifteen significant digits write 9.58 as 9.58 and 6 as 6, without the stray digits of the binary
// value, so strings built here can be compared directly.
QString State(double mhz, const char* mode = "AM") {
    return QString::number(mhz, 'g', 15) + u',' + QLatin1String(mode) + QStringLiteral(",4200,2,100,0,0,0");
}

// Places without an entry are skipped, so the result is shorter than eight until the history fills
// up.
std::vector<double> ShownFrequencies(const History& h) {
    std::vector<double> out;
    for (int i = 0; i < 8; ++i)
        if (auto e = HistoryEntry(h, i)) out.push_back(VfoFrequency(*e));
    return out;
}

TEST(History, NineEntriesLeaveTheLastEightOldestFirst) {
    History h;
    // The ninth entry pushes out the first, leaving 2 to 9.
    for (int i = 1; i <= 9; ++i) EXPECT_TRUE(StorToFifo(h, State(i), {}));
    EXPECT_EQ(ShownFrequencies(h), (std::vector<double>{2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(h.FifoIndex, 8);
    EXPECT_EQ(h.Captions[0], QStringLiteral("02.000000 mHz  AM"));
    EXPECT_EQ(h.Captions[7], QStringLiteral("09.000000 mHz  AM"));
    // Once full, each new entry moves everything up again.
    EXPECT_TRUE(StorToFifo(h, State(10), {}));
    EXPECT_EQ(ShownFrequencies(h), (std::vector<double>{3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_EQ(h.Captions[7], QStringLiteral("10.000000 mHz  AM"));
}

struct DupeCase {
    const char* name;
    bool checkLastOnly;
    std::vector<double> offered;
    std::vector<double> shown;
};

class HistoryDuplicates : public ::testing::TestWithParam<DupeCase> {};

TEST_P(HistoryDuplicates, FollowTheRule) {
    const auto& c = GetParam();
    History h;
    HistoryRules rules;
    rules.CheckLastOnly = c.checkLastOnly;
    for (double f : c.offered) StorToFifo(h, State(f, f > 9 ? "USB" : "AM"), rules);
    EXPECT_EQ(ShownFrequencies(h), c.shown);
}

// In the second row the first repeated 5 enters because 7 is the newest, the next 5 is refused,
// and 6 enters again. In the last row 2 is still shown as the oldest; entering it moves that old
// copy out, so it appears once, at the end.
INSTANTIATE_TEST_SUITE_P(
    Rules, HistoryDuplicates,
    ::testing::Values(
        // Off: any shown entry with the frequency refuses it, whatever the mode.
        DupeCase{"OffRefusesAnyShown", false, {5, 6, 7, 5, 6}, {5, 6, 7}},
        // On: only the newest entry counts.
        DupeCase{"OnAllowsOlderAgain", true, {5, 6, 7, 5, 5, 6}, {5, 6, 7, 5, 6}},
        // On and full: the newest is the working copy in slot 8.
        DupeCase{"OnFullRefusesNewest", true, {1, 2, 3, 4, 5, 6, 7, 8, 9, 9}, {2, 3, 4, 5, 6, 7, 8, 9}},
        DupeCase{"OnFullAllowsOlder", true, {1, 2, 3, 4, 5, 6, 7, 8, 9, 2}, {3, 4, 5, 6, 7, 8, 9, 2}}),
    [](const auto& info) { return std::string(info.param.name); });

// 7.1 and 7.10 differ as text but are equal as numbers, and the other fields have no say.
// FifoIndex 0 then means one entry.
TEST(History, OnlyTheFrequencyAsANumberDecidesADuplicate) {
    History h;
    EXPECT_TRUE(StorToFifo(h, QStringLiteral("7.1,AM,4200,2,100,0,0,0"), {}));
    EXPECT_FALSE(StorToFifo(h, QStringLiteral("7.10,USB,2400,1,10,5,0,3"), {}));
    EXPECT_EQ(h.FifoIndex, 0);
}

TEST(History, ClearAllThenOneEntryShowsItFirst) {
    History h;
    for (int i = 1; i <= 9; ++i) StorToFifo(h, State(i), {});
    ClearHistory(h);
    EXPECT_EQ(h.FifoIndex, -1);
    EXPECT_TRUE(ShownFrequencies(h).empty());
    for (const auto& c : h.Captions) EXPECT_TRUE(c.isEmpty());
    // A frequency that was shown before the clearing is new again.
    EXPECT_TRUE(StorToFifo(h, State(9), {}));
    EXPECT_EQ(ShownFrequencies(h), std::vector<double>{9});
    EXPECT_EQ(h.Captions[0], QStringLiteral("09.000000 mHz  AM"));
}

TEST(History, RecallLeavesTheOrderAndEmptyItemsGiveNothing) {
    History h;
    for (int i = 1; i <= 4; ++i) StorToFifo(h, State(i), {});
    const History before = h;
    // Items are counted from 0, so item 3 is the fourth entry; item 4 is within the menu but still
    // empty.
    EXPECT_EQ(HistoryEntry(h, 3), State(4));
    EXPECT_EQ(HistoryEntry(h, 4), std::nullopt);
    EXPECT_EQ(HistoryEntry(h, -1), std::nullopt);
    EXPECT_EQ(HistoryEntry(h, 8), std::nullopt);  // the working copy is no menu item
    EXPECT_EQ(h.Fifo, before.Fifo);
    EXPECT_EQ(h.FifoIndex, before.FifoIndex);
}

TEST(History, NothingEntersDuringASweep) {
    History h;
    HistoryRules rules;
    rules.SweepActive = true;
    EXPECT_FALSE(StorToFifo(h, State(7), rules));
    EXPECT_EQ(h.FifoIndex, -1);
}

TEST(History, CaptionsInBothFormatsAreWrittenOnlyWhenEntriesAreMade) {
    // These captions are zero-filled in kHz too, to five digits before the point: 0.53 MHz gives
    // 00530.000, where the memory buttons show 530.000.
    EXPECT_EQ(HistoryCaption(State(9.58), true), QStringLiteral("09580.000 kHz"));
    EXPECT_EQ(HistoryCaption(State(9.58), false), QStringLiteral("09.580000 mHz"));
    EXPECT_EQ(HistoryCaption(State(0.53), true), QStringLiteral("00530.000 kHz"));
    EXPECT_EQ(HistoryCaption(State(15.1), true), QStringLiteral("15100.000 kHz"));

    History h;
    HistoryRules khz;
    khz.KHZ = true;
    StorToFifo(h, State(9.58), khz);
    // Default rules mean MHz. The first caption must stay in kHz, since a change of format does
    // not rewrite what is already listed.
    StorToFifo(h, State(6), {});
    EXPECT_EQ(h.Captions[0], QStringLiteral("09580.000 kHz  AM"));
    EXPECT_EQ(h.Captions[1], QStringLiteral("06.000000 mHz  AM"));
}

TEST(History, ACaptionNamesTheModeAndTheStationTheListKnows) {
    HistoryRules rules;
    rules.KHZ = true;
    // An empty name means the station is unknown; the caption then ends after the mode, with no
    // trailing blanks.
    rules.StationName = [](double f) { return f == 9.58 ? QStringLiteral("Radio Australia") : QString(); };
    History h;
    StorToFifo(h, State(9.58, "USB"), rules);
    StorToFifo(h, State(6, "CW"), rules);
    EXPECT_EQ(h.Captions[0], QStringLiteral("09580.000 kHz  USB  Radio Australia"));
    EXPECT_EQ(h.Captions[1], QStringLiteral("06000.000 kHz  CW"));
}

TEST(AutoHistory, TheDefaultTripEntersEveryTwentyFirstTick) {
    // The count lives with the caller and is carried from tick to tick. An entry is due when it
    // passes the trip value, so 20 fires on tick 21 and starts again from 0; after 63 = 3 x 21
    // ticks it is 0.
    int32_t count = 0;
    std::vector<int> due;
    for (int tick = 1; tick <= 63; ++tick)
        if (AutoHistoryTick(count, 20)) due.push_back(tick);
    EXPECT_EQ(due, (std::vector<int>{21, 42, 63}));
    EXPECT_EQ(count, 0);
    // The Mini window trips at a fifth: every fifth tick.
    due.clear();
    // The count is 0 from the run above, so 20 / 5 = 4 fires on ticks 5 and 10. A leftover count
    // would bring the first one forward.
    for (int tick = 1; tick <= 10; ++tick)
        if (AutoHistoryTick(count, 20 / 5)) due.push_back(tick);
    EXPECT_EQ(due, (std::vector<int>{5, 10}));
}

}  // namespace
