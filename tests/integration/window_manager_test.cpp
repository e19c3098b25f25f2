// The program under a real window manager (openbox), which frames its windows with a title bar
// and a border: where the windows stand across starts, on a smaller screen, and what the
// window manager's buttons do.
#include "desktop_fixture.h"
#include "database/mem_file.h"
#include "support/artifacts.h"

#include <QRect>
#include <functional>
#include <optional>
#include <QRegularExpression>
#include <QSettings>
#include <gtest/gtest.h>

namespace {

struct UnderWindowManager : Desktop {
    void SetUp() override {
        Desktop::SetUp();
        if (IsSkipped()) return;
        if (!wm.Start(x)) GTEST_SKIP() << wm.Error().toStdString();
    }
    // The window's frame on the screen: its client area as X has it, grown by the extents the
    // window manager announces; nothing until it has framed the window.
    static std::optional<QRect> FrameOf(const QString& id) {
        const QString extents = RunTool("xprop", {"-id", id, "_NET_FRAME_EXTENTS"});
        const QRegularExpressionMatch e = QRegularExpression(R"(= (\d+), (\d+), (\d+), (\d+))").match(extents);
        if (!e.hasMatch()) return std::nullopt;
        const QString info = RunTool("xwininfo", {"-id", id});
        auto field = [&](const char* name) {
            return QRegularExpression(QString::fromLatin1(name) + R"(:\s+(-?\d+))").match(info).captured(1).toInt();
        };
        const int left = e.captured(1).toInt(), right = e.captured(2).toInt(), top = e.captured(3).toInt(),
                  bottom = e.captured(4).toInt();
        return QRect(field("Absolute upper-left X") - left, field("Absolute upper-left Y") - top,
                     field("Width") + left + right, field("Height") + top + bottom);
    }
    // Polls until the program's window is framed and its frame satisfies `good`; the last
    // frame seen.
    QRect FrameWhen(const QString& id, const std::function<bool(const QRect&)>& good) {
        QRect last;
        (void)QTest::qWaitFor(
            [&] {
                const auto f = FrameOf(id);
                if (f) last = *f;
                return f && good(*f);
            },
            10000);
        return last;
    }
    QString Stored(const char* key) {
        QSettings store(ConfFile(), QSettings::IniFormat);
        return store.value(QStringLiteral("Radio Defaults/") + QLatin1String(key)).toString();
    }

    WindowManager wm;
};

// The stored place is the frame's: five starts and ends leave the window where it was, its
// title bar on the screen (a frame's place restored as the client's moved it up by the title
// bar at every start until the bar was off the screen).
TEST_F(UnderWindowManager, FiveStartsLeaveTheFrameWhereItWas) {
    WriteConf("[Radio%20Defaults]\nInstallCode=1\nFormTop=1500\nFormLeft=1500\n");
    const QPoint stored(100, 100);  // 1500 twips at 96 dots an inch
    for (int run = 1; run <= 5; ++run) {
        Start();
        const QString main = ProgramWindow();
        ASSERT_FALSE(main.isEmpty()) << "run " << run;
        const QRect frame = FrameWhen(main, [&](const QRect& f) { return f.topLeft() == stored; });
        EXPECT_EQ(frame.topLeft(), stored) << "run " << run;
        EXPECT_GE(frame.top(), 0) << "run " << run;
        EXPECT_EQ(Terminate(), 0);
        EXPECT_EQ(Stored("FormTop"), "1500") << "run " << run;
        EXPECT_EQ(Stored("FormLeft"), "1500") << "run " << run;
    }
}

// A second start brings the running copy forward (here from minimised) and ends; it used to
// stop at "Program Already Running!" with the running copy still out of sight.
TEST_F(UnderWindowManager, ASecondStartBringsTheRunningCopyForward) {
    WriteConf("[Radio%20Defaults]\nInstallCode=1\nFormTop=1500\nFormLeft=1500\n");
    Start();
    const QString main = ProgramWindow();
    ASSERT_FALSE(main.isEmpty());
    auto shown = [&] { return !VisibleWindows().isEmpty(); };
    RunTool("xdotool", {"windowminimize", "--sync", main});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !shown(); }, 5000));

    QProcess second;
    second.setProcessEnvironment(env);
    second.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    second.start(CORLAN_PATH, {"--port", sim.device});
    ASSERT_TRUE(second.waitForStarted(5000));
    const bool ended = QTest::qWaitFor([&] { return second.state() == QProcess::NotRunning; }, 10000);
    if (!ended) second.kill();
    ASSERT_TRUE(ended) << "the second start stayed up (its refusal open)";
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_TRUE(QTest::qWaitFor(shown, 5000));
    EXPECT_EQ(Terminate(), 0);
}

// The keypad is a tool window of the panel: transient for it, a utility window (no task-bar
// entry), not kept above other programs, and minimised with the panel.
TEST_F(UnderWindowManager, TheKeypadGoesWithThePanel) {
    WriteConf("[Radio%20Defaults]\nInstallCode=1\nFormTop=0\nFormLeft=0\n");
    Start();
    ASSERT_FALSE(sim.WaitFor("N A=", 15000).isEmpty());
    const QString main = ProgramWindow();
    ASSERT_FALSE(main.isEmpty());
    auto visible = [&] { return VisibleWindows(); };
    RunTool("xdotool", {"mousemove", "--window", main, "737", "261", "click", "1"});  // "Pad"
    ASSERT_TRUE(QTest::qWaitFor([&] { return visible().size() == 2; }, 5000));
    QString pad;
    for (const QString& id : visible())
        if (id != main) pad = id;
    const QString props = RunTool("xprop", {"-id", pad, "WM_TRANSIENT_FOR", "_NET_WM_WINDOW_TYPE", "_NET_WM_STATE"});
    EXPECT_TRUE(props.contains(QString::number(main.toULongLong(), 16))) << props.toStdString();
    EXPECT_TRUE(props.contains("_NET_WM_WINDOW_TYPE_UTILITY")) << props.toStdString();
    EXPECT_FALSE(props.contains("_NET_WM_STATE_ABOVE")) << props.toStdString();

    RunTool("xdotool", {"windowminimize", "--sync", main});
    EXPECT_TRUE(QTest::qWaitFor([&] { return visible().isEmpty(); }, 5000)) << visible().join(' ').toStdString();
    EXPECT_EQ(Terminate(), 0);
}

// The program's own dialogs stand above its tool windows: Options opened with the keypad up is
// above the keypad (which, kept above every window, used to cover it).
TEST_F(UnderWindowManager, OptionsOpenedOverTheKeypadStandsAboveIt) {
    WriteConf("[Radio%20Defaults]\nInstallCode=1\nFormTop=0\nFormLeft=0\n");
    Start();
    ASSERT_FALSE(sim.WaitFor("N A=", 15000).isEmpty());
    const QString main = ProgramWindow();
    ASSERT_FALSE(main.isEmpty());
    RunTool("xdotool", {"mousemove", "--window", main, "737", "261", "click", "1"});  // "Pad"
    ASSERT_TRUE(QTest::qWaitFor([&] { return VisibleWindows().size() == 2; }, 5000));
    QString pad;
    for (const QString& id : VisibleWindows())
        if (id != main) pad = id;
    RunTool("xdotool", {"windowactivate", "--sync", main});
    // As in the Options test of the bare desktop: Alt+H, then along the menus to "Software Options".
    for (const char* key : {"alt+h", "Left", "Left", "Up", "Up", "Up", "Up", "Up", "Up", "Return"}) {
        RunTool("xdotool", {"key", key});
        QTest::qWait(300);
    }
    const QString options = WindowNamed("^Configure Options$");
    ASSERT_FALSE(options.isEmpty());
    // Bottom to top, as the window manager stacks them.
    QStringList stacking;
    const QString list = RunTool("xprop", {"-root", "_NET_CLIENT_LIST_STACKING"}).section('#', 1);
    for (const QString& id : list.split(',', Qt::SkipEmptyParts))
        stacking << QString::number(id.trimmed().toULongLong(nullptr, 16));
    ASSERT_TRUE(stacking.contains(pad) && stacking.contains(options)) << list.toStdString();
    EXPECT_GT(stacking.indexOf(options), stacking.indexOf(pad)) << list.toStdString();
    EXPECT_EQ(Terminate(), 0);
}

struct SmallScreen : UnderWindowManager {
    SmallScreen() { screen = QStringLiteral("1024x768x24"); }
};

// A place stored on a larger screen: the whole frame comes onto this one.
TEST_F(SmallScreen, APlaceFromALargerScreenIsBroughtOntoThisOne) {
    WriteConf("[Radio%20Defaults]\nInstallCode=1\nFormTop=10000\nFormLeft=13000\n");
    Start();
    const QString main = ProgramWindow();
    ASSERT_FALSE(main.isEmpty());
    const QRect screenArea(0, 0, 1024, 768);
    const QRect frame = FrameWhen(main, [&](const QRect& f) { return screenArea.contains(f); });
    EXPECT_TRUE(screenArea.contains(frame))
        << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
    EXPECT_EQ(Terminate(), 0);
}

// Each secondary window, opened by itself, stands clear of the main window's panel (its digits,
// meter and buttons) and, once "File" has shown it, of the frequency list and its search box,
// and wholly on the screen. Help, Options and the scheduler used to open over the panel at
// 1024x768, Help and Options partly below the screen; the band selector and the scan window
// stayed where they were when the list came up under them, and on 1366x768 the entry editor
// covered the digits and meter.
struct PlacedClear : UnderWindowManager, ::testing::WithParamInterface<const char*> {
    PlacedClear() { screen = QString::fromLatin1(GetParam()) + QStringLiteral("x24"); }
    static QRect ClientOf(const QString& id) {
        const QString info = RunTool("xwininfo", {"-id", id});
        auto field = [&](const char* name) {
            return QRegularExpression(QString::fromLatin1(name) + R"(:\s+(-?\d+))").match(info).captured(1).toInt();
        };
        return QRect(field("Absolute upper-left X"), field("Absolute upper-left Y"), field("Width"), field("Height"));
    }
    void Keys(const QStringList& keys) {
        for (const QString& key : keys) {
            RunTool("xdotool", {"key", key});
            QTest::qWait(300);
        }
    }
    struct Opener {
        const char* name;
        std::function<void()> open;
    };
    // Opens one window, checks where it stands, leaves a screenshot and closes it.
    void CheckAlone(const Opener& o, const QString& main, const QRect& screenArea, const QString& shot) {
        RunTool("xdotool", {"windowactivate", "--sync", main});
        o.open();
        QString id;
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                for (const QString& w : VisibleWindows())
                    if (w != main) id = w;
                return !id.isEmpty();
            },
            5000))
            << o.name << " did not open";
        // Placed again once framed: the place that holds for half a second.
        QRect frame;
        int same = 0;
        (void)QTest::qWaitFor(
            [&] {
                const auto f = FrameOf(id);
                if (f && *f == frame) {
                    ++same;
                } else {
                    same = 0;
                    if (f) frame = *f;
                }
                QTest::qWait(100);
                return same >= 5;
            },
            10000);
        const QRect panel = ClientOf(main);
        RunTool("import", {"-window", "root", ArtifactPath(shot)});
        auto text = [](const QRect& r) {
            return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
        };
        EXPECT_TRUE(screenArea.contains(frame)) << o.name << " at " << text(frame) << " off " << text(screenArea);
        EXPECT_FALSE(frame.intersects(panel)) << o.name << " at " << text(frame) << " covers the panel " << text(panel);
        // The window manager's close, pressed again while the window is there: on two busy cores
        // openbox names itself on the screen before its key bindings are in place, and a first
        // press then reaches the window instead (which has no use for it).
        for (int press = 0; press < 5; ++press) {
            RunTool("xdotool", {"windowactivate", "--sync", id});
            RunTool("xdotool", {"key", "alt+F4"});
            if (QTest::qWaitFor([&] { return !VisibleWindows().contains(id); }, 3000)) return;
        }
        // What is still there, by name and kind, and which window the window manager has active.
        QString left;
        for (const QString& w : VisibleWindows())
            left += RunTool("xprop", {"-id", w, "WM_NAME", "_NET_WM_WINDOW_TYPE", "WM_STATE"}).simplified() + "; ";
        ADD_FAILURE() << o.name << " stayed open: " << left.toStdString() << " active "
                      << RunTool("xprop", {"-root", "_NET_ACTIVE_WINDOW"}).simplified().toStdString() << " ("
                      << id.toStdString() << ")";
    }
};

TEST_P(PlacedClear, NoWindowCoversThePanelOrTheListAndEachIsOnTheScreen) {
    // A list of one entry, for the list's "Add" to open the entry editor.
    FrequencyList list;
    list.MemArray.push_back({"Havana", 6.0, "AM", 6000, 2, 5000, 0, "Cuba", "Spanish", "0000", "2400", "", 0, 0});
    QDir().mkpath(DataFolder());
    QFile file(QDir(DataFolder()).filePath("Evening.320"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(MemFileBytes(list));
    file.close();
    WriteConf("[Radio%20Defaults]\nInstallCode=1\nLastFileName=Evening.320\n");
    Start();
    ASSERT_FALSE(sim.WaitFor("N A=", 15000).isEmpty());
    const QString main = ProgramWindow();
    ASSERT_FALSE(main.isEmpty());
    const QSize size = QSize(QString::fromLatin1(GetParam()).section('x', 0, 0).toInt(),
                             QString::fromLatin1(GetParam()).section('x', 1, 1).toInt());
    const QRect screenArea(QPoint(0, 0), size);
    auto click = [&](int x, int y) {
        return [=] {
            RunTool("xdotool", {"mousemove", "--window", main, QString::number(x), QString::number(y), "click", "1"});
        };
    };
    // Along the menus as a person would with the keyboard (the last items of Options are "Scan",
    // then "Audio Spectrum").
    const Opener band{"band selector", click(740, 394)}, sked{"scheduler", click(668, 394)},
        pad{"keypad", click(737, 261)},
        help{"help",
             [&] {
                 Keys({"alt+h", "Return"});
             }},
        options{"options",
                [&] {
                    Keys({"alt+h", "Left", "Left", "Up", "Up", "Up", "Up", "Up", "Up", "Return"});
                }},
        scan{"scan", [&] {
                 Keys({"alt+h", "Left", "Left", "Up", "Up", "Return"});
             }};
    const QString tag = QString::fromLatin1(GetParam());
    int n = 0;
    for (const Opener& o : {band, sked, pad, help, options, scan})
        CheckAlone(o, main, screenArea, QStringLiteral("placed-%1-%2-%3.png").arg(tag).arg(++n).arg(o.name));

    // The list shown: 1024x768 has no room beside the panel and the list for these windows.
    if (size.width() < 1280) {
        EXPECT_EQ(Terminate(), 0);
        return;
    }
    const int before = ClientOf(main).height();
    click(745, 300)();  // "File"
    ASSERT_TRUE(QTest::qWaitFor([&] { return ClientOf(main).height() > before; }, 5000));
    const Opener editor{"entry editor", click(858, 494)};  // the list's "Add"
    for (const Opener& o : {band, scan, help, options, editor})
        CheckAlone(o, main, screenArea, QStringLiteral("placed-%1-list-%2-%3.png").arg(tag).arg(++n).arg(o.name));
    EXPECT_EQ(Terminate(), 0);
}

INSTANTIATE_TEST_SUITE_P(Screens, PlacedClear, ::testing::Values("1024x768", "1280x1024", "1366x768"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
