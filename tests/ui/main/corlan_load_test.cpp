#include "ui/corlan_fixture.h"

#include "ui/main/audio_panel.h"
#include "ui/main/button_rows.h"
#include "ui/main/display_panel.h"
#include "ui/main/filter_step_panel.h"
#include "ui/main/mode_agc_panel.h"
#include "ui/main/tool_tips.h"
#include "ui/widgets/frame_group.h"
#include "ui/widgets/panel_button.h"
#include "ui/widgets/rotary_knob.h"
#include "ui/widgets/seven_segment_digit.h"
#include "ui/widgets_test_support.h"

#include <QLabel>
#include <QScreen>
#include <QListWidget>

namespace {

using CorlanLoad = CorlanFixture;

TEST_F(CorlanLoad, SendsVersionQuerySetupAndTheActiveVfoInOrder) {
    ctx.cfg.SpeakerVolume = 30;
    ctx.cfg.LineVolume = 20;
    bool doneRan = false;
    QSignalSpy loaded(&Window(), &Corlan::loaded);
    Window().Load([&] { doneRan = true; });
    // Nothing goes out before the link's pause has passed.
    EXPECT_TRUE(port.written.isEmpty());
    EXPECT_TRUE(radio.State().StartingUp);
    clock.Advance(1000);
    ASSERT_TRUE(loaded.wait(3000));
    EXPECT_TRUE(doneRan);

    const QString tune = "N 55 EF 1A A9 00 00";  // 10 MHz, AM, 4800 Hz filter
    const QStringList off = {"V 00 3F", "A 00 3F"};
    const QStringList on = {"V 00 21", "A 00 2B"};
    // The second tune is the offsets menu set up with "Auto".
    QStringList expected = {"?", "?", "M0", "W 04", "G2", tune, tune};
    expected << off << "M0" << off << "W 04" << tune << on << "G2" << tune << on;
    EXPECT_EQ(Sent(), expected);
    EXPECT_FALSE(radio.State().StartingUp);
    EXPECT_TRUE(mainTimer.Timer0().isActive());
    EXPECT_EQ(mainTimer.Timer0().interval(), 250);
    EXPECT_EQ(radio.State().VfoStrings[0], "10,AM,4800,2,100,0,0,0");

    // The panel shows the state that was sent.
    auto& d = Window().Display();
    EXPECT_EQ(d.Label(1)->text(), "AM");
    EXPECT_EQ(d.Label(2)->text(), "Med");
    EXPECT_EQ(d.Label(3)->text(), "100");
    EXPECT_EQ(d.Label(4)->text(), "4800");
    EXPECT_EQ(d.SkedLabel()->text(), "Schedule is Off");
    EXPECT_EQ(d.VFOModeLabel()->text(), "AM");
    EXPECT_EQ(Window().FilterStep().StepList()->currentRow(), 5);
}

// The receiver starts on either VFO, the rest as a first run leaves it.
struct StartUpOnVfo : ::testing::WithParamInterface<int>, CorlanFixture {
    StartUpOnVfo() : CorlanFixture([](RadioStates& start) { start.rx.CurVfo = static_cast<int16_t>(GetParam()); }) {}
};

TEST_P(StartUpOnVfo, OnALinePacedAsTheRealOneTheReceiverGetsEveryCommandOfTheStartUpInOrder) {
    const QString tune10 = "N 55 EF 1A A9 00 00";
    const QString vfoTune = GetParam() == 0 ? tune10 : "N 4E 1F 1A A9 00 00";
    const QStringList off = {"V 00 3F", "A 00 3F"};
    const QStringList on = {"V 00 21", "A 00 2B"};
    ctx.cfg.SpeakerVolume = 30;
    ctx.cfg.LineVolume = 20;
    port.PaceBy(clock);
    port.TakeWritten();
    Load();
    port.AdvanceUntilDrained();
    // The setup's tune and the offsets menu's at the stored frequency, then the active VFO's
    // state with its two tunes inside their mutes.
    QStringList expected = {"?", "?", "M0", "W 04", "G2", tune10, tune10};
    expected << off << "M0" << off << "W 04" << vfoTune << on << "G2" << vfoTune << on;
    EXPECT_EQ(Sent(), expected);
}

TEST_P(StartUpOnVfo, TheVfoButtonShowsTheVfoItStartsOn) {
    Load();
    EXPECT_EQ(Window().Lower().ToggleVFO()->text(), GetParam() == 1 ? "B" : "A");
}

INSTANTIATE_TEST_SUITE_P(CorlanLoad, StartUpOnVfo, ::testing::Values(0, 1));

// The receiver starts on a stored filter, and the filter list's row that shows it.
struct StoredFilter {
    int filter;
    int row;
    const char* text;
};
void PrintTo(const StoredFilter& c, std::ostream* os) { *os << "filter " << c.filter; }

struct StartUpOnFilter : ::testing::WithParamInterface<StoredFilter>, CorlanFixture {
    StartUpOnFilter()
        : CorlanFixture(
              [](RadioStates& start) { start.rx.CurFilterNumber = static_cast<int16_t>(GetParam().filter); }) {}
};

TEST_P(StartUpOnFilter, FilterListShowsTheStoredFilterWithoutSendingIt) {
    const StoredFilter& c = GetParam();
    // An open line would carry whatever a wrongly run list handler sent.
    port.Open("test", 1200);
    port.TakeWritten();
    Window().Load();  // stops at the link's pause
    QListWidget* list = Window().FilterStep().BWList();
    ASSERT_EQ(list->currentRow(), c.row);
    EXPECT_EQ(list->currentItem()->text(), c.text);
    EXPECT_TRUE(port.written.isEmpty());
    EXPECT_EQ(radio.State().CurFilterNumber, c.filter);
}

INSTANTIATE_TEST_SUITE_P(CorlanLoad, StartUpOnFilter,
                         ::testing::Values(StoredFilter{33, 0, "8000"}, StoredFilter{4, 5, "4800"}));

TEST_F(CorlanLoad, WindowHasOneSizeAndTakesItsStoredPlace) {
    Corlan& w = Window();
    ctx.cfg.FormLeft = 300 * w.TwipsPerPixelX();
    ctx.cfg.FormTop = 120 * w.TwipsPerPixelY();
    Load();
    EXPECT_DOUBLE_EQ(w.TwipsPerPixelX(), 1440.0 / w.logicalDpiX());
    // Kept on the screen: the panel is wider than the test's screen, so it stands at its left edge.
    ASSERT_GT(w.sizeHint().width(), w.screen()->availableGeometry().width());
    EXPECT_EQ(w.pos(), QPoint(0, 120));
    EXPECT_EQ(w.windowTitle(), "Corlan RX-320");
    w.adjustSize();
    EXPECT_EQ(w.minimumSize(), w.maximumSize());
    EXPECT_FALSE(w.windowFlags() & Qt::WindowMaximizeButtonHint);

    // Junk in the store leaves the window on a screen instead of far away.
    ctx.cfg.FormLeft = std::nan("");
    ctx.cfg.FormTop = 1e300;
    window.reset();
    Load();
    EXPECT_EQ(Window().pos().x(), 0);
    EXPECT_LE(Window().pos().y(), 32000);

    Window().move(40, 50);
    Window().StorePosition();
    EXPECT_DOUBLE_EQ(ctx.cfg.FormLeft, 40 * Window().TwipsPerPixelX());
    EXPECT_DOUBLE_EQ(ctx.cfg.FormTop, 50 * Window().TwipsPerPixelY());
}

TEST_F(CorlanLoad, OffersToRunAStoredScheduleLast) {
    for (const auto answer : {OperatorDialogs::Answer::No, OperatorDialogs::Answer::Yes}) {
        const bool yes = answer == OperatorDialogs::Answer::Yes;
        SCOPED_TRACE(yes);
        window.reset();
        dialogs.asked.clear();
        dialogs.answers = {answer};
        // Clears the arming of the round before, so ScheduleArmed below reflects this round's
        // answer alone.
        ctx.arming = ScheduleArming{};
        // Two days after the clock's now, so the ordering at load keeps it.
        ctx.schedule[1] = ScheduleSlot{9.58, "9.58,AM,4800,2,5000,0,0,0", "6/3/2026 12:00", 0, false, 0};
        // StartDay is worked out from the same text as the slot's start and has to agree with it.
        // The dereference needs a text that parses as a date.
        ctx.schedule[1].StartDay = *ScheduleStartDay("6/3/2026 12:00", false, 0);
        Load();
        ASSERT_EQ(dialogs.asked.size(), 1);
        EXPECT_EQ(dialogs.asked[0].text, "Schedule(s) Remain.  Run Them?");
        EXPECT_EQ(dialogs.asked[0].buttons, OperatorDialogs::Buttons::YesNo);
        EXPECT_EQ(ctx.arming.ScheduleArmed, yes);
        // Holds for both answers: at this point arming has not changed the label.
        EXPECT_EQ(Window().Display().SkedLabel()->text(), "Schedule is Off");
    }
    // A slot that has passed is dropped by the ordering: no question.
    window.reset();
    dialogs.asked.clear();
    ctx.schedule[1].StartDay = *ScheduleStartDay("5/1/2026 12:00", false, 0);
    ctx.schedule[1].StartText = "5/1/2026 12:00";
    Load();
    EXPECT_TRUE(dialogs.asked.isEmpty());
}

TEST_F(CorlanLoad, TheScheduleQuestionAnsweredLaterResumesTheLoad) {
    ctx.schedule[1] = ScheduleSlot{9.58, "9.58,AM,4800,2,5000,0,0,0", "6/3/2026 12:00", 0, false, 0};
    ctx.schedule[1].StartDay = *ScheduleStartDay("6/3/2026 12:00", false, 0);
    dialogs.deferred = true;
    dialogs.answers = {OperatorDialogs::Answer::Yes};
    Corlan& w = Window();
    QSignalSpy loaded(&w, &Corlan::loaded);
    w.Load();
    clock.Advance(1000);
    // Waits for the question to be put, not for loaded, which cannot come while the question is
    // open.
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialogs.pending.size() == 1; }, 3000));
    // The question is open and the window lives on: the load has not finished under it.
    EXPECT_EQ(loaded.count(), 0);
    EXPECT_FALSE(ctx.arming.ScheduleArmed);
    // Answering runs the rest of the load before it returns, so the count is checked without
    // another wait.
    ASSERT_TRUE(dialogs.AnswerNext());
    EXPECT_EQ(loaded.count(), 1);
    EXPECT_TRUE(ctx.arming.ScheduleArmed);
}

TEST_F(CorlanLoad, BackColourAloneLeavesTextColours) {
    Load();
    auto& d = Window().Display();
    const QColor labelText = d.Label(1)->palette().color(QPalette::WindowText);
    // Colours are stored as blue, green, red from the high byte down: 0x400000 is blue 0x40, and
    // 0x00FFFF below is green plus red, yellow.
    Window().ApplyDisplayColors(0, 0x400000);  // dark blue
    EXPECT_EQ(d.BackColor(), QColor(0, 0, 0x40));
    EXPECT_EQ(d.Label(3)->palette().color(QPalette::Window), QColor(0, 0, 0x40));
    EXPECT_EQ(d.LED(2)->BackColor(), QColor(0, 0, 0x40));
    EXPECT_EQ(d.VfoLED(2)->LEDColorOff(), QColor(0, 0, 0x40));
    EXPECT_EQ(d.Label(1)->palette().color(QPalette::WindowText), labelText);

    ctx.cfg.SubDisplayColor = 0x00FFFF;  // yellow
    // Kind 1 colours the main digits and labels with the value passed, but the VFO display with
    // ctx.cfg.SubDisplayColor, which therefore has to be set beforehand.
    Window().ApplyDisplayColors(1, 0x00FF00);
    EXPECT_EQ(d.Label(1)->palette().color(QPalette::WindowText), QColor(0, 255, 0));
    EXPECT_EQ(d.LED(0)->LEDColorOn(), QColor(0, 255, 0));
    EXPECT_EQ(d.VfoLED(0)->LEDColorOn(), QColor(255, 255, 0));
    EXPECT_EQ(d.VFOModeLabel()->palette().color(QPalette::WindowText), QColor(255, 255, 0));

    // Kind 2 with white must leave both the main background and the main digits as they were.
    Window().ApplyDisplayColors(2, 0xFFFFFF);
    EXPECT_EQ(d.BackColor(), QColor(0, 0, 0x40));
    EXPECT_EQ(d.LED(0)->LEDColorOn(), QColor(0, 255, 0));
}

TEST_F(CorlanLoad, ActivationRestartsTheTickCount) {
    Load();
    mainTimer.Tick();
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(&Window(), &activate);
    // Counted from the activation, the clock's step comes on the second tick, not the next: a
    // minute on, the first tick still shows the minute the program had.
    const QString before = mainTimer.Utc().UtcHHMM;
    clock.Advance(60 * 1000);
    mainTimer.Tick();
    EXPECT_EQ(mainTimer.Utc().UtcHHMM, before);
    mainTimer.Tick();
    EXPECT_NE(mainTimer.Utc().UtcHHMM, before);
    EXPECT_FALSE(mainTimer.Utc().UtcHHMM.isEmpty());
}

TEST_F(CorlanLoad, ToolTipsFollowTheSettingAtEachMove) {
    Load();
    Corlan& w = Window();
    struct Tip {
        // These differ for the list: its viewport receives the mouse moves, but the tip is set on
        // the list itself.
        QWidget* moveSource;
        QWidget* control;
        QString text;
    };
    QListWidget* steps = w.FilterStep().StepList();
    const Tip tips[] = {
        {w.ModeAgc().ModeButton(3), w.ModeAgc().ModeButton(3), " USB Mode "},
        {w.ModeAgc().Tiny(2), w.ModeAgc().Tiny(2), " Medium AGC [Default] "},
        {w.FilterStep().BWButton(0), w.FilterStep().BWButton(0), " 8000 Hz "},
        {steps->viewport(), steps, " Select Step Size (Hz) "},
        {w.Display().LED(2), w.Display().LED(2), " Left Click +  100 Khz  Right Click -  100 Khz "},
        {w.Display().VfoLED(0), w.Display().VfoLED(0), " Click for Other VFO "},
        {w.Display().Label(4), w.Display().Label(4), " Filter Band Width "},
        {w.Audio().Knob(2), w.Audio().Knob(2), " Squelch - DoubleClick to Turn OFF "},
        {w.Audio().LevelFrame(), w.Audio().LevelFrame(), " DblClick to Set to 0 "},
    };
    // Off after on proves an old tip is removed, and on again that it comes back without a new
    // load.
    for (bool on : {true, false, true}) {
        ctx.cfg.ToolTips = on;
        for (const Tip& t : tips) {
            SendMouse(t.moveSource, QEvent::MouseMove, Qt::NoButton, QPoint(2, 2));
            EXPECT_EQ(t.control->toolTip(), on ? t.text : QString()) << t.text.toStdString();
        }
    }
    EXPECT_TRUE(w.Display().toolTip().isEmpty());
}

}  // namespace
