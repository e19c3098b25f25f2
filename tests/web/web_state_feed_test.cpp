// The page's state as a feed of changes: what the notifier tells, gathered a frame at a time,
// on the paced line with the fake clock.
#include "core/main_timer.h"
#include "core/radio_fixture.h"
#include "web/web_state_feed.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QMetaObject>
#include <vector>

namespace {

// Emits the timer's timeout by name, since the signal is private to QTimer; the direct connection
// runs the slots before this returns, with no event loop.
void Fire(QTimer& timer) { QMetaObject::invokeMethod(&timer, "timeout", Qt::DirectConnection); }

// Members are built in the order declared: web needs mainTimer's Utc(), and feed needs web.
struct WebStateFeedTest : RadioFixture {
    WebStateFeedTest() {
        radio.Link().SetMeterPolling(true);
        QObject::connect(&feed, &WebStateFeed::stateChanged,
                         [this](const QByteArray& s) { states.push_back(QJsonDocument::fromJson(s).object()); });
    }
    // The frame's look, when a change started one.
    void EndFrame() {
        // An idle timer means no change is waiting, so nothing is fired. It is stopped before
        // firing so that a start made by the timeout's own slots is not cancelled.
        if (feed.FrameTimer().isActive()) {
            feed.FrameTimer().stop();
            Fire(feed.FrameTimer());
        }
    }
    // False both when the text does not parse to a command and when the control refuses it.
    bool Apply(const char* message) {
        const WebParse parse = ParseWebMessage(message, web.Limits());
        return parse.command && web.Apply(*parse.command);
    }

    MainTimer mainTimer{radio, clock, ctx.arming};
    WebControl web{radio, ctx.bands, ctx.freqList, ctx.buttons, mainTimer.Utc()};
    WebStateFeed feed{web, radio.Notifier()};
    std::vector<QJsonObject> states;
};

TEST_F(WebStateFeedTest, ChangesWithinAFrameGoAsOneTextAndNoChangeAsNone) {
    ASSERT_TRUE(Apply(R"({"t":"tune","hz":9580000})"));
    ASSERT_TRUE(Apply(R"({"t":"step","n":1})"));
    ASSERT_TRUE(Apply(R"({"t":"mode","mode":"USB"})"));
    ASSERT_TRUE(feed.FrameTimer().isActive());
    EXPECT_TRUE(states.empty()) << "nothing before the frame's look";
    EndFrame();
    ASSERT_EQ(states.size(), 1u);
    // The step message counts in tuning steps, so one step lands CurStepHz above the tuned
    // 9580000.
    EXPECT_EQ(states[0]["hz"].toDouble(), 9580000 + radio.State().CurStepHz);
    EXPECT_EQ(states[0]["mode"].toString(), "USB");
    EXPECT_EQ(states[0]["presence"].toString(), "answering");
    EXPECT_TRUE(states[0]["link"].toBool());

    // The same reading twice: the second changes nothing the page shows.
    port.Receive(QByteArray("X\x10\x00", 3));
    EndFrame();
    // The length is given because the reading holds a zero byte, where a plain C string would end.
    port.Receive(QByteArray("X\x10\x00", 3));
    EndFrame();
    // One text for the three commands and one for the first reading.
    EXPECT_EQ(states.size(), 2u);
}

TEST_F(WebStateFeedTest, ASilentReceiverIsToldWithinThreeSecondsAndAGoneOneAtOnce) {
    port.PaceBy(clock);
    EndFrame();
    // Drops what the setup told, so only later states count.
    states.clear();
    // The heartbeat's poll every 250 ms on a 1200-baud line that nobody answers.
    int ms = 0;
    auto told = [this](const char* presence) {
        return !states.empty() && states.back()["presence"].toString() == QLatin1String(presence);
    };
    // ms grows after each 10 ms advance, so on leaving it equals the simulated time passed.
    // Running on to 5000 lets a late notice fail on the 3000 limit with its actual time.
    for (; ms <= 5000 && !told("silent"); ms += 10) {
        if (ms % 250 == 0) PollSignal(radio);
        port.Advance(10);
        radio.Link().CheckReplies();
        EndFrame();
    }
    ASSERT_TRUE(told("silent"));
    EXPECT_LE(ms, 3000);
    EXPECT_EQ(states.back()["needle"].toDouble(), 0) << "the meter rests";
    EXPECT_TRUE(states.back()["link"].toBool()) << "the port is still open";

    // A single reading is enough to end the silence.
    port.Receive(QByteArray("X\x10\x00", 3));
    EndFrame();
    EXPECT_TRUE(told("answering"));
    port.Vanish();
    // The clock is not advanced here: the loss must show at the very next frame.
    EndFrame();
    EXPECT_TRUE(told("absent"));
    EXPECT_FALSE(states.back()["link"].toBool());
}

TEST_F(WebStateFeedTest, TheSquelchClosingIsToldWithItsMark) {
    ASSERT_TRUE(Apply(R"({"t":"squelch","level":0.5})"));
    EndFrame();
    // The reading is high byte first: 0x03E8 is 1000, while 0x2710 further down is 10000, so the
    // mark for level 0.5 has to lie between them.
    port.Receive(QByteArray("X\x03\xe8\r", 4));  // below the squelch's level
    EndFrame();
    ASSERT_FALSE(states.empty());
    EXPECT_FALSE(states.back()["squelchOpen"].toBool());
    EXPECT_GT(states.back()["squelchMark"].toDouble(), 0);
    port.Receive(QByteArray("X\x27\x10\r", 4));  // above it
    EndFrame();
    EXPECT_TRUE(states.back()["squelchOpen"].toBool());
}

}  // namespace
