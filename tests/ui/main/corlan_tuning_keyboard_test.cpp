// The keyboard through real key events: the main window sees them before its controls do.
#include "ui/corlan_tuning_fixture.h"

#include "ui/main/filter_step_panel.h"
#include "ui/main/memory_panel.h"
#include "ui/main/mode_agc_panel.h"
#include "ui/main/tuning_wiring.h"
#include "ui/widgets/frame_group.h"
#include "ui/widgets/notice_label.h"
#include "ui/widgets/panel_button.h"

#include <QLineEdit>
#include <QListWidget>

namespace {

using Keyboard = TuningWindow;

TEST_F(Keyboard, TypedKilohertzTuneTheReceiverAndNeverReachTheFocusedList) {
    QStringList history;
    radio.StorToFifo = [&](const QString& s) { history << s; };
    // The step list would take typed digits as a search and change the step.
    QListWidget* steps = Window().FilterStep().StepList();
    steps->setFocus();
    const int row = steps->currentRow();

    QTest::keyClicks(steps, "9580");
    EXPECT_EQ(Row(false), "9580????");  // the rest show the entry placeholder
    EXPECT_EQ(Window().Display().FreqEntry()->text(), "9580");
    EXPECT_TRUE(Tunes().isEmpty());

    QTest::keyClick(steps, Qt::Key_K, Qt::NoModifier);
    EXPECT_EQ(Tunes(), QList<long long>{9578750});
    EXPECT_EQ(Row(false), "_9580000");
    EXPECT_EQ(steps->currentRow(), row);
    EXPECT_EQ(radio.State().CurStepHz, 100);
    EXPECT_EQ(history, QStringList{"9.58,AM,4800,2,100,0,0,0"});

    // Plus and minus step by the step, Escape leaves an entry with the frequency unchanged.
    QTest::keyClick(steps, Qt::Key_Plus, Qt::NoModifier, '+');
    EXPECT_EQ(Tunes(), QList<long long>{9578850});
    QTest::keyClicks(steps, "12");
    QTest::keyClick(steps, Qt::Key_Escape);
    EXPECT_EQ(Row(false), "_9580100");
    EXPECT_FALSE(Window().Wiring().Keyboard().EntryMode());
}

TEST_F(Keyboard, AKeyIgnoredByAControlIsTakenOnceAndTheNextKeyAboveItStillCounts) {
    // The mode frame ignores keys, so each one travels on to its parents after the filter saw it.
    QWidget* child = Window().ModeAgc().findChild<FrameGroup*>();
    ASSERT_NE(child, nullptr);
    QTest::keyClicks(child, "95");
    EXPECT_EQ(Window().Display().FreqEntry()->text(), "95");
    // Further keys to the window itself, as when the focus has moved up to it.
    QTest::qWait(1);
    QTest::keyClicks(&Window(), "80");
    EXPECT_EQ(Window().Display().FreqEntry()->text(), "9580");
}

TEST_F(Keyboard, FunctionKeysRecallTheBanksButtonsAndChangeBanks) {
    ctx.buttons[19].VfoString = "7.1,AM,4800,2,100,0,0,0";
    struct Case {
        int fromBank;
        Qt::Key key;
        const char* frame;
        int button;
        const char* caption;
    };
    for (const Case c :
         {Case{0, Qt::Key_F10, "Mem Bank  2", 1, "Freq 9"}, Case{0, Qt::Key_F9, "Mem Bank  8", 8, "Freq 64"},
          Case{7, Qt::Key_F10, "Mem Bank  1", 1, "Freq 1"}, Case{3, Qt::Key_F9, "Mem Bank  3", 3, "07.100000"}}) {
        SCOPED_TRACE(c.frame);
        ctx.cfg.BankNumber = static_cast<int16_t>(c.fromBank);
        QTest::keyClick(&Window(), c.key);
        EXPECT_EQ(Window().Memory().BankFrame()->Caption(), c.frame);
        EXPECT_EQ(Window().Memory().MemProg(c.button)->text(), c.caption);
    }

    // F3 in bank 2 (the third) applies memory 19 and marks its button.
    port.TakeWritten();
    QTest::keyClick(&Window(), Qt::Key_F3);
    EXPECT_EQ(radio.State().CurFreqMHz, 7.1);
    EXPECT_TRUE(Tunes().contains(7098750));
    for (int n = 1; n <= 8; ++n)
        EXPECT_EQ(Window().Memory().MemProg(n)->TextColor(), n == 3 ? QColor(Qt::red) : QColor(Qt::black)) << n;
}

// Up and Down step by the step, PageUp and PageDown by ten, unless a list or a box has the
// keyboard: there they are its own.
TEST_F(Keyboard, ArrowAndPageKeysStepTheFrequencyWhenNoListHasTheFocus) {
    TuneTo(7.1);
    Window().activateWindow();
    Window().setFocus();
    const struct {
        Qt::Key key;
        long long hz;  // on the wire, 1250 Hz below the frequency in AM
    } keys[] = {{Qt::Key_Up, 7098850}, {Qt::Key_PageUp, 7099850}, {Qt::Key_Down, 7099750}, {Qt::Key_PageDown, 7098750}};
    for (const auto& k : keys) {
        QTest::keyClick(&Window(), k.key);
        EXPECT_EQ(Tunes(), QList<long long>{k.hz}) << k.key;
    }
    EXPECT_TRUE(radio.State().VfoStrings[0].startsWith(u"7.1,"));

    QListWidget* steps = Window().FilterStep().StepList();
    steps->setFocus();
    const int row = steps->currentRow();
    QTest::keyClick(steps, Qt::Key_Down);
    EXPECT_EQ(steps->currentRow(), row + 1) << "the list moves";
    EXPECT_EQ(radio.State().CurFreqMHz, 7.1);
}

// An entry out of range beeps, says why on the display for a moment and sends nothing: the
// digits come back to the frequency the receiver is still on.
TEST_F(Keyboard, AnOutOfRangeEntryBeepsSaysWhyAndSendsNothing) {
    TuneTo(7.1);
    Window().setFocus();
    const int beeps = dialogs.beeps;
    QTest::keyClicks(&Window(), "35m");
    EXPECT_TRUE(Tunes().isEmpty());
    EXPECT_EQ(dialogs.beeps, beeps + 1);
    NoticeLabel* notice = Window().Wiring().Notice();
    EXPECT_TRUE(notice->isVisible());
    EXPECT_EQ(notice->text(), "35 MHz is out of range (0.005 to 30 MHz)");
    EXPECT_EQ(Row(false), "_7100000");
    EXPECT_FALSE(Window().Wiring().Keyboard().EntryMode());
    QTRY_VERIFY_WITH_TIMEOUT(!notice->isVisible(), NoticeLabel::kShowMs + 5000);

    // Enter in kHz format, the same.
    ctx.cfg.KHZ = true;
    QTest::keyClicks(&Window(), "45000");
    QTest::keyClick(&Window(), Qt::Key_Return);
    EXPECT_TRUE(Tunes().isEmpty());
    EXPECT_EQ(notice->text(), "45000 kHz is out of range (5 to 30000 kHz)");
}

}  // namespace
