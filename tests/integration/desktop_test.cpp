// The program in a real window under an X server (the test script provides Xvfb), driven with
// real key presses and clicks from outside, as an operator would.
#include "sim_process.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>

namespace {

QString RunTool(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    p.waitForFinished(10000);
    return QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
}

struct Desktop : ::testing::Test {
    void SetUp() override {
        if (qEnvironmentVariableIsEmpty("DISPLAY")) GTEST_SKIP() << "no X server";
        if (RunTool("sh", {"-c", "command -v xdotool"}).isEmpty()) GTEST_SKIP() << "xdotool missing";
        env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "xcb");
        env.insert("XDG_CONFIG_HOME", home.filePath("config"));
        env.insert("XDG_DATA_HOME", home.filePath("data"));
        QDir().mkpath(home.filePath("config/RX-320_Velmor"));
    }
    void TearDown() override {
        if (corlan.state() != QProcess::NotRunning) {
            corlan.kill();
            corlan.waitForFinished(3000);
        }
    }
    QString ConfFile() const { return home.filePath("config/RX-320_Velmor/Corlan.conf"); }
    // A settings file as an earlier run left it.
    void WriteConf(const QByteArray& text) {
        QFile f(ConfFile());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(text), text.size());
    }
    void Start() {
        corlan.setProcessEnvironment(env);
        corlan.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        corlan.start(CORLAN_PATH, {"--port", sim.device});
        ASSERT_TRUE(corlan.waitForStarted(5000));
    }
    // The X window of the given title, polled until it is mapped.
    QString WindowNamed(const QString& title) {
        QString id;
        const bool found = QTest::qWaitFor(
            [&] {
                id = RunTool("xdotool", {"search", "--onlyvisible", "--name", title}).section('\n', 0, 0);
                return !id.isEmpty();
            },
            15000);
        return found ? id : QString();
    }
    int Terminate() {
        ::kill(static_cast<pid_t>(corlan.processId()), SIGTERM);
        EXPECT_TRUE(QTest::qWaitFor([&] { return corlan.state() == QProcess::NotRunning; }, 15000));
        return corlan.exitCode();
    }

    QTemporaryDir home;
    QProcessEnvironment env;
    SimProcess sim{{"--quiet-x", "--no-banner"}};
    QProcess corlan;
};

TEST_F(Desktop, FirstRunAsksForThePortAndStoresTheFirstRunValues) {
    Start();
    const QString dialog = WindowNamed("^Communication Settings$");
    ASSERT_FALSE(dialog.isEmpty());
    // Nothing reaches the receiver before the port is chosen.
    EXPECT_TRUE(sim.Log().isEmpty());
    // Keys go to the focused window (there is no window manager to raise one).
    RunTool("xdotool", {"windowfocus", "--sync", dialog});
    // Return without a choice is refused with a message, which Return closes again.
    RunTool("xdotool", {"key", "Return"});
    const QString refusal = WindowNamed("^Corlan$");
    ASSERT_FALSE(refusal.isEmpty());
    RunTool("xdotool", {"windowfocus", "--sync", refusal});
    RunTool("xdotool", {"key", "Return"});
    // Focus starts on "Com 1": the arrow moves to "Com 2", Space chooses it, Return presses OK.
    RunTool("xdotool", {"windowfocus", "--sync", dialog});
    RunTool("xdotool", {"key", "Right", "space"});
    RunTool("xdotool", {"key", "Return"});
    ASSERT_FALSE(sim.WaitFor("N A=", 15000).isEmpty());
    EXPECT_EQ(Terminate(), 0);

    QSettings store(ConfFile(), QSettings::IniFormat);
    store.beginGroup("Radio Defaults");
    EXPECT_EQ(store.value("PortNumber").toString(), "2");
    EXPECT_EQ(store.value("InstallCode").toString(), "1");
    EXPECT_EQ(store.value("KHZ").toString(), "True");            // first-run value, not the If-missing one
    EXPECT_EQ(store.value("LineVolume").toString(), "20");
    EXPECT_EQ(store.value("VFO1String").toString(), "5,AM,4800,2,100,0,0,0");
}

TEST_F(Desktop, FrontPanelTakesRealClicksAndIsPhotographed) {
    WriteConf("[Radio%20Defaults]\nInstallCode=1\nFormTop=0\nFormLeft=0\n");
    Start();
    ASSERT_FALSE(sim.WaitFor("N A=9998750", 15000).isEmpty());
    const QString pid = QString::number(corlan.processId());
    QString window;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            window = RunTool("xdotool", {"search", "--onlyvisible", "--pid", pid}).section('\n', -1);
            return !window.isEmpty();
        },
        10000));
    QTest::qWait(1500);  // let the meter settle on the simulator's 10 MHz station
    const QString shot = QDir(QStringLiteral(BUILD_DIR)).filePath("front-panel.png");
    RunTool("import", {"-window", window, shot});
    EXPECT_TRUE(QFile::exists(shot));

    // Click the "USB" mode button: the receiver is switched to USB with the SSB filter.
    sim.Clear();
    const QString geometry = RunTool("xdotool", {"getwindowgeometry", window});
    RunTool("xdotool", {"mousemove", "--window", window, "42", "92", "click", "1"});
    ASSERT_FALSE(sim.WaitFor("M mode=USB", 5000).isEmpty()) << geometry.toStdString();
    EXPECT_FALSE(sim.WaitFor("W filter=16", 5000).isEmpty());

    // A frequency typed on the keyboard: 9580 kHz in USB (the passband moved up by half the
    // 2100 Hz filter and its margin: A = 9580000 - 1250 + 1250).
    sim.Clear();
    RunTool("xdotool", {"windowfocus", "--sync", window});
    RunTool("xdotool", {"type", "--delay", "50", "9580k"});
    EXPECT_FALSE(sim.WaitFor("N A=9580000 ", 5000).isEmpty());
    EXPECT_EQ(Terminate(), 0);
}

TEST_F(Desktop, OptionsDialogOpensFromTheMenuAndOkApplies) {
    WriteConf("[Radio%20Defaults]\nInstallCode=1\nFormTop=0\nFormLeft=0\nMinLineVolume=30\n");
    Start();
    ASSERT_FALSE(sim.WaitFor("N A=", 15000).isEmpty());
    const QString main = WindowNamed("^RX-320");
    ASSERT_FALSE(main.isEmpty());
    RunTool("xdotool", {"windowfocus", "--sync", main});
    // Alt+H opens "Help"; Left goes to "Options" at its first entry, Up wraps round to its last,
    // "Select Port", and "Software Options" stands just above that.
    // Each key waits for the menu to take the one before.
    for (const char* key : {"alt+h", "Left", "Up", "Up", "Return"}) {
        RunTool("xdotool", {"key", key});
        QTest::qWait(300);
    }
    const QString dialog = WindowNamed("^Configure Options$");
    ASSERT_FALSE(dialog.isEmpty());
    RunTool("xdotool", {"windowfocus", "--sync", dialog});
    // The focus starts in "Line Minimum"; "OK" is the last stop of the tab chain.
    RunTool("xdotool", {"key", "--delay", "50", "ctrl+a"});
    RunTool("xdotool", {"type", "--delay", "50", "12"});
    RunTool("xdotool", {"key", "--delay", "100", "shift+Tab", "space"});
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return RunTool("xdotool", {"search", "--onlyvisible", "--name", "^Configure Options$"}).isEmpty(); },
        5000));
    EXPECT_EQ(Terminate(), 0);

    QSettings store(ConfFile(), QSettings::IniFormat);
    store.beginGroup("Radio Defaults");
    EXPECT_EQ(store.value("MinLineVolume").toString(), "12");
}

}  // namespace
