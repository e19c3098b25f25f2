/*
 * Drives a rig control server over real loopback sockets, with client and server sharing the
 * test's thread, so nothing moves unless a wait runs the event loop. A test connects clients,
 * sends command lines and compares the raw reply bytes, then checks the effect on a plain rig
 * object. How many clients are served or waiting is read back from the server's status text.
 * Silence is measured on a clock the tests set by hand, while waits for sockets and for a place
 * run in real time.
 */
#include "platform/rigctl_server.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

#include "support/plain_rig_control.h"
#include "support/qt_print.h"

namespace {

// Real sockets need the event loop to carry bytes; every wait is for a socket event, bounded.
constexpr int kIoTimeoutMs = 5000;

// Polls the condition while processing events. A blocking socket wait would starve the server,
// which needs the same event loop to accept and answer.
bool WaitFor(const std::function<bool()>& condition) { return QTest::qWaitFor(condition, kIoTimeoutMs); }

class RigctlServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        rig.freqHz = 10000000;
        // Port 0 lets the system pick a free port, so test runs side by side do not collide;
        // clients must therefore ask server.Port() for the real one.
        ASSERT_TRUE(server.Start(QStringLiteral("127.0.0.1"), 0)) << server.ErrorText().toStdString();
        ASSERT_NE(server.Port(), 0);
    }

    // Returns once the client's side is connected. The system can complete that before the server
    // has accepted the socket, so tests that depend on the count wait for Clients() as well.
    std::unique_ptr<QTcpSocket> Connect() {
        auto socket = std::make_unique<QTcpSocket>();
        socket->connectToHost(QHostAddress::LocalHost, server.Port());
        EXPECT_TRUE(WaitFor([&] { return socket->state() == QAbstractSocket::ConnectedState; }));
        return socket;
    }

    // Everything the server sends until `size` bytes have come or the connection ends.
    static QByteArray Receive(QTcpSocket& socket, qsizetype size) {
        QByteArray got;
        // The outcome of the wait is dropped on purpose of the comparison that follows: a timeout
        // simply returns too few bytes. Nothing is cut to `size` either, so surplus bytes already
        // received also make an equality check fail.
        WaitFor([&] {
            got += socket.readAll();
            return got.size() >= size || socket.state() == QAbstractSocket::UnconnectedState;
        });
        return got + socket.readAll();
    }

    static QByteArray Ask(QTcpSocket& socket, const QByteArray& lines, qsizetype replySize) {
        // The reply size counts the newline: "RPRT 0\n" is 7 bytes, "RPRT -1\n" is 8. Too small a
        // number could return before the whole reply is in.
        socket.write(lines);
        return Receive(socket, replySize);
    }

    // The clients, and the newcomers waiting for a place, as the operator's status line tells them.
    int Clients() const { return Shown(QStringLiteral(", (\\d+) clients?")); }
    int Waiting() const { return Shown(QStringLiteral(", (\\d+) waiting")); }
    // A part missing from the status text counts as 0. For example ", 8 clients, 1 waiting" gives
    // 8 and 1, and ", 1 client" gives 1 and 0.
    int Shown(const QString& pattern) const {
        const QRegularExpressionMatch m = QRegularExpression(pattern).match(server.StatusText());
        return m.hasMatch() ? m.captured(1).toInt() : 0;
    }

    static bool Closed(QTcpSocket& socket) {
        return WaitFor([&] { return socket.state() == QAbstractSocket::UnconnectedState; });
    }

    // A newcomer waits this long for a place (long enough for a test to free one meanwhile);
    // the silence that may cost a client its place is measured on the test's own clock.
    static constexpr RigctlServer::Limits kLimits{30000, 1500};
    // Stands still unless a test sets it, so by default no client ever grows silent. It and the
    // rig are declared before the server, which uses both, and so outlive it.
    qint64 nowMs = 0;
    PlainRigControl rig;
    RigctlServer server{rig, nullptr, kLimits, [this] { return nowMs; }};
};

TEST_F(RigctlServerTest, TunesAndSetsTheModeForAClient) {
    auto client = Connect();
    EXPECT_EQ(Ask(*client, "F 9580000\n", 7), "RPRT 0\n");
    EXPECT_DOUBLE_EQ(rig.freqHz, 9580000);
    EXPECT_EQ(Ask(*client, "M USB 2400\r\n", 7), "RPRT 0\n");
    EXPECT_EQ(rig.mode, "USB");
    EXPECT_EQ(rig.passbandHz, 2400);
    const QByteArray polled = "9580000\nUSB\n2400\n";
    // Two commands in one write are answered in order; the mode query replies with two lines, mode
    // and passband.
    EXPECT_EQ(Ask(*client, "f\nm\n", polled.size()), polled);
}

TEST_F(RigctlServerTest, RefusedAndUnknownCommandsKeepTheConnection) {
    auto client = Connect();
    EXPECT_EQ(Ask(*client, "F 31000000\n", 8), "RPRT -1\n");
    EXPECT_DOUBLE_EQ(rig.freqHz, 10000000);
    EXPECT_EQ(Ask(*client, "\\set_rit 100\n", 8), "RPRT -4\n");
    EXPECT_EQ(Ask(*client, "f\n", 9), "10000000\n");
    EXPECT_EQ(client->state(), QAbstractSocket::ConnectedState);
    EXPECT_EQ(rig.setCalls, 0);
}

TEST_F(RigctlServerTest, NinthClientIsToldAndClosedWhileTheEightStayServed) {
    std::vector<std::unique_ptr<QTcpSocket>> clients;
    for (int i = 0; i < RigctlServer::kMaxClients; ++i) clients.push_back(Connect());
    // All eight must be counted before the ninth connects, or the ninth could find a place still
    // free.
    ASSERT_TRUE(WaitFor([&] { return Clients() == RigctlServer::kMaxClients; }));

    auto ninth = Connect();
    // The refusal comes only after the newcomer's wait for a place has run out, which must stay
    // shorter than kIoTimeoutMs. With the clock at 0, none of the eight is silent long enough to
    // give way.
    EXPECT_EQ(Receive(*ninth, 8), "RPRT -9\n");
    EXPECT_TRUE(Closed(*ninth));
    EXPECT_EQ(Clients(), RigctlServer::kMaxClients);
    EXPECT_EQ(Ask(*clients.back(), "f\n", 9), "10000000\n");

    clients.front()->disconnectFromHost();
    ASSERT_TRUE(WaitFor([&] { return Clients() == RigctlServer::kMaxClients - 1; }));
    auto late = Connect();
    EXPECT_EQ(Ask(*late, "v\n", 5), "VFOA\n");
}

TEST_F(RigctlServerTest, NewcomerWaitsForAPlaceThatIsFreedMeanwhile) {
    std::vector<std::unique_ptr<QTcpSocket>> clients;
    for (int i = 0; i < RigctlServer::kMaxClients; ++i) clients.push_back(Connect());
    ASSERT_TRUE(WaitFor([&] { return Clients() == RigctlServer::kMaxClients; }));
    QSignalSpy told(&server, &RigctlServer::StatusChanged);
    auto ninth = Connect();
    // Sent while no place is free: the command has to survive the wait and be answered once the
    // client is let in.
    ninth->write("f\n");
    ASSERT_TRUE(WaitFor([&] { return Waiting() == 1; }));
    ASSERT_FALSE(told.isEmpty());
    EXPECT_TRUE(told.last().at(0).toString().endsWith(", 8 clients, 1 waiting")) << "the window is told of it";
    clients.back()->disconnectFromHost();
    EXPECT_EQ(Receive(*ninth, 9), "10000000\n");
    EXPECT_EQ(Waiting(), 0);
}

// Loggers that reconnect: the closes and the new connections can reach the server in one turn
// of its event loop, the new ones first.
TEST_F(RigctlServerTest, RightAfterEightCloseEightNewOnesAreServed) {
    std::vector<std::unique_ptr<QTcpSocket>> clients;
    for (int i = 0; i < RigctlServer::kMaxClients; ++i) clients.push_back(Connect());
    ASSERT_TRUE(WaitFor([&] { return Clients() == RigctlServer::kMaxClients; }));
    std::vector<std::unique_ptr<QTcpSocket>> next;
    for (auto& c : clients) {
        // No wait inside this loop, so the event loop does not run until the first Receive below,
        // and the server meets the closes and the new connections together. The socket buffers
        // what is written before it is connected.
        c->abort();
        next.push_back(std::make_unique<QTcpSocket>());
        next.back()->connectToHost(QHostAddress::LocalHost, server.Port());
        next.back()->write("f\n");
    }
    for (auto& c : next) EXPECT_EQ(Receive(*c, 9), "10000000\n");
    EXPECT_EQ(Clients(), RigctlServer::kMaxClients);
}

TEST_F(RigctlServerTest, LongestSilentClientGivesWayOnlyPastTheLimitAndOnlyToANewcomer) {
    std::vector<std::unique_ptr<QTcpSocket>> clients;
    for (int i = 0; i < RigctlServer::kMaxClients; ++i) clients.push_back(Connect());
    ASSERT_TRUE(WaitFor([&] { return Clients() == RigctlServer::kMaxClients; }));
    nowMs = 10000;
    // Client 2 last counted as active at 0, the others at 10000. When the clock reaches the idle
    // limit of 30000, client 2 has been silent for all of it and the others for only 20000.
    for (int i = 0; i < RigctlServer::kMaxClients; ++i)
        if (i != 2) {
            EXPECT_EQ(Ask(*clients[i], "f\n", 9), "10000000\n");
        }
    // Silent for the whole limit, but nobody waits: it keeps its place.
    nowMs = kLimits.idleMs;
    EXPECT_EQ(clients[2]->state(), QAbstractSocket::ConnectedState);

    auto newcomer = Connect();
    EXPECT_TRUE(Closed(*clients[2]));
    EXPECT_EQ(Ask(*newcomer, "v\n", 5), "VFOA\n");
    for (int i = 0; i < RigctlServer::kMaxClients; ++i)
        if (i != 2) {
            EXPECT_EQ(clients[i]->state(), QAbstractSocket::ConnectedState) << i;
        }
    EXPECT_EQ(Clients(), RigctlServer::kMaxClients);
}

TEST_F(RigctlServerTest, OverlongLineAndJunkAreAnsweredThenDisconnected) {
    // The first has no newline, so its length alone must trigger the answer. The second starts
    // with a zero byte, hence the explicit length of 12.
    const QByteArray abuse[] = {QByteArray(2048, 'F'), QByteArray("\x00\xff\x13\x80garbage\n", 12)};
    for (const QByteArray& bytes : abuse) {
        auto client = Connect();
        // Without seeing the count reach 1, the wait for 0 below could pass before the server had
        // accepted the client at all.
        ASSERT_TRUE(WaitFor([&] { return Clients() == 1; }));
        client->write(bytes);
        EXPECT_EQ(Receive(*client, 8), "RPRT -8\n");
        EXPECT_TRUE(Closed(*client));
        EXPECT_TRUE(WaitFor([&] { return Clients() == 0; }));
    }
    EXPECT_EQ(rig.setCalls, 0);
    EXPECT_TRUE(server.IsListening());
}

TEST_F(RigctlServerTest, HangingUpMidLineDoesNothingButAWholeLineCounts) {
    auto halfway = Connect();
    ASSERT_TRUE(WaitFor([&] { return Clients() == 1; }));
    halfway->write("F 7000000");
    halfway->disconnectFromHost();
    ASSERT_TRUE(WaitFor([&] { return Clients() == 0; }));
    EXPECT_EQ(rig.setCalls, 0);

    // Programs that connect per command send one line and hang up at once.
    auto oneShot = Connect();
    oneShot->write("F 7000000\n");
    // disconnectFromHost sends the pending bytes before closing, where abort would discard them,
    // so the whole line still reaches the server.
    oneShot->disconnectFromHost();
    EXPECT_TRUE(WaitFor([&] { return rig.freqHz == 7000000; }));
    EXPECT_TRUE(WaitFor([&] { return Clients() == 0; }));
}

TEST_F(RigctlServerTest, ClientThatWritesFasterThanItReadsGetsEveryReplyInOrder) {
    // Megabytes of replies: the server has to pause reading this client while its replies wait
    // and pick it up again as they leave, without losing or reordering any.
    constexpr int kCommands = 4000;
    const QByteArray block = DumpState(rig);
    auto client = Connect();
    QByteArray commands;
    for (int i = 0; i < kCommands; ++i) commands += i % 2 ? "\\dump_state\n" : "f\n";
    client->write(commands);
    // Even turns ask for the frequency and odd ones for the state block, so 4000 commands give
    // 2000 pairs of replies.
    const QByteArray expected = QByteArray("10000000\n" + block).repeated(kCommands / 2);
    EXPECT_TRUE(Receive(*client, expected.size()) == expected);
    EXPECT_EQ(client->state(), QAbstractSocket::ConnectedState);
}

TEST_F(RigctlServerTest, StatusFollowsListeningAndClients) {
    const QString listening = QStringLiteral("listening on 127.0.0.1:%1").arg(server.Port());
    EXPECT_EQ(server.StatusText(), listening);
    QSignalSpy changes(&server, &RigctlServer::StatusChanged);
    auto first = Connect();
    auto second = Connect();
    ASSERT_TRUE(WaitFor([&] { return Clients() == 2; }));
    EXPECT_EQ(server.StatusText(), listening + ", 2 clients");
    second->disconnectFromHost();
    ASSERT_TRUE(WaitFor([&] { return Clients() == 1; }));
    EXPECT_EQ(server.StatusText(), listening + ", 1 client");
    server.Stop();
    EXPECT_EQ(server.StatusText(), "off");
    EXPECT_TRUE(Closed(*first));
    // One change each for the first client, the second, the second leaving, and the stop. Stopping
    // with a client still connected reports "off" directly, with no count in between.
    ASSERT_EQ(changes.size(), 4);
    EXPECT_EQ(changes.at(0).at(0).toString(), listening + ", 1 client");
    EXPECT_EQ(changes.at(1).at(0).toString(), listening + ", 2 clients");
    EXPECT_EQ(changes.at(3).at(0).toString(), "off");
}

TEST(RigctlServer, IsOffUntilStartedAndSaysWhyAStartFailed) {
    PlainRigControl rig;
    RigctlServer server(rig);
    EXPECT_FALSE(server.IsListening());
    EXPECT_EQ(server.StatusText(), "off");
    EXPECT_EQ(server.ExposureWarning(), "");

    EXPECT_FALSE(server.Start(QStringLiteral("not an address"), 0));
    EXPECT_FALSE(server.ErrorText().isEmpty());
    EXPECT_EQ(server.StatusText(), "off");

    ASSERT_TRUE(server.Start(QStringLiteral("localhost"), 0));
    RigctlServer other(rig);
    // The port is already held by the first server, so this start must fail and its error must
    // name the port.
    EXPECT_FALSE(other.Start(QStringLiteral("127.0.0.1"), server.Port()));
    EXPECT_TRUE(other.ErrorText().contains(QString::number(server.Port()))) << other.ErrorText().toStdString();
    EXPECT_FALSE(other.IsListening());
}

TEST(RigctlServer, WarnsOnlyWhenOtherMachinesCanReachIt) {
    EXPECT_TRUE(RigctlServer::IsLoopbackOnly(QHostAddress("127.0.0.1")));
    EXPECT_TRUE(RigctlServer::IsLoopbackOnly(QHostAddress("::1")));
    EXPECT_FALSE(RigctlServer::IsLoopbackOnly(QHostAddress("0.0.0.0")));
    EXPECT_FALSE(RigctlServer::IsLoopbackOnly(QHostAddress("192.168.1.20")));

    PlainRigControl rig;
    RigctlServer server(rig);
    ASSERT_TRUE(server.Start(QStringLiteral("127.0.0.1"), 0));
    EXPECT_EQ(server.ExposureWarning(), "");
    ASSERT_TRUE(server.Start(QStringLiteral("0.0.0.0"), 0)) << server.ErrorText().toStdString();
    EXPECT_TRUE(server.ExposureWarning().contains("anyone on that network can tune the receiver"));
    EXPECT_TRUE(server.ExposureWarning().contains(QString::number(server.Port())));
}

}  // namespace
