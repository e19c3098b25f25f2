// The whole program serving network rig control to a real TCP client, against the simulator.
#include "sim_process.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>

namespace {

struct RigctlProgram : ::testing::Test {
    RigctlProgram() : sim({"--quiet-x", "--no-banner"}) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_CONFIG_HOME", home.filePath("config"));
        env.insert("XDG_DATA_HOME", home.filePath("data"));
        QDir().mkpath(home.filePath("config/RX-320_Velmor"));
        Seed();
        corlan.setProcessEnvironment(env);
        corlan.setProgram(CORLAN_PATH);
        corlan.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    }
    ~RigctlProgram() override {
        ::kill(static_cast<pid_t>(corlan.processId()), SIGTERM);
        if (!QTest::qWaitFor([&] { return corlan.state() == QProcess::NotRunning; }, 15000)) corlan.kill();
    }
    void Seed(const QByteArray& more = {}) {
        QFile conf(home.filePath("config/RX-320_Velmor/Corlan.conf"));
        conf.open(QIODevice::WriteOnly);
        conf.write("[Radio%20Defaults]\nInstallCode=1\nLastFrequency=9\nVFO0String=\"9,AM,6000,2,1000,0,0,0\"\n" +
                   more);
    }
    // Starts the program and waits until it has given the receiver its state.
    void Start(const QStringList& extra) {
        corlan.setArguments(QStringList{"--port", sim.device} + extra);
        corlan.start();
        ASSERT_TRUE(corlan.waitForStarted(5000));
        ASSERT_FALSE(sim.WaitFor("N A=8998750", 15000).isEmpty());
        sim.Clear();
    }
    // Starts the program with its server on a free port and connects a client to it.
    void StartAndConnect(QTcpSocket& client) {
        ASSERT_NO_FATAL_FAILURE(Start({"--rigctl-port", "0"}));
        ASSERT_TRUE(QTest::qWaitFor([&] { return corlan.canReadLine(); }, 5000));
        const QString announced = QString::fromLatin1(corlan.readLine()).trimmed();
        ASSERT_TRUE(announced.startsWith("rigctl port ")) << qPrintable(announced);
        const quint16 port = announced.mid(12).toUShort();
        ASSERT_NE(port, 0);
        client.connectToHost("127.0.0.1", port);
        ASSERT_TRUE(QTest::qWaitFor([&] { return client.state() == QAbstractSocket::ConnectedState; }, 5000));
    }
    QString Ask(QTcpSocket& client, const QByteArray& line) {
        client.write(line + '\n');
        return Line(client);
    }
    QString Line(QTcpSocket& client) {
        if (!QTest::qWaitFor([&] { return client.canReadLine(); }, 5000)) return "(no reply)";
        return QString::fromLatin1(client.readLine());
    }

    QTemporaryDir home;
    SimProcess sim;
    QProcess corlan;
};

TEST_F(RigctlProgram, ClientTunesTheReceiverThroughTheFrontPanel) {
    QTcpSocket client;
    ASSERT_NO_FATAL_FAILURE(StartAndConnect(client));
    client.write("F 9580000\n");
    EXPECT_EQ(Line(client), "RPRT 0\n");
    EXPECT_FALSE(sim.WaitFor("N A=9578750").isEmpty()) << qPrintable(sim.Log().join('\n'));
    client.write("f\n");
    EXPECT_EQ(Line(client), "9580000\n");

    sim.Clear();
    client.write("F 40000000\n");
    EXPECT_EQ(Line(client), "RPRT -1\n");
    client.write("+f\n");
    EXPECT_EQ(Line(client), "get_freq:\n");
    EXPECT_EQ(Line(client), "Frequency: 9580000\n");
    EXPECT_EQ(sim.Count("N A="), 0) << "an out-of-range frequency tunes nothing";
}

// A logger's compound poll and a one-line change of frequency and mode, through the program to
// the simulator.
TEST_F(RigctlProgram, SeveralCommandsOnALineAreAnsweredInTurn) {
    QTcpSocket client;
    ASSERT_NO_FATAL_FAILURE(StartAndConnect(client));

    client.write("+f +m +v\n");
    const QStringList poll = {
        "get_freq:\n", "Frequency: 9000000\n", "RPRT 0\n",    "get_mode:\n", "Mode: AM\n", "Passband: 6000\n",
        "RPRT 0\n",    "get_vfo:\n",           "VFO: VFOA\n", "RPRT 0\n"};
    for (const QString& line : poll) EXPECT_EQ(Line(client), line);

    client.write("F 9580000 M USB 2400 f m\n");
    for (const char* line : {"RPRT 0\n", "RPRT 0\n", "9580000\n", "USB\n", "2400\n"}) EXPECT_EQ(Line(client), line);
    EXPECT_FALSE(sim.WaitFor("N A=9580150").isEmpty()) << qPrintable(sim.Log().join('\n'));
    EXPECT_FALSE(sim.WaitFor("M mode=USB").isEmpty()) << qPrintable(sim.Log().join('\n'));
    EXPECT_EQ(sim.WaitForLast("W ", "W filter=14 width=2400"), "W filter=14 width=2400")
        << qPrintable(sim.Log().join('\n'));
}

// A scanner polling the strength with the panel's averaged needle hidden: the station and the
// empty channel 2 MHz away read apart by the signal.
TEST_F(RigctlProgram, StrengthTellsAStationFromAnEmptyChannelWithTheAveragedNeedleHidden) {
    Seed("SMeterNeedle2=False\n");
    QTcpSocket client;
    ASSERT_NO_FATAL_FAILURE(StartAndConnect(client));
    const auto strength = [&] { return Ask(client, "l STRENGTH").trimmed().toInt(); };
    ASSERT_EQ(Ask(client, "F 9580000"), "RPRT 0\n");  // the simulator's broadcaster, near S9
    int on = -100;
    EXPECT_TRUE(QTest::qWaitFor([&] { return (on = strength()) > -20; }, 5000)) << on;
    ASSERT_EQ(Ask(client, "F 11580000"), "RPRT 0\n");  // nothing there but the noise
    int off = 0;
    EXPECT_TRUE(QTest::qWaitFor([&] { return (off = strength()) < -40; }, 5000)) << off;
    EXPECT_GE(on - off, 30);
}

// The receiver stops answering, then its device goes: within the few seconds a poll takes to
// notice, a client is told it is off and given no reading of it, and a change that can no
// longer be sent is refused.
TEST_F(RigctlProgram, ASilentOrUnpluggedReceiverIsOffToClientsWithinThreeSeconds) {
    QTcpSocket client;
    ASSERT_NO_FATAL_FAILURE(StartAndConnect(client));
    const QByteArray readings[] = {"l STRENGTH", "l RAWSTR", "l", "\\get_dcd"};
    const auto refused = [&] {
        if (Ask(client, "\\get_powerstat") != "0\n") return false;
        for (const QByteArray& line : readings)
            if (Ask(client, line) != "RPRT -9\n") return false;
        return true;
    };
    ASSERT_EQ(Ask(client, "\\get_powerstat"), "1\n");
    ASSERT_NE(Ask(client, "l RAWSTR"), "RPRT -9\n");

    const auto pid = static_cast<pid_t>(sim.proc.processId());
    ::kill(pid, SIGSTOP);
    EXPECT_TRUE(QTest::qWaitFor(refused, 3000));
    EXPECT_EQ(Ask(client, "F 9580000"), "RPRT 0\n") << "a silent receiver is still sent what it is told";
    ::kill(pid, SIGCONT);
    EXPECT_TRUE(QTest::qWaitFor([&] { return Ask(client, "\\get_powerstat") == "1\n"; }, 5000));

    sim.proc.kill();
    sim.proc.waitForFinished(3000);
    EXPECT_TRUE(QTest::qWaitFor(refused, 3000));
    EXPECT_EQ(Ask(client, "F 7000000"), "RPRT -9\n");
    EXPECT_EQ(Ask(client, "f"), "9580000\n");
}

TEST_F(RigctlProgram, ServerIsOffByDefault) {
    // Start returns once the receiver is tuned, and no line may have been announced by then.
    ASSERT_NO_FATAL_FAILURE(Start({}));
    EXPECT_FALSE(corlan.canReadLine()) << qPrintable(QString::fromLatin1(corlan.readAll()));
}

}  // namespace
