/*
 * Drives the options dialog with real clicks and key presses, then checks the settings in ctx.cfg,
 * the radio's state, the main window's widgets and the commands written to the port. Most tests
 * reach the dialog through Open(), and they separate the controls that write a setting at once
 * from those that wait for OK. Questions to the operator are answered from a script in `dialogs`,
 * and Asked() empties the log of messages as it reads it, so one call covers only what came up
 * since the last. Further tests cover the About and guide windows, the port menu and the port
 * dialog.
 */
#include "ui/corlan_fixture.h"

#include "core/commands.h"
#include "core/tables.h"
#include "ui/frequency_list/frequency_list_panel.h"
#include "ui/main/corlan_menus.h"
#include "ui/main/display_panel.h"
#include "ui/main/filter_step_panel.h"
#include "ui/main/frm_about.h"
#include "ui/main/help_window.h"
#include "ui/main/tuning_wiring.h"
#include "ui/options/config_scr.h"
#include "ui/options/config_scrn.h"
#include "ui/options/options_menus.h"
#include "ui/secondary_windows.h"
#include "ui/widgets/analog_meter.h"
#include "ui/widgets/bgr_color.h"
#include "ui/widgets/panel_button.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTextBrowser>

namespace {

struct Options : CorlanFixture {
    // Loading the main window sends commands of its own. They are taken off the port here, so a
    // test that compares Sent() with an exact list, such as the single "?" of the About test, sees
    // only what it caused.
    void SetUp() override {
        Load();
        port.TakeWritten();
    }
    OptionsMenus& Menus() { return *Window().findChild<OptionsMenus*>(); }
    // Goes through the menu action as the operator would, then finds the dialog by name among the
    // main window's secondary windows. The caller gets a reference and does not own the dialog.
    ConfigScr& Open() {
        Menus().SoftwareOptions()->trigger();
        auto* dlg = Window().Windows().Find<ConfigScr>(QStringLiteral("ConfigScr"));
        EXPECT_TRUE(dlg && dlg->isVisible());
        return *dlg;
    }
    // Clicks a list's row as the operator does.
    static void ClickRow(QListWidget* list, int row) {
        // visualItemRect gives viewport coordinates, so the row has to be scrolled into view
        // first; for a row further down the list the click would otherwise land outside the
        // viewport.
        list->scrollToItem(list->item(row));
        const QRect r = list->visualItemRect(list->item(row));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
    }
    // Rows are matched by the number stored in their user data, not by their text: the filter list
    // carries filter numbers, so callers convert a width with FilterNumberForWidth first. Returns
    // -1 when no row carries the number.
    static int RowWithData(QListWidget* list, int data) {
        for (int r = 0; r < list->count(); ++r)
            if (list->item(r)->data(Qt::UserRole).toInt() == data) return r;
        return -1;
    }
    QStringList Asked() {
        QStringList texts;
        for (const auto& a : dialogs.asked) texts << a.text;
        dialogs.asked.clear();
        return texts;
    }
};

TEST_F(Options, OpensModelessFromTheMenuAndShowsTheStoredTimeZone) {
    struct Case {
        int16_t zone;
        QString shown;
    };
    for (const Case& c : {Case{12, "+12"}, Case{-5, "-5  (EST/CDT)"}, Case{0, " 0  (UTC)"}}) {
        ctx.cfg.TimeZone = c.zone;
        ConfigScr& dlg = Open();
        EXPECT_FALSE(dlg.isModal());
        EXPECT_EQ(dlg.windowTitle(), "Configure Options");
        EXPECT_EQ(dlg.List1()->count(), 25);
        ASSERT_NE(dlg.List1()->currentItem(), nullptr);
        EXPECT_EQ(dlg.List1()->currentItem()->text(), c.shown);
        EXPECT_EQ(ctx.cfg.TimeZone, c.zone);  // selecting it on load changes nothing
        dlg.close();
    }
    ConfigScr& dlg = Open();
    // The last round of the loop left the zone at 0, so the 12 checked next can only come from
    // this click. No OK is pressed: the list writes its setting directly.
    ClickRow(dlg.List1(), 0);
    EXPECT_EQ(ctx.cfg.TimeZone, 12);  // at once
}

TEST_F(Options, EveryValueBoxShowsItsWholeValue) {
    ctx.cfg.SMeterMax = 65535;
    ConfigScr& dlg = Open();
    for (int i : {0, 1, 2, 3, 4, 5, 7}) {
        QLineEdit* box = dlg.Text(i);
        // These are the longest texts a 16-bit value can give: five digits for the unsigned S
        // meter maximum in box 2, and a sign with five digits for the others.
        box->setText(i == 2 ? QStringLiteral("65535") : QStringLiteral("-32768"));
        // Room inside the frame and the text margins.
        EXPECT_LE(box->fontMetrics().horizontalAdvance(box->text()), box->width() - 8) << i;
    }
}

TEST_F(Options, CalcFillsTheTableFromTwoPointsAndRefusesOtherwise) {
    ConfigScr& dlg = Open();
    auto& t = ctx.cfg.AutoOffsets;
    t.fill(0);
    // Entries 30 and 31 lie past the 0 to 29 MHz that the calculation fills. The 7 and 9 are
    // markers that have to survive it.
    t[30] = 7;
    t[31] = 9;
    // An offset is entered in two steps: the MHz control picks the table entry, which box 8 then
    // shows, and Enter in box 9 stores the typed value there. The order matters, because Enter
    // writes to whichever entry is picked at that moment.
    dlg.SetMhz()->setValue(5);
    EXPECT_EQ(dlg.Text(8)->text(), "5");
    dlg.Text(9)->setText("100");
    QTest::keyClick(dlg.Text(9), Qt::Key_Return);
    dlg.SetMhz()->setValue(15);
    dlg.Text(9)->setText("200");
    QTest::keyClick(dlg.Text(9), Qt::Key_Return);
    ASSERT_EQ(t[5], 100);
    EXPECT_TRUE(dlg.isVisible());  // Enter stores the offset; it does not press a button

    // The two points are 100 Hz at 5 MHz and 200 Hz at 15 MHz, a slope of 10 Hz per MHz. Carried
    // back to 0 MHz the line gives 100 - 5 * 10 = 50, and at 29 MHz it gives 50 + 290 = 340.
    QTest::mouseClick(dlg.CmdAutoOffset(1), Qt::LeftButton);
    EXPECT_TRUE(Asked().isEmpty());
    EXPECT_DOUBLE_EQ(t[0], 50);
    EXPECT_DOUBLE_EQ(t[10], 150);
    EXPECT_DOUBLE_EQ(t[29], 340);
    EXPECT_EQ(t[30], 7);
    EXPECT_EQ(t[31], 9);

    const QString wrongCount = "Wrong Number of offsets Entered. 2 values Required!";
    const QString outOfRange = "Error! Must Select 2 Frequencies between 2 and 29 mHz";
    struct Case {
        std::vector<std::pair<int, double>> entries;
        QString message;
    };
    // A line that leaves the offsets' range at either end of the table.
    const QString tooLarge =
        "Offsets out of range!  The line through the 2 values must stay between -5000 and 5000 Hz from 0 to 29 mHz";
    // In the last case both points are within limits but the line is not: it falls 10000 Hz over
    // 26 MHz, about 385 Hz per MHz, which gives about 5769 at 0 MHz and -5385 at 29 MHz.
    for (const Case& c :
         {Case{{{1, 10}, {15, 20}}, outOfRange}, Case{{{5, 10}, {29, 20}}, outOfRange}, Case{{{7, 10}}, wrongCount},
          Case{{{3, 1}, {4, 2}, {5, 3}}, wrongCount}, Case{{{2, 5000}, {28, -5000}}, tooLarge}}) {
        t.fill(0);
        for (auto [i, v] : c.entries) t[i] = v;
        // Copied after the entries are in, so the comparison shows that a refusal leaves the
        // operator's own points in the table as well as the zeros between them.
        const auto before = t;
        QTest::mouseClick(dlg.CmdAutoOffset(1), Qt::LeftButton);
        EXPECT_EQ(Asked(), QStringList{c.message});
        EXPECT_EQ(dialogs.asked.size(), 0);
        EXPECT_EQ(t, before);
    }

    QTest::mouseClick(dlg.CmdAutoOffset(0), Qt::LeftButton);  // "Clear"
    for (int i = 0; i < 30; ++i) EXPECT_EQ(t[i], 0);

    // An offset beyond the range is refused where it is typed.
    dlg.SetMhz()->setValue(5);
    dlg.Text(9)->setText("5001");
    QTest::keyClick(dlg.Text(9), Qt::Key_Return);
    EXPECT_EQ(Asked(), QStringList{"MHz Offset out of range!  Must be between -5000 and 5000 Hz"});
    EXPECT_EQ(t[5], 0);
}

TEST_F(Options, HistoryTimerIsRangeCheckedAtOk) {
    struct Case {
        QString typed;
        bool accepted;
        int16_t trip;
    };
    // The box shows seconds while the setting counts five to the second: a stored 20 shows as 4,
    // and a typed 60 is stored as 300. The typed values sit on both limits and one step outside
    // each.
    for (const Case& c : {Case{"3", false, 20}, Case{"61", false, 20}, Case{"4", true, 20}, Case{"60", true, 300}}) {
        ctx.cfg.AutoHistoryTrip = 20;
        ConfigScr& dlg = Open();
        EXPECT_EQ(dlg.Text(3)->text(), "4");
        dlg.Text(3)->setText(c.typed);
        QTest::mouseClick(dlg.CmdOK(), Qt::LeftButton);
        EXPECT_EQ(dlg.isVisible(), !c.accepted) << c.typed.toStdString();
        EXPECT_EQ(ctx.cfg.AutoHistoryTrip, c.trip);
        const QStringList asked = Asked();
        if (c.accepted) {
            EXPECT_TRUE(asked.isEmpty());
        } else {
            EXPECT_EQ(asked, QStringList{"AutoHistory Timer Value out of range!  Must be between 4 and 60 Seconds"});
            // A refused OK leaves the dialog open with the bad text in it, so it is closed here
            // and the next round starts from the stored setting again.
            dlg.close();
        }
    }
}

TEST_F(Options, NonsenseValuesAreRefusedNamingTheBox) {
    struct Case {
        int box;
        QString typed;
        QString named;
    };
    // Most of these lie just past a limit, such as 3001 and -3001 for the CW offset. 1e308 still
    // fits in a double, so it stands for a readable number far out of range rather than for text
    // that is no number.
    for (const Case& c :
         {Case{2, "0", "S Meter Max"}, Case{0, "-1", "Line Minimum"}, Case{1, "64", "Speaker Minimum"},
          Case{7, "3001", "CW Offset"}, Case{7, "-3001", "CW Offset"}, Case{4, "99999999", "Offset Value 2"},
          Case{5, "-5001", "Offset Value 3"}, Case{5, "1e308", "Offset Value 3"}}) {
        ConfigScr& dlg = Open();
        const auto before = ctx.cfg;
        dlg.Text(c.box)->setText(c.typed);
        // A second box gets a good value beside the bad one. If OK stored boxes as it went along,
        // 123 could reach Offset2 before the refusal; the comparison with `before` rules that out.
        // When box 4 is itself the bad one, its text is left alone.
        if (c.box != 4) dlg.Text(4)->setText("123");
        QTest::mouseClick(dlg.CmdOK(), Qt::LeftButton);
        const QStringList asked = Asked();
        ASSERT_EQ(asked.size(), 1);
        EXPECT_TRUE(asked[0].startsWith(c.named)) << asked[0].toStdString();
        EXPECT_TRUE(dlg.isVisible());
        EXPECT_EQ(ctx.cfg.Offset2, before.Offset2);  // nothing applied
        EXPECT_EQ(ctx.cfg.SMeterMax, before.SMeterMax);
        dlg.close();
    }
    ConfigScr& dlg = Open();
    // The limit itself is accepted, unlike the -3001 above. OK has to bring the value to the
    // radio's state as well as to the settings.
    dlg.Text(7)->setText("-3000");
    QTest::mouseClick(dlg.CmdOK(), Qt::LeftButton);
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(ctx.cfg.CWBFOValue, -3000);
    EXPECT_EQ(radio.State().ActiveBFO, -3000);
}

TEST_F(Options, ProfileButtonChangesItsColumnAndOkShowsTheModesProfile) {
    ConfigScr& dlg = Open();
    QTest::mouseClick(dlg.ProfileOption(1), Qt::LeftButton);
    // FilterProfiles is indexed by row and then by profile. In the dialog, button 0 is the
    // profile's default filter, so button 3 shows row 2; the main window's buttons have no such
    // extra one and start at row 0.
    EXPECT_EQ(dlg.BWButton(3)->text(), QString::number(ctx.cfg.FilterProfiles[2][1]));
    QTest::mouseClick(dlg.BWButton(3), Qt::LeftButton);
    EXPECT_TRUE(dlg.FilterListFrame()->isVisible());
    const int row = RowWithData(dlg.ListFilter(), FilterNumberForWidth(2400));
    ASSERT_GE(row, 0);
    // The whole table is copied before the choice, so the same copy can show that nothing is
    // written before OK and that the neighbouring row is unchanged after it.
    const auto before = ctx.cfg.FilterProfiles;
    ClickRow(dlg.ListFilter(), row);
    EXPECT_EQ(dlg.BWButton(3)->text(), "2400");
    EXPECT_FALSE(dlg.FilterListFrame()->isVisible());
    EXPECT_EQ(ctx.cfg.FilterProfiles, before);  // the dialog's own copy until "OK"

    // A right press puts the list away without a choice.
    QTest::mouseClick(dlg.BWButton(1), Qt::LeftButton);
    const QRect r = dlg.ListFilter()->visualItemRect(dlg.ListFilter()->item(5));
    QTest::mousePress(dlg.ListFilter()->viewport(), Qt::RightButton, {}, r.center());
    EXPECT_FALSE(dlg.FilterListFrame()->isVisible());
    EXPECT_EQ(dlg.BWButton(1)->text(), QString::number(before[0][1]));

    // The dialog is showing profile 1 while the radio is in AM, which uses profile 0. After OK the
    // main buttons have to show column 0, not the column that was being edited.
    ASSERT_EQ(radio.State().CurModeName, "AM");
    QTest::mouseClick(dlg.CmdOK(), Qt::LeftButton);
    EXPECT_EQ(ctx.cfg.FilterProfiles[2][1], 2400);
    EXPECT_EQ(ctx.cfg.FilterProfiles[3][1], before[3][1]);  // the other rows stay
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(Window().FilterStep().BWButton(k)->text(), QString::number(ctx.cfg.FilterProfiles[k][0]));
}

TEST_F(Options, ClosingWithoutOkLeavesTheMainFilterButtonsOnTheModesProfile) {
    ASSERT_EQ(radio.State().CurModeName, "AM");
    // Both ways of leaving without OK are tried, each with the dialog on a profile that is not the
    // mode's own.
    for (const bool byEscape : {false, true}) {
        ConfigScr& dlg = Open();
        QTest::mouseClick(dlg.ProfileOption(2), Qt::LeftButton);  // CW
        if (byEscape)
            QTest::keyClick(&dlg, Qt::Key_Escape);
        else
            dlg.close();
        ASSERT_FALSE(dlg.isVisible());
        // ctx.cfg.Button has to match column 0, the AM widths, in all six places. Checking the
        // texts alone would miss a button that shows one width and tunes another, so a click
        // follows as well.
        for (int k = 0; k < 6; ++k) EXPECT_EQ(ctx.cfg.Button[k], ctx.cfg.FilterProfiles[k][0]) << k << byEscape;
        // The button that reads "3000" tunes 3000 Hz, not what the CW column held in its place.
        QTest::mouseClick(Window().FilterStep().BWButton(1), Qt::LeftButton);
        EXPECT_EQ(radio.State().CurFilterNumber, FilterNumberForWidth(ctx.cfg.FilterProfiles[1][0])) << byEscape;
    }
}

TEST_F(Options, AutoFilterButtonSetsTheProfilesDefaultFilter) {
    ConfigScr& dlg = Open();
    QTest::mouseClick(dlg.ProfileOption(2), Qt::LeftButton);
    // Button 0 opens the same filter list as the others, but its choice goes to the profile's
    // default filter. That setting holds a filter number, while the button shows the width in Hz.
    QTest::mouseClick(dlg.BWButton(0), Qt::LeftButton);
    ClickRow(dlg.ListFilter(), RowWithData(dlg.ListFilter(), FilterNumberForWidth(600)));
    EXPECT_EQ(dlg.BWButton(0)->text(), "600");
    EXPECT_NE(ctx.cfg.CWDefaultFilter, FilterNumberForWidth(600));
    QTest::mouseClick(dlg.CmdOK(), Qt::LeftButton);
    EXPECT_EQ(ctx.cfg.CWDefaultFilter, FilterNumberForWidth(600));

    // Chosen and closed without "OK": nothing of it stays, and the next opening shows the settings.
    ConfigScr& again = Open();
    QTest::mouseClick(again.ProfileOption(2), Qt::LeftButton);
    QTest::mouseClick(again.BWButton(0), Qt::LeftButton);
    ClickRow(again.ListFilter(), RowWithData(again.ListFilter(), FilterNumberForWidth(300)));
    again.close();
    EXPECT_EQ(ctx.cfg.CWDefaultFilter, FilterNumberForWidth(600));
    // The reopened dialog is read through `again`, so this relies on close() hiding the dialog and
    // on the menu showing that same object again. If closing ever destroyed it, the reference
    // would have to be taken anew from Open().
    QTest::mouseClick(Open().ProfileOption(2), Qt::LeftButton);
    EXPECT_EQ(again.BWButton(0)->text(), "600");
}

// With another profile showing in the dialog, the main window's filter buttons still tune the
// mode's own widths (ticking the CW profile in AM used to put the CW widths on them: "5700"
// tuned 750 Hz and stored it in the VFO string).
TEST_F(Options, EditingAnotherProfileLeavesTheMainButtonsOnTheModesWidths) {
    ASSERT_EQ(radio.State().CurModeName, "AM");
    const int width = ctx.cfg.FilterProfiles[2][0];
    // Row 2 must differ between the AM and CW profiles, or the checks below would pass whichever
    // of the two the button used.
    ASSERT_NE(width, ctx.cfg.FilterProfiles[2][2]);
    ConfigScr& dlg = Open();
    QTest::mouseClick(dlg.ProfileOption(2), Qt::LeftButton);  // CW
    EXPECT_EQ(dlg.BWButton(3)->text(), QString::number(ctx.cfg.FilterProfiles[2][2]));
    // Cleared just before the click, so the filter command found below comes from the main
    // window's button and not from opening the dialog or switching its profile.
    port.TakeWritten();
    QTest::mouseClick(Window().FilterStep().BWButton(2), Qt::LeftButton);
    EXPECT_EQ(Window().FilterStep().BWButton(2)->text(), QString::number(width));
    EXPECT_EQ(radio.State().CurFilterNumber, FilterNumberForWidth(width));
    EXPECT_TRUE(Sent().contains(Describe(Commands::Filter(FilterNumberForWidth(width)))));
    EXPECT_TRUE(radio.State().VfoStrings[radio.State().CurVfo].contains(QStringLiteral(",AM,%1,").arg(width)));
}

// "OK" brings the receiver to what was accepted with one tune, not two alike: on a free line
// and on the line at its real rate.
TEST_F(Options, OkSendsOneTune) {
    // The free line goes first because pacing, once switched on, is not switched off again in this
    // test.
    for (const bool paced : {false, true}) {
        SCOPED_TRACE(paced);
        if (paced) port.PaceBy(clock);
        ConfigScr& dlg = Open();
        // Anything still queued is sent and discarded before OK, so that an earlier tune is not
        // counted. After OK the line is drained again, since on a paced line the tune may still be
        // waiting its turn.
        port.AdvanceUntilDrained();
        port.TakeWritten();
        QTest::mouseClick(dlg.CmdOK(), Qt::LeftButton);
        ASSERT_FALSE(dlg.isVisible());
        port.AdvanceUntilDrained();
        const QStringList sent = Sent();
        // Only commands beginning with N are counted as tunes; OK may send others beside the
        // single one allowed here.
        EXPECT_EQ(sent.filter(QRegularExpression(QStringLiteral("^N"))).size(), 1) << sent.join(" | ").toStdString();
    }
}

// A floor above the level in force raises the level to the floor, on the knob and at the
// receiver alike (the knob used to sit at the floor while the receiver kept the old level).
TEST_F(Options, AMinimumAboveTheLevelRaisesTheLevelToIt) {
    // The member pointers let one loop body check both outputs: each case names its box, its knob
    // in the audio state, its level in the settings and the output its command is addressed to.
    struct Case {
        int box;
        double AudioState::*knob;
        double SettingsFields::*level;
        Commands::Output output;
    };
    for (const Case& c : {Case{1, &AudioState::SpeakerKnob, &SettingsFields::SpeakerVolume, Commands::Output::Speaker},
                          Case{0, &AudioState::LineKnob, &SettingsFields::LineVolume, Commands::Output::Line}}) {
        SCOPED_TRACE(c.box);
        radio.Audio().TakeSquelchOpen();
        ConfigScr& dlg = Open();
        // Both floors go to 0 first. Otherwise a floor already in force, such as the 40 that the
        // speaker round leaves behind, could raise the starting level of 10.
        dlg.Text(0)->setText("0");
        dlg.Text(1)->setText("0");
        QTest::mouseClick(dlg.CmdOK(), Qt::LeftButton);
        // The knob and the text boxes number the outputs the opposite way round: the speaker is
        // box 1 but knob 0. A level is the knob times 6.3, so 10 / 6.3, about 1.59, gives level
        // 10, and the floor of 40 later puts the knob at about 6.35.
        radio.Audio().SetLevelKnob(c.box == 1 ? 0 : 1, 10 / 6.3);
        port.Drain();
        port.TakeWritten();
        ASSERT_EQ(ctx.cfg.*c.level, 10);

        ConfigScr& again = Open();
        again.Text(c.box)->setText("40");
        QTest::mouseClick(again.CmdOK(), Qt::LeftButton);
        ASSERT_FALSE(again.isVisible());
        EXPECT_EQ(ctx.cfg.*c.level, 40);
        EXPECT_DOUBLE_EQ(radio.Audio().State().*c.knob, 40 / 6.3);
        port.Drain();
        EXPECT_TRUE(Sent().contains(Describe(Commands::Level(c.output, 40))));
    }
}

TEST_F(Options, DefaultStepsFollowTheirMode) {
    ConfigScr& dlg = Open();
    EXPECT_EQ(dlg.StepList()->currentRow(), StepIndexFor(ctx.cfg.AMDefStep));
    // The option picks the mode whose default step the list shows and edits. A click on a row then
    // writes to that mode alone and without OK, so the AM step keeps its 1000.
    QTest::mouseClick(dlg.StepOption(1), Qt::LeftButton);
    EXPECT_EQ(dlg.StepList()->currentRow(), StepIndexFor(ctx.cfg.SSBDefStep));
    ClickRow(dlg.StepList(), StepIndexFor(10));
    EXPECT_EQ(ctx.cfg.SSBDefStep, 10);
    EXPECT_EQ(ctx.cfg.AMDefStep, 1000);
}

TEST_F(Options, UntickingUseSMeterGreysTheMeterAndZeroesTheNeedles) {
    // A reading comes first to lift the needle off zero; without it the zero expected after OK
    // would prove nothing.
    Reading(5000);
    AnalogMeter* meter = Window().Display().Meter();
    ASSERT_GT(meter->Needle(0), 0);
    ConfigScr& dlg = Open();
    dlg.Check(6)->click();
    EXPECT_TRUE(ctx.cfg.UseSMeter);  // waits for "OK"
    QTest::mouseClick(dlg.CmdOK(), Qt::LeftButton);
    EXPECT_FALSE(ctx.cfg.UseSMeter);
    EXPECT_EQ(meter->FaceColor(), FromBgr(0xC0C0C0));
    EXPECT_EQ(meter->Needle(0), 0);
    EXPECT_EQ(meter->Needle(1), 0);
    EXPECT_FALSE(meter->isEnabled());
}

// Two kinds of box are mixed here. Those that act on the click keep their effect even when the
// dialog is closed without OK, while the sorting choice is dropped by the same close.
TEST_F(Options, BoxesActAtOnceOrAtOkAsTheyShould) {
    ConfigScr& dlg = Open();
    ASSERT_TRUE(ctx.cfg.MiniOnTop);
    dlg.Check(16)->click();  // "Mini 'On Top'": the Mini window need not exist
    EXPECT_FALSE(ctx.cfg.MiniOnTop);
    dlg.Check(9)->click();  // "Show Band Names": at once
    EXPECT_FALSE(ctx.cfg.ShowBandName);
    const bool quick = ctx.cfg.SortOption;
    dlg.Check(12)->click();  // "Use QuickSort Algorithm": only at "OK"
    EXPECT_EQ(ctx.cfg.SortOption, quick);
    dlg.Check(8)->click();  // "Display Zulu Time" off: the plain title
    EXPECT_FALSE(ctx.cfg.ZuluTime);
    EXPECT_EQ(Window().windowTitle(), "Corlan RX-320");
    dlg.close();  // the close box applies nothing of the "OK" column
    EXPECT_EQ(ctx.cfg.SortOption, quick);
    EXPECT_FALSE(ctx.cfg.MiniOnTop);
}

TEST_F(Options, MiniOnTopReachesAnOpenMiniAtOnce) {
    QWidget* mini = Window().Windows().Show(QStringLiteral("Mini"));
    ASSERT_NE(mini, nullptr);
    ASSERT_TRUE(mini->windowFlags() & Qt::WindowStaysOnTopHint);
    ConfigScr& dlg = Open();
    dlg.Check(16)->click();  // "Mini 'On Top'" off
    // In Qt, changing the flags of a window with setWindowFlags hides it until it is shown again.
    // That is why the visibility is checked along with the flag.
    EXPECT_FALSE(mini->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(mini->isVisible());
    dlg.Check(16)->click();
    EXPECT_TRUE(mini->windowFlags() & Qt::WindowStaysOnTopHint);
}

TEST_F(Options, AcceptingKeepsTheOffsetsMenuAndTheCalibrationTogether) {
    // Choosing item 2 turns the automatic offset off. OK turns it on again even though nothing was
    // edited in the dialog, and the menu's tick has to move to item 1 with it, or menu and radio
    // would disagree.
    Window().Wiring().Vfo().OffsetMenuChosen(2);
    ASSERT_FALSE(radio.State().UseAutoOffset);
    ConfigScr& dlg = Open();
    QTest::mouseClick(dlg.CmdOK(), Qt::LeftButton);
    EXPECT_TRUE(Window().Wiring().OffsetItem(1)->isChecked());
    EXPECT_FALSE(Window().Wiring().OffsetItem(2)->isChecked());
    EXPECT_TRUE(radio.State().UseAutoOffset);
}

TEST_F(Options, ColourButtonsAskUnderTheirTitleAndACancelKeepsTheColour) {
    ConfigScr& dlg = Open();
    const quint32 before = ctx.cfg.DigitBackColor;
    // The scripted colour answers are set just before each click. An empty optional stands for
    // Cancel, which leaves the setting as it was.
    dialogs.colours = {std::nullopt};
    QTest::mouseClick(dlg.DigitsColor(0), Qt::LeftButton);
    EXPECT_EQ(dialogs.colourTitles, QStringList{"Digit BackColor"});
    EXPECT_EQ(ctx.cfg.DigitBackColor, before);

    dialogs.colours = {quint32(0x0000FF00)};
    // A chosen colour needs no OK: it goes into the settings and onto the palettes of both main
    // window lists at once. Stored colours are in blue-green-red order, hence FromBgr in the
    // comparison.
    QTest::mouseClick(dlg.ListColor(0), Qt::LeftButton);
    EXPECT_EQ(ctx.cfg.ListBackColor, 0x0000FF00u);
    EXPECT_EQ(Window().FilterStep().BWList()->palette().color(QPalette::Base), FromBgr(0x0000FF00));
    EXPECT_EQ(Window().FreqList().MemList()->palette().color(QPalette::Base), FromBgr(0x0000FF00));
    dialogs.colours = {quint32(0x00123456)};
    QTest::mouseClick(dlg.CmdAux(1), Qt::LeftButton);
    EXPECT_EQ(ctx.cfg.PBBWColor, 0x00123456u);
    // The titles pile up over the whole test, so the first one, from the cancelled question, is
    // skipped.
    EXPECT_EQ(dialogs.colourTitles.mid(1), (QStringList{"ListBox BackColor", "PBS ForeColor"}));
}

TEST_F(Options, AboutAsksForTheFirmwareOnceAndShowsTheReply) {
    ASSERT_TRUE(radio.Link().State().FirmwareText.isEmpty());
    Menus().About()->trigger();
    EXPECT_EQ(Sent(), QStringList{"?"});
    auto* about = Window().Windows().Find<FrmAbout>(QStringLiteral("FrmAbout"));
    ASSERT_TRUE(about && about->isVisible());
    // The firmware text is still empty at this point, so emptiness alone would bring the question
    // again; the open window is what holds it back.
    Menus().About()->trigger();  // already open: no second question
    EXPECT_TRUE(Sent().isEmpty());
    // The reply reaches the label while the window is open. The last two digits are the decimals,
    // so 106 reads as v1.06.
    port.Receive("VER 106\r");
    EXPECT_EQ(about->FirmwareLabel()->text(), "Firmware v1.06");
    about->close();
    Menus().About()->trigger();
    EXPECT_TRUE(Sent().isEmpty());  // known now
}

TEST_F(Options, ContentsOpensTheGuide) {
    Menus().Contents()->trigger();
    auto* help = Window().Windows().Find<HelpWindow>(QStringLiteral("HelpWindow"));
    ASSERT_TRUE(help && help->isVisible());
    EXPECT_EQ(help->Browser()->documentTitle(), "Corlan Help");
    EXPECT_TRUE(Menus().Contents()->shortcut().isEmpty());
}

TEST_F(Options, PortMenuListsDevicesAndAChoiceBecomesTheDeviceOfThePortInUse) {
    CorlanMenus& m = Window().Menus();
    // The device search is replaced, so the menu does not depend on what is plugged into the
    // machine running the test.
    m.devicesPresent = [] { return QList<SerialDevice>{{"ttyUSB0", "/dev/ttyUSB0", "FT232R USB UART"}}; };
    radio.Link().SetPortNumber(2);
    m.ShowDevices();
    ASSERT_EQ(m.DeviceItems().size(), 2);  // a separator and the device
    QAction* device = m.DeviceItems()[1];
    EXPECT_EQ(device->text(), "/dev/ttyUSB0  (FT232R USB UART)");
    // The operator declines to change ports, yet the device is still stored for port 2, the one in
    // use. PortDevice counts from zero, so port 2 is entry 1.
    dialogs.answers = {OperatorDialogs::Answer::No};
    device->trigger();
    EXPECT_EQ(ctx.cfg.PortDevice[1], "/dev/ttyUSB0");
    EXPECT_EQ(Asked(), QStringList{"Are you sure you want to change Ports?"});
    m.ShowDevices();  // the menu opened again: the device shows which port it is behind
    EXPECT_EQ(m.DeviceItems()[1]->text(), "/dev/ttyUSB0  (FT232R USB UART)  = Com 2");
    EXPECT_TRUE(m.DeviceItems()[1]->isChecked());
}

// With --port this run uses the device given there: the menu ticks that one, not Com 1's.
TEST_F(Options, PortMenuTicksTheDeviceGivenOnTheCommandLine) {
    CorlanMenus& m = Window().Menus();
    m.devicesPresent = [] { return QList<SerialDevice>{{"ttyS0", "/dev/ttyS0", ""}}; };
    ctx.cfg.PortDevice[0] = "/dev/ttyS0";
    radio.Link().SetPortNumber(1);
    // This device is not among those present, so the menu has to add an entry of its own for it.
    // Port 1 is the number in use and has a device, but neither is ticked because the run does not
    // use them.
    ctx.portOverride = "/dev/pts/7";
    m.ShowDevices();
    for (int k = 1; k <= 4; ++k) EXPECT_FALSE(m.ComItem(k)->isChecked()) << k;
    QStringList checked;
    for (QAction* a : m.DeviceItems())
        if (a->isChecked()) checked << a->text();
    EXPECT_EQ(checked, QStringList{"/dev/pts/7 (--port)"});
    // Given the device that is also Com 1's, that entry is the one ticked.
    ctx.portOverride = "/dev/ttyS0";
    m.ShowDevices();
    checked.clear();
    for (QAction* a : m.DeviceItems())
        if (a->isChecked()) checked << a->text();
    ASSERT_EQ(checked.size(), 1);
    EXPECT_TRUE(checked[0].startsWith("/dev/ttyS0")) << checked[0].toStdString();
}

TEST(ConfigScrnDevices, OffersTheDevicesPresentAndNamesTheDeviceOfThisRun) {
    ScriptedDialogs dialogs;
    ConfigScrn dlg(dialogs, {{"ttyUSB0", "/dev/ttyUSB0", "CP2102"}}, "/dev/pts/7");
    EXPECT_TRUE(dlg.Label1()->text().contains("/dev/pts/7"));
    // Entry 0 is not a device: while it is selected, PortDevice() returns an empty text. The one
    // device present is therefore entry 1.
    ASSERT_EQ(dlg.DeviceList()->count(), 2);
    EXPECT_EQ(dlg.DeviceList()->itemText(1), "/dev/ttyUSB0  (CP2102)");
    EXPECT_TRUE(dlg.PortDevice().isEmpty());
    dlg.DeviceList()->setCurrentIndex(1);
    EXPECT_EQ(dlg.PortDevice(), "/dev/ttyUSB0");

    ConfigScrn plain(dialogs, {}, {});
    EXPECT_TRUE(plain.Label1()->text().isEmpty());
    // The dialog is never shown in this test, so isVisible() would be false for the list in any
    // case. isHidden() tells whether the list itself was put away.
    EXPECT_TRUE(plain.DeviceList()->isHidden());
}

}  // namespace

// Enter in any box but the MHz offset accepts, as OK does; Esc leaves without applying.
TEST_F(Options, EnterAcceptsAndEscLeavesWithoutApplying) {
    ConfigScr& dlg = Open();
    dlg.Text(4)->setText("123");
    QTest::keyClick(dlg.Text(4), Qt::Key_Return);
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(ctx.cfg.Offset2, 123);

    ConfigScr& again = Open();
    // The 123 stored by the first half serves as the marker: a 77 in the settings would mean that
    // Esc had applied the box.
    again.Text(4)->setText("77");
    QTest::keyClick(again.Text(4), Qt::Key_Escape);
    EXPECT_FALSE(again.isVisible());
    EXPECT_EQ(ctx.cfg.Offset2, 123);
}
