#pragma once
// The program started in a real window on an X server of the test's own, with its settings and
// data in a folder of its own and rxsim as the receiver.
#include "sim_process.h"
#include "support/missing_tool.h"
#include "support/x_server.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>

inline QString RunTool(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    p.waitForFinished(10000);
    return QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
}

struct Desktop : ::testing::Test {
    void SetUp() override {
        if (RunTool("sh", {"-c", "command -v xdotool"}).isEmpty()) SKIP_WITHOUT_TOOL() << "xdotool missing";
        if (!x.Start(screen)) SKIP_WITHOUT_TOOL() << x.Error().toStdString();
        x.ExportToChildren();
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
    // The folder of Buttons.Dat and the other data files.
    QString DataFolder() const { return home.filePath("data/RX-320_Velmor/Corlan"); }
    void WriteConf(const QByteArray& text) {
        QFile f(ConfFile());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(text), text.size());
    }
    // withPort: the simulator's device given with --port (else the settings name the device).
    void Start(bool withPort = true) {
        corlan.setProcessEnvironment(env);
        corlan.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        corlan.start(CORLAN_PATH, withPort ? QStringList{"--port", sim.device} : QStringList{});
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
    // The program's main window, polled until it is mapped; "" when it never is.
    QString ProgramWindow() {
        const QString pid = QString::number(corlan.processId());
        QString id;
        const bool found = QTest::qWaitFor(
            [&] {
                id = RunTool("xdotool", {"search", "--onlyvisible", "--pid", pid}).section('\n', -1);
                return !id.isEmpty();
            },
            10000);
        return found ? id : QString();
    }
    // The program's windows that are mapped now.
    // The program's windows on the screen. A tool tip is a window of its own to X, shown when the
    // pointer rests on a control after a click: it is not one of the windows a person deals with.
    QStringList VisibleWindows() {
        const QString pid = QString::number(corlan.processId());
        QStringList windows;
        for (const QString& w :
             RunTool("xdotool", {"search", "--onlyvisible", "--pid", pid}).split('\n', Qt::SkipEmptyParts))
            if (!RunTool("xprop", {"-id", w, "_NET_WM_WINDOW_TYPE"}).contains("TOOLTIP")) windows << w;
        return windows;
    }
    int Terminate() {
        ::kill(static_cast<pid_t>(corlan.processId()), SIGTERM);
        EXPECT_TRUE(QTest::qWaitFor([&] { return corlan.state() == QProcess::NotRunning; }, 15000));
        return corlan.exitCode();
    }

    QTemporaryDir home;
    QString screen = QStringLiteral("1280x1024x24");  // a case may ask for another before SetUp
    XServer x;
    QProcessEnvironment env;
    SimProcess sim{{"--quiet-x", "--no-banner"}};
    QProcess corlan;
};
