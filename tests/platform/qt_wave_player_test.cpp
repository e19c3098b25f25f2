#include "core/receiver_state.h"
#include "core/text_format.h"
#include "platform/qt_wave_player.h"
#include "platform/wave_window_rules.h"
#include "platform/web_audio_capture.h"
#include "pulse_server.h"
#include "scheduler/schedule_editor.h"
#include "spectrum/audio_spectrum.h"
#include "support/fake_clock.h"
#include "support/file_size_limit.h"
#include "support/missing_tool.h"

#include <QBuffer>
#include <QMediaDevices>
#include <QRegularExpression>
#include <QtEndian>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>

#include "support/qt_print.h"
#include "tests/support/test_stores.h"

namespace {
constexpr int kRecordMs = 3000;
constexpr int kToneHz = 1000;

// Returns whatever the tool printed, with standard error merged in because sox writes its stat
// report there. The exit code is not looked at: a tool that fails to start gives empty text, which
// converts to 0 and fails the caller's comparison.
QString RunTool(const QString& program, const QStringList& args) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    p.waitForFinished(20000);
    return QString::fromLocal8Bit(p.readAll());
}

// The name must have the same inner spacing as in the sox report, as in "RMS     amplitude". A
// missing line gives -1, which lies outside what the callers accept.
double StatValue(const QString& stat, const QString& name) {
    const auto m = QRegularExpression(QRegularExpression::escape(name) + R"(:\s*(-?[0-9.]+))").match(stat);
    return m.hasMatch() ? m.captured(1).toDouble() : -1;
}

// The timeout signal is private to QTimer and cannot be emitted from here, so it is invoked by
// name. The direct connection runs the handlers before Fire returns, and the next line can check
// their effect.
void Fire(QTimer& timer) { QMetaObject::invokeMethod(&timer, "timeout", Qt::DirectConnection); }

class SoundCard : public ::testing::Test {
public:
    // Qt's sound backend stays with the first server it found for the rest of the run, so one
    // server serves every repetition of the suite and goes when the run ends.
    static void StopServer() {
        if (server) server->Stop();
        delete server;
        server = nullptr;
    }

protected:
    static void SetUpTestSuite() {
        if (!PulseServer::Installed() || server) return;
        server = new PulseServer;
        startError = server->Start();
        if (startError.isEmpty()) startError = server->StartTone();
    }
    void SetUp() override {
        if (!PulseServer::Installed()) SKIP_WITHOUT_TOOL() << "pulseaudio is not installed";
        ASSERT_TRUE(startError.isEmpty()) << startError.toStdString();
        // Qt finds the devices of a fresh server a moment after it starts.
        ASSERT_TRUE(QTest::qWaitFor([] { return !QMediaDevices::audioInputs().isEmpty(); }, 10000));
    }
    QString PathFor(const QString& name) const { return dir.filePath(name); }

    static inline PulseServer* server = nullptr;
    static inline QString startError;
    // Folder and player are new for each test. The player is declared last and so destroyed first,
    // before the folder with its files is removed.
    QTemporaryDir dir;
    QtWavePlayer player;
};

struct StopSoundServerAtTheEnd : ::testing::Environment {
    void TearDown() override { SoundCard::StopServer(); }
};
[[maybe_unused]] const auto* const kStopSoundServer = ::testing::AddGlobalTestEnvironment(new StopSoundServerAtTheEnd);

TEST_F(SoundCard, RecordsTheInputIntoAWaveFileThatStaysValidWhenCutOff) {
    QAudioDevice tone;
    for (const QAudioDevice& d : QMediaDevices::audioInputs())
        if (d.id() == "tone") tone = d;
    ASSERT_FALSE(tone.isNull());
    const QList<WaveInput> inputs = WaveInputs();
    EXPECT_TRUE(std::any_of(inputs.begin(), inputs.end(), [](const WaveInput& i) { return i.id == "tone"; }));
    const QString path = PathFor("tone.wav");
    player.SetInputDeviceId("tone");
    player.SetFileName(path);
    ASSERT_TRUE(player.Command("Open"));
    ASSERT_TRUE(player.Command("Record")) << player.LastError().toStdString();
    EXPECT_EQ(player.Mode(), WaveMode::Recording);

    // The recorder's window shows the length recorded so far.
    ASSERT_TRUE(QTest::qWaitFor([&] { return player.Position() >= 1000; }, 10000));
    // What a power cut leaves after a status update: a valid file of what was recorded.
    Fire(player.StatusTimer());
    const QString cut = PathFor("cut.wav");
    ASSERT_TRUE(QFile::copy(path, cut));
    EXPECT_GT(RunTool("soxi", {"-D", cut}).toDouble(), 0.5);

    // Recording goes on: the asked length more arrives (a loaded machine may bring it late).
    const int64_t wanted = player.Position() + kRecordMs;
    ASSERT_TRUE(QTest::qWaitFor([&] { return player.Position() >= wanted; }, kRecordMs + 30000));
    // A pause takes what the input had given and holds it there.
    ASSERT_TRUE(player.Command("Pause"));
    const double seconds = player.Position() / 1000.0;
    ASSERT_TRUE(player.Command("Stop"));
    ASSERT_TRUE(player.Command("Save")) << player.LastError().toStdString();
    EXPECT_EQ(player.Mode(), WaveMode::Stopped);

    EXPECT_EQ(RunTool("soxi", {"-r", path}).trimmed().toInt(), tone.preferredFormat().sampleRate());
    EXPECT_EQ(RunTool("soxi", {"-c", path}).trimmed().toInt(), std::clamp(tone.preferredFormat().channelCount(), 1, 2));
    EXPECT_EQ(RunTool("soxi", {"-b", path}).trimmed().toInt(), 16);
    // Every byte taken from the input is in the file.
    EXPECT_NEAR(RunTool("soxi", {"-D", path}).toDouble(), seconds, 0.05);
    // The first second may still hold the silence of a source waking up; sox judges the
    // frequency of one channel only.
    const QString stat = RunTool("sox", {path, "-n", "remix", "1", "trim", "1", "stat"});
    EXPECT_GT(StatValue(stat, "RMS     amplitude"), 0.05) << stat.toStdString();
    EXPECT_NEAR(StatValue(stat, "Rough   frequency"), kToneHz, 100) << stat.toStdString();
}

TEST_F(SoundCard, ARecordingThatCannotStartSaysWhyAndLeavesNoFile) {
    struct Case {
        const char* name;
        QByteArray device;
        QString file;
        const char* cause;
    };
    const Case cases[] = {
        {"NoSuchDevice", "no-such-input", PathFor("a.wav"), "is not present"},
        {"NoFolder", "tone", PathFor("missing/b.wav"), "No such file or directory: cannot write b.wav"},
    };
    for (const Case& c : cases) {
        player.SetInputDeviceId(c.device);
        player.SetFileName(c.file);
        ASSERT_TRUE(player.Command("Open"));
        EXPECT_FALSE(player.Command("Record")) << c.name;
        EXPECT_TRUE(player.LastError().contains(c.cause)) << c.name << ": " << player.LastError().toStdString();
        EXPECT_EQ(player.Mode(), WaveMode::Stopped) << c.name;
        EXPECT_FALSE(QFile::exists(c.file)) << c.name;
    }
}

TEST_F(SoundCard, AnInputThatGivesNoSoundEndsTheRecordingWithItsCause) {
    QString cause;
    // Fire runs the handlers directly, so the cause is already set when the checks after it read
    // it.
    player.Failed = [&](const QString& c) { cause = c; };
    player.SetInputDeviceId("tone");
    player.SetFileName(PathFor("silent.wav"));
    ASSERT_TRUE(player.Command("Open"));
    ASSERT_TRUE(player.Command("Record"));
    EXPECT_FALSE(player.StatusTimer().isActive());  // seconds count from the first sound
    ASSERT_TRUE(player.NoSoundTimer().isActive());
    Fire(player.NoSoundTimer());  // before any sample has come in
    EXPECT_EQ(player.Mode(), WaveMode::Stopped);
    EXPECT_TRUE(cause.contains("no sound")) << cause.toStdString();
}

// A disk that fills up mid-way: the cause in the system's words, and a file that holds every
// whole frame the disk took under a header that says so.
TEST_F(SoundCard, ARecordingThatFillsTheDiskNamesTheCauseAndKeepsWhatTheDiskTook) {
    QString cause;
    player.Failed = [&](const QString& c) { cause = c; };
    player.SetInputDeviceId("tone");
    const QString path = PathFor("9580_062200_201410.wav");
    player.SetFileName(path);
    ASSERT_TRUE(player.Command("Open"));
    {
        FileSizeLimit full(kWaveHeaderBytes + 100001);
        ASSERT_TRUE(full.active());
        ASSERT_TRUE(player.Command("Record")) << player.LastError().toStdString();
        ASSERT_TRUE(QTest::qWaitFor([&] { return player.Mode() != WaveMode::Recording; }, 20000));
    }
    EXPECT_EQ(cause,
              QString::fromLocal8Bit(std::strerror(EFBIG)) + ": the recording stopped in 9580_062200_201410.wav");
    EXPECT_EQ(QFileInfo(path).size(), kWaveHeaderBytes + 100001);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray header = f.read(kWaveHeaderBytes);
    const int frame = 2 * qFromLittleEndian<uint16_t>(header.constData() + 22);
    EXPECT_EQ(qFromLittleEndian<uint32_t>(header.constData() + 40), uint32_t(100000 - 100000 % frame));
    EXPECT_EQ(RunTool("soxi", {"-s", path}).trimmed().toLongLong(), 100000 / frame);
}

TEST_F(SoundCard, PlaysAFileAtTheProgramsOwnChannelLevels) {
    constexpr int kAmplitude = 16000;
    constexpr int kFrames = PulseServer::kRate;  // one second
    QByteArray samples;
    for (int i = 0; i < kFrames; ++i) {
        const auto v =
            static_cast<int16_t>(std::lround(kAmplitude * std::sin(2 * M_PI * kToneHz * i / PulseServer::kRate)));
        char b[2];
        qToLittleEndian(v, b);
        // The same sample goes to left and right, so a difference between the played channels can
        // only come from the levels.
        samples.append(b, 2).append(b, 2);
    }
    const QString path = PathFor("play.wav");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(WaveHeader({PulseServer::kRate, 2, 16}, samples.size()) + samples);
    f.close();

    // Empties the pipe, so that nothing played earlier is counted in this test.
    server->TakePlayed();
    // 65536 would be full scale: 16384 is a quarter, bringing the left peak from 16000 to 4000,
    // and 65535 leaves the right one practically unchanged.
    player.SetLevels(16384, 65535);
    player.SetFileName(path);
    ASSERT_TRUE(player.Command("Open"));
    EXPECT_EQ(player.Length(), 1000);
    ASSERT_TRUE(player.Command("Play")) << player.LastError().toStdString();
    EXPECT_EQ(player.Mode(), WaveMode::Playing);
    QByteArray played;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            // A pipe has limited room, so it is drained on every poll rather than once at the end.
            // Firing the status timer lets the player notice the end of the file without waiting
            // for its own interval.
            played += server->TakePlayed();
            Fire(player.StatusTimer());
            return player.Mode() == WaveMode::Stopped;
        },
        10000));
    // The sink's own buffer reaches the pipe a little after the play has ended.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            played += server->TakePlayed();
            // Nine tenths of the 176400 bytes are enough, since only the peaks are measured.
            return played.size() >= samples.size() * 9 / 10;
        },
        3000));

    int peak[2] = {0, 0};
    // A frame is 4 bytes, left sample first; a trailing part of a frame is ignored. Both channels
    // are allowed 800 either way, 5 percent of the full amplitude.
    for (qsizetype i = 0; i + 4 <= played.size(); i += 4)
        for (int ch = 0; ch < 2; ++ch)
            peak[ch] = std::max(peak[ch], std::abs(int(qFromLittleEndian<int16_t>(played.constData() + i + 2 * ch))));
    EXPECT_NEAR(peak[1], kAmplitude, kAmplitude * 0.05);
    EXPECT_NEAR(peak[0], kAmplitude / 4, kAmplitude * 0.05);
}

TEST_F(SoundCard, AFiredEntryRecordsItsLengthIntoTheProgramFolder) {
    constexpr int kSeconds = 3;
    TestStores ctx;
    ctx.programFolder = dir.path();
    FakeClock clock(QDateTime(QDate(2000, 6, 22), QTime(20, 0, 0)));
    ASSERT_EQ(Accept(ctx.Book(), clock, 1, "6/22/2000 20:14", false, "9.58,AM,4800,2,100,0,0,0").result,
              AcceptOutcome::Result::Stored);
    SetRecordLength(ctx.Book(), 1, 0, 0, kSeconds);
    clock.now = QDateTime(QDate(2000, 6, 22), QTime(20, 14, 10));
    ASSERT_TRUE(ScheduleDue(ctx.arming, DayNumber(clock.now)));
    const ScheduleFiring fired = FireSchedule(ctx.Book(), clock);
    ASSERT_TRUE(fired.Record);
    ctx.start.rx.CurFreqMHz = 9.58;  // what applying the entry's state does

    player.SetInputDeviceId("tone");
    WaveWindowRules rules(ctx.cfg, ctx.start.rx, ctx.arming, ctx.programFolder, player, clock);
    QStringList causes;
    rules.ShowCause = [&](const QString& c) { causes << c; };
    rules.Load(0xFFFFFFFF);
    ASSERT_TRUE(causes.isEmpty()) << causes.join(" ").toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return rules.CloseTimer().isActive(); }, (kSeconds + 5) * 1000));
    EXPECT_EQ(player.Mode(), WaveMode::Stopped);

    const QString path = dir.filePath("9580_062200_201410.wav");
    ASSERT_TRUE(QFile::exists(path));
    const double seconds = RunTool("soxi", {"-D", path}).toDouble();
    // It stops at the first status update past the asked length, a second of sound later.
    EXPECT_NEAR(seconds, kSeconds + 1, (kSeconds + 1) * 0.1);
}

TEST(WaveFile, HeaderRoundTripsAndACutOffDataSizeIsWhatTheFileHolds) {
    QTemporaryDir dir;
    QFile f(dir.filePath("w.wav"));
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    f.write(WaveHeader({8000, 1, 16}, 0));
    // An odd number of bytes: a mono 16-bit frame takes 2, so the last byte is half a frame and
    // only 1000 count. The size patched in below claims 5000.
    f.write(QByteArray(1001, '\1'));
    // Sizes as a recorder cut off mid-way leaves them: larger than what is there.
    ASSERT_TRUE(PatchWaveSizes(f, 5000));
    const auto data = ReadWaveHeader(f);
    ASSERT_TRUE(data);
    EXPECT_EQ(data->format.sampleRate, 8000);
    EXPECT_EQ(data->format.channels, 1);
    EXPECT_EQ(data->offset, kWaveHeaderBytes);
    EXPECT_EQ(data->bytes, 1000);  // whole frames only

    QFile junk(dir.filePath("j.wav"));
    ASSERT_TRUE(junk.open(QIODevice::ReadWrite));
    junk.write("RIFF\0\0\0\0WAVEdata");
    EXPECT_FALSE(ReadWaveHeader(junk));
}

TEST(WaveFile, RatesOutsideASoundCardsAreRefused) {
    struct Case {
        uint32_t rate;
        bool read;
    };
    // 1560338525 Hz made the bytes of a second overflow.
    const Case cases[] = {{0, false},      {1, true},           {8000, true},        {384000, true},
                          {384001, false}, {1560338525, false}, {0xFFFFFFFFu, false}};
    for (const Case& c : cases) {
        QByteArray bytes = WaveHeader({8000, 2, 16}, 8) + QByteArray(8, '\0');
        qToLittleEndian(c.rate, bytes.data() + 24);
        QBuffer buffer(&bytes);
        ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
        const auto data = ReadWaveHeader(buffer);
        EXPECT_EQ(data.has_value(), c.read) << c.rate;
        if (data) {
            EXPECT_EQ(data->format.BytesPerSecond(), int64_t{c.rate} * 4) << c.rate;
        }
    }
}

// What a cut-off recording holds: the header is never more than half a second of sound behind
// the samples on the disk, and sox reads every copy taken along the way.
TEST(WaveFile, TheHeaderFollowsTheSamplesOnDisk) {
    QTemporaryDir dir;
    const QString path = dir.filePath("r.wav");
    const WaveFormat format{8000, 2, 16};
    WaveWriter writer;
    ASSERT_TRUE(writer.Open(path, format));
    const QByteArray tenth(format.BytesPerSecond() / 10, '\x11');
    for (int k = 0; k < 30; ++k) {
        ASSERT_TRUE(writer.Write(tenth));
        const QString cut = dir.filePath(QStringLiteral("cut%1.wav").arg(k));
        ASSERT_TRUE(QFile::copy(path, cut));
        QFile f(cut);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const int64_t onDisk = f.size() - kWaveHeaderBytes;
        const auto said = qFromLittleEndian<uint32_t>(f.read(kWaveHeaderBytes).constData() + 40);
        EXPECT_EQ(onDisk, (k + 1) * tenth.size());
        EXPECT_LT(onDisk - int64_t(said), format.BytesPerSecond() / 2 + tenth.size()) << k;
        EXPECT_NEAR(RunTool("soxi", {"-D", cut}).toDouble(), double(said) / format.BytesPerSecond(), 0.001) << k;
    }
    ASSERT_TRUE(writer.Close());
    EXPECT_NEAR(RunTool("soxi", {"-D", path}).toDouble(), 3.0, 0.001);
}

// The disk's refusal in the system's words; the header says what the disk took, in whole frames.
TEST(WaveFile, AFullDiskIsNamedAndTheHeaderHoldsWhatTheDiskTook) {
    QTemporaryDir dir;
    {
        // Not even the header fits: nothing is left behind.
        FileSizeLimit limit(20);
        ASSERT_TRUE(limit.active());
        WaveWriter none;
        EXPECT_FALSE(none.Open(dir.filePath("none.wav"), {8000, 1, 16}));
        EXPECT_EQ(none.Error(), QString::fromLocal8Bit(std::strerror(EFBIG)));
        EXPECT_FALSE(QFile::exists(dir.filePath("none.wav")));
    }
    const QString path = dir.filePath("r.wav");
    WaveWriter writer;
    ASSERT_TRUE(writer.Open(path, {8000, 2, 16}));
    {
        FileSizeLimit limit(kWaveHeaderBytes + 10003);
        ASSERT_TRUE(limit.active());
        EXPECT_FALSE(writer.Write(QByteArray(20000, '\x11')));
    }
    EXPECT_EQ(writer.Error(), QString::fromLocal8Bit(std::strerror(EFBIG)));
    EXPECT_EQ(writer.DataBytes(), 10003);
    ASSERT_TRUE(writer.Close());
    EXPECT_EQ(RunTool("soxi", {"-s", path}).trimmed().toInt(), 10000 / 4);
}

TEST(WaveFile, SamplesScalePerChannel) {
    int16_t s[4] = {10000, 10000, -10000, -10000};
    // The length is in bytes: 8 bytes are two stereo frames. 32768 is half of 65536, so 10000
    // becomes 5000 with its sign kept, and level 0 silences the right channel.
    ScaleSamples(reinterpret_cast<char*>(s), sizeof s, 2, 32768, 0);
    EXPECT_EQ(s[0], 5000);
    EXPECT_EQ(s[1], 0);
    EXPECT_EQ(s[2], -5000);
    EXPECT_EQ(s[3], 0);
}
}  // namespace

// The spectrum of what the sound card hears: the tone played into the server peaks in its bin.
TEST_F(SoundCard, TheSpectrumOfTheInputPeaksAtTheTone) {
    WebAudioCapture capture;
    capture.SetDeviceId("tone");
    AudioSpectrum spectrum(WebAudioCapture::kRate, 25);
    std::vector<float> last;
    int frames = 0;
    spectrum.onFrame = [&](const std::vector<float>& db) {
        last = db;
        ++frames;
    };
    capture.onFrame = [&](const QByteArray& pcm) { spectrum.Feed(pcm); };
    ASSERT_TRUE(capture.Start());
    // Half a second of frames: the first ones may still hold the silence before the stream ran.
    ASSERT_TRUE(QTest::qWaitFor([&] { return frames >= 12; }, 10000));
    capture.Stop();
    EXPECT_EQ(PeakBin(last), spectrum.BinOf(kToneHz));
    const std::optional<double> pitch = SignalNear(last, spectrum.BinHz(), kToneHz, 50);
    ASSERT_TRUE(pitch);
    EXPECT_NEAR(*pitch, kToneHz, 3);
}
