// The hand-off through the real desktop clipboard, with xclip as the database program. The test
// program runs on the offscreen platform, whose clipboard is private to the process, so the
// desktop cases run in a second copy of it started on the X server.
#include "platform/clipboard_exchange.h"
#include "support/missing_tool.h"
#include "support/x_server.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

constexpr char kChildVariable[] = "CORLAN_CLIPBOARD_ON_X11";
constexpr int kWaitMs = 5000;

TEST(ClipboardExchange, DesktopCasesPassOnTheXServer) {
    if (qEnvironmentVariableIsSet(kChildVariable)) GTEST_SKIP() << "this is the copy on the X server";
    if (QStandardPaths::findExecutable(QStringLiteral("xclip")).isEmpty()) SKIP_WITHOUT_TOOL() << "xclip missing";
    // The clipboard belongs to the whole X server, so the copy gets a server of its own: nothing
    // running beside it can take the clipboard.
    XServer x;
    if (!x.Start(QStringLiteral("640x480x24"))) SKIP_WITHOUT_TOOL() << x.Error().toStdString();
    x.ExportToChildren();  // xclip, started by the copy, finds the same server
    QProcess child;
    auto env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QString::fromLatin1(kChildVariable), QStringLiteral("1"));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=ClipboardOnX11.*")});
    ASSERT_TRUE(child.waitForFinished(120000));
    const QByteArray out = child.readAll();
    EXPECT_EQ(child.exitCode(), 0) << out.toStdString();
    EXPECT_FALSE(out.contains("[  SKIPPED ]")) << out.toStdString();
}

class ClipboardOnX11 : public ::testing::Test {
protected:
    void SetUp() override {
        if (!qEnvironmentVariableIsSet(kChildVariable)) GTEST_SKIP() << "runs in the copy on the X server";
        ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
        rules_.CurModeName = QStringLiteral("USB");
        exchange_ = std::make_unique<ClipboardExchange>();
    }
    void TearDown() override {
        if (server_) {
            server_->kill();
            server_->waitForFinished(kWaitMs);
        }
    }

    // xclip serves the text in the foreground until another program takes the clipboard, and
    // tells each request it answers.
    void Serve(const QString& text) {
        served_.clear();
        server_ = std::make_unique<QProcess>();
        server_->start(QStringLiteral("xclip"), {"-verbose", "-quiet", "-selection", "clipboard", "-i"});
        ASSERT_TRUE(server_->waitForStarted(kWaitMs));
        server_->write(text.toUtf8());
        server_->closeWriteChannel();
        ASSERT_TRUE(QTest::qWaitFor([&] { return QGuiApplication::clipboard()->text() == text; }, kWaitMs));
        // That read's answers are told before the exchange's reads are counted.
        ASSERT_TRUE(QTest::qWaitFor([&] { return Served() > 0; }, kWaitMs));
        QTest::qWait(50);
    }
    // The requests the database program has answered so far: each read of its clipboard is a
    // conversation with it.
    int Served() {
        served_ += server_->readAllStandardError();
        return std::max<int>(0, served_.count("Waiting for selection request number") - 1);
    }
    // No further request reaches the database program while the exchange is polled.
    void ExpectNoReadWhilePolled(int polls) {
        QTest::qWait(50);  // the answers to reads made before have been told
        const int served = Served();
        for (int poll = 0; poll < polls; ++poll) {
            QTest::qWait(10);
            EXPECT_EQ(exchange_->Poll(rules_).kind, ClipboardRequest::Kind::None);
        }
        QTest::qWait(50);  // a request made would have been answered by now
        EXPECT_EQ(Served(), served);
    }
    bool ServerGone() {
        return QTest::qWaitFor([&] { return server_->state() == QProcess::NotRunning; }, kWaitMs);
    }
    // What another program reads. Our own text is served from our event loop, so the wait
    // keeps it running.
    QString ReadBack() {
        QProcess reader;
        reader.start(QStringLiteral("xclip"), {"-selection", "clipboard", "-o"});
        EXPECT_TRUE(QTest::qWaitFor([&] { return reader.state() == QProcess::NotRunning; }, kWaitMs));
        return QString::fromUtf8(reader.readAllStandardOutput());
    }
    // Polls as the timer would until the clipboard's change has arrived and been read: a request
    // is told; other text is known read by the database program's answering (a clear's check
    // reads too, so only then is the answer the sign).
    ClipboardRequest PollUntilRead(bool request = true) {
        ClipboardRequest r;
        const int before = request ? 0 : Served();
        const bool read = QTest::qWaitFor(
            [&] {
                r = exchange_->Poll(rules_);
                return request ? r.kind != ClipboardRequest::Kind::None : Served() > before;
            },
            kWaitMs);
        EXPECT_TRUE(read) << "the clipboard was never read";
        return r;
    }

    ClipboardRules rules_;
    std::unique_ptr<ClipboardExchange> exchange_;
    std::unique_ptr<QProcess> server_;
    QByteArray served_;
};

TEST_F(ClipboardOnX11, TuneRequestIsReadClearedAndAnsweredWithTheFrequency) {
    Serve(QStringLiteral("1010106000"));
    const auto r = PollUntilRead();
    ASSERT_EQ(r.kind, ClipboardRequest::Kind::Tune);
    EXPECT_DOUBLE_EQ(r.FreqMHz, 6);
    EXPECT_TRUE(r.SelectAM);
    exchange_->Clear();
    EXPECT_TRUE(ServerGone());
    exchange_->Send(FrequencyMessage(r.FreqMHz));
    EXPECT_EQ(ReadBack(), QStringLiteral("010101 6000.0"));
}

TEST_F(ClipboardOnX11, StateQueryIsAnsweredWithTheVfoString) {
    Serve(QStringLiteral("111001"));
    ASSERT_EQ(PollUntilRead().kind, ClipboardRequest::Kind::StateQuery);
    exchange_->Answer(QStringLiteral("6,AM,4200,2,100,0,0,0"));
    EXPECT_TRUE(ServerGone());
    EXPECT_EQ(ReadBack(), QStringLiteral("1000016,AM,4200,2,100,0,0,0"));
}

TEST_F(ClipboardOnX11, RefusedTuneRequestsAreClearedAndNothingIsPutInTheirPlace) {
    for (const char* junk : {"10101099999", "101010abc"}) {
        Serve(QString::fromLatin1(junk));
        EXPECT_EQ(PollUntilRead().kind, ClipboardRequest::Kind::Refused) << junk;
        EXPECT_TRUE(ServerGone()) << junk;
        EXPECT_FALSE(QGuiApplication::clipboard()->ownsClipboard()) << junk;
        EXPECT_EQ(ReadBack(), QString()) << junk;
    }
}

// A request that came while the last one was being acted on is read, not wiped by its clear.
TEST_F(ClipboardOnX11, ANewRequestIsNotClearedWithTheOneBeforeIt) {
    Serve(QStringLiteral("1010106000"));
    ASSERT_EQ(PollUntilRead().kind, ClipboardRequest::Kind::Tune);
    Serve(QStringLiteral("111001"));
    QTest::qWait(50);  // its owner change arrives
    exchange_->Clear();
    EXPECT_EQ(PollUntilRead().kind, ClipboardRequest::Kind::StateQuery);
}

// While the clipboard keeps changing nothing is read: each read would go to an owner that a
// flood of messages is about to replace. Once it is quiet, the last text is read.
TEST_F(ClipboardOnX11, AClipboardStillChangingIsReadOnceItIsQuiet) {
    exchange_->SetSettleMs(60000);
    Serve(QStringLiteral("1010106000"));
    QTest::qWait(50);
    ExpectNoReadWhilePolled(1);
    exchange_->SetSettleMs(0);
    EXPECT_EQ(PollUntilRead().kind, ClipboardRequest::Kind::Tune);
}

TEST_F(ClipboardOnX11, OtherTextIsLeftAloneAndReadOnlyOnce) {
    Serve(QStringLiteral("just some words"));
    // The X server reports owner changes on its own time: the previous test's clearing and this
    // server's taking the clipboard may still be on their way. Let them arrive, then count the
    // reads of an exchange that starts on a settled clipboard.
    QTest::qWait(300);
    exchange_ = std::make_unique<ClipboardExchange>();
    EXPECT_EQ(PollUntilRead(false).kind, ClipboardRequest::Kind::None);
    ExpectNoReadWhilePolled(20);
    EXPECT_EQ(server_->state(), QProcess::Running);  // still the other program's clipboard
    EXPECT_FALSE(QGuiApplication::clipboard()->ownsClipboard());
}

TEST_F(ClipboardOnX11, OurOwnMessageIsNeverReadBack) {
    exchange_->Send(FrequencyMessage(9.58));
    QTest::qWait(50);
    EXPECT_EQ(exchange_->Poll(rules_).kind, ClipboardRequest::Kind::None);
    EXPECT_EQ(ReadBack(), QStringLiteral("010101 9580.0"));
}

}  // namespace
