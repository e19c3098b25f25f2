/*
 * Drives the timer tick by tick, then the ending of the program, on a receiver whose port records
 * what is sent and whose clock is a fake one the tests set. The Heartbeat tests call Tick by hand
 * and read the outcome from a recording host, the sent commands and counters in the hooks. The
 * Ending tests call Run, which returns before the ending is complete, and then let RunToEnd turn
 * clock, event loop and port until the callback sets ended. Hooks have to be in place before Run,
 * because it calls StopActivity at once.
 */
#include "core/main_timer.h"
#include "core/shutdown.h"
#include "core/text_format.h"
#include "radio_fixture.h"

#include <QTest>

namespace {

struct Host : MainTimerHost {
    bool WindowMinimized() const override { return minimized; }
    void SetWindowTitle(const QString& t) override { title = t; }
    void ShowSkedLabel(const QString& t) override { sked = t; }
    bool minimized = false;
    QString title, sked;
};

struct Heartbeat : RadioFixture {
    Heartbeat() : timer(radio, clock, ctx.arming) {
        timer.SetHost(&host);
        radio.Link().SetMeterPolling(true);
    }
    MainTimer timer;
    // Declared after timer, so it is also built after it; the constructor hands over its address
    // in the body, when both exist. It is destroyed before timer.
    Host host;
};

TEST_F(Heartbeat, FirstTickAfterActivationOnlyPolls) {
    int exchanges = 0;
    timer.ClipboardExchange = [&] { ++exchanges; };
    // Activation shortens just the next tick: it polls but leaves clipboard and title alone. Three
    // ticks therefore make two exchanges, and ticks two and three send the two X commands checked
    // at the end, while the fourth sends none.
    timer.Activated();
    timer.Tick();
    EXPECT_EQ(Sent(), QStringList({"X"}));
    EXPECT_EQ(exchanges, 0);
    EXPECT_TRUE(host.title.isEmpty());
    timer.Tick();
    timer.Tick();
    EXPECT_EQ(exchanges, 2);
    EXPECT_FALSE(host.title.isEmpty());
    radio.Link().SetMeterPolling(false);
    timer.Tick();
    EXPECT_EQ(Sent(), QStringList({"X", "X"}));
}

TEST_F(Heartbeat, AutomaticHistoryEveryTripPlusOneTicks) {
    ctx.cfg.DoAutoHistory = true;
    ctx.cfg.AutoHistoryTrip = 20;
    QStringList entries;
    radio.StorToFifo = [&](const QString& s) { entries << s; };
    // The entry comes on the tick after the count has reached the trip, so a trip of 20 gives
    // entries on ticks 21 and 42.
    for (int i = 0; i < 20; ++i) timer.Tick();
    EXPECT_TRUE(entries.isEmpty());
    timer.Tick();
    EXPECT_EQ(entries.size(), 1);
    // The count starts again from the entry.
    for (int i = 0; i < 20; ++i) timer.Tick();
    EXPECT_EQ(entries.size(), 1);
    timer.Tick();
    EXPECT_EQ(entries.size(), 2);
}

TEST_F(Heartbeat, ClockRunsInUtcFromTheTimeZone) {
    // UTC is local time minus the zone: 8:30 less -6 hours is 14:30.
    ctx.cfg.TimeZone = -6;
    clock.now = QDateTime(QDate(2026, 3, 4), QTime(8, 30, 0));
    timer.Tick();
    timer.Tick();
    EXPECT_EQ(timer.Utc().UtcHHMM, "1430");
    EXPECT_EQ(host.title, "Corlan  03/04/2026  14:30:00 Z");
    host.minimized = true;
    radio.TuneTo(7.1);
    timer.Tick();
    EXPECT_EQ(host.title, "7100.000   14:30:00 Z  Corlan");  // two blanks, then the text from its blank on
    ctx.cfg.ZuluTime = false;
    // A marker text: if the tick wrote any title with ZuluTime off, it would be gone.
    host.title = "kept";
    timer.Tick();
    EXPECT_EQ(host.title, "kept");
}

TEST_F(Heartbeat, ArmedScheduleFiresAndCountsDown) {
    int fired = 0;
    timer.FireSchedule = [&] { ++fired; };
    clock.now = QDateTime(QDate(2026, 3, 4), QTime(8, 30, 0));
    ctx.arming.ScheduleArmed = true;
    ctx.arming.NextSkedText = "7100.000";
    // An hour and a half after the clock's 8:30, which is the 01:30:00 the label counts down from.
    ctx.arming.NextSkedTime = DayNumber(QDateTime(QDate(2026, 3, 4), QTime(10, 0, 0)));
    timer.Tick();
    timer.Tick();
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(host.sked, "7100.000 in 01:30:00");
    // Exactly the scheduled time, not past it: reaching it is enough to fire.
    clock.now = QDateTime(QDate(2026, 3, 4), QTime(10, 0, 0));
    timer.Tick();
    EXPECT_EQ(fired, 1);
}

struct Ending : RadioFixture {
    Ending() : shutdown(radio.Link()) {
        shutdown.SaveSettings = [this] { ++saves; };
        radio.Link().SetMeterPolling(true);
    }
    // Lets the fake clock tick over so each one-second wait ends.
    void RunToEnd() {
        // The limit of 50 rounds keeps a stuck ending from hanging the test, at roughly 1.5 real
        // seconds. The clock moves first, so that the event loop run by qWait already sees the new
        // time.
        for (int i = 0; i < 50 && !ended; ++i) {
            clock.Advance(1000);
            QTest::qWait(30);
            port.Drain();
        }
    }
    Shutdown shutdown;
    int saves = 0;
    bool ended = false;
};

TEST_F(Ending, SilencesTheReceiverAfterClearingTheQueueAndSavesOnlyThen) {
    port.Write("stale");
    int discardsWhenStopping = -1;
    QStringList sentWhenSaving;
    shutdown.StopActivity = [&] {
        // Taken inside the hook to prove the order: 1 means the queue had been discarded before
        // activity was stopped, and -1 would mean the hook never ran.
        discardsWhenStopping = port.discards;
        port.TakeWritten();              // what the free line had already carried
        radio.Link().SendCommand("G1");  // a restore: after the discard, before the off commands
    };
    shutdown.SaveSettings = [&] {
        ++saves;
        sentWhenSaving = Sent();
        radio.Link().SendCommand("G3");  // nothing follows the off commands
    };
    ASSERT_TRUE(shutdown.Run([&] { ended = true; }));
    EXPECT_EQ(saves, 0) << "the disk waits for the receiver";
    EXPECT_EQ(discardsWhenStopping, 1);
    EXPECT_FALSE(radio.Link().MeterPolling());
    EXPECT_EQ(port.discards, 1);
    RunToEnd();
    ASSERT_TRUE(ended);
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(sentWhenSaving, QStringList({"G1", "V 7F 3F", "V 7F 3F", "A 7F 3F", "A 7F 3F"}));
    // The save hook emptied the record when it called Sent(), so a G3 that got through would show
    // up here.
    EXPECT_TRUE(Sent().isEmpty());
    EXPECT_FALSE(port.IsOpen());
    EXPECT_TRUE(radio.Link().ClosingDown());
    EXPECT_FALSE(shutdown.Run([] {}));
    EXPECT_EQ(saves, 1);
}

TEST_F(Ending, WaitsForTheFrequencyFileQuestionBeforeSilencing) {
    std::function<void()> answer;
    // Keeps the continuation instead of calling it, which leaves the question open until the test
    // answers.
    shutdown.AskSaveOnExit = [&](std::function<void()> then) { answer = std::move(then); };
    int stops = 0;
    shutdown.StopActivity = [&] { ++stops; };
    ASSERT_TRUE(shutdown.Run([&] { ended = true; }));
    EXPECT_EQ(stops, 1) << "nothing tunes on its own while the question waits";
    EXPECT_EQ(saves, 0);  // the answer may change LastFileName
    // Uses up all its rounds, which shows that the open question does not time out into an ending.
    RunToEnd();
    EXPECT_FALSE(ended);
    EXPECT_TRUE(port.IsOpen());
    EXPECT_TRUE(radio.Link().MeterPolling());
    ASSERT_TRUE(answer);
    answer();
    answer();  // a second call changes nothing
    RunToEnd();
    EXPECT_EQ(saves, 1);
    EXPECT_TRUE(ended);
    EXPECT_FALSE(port.IsOpen());
}

TEST_F(Ending, WritesTheFileAfterTheOffCommandsAndEndsOnlyWhenItIsWritten) {
    QStringList sentWhenSaving;
    std::function<void()> saved;
    // Holds back the completion call, so that the drained line and the finished file can be told
    // apart as two separate conditions for the end.
    shutdown.SaveWhileDraining = [&](std::function<void()> then) {
        sentWhenSaving = Sent();
        saved = std::move(then);
    };
    port.TakeWritten();
    shutdown.Run([&] { ended = true; });
    RunToEnd();
    EXPECT_EQ(sentWhenSaving, QStringList({"V 7F 3F", "V 7F 3F", "A 7F 3F", "A 7F 3F"}));
    EXPECT_FALSE(ended) << "the line drained, but the file is still being written (a failure told)";
    ASSERT_TRUE(saved);
    saved();
    RunToEnd();
    EXPECT_TRUE(ended);
}

TEST_F(Ending, KeepAliveLeavesTheAudioOn) {
    ctx.cfg.KeepAlive = true;
    shutdown.Run([&] { ended = true; });
    RunToEnd();
    ASSERT_TRUE(ended);
    EXPECT_TRUE(Sent().isEmpty());
}

TEST_F(Ending, ALineThatNeverDrainsStillEnds) {
    port.paced = true;  // what is written stays on its way
    shutdown.Run([&] { ended = true; });
    QTimer& limit = shutdown.DrainLimitTimer();
    // Turns the clock without draining the port until the shutdown reaches its drain stage,
    // recognised by the limit timer running.
    for (int i = 0; i < 40 && !limit.isActive(); ++i) {
        clock.Advance(1000);
        QTest::qWait(30);  // never drained
    }
    ASSERT_TRUE(limit.isActive());
    QTest::qWait(30);
    EXPECT_FALSE(ended) << "still draining";
    // Fires the limit by name, as QTimer's timeout is a private signal that cannot be emitted from
    // here; this saves waiting out the real interval.
    QMetaObject::invokeMethod(&limit, "timeout", Qt::DirectConnection);
    QTRY_VERIFY(ended);
}

}  // namespace
