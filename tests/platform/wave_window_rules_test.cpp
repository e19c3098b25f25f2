/*
 * Drives the wave window's rules without a window or sound hardware: a scripted player stands in
 * for audio, a fixed clock for the time, and stored callbacks for the file dialog, the error
 * display and the closing. A test loads the rules, presses a button, answers the pending file
 * request, then ticks the player, and each tick is one second on the elapsed-time count. Lamp,
 * progress and time text are checked after a tick because that is when they follow the player's
 * mode. The player's command list shows the order of device operations, and the arming record is
 * shared with the rules, so tests both set it and watch it being cleared.
 */
#include "core/receiver_state.h"
#include "platform/wave_window_rules.h"
#include "support/fake_clock.h"
#include "support/scripted_player.h"
#include "support/test_stores.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "support/qt_print.h"

namespace {
// Emits the timeout by name, since QTimer's signal is private to Qt. The direct connection runs
// the slots before this returns, so the next assertion sees their effect without an event loop.
void Fire(QTimer& timer) { QMetaObject::invokeMethod(&timer, "timeout", Qt::DirectConnection); }

struct WaveRules : ::testing::Test {
    WaveRules() : rules(ctx.cfg, ctx.start.rx, ctx.arming, ctx.programFolder, player, clock) {
        // Folder and frequency are set after rules has been constructed, yet the file names
        // expected below contain both. The rules must therefore refer to ctx and read it when a
        // recording starts, not copy it on construction.
        ctx.programFolder = dir.path();
        ctx.start.rx.CurFreqMHz = 9.58;  // the receiver the window records
        // The dialog is asynchronous: the request is logged and its continuation kept, so a test
        // can do other things while the dialog is still open.
        rules.AskFile = [this](const FileRequest& r, std::function<void(const QString&)> next) {
            asked.push_back(r);
            pending = std::move(next);
        };
        rules.ShowCause = [this](const QString& c) { causes << c; };
        rules.CloseWindow = [this] { ++closed; };
    }
    // Needs a request outstanding, because calling an empty std::function throws. The continuation
    // is moved out and pending cleared before the call, so a new request made from inside it is
    // not overwritten.
    void Answer(const QString& name) {
        auto next = std::move(pending);
        pending = nullptr;
        next(name);
    }
    QTemporaryDir dir;
    TestStores ctx;
    FakeClock clock{QDateTime(QDate(2000, 6, 22), QTime(20, 14, 10))};
    ScriptedPlayer player;
    WaveWindowRules rules;
    std::vector<FileRequest> asked;
    std::function<void(const QString&)> pending;
    QStringList causes;
    int closed = 0;
};

TEST_F(WaveRules, RecordProposesTheDefaultNameAndRecordsUnderTheChosenOne) {
    // 9.58 MHz becomes 9580 kHz, followed by month, day and two-digit year, then the time: 22 June
    // 2000 at 20:14:10 gives 062200 and 201410.
    EXPECT_EQ(DefaultWaveName(9.58, clock.now), "9580_062200_201410");
    // Both 16-bit halves are 65535, so left and right start at full level.
    rules.Load(0xFFFFFFFF);
    rules.Record();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_TRUE(asked[0].save);
    EXPECT_EQ(asked[0].title, "Save Audio to A Wave File!");
    EXPECT_EQ(asked[0].fileName, "9580_062200_201410");
    EXPECT_EQ(asked[0].defaultExt, "wav");
    // Record and Play are already disabled while the dialog is open, before any name has been
    // chosen.
    EXPECT_FALSE(rules.ButtonEnabled[WaveWindowRules::RecordButton]);
    EXPECT_FALSE(rules.ButtonEnabled[WaveWindowRules::PlayButton]);

    const QString path = dir.filePath("night.wav");
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    Answer(path);
    EXPECT_FALSE(QFile::exists(path));  // the old file of that name is gone before recording
    EXPECT_EQ(player.file, path);
    EXPECT_EQ(player.commands, QStringList({"Open", "Close", "Close", "Open", "Record"}));
    player.Tick();
    EXPECT_EQ(rules.Lamp, WaveColour::Red);
    EXPECT_FALSE(rules.Progress);

    rules.Stop();
    // The first five commands were checked above, so mid(5) leaves just what Stop added.
    EXPECT_EQ(player.commands.mid(5), QStringList({"Stop", "Save"}));
    EXPECT_FALSE(rules.Recording);
    player.Tick();
    EXPECT_EQ(rules.Lamp, WaveColour::Grey);
}

TEST_F(WaveRules, ACancelledDialogStartsNothing) {
    rules.Load(0xFFFFFFFF);
    rules.Record();
    // The bare wildcard is how a cancelled dialog reports itself; it must not be taken for a file
    // name.
    Answer("*.wav");
    EXPECT_FALSE(rules.Recording);
    EXPECT_FALSE(player.commands.contains("Record"));
    rules.Play();
    EXPECT_EQ(asked.back().title, "Open WAVE File");
    EXPECT_EQ(asked.back().fileName, "*.wav");
    Answer("*.wav");
    EXPECT_FALSE(player.commands.contains("Play"));
    EXPECT_FALSE(rules.ButtonEnabled[WaveWindowRules::PlayButton]);  // until Stop
    rules.Stop();
    EXPECT_TRUE(rules.ButtonEnabled[WaveWindowRules::PlayButton]);
}

TEST_F(WaveRules, LampProgressAndElapsedTimeFollowTheMode) {
    rules.Load(0xFFFFFFFF);
    rules.Play();
    Answer(dir.filePath("a.wav"));
    // Length and position are set before the tick that reads them: 1000 of 4000 gives 0.25.
    player.length = 4000;
    player.position = 1000;
    player.Tick();
    EXPECT_EQ(rules.Lamp, WaveColour::Green);
    ASSERT_TRUE(rules.Progress);
    EXPECT_DOUBLE_EQ(*rules.Progress, 0.25);
    EXPECT_EQ(rules.TimeText, (std::array<QString, 3>{"00", "00", "01"}));
    rules.Pause();
    player.Tick();
    EXPECT_EQ(rules.Lamp, WaveColour::Blue);
    EXPECT_EQ(rules.WaveSeconds, 1);  // paused time is not counted
    player.mode = WaveMode::Playing;
    // One second has been counted, so 59 more make 60, shown as 00:01:00. Another 3600 make 3660,
    // shown as 01:01:00, which exercises both carries.
    for (int i = 0; i < 59; ++i) player.Tick();
    EXPECT_EQ(rules.TimeText, (std::array<QString, 3>{"00", "01", "00"}));
    for (int i = 0; i < 3600; ++i) player.Tick();
    EXPECT_EQ(rules.TimeText, (std::array<QString, 3>{"01", "01", "00"}));
    player.mode = WaveMode::Stopped;
    player.Tick();
    EXPECT_EQ(rules.Lamp, WaveColour::Grey);
    EXPECT_FALSE(rules.Progress);
    EXPECT_EQ(rules.ButtonEnabled, (std::array<bool, 4>{true, true, true, true}));
    // A mode outside the named ones used above must also leave the lamp grey.
    player.mode = 530;
    player.Tick();
    EXPECT_EQ(rules.Lamp, WaveColour::Grey);
}

TEST_F(WaveRules, TimedRecordingStopsAtTheSixtyFirstUpdateAndClosesAfterTheWait) {
    // Arming has to precede Load, which then starts recording at once under the default name and
    // asks for no file.
    ctx.arming.AutoRecordPending = true;
    ctx.arming.AutoRecordSeconds = 60;
    rules.Load(0xFFFFFFFF);
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(rules.RecordFile, QDir(dir.path()).filePath("9580_062200_201410.wav"));
    EXPECT_EQ(player.mode, WaveMode::Recording);
    // The limit must be exceeded, not just reached: after 60 updates the count equals the 60
    // seconds asked for and recording goes on; the next update stops it.
    for (int i = 0; i < 60; ++i) player.Tick();
    EXPECT_EQ(player.mode, WaveMode::Recording);
    player.Tick();
    EXPECT_EQ(player.commands.mid(player.commands.size() - 2), QStringList({"Stop", "Save"}));
    EXPECT_FALSE(ctx.arming.AutoRecordPending);
    EXPECT_EQ(ctx.arming.AutoRecordSeconds, 0);
    EXPECT_TRUE(rules.ButtonEnabled[WaveWindowRules::RecordButton]);
    // The wait is a timer: the window keeps answering and is closed only when it fires.
    ASSERT_TRUE(rules.CloseTimer().isActive());
    EXPECT_EQ(rules.CloseTimer().interval(), 10000);
    // An update during the ten-second wait must not close the window early.
    player.Tick();
    EXPECT_EQ(closed, 0);
    Fire(rules.CloseTimer());
    EXPECT_EQ(closed, 1);
}

TEST_F(WaveRules, ATimedRecordingStoppedByHandDoesNotCutTheNextOneShort) {
    ctx.arming.AutoRecordPending = true;
    ctx.arming.AutoRecordSeconds = 5;
    rules.Load(0xFFFFFFFF);
    player.Tick();
    rules.Stop();
    rules.Record();
    Answer(dir.filePath("manual.wav"));
    // Thirty updates go far past the five-second limit of the stopped recording, so a limit left
    // armed would end this one and start the close timer.
    for (int i = 0; i < 30; ++i) player.Tick();
    EXPECT_EQ(player.mode, WaveMode::Recording);
    EXPECT_FALSE(rules.CloseTimer().isActive());
}

TEST_F(WaveRules, ATimedRecordingDueWhileBusySavesWhatRunsThenRecords) {
    rules.Load(0xFFFFFFFF);
    rules.Record();
    Answer(dir.filePath("manual.wav"));
    player.Tick();
    // Drops the commands of the manual recording's start, so the list below is the takeover alone:
    // the running file is stopped and saved before the device is reopened.
    player.commands.clear();

    ctx.arming.AutoRecordPending = true;
    ctx.arming.AutoRecordSeconds = 2;
    rules.TimedRecordingDue();
    EXPECT_EQ(player.commands, QStringList({"Stop", "Save", "Close", "Close", "Open", "Record"}));
    EXPECT_EQ(player.file, QDir(dir.path()).filePath("9580_062200_201410.wav"));
    // The manual recording had counted one second; the timed one must start from zero or it would
    // end early. With a limit of 2, the third update stops it.
    EXPECT_EQ(rules.WaveSeconds, 0);
    for (int i = 0; i < 3; ++i) player.Tick();
    EXPECT_FALSE(ctx.arming.AutoRecordPending);
    EXPECT_TRUE(rules.CloseTimer().isActive());
}

TEST_F(WaveRules, AnOpenSaveDialogCannotOverrideATimedRecording) {
    rules.Load(0xFFFFFFFF);
    rules.Record();
    ctx.arming.AutoRecordPending = true;
    ctx.arming.AutoRecordSeconds = 60;
    rules.TimedRecordingDue();
    // The timed recording began while the save dialog was open. The late answer must neither
    // switch the file nor disarm the timer.
    const QString timed = player.file;
    Answer(dir.filePath("late.wav"));
    EXPECT_EQ(player.file, timed);
    EXPECT_TRUE(ctx.arming.AutoRecordPending);
}

TEST_F(WaveRules, ARecordingThatCannotStartSaysWhyAndNeverShowsRed) {
    // Set before Load, so the armed recording fails at its start. The arming must be cleared too,
    // and all four buttons come back.
    player.recordError = "No sound input device is available.";
    ctx.arming.AutoRecordPending = true;
    ctx.arming.AutoRecordSeconds = 60;
    rules.Load(0xFFFFFFFF);
    EXPECT_EQ(causes, QStringList({"No sound input device is available."}));
    EXPECT_FALSE(rules.Recording);
    EXPECT_FALSE(ctx.arming.AutoRecordPending);
    player.Tick();
    EXPECT_EQ(rules.Lamp, WaveColour::Grey);
    EXPECT_EQ(rules.WaveSeconds, 0);
    EXPECT_EQ(rules.ButtonEnabled, (std::array<bool, 4>{true, true, true, true}));

    // And one that breaks off while running.
    player.recordError.clear();
    rules.Record();
    Answer(dir.filePath("x.wav"));
    // The player has already stopped by the time it reports the failure, so the mode is changed
    // first.
    player.mode = WaveMode::Stopped;
    player.Failed("Cannot write x.wav: No space left on device");
    EXPECT_EQ(causes.size(), 2);
    EXPECT_FALSE(rules.Recording);

    // And one whose end cannot be written is not taken as saved.
    rules.Record();
    Answer(dir.filePath("z.wav"));
    // Set after the recording has started, so that the failure comes from the save that Stop
    // makes.
    player.saveError = "Cannot write z.wav: No space left on device";
    rules.Stop();
    EXPECT_EQ(causes.back(), player.saveError);
}

TEST_F(WaveRules, LevelsLoadFromTheVolumeAndTrackTogether) {
    // The low word is the left channel and the high word the right: 65535 gives slider 100 and
    // 32768 gives 50.
    rules.Load(32768u << 16 | 65535u);
    EXPECT_EQ(rules.Slider, (std::array<int, 2>{100, 50}));
    EXPECT_EQ(player.left, 65535);
    EXPECT_EQ(player.right, 32768);

    ctx.cfg.OkToTrack = true;
    // With tracking on, moving the left slider carries the right one along. Half of 65535 is
    // 32767.5, which rounds up to 32768.
    rules.LevelChanged(0, 50, true);
    EXPECT_EQ(rules.LeftLevel, 32768);
    EXPECT_EQ(rules.RightLevel, 32768);
    EXPECT_EQ(rules.Slider, (std::array<int, 2>{50, 50}));
    EXPECT_EQ(player.left, 32768);
    EXPECT_EQ(player.right, 32768);
    EXPECT_EQ(rules.OutputVolume(), 32768u << 16 | 32768u);

    rules.SetTrack(false);
    EXPECT_FALSE(ctx.cfg.OkToTrack);
    rules.LevelChanged(0, 100, true);
    EXPECT_EQ(rules.LeftLevel, 65535);
    EXPECT_EQ(rules.RightLevel, 32768);
    EXPECT_EQ(rules.Slider, (std::array<int, 2>{100, 50}));
    // Slider positions must survive conversion to a level and back, or a slider would shift when
    // its level is shown again.
    for (int v : {0, 1, 99, 100}) EXPECT_EQ(LevelToSlider(SliderToLevel(v)), v);
}

TEST_F(WaveRules, ClosingTheWindowSavesARunningRecording) {
    rules.Load(0xFFFFFFFF);
    rules.Record();
    Answer(dir.filePath("y.wav"));
    player.commands.clear();
    rules.Unload();
    // Saving has to come before Close, or the running recording would be lost with the device.
    EXPECT_EQ(player.commands, QStringList({"Stop", "Save", "Close"}));
}

TEST(WaveScaleLayout, TicksAndLabelsUnderTheBar) {
    // The quarters of 137 are cut to whole pixels: 10 + 34.25 gives 44 and 10 + 68.5 gives 78.
    // Middle labels start 5 pixels left of their ticks and the last one 17, while the first stays
    // at the bar's edge.
    const WaveScale s = ProgressScale(10, 40, 137);
    EXPECT_EQ(s.tickX, (std::array<int, 5>{10, 44, 78, 112, 147}));
    EXPECT_EQ(s.tickTop, 42);
    EXPECT_EQ(s.tickBottom, 49);
    EXPECT_EQ(s.labelX, (std::array<int, 5>{10, 39, 73, 107, 130}));
    EXPECT_EQ(s.labelY, 50);
    EXPECT_EQ(s.labels[4], "100%");
}
}  // namespace
