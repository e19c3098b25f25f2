#include "core/tuning_encoder.h"
#include "radio_fixture.h"

#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

namespace {

using Link = RadioFixture;

// The receiver starts at 10 MHz on filter 4.
struct LinkAt10MHz : RadioFixture {
    LinkAt10MHz() : RadioFixture(StandingAt(10, [](RadioStates& start) { start.rx.CurFilterNumber = 4; })) {}
};

// Takes ints so that computed values such as v * 10 and bytes above 0x7F can stand in the braces
// without a narrowing error. Zero bytes are kept, where a plain string literal would end at the
// first one.
QByteArray Bytes(std::initializer_list<int> b) {
    QByteArray out;
    for (int v : b) out.append(static_cast<char>(v));
    return out;
}

TEST_F(Link, SignalReplyIsReadAndNothingOfItIsCarried) {
    port.Receive(Bytes({'X', 0x01, 0x2C, 0x0D}));
    EXPECT_EQ(radio.Link().State().SMeterValue, 300);
    EXPECT_TRUE(radio.Link().State().RxRemainder.isEmpty());
}

TEST_F(Link, EveryReplyOfAChunkIsHandledInOrder) {
    QSignalSpy readings(&radio.Notifier(), &RadioNotifier::readingArrived);
    QByteArray chunk;
    for (int v = 1; v <= 8; ++v) chunk += Bytes({'X', 0x00, v * 10, 0x0D});
    port.Receive(chunk);
    ASSERT_EQ(readings.size(), 8);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(readings[i][0].toInt(), (i + 1) * 10);
    EXPECT_EQ(radio.Link().State().SMeterValue, 80) << "the newest reading, not one seven polls old";
    // The next poll's reply is read at once: nothing lags behind.
    port.Receive(Bytes({'X', 0x00, 5, 0x0D}));
    EXPECT_EQ(radio.Link().State().SMeterValue, 5);
}

TEST_F(Link, LowByteThatIsTheLetterXIsReadOnce) {
    port.Receive(Bytes({'X', 0x00, 'X', 0x0D}));
    EXPECT_EQ(radio.Link().State().SMeterValue, 88);
    port.Receive(Bytes({0x0D}));
    EXPECT_EQ(radio.Link().State().SMeterValue, 88);
    EXPECT_FALSE(radio.Link().State().RxRemainder.contains('X'));
}

TEST_F(Link, SplitReplyIsCompletedByTheNextChunk) {
    port.Receive(Bytes({'X', 0x01}));
    EXPECT_EQ(radio.Link().State().SMeterValue, 0);
    port.Receive(Bytes({0x2C, 0x0D}));
    EXPECT_EQ(radio.Link().State().SMeterValue, 300);
}

TEST_F(Link, ReadingAboveFullScaleIsClamped) {
    port.Receive(Bytes({'X', 0xFF, 0xFF, 0x0D}));
    EXPECT_EQ(radio.Link().State().SMeterValue, 10000);
}

// The sweep and the scanner each step the receiver through frequencies of their own: while one
// holds the readings the other is refused, and only the holder lets them go.
TEST_F(Link, OneHolderOfTheReadingsAtATime) {
    RadioLink& link = radio.Link();
    EXPECT_EQ(link.ReadingsHeldBy(), ReadingsHolder::Nobody);
    ASSERT_TRUE(link.TakeReadings(ReadingsHolder::Sweep));
    EXPECT_TRUE(link.TakeReadings(ReadingsHolder::Sweep)) << "the next pass of the same sweep";
    EXPECT_FALSE(link.TakeReadings(ReadingsHolder::Scanner));
    link.ReleaseReadings(ReadingsHolder::Scanner);
    EXPECT_EQ(link.ReadingsHeldBy(), ReadingsHolder::Sweep) << "a refused taker cannot let go of them";
    link.ReleaseReadings(ReadingsHolder::Sweep);
    ASSERT_TRUE(link.TakeReadings(ReadingsHolder::Scanner));
    EXPECT_FALSE(link.TakeReadings(ReadingsHolder::Sweep));
    link.ReleaseReadings(ReadingsHolder::Scanner);
    EXPECT_EQ(link.ReadingsHeldBy(), ReadingsHolder::Nobody);
}

// The meter's poll waits while anyone holds the readings or waits to take them, and comes back
// as the panel wants it when the last one lets go, in whatever order they let go.
TEST_F(Link, TheMeterPollFollowsWhoHoldsTheReadings) {
    RadioLink& link = radio.Link();
    link.SetMeterPolling(true);
    link.HoldMeterPoll(ReadingsHolder::Sweep, true);  // a sweep settles the receiver
    EXPECT_FALSE(link.MeterPolling());
    ASSERT_TRUE(link.TakeReadings(ReadingsHolder::Scanner));
    link.HoldMeterPoll(ReadingsHolder::Sweep, false);  // and gives way to the scan
    link.HoldMeterPoll(ReadingsHolder::Scanner, false);
    EXPECT_FALSE(link.MeterPolling()) << "the scan still holds the readings";
    link.ReleaseReadings(ReadingsHolder::Scanner);
    EXPECT_TRUE(link.MeterPolling());

    // The end stops the poll while a scan holds the readings: letting them go does not start it.
    ASSERT_TRUE(link.TakeReadings(ReadingsHolder::Scanner));
    link.SetMeterPolling(false);
    link.ReleaseReadings(ReadingsHolder::Scanner);
    EXPECT_FALSE(link.MeterPolling());
}

TEST_F(Link, VersionReplyNamesTheFirmware) {
    port.Receive("VER 106\r");
    EXPECT_EQ(radio.Link().State().FirmwareText, "Firmware v1.06");
}

TEST_F(Link, LongChunkWithoutRepliesOnlyReplacesTheBuffer) {
    const QByteArray junk(3000, 'a');
    port.Receive(junk);
    EXPECT_EQ(radio.Link().State().RxBuffer.size(), 1024);
    EXPECT_TRUE(radio.Link().State().RxRemainder.isEmpty());
    EXPECT_EQ(radio.Link().State().SMeterValue, 0);
    EXPECT_TRUE(radio.Link().State().FirmwareText.isEmpty());
    EXPECT_TRUE(port.written.isEmpty());
}

TEST_F(LinkAt10MHz, EveryBannerSetsTheReceiverUpHoweverTheLineSplitsIt) {
    port.Receive("DSP START\r");
    const QStringList sent = Sent();
    ASSERT_GE(sent.size(), 6);
    EXPECT_EQ(sent.mid(0, 2), QStringList({"?", "?"}));
    EXPECT_EQ(sent[2], "M0");
    EXPECT_EQ(sent[3], "W 04");
    EXPECT_EQ(sent[4], "G2");
    EXPECT_TRUE(sent[5].startsWith("N "));
    EXPECT_TRUE(radio.Link().State().DSPStarted);

    // Switched off and on again, the banner arriving a few bytes at a time as at 1200 baud;
    // the passband shift the display shows goes out with the setup.
    radio.SetShift(500);
    port.TakeWritten();
    for (const char* piece : {"DS", "P S", "TA", "RT", "\r"}) port.Receive(piece);
    const QStringList again = Sent();
    ASSERT_GE(again.size(), 6);
    EXPECT_EQ(again.mid(0, 5), QStringList({"?", "?", "M0", "W 04", "G2"}));
    TuneInputs in;
    in.freqMHz = 10;
    in.filterNumber = 4;
    in.mode = "AM";
    in.pbtHz = 500;
    EXPECT_EQ(again[5], Describe(TuneCommand(*ComputeTuneWords(in))));
    EXPECT_EQ(radio.State().PBTValue, 500);
    // The same banner is not acted on twice when more bytes follow it.
    port.Receive("X");
    EXPECT_TRUE(Sent().isEmpty());
}

TEST_F(Link, EveryCommandEndsWithOneCarriageReturn) {
    radio.Link().SendCommand(QByteArray("W") + char(13));
    EXPECT_EQ(port.TakeWritten(), QByteArray("W\r\r"));
    EXPECT_TRUE(radio.SetAgc(3));
    EXPECT_EQ(port.TakeWritten(), QByteArray("G3\r"));
    EXPECT_FALSE(radio.SetAgc(0));
    EXPECT_TRUE(port.TakeWritten().isEmpty());
    // Each mode goes out as its one command, and brings its beat note.
    ctx.cfg.CWBFOValue = 700;
    const struct {
        const char* mode;
        const char* command;
        int beatHz;
    } modes[] = {{"CW", "M3", 700}, {"AM", "M0", 0}, {"USB", "M1", 0}, {"LSB", "M2", 0}};
    for (const auto& m : modes) {
        SCOPED_TRACE(m.mode);
        ASSERT_TRUE(radio.SetMode(m.mode));
        const QByteArray bytes = port.TakeWritten();
        EXPECT_EQ(DescribeAll(bytes).filter(QRegularExpression("^M")), QStringList({m.command}));
        EXPECT_TRUE(bytes.contains(QByteArray(m.command) + '\r')) << bytes.toHex(' ').toStdString();
        EXPECT_FALSE(bytes.contains(QByteArray(m.command) + "\r\r"));
        EXPECT_EQ(radio.State().ActiveBFO, m.beatHz);
    }
    EXPECT_FALSE(radio.SetMode("FM"));
    EXPECT_TRUE(port.TakeWritten().isEmpty());
}

TEST_F(Link, ClosedPortLosesCommandsQuietly) {
    port.Close();
    radio.Link().SendCommand("?");
    EXPECT_TRUE(port.written.isEmpty());
}

TEST_F(Link, OpenUsesTheNamedDeviceAndGoesOnOnceTheEventLoopRan) {
    ctx.cfg.PortDevice = {"/dev/a", "/dev/b", "/dev/c", "/dev/d"};
    radio.Link().SetPortNumber(3);
    bool done = false;
    radio.Link().StartLink([&] { done = true; });
    EXPECT_EQ(port.openedDevice, "/dev/c");
    EXPECT_EQ(port.openedBaud, 1200);
    EXPECT_FALSE(done) << "goes on from the event loop, not inside the open";
    QTRY_VERIFY(done);
    EXPECT_EQ(Sent(), QStringList({"?", "?"}));
    ctx.portOverride = "/tmp/pty";
    radio.Link().OpenPort("1200");
    EXPECT_EQ(port.openedDevice, "/tmp/pty");
}

TEST_F(Link, RandomBytesNeverBreakTheReader) {
    QRandomGenerator rng(20261220);
    for (int round = 0; round < 3000; ++round) {
        QByteArray chunk(rng.bounded(1, 600), Qt::Uninitialized);
        for (auto& b : chunk) {
            const int r = rng.bounded(10);
            // Lean towards the bytes the parser reacts to, so the odd paths are walked.
            b = r == 0 ? 'X' : r == 1 ? '\r' : r == 2 ? 'V' : static_cast<char>(rng.bounded(256));
        }
        if (round % 97 == 0) chunk += "VER";
        if (round % 131 == 0) chunk += "DSP START";
        port.Receive(chunk);
        ASSERT_GE(radio.Link().State().SMeterValue, 0);
        ASSERT_LE(radio.Link().State().SMeterValue, ctx.cfg.SMeterMax);
        ASSERT_LE(radio.Link().State().RxBuffer.size(), 2048 + 1024);
        ASSERT_LE(radio.Link().State().RxRemainder.size(), 1024);
        port.TakeWritten();
    }
}

}  // namespace

namespace {

TEST_F(LinkAt10MHz, AReturningDeviceIsSetUpTheMomentItsNodeAppearsWithTheTimerAsFallback) {
    ctx.portOverride = QStringLiteral("/dev/ttyUSB0");
    port.Vanish();
    EXPECT_EQ(port.watched, "/dev/ttyUSB0");
    EXPECT_TRUE(radio.Link().ReconnectTimer().isActive()) << "the fallback";

    // The node is back but refuses to open yet (its permissions follow): the watch goes on.
    port.openSucceeds = false;
    port.onDeviceAppeared();
    EXPECT_FALSE(radio.Link().LinkUp());
    EXPECT_EQ(port.watched, "/dev/ttyUSB0");
    // Its permissions changed: it opens, at once, and is set up without waiting for the timer.
    port.openSucceeds = true;
    port.onDeviceAppeared();
    EXPECT_TRUE(radio.Link().LinkUp());
    EXPECT_EQ(port.openedDevice, "/dev/ttyUSB0");
    EXPECT_TRUE(port.watched.isEmpty());
    EXPECT_FALSE(radio.Link().ReconnectTimer().isActive());
    EXPECT_EQ(Sent().mid(0, 5), QStringList({"?", "?", "M0", "W 04", "G2"}));
    port.onDeviceAppeared();  // a late change in the folder: nothing again
    EXPECT_TRUE(Sent().isEmpty());

    // Once the program is ending the device is not watched for.
    port.Vanish();
    radio.Link().StopReconnecting();
    EXPECT_TRUE(port.watched.isEmpty());
}

TEST_F(LinkAt10MHz, AVanishedDeviceIsTriedEveryTwoSecondsAndGetsItsSetupWhenBack) {
    QSignalSpy link(&radio.Notifier(), &RadioNotifier::linkChanged);
    radio.StoreVfoState();  // the first announcement carries the whole state
    port.Vanish();
    EXPECT_FALSE(radio.Link().LinkUp());
    EXPECT_TRUE(radio.Link().ReconnectTimer().isActive());
    EXPECT_EQ(radio.Link().ReconnectTimer().interval(), RadioLink::kReconnectMs);

    // Still gone: nothing is sent, the timer goes on (no busy loop: one try a tick).
    port.openSucceeds = false;
    const int opens = port.openCount;
    QMetaObject::invokeMethod(&radio.Link().ReconnectTimer(), "timeout", Qt::DirectConnection);
    EXPECT_EQ(port.openCount, opens + 1);
    EXPECT_TRUE(radio.Link().ReconnectTimer().isActive());
    EXPECT_TRUE(port.written.isEmpty());

    // Back on the same path: the receiver is set where the display says, and the link is up.
    port.openSucceeds = true;
    QMetaObject::invokeMethod(&radio.Link().ReconnectTimer(), "timeout", Qt::DirectConnection);
    EXPECT_TRUE(radio.Link().LinkUp());
    EXPECT_FALSE(radio.Link().ReconnectTimer().isActive());
    const QStringList sent = Sent();
    ASSERT_GE(sent.size(), 6);
    EXPECT_EQ(sent.mid(0, 5), QStringList({"?", "?", "M0", "W 04", "G2"}));
    ASSERT_GE(link.size(), 3);
    EXPECT_FALSE(link[1][0].toBool());
    EXPECT_TRUE(link.last()[0].toBool());

    // Once the program is ending the device is left alone.
    radio.Link().StopReconnecting();
    port.Vanish();
    EXPECT_FALSE(radio.Link().ReconnectTimer().isActive());
}

}  // namespace
