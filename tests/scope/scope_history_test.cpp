// A scope that names what it shows and keeps its passes: the stations on the air in the range,
// the strongest peaks with their names, and Repeat's passes as the history saves them.
#include "scope/scope_names.h"
#include "scope/sweep_history.h"

#include "scope_fixture.h"

#include <QTimeZone>

namespace {

MemEntry Station(const char* name, double mhz, const char* start = "0000", const char* end = "2400",
                 const char* notes = "") {
    MemEntry e;
    e.Name = QString::fromLatin1(name);
    e.Frequency = mhz;
    e.Mode = QStringLiteral("AM");
    e.Start = QString::fromLatin1(start);
    e.End = QString::fromLatin1(end);
    e.Notes = QString::fromLatin1(notes);
    return e;
}

FrequencyList ListOf(const std::vector<MemEntry>& entries) {
    FrequencyList list;
    for (const MemEntry& e : entries) list.MemArray.push_back(e);
    return list;
}

// Sunday 3 January 2027, 21:30 UTC.
const QDateTime kNow(QDate(2027, 1, 3), QTime(21, 30), QTimeZone::utc());

TEST(ScopeNames, StationsOnTheAirInTheRangeByFrequency) {
    const FrequencyList list = ListOf({
        Station("Radio Nine", 9.58),
        Station("Morning Only", 9.59, "0600", "0900"),
        Station("Outside", 9.7),
        Station("Edge Low", 9.55),
        Station("Weekdays", 9.565, "0000", "2400", "Days Mo-Fr"),
        Station("Night Owl", 9.57, "2100", "0100"),
        Station("Same Place", 9.58),
    });
    const std::vector<ScopeStation> on = StationsOnAirIn(list, 9.55, 9.65, kNow);
    std::vector<QString> names;
    for (const ScopeStation& s : on) names.push_back(s.name);
    // Off the air now, outside the range, or on a day it does not keep: left out; of two at
    // one frequency, the first entry.
    EXPECT_EQ(names, (std::vector<QString>{"Edge Low", "Night Owl", "Radio Nine"}));
    EXPECT_EQ(on[2].entry, 1);
}

TEST(ScopeNames, StrongestPeaksInOrderNamedAfterTheStationThere) {
    ScopeState s;
    s.StartFreq = 9.5;
    s.SampleStep = 0.0002;  // a 100 kHz sweep
    auto bump = [&s](int at, int16_t top) {
        for (int d = -3; d <= 3; ++d) {
            const int i = at + d;
            if (i >= 1 && i <= kScopeSamples)
                s.Samples[i].Raw = std::max<int16_t>(s.Samples[i].Raw, top - 10 * std::abs(d));
        }
    };
    for (int i = 1; i <= kScopeSamples; ++i) s.Samples[i].Raw = 5;  // the noise floor
    bump(100, 300);                                                 // 9.52 MHz
    bump(250, 900);                                                 // 9.55 MHz
    bump(400, 600);                                                 // 9.58 MHz
    bump(404, 590);                                                 // a shoulder of the last one: not a peak of its own
    bump(480, 300);                                                 // as strong as the first: the lower frequency first
    const std::vector<ScopeStation> stations = {
        {9.5501, 3, "Near Enough"}, {9.5796, 7, "Radio Nine"}, {9.58, 8, "Nearer"}, {9.6, 9, "Far"}};
    const std::vector<ScopePeak> peaks = StrongestPeaks(s, 3, stations);
    ASSERT_EQ(peaks.size(), 3u);
    EXPECT_EQ(peaks[0].sample, 250);
    EXPECT_EQ(peaks[0].reading, 900);
    EXPECT_NEAR(peaks[0].freqMHz, 9.55, 1e-9);
    EXPECT_EQ(peaks[0].name, "Near Enough");
    EXPECT_EQ(peaks[0].entry, 3);
    EXPECT_EQ(peaks[1].sample, 400);
    EXPECT_EQ(peaks[1].name, "Nearer");
    EXPECT_EQ(peaks[2].sample, 100);
    EXPECT_TRUE(peaks[2].name.isEmpty());
    // Asked for more than there are: all four peaks, no shoulder and no stretch of the floor.
    EXPECT_EQ(StrongestPeaks(s, 10, stations).size(), 4u);
    // A flat pass of zeros has none.
    EXPECT_TRUE(StrongestPeaks(ScopeState{}, 5, stations).empty());
}

// The sweep's view, keeping each pass as the window does.
struct HistoryView : RecordingView {
    explicit HistoryView(ScopeState& s) : state(s) {}
    void PassStarted() override { ++started; }
    void PassDone(bool complete) override {
        if (complete) history.Add(state, kNow.addSecs(55 * static_cast<int>(history.Passes().size())));
        ++done;
    }
    ScopeState& state;
    SweepHistory history;
    int started = 0, done = 0;
};

struct RepeatFixture : ::testing::Test {
    RepeatFixture() {
        ParseFilterProfiles(ctx.cfg);
        receiver.freqMHz = &rx.CurFreqMHz;
        rx.CurFreqMHz = 10;
        ctx.cfg.LastSweep = 0.5;
        OpenScopeState(state, rx, ctx.cfg);
        SetupFreqs(state, rx.CurFreqMHz, ctx.cfg);
    }
    // Answers the steps of one pass (its settling pause first), the reading telling the pass.
    void AnswerPass(int pass) {
        receiver.EndPause();
        for (int guard = 0; sweep.Running() && guard < 600; ++guard) {
            const int step = SweepStepAt(state, rx.CurFreqMHz);
            sweep.OnReading(pass * 1000 + std::max(step, 0));
            if (step == kScopeSamples) break;
        }
    }
    TestStores ctx;
    ReceiverState rx;
    ScopeState state;
    LoggingReceiver receiver;
    ManualTimer timer;
    HistoryView view{state};
    ScopeSweep sweep{ctx.cfg, rx, state, receiver, timer, view};
};

TEST_F(RepeatFixture, RepeatRunsPassAfterPassUntilStopAndTheHistoryKeepsEachWhole) {
    ASSERT_FALSE(ctx.cfg.BSLoop);
    sweep.SetRepeat(true);
    sweep.Start();
    for (int pass = 1; pass <= 3; ++pass) {
        AnswerPass(pass);
        ASSERT_TRUE(sweep.Running()) << "pass " << pass;
    }
    // Stopped in the settling pause of the fourth: nothing of it is kept, the receiver back.
    receiver.Take();
    sweep.Stop();
    receiver.EndPause();
    EXPECT_FALSE(sweep.Running());
    EXPECT_FALSE(view.sweeping);
    EXPECT_EQ(view.started, 3);
    EXPECT_EQ(view.done, 3);
    ASSERT_EQ(view.history.Passes().size(), 3u);
    EXPECT_EQ(view.history.Passes()[1].readings[1], 2001);
    EXPECT_EQ(view.history.Passes()[2].readings[500], 3500);
    EXPECT_DOUBLE_EQ(rx.CurFreqMHz, 10);

    const QList<QByteArray> lines = SweepHistoryCsv(view.history).split('\n');
    // A heading, 3 x 500 readings, and the empty text after the last line's end.
    ASSERT_EQ(lines.size(), 1 + 3 * kScopeSamples + 1);
    EXPECT_EQ(lines[0], "UTC start,Frequency (Hz),Reading\r");
    EXPECT_EQ(lines[1], "2027-01-03T21:30:00Z,9751000,1001\r");
    EXPECT_EQ(lines[kScopeSamples + 1], "2027-01-03T21:30:55Z,9751000,2001\r");
    EXPECT_EQ(lines[3 * kScopeSamples], "2027-01-03T21:31:50Z,10250000,3500\r");

    // Without Repeat one pass is one pass.
    sweep.SetRepeat(false);
    sweep.Start();
    AnswerPass(4);
    EXPECT_FALSE(sweep.Running());
    EXPECT_EQ(view.history.Passes().size(), 4u);
}

TEST_F(RepeatFixture, AStopMidPassKeepsNoPartOfIt) {
    sweep.SetRepeat(true);
    sweep.Start();
    receiver.EndPause();
    for (int k = 0; k < 100; ++k) sweep.OnReading(50);
    sweep.Stop();
    sweep.OnReading(50);  // the step it was on ends the pass
    EXPECT_FALSE(sweep.Running());
    EXPECT_EQ(view.done, 1);
    EXPECT_TRUE(view.history.Empty());
}

}  // namespace
