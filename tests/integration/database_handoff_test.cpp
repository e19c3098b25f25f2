// The hand-off with the frequency database through the desktop clipboard: xclip stands in for
// the database program, rxsim for the receiver, and the program runs in its real window.
#include "desktop_fixture.h"

#include <QFile>
#include <QStandardPaths>

namespace {

struct Handoff : Desktop {
    void SetUp() override {
        Desktop::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        if (QStandardPaths::findExecutable("xclip").isEmpty()) SKIP_WITHOUT_TOOL() << "xclip missing";
        QFile f(ConfFile());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[Radio%20Defaults]\nInstallCode=1\nFormTop=0\nFormLeft=0\nSyncToDB=True\nBankNumber=2\n");
    }
    void TearDown() override {
        StopServing();
        Desktop::TearDown();
    }
    // xclip owns the clipboard and serves the text until another program takes or clears it.
    void Serve(const QString& text) {
        StopServing();
        server.start("xclip", {"-quiet", "-selection", "clipboard", "-i"});
        ASSERT_TRUE(server.waitForStarted(5000));
        server.write(text.toUtf8());
        server.closeWriteChannel();
    }
    void StopServing() {
        if (server.state() == QProcess::NotRunning) return;
        server.kill();
        server.waitForFinished(3000);
    }
    bool ServerGone() {
        return QTest::qWaitFor([&] { return server.state() == QProcess::NotRunning; }, 5000);
    }
    QString Clipboard() { return RunTool("xclip", {"-selection", "clipboard", "-o"}); }
    // Waits until the clipboard reads as given (the program answers on its next tick).
    QString WaitForClipboard(const QString& prefix) {
        QString text;
        (void)QTest::qWaitFor(
            [&] {
                text = Clipboard();
                return text.startsWith(prefix);
            },
            5000);
        return text;
    }
    QProcess server;
};

TEST_F(Handoff, TheDatabaseTunesAndReadsTheReceiverAndJunkDoesNothing) {
    Start();
    ASSERT_FALSE(sim.WaitFor("N A=", 15000).isEmpty());
    const QString window = ProgramWindow();
    ASSERT_FALSE(window.isEmpty());

    // "101010" with 6000 kHz: tuned to 6 MHz, and with the sync on the request gives way to the
    // frequency message (the +40 MHz hand-off of the re-tune is replaced by it).
    sim.Clear();
    Serve("1010106000");
    EXPECT_FALSE(sim.WaitFor("N A=5998750 ", 5000).isEmpty());
    EXPECT_TRUE(ServerGone());
    EXPECT_EQ(WaitForClipboard("010101"), "010101 6000.0");

    // "111001": answered with "100001" and the VFO state string.
    Serve("111001");
    EXPECT_TRUE(ServerGone());
    EXPECT_EQ(WaitForClipboard("100001"), "1000016,AM,4200,2,100,0,0,0");

    // Tune requests that are no plain number or out of range tune nothing and are cleared.
    for (const char* junk : {"10101099999", "101010abc"}) {
        sim.Clear();
        Serve(junk);
        EXPECT_TRUE(ServerGone()) << junk;
        EXPECT_EQ(Clipboard(), "") << junk;
    }
    // The state query after them shows the receiver where it was.
    Serve("111001");
    EXPECT_EQ(WaitForClipboard("100001"), "1000016,AM,4200,2,100,0,0,0");
    EXPECT_EQ(sim.Count("N "), 0);

    // A right click stores the present state into button 3 of bank 2 (slot 19).
    const QString height =
        RunTool("xdotool", {"getwindowgeometry", "--shell", window}).section("HEIGHT=", 1).section('\n', 0, 0);
    const int menuBar = height.toInt() - 404;  // the panel is 404 pixels high
    ASSERT_GT(menuBar, 0) << height.toStdString();
    RunTool("xdotool", {"mousemove", "--window", window, "200", QString::number(menuBar + 376), "click", "3"});
    // Buttons.Dat is written soon after a change: the store has been taken once it is there.
    QList<QByteArray> lines;
    const bool stored = QTest::qWaitFor(
        [&] {
            QFile buttons(QDir(DataFolder()).filePath("Buttons.Dat"));
            lines = buttons.open(QIODevice::ReadOnly) ? buttons.readAll().split('\n') : QList<QByteArray>();
            return lines.size() >= 64 && lines[18] != "\"\",\"\"\r";
        },
        20000);
    EXPECT_EQ(Terminate(), 0);
    ASSERT_TRUE(stored);
    EXPECT_EQ(lines[18], "\"6,AM,4200,2,100,0,0,0\",\"\"\r");
    EXPECT_EQ(lines[17], "\"\",\"\"\r");
}

}  // namespace
