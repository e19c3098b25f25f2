// The scanner on a real Radio over a recording port: readings fed as the receiver sends them,
// timers fired by hand, time moved on by a fake clock.
#include "core/main_timer.h"
#include "core/radio.h"
#include "core/radio_fixture.h"
#include "scanner/radio_scan_receiver.h"
#include "scope/radio_scope_receiver.h"
#include "scope/scope_fixture.h"
#include "settings/settings.h"
#include "support/fake_clock.h"
#include "support/test_stores.h"
#include "support/recording_port.h"

#include <gtest/gtest.h>

namespace {

class FakeTimer : public ScopeTimer {
public:
    void Start(int ms) override {
        running = true;
        interval = ms;
    }
    void Stop() override { running = false; }
    void Fire() {
        ASSERT_TRUE(running);
        running = false;
        clock->Advance(interval);
        onTimeout();
    }
    FakeClock* clock = nullptr;
    bool running = false;
    int interval = 0;
};

struct LogView : ScanView {
    void ShowStatus(const QString& s) override { status = s; }
    void StopLogged(const ScanStop&, const QString& line) override { lines << line; }
    void ShowRate(double perSecond) override { rate = perSecond; }
    QString status;
    double rate = -1;
    QStringList lines;
};

constexpr int kSquelch = 100;

// The scanner on a receiver that starts in AM at 6000 Hz, then as more says.
struct ScanFixture : ::testing::Test {
    explicit ScanFixture(const StartState& more = {}) : radio(ctx.ForRadio(), port, clock, StartFrom(more)) {
        ParseFilterProfiles(ctx.cfg);
        radio.Audio().SetSquelchKnob(kSquelch);
        radio.Link().SetMeterPolling(true);
        port.open = true;
        timer.clock = &clock;
        receiver.Attach(engine);
        receiver.tuneListEntry = [this](int n) {
            listTunes << n;
            radio.TuneTo(5 + n / 1000.0, {.store = false});
        };
    }
    // The receiver answers the request that is out: one reading, as the line brings it.
    void Answer(int value) {
        ASSERT_EQ(engine.CurrentPhase(), ScanEngine::Phase::Reading);
        port.Receive(QByteArray("X") + char(value >> 8) + char(value & 0xff) + '\r');
    }
    // Settles on a channel and answers its readings.
    void Listen(int value, int readings = 1) {
        if (engine.CurrentPhase() == ScanEngine::Phase::Settling) timer.Fire();
        for (int i = 0; i < readings; ++i) Answer(value);
    }
    const RadioStates& StartFrom(const StartState& more) {
        ctx.start.rx.CurModeName = "AM";
        ctx.start.rx.CurFilterNumber = FilterNumberForWidth(6000);
        if (more) more(ctx.start);
        return ctx.start;
    }
    int ReadingRequests() const { return port.Commands().count(QByteArray("X")); }
    // The scan stands on a signal, as its window says.
    bool OnSignal() const { return view.status == "Signal"; }

    TestStores ctx;
    RecordingPort port;
    FakeClock clock;
    Radio radio;
    RadioScanReceiver receiver{radio, ctx.buttons};
    FakeTimer timer;
    LogView view;
    ScanEngine engine{receiver, timer, clock, view};
    QList<int> listTunes;
};

TEST_F(ScanFixture, RangeScanStopsOnTheFirstSignalAndResumesWhenItHasBeenGoneTheHoldTime) {
    engine.SetChannels(RangeChannels(9.57, 9.59, 5000, "AM", 6000));
    ASSERT_TRUE(engine.Start());
    EXPECT_EQ(radio.Link().ReadingsHeldBy(), ReadingsHolder::Scanner);
    EXPECT_FALSE(radio.Link().MeterPolling());  // the meter's poll would mix its readings in
    EXPECT_DOUBLE_EQ(radio.State().CurFreqMHz, 9.57);
    // The settle time passes before anything is asked.
    EXPECT_EQ(ReadingRequests(), 0);
    EXPECT_EQ(timer.interval, 150);

    Listen(20);  // 9.570 closed: one reading is enough
    EXPECT_DOUBLE_EQ(radio.State().CurFreqMHz, 9.575);
    EXPECT_GT(view.rate, 0);
    Listen(kSquelch);  // at the squelch is still closed, as the lamp has it
    EXPECT_DOUBLE_EQ(radio.State().CurFreqMHz, 9.58);
    Listen(400, ScanEngine::kConfirmReadings);  // 9.580 open
    EXPECT_TRUE(OnSignal());
    EXPECT_EQ(view.rate, 0) << "a rate only while it moves";
    EXPECT_DOUBLE_EQ(radio.State().CurFreqMHz, 9.58);

    // While the signal lasts the scan stays, however long.
    for (int i = 0; i < 40; ++i) {
        timer.Fire();
        Answer(450);
    }
    EXPECT_TRUE(OnSignal());
    // The signal goes: the averaged reading falls below the squelch, then the hold time runs.
    int polls = 0;
    while (OnSignal() && polls < 100) {
        timer.Fire();
        Answer(0);
        ++polls;
    }
    EXPECT_FALSE(OnSignal());
    EXPECT_DOUBLE_EQ(radio.State().CurFreqMHz, 9.585);
    // Three quiet averages pass before the mean of five drops, then 3 s of polls at 250 ms.
    EXPECT_NEAR(polls, 3 + 3000 / ScanEngine::kHoldPollMs, 1);

    engine.Stop();
    EXPECT_EQ(radio.Link().ReadingsHeldBy(), ReadingsHolder::Nobody);
    EXPECT_TRUE(radio.Link().MeterPolling());
}

TEST_F(ScanFixture, ANoiseBurstIsAveragedAwayAndTheScanMovesOn) {
    engine.Settings().settleMs = 0;
    engine.SetChannels(RangeChannels(9.0, 9.01, 5000, "AM", 6000));
    ASSERT_TRUE(engine.Start());
    Answer(250);  // above, but then
    Answer(20);
    Answer(20);  // mean 96.7 <= 100
    EXPECT_FALSE(OnSignal());
    EXPECT_DOUBLE_EQ(radio.State().CurFreqMHz, 9.005);
}

TEST_F(ScanFixture, ListScanWalksOnlyTheShownEntriesAndLockoutSkips) {
    // The list as shown: entries 3, 7 and 12 (the search hides the rest).
    std::vector<ScanChannel> shown;
    for (int entry : {3, 7, 12}) {
        ScanChannel c;
        c.source = ScanChannel::Source::List;
        c.index = entry;
        c.row = static_cast<int>(shown.size());
        c.freqMHz = 5 + entry / 1000.0;
        shown.push_back(c);
    }
    engine.Settings().settleMs = 0;
    engine.SetChannels(shown);
    ASSERT_TRUE(engine.Start());
    for (int i = 0; i < 5; ++i) Answer(0);
    EXPECT_EQ(listTunes, (QList<int>{3, 7, 12, 3, 7, 12}));

    // Locked out while on 12: the scan leaves it and never comes back.
    listTunes.clear();
    engine.Lockout();
    Answer(0);  // the reply to 12's request, still due: no channel's reading
    for (int i = 0; i < 4; ++i) Answer(0);
    EXPECT_EQ(listTunes, (QList<int>{3, 7, 3, 7, 3}));

    engine.Lockout();  // 3
    engine.Lockout();  // 7: nothing left
    EXPECT_FALSE(engine.Running());
    EXPECT_EQ(view.status, "Every channel is locked out");
    EXPECT_FALSE(engine.Start());
    engine.ClearLockouts();
    EXPECT_TRUE(engine.Start());
}

TEST_F(ScanFixture, OperatorTuningStopsTheScanAndItsOwnTuningDoesNot) {
    engine.SetChannels(RangeChannels(9.57, 9.59, 5000, "AM", 6000));
    ASSERT_TRUE(engine.Start());
    Listen(0);
    Listen(0);
    EXPECT_TRUE(engine.Running());
    radio.TuneTo(7.2, {.store = false});  // the knob
    EXPECT_FALSE(engine.Running());
    EXPECT_EQ(view.status, "Stopped: the receiver was tuned");
    EXPECT_FALSE(timer.running);
    EXPECT_DOUBLE_EQ(radio.State().CurFreqMHz, 7.2);  // the scanner does not tune it back
}

TEST_F(ScanFixture, AReadingThatNeverComesCostsABoundedWaitAndItsLateReplyIsNotTaken) {
    engine.Settings().settleMs = 0;
    engine.SetChannels(RangeChannels(9.57, 9.58, 5000, "AM", 6000));
    ASSERT_TRUE(engine.Start());
    EXPECT_EQ(timer.interval, ScanEngine::kReadingTimeoutMs);
    timer.Fire();                                // given up
    port.Receive(QByteArray("X\x01\x00\r", 4));  // its late reply, loud: must not stop the scan
    EXPECT_FALSE(OnSignal());
    timer.Fire();  // the quiet period: the channel is asked once more
    EXPECT_EQ(ReadingRequests(), 2);
    EXPECT_DOUBLE_EQ(radio.State().CurFreqMHz, 9.57);
    EXPECT_EQ(engine.CurrentPhase(), ScanEngine::Phase::Reading);
    timer.Fire();
    timer.Fire();  // that one lost too: closed, and the next channel asked
    EXPECT_EQ(ReadingRequests(), 3);
    EXPECT_DOUBLE_EQ(radio.State().CurFreqMHz, 9.575);
    EXPECT_EQ(engine.CurrentPhase(), ScanEngine::Phase::Reading);
}

TEST_F(ScanFixture, AStopIsLoggedWithItsPeakAndRecordingAndEndsTheRecording) {
    QStringList events;
    receiver.startRecording = [&] {
        events << "record";
        return QStringLiteral("/tmp/x/9580_060126_120000.wav");
    };
    receiver.stopRecording = [&] { events << "stop"; };
    engine.Settings().record = true;
    engine.Settings().holdMs = 500;
    ScanChannel station;
    station.source = ScanChannel::Source::Memory;
    station.index = 9;
    station.freqMHz = 9.58;
    station.name = "Radio Exterior";
    ctx.buttons[9].VfoString = "9.58,AM,6000,2,5000,0,0,100";
    engine.Settings().settleMs = 0;
    engine.SetChannels({station});
    ASSERT_TRUE(engine.Start());
    EXPECT_DOUBLE_EQ(radio.State().CurFreqMHz, 9.58);
    EXPECT_TRUE(engine.Running());  // its own StringToVFO did not count as the operator's
    Answer(300);
    Answer(320);
    Answer(310);
    ASSERT_TRUE(OnSignal());
    EXPECT_EQ(events, QStringList{"record"});
    timer.Fire();
    Answer(612);
    engine.Skip();
    EXPECT_EQ(events, (QStringList{"record", "stop"}));
    ASSERT_EQ(view.lines.size(), 1);
    EXPECT_EQ(view.lines[0], "2026-06-01 12:00:00  9580.000 kHz  Radio Exterior  peak 612  9580_060126_120000.wav");
    EXPECT_EQ(engine.Log().at(0).file, "/tmp/x/9580_060126_120000.wav");
}

TEST_F(ScanFixture, RefusedWhileTheScopeSweepsAndRangesThatCannotBeScanned) {
    engine.SetChannels(RangeChannels(9.57, 9.59, 5000, "AM", 6000));
    ASSERT_TRUE(radio.Link().TakeReadings(ReadingsHolder::Sweep));
    EXPECT_FALSE(engine.Start());
    EXPECT_EQ(view.status, "The band scope is sweeping");
    EXPECT_EQ(radio.Link().ReadingsHeldBy(), ReadingsHolder::Sweep);
    radio.Link().ReleaseReadings(ReadingsHolder::Sweep);
    radio.Audio().SetSquelchKnob(0);
    EXPECT_FALSE(engine.Start());
    EXPECT_EQ(view.status, SquelchAtZeroText());
    EXPECT_EQ(radio.Link().ReadingsHeldBy(), ReadingsHolder::Nobody);

    EXPECT_TRUE(RangeChannels(9.59, 9.57, 5000, "AM", 6000).empty());
    EXPECT_TRUE(RangeChannels(9.57, 9.59, 0, "AM", 6000).empty());
    EXPECT_TRUE(RangeChannels(0.1, 30, 1, "AM", 6000).empty());  // 30 million channels
    EXPECT_EQ(RangeChannels(9.57, 9.57, 5000, "AM", 6000).size(), 1u);
    EXPECT_EQ(RangeChannels(9.57, 9.5749, 5000, "AM", 6000).size(), 1u);
}

// The band scope's sweep waiting out its settling pause, the pause ended when the test says.
struct PausedScopeReceiver : RadioScopeReceiver {
    using RadioScopeReceiver::RadioScopeReceiver;
    void Pause(int, std::function<void()> next) override { pending = std::move(next); }
    std::function<void()> pending;
};

// A scan begun during a sweep's settling pause wins the receiver and the sweep gives way; the
// heartbeat's signal poll stays off under the scan and runs again once it ends, as the panel's
// meter and squelch need it.
TEST_F(ScanFixture, AScanBegunWhileASweepSettlesGivesTheMeterItsPollBackWhenItEnds) {
    ScopeState scope;
    OpenScopeState(scope, radio.State(), ctx.cfg);
    PausedScopeReceiver scopeReceiver(radio);
    ManualTimer scopeTimer;
    RecordingView scopeView;
    ScopeSweep sweep(ctx.cfg, radio.State(), scope, scopeReceiver, scopeTimer, scopeView);
    scopeReceiver.Attach(sweep);
    // What the heartbeat puts on the line at one tick.
    const auto heartbeat = [&] {
        port.TakeWritten();
        PollSignal(radio);
        return port.TakeWritten();
    };
    ASSERT_EQ(heartbeat(), "X\r");

    sweep.Start();
    ASSERT_TRUE(scopeReceiver.pending);
    EXPECT_TRUE(heartbeat().isEmpty()) << "the sweep readies the receiver";
    engine.SetChannels(RangeChannels(9.57, 9.59, 5000, "AM", 6000));
    ASSERT_TRUE(engine.Start());
    std::exchange(scopeReceiver.pending, nullptr)();
    EXPECT_FALSE(sweep.Running());
    EXPECT_EQ(scopeView.stopped, "The scanner holds the receiver");
    EXPECT_EQ(radio.Link().ReadingsHeldBy(), ReadingsHolder::Scanner);
    EXPECT_TRUE(heartbeat().isEmpty()) << "the poll would mix its readings into the scan's";

    engine.Stop();
    EXPECT_EQ(heartbeat(), "X\r");
}

TEST_F(ScanFixture, PauseHoldsTheChannelAndResumeCarriesOn) {
    engine.SetChannels(RangeChannels(9.57, 9.59, 5000, "AM", 6000));
    ASSERT_TRUE(engine.Start());
    Listen(0);
    engine.Pause();
    EXPECT_FALSE(timer.running);
    EXPECT_EQ(engine.CurrentPhase(), ScanEngine::Phase::Paused);
    engine.Resume();  // the channel again, from its settle time
    EXPECT_DOUBLE_EQ(radio.State().CurFreqMHz, 9.575);
    Listen(0);
    EXPECT_DOUBLE_EQ(radio.State().CurFreqMHz, 9.58);
    // A pause on a stop: the resumed scan is still on it.
    Listen(400, ScanEngine::kConfirmReadings);
    ASSERT_TRUE(OnSignal());
    engine.Pause();
    EXPECT_EQ(view.status, "Paused");
    engine.Resume();
    EXPECT_TRUE(OnSignal());
    EXPECT_TRUE(timer.running);
    EXPECT_DOUBLE_EQ(radio.State().CurFreqMHz, 9.58);
}

}  // namespace

namespace {

// A scan started right after the meter's poll on a line paced as the real one: the poll's reply,
// still on its way, was asked at the frequency before the scan and is no channel's reading.
TEST_F(ScanFixture, AScanStartedRightAfterAPollTakesOnlyTheAnswersToItsOwnRequests) {
    port.PaceBy(clock);
    radio.TuneTo(9.58, {.store = false});
    port.AdvanceUntilDrained();
    port.TakeWritten();
    const auto reply = [](int value) { return QByteArray("X") + char(value >> 8) + char(value & 0xff) + '\r'; };

    radio.Link().RequestReading(Asker::Meter);
    port.Advance(10);
    engine.Settings().settleMs = 0;
    engine.SetChannels(RangeChannels(9.575, 9.58, 5000, "AM", 6000));
    ASSERT_TRUE(engine.Start());
    port.AdvanceUntilDrained();
    port.Receive(reply(400));  // the poll's, of the station
    EXPECT_DOUBLE_EQ(radio.State().CurFreqMHz, 9.575);
    EXPECT_EQ(engine.CurrentPhase(), ScanEngine::Phase::Reading) << "still waiting for its own";
    port.Receive(reply(20));  // 9.575's own: closed
    EXPECT_DOUBLE_EQ(radio.State().CurFreqMHz, 9.58);
    for (int i = 0; i < ScanEngine::kConfirmReadings; ++i) {
        port.AdvanceUntilDrained();
        port.Receive(reply(400));
    }
    EXPECT_TRUE(OnSignal());
    EXPECT_DOUBLE_EQ(radio.State().CurFreqMHz, 9.58);
    QStringList letters;
    for (const QString& c : DescribeAll(port.TakeWritten())) letters << c.left(1);
    // The squelch follows the readings as the meter does: shut on 9.575, open on 9.58.
    EXPECT_EQ(letters, (QStringList{"X", "N", "X", "V", "A", "N", "X", "V", "A", "X", "X"}));
    engine.Stop();
}

// ---- A receiver that loses replies ----

// What the receiver does with each request on a channel: answers with a reading, or loses it.
constexpr int kLost = -1;

struct LossCase {
    const char* name;
    std::vector<int> replies;  // on the first channel, in order
    bool stops;                // the scan stops on it
};

void PrintTo(const LossCase& c, std::ostream* os) { *os << c.name; }

// The fixture's receiver and scan, inside a parameterised test.
struct LossRig : ScanFixture {
    void TestBody() override {}
};

class ScanLosses : public ::testing::TestWithParam<LossCase> {};

TEST_P(ScanLosses, DecideOnTheReadingsThatArriveAndNeverLeaveAStationEarly) {
    LossRig f;
    f.engine.SetChannels(RangeChannels(9.58, 9.59, 5000, "AM", 6000));
    ASSERT_TRUE(f.engine.Start());
    f.timer.Fire();  // settled
    for (const int reply : GetParam().replies) {
        ASSERT_DOUBLE_EQ(f.radio.State().CurFreqMHz, 9.58);
        if (reply == kLost) {
            f.timer.Fire();  // given up
            f.timer.Fire();  // the quiet period
        } else {
            f.Answer(reply);
        }
    }
    EXPECT_EQ(f.OnSignal(), GetParam().stops);
    EXPECT_DOUBLE_EQ(f.radio.State().CurFreqMHz, GetParam().stops ? 9.58 : 9.585);
    EXPECT_EQ(f.view.status, GetParam().stops ? "Signal" : "Scanning");
    if (!GetParam().stops) return;
    // It holds for the hold time even while polls go unanswered: 3 s from the last signal.
    const QDateTime heard = f.clock.Now();
    while (f.OnSignal() && heard.msecsTo(f.clock.Now()) < 10000) {
        f.timer.Fire();
        if (f.engine.CurrentPhase() == ScanEngine::Phase::Reading) f.timer.Fire();
        if (f.engine.CurrentPhase() == ScanEngine::Phase::Quiet) f.timer.Fire();
    }
    EXPECT_GE(heard.msecsTo(f.clock.Now()), f.engine.Settings().holdMs);
    EXPECT_EQ(f.view.lines.size(), 1);
}

INSTANTIATE_TEST_SUITE_P(Replies, ScanLosses,
                         ::testing::Values(LossCase{"AllArrive", {400, 400, 400}, true},
                                           LossCase{"FirstLostThenAskedOnceMore", {kLost, 400, 400, 400}, true},
                                           LossCase{"ThirdLostAfterTwoAbove", {400, 400, kLost}, true},
                                           LossCase{"SecondLostAfterOneAbove", {400, kLost}, true},
                                           LossCase{"FirstAndItsRepeatLost", {kLost, kLost}, false},
                                           LossCase{"FirstLostThenClosed", {kLost, 20}, false},
                                           LossCase{"TwoAboveOneBelowLostMeanBelow", {150, 20, kLost}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScanFixture, RefusesOrStopsWhileTheReceiverIsSilentOrGoneAndSaysWhy) {
    engine.SetChannels(RangeChannels(9.57, 9.59, 5000, "AM", 6000));
    port.PaceBy(clock);
    // A version request unanswered: silent.
    radio.Link().SendCommand("?");
    port.AdvanceUntilDrained();
    port.Advance(RadioLink::kReplyBoundMs);
    radio.Link().CheckReplies();
    ASSERT_EQ(radio.Link().CurrentPresence(), Presence::Silent);
    EXPECT_FALSE(engine.Start());
    EXPECT_EQ(view.status, "The receiver does not answer");
    port.Receive("VER 106\r");

    ASSERT_TRUE(engine.Start());
    // Three channels' readings unanswered (with their repeats): silent, and the scan stops.
    for (int i = 0; i < 20 && engine.Running(); ++i) {
        port.AdvanceUntilDrained();
        if (timer.running) timer.Fire();
        radio.Link().CheckReplies();
    }
    EXPECT_FALSE(engine.Running());
    EXPECT_EQ(view.status, "Stopped: the receiver does not answer");
    EXPECT_EQ(radio.Link().ReadingsHeldBy(), ReadingsHolder::Nobody);

    port.Receive("VER 106\r");
    ASSERT_TRUE(engine.Start());
    port.Vanish();
    radio.Link().ReconnectTimer().stop();
    EXPECT_FALSE(engine.Running());
    EXPECT_EQ(view.status, "Stopped: the receiver is not connected");
}

// The scanner on a receiver that starts in USB at 2400 Hz.
struct ScanFromUsb : ScanFixture {
    ScanFromUsb()
        : ScanFixture([](RadioStates& start) {
              start.rx.CurModeName = "USB";
              start.rx.CurFilterNumber = FilterNumberForWidth(2400);
          }) {}
};

TEST_F(ScanFromUsb, ARangesModeAndFilterChangeIsMutedUntilItsTune) {
    // On a line paced as the real one, where a merge or a reordering of what waits would show.
    port.PaceBy(clock);
    engine.Settings().settleMs = 0;
    engine.SetChannels(RangeChannels(9.57, 9.575, 5000, "AM", 6000));
    port.TakeWritten();
    ASSERT_TRUE(engine.Start());
    port.AdvanceUntilDrained();
    QStringList letters;
    for (const QString& c : DescribeAll(port.TakeWritten())) letters << (c.startsWith('M') ? c : c.left(1));
    EXPECT_EQ(letters, (QStringList{"V", "A", "M0", "W", "N", "V", "A", "X"}));
    Answer(20);  // the next channel: same mode and filter, one tune (the squelch shuts as it closes)
    port.AdvanceUntilDrained();
    letters.clear();
    for (const QString& c : DescribeAll(port.TakeWritten())) letters << c.left(1);
    EXPECT_EQ(letters.count("N"), 1);
    EXPECT_FALSE(letters.contains("M") || letters.contains("W"));
}

}  // namespace
