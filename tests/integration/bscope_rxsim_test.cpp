// The band scope window on the main window, sweeping the simulator's band through the real
// serial port, driven by clicks on its buttons.
#include "core/main_timer.h"
#include "core/shutdown.h"
#include "core/radio.h"
#include "platform/operator_dialogs.h"
#include "platform/qt_serial_port.h"
#include "settings/settings.h"
#include "sim_process.h"
#include "support/test_stores.h"
#include "ui/main/corlan.h"
#include "ui/scope/bscope.h"
#include "ui/scope/scope_names_panel.h"
#include "ui/secondary_windows.h"
#include "ui/widgets/panel_button.h"
#include "ui/widgets/scope_names.h"
#include "ui/widgets/scope_plot.h"

#include <gtest/gtest.h>
#include <QLabel>
#include <QTableWidget>
#include <algorithm>
#include <memory>
#include <tuple>

namespace {

// The receiver starts on 9.8 MHz USB, below the simulator's two stations.
const RadioStates& StartOnUsb(TestStores& ctx) {
    auto& rx = ctx.start.rx;
    rx.CurFreqMHz = 9.8;
    rx.CurModeName = "USB";
    rx.CurFilterNumber = 14;
    rx.CurAGC = 1;
    rx.CurStepHz = 1000;
    rx.VfoStrings = {"9.8,USB,2550,1,1000,0,0,0", "5,AM,4800,2,100,0,0,0"};
    return ctx.start;
}

struct ScopeWindowOnSim : ::testing::Test {
    ScopeWindowOnSim()
        : sim({"--no-banner", "--quiet-x"}),
          radio(ctx.ForRadio(), port, clock, StartOnUsb(ctx)),
          mainTimer(radio, clock, ctx.arming) {
        ParseFilterProfiles(ctx.cfg);
        ctx.cfg.LastSweep = 0.5;
        ctx.cfg.BSAMMode = true;
        ctx.cfg.BSTime = 100;
    }
    // The main window on the simulator, the receiver tuned (its tuning command kept in
    // `before`) and the band scope opened from its button.
    void OpenScope() {
        ASSERT_FALSE(sim.device.isEmpty());
        ASSERT_TRUE(port.Open(sim.device, kFastBaud)) << port.LastError().toStdString();
        window = std::make_unique<Corlan>(SharedOf(ctx, mainTimer.Utc()), radio, mainTimer, dialogs, &clock);
        window->show();
        mainTimer.Disable();
        radio.TuneTo(radio.State().CurFreqMHz, {.store = false});
        before = sim.WaitFor("N ");
        ASSERT_FALSE(before.isEmpty());
        auto* cmdScope = window->findChild<PanelButton*>("CmdScope");
        ASSERT_NE(cmdScope, nullptr);
        QTest::mouseClick(cmdScope, Qt::LeftButton);
        scope = window->Windows().Find<BScope>("BScope");
        ASSERT_NE(scope, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(scope));
    }
    int SampleAt(const ScopeState& s, double mhz) const {
        return static_cast<int>(std::lround((mhz - s.StartFreq) / s.SampleStep));
    }

    SimProcess sim;
    TestStores ctx;
    QtSerialPort port;
    SystemClock clock;
    Radio radio;
    MainTimer mainTimer;
    ScriptedDialogs dialogs;
    std::unique_ptr<Corlan> window;
    BScope* scope = nullptr;
    QString before;
};

TEST_F(ScopeWindowOnSim, ASweepShowsTheStationsAsPeaksAndLeavesTheReceiverWhereItWas) {
    // The open list knows the simulator's two stations in range, and one more that is never on
    // the air (its window starts where it ends).
    for (const auto& [name, mhz, end] :
         {std::tuple{"31 m broadcaster", 9.58, "2400"}, std::tuple{"Time signal 10 MHz", 10.0, "2400"},
          std::tuple{"Silent", 9.7, "0000"}}) {
        MemEntry e;
        e.Name = QString::fromLatin1(name);
        e.Frequency = mhz;
        e.Start = QStringLiteral("0000");
        e.End = QString::fromLatin1(end);
        ctx.freqList.MemArray.push_back(e);
    }
    OpenScope();
    ASSERT_NE(scope, nullptr);
    std::vector<QString> marked;
    for (const ScopeStation& st : scope->StationMarks()->Stations()) marked.push_back(st.name);
    EXPECT_EQ(marked, (std::vector<QString>{"31 m broadcaster", "Time signal 10 MHz"}));
    ASSERT_NE(scope, nullptr);
    QTest::mouseClick(scope->CmdBS(0), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return scope->Sweep()->Running(); }, 1000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !scope->Sweep()->Running(); }, 90000));
    EXPECT_TRUE(scope->NoAnswerLabel()->text().isEmpty());

    // The simulator's 31 m broadcaster at 9.58 MHz and time signal at 10 MHz, both in range,
    // stand out of their neighbourhood in the samples and in the plot.
    const ScopeState& s = scope->State();
    const QImage& image = scope->Plot()->Image();
    const QColor trace = scope->Plot()->colors().trace;
    for (double station : {9.58, 10.0}) {
        const int at = SampleAt(s, station);
        int peak = at;
        for (int i = std::max(1, at - 20); i <= std::min(kScopeSamples, at + 20); ++i)
            if (s.Samples[i].Raw > s.Samples[peak].Raw) peak = i;
        EXPECT_LE(std::abs(peak - at), 1) << station;
        EXPECT_GT(s.Samples[peak].Raw, 3 * s.Samples[at + 40].Raw) << station;
        const int top =
            static_cast<int>(SampleY(scope->Plot()->geometry(), s.Samples[peak].Display, ctx.cfg.SMeterMax));
        EXPECT_EQ(image.pixelColor(peak, top + 1), trace) << station;
    }
    // The peaks table: the stronger broadcaster first, each with the list's name.
    const std::vector<ScopePeak>& peaks = scope->NamesPanel()->Shown();
    ASSERT_GE(peaks.size(), 2u);
    EXPECT_EQ(peaks[0].name, "31 m broadcaster");
    EXPECT_NEAR(peaks[0].freqMHz, 9.58, s.SampleStep * 1.5);
    EXPECT_EQ(peaks[1].name, "Time signal 10 MHz");
    EXPECT_GT(peaks[0].reading, peaks[1].reading);
    EXPECT_EQ(scope->NamesPanel()->Peaks()->item(0, 2)->text(), "31 m broadcaster");
    EXPECT_EQ(scope->History().Passes().size(), 1u);

    // Mode, filter, AGC and frequency as they were, the tuning command the same bytes as before.
    ASSERT_TRUE(QTest::qWaitFor([&] { return sim.Count("G agc=1") > 0; }, 3000));
    // The restoring tune may wait its turn for the line behind the last step's.
    EXPECT_EQ(sim.WaitForLast("N ", before), before);
    EXPECT_EQ(radio.State().CurModeName, "USB");
    EXPECT_EQ(radio.State().CurFilterNumber, 14);
    EXPECT_DOUBLE_EQ(radio.State().CurFreqMHz, 9.8);
    EXPECT_EQ(radio.State().CurStepHz, 1000);
    scope->close();
}

// The orderly end in the middle of a sweep with the receiver kept alive: the sweep's restore is
// the last the receiver hears, whole (mode, filter, AGC, the tune back, the levels unmuted).
TEST_F(ScopeWindowOnSim, AnEndMidSweepKeptAliveLeavesTheRestoreLastAndWhole) {
    ctx.cfg.KeepAlive = true;
    ctx.cfg.BSMute = true;
    OpenScope();
    ASSERT_NE(scope, nullptr);
    QTest::mouseClick(scope->CmdBS(0), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return sim.Count("N ") > 40; }, 10000));
    ASSERT_TRUE(scope->Sweep()->Running());

    Shutdown shutdown(radio.Link());
    shutdown.StopActivity = [&] { window->StopForExit(); };
    bool ended = false;
    ASSERT_TRUE(shutdown.Run([&] { ended = true; }));
    ASSERT_TRUE(QTest::qWaitFor([&] { return ended; }, 5000));
    sim.WaitQuiet(300, 3000);
    const QStringList log = sim.Log();
    const qsizetype restore = log.lastIndexOf("M mode=USB");
    ASSERT_GE(restore, 0) << log.join('\n').toStdString();
    const QStringList tail = log.mid(restore);
    ASSERT_GE(tail.size(), 6) << tail.join('\n').toStdString();
    EXPECT_TRUE(tail[1].startsWith("W filter=14")) << tail[1].toStdString();
    EXPECT_TRUE(tail[2].startsWith("G agc=1")) << tail[2].toStdString();
    EXPECT_EQ(tail[3], before) << "back on the frequency it was on";
    for (const QString& l : tail.mid(4)) {
        EXPECT_TRUE((l.startsWith("V ") || l.startsWith("A ")) && l.contains("level=")) << l.toStdString();
    }
    EXPECT_EQ(radio.State().CurModeName, "USB");
    EXPECT_DOUBLE_EQ(radio.State().CurFreqMHz, 9.8);
}

}  // namespace
