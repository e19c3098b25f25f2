// VFO A/B, the data modes and the calibration-offset menu through the window's own controls.
#include "ui/corlan_tuning_fixture.h"

#include "memories/button_rules.h"
#include "remote/radio_rig_control.h"
#include "ui/main/button_rows.h"
#include "ui/main/data_modes_panel.h"
#include "ui/main/memory_panel.h"
#include "ui/main/mode_agc_panel.h"
#include "ui/main/tuning_wiring.h"
#include "ui/widgets/bgr_color.h"
#include "ui/widgets/frame_group.h"
#include "ui/widgets/panel_button.h"
#include "ui/widgets_test_support.h"

#include <QAbstractButton>
#include <QAction>
#include <QAbstractButton>
#include <QLabel>
#include <QRadioButton>

namespace {

using VfoButtons = TuningWindow;

TEST_F(VfoButtons, ToggleButtonTunesTheOtherVfoAndShowsTheFirstAbove) {
    PanelButton* toggle = Window().Lower().ToggleVFO();
    QTest::mouseClick(toggle, Qt::LeftButton);
    EXPECT_EQ(toggle->text(), "B");
    EXPECT_EQ(toggle->accessibleName(), "VFO B") << "a screen reader names what the button shows";
    EXPECT_EQ(radio.State().CurVfo, 1);
    EXPECT_EQ(Tunes().last(), 4998750);
    EXPECT_EQ(Row(false), "_5000000");
    EXPECT_EQ(Row(true), "10000000");

    // The small digits toggle back.
    QTest::mousePress(Window().Display().VfoLED(3), Qt::LeftButton);
    EXPECT_EQ(toggle->text(), "A");
    EXPECT_EQ(Tunes().last(), 9998750);

    // "VFO A to VFO B" copies the live state and leaves the receiver where it is.
    TuneTo(9.58);
    Window().Wiring().SwapVfoItem(0)->trigger();
    EXPECT_EQ(radio.State().VfoStrings[1], "9.58,AM,4800,2,100,0,0,0");
    EXPECT_EQ(Tunes().last(), 9578750);
    EXPECT_EQ(Row(true), "_9580000");
}

// A network client's switch shows on the panel as a press does: the caption, and no memory
// button left marked, since the setting tuned now is the other VFO's.
TEST_F(VfoButtons, AClientsSwitchShowsOnThePanelAsAPressDoes) {
    ctx.buttons[SlotNumber(2, ctx.cfg.BankNumber)].VfoString = "9.58,AM,4800,2,100,0,0,0";
    PanelButton* memory = Window().Memory().MemProg(2);
    QTest::mouseClick(memory, Qt::LeftButton);
    ASSERT_EQ(memory->TextColor(), QColor(Qt::red));
    PanelButton* toggle = Window().Lower().ToggleVFO();
    RadioRigControl client(radio);
    ASSERT_TRUE(client.SetVfo(1));
    EXPECT_EQ(toggle->text(), "B");
    EXPECT_EQ(memory->TextColor(), QColor(Qt::black));
    EXPECT_EQ(Row(true), "_9580000");
    ASSERT_TRUE(client.SetVfo(0));
    EXPECT_EQ(toggle->text(), "A");
    QTest::mouseClick(toggle, Qt::LeftButton);
    EXPECT_EQ(toggle->text(), "B");
}

TEST_F(VfoButtons, DataOptionTunesLowerWithItsFilterAndAgcUntilTheLabelIsDoubleClicked) {
    QTest::mouseClick(Window().ModeAgc().ModeButton(3), Qt::LeftButton);  // USB
    TuneTo(10.1);
    PanelButton* data = Window().DataButton();
    DataModesPanel& modes = Window().DataModes();
    EXPECT_EQ(data->BackColor(), FromBgr(12632256));

    QTest::mouseClick(data, Qt::LeftButton);
    ASSERT_TRUE(modes.isVisible());
    // Open, it covers no button of the panel (Pad, File, Mini, VFO, ...).
    const QRect area(modes.mapTo(&Window(), QPoint(0, 0)), modes.size());
    for (QAbstractButton* b : Window().findChildren<QAbstractButton*>()) {
        if (!b->isVisible() || modes.isAncestorOf(b)) continue;
        EXPECT_FALSE(area.intersects(QRect(b->mapTo(&Window(), QPoint(0, 0)), b->size()))) << b->text().toStdString();
    }
    QTest::mouseClick(modes.OfsOption(1), Qt::LeftButton);  // 850 Rtty, Norm
    const QByteArrayList commands = SplitCommands(port.TakeWritten());
    const QStringList sent = DescribeAll(commands.join('\r'));
    EXPECT_TRUE(sent.contains("W 0F")) << sent.join(" | ").toStdString();
    EXPECT_TRUE(sent.contains("G3"));
    // USB with the 2250 Hz filter tunes 1325 Hz above the frequency less the 1250 Hz shift;
    // the data offset takes 1700 Hz off that.
    QList<long long> tunes;
    for (const QByteArray& c : commands)
        if (const auto t = DecodeTune(c)) tunes << t->hz;
    ASSERT_FALSE(tunes.isEmpty());
    for (long long hz : tunes) EXPECT_EQ(hz, 10100000 - 1250 + 1325 - 1700);
    EXPECT_EQ(Row(false), "10100000");
    EXPECT_FALSE(modes.isVisible());
    QLabel* label = Window().Display().OffsetLabel();
    EXPECT_EQ(label->text(), "+Off -1700");
    EXPECT_EQ(data->BackColor(), FromBgr(12648447));
    SendMouse(label, QEvent::MouseMove, Qt::NoButton, {3, 3});
    EXPECT_EQ(label->toolTip(), " Double Click to set Offset to 0 ");

    QTest::mouseDClick(label, Qt::LeftButton);
    EXPECT_EQ(label->text(), "");
    EXPECT_EQ(Tunes(), QList<long long>{10100000 - 1250 + 1325});
    EXPECT_EQ(data->BackColor(), FromBgr(12632256));
    SendMouse(label, QEvent::MouseMove, Qt::NoButton, {4, 3});
    EXPECT_EQ(label->toolTip(), " Double Click to set Offset to 0 ") << "without an offset the tip stays as it was";

    // Opened again, nothing is chosen, so nothing is applied; a click on the frame closes it.
    QTest::mouseClick(data, Qt::LeftButton);
    ASSERT_TRUE(modes.isVisible());
    for (int i = 0; i < 9; ++i) EXPECT_FALSE(modes.OfsOption(i)->isChecked()) << i;
    EXPECT_TRUE(Tunes().isEmpty());
    QTest::mouseClick(modes.Frame(), Qt::LeftButton, Qt::NoModifier, QPoint(modes.width() - 6, modes.height() - 6));
    EXPECT_FALSE(modes.isVisible());
}

TEST_F(VfoButtons, OffsetMenuRetunesByTheChosenOffsetAndCaptionsIt) {
    TuningWiring& w = Window().Wiring();
    EXPECT_EQ(w.OffsetItem(1)->text(), "Auto [Def]");
    EXPECT_TRUE(w.OffsetItem(1)->isChecked());

    ctx.cfg.Offset2 = 150;
    w.OffsetItem(2)->trigger();
    EXPECT_EQ(Tunes(), QList<long long>{9998750 + 150});
    EXPECT_EQ(w.OffsetItem(2)->text(), "150 Hz");
    EXPECT_TRUE(w.OffsetItem(2)->isChecked());
    EXPECT_FALSE(w.OffsetItem(1)->isChecked());
    EXPECT_EQ(Row(false), "10000000");
}

}  // namespace
