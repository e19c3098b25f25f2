/*
 * Drives the band selector window through its bar, options, buttons and keys, with a callback that
 * collects each tune request instead of a radio. Every test adjusts the settings or the band table
 * first and then opens the window, because the starting band, option and unit come from them.
 * Afterwards it reads the boxes, the collected tunes and what the window wrote back into the
 * settings.
 */
#include "ui/keypad/frm_band.h"
#include "ui/widgets/panel_button.h"

#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

#include "support/qt_print.h"
#include "support/test_stores.h"

namespace {

struct BandWindow : ::testing::Test {
    BandWindow() {
        ctx.bands.Bands.push_back({"49m", "SWBC 49 Meter AM", 5.9, 6.2});
        ctx.bands.Bands.push_back({"20m", "Ham 20 Meter usb", 14.0, 14.35});
        ctx.bands.BandCount = 2;
    }
    // Kept apart from the constructor so that a test can change ctx before the window is built
    // from it.
    void Open() {
        window = std::make_unique<FrmBand>(ctx.cfg, ctx.bands, [this](const BandTune& t) { tunes.push_back(t); });
        window->show();
    }
    TestStores ctx;
    std::vector<BandTune> tunes;
    // Declared last, so it is destroyed first: its callback pushes into tunes, which must still
    // exist then.
    std::unique_ptr<FrmBand> window;
};

TEST_F(BandWindow, BarShowsTheBandsAndTuneUsesTheChosenPoint) {
    ctx.cfg.LastBandSelection = 9;  // beyond the table: the last band
    ctx.cfg.KHZ = true;
    Open();
    EXPECT_EQ(window->windowTitle(), "Band Selector");
    EXPECT_FALSE(window->EmptyCaption()->isVisible());
    EXPECT_EQ(window->BandSelect()->maximum(), 2);
    EXPECT_EQ(window->BandSelect()->value(), 2);
    EXPECT_EQ(window->Text(0)->text(), "20m");
    // Bar positions count from 1, so 1 is the first table entry, 49m. The move alone refills the
    // boxes, 5.9 MHz showing as 5900 in kHz, and stores the selection without a tune.
    window->BandSelect()->setValue(1);
    EXPECT_EQ(window->Text(1)->text(), "SWBC 49 Meter AM");
    EXPECT_EQ(window->Text(2)->text(), "5900");
    EXPECT_EQ(window->Text(3)->text(), "6200");
    EXPECT_EQ(ctx.cfg.LastBandSelection, 1);
    EXPECT_TRUE(window->BOption(1)->isChecked());

    QTest::mouseClick(window->CmdTune(), Qt::LeftButton);
    ASSERT_EQ(tunes.size(), 1u);
    // Option 1 takes the middle of the band: (5.9 + 6.2) / 2 = 6.05.
    EXPECT_DOUBLE_EQ(tunes[0].freqMHz, 6.05);
    EXPECT_EQ(tunes[0].modeIndex, 1);
    EXPECT_EQ(tunes[0].stepHz, ctx.cfg.AMDefStep);

    window->BOption(2)->click();
    EXPECT_EQ(ctx.cfg.WhichTuneTo, 2);
    window->BandSelect()->setValue(2);
    QTest::mouseClick(window->CmdTune(), Qt::LeftButton);
    ASSERT_EQ(tunes.size(), 2u);
    // Option 2 takes the upper edge, 14.35, and the lower-case "usb" in the band's text still goes
    // with mode index 3.
    EXPECT_DOUBLE_EQ(tunes[1].freqMHz, 14.35);
    EXPECT_EQ(tunes[1].modeIndex, 3);

    QTest::mouseClick(window->CmdClose(), Qt::LeftButton);
    EXPECT_FALSE(window->isVisible());
}

TEST_F(BandWindow, NoBandsLeavesItEmptyWithACaptionAndTuneDoesNothing) {
    ctx.bands = BandTable{};
    Open();
    EXPECT_TRUE(window->EmptyCaption()->isVisible());
    EXPECT_FALSE(window->EmptyCaption()->text().isEmpty());
    for (int i = 0; i < 4; ++i) EXPECT_EQ(window->Text(i)->text(), "") << i;
    // The caption stands clear of the Low/Center/High options and has the room its lines take.
    QApplication::processEvents();
    const QLabel* caption = window->EmptyCaption();
    // geometry() is relative to each widget's parent, so the overlap check means something only
    // while the caption and the options' group share one.
    const QRect options = window->BOption(0)->parentWidget()->geometry();
    EXPECT_FALSE(caption->geometry().intersects(options))
        << caption->geometry().y() << " " << options.y() << "+" << options.height();
    EXPECT_GE(caption->height(), caption->heightForWidth(caption->width()));
    EXPECT_GE(caption->height(), caption->sizeHint().height());
    // Nor is the window shorter than its contents need at its width, which would press them
    // over each other.
    QLayout* layout = window->layout();
    // Wrapped text needs more height the narrower it gets, so a layout that depends on width is
    // asked at the window's actual width.
    const int needed = layout->hasHeightForWidth() ? layout->totalHeightForWidth(window->width())
                                                   : layout->totalMinimumSize().height();
    EXPECT_GE(window->height(), needed) << window->width();
    EXPECT_GE(window->minimumSizeHint().height(), needed) << "a fixed or clamped size keeps it clear too";
    EXPECT_FALSE(window->BandSelect()->isEnabled());
    window->CmdTune()->click();  // even when reached around the disabled button
    EXPECT_TRUE(tunes.empty());
}

TEST_F(BandWindow, EnterTunesAndEscapeClosesAsTheButtonsDo) {
    ctx.cfg.WhichTuneTo = 0;
    Open();
    window->BandSelect()->setValue(1);
    // The keys go to the bar, not to a button, so the window has to act on them wherever the focus
    // is. Option 0 gives the lower edge, 5.9.
    QTest::keyClick(window->BandSelect(), Qt::Key_Return);
    ASSERT_EQ(tunes.size(), 1u);
    EXPECT_DOUBLE_EQ(tunes[0].freqMHz, 5.9);
    QTest::keyClick(window->BandSelect(), Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
}

TEST_F(BandWindow, EdgesInMegahertzAndThePositionStoredOnClose) {
    Open();
    EXPECT_EQ(window->Text(2)->text(), "5.900");
    EXPECT_EQ(window->Text(3)->text(), "6.200");
    // Moved well off the origin so that a stored position comes out above zero on both axes.
    window->move(150, 90);
    window->close();
    EXPECT_GT(ctx.cfg.BandSelLeft, 0);
    EXPECT_GT(ctx.cfg.BandSelTop, 0);
}

}  // namespace
