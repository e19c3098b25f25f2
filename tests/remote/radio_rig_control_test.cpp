#include "core/commands.h"
#include "core/radio_fixture.h"
#include "core/tuning_encoder.h"
#include "remote/radio_rig_control.h"
#include "remote/rigctl_protocol.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <cmath>

namespace {

struct RadioRigControlTest : RadioFixture {
    // Discards what setting up the receiver wrote, so the first Sent() shows only the test's own
    // commands.
    RadioRigControlTest() { port.TakeWritten(); }

    // The tuning command the front panel sends for a frequency in the present mode and filter.
    QString TuneFor(double mhz) const {
        TuneInputs in;
        in.freqMHz = mhz;
        in.filterNumber = radio.State().CurFilterNumber;
        in.beatHz = radio.State().ActiveBFO;
        in.mode = radio.State().CurModeName;
        in.minFreqMHz = ctx.cfg.MinFreq;
        return Describe(Commands::Tune(*ComputeTuneWords(in)));
    }

    RadioRigControl rig{radio};
};

TEST_F(RadioRigControlTest, SetFrequencyTunesAsTheKeypadDoesAndUpdatesTheVfoString) {
    ASSERT_TRUE(rig.SetFrequencyHz(9580000));
    EXPECT_EQ(Sent(), QStringList{TuneFor(9.58)});
    EXPECT_EQ(radio.State().FreqDigits, "09580000");
    EXPECT_TRUE(radio.State().VfoStrings[0].startsWith("9.58,AM,"));
    EXPECT_DOUBLE_EQ(rig.FrequencyHz(), 9580000);
}

TEST_F(RadioRigControlTest, FrequencyOutsideTheRangeTunesNothing) {
    const double before = radio.State().CurFreqMHz;
    const QString vfoBefore = radio.State().VfoStrings[0];
    for (double hz : {0.0, 5000.0, 30000001.0, -9580000.0, std::nan("")}) {
        SCOPED_TRACE(hz);
        EXPECT_FALSE(rig.SetFrequencyHz(hz));
        EXPECT_TRUE(Sent().isEmpty());
        EXPECT_EQ(radio.State().CurFreqMHz, before);
        EXPECT_EQ(radio.State().VfoStrings[0], vfoBefore);
    }
    EXPECT_TRUE(rig.SetFrequencyHz(30000000));  // the upper end is the receiver's
}

// The range a client is told is the range that tunes: its two ends are taken and sent, the
// whole Hz beyond them refused (the lowest frequency itself is never sent to the receiver).
TEST_F(RadioRigControlTest, AnnouncedRangeIsExactlyWhatTunes) {
    // Limits that are not whole Hz must be rounded inwards: 5123.4 Hz makes 5124 the lowest, and
    // 29999999.5 Hz makes 29999999 the highest. Rounding outwards would announce a frequency that
    // is then refused.
    const std::pair<double, double> limits[] = {{0.005, 30}, {0.1, 29.9999995}, {0.0051234, 12.3456789}};
    for (const auto& [minMHz, maxMHz] : limits) {
        SCOPED_TRACE(testing::Message() << minMHz << " to " << maxMHz << " MHz");
        ctx.cfg.MinFreq = minMHz;
        ctx.cfg.MaxFreq = maxMHz;
        const double low = rig.MinFrequencyHz(), high = rig.MaxFrequencyHz();
        EXPECT_EQ(low, std::floor(low));
        EXPECT_EQ(high, std::floor(high));
        EXPECT_FALSE(rig.SetFrequencyHz(low - 1));
        EXPECT_FALSE(rig.SetFrequencyHz(high + 1));
        EXPECT_TRUE(Sent().isEmpty());
        for (const double hz : {low, high}) {
            ASSERT_TRUE(rig.SetFrequencyHz(hz)) << std::fixed << hz;
            EXPECT_EQ(Sent(), QStringList{TuneFor(hz / 1e6)}) << std::fixed << hz;
        }
    }
    ctx.cfg.MinFreq = 0.005;
    ctx.cfg.MaxFreq = 30;
    // The configured minimum of 5000 Hz is itself left out, so the first whole Hz that tunes is
    // 5001; clients read the same number in the state dump.
    EXPECT_EQ(rig.MinFrequencyHz(), 5001);
    EXPECT_TRUE(DumpState(rig).contains("\n5001.000000 30000000.000000 "));
}

TEST_F(RadioRigControlTest, CarrierDetectAndVfoStateFollowTheProgram) {
    // The squelch closes on a reading at or below its knob and opens on one above.
    radio.Audio().SetSquelch(2500, false);
    port.Receive(QByteArray("X\x00\x05\r", 4));
    EXPECT_FALSE(rig.SquelchOpen());
    port.Receive(QByteArray("X\x0b\xb8\r", 4));  // 3000
    EXPECT_TRUE(rig.SquelchOpen());

    // The other VFO set as the operator sets it: switched to, tuned, switched back.
    radio.ToggleVfo();
    ASSERT_TRUE(radio.StringToVFO("7.2,LSB,2400,2,1000,0,0,0"));
    radio.ToggleVfo();
    const auto current = rig.StateOfVfo(0);
    ASSERT_TRUE(current);
    EXPECT_EQ(current->frequencyHz, rig.FrequencyHz());
    EXPECT_EQ(current->mode, rig.ModeName());
    EXPECT_EQ(current->passbandHz, rig.PassbandHz());
    const auto other = rig.StateOfVfo(1);
    ASSERT_TRUE(other);
    EXPECT_EQ(other->frequencyHz, 7200000);
    EXPECT_EQ(other->mode, "LSB");
    EXPECT_EQ(other->passbandHz, 2400);
    EXPECT_FALSE(rig.StateOfVfo(2));
}

// A VFO string the settings kept damaged tells a client nothing of that VFO.
TEST_F(RadioRigControlTest, ADamagedVfoStringIsNoVfoState) {
    RadioStates start = radio.States();
    start.rx.VfoStrings[1] = "junk";
    RecordingPort damagedPort;
    damagedPort.Open("damaged", 1200);
    Radio damaged(ctx.ForRadio(), damagedPort, clock, start);
    RadioRigControl damagedRig(damaged);
    EXPECT_TRUE(damagedRig.StateOfVfo(0));
    EXPECT_FALSE(damagedRig.StateOfVfo(1));
}

TEST_F(RadioRigControlTest, ModeWithAWidthPressesTheModeButtonThenSelectsTheNearestFilter) {
    ASSERT_TRUE(rig.SetMode("USB", 2400));
    const QStringList sent = Sent();
    EXPECT_TRUE(sent.contains("M1"));
    EXPECT_EQ(sent.filter(QRegularExpression("^W ")).last(), Describe(Commands::Filter(FilterNumberForWidth(2400))));
    EXPECT_EQ(sent.filter(QRegularExpression("^N ")).last(), TuneFor(radio.State().CurFreqMHz))
        << "retuned for the new passband";
    EXPECT_EQ(rig.ModeName(), "USB");
    EXPECT_EQ(rig.PassbandHz(), 2400);
    EXPECT_TRUE(radio.State().VfoStrings[0].contains(",USB,2400,"));

    ASSERT_TRUE(rig.SetMode("CW", 770));  // no such filter: the nearest
    EXPECT_EQ(rig.PassbandHz(), 750);
    ASSERT_TRUE(rig.SetMode("LSB", RigControl::kKeepPassband));
    EXPECT_EQ(rig.PassbandHz(), 750);
    ASSERT_TRUE(rig.SetMode("AM", RigControl::kNormalPassband));
    EXPECT_EQ(rig.PassbandHz(), rig.NormalPassbandHz("AM"));

    Sent();
    EXPECT_FALSE(rig.SetMode("FM", 0));
    EXPECT_TRUE(Sent().isEmpty());
}

TEST_F(RadioRigControlTest, VfoLevelsAndStepGoThroughTheirHandlers) {
    radio.ToggleVfo();
    ASSERT_TRUE(radio.StringToVFO("7.2,LSB,2400,2,1000,0,0,0"));
    radio.ToggleVfo();
    ASSERT_TRUE(rig.SetVfo(1));
    EXPECT_EQ(rig.Vfo(), 1);
    EXPECT_EQ(rig.ModeName(), "LSB");
    EXPECT_DOUBLE_EQ(rig.FrequencyHz(), 7200000);
    EXPECT_FALSE(rig.SetVfo(2));

    Sent();
    ASSERT_TRUE(rig.SetAfLevel(0.5));
    EXPECT_EQ(Sent(), QStringList{Describe(Commands::Level(Commands::Output::Speaker, 32))});  // knob 5 * 6.3
    EXPECT_DOUBLE_EQ(rig.AfLevel(), 0.5);
    ASSERT_TRUE(rig.SetSquelchLevel(0.25));
    EXPECT_DOUBLE_EQ(rig.SquelchLevel(), 0.25);
    EXPECT_DOUBLE_EQ(radio.State().SquelchLevel, 2500);
    EXPECT_FALSE(rig.SetAfLevel(1.5));

    EXPECT_FALSE(rig.SetTuningStepHz(7));
    ASSERT_TRUE(rig.SetTuningStepHz(5000));
    EXPECT_EQ(rig.TuningStepHz(), 5000);
    EXPECT_DOUBLE_EQ(rig.FrequencyHz(), 7200000);
}

TEST_F(RadioRigControlTest, StepThatWouldSnapTheFrequencyOutOfRangeIsRefused) {
    ASSERT_TRUE(rig.SetFrequencyHz(95800));
    Sent();
    EXPECT_FALSE(rig.SetTuningStepHz(100000));
    EXPECT_EQ(rig.TuningStepHz(), radio.State().CurStepHz);
    EXPECT_NE(rig.TuningStepHz(), 100000);
    EXPECT_DOUBLE_EQ(rig.FrequencyHz(), 95800);
    EXPECT_TRUE(Sent().isEmpty());
    ASSERT_TRUE(rig.SetTuningStepHz(50000));  // snaps to 50 kHz, inside the range
    EXPECT_DOUBLE_EQ(rig.FrequencyHz(), 50000);
}

// Every way a client asks for a reading.
const char* const kReadings[] = {"l STRENGTH", "l RAWSTR", "l", "\\get_dcd", "\x8b"};

// A receiver that answers nothing is said to be off, and its meter is not read as a signal.
TEST_F(RadioRigControlTest, ASilentReceiverIsReportedOffUntilItAnswers) {
    RigctlSession session(rig);
    EXPECT_EQ(session.Feed("\\get_powerstat\n").text, "1\n");
    radio.Link().SendCommand(Commands::Version());
    clock.Advance(RadioLink::kReplyBoundMs + 1);
    radio.Link().CheckReplies();
    EXPECT_EQ(session.Feed("\\get_powerstat\n").text, "0\n");
    for (const char* line : kReadings) EXPECT_EQ(session.Feed(QByteArray(line) + '\n').text, "RPRT -9\n") << line;
    port.Receive(QByteArray("X\x00\x05\r", 4));
    EXPECT_EQ(session.Feed("\\get_powerstat\n").text, "1\n");
    EXPECT_EQ(session.Feed("l RAWSTR\n").text, "5\n");
}

// The receiver on a line at its real rate: the meter's poll leaves when the line has carried
// what waits before it, and the receiver answers it.
struct PacedRigControlTest : RadioRigControlTest {
    PacedRigControlTest() { port.PaceBy(clock); }
    void Reading(int value, Asker who = Asker::Meter) {
        radio.Link().RequestReading(who);
        port.AdvanceUntilDrained();
        const char reply[] = {'X', static_cast<char>(value >> 8), static_cast<char>(value & 0xff), '\r'};
        port.Receive(QByteArray(reply, sizeof reply));
    }
    QByteArray Ask(const QByteArray& line) { return session.Feed(line + '\n').text; }
    static QByteArray Db(double reading) { return QByteArray::number(StrengthDb(reading, 10000)) + '\n'; }

    RigctlSession session{rig};
};

// A scanner polling the strength finds the station whatever needles the panel shows: every
// reading counts, and the first one after a retune is the new frequency's own.
TEST_F(PacedRigControlTest, StrengthIsTheMeanOfEveryReadingOfTheTunedFrequency) {
    ASSERT_EQ(ctx.cfg.SMeterMax, 10000);
    for (const bool averagedNeedle : {false, true}) {
        SCOPED_TRACE(averagedNeedle ? "averaged needle shown" : "averaged needle hidden");
        ctx.cfg.SMeterNeedle2 = averagedNeedle;
        ASSERT_EQ(Ask("F 9580000"), "RPRT 0\n");
        Reading(8000);
        Reading(10000);
        EXPECT_EQ(Ask("l STRENGTH"), Db(9000));
        EXPECT_EQ(Ask("l STRENGTH"), "0\n");  // S9
        // A sweep's readings are of other frequencies.
        Reading(300, Asker::Scope);
        EXPECT_EQ(Ask("l"), "0\n");

        ASSERT_EQ(Ask("F 11580000"), "RPRT 0\n");
        Reading(300);
        EXPECT_EQ(Ask("l STRENGTH"), Db(300));
        EXPECT_EQ(Ask("l RAWSTR"), "300\n");
        EXPECT_LT(StrengthDb(300, 10000), -40);
    }
    // With the meter off nothing asks the receiver for readings: there are none to give.
    ctx.cfg.UseSMeter = false;
    for (const char* line : kReadings) EXPECT_EQ(Ask(line), "RPRT -11\n") << line;
}

// The device unplugged: the receiver is off to a client, no reading of it is given, and a
// change that cannot reach it is refused and leaves the panel as it was. When the device is
// back nothing from before the unplug is read as a reading.
TEST_F(PacedRigControlTest, AnUnpluggedReceiverIsOffAndRefusesReadingsAndChanges) {
    ASSERT_EQ(Ask("F 9580000"), "RPRT 0\n");
    Reading(9000);
    ASSERT_EQ(Ask("l"), "0\n");
    ASSERT_EQ(Ask("\\get_powerstat"), "1\n");
    const QByteArray state = Ask("f m v");

    port.Vanish();
    EXPECT_EQ(Ask("\\get_powerstat"), "0\n");
    for (const char* line : kReadings) EXPECT_EQ(Ask(line), "RPRT -9\n") << line;
    const QString vfoString = radio.State().VfoStrings[0];
    for (const char* line : {"F 7000000", "M USB 2400", "V VFOB", "L AF 0.1", "N 5000"})
        EXPECT_EQ(Ask(line), "RPRT -9\n") << line;
    EXPECT_EQ(Ask("f m v"), state);
    EXPECT_EQ(radio.State().VfoStrings[0], vfoString);

    QMetaObject::invokeMethod(&radio.Link().ReconnectTimer(), "timeout", Qt::DirectConnection);
    ASSERT_TRUE(radio.Link().LinkUp());
    port.AdvanceUntilDrained();
    EXPECT_EQ(Ask("\\get_powerstat"), "1\n");
    EXPECT_EQ(Ask("l"), Db(0));
    Reading(2000);
    EXPECT_EQ(Ask("l"), Db(2000));
    EXPECT_EQ(Ask("F 7000000"), "RPRT 0\n");
}

// A tracker's burst on a slow line: the line carries the first, the newest waits, the rest
// never reach the receiver.
TEST_F(RadioRigControlTest, BurstOfFrequenciesLeavesOnlyTheNewestWaiting) {
    port.paced = true;
    RigctlSession session(rig);
    for (int i = 0; i < 100; ++i) session.Feed(QByteArray("F ") + QByteArray::number(9580000 + i * 10) + '\n');
    EXPECT_EQ(Sent(), QStringList{TuneFor(9.58)});
    port.Drain();
    EXPECT_EQ(Sent(), QStringList{TuneFor(9.58099)});
    port.Drain();
    EXPECT_TRUE(Sent().isEmpty());
}

// A client's mode on a 1200-baud line. Loggers and scanners send it on every band change or
// step: what is already so sends nothing, and a change is one mode and filter change with one
// retune inside the mute.
struct NetworkModeTest : RadioRigControlTest {
    NetworkModeTest() {
        port.PaceBy(clock);
        Feed("M USB 2100");
        Delivered();
    }
    QByteArray Feed(const char* line) { return session.Feed(QByteArray(line) + '\n').text; }
    QStringList Delivered() {
        port.AdvanceUntilDrained();
        return Sent();
    }
    static QStringList Letters(const QStringList& commands) {
        QStringList out;
        for (const QString& c : commands) out << (c.startsWith('M') ? c : c.left(1));
        return out;
    }
    RigctlSession session{rig};
};

TEST_F(NetworkModeTest, ModeAndPassbandAlreadySoSendNothing) {
    ASSERT_EQ(rig.ModeName(), "USB");
    ASSERT_EQ(rig.PassbandHz(), 2100);
    const QString vfoBefore = radio.State().VfoStrings[0];
    QSignalSpy announced(&radio.Notifier(), &RadioNotifier::filterChanged);
    for (const char* line : {"M USB 2100", "M USB -1", "M PKTUSB 2100", "+M USB 2100"}) {
        SCOPED_TRACE(line);
        EXPECT_TRUE(Feed(line).endsWith("RPRT 0\n"));
        EXPECT_TRUE(Delivered().isEmpty());
    }
    EXPECT_EQ(radio.State().VfoStrings[0], vfoBefore);
    EXPECT_EQ(announced.count(), 0);
}

TEST_F(NetworkModeTest, AnotherModeIsOneChangeAndOneRetune) {
    ctx.cfg.AutoModeBW = true;  // the mode's own filter would be a second retune if it went first
    ASSERT_EQ(Feed("M AM 6000"), "RPRT 0\n");
    const QStringList sent = Delivered();
    EXPECT_EQ(Letters(sent), QStringList({"V", "A", "M0", "W", "N", "V", "A"}));
    EXPECT_EQ(sent.filter(QRegularExpression("^W ")),
              QStringList{Describe(Commands::Filter(FilterNumberForWidth(6000)))});
    EXPECT_EQ(sent.filter(QRegularExpression("^N ")), QStringList{TuneFor(radio.State().CurFreqMHz)});
    EXPECT_EQ(rig.ModeName(), "AM");
    EXPECT_EQ(rig.PassbandHz(), 6000);
    EXPECT_TRUE(radio.State().VfoStrings[0].contains(",AM,6000,"));

    // The same mode with another passband is the filter's change alone.
    ASSERT_EQ(Feed("M AM 4800"), "RPRT 0\n");
    EXPECT_EQ(Letters(Delivered()), QStringList({"V", "A", "W", "N", "V", "A"}));
    EXPECT_EQ(rig.PassbandHz(), 4800);
    // Another mode keeping the passband: still one filter and one retune.
    ASSERT_EQ(Feed("M LSB -1"), "RPRT 0\n");
    EXPECT_EQ(Letters(Delivered()), QStringList({"V", "A", "M2", "W", "N", "V", "A"}));
    EXPECT_EQ(rig.PassbandHz(), 4800);
}

// A frequency the receiver cannot be tuned to at its settings (here a beat note the tuning words
// cannot carry) is refused: the client hears an error, nothing is sent or changed, and the
// panel is told.
TEST_F(NetworkModeTest, ATuneThatCannotBeWorkedOutIsRefused) {
    ctx.cfg.CWBFOValue = 100000;
    QSignalSpy refused(&radio.Notifier(), &RadioNotifier::tuneRefused);
    ASSERT_EQ(Feed("M CW -1"), "RPRT 0\n");
    EXPECT_EQ(Letters(Delivered()), QStringList({"V", "A", "M3", "W", "V", "A"})) << "no tune without its words";
    EXPECT_EQ(refused.count(), 1);

    const double before = radio.State().CurFreqMHz;
    const QString vfoBefore = radio.State().VfoStrings[0];
    EXPECT_EQ(Feed("F 9580000"), "RPRT -9\n");
    EXPECT_TRUE(Delivered().isEmpty());
    EXPECT_EQ(radio.State().CurFreqMHz, before);
    EXPECT_EQ(radio.State().FreqDigits, EightDigits(before));
    EXPECT_EQ(radio.State().VfoStrings[0], vfoBefore);
    ASSERT_EQ(refused.count(), 2);
    EXPECT_DOUBLE_EQ(refused.last().at(0).toDouble(), 9.58);

    ctx.cfg.CWBFOValue = 700;
    ASSERT_EQ(Feed("M USB -1"), "RPRT 0\n");
    Delivered();
    EXPECT_EQ(Feed("F 9580000"), "RPRT 0\n");
    EXPECT_EQ(Delivered(), QStringList{TuneFor(9.58)});
}

}  // namespace
