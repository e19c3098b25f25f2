/*
 * Drives the main window's menu bar through real actions and key events, then checks the effects
 * in the settings, the fake port and the recorded dialogs. Each test builds on a window loaded by
 * the fixture, with the start-up traffic already taken off the port. Menu items are triggered
 * directly, so a test sees the setting, the check marks and any question asked as soon as the
 * trigger returns. Work that waits on a timer or on the link needs the clock or the event loop to
 * run first.
 */
#include "ui/corlan_fixture.h"

#include "controls/tuning_controls.h"
#include "ui/main/tuning_wiring.h"
#include "ui/secondary_windows.h"

#include "ui/main/corlan_menus.h"
#include "ui/main/memory_panel.h"
#include "ui/main/mode_agc_panel.h"
#include "ui/widgets/panel_button.h"
#include "ui/widgets_test_support.h"

#include <QAction>
#include <QApplication>
#include <QTest>
#include <QMenu>
#include <QMenuBar>

namespace {

struct Menus : CorlanFixture {
    void SetUp() override {
        Load();
        // Throws away what loading sent, so that a later TakeWritten shows only what the test
        // itself caused.
        port.TakeWritten();
    }
    CorlanMenus& M() { return Window().Menus(); }
};

TEST_F(Menus, BarHoldsExitFileVfoWindowsOptionsThenHistoryInOrder) {
    const QList<QAction*> bar = Window().menuBar()->actions();
    // Fatal on a wrong count, because the lines below index up to bar[6].
    ASSERT_EQ(bar.size(), 7);
    EXPECT_EQ(bar[0]->text(), "E&xit");
    EXPECT_EQ(bar[0]->menu(), nullptr);  // a command, not a menu
    EXPECT_EQ(bar[1]->text(), "&File");
    EXPECT_EQ(bar[2]->text(), "&VFO");
    EXPECT_EQ(bar[3]->text(), "&Windows");
    EXPECT_EQ(bar[4]->text(), "&Options");
    EXPECT_EQ(bar[5]->text(), "Hi&story");
    EXPECT_EQ(bar[6]->text(), "&Help");
    QStringList entries;
    for (QAction* a : M().OptionsMenu()->actions()) entries << a->text();
    EXPECT_EQ(entries,
              (QStringList{"Clear All Memory Button Banks", "Clear Current Bank", "Keep Alive on Exit", "Show ToolTips",
                           "Frequency File Details", "Display Format", "Frequency OffSets", "Snap in Slide Rule Tune",
                           "Software Options", "Select Port", "Network Control (off)", "Scan", "Audio Spectrum"}));
}

// Alt alone, or the Menu key, puts the keyboard on the menus; the panel's keys stay its own.
TEST_F(Menus, AltAloneAndTheMenuKeyReachTheMenus) {
    QMenuBar* bar = Window().menuBar();
    Window().show();
    QApplication::setActiveWindow(&Window());
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Window()));
    EXPECT_EQ(bar->activeAction(), nullptr);
    QTest::keyPress(&Window(), Qt::Key_Alt, Qt::AltModifier);
    QTest::keyRelease(&Window(), Qt::Key_Alt);
    EXPECT_NE(bar->activeAction(), nullptr) << "Alt let go alone highlights the menu bar";
    // Takes off the highlight Alt left, so that the check after the Menu key cannot pass on it.
    QTest::keyClick(bar, Qt::Key_Escape);
    QTest::keyClick(bar, Qt::Key_Escape);

    QTest::keyClick(&Window(), Qt::Key_Menu);
    ASSERT_NE(bar->activeAction(), nullptr);
    EXPECT_NE(bar->activeAction()->menu(), nullptr) << "the first menu, not the Exit item";
    if (QMenu* open = bar->activeAction()->menu()) open->close();
    EXPECT_TRUE(port.TakeWritten().isEmpty()) << "nothing tuned";
}

TEST_F(Menus, KeepAliveSwitchesFromEitherItem) {
    ASSERT_FALSE(ctx.cfg.KeepAlive);
    ASSERT_TRUE(M().KeepAliveItem(1)->isChecked());
    // The item already checked still flips the setting, so it toggles instead of choosing its own
    // value: false to true here, and back to false on the second trigger.
    M().KeepAliveItem(1)->trigger();  // "No" while "No" is checked
    EXPECT_TRUE(ctx.cfg.KeepAlive);
    EXPECT_TRUE(M().KeepAliveItem(2)->isChecked());
    EXPECT_FALSE(M().KeepAliveItem(1)->isChecked());
    M().KeepAliveItem(1)->trigger();
    EXPECT_FALSE(ctx.cfg.KeepAlive);
    EXPECT_TRUE(M().KeepAliveItem(1)->isChecked());
}

TEST_F(Menus, ToolTipModesSetBothSettings) {
    ctx.buttons[1] = {"9.58,AM,4800,2,5000,0,0,0", "Radio Havana"};
    PanelButton* memory = Window().Memory().MemProg(1);
    PanelButton* mode = Window().ModeAgc().ModeButton(1);
    struct Case {
        int item;
        bool all;
        bool buttons;
    };
    // The middle case turns both tips off after button tips were on, so the memory button must
    // lose a text it already had, and the last case must bring it back.
    for (const Case c : {Case{2, false, true}, Case{1, false, false}, Case{3, true, true}}) {
        SCOPED_TRACE(c.item);
        M().TipsItem(c.item)->trigger();
        EXPECT_EQ(ctx.cfg.ToolTips, c.all);
        EXPECT_EQ(ctx.cfg.ButtonTips, c.buttons);
        for (int i = 1; i <= 3; ++i) EXPECT_EQ(M().TipsItem(i)->isChecked(), i == c.item) << i;
        // The tip text is refreshed by a mouse move over the button, so each change of mode needs
        // a new move before toolTip is read.
        SendMouse(memory, QEvent::MouseMove, Qt::NoButton, QPoint(3, 3));
        SendMouse(mode, QEvent::MouseMove, Qt::NoButton, QPoint(3, 3));
        EXPECT_EQ(memory->toolTip(), c.buttons ? " Radio Havana " : "");
        EXPECT_EQ(mode->toolTip(), c.all ? " AM Mode " : "");
    }
}

TEST_F(Menus, SelectPortAsksAndReopensOnlyOnYes) {
    ASSERT_TRUE(M().ComItem(1)->isChecked());
    const int opens = port.openCount;
    // Queued before the trigger, since the question is asked and answered inside it.
    dialogs.answers = {OperatorDialogs::Answer::No};
    M().ComItem(3)->trigger();
    // "No" only skips the reopening: the port number and the check mark have already moved to 3.
    EXPECT_EQ(radio.Link().State().PortNumber, 3);
    for (int k = 1; k <= 4; ++k) EXPECT_EQ(M().ComItem(k)->isChecked(), k == 3) << k;
    ASSERT_EQ(dialogs.asked.size(), 1);
    EXPECT_EQ(dialogs.asked[0].text, "Are you sure you want to change Ports?");
    EXPECT_EQ(dialogs.asked[0].title, "Change Serial Port");
    EXPECT_EQ(dialogs.asked[0].buttons, OperatorDialogs::Buttons::YesNo);
    EXPECT_EQ(port.openCount, opens);

    dialogs.answers = {OperatorDialogs::Answer::Yes};
    M().ComItem(2)->trigger();
    EXPECT_EQ(port.openCount, opens + 1);
    // Items count from 1 and the device list from 0, so item 2 opens PortDevice[1].
    EXPECT_EQ(port.openedDevice, ctx.cfg.PortDevice[1]);
    // The second message follows the reopened link's pause.
    EXPECT_EQ(dialogs.asked.size(), 2);
    // The test clock has to be moved on by hand; the wait then runs the event loop until the
    // message arrives.
    clock.Advance(1000);
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialogs.asked.size() == 3; }, 3000));
    EXPECT_EQ(dialogs.asked[2].text, "Exit the Program and Restart it!");
    EXPECT_EQ(dialogs.asked[2].title, "Port Changed!");
    EXPECT_EQ(dialogs.asked[2].buttons, OperatorDialogs::Buttons::OkCancel);
}

TEST_F(Menus, ExitAndClosingRunTheShutdownOnce) {
    int exits = 0;
    // A counter stands in for the shutdown, so the link stays up until the test marks it closed
    // down.
    Window().onExit = [&] { ++exits; };
    Window().move(30, 40);
    M().ExitAction()->trigger();
    EXPECT_EQ(exits, 1);
    // The position is kept in twips: at 15 twips a pixel, 30 pixels are stored as 450.
    EXPECT_DOUBLE_EQ(ctx.cfg.FormLeft, 30 * Window().TwipsPerPixelX());
    EXPECT_FALSE(Window().close());  // still running: the shutdown closes it when done
    EXPECT_EQ(exits, 2);             // Shutdown::Run itself refuses a second start
    radio.Link().MarkClosedDown();
    EXPECT_TRUE(Window().close());
    EXPECT_EQ(exits, 2);
}

// What the end stops first: a button sweep (the repeat's timer would go on tuning after the
// off commands), a knob sweep and a held button's repeat, and the other windows.
TEST_F(Menus, StopForExitLeavesNothingThatTunesOnItsOwn) {
    TuningControls& controls = Window().Wiring().Controls();
    controls.SweepPressed(2, Qt::LeftButton);
    ASSERT_TRUE(Window().Repeat().RepeatTimer().isActive());
    Window().Windows().Show(QStringLiteral("BScope"));
    ASSERT_TRUE(Window().Windows().IsShown(QStringLiteral("BScope")));
    Window().StopForExit();
    EXPECT_FALSE(Window().Repeat().RepeatTimer().isActive());
    EXPECT_FALSE(Window().Repeat().DelayTimer().isActive());
    EXPECT_FALSE(controls.SweepActive());
    EXPECT_FALSE(Window().Windows().IsShown(QStringLiteral("BScope")));

    // A knob sweep is started apart from the button sweep, so this second stop has to end it by
    // itself.
    controls.KnobSweepPressed(1);
    ASSERT_TRUE(controls.KnobSweeping());
    Window().StopForExit();
    EXPECT_FALSE(controls.KnobSweeping());
}

}  // namespace
