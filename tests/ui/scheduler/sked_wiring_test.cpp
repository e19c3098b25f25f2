// The scheduler and the wave recorder reached from the main window: the buttons, a due entry
// fired by the heartbeat, and the schedule label's double-click.

#include "core/commands.h"
#include "scheduler/schedule_editor.h"
#include "support/scripted_player.h"
#include "ui/corlan_fixture.h"
#include "ui/main/button_rows.h"
#include "ui/main/display_panel.h"
#include "ui/recorder/frm_wave.h"
#include "ui/scheduler/frm_sked.h"
#include "ui/scheduler/sked_wiring.h"
#include "ui/secondary_windows.h"
#include "ui/widgets/panel_button.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QCheckBox>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTemporaryDir>

#include "support/qt_print.h"

namespace {
// Frequency in MHz, mode, filter and AGC come first. With the KHZ setting on, labels and boxes
// show 9.58 as 9580.000 and 7.1 as 7100.000.
constexpr char kShortwave[] = "9.58,USB,2400,2,100,0,0,0";
constexpr char kForty[] = "7.1,LSB,2400,2,100,0,0,0";

// The main window with a scripted player in place of the real one, and its data files in a
// temporary folder. Folder and player are set before Load(), so the load already works with them.
struct SkedWiringTest : CorlanFixture {
    SkedWiringTest() {
        ctx.programFolder = dir.path();
        ctx.cfg.KHZ = true;
        port.paced = false;
        Window().Sked().UsePlayer(&player);
        Load();
        // Start texts carry no seconds, so the clock must stand on a whole minute. From 12:00:30,
        // an entry two minutes ahead would be written as 12:02 and fall due after 90 seconds, not
        // 120.
        clock.now = QDateTime(clock.now.date(), QTime(12, 0, 0));
        ctx.cfg.UseSMeter = false;  // only what the schedule sends goes on the line
        // Throws away what the load wrote, so that Sent() in a test begins with nothing.
        port.TakeWritten();
    }
    // An entry a number of minutes from the clock's time, local.
    void Enter(int slot, int minutes, const QString& vfo, int recordSeconds = 0) {
        const QString start = clock.Now().addSecs(60 * minutes).toString(QStringLiteral("M/d/yyyy HH:mm"));
        ASSERT_EQ(Accept(ctx.Book(), clock, slot, start, false, vfo).result, AcceptOutcome::Result::Stored);
        if (recordSeconds) SetRecordLength(ctx.Book(), 1, 0, 0, recordSeconds);
    }
    // The heartbeat after the clock has moved on: the schedule step runs every second tick.
    void Beat(int seconds) {
        // Advance() takes milliseconds. Moving the clock fires nothing by itself; the ticks do.
        // Two ticks take in one schedule step whichever of the pair it falls on.
        clock.Advance(seconds * 1000);
        mainTimer.Tick();
        mainTimer.Tick();
    }
    // A std::string, so that a failed comparison prints readable text.
    std::string Label() { return Window().Display().SkedLabel()->text().toStdString(); }
    SecondaryWindows& Windows() { return Window().Windows(); }

    QTemporaryDir dir;
    ScriptedPlayer player;
};

TEST_F(SkedWiringTest, TheButtonsOpenTheirWindowsAsToolsOfThePanelAndLoaded) {
    SkedWiring& sked = Window().Sked();
    EXPECT_EQ(sked.SkedButton()->text(), "Sked");
    EXPECT_EQ(sked.RecButton()->text(), "Rec");

    sked.SkedButton()->click();
    ASSERT_TRUE(Windows().IsShown("FrmSked"));
    EXPECT_TRUE(ctx.arming.SkedFormOpen);  // its load ran
    EXPECT_EQ(sked.Sked()->windowType(), Qt::Tool);
    EXPECT_EQ(sked.Sked()->parentWidget(), &Window());

    sked.RecButton()->click();
    ASSERT_TRUE(Windows().IsShown("FrmWave"));
    EXPECT_EQ(sked.Wave()->windowType(), Qt::Tool);
    EXPECT_TRUE(player.StatusUpdate) << "the load hands the player to the window's rules";

    // A second opening after a close loads again.
    sked.Sked()->close();
    // Closing must clear the flag; otherwise the check after the second click would pass without a
    // new load.
    EXPECT_FALSE(ctx.arming.SkedFormOpen);
    sked.SkedButton()->click();
    EXPECT_TRUE(ctx.arming.SkedFormOpen);
}

TEST_F(SkedWiringTest, TheSchedulerAndItsMainWindowControlsShowTheirTips) {
    ctx.cfg.ToolTips = true;
    SkedWiring& sked = Window().Sked();
    sked.SkedButton()->click();
    FrmSked* w = sked.Sked();
    ASSERT_NE(w, nullptr);
    const std::pair<QWidget*, QString> tips[] = {
        {w->DeleteButton(), " Delete Current Entry "},
        {w->SkedFreq(), " Frequency of this entry "},
        {w->SkedSelectText(), " Que Position of this entry "},
        {w->TimeText(),
         " m/d/yyyy hh:mm -OR- m/d/yyyy hh:mm [AM/PM] -OR-  m/d/yyyy hh:mm [+Check UTC]. Press <ENTER> "
         "to Start "},
        {w->ZuluCheck(), " Check if Time is UTC "},
        {sked.SkedButton(), " Click for Schedule Form "},
        {Window().Display().SkedLabel(), " Click to Show Schedule Setup "},
    };
    for (const auto& [control, text] : tips) {
        // The tip is looked up when the mouse moves over the control, so a move with no button
        // held is sent to each one. sendEvent() returns after the event is handled, and the tip
        // can be read straight away.
        QMouseEvent move(QEvent::MouseMove, QPointF(2, 2), control->mapToGlobal(QPointF(2, 2)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(control, &move);
        EXPECT_EQ(control->toolTip(), text);
    }
}

TEST_F(SkedWiringTest, ADueEntryTunesTheReceiverAndDisarms) {
    Enter(1, 2, kShortwave);
    ASSERT_TRUE(ctx.arming.ScheduleArmed);

    // The entry is due at 12:02 and this beat brings the clock to 12:01.
    Beat(60);  // one minute early: only the countdown
    EXPECT_EQ(Label(), "9580.000 in 00:01:00");
    EXPECT_EQ(Sent(), QStringList());

    Beat(60);
    EXPECT_FALSE(ctx.arming.ScheduleArmed);
    EXPECT_EQ(Label(), "Schedule is Off ");
    EXPECT_DOUBLE_EQ(radio.State().CurFreqMHz, 9.58);
    EXPECT_EQ(radio.State().CurModeName, "USB");
    // Kept in a variable because Sent() hands over what was written and starts afresh; a second
    // call would find nothing to check.
    const QStringList sent = Sent();
    // The stored mode, filter and AGC go on the line, and the frequency last of all.
    EXPECT_TRUE(sent.contains(Describe(Commands::Mode("USB")))) << sent.join(" | ").toStdString();
    EXPECT_TRUE(sent.contains(Describe(Commands::Agc(2)))) << sent.join(" | ").toStdString();
    ASSERT_FALSE(sent.isEmpty());
    EXPECT_TRUE(sent.filter(QRegularExpression("^N ")).size() >= 1) << sent.join(" | ").toStdString();
    // A start day of 0 marks the slot as free again, which is why the next beat sends nothing.
    EXPECT_EQ(ctx.schedule[1].StartDay, 0);
    EXPECT_FALSE(Windows().IsShown("FrmWave"));  // no recording was asked

    Beat(60);  // fired once only
    EXPECT_EQ(Sent(), QStringList());
}

TEST_F(SkedWiringTest, FiringWhileTheSchedulerIsOpenRefillsItAndArmsTheNext) {
    // Due at 12:01 and 12:05. The beat reaches 12:01, so the first fires and the second is left
    // with four minutes on the label.
    Enter(1, 1, kShortwave);
    Enter(2, 5, kForty);
    Window().Sked().SkedButton()->click();
    FrmSked* sked = Window().Sked().Sked();
    // The window shows the entry about to fire. Afterwards its box must read 7100.000 with no one
    // having touched it.
    sked->SkedSelect()->setValue(1);
    EXPECT_EQ(sked->SkedFreq()->text(), "9580.000");

    Beat(60);
    EXPECT_EQ(sked->SkedFreq()->text(), "7100.000");
    EXPECT_TRUE(ctx.arming.ScheduleArmed);
    EXPECT_EQ(Label(), "7100.000 in 00:04:00");
}

TEST_F(SkedWiringTest, ATimedRecordingStartsWhetherTheWaveWindowIsClosedOrOpen) {
    // Both rounds share one fixture. Slot 1 can be entered again because firing freed it, and its
    // start is counted from the clock's new time.
    for (bool openBefore : {false, true}) {
        SCOPED_TRACE(openBefore ? "open" : "closed");
        if (openBefore) Window().Sked().RecButton()->click();
        // Without this, the "Record" left from the first round would satisfy the check in the
        // second.
        player.commands.clear();
        Enter(1, 1, kShortwave, 30);
        Beat(60);
        ASSERT_TRUE(Windows().IsShown("FrmWave"));
        EXPECT_TRUE(player.commands.contains("Record")) << player.commands.join(" ").toStdString();
        EXPECT_EQ(player.Mode(), WaveMode::Recording);
        EXPECT_EQ(ctx.arming.AutoRecordSeconds, 30);
        // Closed again so that the IsShown check in the next round isn't met by a window left over
        // from this one.
        Window().Sked().Wave()->close();
    }
}

TEST_F(SkedWiringTest, DoubleClickOnTheLabelDeletesThePendingEntryAndSavesAtOnce) {
    Enter(1, 5, kShortwave);
    // Accepting the entry had already written the file. With it removed, finding it again proves a
    // new write, and no save timer is fired here, so that write came from the double-click itself.
    QFile::remove(dir.filePath("Schedule.Dat"));
    QTest::mouseDClick(Window().Display().SkedLabel(), Qt::LeftButton);
    EXPECT_FALSE(ctx.arming.ScheduleArmed);
    EXPECT_EQ(Label(), "Schedule is Off ");
    EXPECT_EQ(ctx.schedule[1].StartDay, 0);
    EXPECT_TRUE(QFile::exists(dir.filePath("Schedule.Dat")));
    // The entry goes without a question to the operator.
    EXPECT_TRUE(dialogs.asked.isEmpty());
}
}  // namespace
