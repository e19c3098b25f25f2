/*
 * Checks the schedule entry window by itself, with no main window, through the keys, clicks and
 * calls an operator's work comes down to. Each test starts from a freshly loaded window at slot 1
 * of an empty schedule, then types a start time and accepts it. An accepted entry lands in the
 * shared schedule, arms it and moves the window on to the next slot, so a test that wants the same
 * entry again must select it. What the window says comes back through callbacks, and the rest is
 * read from the schedule, the arming flags and the boxes.
 */
#include "core/receiver_state.h"
#include "support/fake_clock.h"
#include "ui/scheduler/frm_sked.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QFocusEvent>
#include <QCheckBox>
#include <QListWidget>
#include <QLineEdit>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "support/qt_print.h"
#include "support/test_stores.h"

namespace {
// The window is declared after the stores, clock and keyboard claims because its constructor is
// given them. Its callbacks are set before Load(), so whatever the load asks for or reports
// already has somewhere to go.
struct SkedWindow : ::testing::Test {
    SkedWindow() {
        ctx.programFolder = dir.path();
        ctx.cfg.KHZ = true;
        ctx.start.rx.CurFreqMHz = 9.58;
        // The first field agrees with CurFreqMHz above. A frequency typed into the window replaces
        // just that field: 6000 kHz gives "6,AM,4800,...".
        window.BuildVfoString = [] { return QStringLiteral("9.58,AM,4800,2,100,0,0,0"); };
        window.ShowMessage = [this](const QString& t) { messages << t; };
        window.ShowSkedLabel = [this](const QString& t) { label = t; };
        window.Load();
    }
    QTemporaryDir dir;
    TestStores ctx;
    // Every "passed" or "still to come" below is measured from 20 June 2000, 08:00, so the dates
    // in the tests don't depend on the day they run.
    FakeClock clock{QDateTime(QDate(2000, 6, 20), QTime(8, 0, 0))};
    KeyboardClaims typing;
    FrmSked window{ctx.cfg, typing, ctx.start.rx, ctx.arming, ctx.schedule, ctx.programFolder, clock};
    QStringList messages;
    QString label;
};

TEST_F(SkedWindow, EnterAcceptsTheTypedTimeAndMovesToTheNextSlot) {
    EXPECT_TRUE(ctx.arming.SkedFormOpen);
    EXPECT_TRUE(typing.TypingElsewhere());
    window.TimeText()->setText("6/22/2000 2:30 pm");
    // The UTC check is on, yet a time with am/pm is kept as local time: IsUTC ends up false. The
    // text is stored with PM in capitals.
    window.ZuluCheck()->setChecked(true);
    QTest::keyClick(window.TimeText(), Qt::Key_Return);
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(window.SkedSelect()->value(), 2);
    EXPECT_EQ(ctx.schedule[1].StartText, "6/22/2000 2:30 PM");
    EXPECT_FALSE(ctx.schedule[1].IsUTC);
    EXPECT_TRUE(ctx.arming.ScheduleArmed);

    // The first entry gave no message, so the single one counted below belongs to this text.
    window.TimeText()->setText("someday");
    QTest::keyClick(window.TimeText(), Qt::Key_Return);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0], NoDateMessage());
}

TEST_F(SkedWindow, AStartThatHasPassedIsToldAndItsTextStaysToBeCorrected) {
    // 22 hours before the fixture's clock. A refused start must leave slot 1 empty, the schedule
    // unarmed and the typed text in place.
    window.TimeText()->setText("6/19/2000 10:00");
    QTest::keyClick(window.TimeText(), Qt::Key_Return);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0], PastStartMessage("6/19/2000 10:00"));
    EXPECT_EQ(window.TimeText()->text(), "6/19/2000 10:00");
    EXPECT_EQ(window.SkedSelect()->value(), 1) << "no move to the next slot as if stored";
    EXPECT_TRUE(ctx.schedule[1].VfoText.isEmpty());
    EXPECT_FALSE(ctx.arming.ScheduleArmed);
}

TEST_F(SkedWindow, EnterOutsideTheTimeBoxAcceptsAndEscapeClosesTheWindow) {
    window.show();
    window.TimeText()->setText("6/22/2000 10:00");
    // The key goes to the check box, not the time box, so it shows that the window handles Enter
    // and Escape wherever the focus is among its controls.
    QTest::keyClick(window.ZuluCheck(), Qt::Key_Return);
    EXPECT_EQ(ctx.schedule[1].StartText, "6/22/2000 10:00");
    QTest::keyClick(window.ZuluCheck(), Qt::Key_Escape);
    EXPECT_FALSE(window.isVisible());
    EXPECT_FALSE(ctx.arming.SkedFormOpen);
}

TEST_F(SkedWindow, RecordLengthAppliesAtOnceAndDeleteOfTheOnlyEntryTurnsTheScheduleOff) {
    window.TimeText()->setText("6/22/2000 10:00");
    window.Accept();
    // Accept() has moved on to slot 2; without going back, the length would be set on the wrong
    // entry.
    window.SkedSelect()->setValue(1);
    // Index 0 is hours, 1 minutes and 2 seconds, so 1 and 30 make 60 + 30 = 90 seconds. No
    // Accept() follows: the arrows write straight to the stored entry.
    window.RecTimeScroll(1)->setValue(1);
    window.RecTimeScroll(2)->setValue(30);
    EXPECT_EQ(ctx.schedule[1].RecordSeconds, 90);
    EXPECT_EQ(window.RecTimeText(1)->text(), "01");
    EXPECT_EQ(window.RecTimeText(2)->text(), "30");
    window.Delete();
    EXPECT_EQ(label, "Schedule is Off ");
    EXPECT_FALSE(ctx.arming.ScheduleArmed);
    EXPECT_EQ(window.RecTimeText(2)->text(), "00");
}
// What is typed into the boxes counts as what the arrows and the receiver would give, within
// the same limits.
TEST_F(SkedWindow, TypedFrequencyAndRecordLengthAreTaken) {
    struct Case {
        const char* typed;
        bool khz;
        const char* shown;  // after Enter
    };
    // Input is read in the unit the display uses: 6000 is kHz in one case, 15.1 is MHz in another,
    // with three or six decimals shown. Text that isn't a number, zero and 99999 kHz are refused,
    // and the box goes back to the receiver's 9580.000.
    const Case cases[] = {
        {"6000", true, "6000.000"},     {"15.1", false, "15.100000"}, {"99999", true, "9580.000"},
        {"radio", true, "9580.000"},    {"0", true, "9580.000"},      {"30", false, "30.000000"},
        {" 7100.5 ", true, "7100.500"},
    };
    for (const Case& c : cases) {
        ctx.cfg.KHZ = c.khz;
        // Puts the receiver's frequency back in the current unit, so a refused case falls back to
        // 9.58 MHz and not to what the case before it typed.
        window.FillBoxes();
        window.SkedFreq()->selectAll();
        QTest::keyClicks(window.SkedFreq(), c.typed);
        QTest::keyClick(window.SkedFreq(), Qt::Key_Return);
        EXPECT_EQ(window.SkedFreq()->text(), c.shown) << c.typed;
    }
    ctx.cfg.KHZ = true;
    window.FillBoxes();
    window.SkedFreq()->selectAll();
    QTest::keyClicks(window.SkedFreq(), "6000");
    QTest::keyClick(window.SkedFreq(), Qt::Key_Return);
    window.TimeText()->setText("6/22/2000 10:00");
    window.Accept();
    // Typed in kHz, stored in MHz: 6000 becomes 6.0, both as the number and in the VFO text.
    EXPECT_DOUBLE_EQ(ctx.schedule[1].FreqMHz, 6.0);
    EXPECT_EQ(ctx.schedule[1].VfoText, "6,AM,4800,2,100,0,0,0");
    // The next slot shows the receiver's again, and Enter on what it shows types nothing.
    EXPECT_EQ(window.SkedFreq()->text(), "9580.000");
    QTest::keyClick(window.SkedFreq(), Qt::Key_Return);
    window.TimeText()->setText("6/22/2000 11:00");
    window.Accept();
    EXPECT_EQ(ctx.schedule[2].VfoText, "9.58,AM,4800,2,100,0,0,0");

    // Two entries were accepted, so the window stands on slot 3. Back on slot 1, 1 hour and 30
    // minutes make 3600 + 1800 = 5400 seconds.
    window.SkedSelect()->setValue(1);
    QLineEdit* hours = window.RecTimeText(0);
    QLineEdit* minutes = window.RecTimeText(1);
    hours->selectAll();
    QTest::keyClicks(hours, "1");
    QTest::keyClick(hours, Qt::Key_Return);
    minutes->selectAll();
    QTest::keyClicks(minutes, "30");
    QTest::keyClick(minutes, Qt::Key_Return);
    EXPECT_EQ(ctx.schedule[1].RecordSeconds, 5400);
    EXPECT_EQ(window.RecTimeScroll(1)->value(), 30);
    EXPECT_EQ(hours->text(), "01");
    // Past where the arrows go: refused, the box shows the length kept.
    minutes->selectAll();
    QTest::keyClicks(minutes, "75");
    QTest::keyClick(minutes, Qt::Key_Return);
    hours->setFocus();
    QFocusEvent out(QEvent::FocusOut);
    // Sent by hand so that the box is told it has lost the focus even if the window isn't the
    // active one. Leaving the box must also discard the refused 75.
    QApplication::sendEvent(minutes, &out);
    EXPECT_EQ(ctx.schedule[1].RecordSeconds, 5400);
    EXPECT_EQ(minutes->text(), "30");
    hours->selectAll();
    // Hours have their own limit: 24 is refused and the arrow stays at 1, so the length is still
    // 5400.
    QTest::keyClicks(hours, "24");
    QTest::keyClick(hours, Qt::Key_Return);
    EXPECT_EQ(ctx.schedule[1].RecordSeconds, 5400);
    EXPECT_EQ(window.RecTimeScroll(0)->value(), 1);
}

TEST_F(SkedWindow, AnEmptySlotShowsTheReceiversFrequencyAndTheListSelectsFilledSlots) {
    EXPECT_EQ(window.SkedFreq()->text(), "9580.000") << "at once, not after a double-click";
    EXPECT_EQ(window.SlotList()->count(), 0);
    window.TimeText()->setText("6/22/2000 10:00");
    window.Accept();
    window.TimeText()->setText("6/22/2000 11:00");
    window.Accept();
    ASSERT_EQ(window.SlotList()->count(), 2);
    EXPECT_EQ(window.SlotList()->item(0)->text(), "1  9580.000  6/22/2000 10:00  UTC");
    // The selection is on the empty slot 3, so the click below has to change it for slot 1 to
    // show.
    EXPECT_EQ(window.SkedSelect()->value(), 3);
    window.show();
    // The row's rectangle is only dependable once the window is laid out on the screen, and the
    // click goes to the viewport, which is where an item view takes its mouse events.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QListWidget* list = window.SlotList();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
    EXPECT_EQ(window.SkedSelect()->value(), 1);
    EXPECT_EQ(window.TimeText()->text(), "6/22/2000 10:00");
    EXPECT_EQ(list->count(), 2) << "the list is read only";
}

TEST_F(SkedWindow, ThePickerOpensAboveTheBoxesAndKeepsTheChosenDate) {
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QTest::mouseDClick(window.TimeText(), Qt::LeftButton);
    QCalendarWidget* picker = window.DTPick();
    ASSERT_TRUE(picker->isVisible());
    EXPECT_EQ(picker->selectedDate(), QDate(2000, 6, 20)) << "today, until a date is chosen";
    EXPECT_FALSE(window.TimeText()->isVisible());
    // Every point of the picker is the picker's, none of the boxes or buttons below it.
    const QRect area = picker->geometry();
    EXPECT_TRUE(window.rect().contains(area));
    // Points just inside both bottom corners and the centre, where a box drawn over the picker
    // would show. childAt() gives the innermost widget, often a part of the calendar, hence the
    // ancestor check.
    for (const QPoint p : {area.bottomLeft() + QPoint(4, -4), area.bottomRight() + QPoint(-4, -4), area.center()}) {
        QWidget* at = window.childAt(p);
        EXPECT_TRUE(at == picker || picker->isAncestorOf(at)) << p.x() << "," << p.y();
    }
    // The signal is emitted directly, which spares the test from finding a day's cell. The date
    // goes into the box with a trailing space, ready for the time to be typed.
    emit picker->clicked(QDate(2000, 6, 25));
    EXPECT_FALSE(picker->isVisible());
    EXPECT_EQ(window.TimeText()->text(), "6/25/2000 ");
    window.close();
    // A second load of the same window must not set the picker back to the clock's date.
    window.Load();
    QTest::mouseDClick(window.TimeText(), Qt::LeftButton);
    EXPECT_EQ(picker->selectedDate(), QDate(2000, 6, 25));
}
}  // namespace
