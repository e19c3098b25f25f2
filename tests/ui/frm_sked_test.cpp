/*
 * Drives the schedule window through its controls and checks what lands in ctx.schedule,
 * ctx.arming and the callbacks. The fixture sets the context and the callbacks first and calls
 * Load last. Accepting a time fills the selected slot and arms the schedule; deleting the only
 * entry disarms it.
 */
#include "core/receiver_state.h"
#include "ui/frm_sked.h"
#include "support/fake_clock.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "support/qt_print.h"

namespace {
struct SkedWindow : ::testing::Test {
    SkedWindow() {
        ctx.ProgramFolder = dir.path();
        ctx.cfg.KHZ = true;
        window.BuildVfoString = [] { return QStringLiteral("9.58,AM,4800,2,100,0,0,0"); };
        window.ShowMessage = [this](const QString& t) { messages << t; };
        window.ShowSkedLabel = [this](const QString& t) { label = t; };
        window.Load();
    }
    QTemporaryDir dir;
    // Members are built in declaration order, so ctx and clock must stay above window, whose
    // initialiser uses them.
    Context ctx;
    FakeClock clock{QDateTime(QDate(2000, 6, 20), QTime(8, 0, 0))};
    FrmSked window{ctx, clock};
    QStringList messages;
    QString label;
};

TEST_F(SkedWindow, EnterAcceptsTheTypedTimeAndMovesToTheNextSlot) {
    EXPECT_TRUE(ctx.arming.SkedFormOpen);
    EXPECT_TRUE(ctx.flags.TypingElsewhere);
    window.TimeText()->setText("6/22/2000 2:30 pm");
    window.ZuluCheck()->setChecked(true);
    QTest::keyClick(window.TimeText(), Qt::Key_Return);
    EXPECT_TRUE(messages.isEmpty());
    // The selector has already moved on to 2, so the accepted entry is read from slot 1.
    EXPECT_EQ(window.SkedSelect()->value(), 2);
    EXPECT_EQ(ctx.schedule[1].StartText, "6/22/2000 2:30 PM");
    EXPECT_FALSE(ctx.schedule[1].IsUTC);
    EXPECT_TRUE(ctx.arming.ScheduleArmed);

    window.TimeText()->setText("someday");
    QTest::keyClick(window.TimeText(), Qt::Key_Return);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0], NoDateMessage());
}

TEST_F(SkedWindow, RecordLengthAppliesAtOnceAndDeleteOfTheOnlyEntryTurnsTheScheduleOff) {
    window.TimeText()->setText("6/22/2000 10:00");
    window.Accept();
    // Accept moved the selector on; going back to 1 makes the scroll bars edit the stored entry.
    window.SkedSelect()->setValue(1);
    window.RecTimeScroll(1)->setValue(1);
    window.RecTimeScroll(2)->setValue(30);
    // 1 minute and 30 seconds give 1 * 60 + 30 = 90, with no second Accept.
    EXPECT_EQ(ctx.schedule[1].RecordSeconds, 90);
    EXPECT_EQ(window.RecTimeText(1)->text(), "01");
    EXPECT_EQ(window.RecTimeText(2)->text(), "30");
    window.Delete();
    EXPECT_EQ(label, "Schedule is Off ");
    EXPECT_FALSE(ctx.arming.ScheduleArmed);
    EXPECT_EQ(window.RecTimeText(2)->text(), "00");
}
}  // namespace
