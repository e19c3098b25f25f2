#include "ui/web/server_switch.h"

#include "platform/operator_dialogs.h"

#include <QAction>
#include <QWidget>
#include <gtest/gtest.h>

#include "support/qt_print.h"

namespace {

// A server that listens when its port is free, and warns when it listens beyond this machine.
struct FakeServer {
    bool portFree = true;
    bool listening = false;
    QString warning;
    QList<quint16> starts;
    bool Start(quint16 port) {
        starts << port;
        listening = portFree;
        return listening;
    }
    void Stop() { listening = false; }
    bool IsListening() const { return listening; }
    QString StatusText() const { return listening ? QStringLiteral("on") : QStringLiteral("off"); }
    QString ErrorText() const { return listening ? QString() : QStringLiteral("port in use"); }
    QString ExposureWarning() const { return warning; }
};

QString ItemText(const QString& status) { return QStringLiteral("Thing (%1)").arg(status); }

struct ServerSwitchTest : ::testing::Test {
    FakeServer server;
    bool enabled = false;
    int32_t port = 4532;
    QWidget window;
    QAction item{nullptr};
    ScriptedDialogs dialogs;
    ServerSwitch sw{ServerSwitch::Adapt(server, [this](quint16 p) { return server.Start(p); }),
                    enabled,
                    port,
                    &item,
                    &ItemText,
                    dialogs,
                    &window,
                    QStringLiteral("Thing")};
    void SetUp() override { item.setCheckable(true); }
    QStringList Told() const {
        QStringList out;
        for (const auto& a : dialogs.asked) out << a.title + ": " + a.text;
        return out;
    }
};

TEST_F(ServerSwitchTest, TheSettingDecidesWhetherTheProgramStartsTheServer) {
    EXPECT_TRUE(sw.StartFromSettings());
    EXPECT_TRUE(server.starts.isEmpty());

    enabled = true;
    EXPECT_TRUE(sw.StartFromSettings());
    EXPECT_EQ(server.starts, QList<quint16>{4532});
    EXPECT_EQ(item.text(), "Thing (on)");
    EXPECT_TRUE(item.isChecked());

    server.Stop();
    server.portFree = false;
    EXPECT_FALSE(sw.StartFromSettings());  // the start-up reports why, on stderr
    EXPECT_TRUE(Told().isEmpty());
}

TEST_F(ServerSwitchTest, TheItemSwitchesSettingAndServerTogether) {
    sw.Toggle();
    EXPECT_TRUE(enabled);
    EXPECT_TRUE(server.listening);
    EXPECT_EQ(item.text(), "Thing (on)");
    EXPECT_TRUE(item.isChecked());

    sw.Toggle();
    EXPECT_FALSE(enabled);
    EXPECT_FALSE(server.listening);
    EXPECT_EQ(item.text(), "Thing (off)");
    EXPECT_FALSE(item.isChecked());
    EXPECT_TRUE(Told().isEmpty());
}

// A port taken by another program stays chosen (it may be free at the next start), and the
// operator is told why the server is off.
TEST_F(ServerSwitchTest, APortThatCannotBeUsedIsToldAndStaysChosen) {
    server.portFree = false;
    sw.Toggle();
    EXPECT_TRUE(enabled);
    EXPECT_FALSE(item.isChecked());
    EXPECT_EQ(Told(), QStringList{"Thing: port in use"});
}

// The warning about a server other machines can reach is told at the first start of a run,
// from whichever way it was started, and not at every switch after.
TEST_F(ServerSwitchTest, TheExposureIsToldOnceARun) {
    server.warning = QStringLiteral("reachable from the network");
    EXPECT_TRUE(sw.Start(4600));
    EXPECT_EQ(server.starts, QList<quint16>{4600});
    EXPECT_FALSE(enabled);  // for this run only
    sw.Toggle();
    sw.Toggle();
    EXPECT_TRUE(server.listening);
    EXPECT_EQ(Told(), QStringList{"Thing: reachable from the network"});
}

}  // namespace
