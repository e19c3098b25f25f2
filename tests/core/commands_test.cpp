/*
 * Checks the path between the radio and its port in both directions. A table compares command
 * builders with the bytes they must give; the Slot tests make the line busy to see which commands
 * wait, which are replaced and which are dropped; the last tests feed in changes and replies and
 * count the signals that come out. Sent() takes what it returns, while a QSignalSpy keeps counting
 * for the whole test.
 */
#include "core/commands.h"
#include "core/tuning_encoder.h"
#include "radio_fixture.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

struct CommandRow {
    const char* name;
    QByteArray bytes;
    // Upper case with a space between bytes, as the test formats them; empty when the command has
    // no bytes.
    const char* hex;
};

class CommandTable : public ::testing::TestWithParam<CommandRow> {};

TEST_P(CommandTable, HasTheReceiversBytes) {
    EXPECT_EQ(GetParam().bytes.toHex(' ').toUpper(), QByteArray(GetParam().hex));
}

TuneWords Words(long long coarse, long long fine, long long bfo) {
    TuneWords w;
    w.coarse = coarse, w.fine = fine, w.bfo = bfo;
    return w;
}

// A command is its letter and then its arguments: mode and AGC as an ASCII digit, the filter as a
// raw byte, tuning words high byte first. Levels are sent inverted, as 63 minus the level, so 32
// gives 31 or 1F; 200 is first held to 63 and gives 00, -5 is held to 0 and gives 3F. An unknown
// mode or AGC gives no bytes, but a filter out of range becomes filter 0.
INSTANTIATE_TEST_SUITE_P(
    Rows, CommandTable,
    ::testing::Values(
        CommandRow{"Version", Commands::Version(), "3F"}, CommandRow{"Reading", Commands::Reading(), "58"},
        CommandRow{"ModeAM", Commands::Mode("AM"), "4D 30"}, CommandRow{"ModeUSB", Commands::Mode("USB"), "4D 31"},
        CommandRow{"ModeLSB", Commands::Mode("LSB"), "4D 32"}, CommandRow{"ModeCW", Commands::Mode("CW"), "4D 33"},
        CommandRow{"ModeUnknown", Commands::Mode("FM"), ""}, CommandRow{"AgcSlow", Commands::Agc(1), "47 31"},
        CommandRow{"AgcFast", Commands::Agc(3), "47 33"}, CommandRow{"AgcOutside", Commands::Agc(4), ""},
        CommandRow{"Filter13IsACarriageReturn", Commands::Filter(13), "57 0D"},
        CommandRow{"Filter33", Commands::Filter(33), "57 21"},
        CommandRow{"FilterOutsideIsFilter0", Commands::Filter(34), "57 00"},
        CommandRow{"SpeakerLoudest", Commands::Level(Commands::Output::Speaker, 63), "56 00 00"},
        CommandRow{"SpeakerLevel32", Commands::Level(Commands::Output::Speaker, 32), "56 00 1F"},
        CommandRow{"LineSilent", Commands::Level(Commands::Output::Line, 0), "41 00 3F"},
        CommandRow{"LevelAboveIsHeld", Commands::Level(Commands::Output::Line, 200), "41 00 00"},
        CommandRow{"LevelBelowIsHeld", Commands::Level(Commands::Output::Speaker, -5), "56 00 3F"},
        CommandRow{"SpeakerOff", Commands::OutputOff(Commands::Output::Speaker), "56 7F 3F"},
        CommandRow{"LineOff", Commands::OutputOff(Commands::Output::Line), "41 7F 3F"},
        CommandRow{"Tune", Commands::Tune(Words(0x55EF, 0x1AA9, 0)), "4E 55 EF 1A A9 00 00"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- The latest-wins slot ----

struct Slot : RadioFixture {
    Slot() {
        // On a paced port the first command occupies the line and later ones wait until Drain().
        port.paced = true;
        port.queued = 0;
    }
    void TuneAt(double mhz) { radio.TuneTo(mhz, {.store = false}); }
};

TEST_F(Slot, ABurstOfTuningLeavesOneCommandWaitingAndTheNewestGoesOut) {
    TuneAt(7.0);
    TuneAt(7.1);
    TuneAt(7.2);
    TuneAt(7.3);
    // One on the line, one waiting: the newest.
    QStringList sent = Sent();
    ASSERT_EQ(sent.size(), 1);
    EXPECT_TRUE(sent[0].startsWith("N"));

    // Other commands keep their place after the waiting tune.
    radio.Link().SendCommand(Commands::Reading());
    EXPECT_TRUE(Sent().isEmpty());

    port.Drain();
    sent = Sent();
    ASSERT_EQ(sent.size(), 2);
    // Not yet known to be 7.3: that is settled below, where tuning to 7.3 on a free line must give
    // the same command.
    const QString newest = sent[0];
    EXPECT_EQ(sent[1], "X");

    // The same frequency again with a free line: it goes out as the newest did.
    port.Drain();
    TuneAt(7.3);
    EXPECT_EQ(Sent(), QStringList{newest});
}

TEST_F(Slot, AClosedPortForgetsWhatWaited) {
    TuneAt(7.0);
    TuneAt(7.1);
    // Takes the 7.0 already written, so that a command seen after reopening could only be the 7.1
    // that waited.
    port.TakeWritten();
    port.Vanish();
    port.Open("test", 1200);
    port.Drain();
    EXPECT_TRUE(Sent().isEmpty());
}

// ---- What changed ----

TEST_F(RadioFixture, EverySubscriberSeesEachChangeOnce) {
    QSignalSpy first(&radio.Notifier(), &RadioNotifier::frequencyChanged);
    QSignalSpy second(&radio.Notifier(), &RadioNotifier::frequencyChanged);
    QSignalSpy modes(&radio.Notifier(), &RadioNotifier::modeChanged);
    QSignalSpy filters(&radio.Notifier(), &RadioNotifier::filterChanged);
    radio.StringToVFO("9.58,USB,2400,2,100,0,0,0");
    ASSERT_EQ(first.size(), 1);
    EXPECT_EQ(second.size(), 1);
    EXPECT_DOUBLE_EQ(first[0][0].toDouble(), 9.58);
    ASSERT_EQ(modes.size(), 1);
    EXPECT_EQ(modes[0][0].toString(), "USB");
    EXPECT_EQ(filters.size(), 1);

    // Nothing changed: nothing said.
    radio.StringToVFO("9.58,USB,2400,2,100,0,0,0");
    EXPECT_EQ(first.size(), 1);
    EXPECT_EQ(modes.size(), 1);
}

TEST_F(RadioFixture, ReadingsAndTheLinkAreAnnounced) {
    QSignalSpy readings(&radio.Notifier(), &RadioNotifier::readingArrived);
    QSignalSpy link(&radio.Notifier(), &RadioNotifier::linkChanged);
    radio.StoreVfoState();  // the first announcement carries the whole state
    ASSERT_EQ(link.size(), 1);
    EXPECT_TRUE(link[0][0].toBool());
    // The length is given because the zero bytes would otherwise end the string after the X. The
    // two bytes after it are the reading, high byte first.
    port.Receive(QByteArray("X\x00\x00", 3));
    ASSERT_EQ(readings.size(), 1);
    EXPECT_EQ(readings[0][0].toInt(), 0) << "a reading of 0 is a reading";
    port.Vanish();
    ASSERT_EQ(link.size(), 2);
    EXPECT_FALSE(link[1][0].toBool());
}

}  // namespace
