/*
 * Works the mode, filter, AGC and step selectors and compares the commands written to the
 * receiver, the state the radio keeps and what the panel shows. Most tests click a widget, while
 * one lets the scanner tune, to show that the panel follows changes it did not start. Sent() hands
 * over the commands written since it was last called, so tests call it between steps to count each
 * step alone. Red text marks the choice in force and black the rest.
 */
#include "ui/corlan_fixture.h"

#include "scanner/radio_scan_receiver.h"
#include "ui/main/display_panel.h"
#include "ui/main/filter_step_panel.h"
#include "ui/main/mode_agc_panel.h"
#include "ui/widgets/frame_group.h"
#include "ui/widgets/panel_button.h"

#include <QLabel>
#include <QListWidget>

namespace {

const QColor kRed(255, 0, 0);
const QColor kBlack(0, 0, 0);

struct Selectors : CorlanFixture {
    void SetUp() override {
        Load();
        // Drops what loading wrote, so each test sees only its own commands.
        port.TakeWritten();
    }
    // Clicks a list row as the operator does.
    void ClickRow(QListWidget* list, int row) {
        // A row scrolled out of sight has its rectangle outside the viewport and the click would
        // miss it. The rectangle is in viewport coordinates, which is why the click goes to the
        // viewport and not to the list.
        list->scrollToItem(list->item(row));
        const QRect r = list->visualItemRect(list->item(row));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
    }
};

TEST_F(Selectors, ModeButtonSendsTheModeAndMarksOnlyItself) {
    auto& m = Window().ModeAgc();
    QTest::mouseClick(m.ModeButton(3), Qt::LeftButton);  // USB from AM: the SSB default filter
    const QStringList sent = Sent();
    EXPECT_TRUE(sent.contains("M1"));
    // Filter numbers travel as two hex digits: 10 is filter 16, and further down 21 is filter 33
    // and 09 is filter 9.
    EXPECT_TRUE(sent.contains("W 10"));
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(m.ModeButton(i)->TextColor(), i == 3 ? kRed : kBlack) << i;
    EXPECT_EQ(Window().Display().Label(1)->text(), "USB");
    EXPECT_EQ(Window().FilterStep().FilterFrame()->Caption(), "USB Filters");
    // The row is not the filter number. Filter 33 stands at row 0 and pushes the others down by
    // one, so filter 16 is row 17 and filter 9 is row 10.
    EXPECT_EQ(Window().FilterStep().BWList()->currentRow(), 17);  // filter 16, 2100 Hz
    EXPECT_EQ(Window().FilterStep().BWButton(0)->text(), "3000");
}

TEST_F(Selectors, EqualProfileWidthsAreBothMarked) {
    // The first index is the button and the second the mode's column. Button 4 already holds 2100,
    // the width USB starts with, so buttons 2 and 4 both match: the mark goes by width, not by
    // which button was pressed.
    ctx.cfg.FilterProfiles[2][1] = 2100;  // the SSB column now holds 2100 twice
    QTest::mouseClick(Window().ModeAgc().ModeButton(3), Qt::LeftButton);
    auto& f = Window().FilterStep();
    for (int k = 0; k < 6; ++k) EXPECT_EQ(f.BWButton(k)->TextColor(), k == 2 || k == 4 ? kRed : kBlack) << k;
    EXPECT_EQ(f.BWButton(2)->text(), "2100");
}

TEST_F(Selectors, FilterButtonAndListClicksSendTheFilter) {
    auto& f = Window().FilterStep();
    QTest::mouseClick(f.BWButton(0), Qt::LeftButton);  // 8000 Hz is filter 33, at the list's top
    QStringList sent = Sent();
    // Each command the press needs goes out once, the retune inside the muted audio.
    EXPECT_EQ(sent.count("W 21"), 1);
    // An assertion, because the lines below index up to sent[5].
    ASSERT_EQ(sent.size(), 6) << sent.join(" | ").toStdString();
    EXPECT_TRUE(sent[0].startsWith("V ") && sent[1].startsWith("A "));
    EXPECT_EQ(sent[2], "W 21");
    EXPECT_TRUE(sent[3].startsWith("N "));
    EXPECT_TRUE(sent[4].startsWith("V ") && sent[5].startsWith("A "));
    EXPECT_EQ(f.BWList()->currentRow(), 0);
    EXPECT_EQ(f.BWButton(0)->TextColor(), kRed);
    EXPECT_EQ(Window().Display().Label(4)->text(), "8000");

    ClickRow(f.BWList(), 10);  // filter 9, 3300 Hz
    sent = Sent();
    EXPECT_EQ(sent.count("W 09"), 1);
    EXPECT_EQ(radio.State().CurFilterNumber, 9);
    EXPECT_EQ(Window().Display().Label(4)->text(), "3300");

    // Moving the selection from code runs nothing.
    Window().FilterStep().ShowFilterRow(3);
    EXPECT_TRUE(Sent().isEmpty());
    EXPECT_EQ(radio.State().CurFilterNumber, 9);
}

TEST_F(Selectors, AModeClickSendsEachCommandItNeedsOnce) {
    QTest::mouseClick(Window().ModeAgc().ModeButton(3), Qt::LeftButton);  // USB
    const QStringList sent = Sent();
    QStringList kinds;
    for (const QString& c : sent) kinds << c.left(1);
    // These are the six commands of a filter press with the mode added ahead of the filter, all
    // between the opening and closing V and A pairs. Only first letters are compared, since the
    // order is the point here.
    EXPECT_EQ(kinds, QStringList({"V", "A", "M", "W", "N", "V", "A"})) << sent.join(" | ").toStdString();
    EXPECT_EQ(sent[2], "M1");
}

TEST_F(Selectors, AScannedChannelsModeAndFilterShowOnThePanel) {
    // Starting from CW makes both the AM mode and the 6000 Hz width real changes, so labels left
    // over from before cannot pass.
    QTest::mouseClick(Window().ModeAgc().ModeButton(4), Qt::LeftButton);  // CW, a narrow filter
    Sent();
    RadioScanReceiver scanner(radio, ctx.buttons);
    ScanChannel channel;
    channel.freqMHz = 9.58;
    channel.mode = "AM";
    channel.filterWidth = 6000;
    scanner.Tune(channel);
    const QString filter = QStringLiteral("W %1").arg(FilterNumberForWidth(6000), 2, 16, QLatin1Char('0')).toUpper();
    EXPECT_EQ(Sent().count(filter), 1);  // sent once
    EXPECT_EQ(Window().Display().Label(1)->text(), "AM");
    EXPECT_EQ(Window().Display().Label(4)->text(), "6000");
    EXPECT_EQ(Window().FilterStep().BWList()->currentItem()->text().trimmed(), "6000");
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(Window().FilterStep().BWButton(k)->TextColor(), ctx.cfg.Button[k] == 6000 ? kRed : kBlack) << k;
}

TEST_F(Selectors, AgcButtonSendsAndShowsTheSpeed) {
    auto& m = Window().ModeAgc();
    QTest::mouseClick(m.Tiny(3), Qt::LeftButton);
    // The whole list is compared: an AGC change is one command, with no V and A pairs and no
    // retune.
    EXPECT_EQ(Sent(), QStringList{"G3"});
    EXPECT_EQ(Window().Display().Label(2)->text(), "Fast");
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(m.Tiny(i)->TextColor(), i == 3 ? kRed : kBlack) << i;
}

TEST_F(Selectors, StepChoiceSnapsTheFrequencyDownOntoItsGrid) {
    struct Case {
        double from;
        double to;
    };
    // 1.0015 MHz is 1001.5 kHz and drops to 1001, and 9583.7 drops to 9583 rather than rounding up
    // to 9584. The value already on the grid must stay: a plain floor of a double a hair under
    // 1001 would lose a whole step.
    for (const Case c : {Case{1.0015, 1.001}, Case{1.001, 1.001}, Case{9.5837, 9.583}}) {
        SCOPED_TRACE(c.from);
        ASSERT_TRUE(radio.TuneTo(c.from));
        Sent();
        // Moves the selection off the 1K row first, so that the click changes it in every round of
        // the loop.
        Window().FilterStep().ShowStepRow(0);
        ClickRow(Window().FilterStep().StepList(), 8);  // 1K
        EXPECT_EQ(radio.State().CurStepHz, 1000);
        EXPECT_DOUBLE_EQ(radio.State().CurFreqMHz, c.to);
        EXPECT_EQ(Window().Display().Label(3)->text(), "1K");
        const QStringList sent = Sent();
        ASSERT_EQ(sent.size(), 1);
        EXPECT_TRUE(sent[0].startsWith("N "));
    }
}

// Below the first grid point above the lower limit, the snap goes up a step instead of down to
// 0: what is shown and tuned is always a frequency the receiver can be on.
TEST_F(Selectors, StepChoiceNeverSnapsOutOfTheRange) {
    struct Case {
        double from, minFreq, maxFreq, to;
        int row;
    };
    // From 95.8 kHz, row 16 would go down to 0, so it goes up to 100 kHz. Row 11 has a grid point
    // at 95 kHz, inside the limits, and goes down as usual. With limits of 95.8 and 99.9 neither 0
    // nor 100 fits, so the frequency stays where it was.
    for (const Case c : {Case{0.0958, 0.005, 30, 0.1, 16}, Case{0.0958, 0.005, 30, 0.095, 11},
                         Case{0.0958, 0.0958, 0.0999, 0.0958, 16}}) {
        SCOPED_TRACE(c.from);
        // The limits are set before tuning, so both the starting frequency and the snap are held
        // to this case's range.
        ctx.cfg.MinFreq = c.minFreq;
        ctx.cfg.MaxFreq = c.maxFreq;
        radio.TuneTo(c.from);
        Sent();
        Window().FilterStep().ShowStepRow(0);
        ClickRow(Window().FilterStep().StepList(), c.row);
        EXPECT_DOUBLE_EQ(radio.State().CurFreqMHz, c.to);
        EXPECT_GE(radio.State().CurFreqMHz, c.minFreq);
        EXPECT_LE(radio.State().CurFreqMHz, c.maxFreq);
        Sent();
    }
}

}  // namespace
