// The whole program against the simulator while things go wrong around it: the receiver's
// line goes and comes back, the receiver is switched off and on, the session ends during the
// load, a data file or the lock file is damaged.
#include "sim_process.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <memory>
#include <unistd.h>

namespace {

// User plus system CPU time of a process so far, in milliseconds.
// The line stays gone this long: a window to measure the program's CPU in, not a wait for
// something to happen.
constexpr int kGapMs = 3000;

long CpuMs(qint64 pid) {
    QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!f.open(QIODevice::ReadOnly)) return -1;
    const QByteArray stat = f.readAll();
    // Fields after the command name (which may hold blanks), from field 3 on.
    const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
    const long ticks = fields.value(11).toLong() + fields.value(12).toLong();
    return ticks * 1000 / sysconf(_SC_CLK_TCK);
}

QByteArray Contents(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

struct Faults : ::testing::Test {
    Faults() {
        env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_CONFIG_HOME", home.filePath("config"));
        env.insert("XDG_DATA_HOME", home.filePath("data"));
        QDir().mkpath(home.filePath("config/RX-320_Velmor"));
        QDir().mkpath(DataFolder());
    }
    ~Faults() override {
        if (corlan.state() != QProcess::NotRunning) {
            corlan.kill();
            corlan.waitForFinished(3000);
        }
    }
    QString ConfFile() const { return home.filePath("config/RX-320_Velmor/Corlan.conf"); }
    QString DataFolder() const { return home.filePath("data/RX-320_Velmor/Corlan"); }
    QString LinkPath() const { return home.filePath("rx320"); }
    void Write(const QString& path, const QByteArray& bytes) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }
    void Seed(const QByteArray& body) { Write(ConfFile(), "[Radio%20Defaults]\nInstallCode=1\n" + body); }
    void StartSim(QStringList args = {}) {
        sim = std::make_unique<SimProcess>(QStringList{"--quiet-x", "--no-banner", "--link", LinkPath()} + args);
        ASSERT_FALSE(sim->device.isEmpty());
    }
    void Start() {
        corlan.setProcessEnvironment(env);
        corlan.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        corlan.start(CORLAN_PATH, {"--port", LinkPath()});
        ASSERT_TRUE(corlan.waitForStarted(5000));
    }
    int Terminate() {
        ::kill(static_cast<pid_t>(corlan.processId()), SIGTERM);
        EXPECT_TRUE(QTest::qWaitFor([&] { return corlan.state() == QProcess::NotRunning; }, 15000));
        EXPECT_EQ(corlan.exitStatus(), QProcess::NormalExit);
        return corlan.exitCode();
    }
    // The commands of the setup the receiver got, without the readings and banners.
    QStringList SetupSeen() {
        QStringList setup;
        for (const QString& l : sim->Log())
            if (!l.startsWith("DSP") && !l.startsWith("X")) setup << l;
        return setup;
    }
    QStringList OffCommands() {
        QStringList off;
        for (const QString& l : sim->Log())
            if (l.endsWith(" off")) off << l;
        return off;
    }

    QTemporaryDir home;
    QProcessEnvironment env;
    std::unique_ptr<SimProcess> sim;
    QProcess corlan;
};

TEST_F(Faults, TheReceiverKilledAndStartedAgainIsSetUpAgainWithoutASpin) {
    Seed("VFO0String=\"9.58,USB,2400,2,1000,0,0,0\"\n");
    StartSim();
    Start();
    ASSERT_FALSE(sim->WaitFor("N A=", 15000).isEmpty());
    ASSERT_TRUE(sim->WaitQuiet());  // the load's last commands
    const QStringList before = SetupSeen();
    const QString tuned = before.filter(QRegularExpression("^N ")).last();

    // The line goes: the program is left alone with a closed port for a while.
    sim.reset();
    // Over a gap of a few retries the heartbeat and the retries cost a small share of the time;
    // a spin costs all of it, however loaded the machine (the share, not a time, is checked;
    // the retry interval itself is the link tests' business).
    QElapsedTimer gap;
    gap.start();
    const long cpuBefore = CpuMs(corlan.processId());
    QTest::qWait(kGapMs);
    const long cpuGone = CpuMs(corlan.processId()) - cpuBefore;
    EXPECT_LT(cpuGone, gap.elapsed() / 4) << "CPU ms over a gap of " << gap.elapsed() << " ms";
    ASSERT_EQ(corlan.state(), QProcess::Running);

    StartSim();
    ASSERT_FALSE(sim->WaitFor(tuned, 30000).isEmpty()) << SetupSeen().join('\n').toStdString();
    const QStringList setup = SetupSeen();
    ASSERT_GE(setup.size(), 3);
    EXPECT_EQ(setup.mid(0, 2), QStringList({"? version", "? version"}));
    EXPECT_TRUE(setup.contains("M mode=USB")) << setup.join('\n').toStdString();
    EXPECT_EQ(Terminate(), 0);
}

TEST_F(Faults, TwoPowerCyclesAt1200BaudAreEachFollowedByASetupThatKeepsTheShift) {
    Seed("VFO0String=\"9.58,USB,2400,2,1000,500,0,0\"\nLastPBTValue=500\n");
    StartSim({"--baud", "1200"});
    Start();
    ASSERT_FALSE(sim->WaitFor("N A=", 20000).isEmpty());
    ASSERT_TRUE(sim->WaitQuiet());
    const QString tuned = SetupSeen().filter(QRegularExpression("^N ")).last();
    for (int cycle = 1; cycle <= 2; ++cycle) {
        SCOPED_TRACE(cycle);
        sim->Clear();
        ::kill(static_cast<pid_t>(sim->proc.processId()), SIGUSR1);
        ASSERT_FALSE(sim->WaitFor("DSP START", 5000).isEmpty());
        // The banner trickles in at 1200 baud; the setup follows it and ends with the tune.
        ASSERT_FALSE(sim->WaitFor(tuned, 8000).isEmpty()) << SetupSeen().join('\n').toStdString();
        ASSERT_TRUE(sim->WaitQuiet());
        const QStringList setup = SetupSeen();
        EXPECT_EQ(setup.value(0), "? version");
        EXPECT_TRUE(setup.contains("M mode=USB")) << setup.join('\n').toStdString();
        // Whatever else the setup sends, the last tune is the one with the shift.
        EXPECT_EQ(setup.filter(QRegularExpression("^N ")).last(), tuned);
    }
    EXPECT_EQ(Terminate(), 0);
}

TEST_F(Faults, SigtermDuringTheLoadWithAPendingScheduleEndsTheProgramAndSilencesTheReceiver) {
    // An entry far ahead: the load asks whether to run it.
    const QByteArray entry = "9.58,\"9.58,AM,6000,2,1000,0,0,0\",\"12/31/2099 23:00\",73050.958,#FALSE#,0\r\n";
    QByteArray table = entry;
    for (int i = 2; i <= 64; ++i) table += "0,\"\",\"\",0,#FALSE#,0\r\n";
    // Early: the link is open and the load waits on its pause. Late: the question is open.
    for (const char* when : {"? version", "N A="}) {
        SCOPED_TRACE(when);
        Write(DataFolder() + "/Schedule.Dat", table);
        Seed("");
        StartSim();
        Start();
        ASSERT_FALSE(sim->WaitFor(when, 15000).isEmpty());
        sim->Clear();
        EXPECT_EQ(Terminate(), 0);
        EXPECT_EQ(OffCommands(), QStringList({"V b1=127 b2=63 off", "V b1=127 b2=63 off", "A b1=127 b2=63 off",
                                              "A b1=127 b2=63 off"}));
        EXPECT_TRUE(Contents(DataFolder() + "/Schedule.Dat").startsWith(entry.left(40)));
        sim.reset();
    }
}

// A full disk under an end by signal: the failed saves go to the terminal, and the program ends
// at once instead of waiting for someone to close a message box.
TEST_F(Faults, SigtermOnAFullDiskEndsAtOnceWithTheFailuresOnTheTerminal) {
    QByteArray list;
    for (int i = 0; i < 200; ++i)
        list += QStringLiteral("\"Station %1\",%2,AM,6000,2,5000,0,\"\",\"\",\"0000\",\"2400\",\"\",0,0\r\n")
                    .arg(i)
                    .arg(5 + i * 0.1)
                    .toLatin1();
    Write(DataFolder() + "/Evening.320", list);
    Seed("LastFileName=Evening.320\nSaveFileOnExit=True\n");
    StartSim();
    // Every file of the program stops growing at 4 KB, as on a full disk: the list does not fit.
    ASSERT_GT(list.size(), 4096);
    corlan.setChildProcessModifier([] {
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{4096, 4096};
        setrlimit(RLIMIT_FSIZE, &limit);
    });
    corlan.setProcessEnvironment(env);
    corlan.start(CORLAN_PATH, {"--port", LinkPath()});
    ASSERT_TRUE(corlan.waitForStarted(5000));
    ASSERT_FALSE(sim->WaitFor("N A=", 15000).isEmpty());
    ::kill(static_cast<pid_t>(corlan.processId()), SIGTERM);
    ASSERT_TRUE(QTest::qWaitFor([&] { return corlan.state() == QProcess::NotRunning; }, 15000));
    EXPECT_EQ(corlan.exitStatus(), QProcess::NormalExit);
    const QByteArray err = corlan.readAllStandardError();
    EXPECT_TRUE(err.contains("Error Writing Memory File!")) << err.toStdString();
    // The file on disk stays whole.
    EXPECT_EQ(Contents(DataFolder() + "/Evening.320"), list);
}

TEST_F(Faults, ADamagedButtonsDatKeepsEveryGoodLineAndACopyOfTheDamage) {
    QByteArray original;
    for (int slot = 1; slot <= 64; ++slot) {
        if (slot == 10)
            original += "\"9.6,AM,6000,2,1000,0,0,0,\"Broken\r\n";  // a quote missing
        else if (slot % 3 == 0)
            original +=
                QStringLiteral("\"%1,AM,6000,2,1000,0,0,0\",\"M%2\"\r\n").arg(5 + slot * 0.1).arg(slot).toLatin1();
        else
            original += "\"\",\"\"\r\n";
    }
    Write(DataFolder() + "/Buttons.Dat", original);
    Seed("");
    StartSim();
    Start();
    ASSERT_FALSE(sim->WaitFor("N A=", 15000).isEmpty());
    EXPECT_EQ(Terminate(), 0);

    EXPECT_EQ(Contents(DataFolder() + "/Buttons.Dat.damaged"), original);
    const QList<QByteArray> before = original.split('\n');
    const QList<QByteArray> after = Contents(DataFolder() + "/Buttons.Dat").split('\n');
    ASSERT_EQ(after.size(), before.size());
    for (int i = 0; i < before.size(); ++i) {
        if (i == 9)
            EXPECT_EQ(after[i], "\"\",\"\"\r") << "the damaged line becomes an empty slot";
        else
            EXPECT_EQ(after[i], before[i]) << "line " << i + 1;
    }
}

TEST_F(Faults, AJunkLockFileDoesNotBlockTheStart) {
    // Empty and garbage. (A lock of another machine is asked about: that copy may still run.)
    const QByteArray junkLocks[] = {QByteArray(), QByteArray("garbage\x01\x02")};
    for (const QByteArray& junk : junkLocks) {
        SCOPED_TRACE(junk.toStdString());
        Write(home.filePath("config/RX-320_Velmor/Corlan.lock"), junk);
        Seed("");
        StartSim();
        Start();
        ASSERT_FALSE(sim->WaitFor("N A=", 15000).isEmpty());
        EXPECT_EQ(Terminate(), 0);
        sim.reset();
    }
}

}  // namespace
