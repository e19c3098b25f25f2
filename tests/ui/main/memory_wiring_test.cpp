// The memory buttons, the tag editor and the History menu on the loaded main window, through
// real mouse presses and menu triggers.
#include "ui/corlan_tuning_fixture.h"

#include "ui/aux_window_buttons.h"
#include "ui/keypad/frm_keypad.h"
#include "ui/main/corlan_menus.h"
#include "ui/main/memory_panel.h"
#include "ui/main/memory_wiring.h"
#include "ui/secondary_windows.h"
#include "ui/widgets/frame_group.h"
#include "ui/widgets/panel_button.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>

namespace {

struct Memories : TuningWindow {
    MemoryPanel& Panel() { return Window().Memory(); }
    MemoryWiring& Wiring() { return Window().Memories(); }
    PanelButton* Button(int k) { return Panel().MemProg(k); }
    void RightPress(int k) {
        QTest::mousePress(Button(k), Qt::RightButton);
        QTest::mouseRelease(Button(k), Qt::RightButton);
    }
    // The frame's own area, clear of its buttons.
    void FramePress(Qt::MouseButton b) { QTest::mousePress(Panel().BankFrame(), b, {}, QPoint(3, 3)); }
    QStringList Captions() {
        QStringList c;
        for (int k = 1; k <= 8; ++k) c << Button(k)->text();
        return c;
    }
    // A menu of the menu bar and its items, by the names the operator reads.
    QMenu* Menu(const QString& title) {
        for (QAction* a : Window().menuBar()->actions())
            if (a->text().remove('&') == title) return a->menu();
        ADD_FAILURE() << "no menu " << title.toStdString();
        return nullptr;
    }
    QAction* Item(const QString& text, const QString& menu = QStringLiteral("History")) {
        for (QAction* a : Menu(menu)->actions())
            if (a->text() == text) return a;
        ADD_FAILURE() << "no item " << text.toStdString() << " in " << menu.toStdString();
        return nullptr;
    }
    // The history's entries follow its menu's last separator.
    QList<QAction*> Entries() {
        const QList<QAction*> all = Menu(QStringLiteral("History"))->actions();
        auto last = all.end();
        while (last != all.begin() && !(*(last - 1))->isSeparator()) --last;
        return QList<QAction*>(last, all.end());
    }
    QAction* Entry(int i) { return Entries().at(i); }
    QStringList HistoryCaptions() {
        QStringList c;
        for (QAction* a : Entries()) c << a->text();
        return c;
    }
    void SetFormat(bool khz) { Window().Menus().ChooseDisplayFormat(khz ? 0 : 1); }
    long long LastTune() {
        const QList<long long> t = Tunes();
        return t.isEmpty() ? 0 : t.last();
    }
    bool Red(int k) { return Button(k)->TextColor() == QColor(Qt::red); }
};

TEST_F(Memories, StoredButtonKeepsItsFrequencyAcrossBankChangesAndRecallsIt) {
    SetFormat(true);
    FramePress(Qt::LeftButton);
    FramePress(Qt::LeftButton);
    ASSERT_EQ(Panel().BankFrame()->Caption(), "Mem Bank  3");
    TuneTo(9.58);
    RightPress(3);
    EXPECT_EQ(ctx.buttons[19].VfoString, "9.58,AM,4800,2,100,0,0,0");
    EXPECT_EQ(Button(3)->text(), "9580.000");

    FramePress(Qt::LeftButton);
    EXPECT_EQ(Captions()[2], "Freq 27");
    FramePress(Qt::RightButton);
    EXPECT_EQ(Captions(),
              QStringList({"Freq 17", "Freq 18", "9580.000", "Freq 20", "Freq 21", "Freq 22", "Freq 23", "Freq 24"}));

    // A left click recalls it: red caption, selected, retuned, and entered in the history.
    TuneTo(6);
    QTest::mouseClick(Button(3), Qt::LeftButton);
    EXPECT_TRUE(Red(3));
    EXPECT_EQ(ctx.selectedButton, 3);
    EXPECT_EQ(LastTune(), 9578750);
    EXPECT_EQ(ctx.history.Fifo[ctx.history.FifoIndex], "9.58,AM,4800,2,100,0,0,0");

    // An empty button selects nothing and tunes nothing.
    QTest::mouseClick(Button(4), Qt::LeftButton);
    EXPECT_TRUE(Red(4));
    EXPECT_FALSE(Red(3));
    EXPECT_EQ(ctx.selectedButton, 0);
    EXPECT_TRUE(Tunes().isEmpty());
}

TEST_F(Memories, BankChangesWrapAtBothEnds) {
    struct Case {
        int from;
        const char* how;
        int to;
    };
    for (const Case c : {Case{7, "F10", 0}, Case{0, "F9", 7}, Case{7, "left", 0}, Case{0, "right", 7}}) {
        ctx.cfg.BankNumber = static_cast<int16_t>(c.from);
        ctx.selectedButton = 2;
        const QString how = c.how;
        if (how == "F10") QTest::keyClick(&Window(), Qt::Key_F10);
        if (how == "F9") QTest::keyClick(&Window(), Qt::Key_F9);
        if (how == "left") FramePress(Qt::LeftButton);
        if (how == "right") FramePress(Qt::RightButton);
        EXPECT_EQ(ctx.cfg.BankNumber, c.to) << c.how;
        EXPECT_EQ(Panel().BankFrame()->Caption(), QString("Mem Bank  %1").arg(c.to + 1)) << c.how;
        EXPECT_EQ(Captions().first(), QString("Freq %1").arg(8 * c.to + 1)) << c.how;
        // Only the frame forgets the selection.
        EXPECT_EQ(ctx.selectedButton, how.startsWith("F") ? 2 : 0) << c.how;
    }
}

// The keypad's box taking and leaving the keyboard while the tag editor is open does not hand
// the panel's tuning keys back: the editor still types.
TEST_F(Memories, AnotherFieldLeavingTheKeyboardLeavesTheTagEditorTyping) {
    ctx.buttons[2] = {"9.58,AM,4800,2,100,0,0,0", ""};
    QTest::mouseClick(Button(2), Qt::LeftButton);
    QTest::mouseClick(Panel().EditLabels(), Qt::LeftButton);
    ASSERT_TRUE(Wiring().TagFrame()->isVisible());
    Window().Windows().Show(QString::fromLatin1(AuxWindowButtons::kKeypad));
    auto* pad = Window().Windows().Find<FrmKeypad>(AuxWindowButtons::kKeypad);
    ASSERT_NE(pad, nullptr);
    QApplication::setActiveWindow(pad);
    pad->FreqText()->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(pad->FreqText()->hasFocus());
    pad->close();
    Window().activateWindow();
    Window().setFocus();

    const KeyboardClaims& typing = Window().Shared().Typing();
    EXPECT_TRUE(typing.TypingElsewhere());
    Tunes();
    QApplication::processEvents();  // each key its own: the window takes a key once on its way up
    QTest::keyClick(&Window(), Qt::Key_Up);
    EXPECT_TRUE(Tunes().isEmpty());

    QTest::keyClick(Wiring().BLText(1), Qt::Key_Return);
    ASSERT_FALSE(Wiring().TagFrame()->isVisible());
    EXPECT_FALSE(typing.TypingElsewhere());
    QApplication::processEvents();
    QTest::keyClick(&Window(), Qt::Key_Up);
    EXPECT_EQ(Tunes().size(), 1);
}

TEST_F(Memories, TagEditorTagsTheSelectedButtonAndAStoreDropsTheTag) {
    ctx.cfg.ButtonTips = true;
    // Without a recalled button the editor refuses to open.
    QTest::mouseClick(Panel().EditLabels(), Qt::LeftButton);
    EXPECT_EQ(dialogs.beeps, 1);
    EXPECT_FALSE(Wiring().TagFrame()->isVisible());

    ctx.buttons[2] = {"9.58,AM,4800,2,100,0,0,0", ""};
    QTest::mouseClick(Button(2), Qt::LeftButton);
    QTest::mouseClick(Panel().EditLabels(), Qt::LeftButton);
    ASSERT_TRUE(Wiring().TagFrame()->isVisible());
    EXPECT_TRUE(Window().Shared().Typing().TypingElsewhere());
    EXPECT_EQ(Wiring().BLText(0)->text(), "09.580000");
    // Typed keys go to the box, not to the frequency entry.
    Wiring().BLText(1)->clear();
    Tunes();
    QTest::keyClicks(Wiring().BLText(1), "R 9 Int. 1234567890 1234567890 1234567890");
    QTest::keyClick(Wiring().BLText(1), Qt::Key_Return);
    EXPECT_TRUE(Tunes().isEmpty());
    EXPECT_FALSE(Wiring().TagFrame()->isVisible());
    EXPECT_FALSE(Window().Shared().Typing().TypingElsewhere());
    EXPECT_EQ(ctx.buttons[2].Label, "R 9 Int. 1234567890 1234567890 1");
    QTest::mouseMove(Button(2));
    EXPECT_EQ(Button(2)->toolTip(), " R 9 Int. 1234567890 1234567890 1 ");

    TuneTo(6);
    RightPress(2);
    EXPECT_EQ(ctx.buttons[2].VfoString, "6,AM,4800,2,100,0,0,0");
    EXPECT_EQ(ctx.buttons[2].Label, "");
    QTest::mouseMove(Button(2), QPoint(5, 5));
    EXPECT_EQ(Button(2)->toolTip(), "");
}

TEST_F(Memories, ClearingEmptiesTheBankOrAllBanks) {
    for (int slot : {1, 8, 9, 64}) ctx.buttons[slot] = {"9.58,AM,4800,2,100,0,0,0", "x"};
    ctx.cfg.BankNumber = 0;
    Item("Clear Current Bank", "Options")->trigger();
    EXPECT_TRUE(ctx.buttons[1].VfoString.isEmpty() && ctx.buttons[8].Label.isEmpty());
    EXPECT_EQ(ctx.buttons[9].VfoString, "9.58,AM,4800,2,100,0,0,0");
    EXPECT_EQ(Captions().first(), "Freq 1");
    // Every bank goes only when the operator says so.
    dialogs.answers = {OperatorDialogs::Answer::No};
    Item("Clear All Memory Button Banks", "Options")->trigger();
    ASSERT_EQ(dialogs.asked.size(), 1);
    EXPECT_EQ(dialogs.asked[0].buttons, OperatorDialogs::Buttons::YesNo);
    EXPECT_EQ(ctx.buttons[64].VfoString, "9.58,AM,4800,2,100,0,0,0");
    Item("Clear All Memory Button Banks", "Options")->trigger();  // Yes
    EXPECT_TRUE(ctx.buttons[9].VfoString.isEmpty() && ctx.buttons[64].VfoString.isEmpty());
}

TEST_F(Memories, TagEditorRefusesATagButtonsDatCannotHold) {
    ctx.buttons[2] = {"9.58,AM,4800,2,100,0,0,0", "Old"};
    QTest::mouseClick(Button(2), Qt::LeftButton);
    QTest::mouseClick(Panel().EditLabels(), Qt::LeftButton);
    Wiring().BLText(1)->setText(QString::fromUtf8("Радио €"));
    QTest::keyClick(Wiring().BLText(1), Qt::Key_Return);
    // The refusal is put to the operator, and the stored tag and the open editor stay as they
    // were, so the typed text is not lost.
    ASSERT_EQ(dialogs.asked.size(), 1);
    EXPECT_EQ(ctx.buttons[2].Label, "Old");
    EXPECT_TRUE(Wiring().TagFrame()->isVisible());  // to be mended
    // Accented Latin letters are accepted, so the check is wider than plain ASCII.
    Wiring().BLText(1)->setText(QString::fromUtf8("Rádio Nacional"));
    QTest::keyClick(Wiring().BLText(1), Qt::Key_Return);
    EXPECT_EQ(ctx.buttons[2].Label, QString::fromUtf8("Rádio Nacional"));
    EXPECT_FALSE(Wiring().TagFrame()->isVisible());
}

TEST_F(Memories, HistoryRecallRetunesAndLeavesTheHistoryAsItWas) {
    Item("Clear ALL")->trigger();  // the start-up state went in when it was applied
    for (double f : {5.0, 6.0, 7.0, 9.58, 11.0}) {
        TuneTo(f);
        Item("Add Current")->trigger();
    }
    const auto before = ctx.history.Fifo;
    const QStringList captions = HistoryCaptions();
    Entry(3)->trigger();
    EXPECT_EQ(radio.State().CurFreqMHz, 9.58);
    EXPECT_EQ(LastTune(), 9578750);
    EXPECT_EQ(ctx.history.Fifo, before);
    EXPECT_EQ(ctx.history.FifoIndex, 4);
    EXPECT_EQ(HistoryCaptions(), captions);
    // An empty item does nothing.
    Entry(6)->trigger();
    EXPECT_TRUE(Tunes().isEmpty());

    // "Clear ALL" then one entry: it is the first item.
    Item("Clear ALL")->trigger();
    TuneTo(6);
    Item("Add Current")->trigger();
    EXPECT_EQ(HistoryCaptions().first(), "06.000000 mHz  AM");
    EXPECT_EQ(HistoryCaptions()[1], "");
}

TEST_F(Memories, CaptionsFollowTheDisplayFormat) {
    struct Case {
        bool khz;
        const char* button;
        const char* history;
    };
    for (const Case c : {Case{true, "9580.000", "09580.000 kHz  AM"}, Case{false, "09.580000", "09.580000 mHz  AM"}}) {
        SetFormat(c.khz);
        Item("Clear ALL")->trigger();
        TuneTo(9.58);
        RightPress(1);
        Item("Add Current")->trigger();
        EXPECT_EQ(Button(1)->text(), c.button);
        EXPECT_EQ(HistoryCaptions().first(), c.history);
        // A format change rewrites the bank's captions but not the history's, written as entered.
        SetFormat(!c.khz);
        EXPECT_NE(Button(1)->text(), c.button);
        EXPECT_EQ(HistoryCaptions().first(), c.history);
        SetFormat(c.khz);
        EXPECT_EQ(Button(1)->text(), c.button);
    }
}

TEST_F(Memories, AutoHistoryAndAllowDupesChecks) {
    ctx.cfg.DoAutoHistory = false;
    ctx.cfg.CheckLastOnly = true;
    Wiring().ShowHistoryChecks();
    EXPECT_FALSE(Item("Allow Dupes")->isEnabled());
    EXPECT_FALSE(Item("Allow Dupes")->isChecked());

    Item("Auto History")->trigger();  // on: "Allow Dupes" can be chosen and keeps its check
    EXPECT_TRUE(ctx.cfg.DoAutoHistory);
    EXPECT_TRUE(Item("Allow Dupes")->isEnabled());
    EXPECT_TRUE(Item("Allow Dupes")->isChecked());
    Item("Auto History")->trigger();  // off: "Allow Dupes" off too
    EXPECT_FALSE(ctx.cfg.DoAutoHistory);
    EXPECT_FALSE(ctx.cfg.CheckLastOnly);
    EXPECT_FALSE(Item("Allow Dupes")->isChecked());

    // The heartbeat enters the present state once the trip is passed.
    Item("Auto History")->trigger();
    ctx.cfg.AutoHistoryTrip = 2;
    TuneTo(7);
    for (int i = 0; i < 3; ++i) mainTimer.Tick();
    EXPECT_EQ(ctx.history.Fifo[ctx.history.FifoIndex], "7,AM,4800,2,100,0,0,0");
}

}  // namespace
