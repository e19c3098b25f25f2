// The program in a real window on an X server of its own, driven with
// real key presses and clicks from outside, as an operator would.
#include "desktop_fixture.h"

#include "database/mem_file.h"
#include "support/artifacts.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <csignal>

namespace {

TEST_F(Desktop, FirstRunAsksForThePortAndStoresTheFirstRunValues) {
    // No --port: the question comes, and the device behind Com 2 is the simulator's.
    WriteConf("[Radio%20Defaults]\nPortDevice2=" + sim.device.toUtf8() + "\n");
    Start(false);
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
    EXPECT_EQ(store.value("KHZ").toString(), "True");  // first-run value, not the If-missing one
    EXPECT_EQ(store.value("LineVolume").toString(), "20");
    EXPECT_EQ(store.value("VFO1String").toString(), "5,AM,4800,2,100,0,0,0");
}

// With --port the run has its device: the first run asks nothing, stores the first-run values
// with Com 1, and the title names the program beside the clock.
TEST_F(Desktop, FirstRunWithAPortAsksNothing) {
    Start();
    ASSERT_FALSE(sim.WaitFor("N A=", 15000).isEmpty());
    const QString window = ProgramWindow();
    ASSERT_FALSE(window.isEmpty());
    EXPECT_TRUE(RunTool("xdotool", {"search", "--onlyvisible", "--name", "^Communication Settings$"}).isEmpty());
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return RunTool("xdotool", {"getwindowname", window}).startsWith("Corlan");
        },
        5000))
        << RunTool("xdotool", {"getwindowname", window}).toStdString();
    EXPECT_EQ(Terminate(), 0);
    QSettings store(ConfFile(), QSettings::IniFormat);
    store.beginGroup("Radio Defaults");
    EXPECT_EQ(store.value("PortNumber").toString(), "1");
    EXPECT_EQ(store.value("InstallCode").toString(), "1");
}

// The painted panel has dozens of colours (digits, meter, lamps, buttons); an unpainted one has one.
constexpr int kPaintedColours = 16;

TEST_F(Desktop, FrontPanelTakesRealClicksAndIsPhotographed) {
    WriteConf("[Radio%20Defaults]\nInstallCode=1\nFormTop=0\nFormLeft=0\n");
    Start();
    ASSERT_FALSE(sim.WaitFor("N A=9998750", 15000).isEmpty());
    const QString window = ProgramWindow();
    ASSERT_FALSE(window.isEmpty());
    const QString shot = ArtifactPath("front-panel.png");
    // The window is there before its first paint: photograph it once the picture has its colours
    // (an unpainted window is one flat colour).
    int colours = 0;
    for (QDeadlineTimer limit(20000); colours < kPaintedColours && !limit.hasExpired();) {
        RunTool("import", {"-window", window, shot});
        colours = RunTool("/usr/bin/convert", {shot, "-format", "%k", "info:"}).toInt();
    }
    EXPECT_GE(colours, kPaintedColours);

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

TEST_F(Desktop, ARealClickOnAListLineTunesTheReceiverToThatEntry) {
    // The list loaded at start-up is the data folder's copy of the file last loaded.
    FrequencyList list;
    MemEntry e{"Havana", 6.0, "AM", 6000, 2, 5000, 0, "Cuba", "Spanish", "0000", "2400", "", 0, 0};
    list.MemArray.push_back(e);
    e.Name = "Voice";
    e.Frequency = 9.58;
    e.Mode = "USB";
    e.Filter = 2100;
    list.MemArray.push_back(e);
    const QString folder = home.filePath("data/RX-320_Velmor/Corlan");
    QDir().mkpath(folder);
    {
        QFile f(QDir(folder).filePath("Evening.320"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(MemFileBytes(list));
        QFile conf(ConfFile());
        ASSERT_TRUE(conf.open(QIODevice::WriteOnly));
        conf.write("[Radio%20Defaults]\nInstallCode=1\nFormTop=0\nFormLeft=0\nLastFileName=Evening.320\n");
    }
    Start();
    ASSERT_FALSE(sim.WaitFor("N A=", 15000).isEmpty());
    const QString window = ProgramWindow();
    ASSERT_FALSE(window.isEmpty());
    // The panel is 404 pixels high below the menu bar; what is left of the window is the bar.
    const auto windowHeight = [&] {
        const QString g = RunTool("xdotool", {"getwindowgeometry", window});
        return g.section("Geometry: ", 1).section('x', 1).section('\n', 0, 0).toInt();
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return windowHeight() > 404; }, 10000));
    const int bar = windowHeight() - 404;
    ASSERT_GT(bar, 0);
    // "File" (lower buttons at 710,208; the button at 8,60, 56 by 28) shows the list area.
    RunTool("xdotool", {"mousemove", "--window", window, "746", QString::number(bar + 282), "click", "1"});
    ASSERT_TRUE(QTest::qWaitFor([&] { return windowHeight() > bar + 404; }, 5000));
    // The list lies at 16,462 of the panel; the second line is about 17 pixels below the first.
    sim.Clear();
    RunTool("xdotool", {"mousemove", "--window", window, "120", QString::number(bar + 462 + 28), "click", "1"});
    EXPECT_FALSE(sim.WaitFor("M mode=USB", 5000).isEmpty());
    EXPECT_FALSE(sim.WaitFor("W filter=16", 5000).isEmpty());
    EXPECT_FALSE(sim.WaitFor("N A=9580000 ", 5000).isEmpty());
    EXPECT_EQ(Terminate(), 0);
    // Ending after a load writes the list back into the data folder, unchanged.
    QFile back(QDir(folder).filePath("Evening.320"));
    ASSERT_TRUE(back.open(QIODevice::ReadOnly));
    EXPECT_EQ(back.readAll(), MemFileBytes(list));
}

TEST_F(Desktop, OptionsDialogOpensFromTheMenuAndOkApplies) {
    WriteConf("[Radio%20Defaults]\nInstallCode=1\nFormTop=0\nFormLeft=0\nMinLineVolume=30\n");
    Start();
    ASSERT_FALSE(sim.WaitFor("N A=", 15000).isEmpty());
    const QString main = WindowNamed("^Corlan ");
    ASSERT_FALSE(main.isEmpty());
    RunTool("xdotool", {"windowfocus", "--sync", main});
    // Alt+H opens "Help"; Left twice goes past "History" to "Options" at its first entry, Up
    // wraps round to its last ("Audio Spectrum"), then "Scan", "Web Page", "Network Control",
    // "Select Port" and "Software Options" above it.
    // Each key waits for the menu to take the one before.
    for (const char* key : {"alt+h", "Left", "Left", "Up", "Up", "Up", "Up", "Up", "Up", "Return"}) {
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
        [&] {
            return RunTool("xdotool", {"search", "--onlyvisible", "--name", "^Configure Options$"}).isEmpty();
        },
        5000));
    EXPECT_EQ(Terminate(), 0);

    QSettings store(ConfFile(), QSettings::IniFormat);
    store.beginGroup("Radio Defaults");
    EXPECT_EQ(store.value("MinLineVolume").toString(), "12");
}

// The receiver's frequency in Hz from the newest tuning command the simulator logged (AM: the
// wire carries 1250 Hz less than the frequency shown).
long long LastTunedHz(SimProcess& sim) {
    long long hz = -1;
    for (const QString& l : sim.Log())
        if (l.startsWith("N A=")) hz = l.mid(4).section(' ', 0, 0).toLongLong() + 1250;
    return hz;
}

// A real drag round the tuning knob tunes by the angle turned: a quarter turn clockwise is
// nine steps of 100 Hz (the centre is found from the panel's layout, so a step either way).
TEST_F(Desktop, ARealDragRoundTheKnobTunesByTheAngle) {
    WriteConf("[Radio%20Defaults]\nInstallCode=1\nFormTop=0\nFormLeft=0\n");
    Start();
    ASSERT_FALSE(sim.WaitFor("N A=9998750", 15000).isEmpty());
    const QString window = ProgramWindow();
    ASSERT_FALSE(window.isEmpty());
    QTest::qWait(500);
    sim.Clear();
    const int cx = 53, cy = 287, r = 30;  // the knob's centre below the menu bar
    RunTool("xdotool",
            {"mousemove", "--window", window, QString::number(cx), QString::number(cy - r), "mousedown", "1"});
    for (int a = 10; a <= 90; a += 10) {
        const double rad = a * 3.14159265358979 / 180;
        RunTool("xdotool", {"mousemove", "--window", window, QString::number(cx + std::lround(r * std::sin(rad))),
                            QString::number(cy - std::lround(r * std::cos(rad)))});
    }
    RunTool("xdotool", {"mouseup", "1"});
    long long hz = -1;
    EXPECT_TRUE(QTest::qWaitFor([&] { return (hz = LastTunedHz(sim)) >= 10000800; }, 5000)) << hz;
    QTest::qWait(300);  // nothing more comes after the release
    hz = LastTunedHz(sim);
    EXPECT_GE(hz, 10000800);
    EXPECT_LE(hz, 10001000);
    EXPECT_EQ(Terminate(), 0);
}

// The keypad, the band selector, the band scope, the scheduler and the recorder open beside the
// panel, on the screen and clear of each other; the screen is photographed with them.
TEST_F(Desktop, SecondaryWindowsOpenBesideThePanelAndClearOfEachOther) {
    WriteConf("[Radio%20Defaults]\nInstallCode=1\nFormTop=0\nFormLeft=0\n");
    Start();
    ASSERT_FALSE(sim.WaitFor("N A=", 15000).isEmpty());
    const QString main = ProgramWindow();
    ASSERT_FALSE(main.isEmpty());
    auto windows = [&] { return VisibleWindows(); };
    const int before = windows().size();
    // Pad, Band, BS, Sked and Rec on the panel, below the menu bar.
    const int buttons[][2] = {{737, 261}, {740, 395}, {776, 395}, {668, 395}, {847, 395}};
    for (const auto& b : buttons) {
        const int count = windows().size();
        RunTool("xdotool", {"mousemove", "--window", main, QString::number(b[0]), QString::number(b[1]), "click", "1"});
        EXPECT_TRUE(QTest::qWaitFor([&] { return windows().size() > count; }, 5000)) << b[0] << "," << b[1];
    }
    EXPECT_EQ(windows().size(), before + int(std::size(buttons)));
    QTest::qWait(500);
    RunTool("import", {"-window", "root", ArtifactPath("windows-beside.png")});

    QList<QRect> rects;
    for (const QString& id : windows()) {
        const QString g = RunTool("xdotool", {"getwindowgeometry", "--shell", id});
        QHash<QString, int> v;
        for (const QString& line : g.split('\n')) v[line.section('=', 0, 0)] = line.section('=', 1).toInt();
        rects << QRect(v["X"], v["Y"], v["WIDTH"], v["HEIGHT"]);
    }
    const QRect screen(0, 0, 1280, 1024);
    for (int i = 0; i < rects.size(); ++i) {
        EXPECT_TRUE(screen.contains(rects[i])) << rects[i].x() << "," << rects[i].y();
        for (int j = i + 1; j < rects.size(); ++j)
            EXPECT_FALSE(rects[i].intersects(rects[j]))
                << rects[i].x() << "," << rects[i].y() << " and " << rects[j].x() << "," << rects[j].y();
    }
    EXPECT_EQ(Terminate(), 0);
}

}  // namespace
