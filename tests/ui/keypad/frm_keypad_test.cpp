/*
 * Enters frequencies on the keypad window by mouse and by keyboard, and checks which ones reach
 * the tune callback. An entry is read in the display's unit and handed on in MHz; one out of range
 * stays in the box under a notice. The fixture also counts requests to focus the main window and
 * holds the typing claims that the box's focus sets.
 */
#include "ui/keypad/frm_keypad.h"
#include "ui/widgets/notice_label.h"
#include "ui/widgets/panel_button.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include "support/qt_print.h"
#include "support/test_stores.h"

namespace {

struct KeypadWindow : ::testing::Test {
    KeypadWindow() {
        ctx.cfg.KHZ = true;
        pad = std::make_unique<FrmKeypad>(
            ctx.cfg, typing, [this](double f) { tuned << f; }, [this] { ++mainFocus; });
        pad->show();
    }
    // Keys 1 to 9 stand for their digits; as the tests use them, 10 enters 0, 11 the point, 12
    // tunes and 13 clears.
    void Click(int key) { QTest::mouseClick(pad->KeyPad(key), Qt::LeftButton); }
    TestStores ctx;
    KeyboardClaims typing;
    QList<double> tuned;
    int mainFocus = 0;
    // Last member, so the pad goes before the list, counter and claims that it and its callbacks
    // use.
    std::unique_ptr<FrmKeypad> pad;
};

TEST_F(KeypadWindow, KeysBuildTheEntryAndEnterTunesInTheDisplaysUnit) {
    EXPECT_EQ(pad->windowTitle(), "Enter Frequency");
    EXPECT_EQ(pad->UnitLabel()->text(), "KHZ");
    for (int key : {9, 5, 8, 10}) Click(key);
    EXPECT_EQ(pad->FreqText()->text(), "9580");
    Click(12);
    ASSERT_EQ(tuned.size(), 1);
    // 9580 kHz / 1000 = 9.58 MHz.
    EXPECT_DOUBLE_EQ(tuned[0], 9.58);
    EXPECT_EQ(pad->FreqText()->text(), "");
    EXPECT_EQ(mainFocus, 1);
    Click(11);  // after an accepted entry the point only starts a new one
    EXPECT_EQ(pad->FreqText()->text(), "");
    Click(11);
    Click(5);
    EXPECT_EQ(pad->FreqText()->text(), ".5");
    Click(13);
    EXPECT_EQ(pad->FreqText()->text(), "");
    // 45000 kHz on the keys is refused the same way.
    for (int key : {4, 5, 10, 10, 10}) Click(key);
    // 45000 is above the 30000 kHz limit, so the count stays at 1 and the digits remain for
    // correction.
    Click(12);
    EXPECT_EQ(tuned.size(), 1);
    EXPECT_EQ(pad->FreqText()->text(), "45000");
    EXPECT_EQ(pad->Notice()->text(), "45000 kHz is out of range (5 to 30000 kHz)");
}

TEST_F(KeypadWindow, TypedOutOfRangeEntryStaysAndIsNotTuned) {
    // Switched after the pad was built, so the unit has to be read when the entry is made.
    ctx.cfg.KHZ = false;  // 9580 MHz is far above the top
    pad->FreqText()->setFocus();
    QTest::keyClicks(pad->FreqText(), "9580");
    QTest::keyClick(pad->FreqText(), Qt::Key_Return);
    EXPECT_TRUE(tuned.isEmpty());
    EXPECT_EQ(pad->FreqText()->text(), "9580");
    // True although nothing was tuned, so this flag is no proof of a tune.
    EXPECT_TRUE(pad->KeypadAccepted());
    EXPECT_EQ(mainFocus, 0);  // Enter typed in the box keeps the focus there
    // It says why, for a moment, over the keys.
    EXPECT_TRUE(pad->Notice()->isVisible());
    EXPECT_EQ(pad->Notice()->text(), "9580 MHz is out of range (0.005 to 30 MHz)");
    pad->Notice()->HideTimer().stop();
    // Runs the timeout handler at once instead of waiting for the notice to expire.
    QMetaObject::invokeMethod(&pad->Notice()->HideTimer(), "timeout", Qt::DirectConnection);
    EXPECT_FALSE(pad->Notice()->isVisible());
    // Escape in the box only clears the entry; the pad stays open.
    QTest::keyClick(pad->FreqText(), Qt::Key_Escape);
    EXPECT_EQ(pad->FreqText()->text(), "");
    EXPECT_TRUE(pad->isVisible());
}

TEST_F(KeypadWindow, FocusInTheBoxIsTypingElsewhereAndClosingStoresThePosition) {
    // A widget reports hasFocus() only in the active window, hence the activation first.
    QApplication::setActiveWindow(pad.get());
    pad->FreqText()->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(pad->FreqText()->hasFocus());
    EXPECT_TRUE(typing.TypingElsewhere());
    pad->move(120, 80);
    pad->close();
    // Closing has to release the claim itself, since the test moves the focus nowhere else.
    EXPECT_FALSE(typing.TypingElsewhere());
    EXPECT_GT(ctx.cfg.KeyPadLeft, 0);
    EXPECT_GT(ctx.cfg.KeyPadTop, 0);
    EXPECT_EQ(FrmKeypad::kOnTopKey, std::string("KeyPadOnTop"));
}

}  // namespace
