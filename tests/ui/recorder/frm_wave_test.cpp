/*
 * Runs the wave recording window against a scripted player and a fixed clock, so no sound device
 * and no real waiting are needed. A test prepares the settings or the player, calls window.Load()
 * with the two volume levels packed in one number, and then either reports player events through
 * Tick() and Failed() or works the controls. The results are read from the widgets and from what
 * the player was told.
 */
#include "core/receiver_state.h"
#include "support/fake_clock.h"
#include "support/scripted_player.h"
#include "ui/recorder/frm_wave.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "support/qt_print.h"
#include "support/test_stores.h"

namespace {
// QTimer's timeout is a private signal and cannot be emitted from outside, so it is invoked by
// name. This works whether or not the timer is running.
void Fire(QTimer& timer) { QMetaObject::invokeMethod(&timer, "timeout", Qt::DirectConnection); }

struct WaveWindow : ::testing::Test {
    WaveWindow() {
        ctx.programFolder = dir.path();
        ctx.start.rx.CurFreqMHz = 9.58;
    }
    QTemporaryDir dir;
    TestStores ctx;
    FakeClock clock{QDateTime(QDate(2000, 6, 22), QTime(20, 14, 10))};
    ScriptedPlayer player;
    // Declared last because it is built from the members above; it is also destroyed before them.
    FrmWave window{ctx.cfg, ctx.start.rx, ctx.arming, ctx.programFolder, player, clock};
};

TEST_F(WaveWindow, ATimedRecordingShowsRedStopsByItselfAndClosesAfterTheWait) {
    ctx.arming.AutoRecordPending = true;
    ctx.arming.AutoRecordSeconds = 60;
    window.Load(0xFFFFFFFF);
    window.show();
    EXPECT_TRUE(window.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(window.windowTitle(), "Record/Play Wave Files");
    EXPECT_FALSE(window.Button(WaveWindowRules::RecordButton)->isEnabled());
    EXPECT_FALSE(window.Button(WaveWindowRules::PlayButton)->isEnabled());
    player.Tick();
    EXPECT_EQ(window.LampColour(), QColor(255, 0, 0));
    // With the tick above this makes 61, enough to end a 60-second recording. Record becomes
    // available again, but the window stays until its close timer fires.
    for (int i = 0; i < 60; ++i) player.Tick();
    EXPECT_TRUE(window.Button(WaveWindowRules::RecordButton)->isEnabled());
    EXPECT_TRUE(window.isVisible());
    Fire(window.Rules().CloseTimer());
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(player.commands.back(), "Close");
}

TEST_F(WaveWindow, WithNoInputItSaysSoAtOnceAndRecordStaysGreyed) {
    player.inputProblem = QStringLiteral("No sound input device is available.");
    window.Load(0xFFFFFFFF);
    EXPECT_EQ(window.Cause()->text(), player.inputProblem);
    EXPECT_FALSE(window.Button(WaveWindowRules::RecordButton)->isEnabled());
    EXPECT_TRUE(window.Button(WaveWindowRules::PlayButton)->isEnabled());
    window.Button(WaveWindowRules::StopButton)->click();
    EXPECT_FALSE(window.Button(WaveWindowRules::RecordButton)->isEnabled());
    EXPECT_FALSE(player.commands.contains("Record"));
}

// A recording that meets a full disk: the cause stands whole in the window, none of it cut off.
TEST_F(WaveWindow, AFullDiskIsShownWhole) {
    window.Load(0xFFFFFFFF);
    window.show();
    const QString cause = QStringLiteral("No space left on device: the recording stopped in 9580_062200_201410.wav");
    player.Failed(cause);
    const QLabel* label = window.Cause();
    EXPECT_EQ(label->text(), cause);
    EXPECT_LE(label->heightForWidth(label->width()), label->height());
    // Word wrap breaks only between words, so a long file name could still be cut off at the side
    // although the height is enough.
    for (const QString& word : cause.split(u' '))
        EXPECT_LE(label->fontMetrics().horizontalAdvance(word), label->width()) << word.toStdString();
}

TEST_F(WaveWindow, DraggingOneLevelMovesTheOtherWhenTracking) {
    ctx.cfg.OkToTrack = true;
    // The low half is level 0 and the high half level 1: 65535 shows as 100, and 32768 as 50.
    window.Load(32768u << 16 | 65535u);
    EXPECT_EQ(window.Level(0)->value(), 100);
    EXPECT_EQ(window.Level(1)->value(), 50);
    EXPECT_TRUE(window.Track()->isChecked());
    // The slider must count as held down, because Qt emits sliderMoved only during a drag.
    window.Level(0)->setSliderDown(true);
    window.Level(0)->setSliderPosition(50);
    EXPECT_EQ(window.Level(1)->value(), 50);
    EXPECT_EQ(player.left, 32768);
    EXPECT_EQ(player.right, 32768);
}
}  // namespace
