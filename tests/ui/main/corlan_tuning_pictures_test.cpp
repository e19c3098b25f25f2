// The passband picture and the slide rule in the window: the mouse on them retunes.
#include "ui/corlan_tuning_fixture.h"

#include "ui/main/slide_rule_panel.h"
#include "ui/main/tuning_wiring.h"
#include "ui/widgets/panel_button.h"
#include "ui/widgets/passband_picture.h"
#include "ui/widgets/slide_rule.h"
#include "ui/widgets_test_support.h"

#include <QAction>

namespace {

using Pictures = TuningWindow;

TEST_F(Pictures, DragInThePassbandShiftsItAndDoubleClickCentresIt) {
    PassbandPicture* pbs = Window().PBSPic();
    const double twips = pbs->TwipsPerPixelX();
    const int centre = static_cast<int>(std::lround(915 / twips));
    // 90 twips right of the centre are 600 Hz; AM tunes lower by the shift.
    const QPoint right(static_cast<int>(std::lround((915 + 90) / twips)), 20);
    SendMouse(pbs, QEvent::MouseButtonPress, Qt::LeftButton, {centre, 20}, Qt::LeftButton);
    port.TakeWritten();
    SendMouse(pbs, QEvent::MouseMove, Qt::NoButton, right, Qt::LeftButton);
    EXPECT_EQ(radio.State().PBTValue, 600);
    EXPECT_EQ(Tunes(), QList<long long>{9998750 - 600});
    SendMouse(pbs, QEvent::MouseButtonRelease, Qt::LeftButton, right);
    EXPECT_TRUE(radio.State().VfoStrings[0].startsWith("10,AM,4800,2,100,600,"));

    // Moves without the button held change nothing.
    SendMouse(pbs, QEvent::MouseMove, Qt::NoButton, {centre, 20});
    EXPECT_TRUE(Tunes().isEmpty());

    SendMouse(pbs, QEvent::MouseButtonPress, Qt::LeftButton, right, Qt::LeftButton);
    SendMouse(pbs, QEvent::MouseButtonRelease, Qt::LeftButton, right);
    SendMouse(pbs, QEvent::MouseButtonDblClick, Qt::LeftButton, right, Qt::LeftButton);
    SendMouse(pbs, QEvent::MouseButtonRelease, Qt::LeftButton, right);
    EXPECT_EQ(radio.State().PBTValue, 0);
    EXPECT_EQ(Tunes(), QList<long long>{9998750});
}

TEST_F(Pictures, SlideRuleTunesAKilohertzPerPixelAndItsButtonsNudge) {
    radio.SetStep(5000);
    TuneTo(9.583);
    SlideRule* slide = Window().PicSlide();
    const int needle = slide->CenterX();

    // Twelve pixels left of the needle, first snapped to the 5 kHz step, then not.
    QTest::mousePress(slide, Qt::LeftButton, Qt::NoModifier, QPoint(needle - 12, 8));
    EXPECT_NEAR(radio.State().CurFreqMHz, 9.570, 1e-9);
    Window().Wiring().SnapItem(0)->trigger();
    EXPECT_FALSE(ctx.cfg.SnapInScale);
    EXPECT_TRUE(Window().Wiring().SnapItem(0)->isChecked());
    EXPECT_FALSE(Window().Wiring().SnapItem(1)->isChecked());
    TuneTo(9.583);
    QTest::mousePress(slide, Qt::RightButton, Qt::NoModifier, QPoint(needle - 12, 8));
    EXPECT_NEAR(radio.State().CurFreqMHz, 9.571, 1e-9);
    EXPECT_EQ(Tunes(), QList<long long>{9571000 - 1250});

    // ">" adds 1 kHz on the left button and 100 Hz on the right; "<" takes them off.
    PanelButton* up = Window().SlidePanel().CmdSlide(1);
    QTest::mousePress(up, Qt::RightButton);
    QTest::mouseRelease(up, Qt::RightButton);
    EXPECT_NEAR(radio.State().CurFreqMHz, 9.5711, 1e-9);
    PanelButton* down = Window().SlidePanel().CmdSlide(0);
    QTest::mousePress(down, Qt::LeftButton);
    QTest::mouseRelease(down, Qt::LeftButton);
    EXPECT_NEAR(radio.State().CurFreqMHz, 9.5701, 1e-9);
    EXPECT_EQ(Tunes(), (QList<long long>{9571100 - 1250, 9570100 - 1250}));
}

}  // namespace
