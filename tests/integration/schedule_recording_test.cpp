// A listener's timed broadcast from end to end: an entry due a few seconds after the start
// fires in the real program, the simulator is tuned to the stored state, and a WAV recording
// of the asked length appears in the data folder (recorded from a private sound server).
#include "core/text_format.h"
#include "desktop_fixture.h"
#include "platform/pulse_server.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QDirIterator>
#include <QFile>

namespace {

struct TimedRecording : Desktop {
    static void SetUpTestSuite() {
        if (!PulseServer::Installed()) return;
        pulse = new PulseServer;
        error = new QString(pulse->Start());
        if (error->isEmpty()) *error = pulse->StartTone();
        if (error->isEmpty() && QProcess::execute("pactl", {"set-default-source", "tone"}) != 0)
            *error = "pactl cannot choose the tone source";
    }
    static void TearDownTestSuite() {
        if (pulse) pulse->Stop();
        delete pulse;
        delete error;
        pulse = nullptr;
        error = nullptr;
    }
    void SetUp() override {
        if (!pulse) SKIP_WITHOUT_TOOL() << "pulseaudio missing";
        if (!error->isEmpty()) SKIP_WITHOUT_TOOL() << error->toStdString();
        if (RunTool("sh", {"-c", "command -v soxi"}).isEmpty()) SKIP_WITHOUT_TOOL() << "soxi missing";
        Desktop::SetUp();  // takes the environment with the sound server in it
    }
    static inline PulseServer* pulse = nullptr;
    static inline QString* error = nullptr;
};

QStringList WavesIn(const QString& folder) {
    QStringList found;
    QDirIterator it(folder, {"*.wav"}, QDir::Files);
    while (it.hasNext()) found << it.next();
    return found;
}

TEST_F(TimedRecording, AnEntryDueSoonTunesTheReceiverAndRecordsTheAskedLength) {
    if (IsSkipped()) return;
    constexpr int kRecordSeconds = 2;
    // Due a few seconds after the start, so later than the load, which drops the entries already
    // past; one that comes due while the question waits fires at the Yes.
    const QDateTime due = QDateTime::currentDateTime().addSecs(5);
    const double day = RoundDecimals(DayNumber(due), 5);
    QByteArray table = QStringLiteral("7.335,\"7.335,USB,2400,2,1000,0,0,0\",\"%1\",%2,#FALSE#,%3\r\n")
                           .arg(due.toString("M/d/yyyy HH:mm:ss"), PlainNumber(day), QString::number(kRecordSeconds))
                           .toLatin1();
    for (int i = 2; i <= 64; ++i) table += "0,\"\",\"\",0,#FALSE#,0\r\n";
    QDir().mkpath(DataFolder());
    QFile f(DataFolder() + "/Schedule.Dat");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(table);
    f.close();
    WriteConf("[Radio%20Defaults]\nInstallCode=1\nVFO0String=\"9.58,AM,6000,2,1000,0,0,0\"\n");
    Start();

    // "Schedule(s) Remain. Run Them?": Yes, the default button.
    const QString question = WindowNamed("^Corlan$");
    ASSERT_FALSE(question.isEmpty());
    RunTool("xdotool", {"windowfocus", "--sync", question});
    RunTool("xdotool", {"key", "Return"});
    const auto answered = [] {
        return RunTool("xdotool", {"search", "--onlyvisible", "--name", "^Corlan$"}).isEmpty();
    };
    ASSERT_TRUE(QTest::qWaitFor(answered, 5000));
    sim.Clear();

    // The entry fires: the receiver takes the stored state.
    ASSERT_FALSE(sim.WaitFor("M mode=USB", 30000).isEmpty()) << sim.Log().join('\n').toStdString();
    ASSERT_FALSE(sim.WaitFor("N A=73", 5000).isEmpty()) << sim.Log().join('\n').toStdString();

    // The recording is done once its file stops growing after the asked time.
    QString wav;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const QStringList w = WavesIn(DataFolder());
            if (w.size() == 1) wav = w.first();
            return !wav.isEmpty();
        },
        10000));
    EXPECT_TRUE(QFileInfo(wav).fileName().startsWith("7335_")) << wav.toStdString();
    // Past the one-second updates that would add to a running recording: the size stands still
    // for a second and a half.
    qint64 size = -1;
    QDeadlineTimer still;
    const auto stopped = [&] {
        const qint64 now = QFileInfo(wav).size();
        if (now != size) {
            size = now;
            still.setRemainingTime(1500);
        }
        return size > 44 && still.hasExpired();
    };
    ASSERT_TRUE(QTest::qWaitFor(stopped, 30000)) << "still recording";

    const double seconds = RunTool("soxi", {"-D", wav}).toDouble();
    // Stopped by the one-second updates: at the asked length, at most one update later.
    EXPECT_GE(seconds, kRecordSeconds * 0.9) << seconds;
    EXPECT_LE(seconds, kRecordSeconds + 1.5) << seconds;
    // Not silence: the tone was recorded.
    QProcess stat;
    stat.start("sox", {wav, "-n", "stat"});
    stat.waitForFinished(10000);
    const QString report = QString::fromLocal8Bit(stat.readAllStandardError());
    const double rms = report.section("RMS     amplitude:", 1).section('\n', 0, 0).trimmed().toDouble();
    EXPECT_GT(rms, 0.05) << report.toStdString();

    EXPECT_EQ(Terminate(), 0);
}

}  // namespace
