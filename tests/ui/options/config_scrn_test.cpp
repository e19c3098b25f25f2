#include "platform/operator_dialogs.h"
#include "ui/options/config_scrn.h"

#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

TEST(ConfigScrn, RefusesOkWithoutAPortAndReturnsTheChosenOne) {
    ScriptedDialogs dialogs;
    ConfigScrn dlg(dialogs);
    EXPECT_EQ(dlg.windowTitle(), "Communication Settings");
    dlg.show();
    QTest::mouseClick(dlg.OkButton(), Qt::LeftButton);
    // Fatal on purpose: the next line indexes the first message and must not run on an empty list.
    ASSERT_EQ(dialogs.asked.size(), 1);
    EXPECT_EQ(dialogs.asked[0].text, "Must Select Port!");
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(dlg.ComPort(2)->text(), "Com 2");
    QTest::mouseClick(dlg.ComPort(2), Qt::LeftButton);
    QTest::mouseClick(dlg.OkButton(), Qt::LeftButton);
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(dlg.PortNumber(), 2);
}

TEST(ConfigScrn, CancelGivesNoPort) {
    ScriptedDialogs dialogs;
    ConfigScrn dlg(dialogs);
    dlg.show();
    QTest::mouseClick(dlg.ComPort(3), Qt::LeftButton);
    QTest::mouseClick(dlg.CancelButton(), Qt::LeftButton);
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
    EXPECT_TRUE(dialogs.asked.isEmpty());
}

}  // namespace
