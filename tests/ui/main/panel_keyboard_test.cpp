// The panel by the keyboard alone: Tab reaches every control, the focused controls take their
// own keys, and the window's keys keep their meaning elsewhere.
#include "ui/corlan_tuning_fixture.h"

#include "ui/aux_window_buttons.h"
#include "ui/main/audio_panel.h"
#include "ui/main/filter_step_panel.h"
#include "ui/main/help_window.h"
#include "ui/main/memory_panel.h"
#include "ui/main/mode_agc_panel.h"
#include "ui/main/tuning_panel.h"
#include "ui/main/tuning_wiring.h"
#include "ui/secondary_windows.h"
#include "ui/widgets/panel_button.h"
#include "ui/widgets/rotary_knob.h"

#include <QAbstractButton>
#include <QAction>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QTextBrowser>
#include <QtTest/QTest>

#include <set>

namespace {

// QApplication::focusWidget() reports a widget only inside the active window, so SetUp activates
// it before any test asks Focused() or sends a key.
struct PanelKeyboard : TuningWindow {
    void SetUp() override {
        TuningWindow::SetUp();
        QApplication::setActiveWindow(&Window());
    }
    QWidget* Focused() { return QApplication::focusWidget(); }
    // The controls the operator can reach on the panel as it stands.
    QList<QWidget*> Reachable() {
        QList<QWidget*> all;
        // The search begins at the central widget, so the menu bar is left out. Testing the
        // TabFocus bit takes in StrongFocus and WheelFocus but not ClickFocus. Hidden and disabled
        // controls are skipped because Tab passes over them too.
        for (QWidget* w : Window().centralWidget()->findChildren<QWidget*>())
            if ((w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(&Window()) && w->isEnabled()) all << w;
        return all;
    }
};

TEST_F(PanelKeyboard, TabVisitsEveryButtonListKnobAndSliderInReadingOrder) {
    QWidget* start = Window().Tuning().TuneKnob();
    EXPECT_EQ(Focused(), start) << "the keyboard starts on the tuning knob";

    // The knob is recorded before the first Tab and the loop ends when Tab lands on it again, so
    // visited holds one round, starting at index 0. The bound of 200 ends the loop if focus gets
    // caught in a ring that leaves the knob out.
    QList<QWidget*> visited;
    do {
        visited << Focused();
        QTest::keyClick(Focused(), Qt::Key_Tab);
    } while (Focused() != start && visited.size() < 200);
    ASSERT_EQ(Focused(), start) << "one cycle comes back round";

    const QList<QWidget*> all = Reachable();
    // The sets find a control that was missed or one that should not take Tab, but they hide
    // repeats. The size check below catches those: A, B, A has the same set as A, B but is longer.
    EXPECT_EQ(std::set<QWidget*>(visited.begin(), visited.end()), std::set<QWidget*>(all.begin(), all.end()));
    EXPECT_EQ(visited.size(), all.size()) << "each once";
    // A floor, so that two equally short lists cannot agree with each other and pass.
    EXPECT_GE(visited.size(), 50);
    for (QWidget* w :
         {static_cast<QWidget*>(Window().FilterStep().BWList()),
          static_cast<QWidget*>(Window().FilterStep().StepList()), static_cast<QWidget*>(Window().Tuning().TSSpeed()),
          static_cast<QWidget*>(Window().Audio().Knob(2)), static_cast<QWidget*>(Window().Memory().MemProg(8))})
        EXPECT_TRUE(visited.contains(w));

    // Region after region: the tuning frame, then the levels, the window buttons, the memories.
    auto at = [&visited](QWidget* w) { return visited.indexOf(w); };
    EXPECT_LT(at(Window().Tuning().Sweep(2)), at(Window().Tuning().TSSpeed()));
    EXPECT_LT(at(Window().Tuning().TSSpeed()), at(Window().Audio().Knob(2)));
    EXPECT_LT(at(Window().Audio().Knob(2)), at(Window().Audio().Knob(1)));  // squelch, line, speaker
    EXPECT_LT(at(Window().Audio().Knob(1)), at(Window().Audio().Knob(0)));
    EXPECT_LT(at(Window().Audio().Knob(0)), at(Window().Memory().MemProg(1)));
    // The memory buttons must be direct neighbours: a control slipped in between two of them
    // breaks the +1.
    for (int n = 1; n < 8; ++n) EXPECT_EQ(at(Window().Memory().MemProg(n)) + 1, at(Window().Memory().MemProg(n + 1)));
    // Backtab from the first control must wrap to the last one, so the order is a ring in both
    // directions.
    QTest::keyClick(start, Qt::Key_Backtab);
    EXPECT_EQ(Focused(), visited.last());
}

TEST_F(PanelKeyboard, ArrowsTurnTheFocusedLevelKnobOrSpeedAndNeverTune) {
    RotaryKnob* speaker = Window().Audio().Knob(0);
    speaker->setFocus(Qt::TabFocusReason);
    const double before = speaker->Position();
    QTest::keyClick(speaker, Qt::Key_Up);
    EXPECT_GT(speaker->Position(), before);
    port.Drain();
    const QStringList sent = Sent();
    ASSERT_FALSE(sent.isEmpty());
    // The receiver's attenuation word: 63 less the level now stored.
    const int level = static_cast<int>(ctx.cfg.SpeakerVolume);
    EXPECT_GT(level, 32);
    EXPECT_EQ(sent.last(), QStringLiteral("V 00 %1").arg(63 - level, 2, 16, QChar(u'0')).toUpper())
        << sent.join(u'|').toStdString();
    // The window gives the arrows a tuning meaning elsewhere, so an arrow that slipped past the
    // knob would show up here as a tune.
    EXPECT_TRUE(Tunes().isEmpty());

    RotaryKnob* squelch = Window().Audio().Knob(2);
    squelch->setFocus(Qt::TabFocusReason);
    QTest::keyClick(squelch, Qt::Key_PageUp);
    EXPECT_GT(squelch->Position(), 0);
    // The knob's position and the radio's own squelch state must agree, not just the drawing.
    EXPECT_EQ(radio.Audio().State().SquelchKnob, squelch->Position());
    EXPECT_TRUE(Tunes().isEmpty());

    QScrollBar* speed = Window().Tuning().TSSpeed();
    speed->setFocus(Qt::TabFocusReason);
    const int speeds = ctx.cfg.VarSpeeds;
    QTest::keyClick(speed, Qt::Key_Right);
    EXPECT_EQ(ctx.cfg.VarSpeeds, speeds + 1);
    // Left takes back what Right added, so the Up that follows starts from the same speed and must
    // also give one more.
    QTest::keyClick(speed, Qt::Key_Left);
    EXPECT_EQ(ctx.cfg.VarSpeeds, speeds);
    QTest::keyClick(speed, Qt::Key_Up);
    EXPECT_EQ(ctx.cfg.VarSpeeds, speeds + 1);
    port.Drain();
    EXPECT_TRUE(port.TakeWritten().isEmpty()) << "the speed is the knob's, nothing goes to the receiver";
}

TEST_F(PanelKeyboard, SpaceOrEnterPressesTheFocusedButtonWhileTheOtherKeysStayThePanels) {
    TuneTo(7.1);
    PanelButton* lsb = Window().ModeAgc().ModeButton(2);
    lsb->setFocus(Qt::TabFocusReason);
    QTest::keyClick(lsb, Qt::Key_Space);
    EXPECT_EQ(radio.State().CurModeName, "LSB");
    PanelButton* up = Window().Tuning().UpDown(0);
    up->setFocus(Qt::TabFocusReason);
    // Takes away what the mode change wrote, so the count of one tune below belongs to Return
    // alone.
    port.TakeWritten();
    QTest::keyClick(up, Qt::Key_Return);
    EXPECT_DOUBLE_EQ(radio.State().CurFreqMHz, 7.1001) << "one step, as a click";
    EXPECT_EQ(Tunes().size(), 1);

    // Digits, plus and minus on a focused button are the panel's.
    QTest::keyClick(up, Qt::Key_Plus, Qt::NoModifier, '+');
    EXPECT_DOUBLE_EQ(radio.State().CurFreqMHz, 7.1002);
    // The digits gather as an entry and K ends it in kilohertz: 9580 becomes 9.58 MHz.
    QTest::keyClicks(up, "9580");
    QTest::keyClick(up, Qt::Key_K);
    EXPECT_DOUBLE_EQ(radio.State().CurFreqMHz, 9.58);

    // Space stops a running sweep wherever the focus is, and a focused knob leaves it the panel's.
    Window().Wiring().Controls().KnobSweepPressed(1);
    // The focus is still on the up button, so a Space that also pressed it would leave 9.5801
    // instead of 9.58.
    QTest::keyClick(up, Qt::Key_Space);
    EXPECT_FALSE(Window().Wiring().Controls().KnobSweeping());
    EXPECT_DOUBLE_EQ(radio.State().CurFreqMHz, 9.58) << "the sweep stopped, the button not pressed";
    Window().Tuning().TuneKnob()->setFocus(Qt::TabFocusReason);
    port.TakeWritten();
    // No sweep is running now, so Space on the tuning knob has nothing to stop and must not tune.
    QTest::keyClick(Window().Tuning().TuneKnob(), Qt::Key_Space);
    EXPECT_TRUE(Tunes().isEmpty());
}

TEST_F(PanelKeyboard, EveryMenuHasItsOwnLetterAndEveryWindowAnItemAndAShortcut) {
    std::set<QChar> letters;
    for (QAction* a : Window().menuBar()->actions()) {
        const QString text = a->text();
        const qsizetype amp = text.indexOf(u'&');
        // Stops the test on a menu without a mnemonic: indexOf would give -1, and the line below
        // would then take the first letter of the text as its key.
        ASSERT_GE(amp, 0) << text.toStdString();
        // insert().second is false for a letter already in the set. Lower case makes "&File" and
        // "&files" clash, as Alt does not tell them apart.
        EXPECT_TRUE(letters.insert(text.at(amp + 1).toLower()).second) << text.toStdString();
    }

    QMenu* windows = Window().WindowsMenu();
    ASSERT_NE(windows, nullptr);
    QStringList opened;
    std::set<QKeySequence> keys;
    for (QAction* a : windows->actions()) {
        EXPECT_FALSE(a->shortcut().isEmpty()) << a->text().toStdString();
        EXPECT_TRUE(keys.insert(a->shortcut()).second) << a->text().toStdString();
        opened << a->objectName();
    }
    // Both the names and their order are fixed here, so a window added to the menu needs its
    // object name in this list at the same place.
    EXPECT_EQ(opened, (QStringList{"Pad", "Band", "BS", "Sked", "Rec", "Data", "DB", "Mini", "File"}));

    // While the menu bar has the keyboard (after Alt), its arrows walk the menus and tune nothing.
    port.TakeWritten();
    // The frequency is compared exactly rather than as a near double, because no key here may
    // cause even a recalculation.
    const double mhz = radio.State().CurFreqMHz;
    for (Qt::Key key : {Qt::Key_Down, Qt::Key_Up, Qt::Key_PageDown}) QTest::keyClick(Window().menuBar(), key);
    EXPECT_EQ(radio.State().CurFreqMHz, mhz);
    EXPECT_TRUE(Tunes().isEmpty());

    // The item does what the button does.
    windows->actions().at(0)->trigger();
    QWidget* pad = Window().Windows().Find(QString::fromLatin1(AuxWindowButtons::kKeypad));
    ASSERT_NE(pad, nullptr);
    EXPECT_TRUE(pad->isVisible());
}

TEST(HelpWindowKeys, EscapeClosesTheGuide) {
    HelpWindow help;
    help.ShowContents();
    ASSERT_TRUE(help.isVisible());
    // The key goes to the text browser, the child a reader would be scrolling, so Escape has to
    // work from there and not only on the window itself.
    QTest::keyClick(help.Browser(), Qt::Key_Escape);
    EXPECT_FALSE(help.isVisible());
}

}  // namespace
