// The simulator is what the integration tests measure the program against, so
// these tests check its decoding from hand-written bytes, never from anything
// the program computes.

#include "tools/rxsim_process.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <chrono>
#include <csignal>
#include <fstream>
#include <initializer_list>
#include <ostream>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

using namespace std::chrono_literals;
using rxsim_test::RxSimProcess;
using rxsim_test::SerialEnd;

namespace {

// Appends the values one at a time, so zero bytes stay in the string; a plain C literal would end
// at the first one. Bytes({0x55, 0x00}) has size 2.
std::string Bytes(std::initializer_list<int> values) {
    std::string text;
    for (int value : values) text += static_cast<char>(value);
    return text;
}

// The six bytes are three words, high byte first: coarse, fine and bfo. For kTune10MHz, 0x55EF is
// 21999 and 0x1AA9 is 6825. That gives (21999 - 18000) * 2500 = 9997500 Hz, plus the remainder
// 1250 since 5.46 * 1250 = 6825, so 9998750 Hz. The passband centre lies 1250 Hz higher, at 10
// MHz.
std::string Tune(std::initializer_list<int> sixBytes) { return "N" + Bytes(sixBytes) + "\r"; }

// Tuned so that the passband centre is exactly on a frequency (AM, no shift).
const std::string kTune10MHz = Tune({0x55, 0xEF, 0x1A, 0xA9, 0x00, 0x00});
// Coarse word 0x590F is 22799, so 4799 * 2500 + 1250 = 11998750 Hz, with the centre 1250 Hz above
// it.
const std::string kTune12MHz = Tune({0x59, 0x0F, 0x1A, 0xA9, 0x00, 0x00});
// Centre 10.002 MHz: 2 kHz beside the 10 MHz carrier.
const std::string kTune10002kHz = Tune({0x55, 0xF0, 0x0F, 0xFF, 0x00, 0x00});

// Sends "X" and returns the value of the 4-byte reply, checking its framing
// and that the log agrees with what went over the wire.
int Strength(RxSimProcess& sim, const SerialEnd& line) {
    // Callers must have read the log lines of earlier commands first, because the check below
    // takes whatever line comes next.
    line.Write("X\r");
    const std::string reply = line.Read(4);
    EXPECT_EQ(reply.size(), 4u);
    // EXPECT_EQ does not stop the function, so a short reply has to leave here before its bytes
    // are indexed.
    if (reply.size() != 4) return -1;
    EXPECT_EQ(reply[0], 'X');
    EXPECT_EQ(reply[3], '\r');
    // Without the casts, bytes from 0x80 up would count as negative where char is signed. The
    // bytes 0x0B 0xB8 give 11 * 256 + 184 = 3000.
    const int value = static_cast<unsigned char>(reply[1]) * 256 + static_cast<unsigned char>(reply[2]);
    // NextLine returns an optional, and an empty one equals no string, so a missing log line fails
    // here too.
    EXPECT_EQ(sim.NextLine(), "X value=" + std::to_string(value));
    return value;
}

// One row of the decoding table: the six argument bytes without the letter and the closing CR, and
// the exact log line they must produce.
struct TuneRow {
    const char* name;
    std::string bytes;
    const char* logged;
};

// Test discovery lists the parameter with each test; without this it would be
// a dump of pointer bytes that changes from build to build.
void PrintTo(const TuneRow& row, std::ostream* out) { *out << row.name; }

class RxSimTuneDecoding : public testing::TestWithParam<TuneRow> {};

// Runs once per table row with a fresh simulator, so no row depends on the tuning another one left
// behind.
TEST_P(RxSimTuneDecoding, RecoversTuningFrequencyFromTheThreeWords) {
    RxSimProcess sim({"--no-banner"});
    SerialEnd line(sim.Device());
    ASSERT_TRUE(line.IsOpen()) << "device: " << sim.Device();

    line.Write("N" + GetParam().bytes + "\r");
    EXPECT_EQ(sim.NextLine(), GetParam().logged);
}

// The expected numbers can be worked out by hand. NegativeTuning has coarse 0x464F = 17999 and
// fine 4095, so -1 * 2500 + 750 = -1750. In the last row, remainder 1 encodes to 5 and remainder 2
// to 10; the fine word 6 falls between them, so the log gives 2 and adds "inexact".
INSTANTIATE_TEST_SUITE_P(EncodingTable, RxSimTuneDecoding,
                         testing::Values(TuneRow{"Am10MHzFilter4", Bytes({0x55, 0xEF, 0x1A, 0xA9, 0x00, 0x00}),
                                                 "N A=9998750 coarse=21999 fine=6825 bfo=0"},
                                         TuneRow{"Usb14200kHzFilter16", Bytes({0x5C, 0x80, 0x00, 0x00, 0x62, 0xA4}),
                                                 "N A=14200000 coarse=23680 fine=0 bfo=25252"},
                                         TuneRow{"Lsb3800kHzFilter14", Bytes({0x4C, 0x3E, 0x32, 0x1F, 0x64, 0x3E}),
                                                 "N A=3797350 coarse=19518 fine=12831 bfo=25662"},
                                         TuneRow{"Cw7020kHzFilter25", Bytes({0x51, 0x47, 0x12, 0xA9, 0x60, 0xC6}),
                                                 "N A=7018375 coarse=20807 fine=4777 bfo=24774"},
                                         // Below the coarse base (LSB just above the lowest frequency).
                                         TuneRow{"NegativeTuning", Bytes({0x46, 0x4F, 0x0F, 0xFF, 0x00, 0x00}),
                                                 "N A=-1750 coarse=17999 fine=4095 bfo=0"},
                                         // 6 is skipped by the fine factor: no remainder encodes to it.
                                         TuneRow{"FineWordMatchingNoRemainder",
                                                 Bytes({0x46, 0x50, 0x00, 0x06, 0x00, 0x00}),
                                                 "N A=2 coarse=18000 fine=6 bfo=0 inexact"}),
                         [](const testing::TestParamInfo<TuneRow>& info) { return std::string(info.param.name); });

// The frames go out as one byte stream, so the simulator has to find their ends itself. Valid
// frames stand between the bad ones to show that decoding picks up again after each kind of error.
TEST(RxSimFraming, DecodesByArgumentLengthAndResyncsAfterGarbage) {
    struct Frame {
        std::string sent;
        const char* logged;
    };
    // A CR is judged by its place: after W it is the argument 13, while after G it is no valid
    // argument and closes a bad frame, "BAD 47 0D". In the V and A rows whose first byte is 0, the
    // level is 63 minus the second byte, so 31 gives 32 and 43 gives 20.
    const Frame frames[] = {
        // The argument byte of filter 13 is itself a CR.
        {"W\r\r", "W filter=13 width=2550"},
        {"W" + Bytes({33}) + "\r", "W filter=33 width=8000"},
        {"M0\r", "M mode=AM"},
        {"M1\r", "M mode=USB"},
        {"M2\r", "M mode=LSB"},
        {"M3\r", "M mode=CW"},
        {"G1\r", "G agc=1 name=Slow"},
        {"G3\r", "G agc=3 name=Fast"},
        {"V" + Bytes({0, 31}) + "\r", "V b1=0 b2=31 level=32"},
        {"A" + Bytes({0, 43}) + "\r", "A b1=0 b2=43 level=20"},
        {"V" + Bytes({127, 63}) + "\r", "V b1=127 b2=63 off"},
        {"A" + Bytes({127, 63}) + "\r", "A b1=127 b2=63 off"},
        {"?\r", "? version"},
        {"Zq\r", "BAD 5A 71 0D"},
        {"W\x04\r", "W filter=4 width=4800"},
        // One argument byte too many: the whole frame up to the next CR goes.
        {"N" + Bytes({0x55, 0xEF, 0x1A, 0xA9, 0x00, 0x00, 0x01}) + "\r", "BAD 4E 55 EF 1A A9 00 00 01 0D"},
        {kTune10MHz, "N A=9998750 coarse=21999 fine=6825 bfo=0"},
        {"M7\r", "BAD 4D 37 0D"},
        {"G\r", "BAD 47 0D"},
        {"W" + Bytes({34}) + "\r", "BAD 57 22 0D"},
        {"\r", "BAD 0D"},
        {"G2\r", "G agc=2 name=Med"},
    };

    RxSimProcess sim({"--no-banner"});
    SerialEnd line(sim.Device());
    ASSERT_TRUE(line.IsOpen());

    std::string all;
    for (const Frame& frame : frames) all += frame.sent;
    line.Write(all);
    // One log line is expected per frame, in the order sent; a lost or extra line would shift the
    // comparisons after it.
    for (const Frame& frame : frames)
        EXPECT_EQ(sim.NextLine(), frame.logged) << "after sending " << frame.sent.size() << " bytes";
}

TEST(RxSimFraming, SurvivesRandomBytes) {
    RxSimProcess sim({"--no-banner", "--quiet-x"});
    SerialEnd line(sim.Device());
    ASSERT_TRUE(line.IsOpen());

    // The fixed seed repeats the same noise from run to run, so a failure can be reproduced.
    std::mt19937 random(20240607);
    std::uniform_int_distribution<int> octet(0, 255);
    std::string noise;
    for (int i = 0; i < 20000; ++i) noise += static_cast<char>(octet(random));
    line.Write(noise);
    // Seven CRs complete any frame left open, whatever its letter.
    line.Write(std::string(7, '\r') + "W" + Bytes({5}) + "\r");
    // The noise can hold valid queries by chance. Their replies are read away until the line has
    // been silent for 50 ms.
    while (!line.Read(4096, 50ms).empty()) {}

    // Nobody knows how many log lines the noise makes, so they are skipped up to the one for the
    // closing W command.
    EXPECT_TRUE(sim.SkipTo("W filter=5 width=4500"));
    // Exit status 0 shows that the process was still able to end normally; a death by signal would
    // give -1.
    EXPECT_EQ(sim.Terminate(), 0);
}

TEST(RxSimReplies, VersionReplyFollowsOptions) {
    // By default a space stands between VER and the number, --version-sep replaces it, and the
    // version text X123 follows VER directly.
    const struct {
        std::vector<std::string> args;
        std::string reply;
    } cases[] = {
        {{}, "VER 106\r"},
        {{"--version", "210", "--version-sep", ":"}, "VER:210\r"},
        {{"--version", "X123"}, "VERX123\r"},
    };
    for (const auto& testCase : cases) {
        auto args = testCase.args;
        args.push_back("--no-banner");
        RxSimProcess sim(args);
        SerialEnd line(sim.Device());
        ASSERT_TRUE(line.IsOpen());
        line.Write("?\r");
        EXPECT_EQ(line.Read(testCase.reply.size()), testCase.reply);
    }
}

// The bounds leave a wide gap, under 1000 off a station and over 3000 on one, so the test does not
// hang on exact strength values.
TEST(RxSimReplies, StrengthFollowsTuningAndFilterWidth) {
    RxSimProcess sim({"--no-banner"});
    SerialEnd line(sim.Device());
    ASSERT_TRUE(line.IsOpen());

    const int untuned = Strength(sim, line);
    EXPECT_GT(untuned, 0);
    EXPECT_LT(untuned, 1000);

    line.Write(kTune10MHz);
    // Takes the log line of the tuning command; left unread, it would be compared with the "X
    // value=" line inside Strength.
    ASSERT_TRUE(sim.NextLine());
    const int onStation = Strength(sim, line);
    line.Write(kTune12MHz);
    ASSERT_TRUE(sim.NextLine());
    const int farAway = Strength(sim, line);
    EXPECT_GT(onStation, 3000);
    EXPECT_LT(farAway, 1000);

    // 2 kHz off the carrier: inside the 8000 Hz filter, far outside 300 Hz.
    line.Write(kTune10002kHz);
    // 10000750 plus the 1250 Hz to the centre is 10002000. The 8000 Hz filter reaches 4000 Hz to
    // either side and takes in the carrier 2000 Hz away; the 300 Hz filter reaches 150 Hz.
    EXPECT_EQ(sim.NextLine(), "N A=10000750 coarse=22000 fine=4095 bfo=0");
    line.Write("W" + Bytes({33}) + "\r");
    ASSERT_TRUE(sim.NextLine());
    const int wide = Strength(sim, line);
    line.Write("W" + Bytes({32}) + "\r");
    ASSERT_TRUE(sim.NextLine());
    const int narrow = Strength(sim, line);
    EXPECT_GT(wide, 3000);
    EXPECT_LT(narrow, 1000);
}

TEST(RxSimReplies, StationsFileReplacesBuiltInsAndSkipsBadLines) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::string path = folder.filePath("stations.txt").toStdString();
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the simulator starts and reads it.
    std::ofstream(path) << "# test stations\n"
                           "12000 9000 Test carrier\n"
                           "twelve 9000 not a number\n"
                           "7000 -5 negative strength\n"
                           "\n"
                           "15000.5 4000\n";

    RxSimProcess sim({"--no-banner", "--stations", path});
    SerialEnd line(sim.Device());
    ASSERT_TRUE(line.IsOpen());
    const std::string errors = sim.ErrorText();
    EXPECT_NE(errors.find(":3:"), std::string::npos) << errors;
    EXPECT_NE(errors.find(":4:"), std::string::npos) << errors;
    EXPECT_EQ(errors.find(":6:"), std::string::npos) << errors;

    line.Write(kTune12MHz);
    ASSERT_TRUE(sim.NextLine());
    EXPECT_GT(Strength(sim, line), 5000);
    line.Write(kTune10MHz);
    ASSERT_TRUE(sim.NextLine());
    // 10 MHz carries a strong station when no file is given, so a weak reading here shows that the
    // built-in list was replaced.
    EXPECT_LT(Strength(sim, line), 1000);
}

TEST(RxSimLifecycle, BannerSignalsLinkAndReconnect) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::string linkPath = folder.filePath("rx320").toStdString();
    // A dangling link already stands at the path, so the simulator has to replace it rather than
    // fail because the name is taken.
    ASSERT_EQ(::symlink("/nonexistent/stale", linkPath.c_str()), 0);

    RxSimProcess sim({"--link", linkPath, "--timestamps", "--quiet-x"});
    ASSERT_FALSE(sim.Device().empty());
    char target[256] = {};
    // readlink writes no terminating zero. The cleared buffer and the one byte held back supply
    // it.
    ASSERT_GT(::readlink(linkPath.c_str(), target, sizeof target - 1), 0);
    EXPECT_EQ(sim.Device(), target);

    const auto now =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    const auto banner = sim.NextLine();
    ASSERT_TRUE(banner);
    // rfind with start position 0 can match at the beginning only, so this is a starts-with check.
    ASSERT_EQ(banner->rfind("t=", 0), 0u) << *banner;
    const long long stamp = std::stoll(banner->substr(2));
    EXPECT_LT(std::llabs(stamp - now), 60'000);
    EXPECT_EQ(banner->substr(banner->find(' ') + 1), "DSP START");

    {
        SerialEnd line(linkPath);
        ASSERT_TRUE(line.IsOpen());
        // The banner was logged before this end was opened, and it must still be waiting on the
        // line.
        EXPECT_EQ(line.Read(10), "DSP START\r");
        sim.Signal(SIGUSR1);
        EXPECT_EQ(line.Read(10), "DSP START\r");
        line.Write("X\r?\r");
        // Twelve bytes are the 4-byte strength reply, skipped by substr, and the 8 bytes of the
        // version.
        EXPECT_EQ(line.Read(12).substr(4), "VER 106\r");
    }
    // The program may close the port and open it again.
    {
        SerialEnd line(linkPath);
        ASSERT_TRUE(line.IsOpen());
        line.Write("?\r");
        EXPECT_EQ(line.Read(8), "VER 106\r");
    }

    EXPECT_EQ(sim.Terminate(), 0);
    struct stat info {};
    // lstat looks at the link itself. stat would also fail for a link whose device has gone, and
    // so prove nothing.
    EXPECT_NE(::lstat(linkPath.c_str(), &info), 0) << "link left behind";
}

TEST(RxSimPacing, BaudRateAndDelayPaceTheLine) {
    RxSimProcess sim({"--no-banner", "--baud", "1200", "--delay", "200"});
    SerialEnd line(sim.Device());
    ASSERT_TRUE(line.IsOpen());

    // 20 tuning commands are 160 bytes: 1.33 s of wire time at 1200 baud.
    std::string burst;
    for (int i = 0; i < 20; ++i) burst += kTune10MHz;
    const auto start = std::chrono::steady_clock::now();
    line.Write(burst);
    for (int i = 0; i < 20; ++i) ASSERT_TRUE(sim.NextLine(10s)) << "command " << i;
    // Only lower bounds are checked in this test, as a busy machine can make things slower but not
    // faster. The 1000 ms stay well under the 1.33 s computed.
    EXPECT_GE(std::chrono::steady_clock::now() - start, 1000ms);

    // 2 bytes in, 200 ms of receiver time, 8 bytes out: 283.3 ms at the least.
    const auto asked = std::chrono::steady_clock::now();
    line.Write("?\r");
    EXPECT_EQ(line.Read(8, 10s), "VER 106\r");
    EXPECT_GE(std::chrono::steady_clock::now() - asked, 280ms);
}

}  // namespace
