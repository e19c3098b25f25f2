/*
 * Checks the two rows of frequency digits on the main window, along with the band label, the clock
 * in the title and the schedule countdown. The tests tune through the radio object, read the
 * digits back from their lit segments, and count the tune commands sent to the receiver. Reading
 * the sent commands also empties them, so every count covers only what happened since the last
 * one.
 */
#include "controls/press_hold_repeat.h"
#include "ui/corlan_fixture.h"

#include "core/text_format.h"
#include "ui/main/button_rows.h"
#include "ui/main/corlan_menus.h"
#include "ui/main/display_panel.h"
#include "ui/main/memory_panel.h"
#include "ui/widgets/frame_group.h"
#include "ui/widgets/panel_button.h"
#include "ui/widgets/seven_segment_digit.h"

#include <QAction>
#include <QElapsedTimer>
#include <QLabel>
#include <QRegularExpression>

namespace {

struct Digits : CorlanFixture {
    void SetUp() override {
        Load();
        port.TakeWritten();
    }
    void ShowFrequency(double mhz) {
        // Tunes without storing, so the VFO string stays as it was; a test that needs the stored
        // state, as for the band label, calls StoreVfoState() itself. The commands are dropped so
        // that later counts hold only the steps under test.
        radio.TuneTo(mhz, {.store = false});
        port.TakeWritten();
    }
    // What a row shows: a digit, or "_" for a hidden one.
    QString Row(bool other) {
        QString s;
        for (int i = 0; i < 8; ++i) {
            SevenSegmentDigit* d = other ? Window().Display().VfoLED(i) : Window().Display().LED(i);
            if (d->isHidden()) {
                s += u'_';
                continue;
            }
            // Stays at -1 when the lit segments match none of the ten digits, and the place is
            // then written as "?".
            int shown = -1;
            for (int v = 0; v <= 9; ++v)
                if (d->LitSegments() == SevenSegment::MaskForDigit(v)) shown = v;
            s += shown < 0 ? QChar(u'?') : QChar(u'0' + shown);
        }
        return s;
    }
    // Gives the first place whose decimal point is lit, or -1 when none is.
    int PointAt(bool other) {
        for (int i = 0; i < 8; ++i) {
            SevenSegmentDigit* d = other ? Window().Display().VfoLED(i) : Window().Display().LED(i);
            if (d->ShowDecimal()) return i;
        }
        return -1;
    }
    // Takes all waiting commands and counts those starting with "N ", so a second call straight
    // after gives 0.
    int TuneCommands() { return Sent().filter(QRegularExpression("^N ")).size(); }
};

TEST_F(Digits, LeadingZerosBlankOnlyInTheThreeTopPlaces) {
    struct Case {
        double mhz;
        bool suppress;
        const char* shown;
    };
    // The eight places count hertz: 0.05 MHz is 00050000 and blanks three zeros. 0.005 MHz is
    // 00005000, yet its fourth zero stays, because that place is never blanked.
    const Case cases[] = {
        {9.58, true, "_9580000"}, {0.153, true, "__153000"}, {0.153, false, "00153000"},
        {0.05, true, "___50000"}, {10.0, true, "10000000"},  {0.005, true, "___05000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mhz);
        ctx.cfg.Suppress0 = c.suppress;
        ShowFrequency(10);  // every digit shown again
        ShowFrequency(c.mhz);
        EXPECT_EQ(Row(false), c.shown);
    }
    // The other VFO's row follows the same rule: VFO B is at 5 MHz.
    ctx.cfg.Suppress0 = true;
    ShowFrequency(7.1);
    EXPECT_EQ(Row(true), "_5000000");
    EXPECT_EQ(Window().Display().VFOModeLabel()->text(), "AM");

    // The entry placeholder lights one bar on every digit, blank ones included, until the
    // next refresh.
    Window().Display().InitLedDigits();
    // A single bar matches no digit, and a hidden place would show as "_", so eight question marks
    // prove that every place is visible.
    EXPECT_EQ(Row(false), "????????");
    for (int i = 0; i < 8; ++i) EXPECT_EQ(Window().Display().LED(i)->LitSegments(), 0x02) << i;
    EXPECT_EQ(PointAt(false), -1);
    ShowFrequency(7.1);
    EXPECT_EQ(Row(false), "_7100000");
}

TEST_F(Digits, FormatMenuMovesThePointsAndRewritesTheBank) {
    // Slots are numbered from 1 with eight to a bank: bank number 1 begins at slot 9, so slot 10
    // is its second button.
    ctx.buttons[10].VfoString = "9.58,AM,4800,2,5000,0,0,0";
    ctx.cfg.BankNumber = 1;
    ShowFrequency(9.58);
    struct Case {
        int item;
        int point;
        const char* caption;
    };
    for (const Case c : {Case{0, 4, "9580.000"}, Case{1, 1, "09.580000"}}) {
        // The menu item alone must bring the window up to date: the bank number was written
        // directly into the settings, and nothing else tells the panel about it.
        Window().Menus().DisplayFormatItem(c.item)->trigger();
        EXPECT_EQ(ctx.cfg.KHZ, c.item == 0);
        EXPECT_TRUE(Window().Menus().DisplayFormatItem(c.item)->isChecked());
        EXPECT_FALSE(Window().Menus().DisplayFormatItem(1 - c.item)->isChecked());
        // The point follows the fifth digit in kHz (09580.000) and the second in MHz (09.580000).
        EXPECT_EQ(PointAt(false), c.point);
        EXPECT_EQ(PointAt(true), c.point);
        auto& m = Window().Memory();
        EXPECT_EQ(m.BankFrame()->Caption(), "Mem Bank  2");
        EXPECT_EQ(m.MemProg(1)->text(), "Freq 9");
        EXPECT_EQ(m.MemProg(2)->text(), c.caption);
        EXPECT_EQ(m.MemProg(8)->text(), "Freq 16");
    }
}

TEST_F(Digits, ClickStepsByThePlaceValueWithinTheLimits) {
    struct Case {
        double from;
        int digit;
        Qt::MouseButton button;
        double to;
    };
    // The left button adds one unit of the clicked place and the right button takes one away.
    // Place 3 is 10 kHz, so 9.58 goes to 9.57; place 7 is 1 Hz, so 9.58 goes to 9.580001.
    const Case cases[] = {
        {29.5, 1, Qt::LeftButton, 29.5},                                     // 30.5 would pass 30 MHz
        {28.9, 1, Qt::LeftButton, 29.9},  {9.58, 0, Qt::RightButton, 9.58},  // below 5 kHz
        {9.58, 3, Qt::RightButton, 9.57}, {9.58, 7, Qt::LeftButton, 9.580001},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        ShowFrequency(c.from);
        QTest::mouseClick(Window().Display().LED(c.digit), c.button);
        // Frequencies are binary fractions of a megahertz, so they are compared to within a
        // thousandth of a hertz.
        EXPECT_NEAR(radio.State().CurFreqMHz, c.to, 1e-9);
        // The receiver is told either way, and the state is stored.
        EXPECT_EQ(TuneCommands(), 1);
        // The comma closes the number, so that a longer one beginning with the same digits does
        // not match.
        EXPECT_TRUE(radio.State().VfoStrings[0].startsWith(PlainNumber(radio.State().CurFreqMHz) + ','));
    }
}

TEST_F(Digits, HeldDigitRepeatsAfterTheDelayUntilReleased) {
    ctx.cfg.LEDAutoTune = true;
    ShowFrequency(9.5);
    SevenSegmentDigit* tenKhz = Window().Display().LED(3);
    PressHoldRepeat& repeat = Window().Repeat();
    // The timers are fired by hand: stopped first, so that the real ones add nothing.
    const auto fire = [](QTimer& timer) {
        timer.stop();
        // QTimer's timeout is a private signal that outside code cannot emit, so it is invoked by
        // name. The direct connection runs the slots before this returns, and their commands can
        // be counted at once.
        QMetaObject::invokeMethod(&timer, "timeout", Qt::DirectConnection);
    };

    // A quick click steps once; the repeat never starts, not even when the delay's time comes.
    QTest::mousePress(tenKhz, Qt::LeftButton);
    QTest::mouseRelease(tenKhz, Qt::LeftButton);
    EXPECT_FALSE(repeat.DelayTimer().isActive());
    fire(repeat.DelayTimer());
    EXPECT_FALSE(repeat.RepeatTimer().isActive());
    // Covers the press, the release and the delay fired by hand: together they may tune only once.
    EXPECT_EQ(TuneCommands(), 1);
    EXPECT_NEAR(radio.State().CurFreqMHz, 9.51, 1e-9);

    // Held: one step at once, then, once the hold delay (not the longer one before any press)
    // has passed, one step per repeat interval.
    QTest::mousePress(tenKhz, Qt::RightButton);
    EXPECT_EQ(TuneCommands(), 1);
    ASSERT_TRUE(repeat.DelayTimer().isActive());
    EXPECT_EQ(repeat.DelayTimer().interval(), PressHoldRepeat::kDelayMs);
    EXPECT_FALSE(repeat.RepeatTimer().isActive());
    fire(repeat.DelayTimer());
    ASSERT_TRUE(repeat.RepeatTimer().isActive());
    EXPECT_EQ(repeat.RepeatTimer().interval(), PressHoldRepeat::kRepeatMs);
    int repeats = 0;
    for (int tick = 0; tick < 12; ++tick) {
        fire(repeat.RepeatTimer());
        // Taken after each tick, which also leaves nothing waiting for the check after the
        // release.
        repeats += TuneCommands();
    }
    EXPECT_EQ(repeats, 12);
    QTest::mouseRelease(tenKhz, Qt::RightButton);
    EXPECT_FALSE(repeat.RepeatTimer().isActive());
    EXPECT_FALSE(repeat.DelayTimer().isActive());
    EXPECT_EQ(TuneCommands(), 0);
    // Thirteen steps of 10 kHz down, one from the press and twelve from the repeats: 9.51 - 0.13 =
    // 9.38.
    EXPECT_NEAR(radio.State().CurFreqMHz, 9.51 - 0.01 * 13, 1e-9);
    EXPECT_EQ(repeat.State().RepeatMode, -1);
    EXPECT_TRUE(radio.State().VfoStrings[0].startsWith(PlainNumber(radio.State().CurFreqMHz) + ','));
}

TEST_F(Digits, OtherVfoDigitsActAsTheVfoToggle) {
    int toggles = 0;
    // Counting the button's own clicked signal shows that a press on the digit goes through the
    // button, and does so once.
    QObject::connect(Window().Lower().ToggleVFO(), &QPushButton::clicked, [&] { ++toggles; });
    QTest::mousePress(Window().Display().VfoLED(5), Qt::LeftButton);
    EXPECT_EQ(toggles, 1);
    EXPECT_EQ(Window().Lower().ToggleVFO()->text(), "B");
}

TEST_F(Digits, BandLabelAndHeartbeatShowOnThePanel) {
    ctx.bands.Bands.push_back({"31m", "SWBC 31 Meter Broadcast AM", 9.4, 9.9});
    // The count is kept apart from the list and has to be set to match it.
    ctx.bands.BandCount = 1;
    ShowFrequency(9.58);
    // Tuning with ShowFrequency stores nothing, so the state is stored here before the band label
    // is read.
    radio.StoreVfoState();
    EXPECT_EQ(Window().Display().BandLabel()->text(), "31m BC");

    ctx.cfg.ZuluTime = true;
    ctx.cfg.TimeZone = -6;
    // 08:30 at six hours behind Zulu time is 14:30, as the title shows.
    clock.now = QDateTime(QDate(2026, 6, 1), QTime(8, 30, 0));
    mainTimer.Tick();
    mainTimer.Tick();
    EXPECT_EQ(Window().windowTitle(), "Corlan  06/01/2026  14:30:00 Z");
    // Day numbers count in days, so 1.5 / 24 arms the schedule 90 minutes ahead; the check below
    // looks only at the hour of the countdown.
    ctx.arming = ScheduleArming{true, DayNumber(clock.now) + 1.5 / 24, "9580.000"};
    mainTimer.Tick();
    EXPECT_TRUE(Window().Display().SkedLabel()->text().startsWith("9580.000 in 01:"))
        << Window().Display().SkedLabel()->text().toStdString();
}

// A tune the receiver cannot take (here a beat note its tuning words cannot carry) says so on
// the display, which goes back to the frequency the receiver is on; the next tune clears it.
TEST_F(Digits, ARefusedTuneIsToldInTheBandLabelUntilTheNextTune) {
    ctx.bands.Bands.push_back({"31m", "SWBC 31 Meter Broadcast AM", 9.4, 9.9});
    ctx.bands.BandCount = 1;
    ShowFrequency(9.58);
    radio.StoreVfoState();
    ASSERT_EQ(Window().Display().BandLabel()->text(), "31m BC");
    // Taken before the mode changes, to compare with the row after the refused tune.
    const QString digits = Row(false);

    ctx.cfg.CWBFOValue = 100000;
    ASSERT_TRUE(radio.SetMode("CW"));
    // The mode change is accepted and its commands are dropped, so the empty port below shows that
    // the refused tune wrote nothing.
    port.TakeWritten();
    EXPECT_FALSE(radio.TuneTo(9.6));
    EXPECT_TRUE(port.TakeWritten().isEmpty());
    EXPECT_EQ(Window().Display().BandLabel()->text(), DisplayPanel::TuneRefusedText(9.6));
    EXPECT_EQ(Row(false), digits);

    ctx.cfg.CWBFOValue = 700;
    ASSERT_TRUE(radio.SetMode("USB"));
    // The same frequency is now accepted. 9.6 lies within the band's 9.4 to 9.9, so the band's
    // name replaces the refusal.
    EXPECT_TRUE(radio.TuneTo(9.6));
    EXPECT_EQ(Window().Display().BandLabel()->text(), "31m BC");
}

}  // namespace
