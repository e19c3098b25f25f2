// The web server with real web sockets on loopback, over the receiver procedures on a recording port.
#include "core/main_timer.h"
#include "core/radio.h"
#include "platform/web_server.h"
#include "support/fake_clock.h"
#include "support/test_stores.h"
#include "support/recording_port.h"

#include <QJsonDocument>
#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTest>
#include <QWebSocket>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

// Upper bound for one wait, not a delay: a wait ends as soon as its condition holds.
constexpr int kIoTimeoutMs = 5000;

// Keeps the event loop running while it waits. Server and client sockets share this thread, so a
// plain blocking wait would stop both. Returns false on timeout.
bool WaitFor(const std::function<bool()>& condition) { return QTest::qWaitFor(condition, kIoTimeoutMs); }

// A page's socket with everything it was sent.
struct Page {
    // The defaults give no origin and the server's socket path; tests of refusal pass others. The
    // handlers capture this, so a Page must stay at its address, which is why lists hold it by
    // pointer.
    explicit Page(quint16 port, const QString& origin = {}, const QString& path = QStringLiteral("/ws"))
        : socket(origin) {
        QObject::connect(&socket, &QWebSocket::textMessageReceived, [this](const QString& m) {
            messages.push_back(QJsonDocument::fromJson(m.toUtf8()).object());
        });
        QObject::connect(&socket, &QWebSocket::disconnected, [this] { closed = true; });
        socket.open(QUrl(QStringLiteral("ws://127.0.0.1:%1%2").arg(port).arg(path)));
    }
    // Ends on either outcome, so a refused page returns false at once instead of using up the
    // timeout.
    bool Open() {
        return WaitFor([&] { return socket.state() == QAbstractSocket::ConnectedState || closed; }) && !closed;
    }
    void Send(const char* json) { socket.sendTextMessage(QString::fromUtf8(json)); }
    // The newest message of a type, waiting for one that satisfies the condition.
    QJsonObject Last(const QString& type, const std::function<bool(const QJsonObject&)>& ok = {}) {
        // Scans everything received so far and lets later matches overwrite earlier ones. A
        // message that is already there satisfies it, so to wait for a new one the caller needs a
        // condition that older messages fail. On timeout the result is an empty object, which is
        // what callers test for.
        QJsonObject found;
        WaitFor([&] {
            for (const QJsonObject& m : messages)
                if (m["t"].toString() == type && (!ok || ok(m))) found = m;
            return !found.isEmpty();
        });
        return found;
    }

    QWebSocket socket;
    std::vector<QJsonObject> messages;
    bool closed = false;
};

class WebServerTest : public ::testing::Test {
protected:
    // The members are built in declaration order, each on the ones before it, with the server
    // last. Its clock is a lambda over sessionMs, so a test moves session time by changing that
    // number.
    WebServerTest()
        : radio(ctx.ForRadio(), port, clock, ctx.start),
          mainTimer(radio, clock, ctx.arming),
          control(radio, ctx.bands, ctx.freqList, ctx.buttons, mainTimer.Utc()),
          feed(control, radio.Notifier()),
          server(control, feed, nullptr, [this] { return sessionMs; }) {
        port.Open("test", 1200);
        ctx.cfg.FilterProfiles = {{{8000, 3000, 1200, 300},
                                   {6000, 2850, 900, 525},
                                   {5700, 2550, 750, 1200},
                                   {5100, 2250, 525, 1200},
                                   {4800, 2100, 450, 1200},
                                   {4200, 1800, 300, 1200}}};
    }
    // Port 0 lets the system choose a free port, so the address must be read from the server
    // afterwards. This sits in SetUp because ASSERT returns from its function, which a constructor
    // does not allow.
    void SetUp() override { ASSERT_TRUE(server.Start("127.0.0.1", 0, {})) << server.ErrorText().toStdString(); }
    // The pages open, as the operator's status line tells them.
    int Pages() const {
        // Takes 3 from a status ending in ", 3 pages" and also accepts the singular. With no page
        // open the status has no such ending, and the count is 0.
        const QRegularExpressionMatch m = QRegularExpression(", (\\d+) pages?$").match(server.StatusText());
        return m.hasMatch() ? m.captured(1).toInt() : 0;
    }
    // Built on each call, because a restart of the server can change the port and the origin has
    // to name the current one.
    QString Origin() const { return QStringLiteral("http://127.0.0.1:%1").arg(server.Port()); }
    std::unique_ptr<Page> Connect() {
        // Uses EXPECT since ASSERT cannot leave a function that returns a value; the page is
        // handed back even if it failed to open.
        auto page = std::make_unique<Page>(server.Port(), Origin());
        EXPECT_TRUE(page->Open());
        return page;
    }

    TestStores ctx;
    RecordingPort port;
    FakeClock clock;
    Radio radio;
    MainTimer mainTimer;
    WebControl control;
    WebStateFeed feed;
    qint64 sessionMs = 0;  // the session rules' clock
    WebServer server;
};

TEST_F(WebServerTest, OnePageControlsAndTheOtherTakesOverOnceItIsIdle) {
    auto a = Connect(), b = Connect();
    a->Send(R"({"t":"hello"})");
    b->Send(R"({"t":"hello"})");
    EXPECT_EQ(a->Last("tables")["filters"].toArray().size(), 34);
    // Nobody holds control yet, so this first change gives it to page a.
    a->Send(R"({"t":"tune","hz":9580000})");
    EXPECT_FALSE(b->Last("state", [](const QJsonObject& s) { return s["hz"].toDouble() == 9580000; }).isEmpty())
        << "every page follows the change";
    EXPECT_EQ(a->Last("control", [](const QJsonObject& c) { return c["control"] == "you"; })["pages"].toInt(), 2);
    EXPECT_EQ(b->Last("control", [](const QJsonObject& c) { return c["control"] == "in use"; })["takeoverIn"].toInt(),
              WebSessions::kControlIdleMs / 1000)
        << "the countdown to a takeover starts at the controller's change";

    // A typed frequency the program refuses is answered with the reason, for beside the box.
    a->Send(R"({"t":"entry","text":"35M"})");
    const QJsonObject refusal = a->Last("error");
    EXPECT_EQ(refusal["error"].toString(), "35 MHz is out of range (0.005 to 30 MHz)");
    EXPECT_EQ(refusal["about"].toString(), "entry");

    // Empties the record of the port, so that anything found in it below would come from page b.
    port.TakeWritten();
    b->Send(R"({"t":"tune","hz":6000000})");
    EXPECT_EQ(b->Last("error")["error"].toString(), "in use");
    // Too early: no session time has passed since a's change, so the take must leave control where
    // it is.
    b->Send(R"({"t":"take"})");
    b->Send(R"({"t":"ping"})");
    ASSERT_TRUE(WaitFor([&] { return b->messages.size() >= 4; }));
    EXPECT_TRUE(port.TakeWritten().isEmpty());
    EXPECT_DOUBLE_EQ(radio.State().CurFreqMHz, 9.58);

    // Exactly the idle period is enough for a takeover. Only the fake session clock moves, so the
    // test does not really wait.
    sessionMs += WebSessions::kControlIdleMs;
    b->Send(R"({"t":"take"})");
    EXPECT_FALSE(b->Last("control", [](const QJsonObject& c) { return c["control"] == "you"; }).isEmpty());
    b->Send(R"({"t":"tune","hz":6000000})");
    // An exact comparison works here because 6000000 Hz is a whole number of MHz.
    EXPECT_TRUE(WaitFor([&] { return radio.State().CurFreqMHz == 6.0; }));
    EXPECT_FALSE(a->Last("control", [](const QJsonObject& c) { return c["control"] == "in use"; }).isEmpty());
}

TEST_F(WebServerTest, BadInputIsRefusedAndBinaryOrOverlongMessagesCloseThePage) {
    auto page = Connect();
    port.TakeWritten();
    // One hertz above the 30 MHz upper end; the refusal must leave nothing written to the
    // receiver.
    page->Send(R"({"t":"tune","hz":30000001})");
    EXPECT_EQ(page->Last("error")["error"].toString(), "\"hz\" is out of range");
    EXPECT_TRUE(port.TakeWritten().isEmpty());
    page->socket.sendBinaryMessage("\x01\x02");
    EXPECT_TRUE(WaitFor([&] { return page->closed; }));

    // The binary message closed the first page, so the length limit needs a page of its own.
    auto flood = Connect();
    // Each space is one byte in UTF-8, so the message is four times the limit.
    flood->socket.sendTextMessage(QString(4 * WebLimits::kMaxMessageBytes, u' '));
    EXPECT_TRUE(WaitFor([&] { return flood->closed; }));
    // Pages the server closes must also leave its count, or they would go on using up places.
    EXPECT_TRUE(WaitFor([&] { return Pages() == 0; }));
}

TEST_F(WebServerTest, EightPagesAtMostAndNoneFromAnotherSite) {
    std::vector<std::unique_ptr<Page>> pages;
    for (int i = 0; i < WebSessions::kMaxPages; ++i) pages.push_back(Connect());
    // A page counts as open on its own side first; the server's count is awaited so that the limit
    // is really reached before the ninth tries.
    ASSERT_TRUE(WaitFor([&] { return Pages() == WebSessions::kMaxPages; }));
    Page ninth(server.Port(), Origin());
    // The ninth is told through a close code and reason, which the page can read, instead of a
    // failed connection.
    EXPECT_TRUE(WaitFor([&] { return ninth.closed; }));
    // As numbers: the code is one of the application's own, outside the names Qt gives codes.
    EXPECT_EQ(static_cast<int>(ninth.socket.closeCode()), static_cast<int>(WebServer::kCloseFull))
        << "the page can tell why and try again";
    EXPECT_EQ(ninth.socket.closeReason(), "full");
    EXPECT_EQ(Pages(), WebSessions::kMaxPages);
    // Destroying a page frees its place. The refusals below then cannot be caused by a full
    // server.
    pages.pop_back();
    ASSERT_TRUE(WaitFor([&] { return Pages() == WebSessions::kMaxPages - 1; }));

    // Three separate grounds for refusal: a foreign origin, no origin at all, and the right origin
    // with the wrong path. None may receive a message or take up a place.
    for (const auto& [origin, path] :
         {std::pair{QStringLiteral("http://evil.example"), QStringLiteral("/ws")},
          std::pair{QString(), QStringLiteral("/ws")}, std::pair{Origin(), QStringLiteral("/x")}}) {
        Page refused(server.Port(), origin, path);
        EXPECT_TRUE(WaitFor([&] { return refused.closed; })) << qPrintable(origin + path);
        EXPECT_TRUE(refused.messages.empty());
    }
    EXPECT_EQ(Pages(), WebSessions::kMaxPages - 1);
}

TEST_F(WebServerTest, AnotherAddressNeedsACodeAndTheStatusShowsIt) {
    EXPECT_EQ(server.StatusText(), QStringLiteral("http://127.0.0.1:%1/").arg(server.Port()));
    EXPECT_TRUE(server.ExposureWarning().isEmpty());
    // Listening beyond loopback without a code fails, and the earlier loopback listener is gone as
    // well: a failed start leaves the server stopped.
    EXPECT_FALSE(server.Start("0.0.0.0", 0, {}));
    EXPECT_FALSE(server.IsListening());
    ASSERT_TRUE(server.Start("0.0.0.0", 0, "k7m2p9q4r8st"));
    EXPECT_TRUE(server.StatusText().endsWith("/?code=k7m2p9q4r8st")) << qPrintable(server.StatusText());
    EXPECT_TRUE(server.ExposureWarning().contains("access code"));
    // The code differs in its last character alone, so a comparison of just the beginning would
    // let it in.
    Page wrong(server.Port(), Origin(), "/ws?code=k7m2p9q4r8sx");
    EXPECT_TRUE(WaitFor([&] { return wrong.closed; }));
    Page right(server.Port(), Origin(), "/ws?code=k7m2p9q4r8st");
    EXPECT_TRUE(right.Open());
}

TEST_F(WebServerTest, EveryPageIsToldTheReceiversPresenceAsItChanges) {
    auto page = Connect();
    page->Send(R"({"t":"hello"})");
    // Confirms the starting state first, so that the absence seen later is a change.
    EXPECT_EQ(page->Last("state")["presence"].toString(), "answering");
    // Nobody asks: the change itself reaches the page.
    port.Vanish();
    // The page has sent nothing since its hello, so a state with this presence can have come only
    // from the server's own push.
    const QJsonObject gone = page->Last("state", [](const QJsonObject& s) { return s["presence"] == "absent"; });
    ASSERT_FALSE(gone.isEmpty());
    EXPECT_FALSE(gone["link"].toBool());
}

}  // namespace
