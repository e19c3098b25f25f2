// The line as the receiver sees it at 1200 baud: what waits never overtakes what was sent before
// it, every reading belongs to the request that asked, and a receiver that answers nothing is
// noticed. Each sequence on the paced line is checked against the same actions on a line that
// carries everything at once, where nothing can wait and so nothing can be reordered.

#include "core/commands.h"
#include "controls/receiver_controls.h"
#include "radio_fixture.h"

#include <functional>
#include <memory>

namespace {

// A receiver of its own, so that one test can run the same actions on two lines.
struct Rig {
    explicit Rig(bool paced) : radio(ctx.ForRadio(), port, clock, AmAt7(ctx.start)) {
        port.Open("test", 1200);
        if (paced) port.PaceBy(clock);
        TestFilterProfiles(ctx);
    }
    // The receiver starts in AM at 7 MHz, with the mode settled.
    static const RadioStates& AmAt7(RadioStates& start) {
        start.rx.CurFreqMHz = 7.0;
        start.rx.CurModeName = "AM";
        start.rx.CurFilterNumber = 4;
        start.rx.CurAGC = 2;
        start.rx.PrevModeName = "AM";
        return start;
    }
    void TuneAt(double mhz) { radio.TuneTo(mhz, {.store = false}); }
    // Lets the line carry everything, the queue included.
    QStringList Delivered() {
        if (port.lineClock) port.AdvanceUntilDrained();
        return DescribeAll(port.TakeWritten());
    }
    TestStores ctx;
    RecordingPort port;
    FakeClock clock;
    Radio radio;
};

QStringList Letters(const QStringList& commands) {
    QStringList out;
    for (const QString& c : commands) out << (c.startsWith('M') || c.startsWith('G') ? c : c.left(1));
    return out;
}

struct Sequence {
    const char* name;
    std::function<void(Rig&)> actions;
    QStringList letters;  // what the receiver gets, in order
};

void PrintTo(const Sequence& s, std::ostream* os) { *os << s.name; }

class PacedLine : public ::testing::TestWithParam<Sequence> {};

// Steps that only a paced line tells apart: a tune that waits, a moment passing.
void Wait(Rig& r, int ms) {
    if (r.port.lineClock) r.port.Advance(ms);
}

TEST_P(PacedLine, DeliversExactlyWhatAFreeLineDelivers) {
    Rig paced(true), free(false);
    GetParam().actions(paced);
    GetParam().actions(free);
    const QStringList expected = free.Delivered();
    EXPECT_EQ(paced.Delivered(), expected);
    EXPECT_EQ(Letters(expected), GetParam().letters);
}

INSTANTIATE_TEST_SUITE_P(Sequences, PacedLine,
                         ::testing::Values(
                             // The knob's second step waits for the line; the press goes out whole after it, its
                             // tune inside its own mute.
                             Sequence{"ModePressWhileAKnobTuneWaits",
                                      [](Rig& r) {
                                          r.TuneAt(7.0);
                                          r.TuneAt(7.1);
                                          ReceiverControls(r.radio).ModeButtonPressed(4);
                                      },
                                      {"N", "N", "V", "A", "M3", "W", "N", "V", "A"}},
                             Sequence{"TwoModePresses20msApart",
                                      [](Rig& r) {
                                          ReceiverControls(r.radio).ModeButtonPressed(3);
                                          Wait(r, 20);
                                          ReceiverControls(r.radio).ModeButtonPressed(4);
                                      },
                                      {"V", "A", "M1", "W", "N", "V", "A", "V", "A", "M3", "W", "N", "V", "A"}},
                             // Only the newest of tunes waiting together goes; none jumps over the request between.
                             Sequence{
                                 "ATuneNeverJumpsARequest",
                                 [](Rig& r) {
                                     r.radio.Link().SendCommand(Commands::Agc(3));
                                     r.TuneAt(7.0);
                                     r.radio.Link().RequestReading(Asker::Scanner);
                                     if (r.port.lineClock) {  // both wait behind the request, and 7.3 takes their place
                                         r.TuneAt(7.1);
                                         r.TuneAt(7.2);
                                     }
                                     r.TuneAt(7.3);
                                 },
                                 {"G3", "N", "X", "N"}},
                             // The banner's setup is sent as it stands even while a knob tune waits, and a step
                             // after it is not merged into the setup's tune.
                             Sequence{"PowerUpSetupWhileAKnobTuneWaits",
                                      [](Rig& r) {
                                          r.TuneAt(7.0);
                                          r.TuneAt(7.1);
                                          r.port.Receive("DSP START");
                                          r.TuneAt(7.2);
                                      },
                                      {"N", "N", "?", "?", "M0", "W", "G2", "N", "N"}}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Readings belong to the request that asked ----

struct Answers : Rig {
    Answers() : Rig(true) {
        QObject::connect(&radio.Notifier(), &RadioNotifier::readingAnswered,
                         [this](quint64 request, Asker who, int reading, double freq) {
                             got.push_back({request, who, reading, freq});
                         });
    }
    // Whether the sweep's settling wait ends now: the line carries nothing and no answer is
    // awaited (a request given up awaits none).
    bool Quiet() {
        const auto ended = std::make_shared<bool>(false);
        radio.Link().WhenQuiet(60000, [ended] { *ended = true; });
        radio.Link().CheckReplies();
        return *ended;
    }
    void Reply(int value) {
        QByteArray reply("X");
        reply.append(char(value >> 8)).append(char(value & 0xFF)).append('\r');
        port.Receive(reply);
    }
    struct Got {
        quint64 request;
        Asker who;
        int reading;
        double freq;
    };
    std::vector<Got> got;
};

struct AnswersTest : ::testing::Test {
    std::unique_ptr<Answers> r = std::make_unique<Answers>();
};

TEST_F(AnswersTest, EachReplyGoesToWhoAskedWithTheFrequencyTheReceiverWasOn) {
    r->TuneAt(9.58);
    const quint64 poll = r->radio.Link().RequestReading(Asker::Meter);
    r->TuneAt(9.585);  // a scan's first channel, behind the poll
    const quint64 scan = r->radio.Link().RequestReading(Asker::Scanner);
    ASSERT_NE(poll, scan);
    r->port.AdvanceUntilDrained();
    r->Reply(8000);
    r->Reply(2000);
    r->Reply(300);  // nobody asked for this one
    ASSERT_EQ(r->got.size(), 3u);
    EXPECT_EQ(r->got[0].request, poll);
    EXPECT_EQ(r->got[0].who, Asker::Meter);
    EXPECT_DOUBLE_EQ(r->got[0].freq, 9.58);
    EXPECT_EQ(r->got[1].request, scan);
    EXPECT_EQ(r->got[1].who, Asker::Scanner);
    EXPECT_EQ(r->got[1].reading, 2000);
    EXPECT_DOUBLE_EQ(r->got[1].freq, 9.585);
    EXPECT_EQ(r->got[2].request, 0u);
    EXPECT_TRUE(r->Quiet());
}

TEST_F(AnswersTest, TheMetersPollWaitsForARunOfTunesAndIsAnsweredAtWhereTheRunEnded) {
    r->TuneAt(7.0);
    r->TuneAt(7.1);  // waits for the line
    EXPECT_EQ(r->radio.Link().RequestReading(Asker::Meter), 0u) << "held: nothing is queued behind the tune";
    r->TuneAt(7.2);                                                      // still takes the waiting tune's place
    const quint64 scope = r->radio.Link().RequestReading(Asker::Scope);  // others' requests keep their place
    EXPECT_NE(scope, 0u);
    r->TuneAt(7.3);
    const QStringList sent = r->Delivered();
    ASSERT_EQ(sent.size(), 5);
    EXPECT_EQ(QStringList({sent[2], sent[4]}), (QStringList{"X", "X"}));
    EXPECT_TRUE(sent[1].startsWith('N') && sent[3].startsWith('N'));
    r->Reply(10);
    r->Reply(20);
    ASSERT_EQ(r->got.size(), 2u);
    EXPECT_EQ(r->got[0].who, Asker::Scope);
    EXPECT_DOUBLE_EQ(r->got[0].freq, 7.2);
    EXPECT_EQ(r->got[1].who, Asker::Meter);
    EXPECT_DOUBLE_EQ(r->got[1].freq, 7.3);
}

TEST_F(AnswersTest, RequestsThatCanNoLongerBeAnsweredAreForgottenNotPassedOn) {
    // Still in the queue when the output is discarded: never sent, never answered.
    r->TuneAt(7.0);
    r->TuneAt(7.1);
    r->radio.Link().RequestReading(Asker::Meter);
    r->radio.Link().DiscardOutput();
    EXPECT_TRUE(r->Quiet());

    // A reply cut short and thrown away takes its request with it: the next reply is the next's.
    r->port.AdvanceUntilDrained();
    r->radio.Link().RequestReading(Asker::Meter);
    const quint64 second = r->radio.Link().RequestReading(Asker::Scope);
    r->port.AdvanceUntilDrained();
    r->port.Receive(QByteArray("X\x01", 2));
    r->radio.Link().DiscardInput();
    r->Reply(77);
    ASSERT_EQ(r->got.size(), 1u);
    EXPECT_EQ(r->got[0].request, second);
    EXPECT_EQ(r->got[0].reading, 77);
}

TEST_F(AnswersTest, AGivenUpRequestTakesNoLaterReplyAndItsLateAnswerIsOnlyItsOwn) {
    auto& link = r->radio.Link();
    // Lost: the next request's reply is that request's, not the given-up one's.
    const quint64 lost = link.RequestReading(Asker::Scope);
    r->port.AdvanceUntilDrained();
    link.GiveUp(lost);
    EXPECT_TRUE(r->Quiet());
    const quint64 next = link.RequestReading(Asker::Scope);
    r->port.AdvanceUntilDrained();
    r->Reply(42);
    // Late: the given-up request's answer comes while nothing else is asked.
    const quint64 slow = link.RequestReading(Asker::Scope);
    r->port.AdvanceUntilDrained();
    link.GiveUp(slow);
    r->Reply(7);
    const quint64 after = link.RequestReading(Asker::Scope);
    r->port.AdvanceUntilDrained();
    r->Reply(9);
    ASSERT_EQ(r->got.size(), 3u);
    EXPECT_EQ(r->got[0].request, next);
    EXPECT_EQ(r->got[0].reading, 42);
    EXPECT_EQ(r->got[1].request, slow) << "which its asker no longer waits for";
    EXPECT_EQ(r->got[2].request, after);
    EXPECT_TRUE(r->Quiet());
}

// ---- A receiver that answers nothing ----

TEST_F(AnswersTest, AVersionOrThreeReadingsUnansweredMakeTheReceiverSilentUntilItsFirstReply) {
    std::vector<bool> changes;
    QObject::connect(&r->radio.Notifier(), &RadioNotifier::receiverSilentChanged,
                     [&](bool silent) { changes.push_back(silent); });
    r->Reply(5000);  // a reading the meter shows

    r->radio.Link().SendCommand(Commands::Version());
    r->port.AdvanceUntilDrained();  // 17 ms on the line
    r->port.Advance(RadioLink::kReplyBoundMs - 20);
    r->radio.Link().CheckReplies();
    EXPECT_EQ(r->radio.Link().CurrentPresence(), Presence::Answering) << "still within the bound";
    r->port.Advance(20);
    r->radio.Link().CheckReplies();
    EXPECT_EQ(r->radio.Link().CurrentPresence(), Presence::Silent);
    EXPECT_EQ(r->radio.Link().State().SMeterValue, 0) << "the meter rests";
    r->port.Receive("VER 106\r");
    EXPECT_EQ(r->radio.Link().CurrentPresence(), Presence::Answering);

    // Polls every 250 ms: two given up are a slip, the third is silence.
    for (int poll = 1; poll <= 3; ++poll) {
        r->radio.Link().RequestReading(Asker::Meter);
        r->port.Advance(250);
    }
    r->port.Advance(RadioLink::kReplyBoundMs - 250);
    r->radio.Link().CheckReplies();
    EXPECT_EQ(r->radio.Link().CurrentPresence(), Presence::Answering);
    r->port.Advance(250);
    r->radio.Link().CheckReplies();
    EXPECT_EQ(r->radio.Link().CurrentPresence(), Presence::Silent);
    r->Reply(1);
    EXPECT_EQ(r->radio.Link().CurrentPresence(), Presence::Answering);
    EXPECT_EQ(changes, (std::vector<bool>{true, false, true, false}));
}

TEST_F(AnswersTest, PresenceIsOneStateThatEachChangeAnnouncesOnce) {
    auto& link = r->radio.Link();
    std::vector<Presence> changes;
    QObject::connect(&r->radio.Notifier(), &RadioNotifier::presenceChanged, [&](Presence p) { changes.push_back(p); });
    EXPECT_EQ(link.CurrentPresence(), Presence::Answering) << "open and not yet asked";

    link.SendCommand(Commands::Version());
    r->port.AdvanceUntilDrained();
    r->port.Advance(RadioLink::kReplyBoundMs);
    link.CheckReplies();
    EXPECT_EQ(link.CurrentPresence(), Presence::Silent);
    r->port.Vanish();
    EXPECT_EQ(link.CurrentPresence(), Presence::Absent) << "a device gone is absent, not silent";
    link.ReconnectTimer().stop();
    link.OpenPort(QStringLiteral("1200"));
    EXPECT_EQ(link.CurrentPresence(), Presence::Answering);
    link.SendCommand(Commands::Version());
    r->port.AdvanceUntilDrained();
    r->port.Advance(RadioLink::kReplyBoundMs);
    link.CheckReplies();
    r->port.Receive("VER 106\r");
    EXPECT_EQ(changes, (std::vector<Presence>{Presence::Silent, Presence::Absent, Presence::Answering, Presence::Silent,
                                              Presence::Answering}));
}

TEST_F(AnswersTest, AWaitForQuietEndsWhenTheReplyIsInOrAtItsBound) {
    int ran = 0;
    r->TuneAt(7.0);
    r->radio.Link().RequestReading(Asker::Meter);
    r->radio.Link().WhenQuiet(1000, [&] { ++ran; });
    r->port.AdvanceUntilDrained();
    r->radio.Link().CheckReplies();
    EXPECT_EQ(ran, 0) << "the reply is still awaited";
    r->Reply(5);
    r->radio.Link().CheckReplies();
    EXPECT_EQ(ran, 1);

    r->radio.Link().RequestReading(Asker::Meter);
    r->radio.Link().WhenQuiet(300, [&] { ++ran; });
    r->port.Advance(299);
    r->radio.Link().CheckReplies();
    EXPECT_EQ(ran, 1);
    r->port.Advance(1);
    r->radio.Link().CheckReplies();
    EXPECT_EQ(ran, 2) << "no answer: the bound ends the wait";
}

}  // namespace
