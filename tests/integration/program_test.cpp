// The whole program as a user starts it: against the simulator, with its own settings and data
// folders, ended by a signal as a desktop logout ends it.
#include "sim_process.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>

namespace {

struct Program : ::testing::Test {
    explicit Program(const QStringList& simArgs = {"--quiet-x", "--no-banner"}) : sim(simArgs) {
        env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_CONFIG_HOME", home.filePath("config"));
        env.insert("XDG_DATA_HOME", home.filePath("data"));
        QDir().mkpath(home.filePath("config/RX-320_Velmor"));
    }
    QString ConfFile() const { return home.filePath("config/RX-320_Velmor/Corlan.conf"); }
    void Seed(const QString& body) {
        QFile f(ConfFile());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[Radio%20Defaults]\n" + body.toUtf8());
    }
    void Start(const QStringList& extra = {}) {
        corlan.setProcessEnvironment(env);
        corlan.setProgram(CORLAN_PATH);
        corlan.setArguments(QStringList{"--port", sim.device} + extra);
        corlan.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        corlan.start();
        ASSERT_TRUE(corlan.waitForStarted(5000));
    }
    // Sends SIGTERM and waits for the orderly end.
    int Terminate() {
        ::kill(static_cast<pid_t>(corlan.processId()), SIGTERM);
        EXPECT_TRUE(QTest::qWaitFor([&] { return corlan.state() == QProcess::NotRunning; }, 15000));
        return corlan.exitCode();
    }
    QSettings Store() const { return QSettings(ConfFile(), QSettings::IniFormat); }

    QTemporaryDir home;
    QProcessEnvironment env;
    SimProcess sim;
    QProcess corlan;
};

TEST_F(Program, StartsAgainstTheSimulatorAndSavesEverythingOnSigterm) {
    Seed("InstallCode=1\nLastFrequency=9.58\nVFO0String=\"9.58,AM,6000,2,1000,0,0,0\"\n");
    Start();
    // The start-up sends the version question twice and the whole receiver state.
    ASSERT_FALSE(sim.WaitFor("N A=", 15000).isEmpty());
    EXPECT_EQ(sim.Count("? version"), 2);
    EXPECT_GE(sim.Count("M mode=AM"), 1);
    ASSERT_FALSE(sim.WaitFor("N A=9578750", 5000).isEmpty());
    sim.Clear();

    EXPECT_EQ(Terminate(), 0);
    QStringList off;
    for (const QString& l : sim.Log())
        if (l.endsWith(" off")) off << l;
    EXPECT_EQ(off,
              QStringList({"V b1=127 b2=63 off", "V b1=127 b2=63 off", "A b1=127 b2=63 off", "A b1=127 b2=63 off"}));

    QSettings store = Store();
    store.beginGroup("Radio Defaults");
    EXPECT_EQ(store.value("AVersion").toString(), "1.17e");
    EXPECT_EQ(store.value("CorlanIsRunning").toString(), "False");
    EXPECT_EQ(store.value("LastFrequency").toString(), "9.58");
    EXPECT_EQ(store.value("VFO0String").toString(), "9.58,AM,6000,2,1000,0,0,0");
    EXPECT_FALSE(store.contains("VFO0string"));
    EXPECT_GE(store.childKeys().size(), 126);
    EXPECT_TRUE(QFile::exists(home.filePath("data/RX-320_Velmor/Corlan/Buttons.Dat")));
    EXPECT_TRUE(QFile::exists(home.filePath("data/RX-320_Velmor/Corlan/Schedule.Dat")));
    EXPECT_TRUE(QFile::exists(home.filePath("data/RX-320_Velmor/Corlan/Bands.txt")));
}

// The receiver's log as the letters of the commands it got, in order.
QStringList Letters(const QStringList& log) {
    QStringList out;
    for (const QString& l : log) {
        const QString first = l.section(u' ', 0, 0);
        if (first.size() == 1 && QStringLiteral("?MWGNVA").contains(first)) out << first;
    }
    return out;
}

// On a line paced as the real one the receiver gets the start-up and, after its banner, the
// setup command by command: every tune inside the mutes of the state it was computed for.
struct PacedProgram : Program {
    PacedProgram() : Program({"--quiet-x", "--no-banner", "--baud", "1200"}) {}
};

TEST_F(PacedProgram, TheStartUpAndThePowerUpSetupReachTheReceiverCommandByCommand) {
    Seed("InstallCode=1\n");
    Start();
    const QStringList startUp = QString("? ? M W G N N V A M V A W N V A G N V A").split(u' ');
    ASSERT_TRUE(QTest::qWaitFor([&] { return Letters(sim.Log()).size() >= startUp.size(); }, 15000));
    QTest::qWait(300);  // nothing more follows
    EXPECT_EQ(Letters(sim.Log()), startUp);
    QStringList tunes;
    for (const QString& l : sim.Log())
        if (l.startsWith("N ")) tunes << l;
    ASSERT_EQ(tunes.size(), 4);
    EXPECT_EQ(tunes[2], tunes[3]) << "the active VFO's state, tuned twice";
    sim.Clear();

    ::kill(static_cast<pid_t>(sim.proc.processId()), SIGUSR1);  // the receiver powers up again
    const QStringList setup = QString("? ? M W G N").split(u' ');
    ASSERT_TRUE(QTest::qWaitFor([&] { return Letters(sim.Log()).size() >= setup.size(); }, 10000));
    QTest::qWait(300);
    EXPECT_EQ(Letters(sim.Log()), setup);
    EXPECT_EQ(Terminate(), 0);
}

TEST_F(Program, KeepAliveSendsNoAudioOff) {
    Seed("InstallCode=1\nKeepAlive=True\n");
    Start();
    ASSERT_FALSE(sim.WaitFor("N A=", 15000).isEmpty());
    EXPECT_EQ(Terminate(), 0);
    for (const QString& l : sim.Log()) EXPECT_FALSE(l.endsWith(" off")) << l.toStdString();
}

TEST_F(Program, ASecondCopyIsRefusedAndTouchesNothing) {
    Seed("InstallCode=1\n");
    Start();
    ASSERT_FALSE(sim.WaitFor("N A=", 15000).isEmpty());
    const QByteArray before = [&] {
        QFile f(ConfFile());
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    QProcess second;
    QProcessEnvironment e = env;
    second.setProcessEnvironment(e);
    second.start(CORLAN_PATH, {"--port", sim.device});
    // Its message box waits for the operator; that it does not end on its own and sends nothing
    // is what matters here.
    QTest::qWait(1500);
    EXPECT_EQ(sim.Count("? version"), 2);
    second.kill();
    second.waitForFinished(3000);
    QFile f(ConfFile());
    f.open(QIODevice::ReadOnly);
    EXPECT_EQ(f.readAll(), before);
    EXPECT_EQ(Terminate(), 0);
}

// A desktop logout while the first run's port question waits for its answer: the question
// closes as its Cancel does (nothing stored, so the next start asks again) and the program
// ends in order, its lock given back, instead of dying of the signal.
TEST_F(Program, SigtermWhileTheFirstRunAsksForThePortEndsInOrder) {
    const QString lock = home.filePath("config/RX-320_Velmor/Corlan.lock");
    Start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(lock); }, 15000));
    // The question opens once the event loop runs; a signal before it is handled alike.
    QTest::qWait(300);
    ::kill(static_cast<pid_t>(corlan.processId()), SIGTERM);
    ASSERT_TRUE(QTest::qWaitFor([&] { return corlan.state() == QProcess::NotRunning; }, 15000));
    EXPECT_EQ(corlan.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(corlan.exitCode(), 0);
    EXPECT_FALSE(QFile::exists(lock));
    QSettings store = Store();
    store.beginGroup("Radio Defaults");
    EXPECT_FALSE(store.contains("InstallCode"));
    EXPECT_EQ(sim.Count("? version"), 0);  // the receiver was never opened
}

// Help and the version are for a terminal: no display, and no platform that could stand in.
TEST(ProgramCommandLine, HelpAndVersionNeedNoDisplay) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("DISPLAY");
    env.remove("WAYLAND_DISPLAY");
    env.insert("QT_QPA_PLATFORM", "xcb");
    const struct {
        QStringList args;
        int exitCode;
        const char* shown;
    } cases[] = {
        {{"--help"}, 0, "--port <DEVICE>"},
        {{"-h"}, 0, "--rigctl-port <PORT>"},
        {{"--version"}, 0, "Corlan 1."},
        {{"--port", "/dev/null", "--version"}, 0, "Corlan 1."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        QProcess corlan;
        corlan.setProcessEnvironment(env);
        corlan.start(CORLAN_PATH, c.args);
        ASSERT_TRUE(corlan.waitForFinished(15000));
        EXPECT_EQ(corlan.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(corlan.exitCode(), c.exitCode);
        EXPECT_TRUE(corlan.readAllStandardOutput().contains(c.shown));
    }
}

}  // namespace
