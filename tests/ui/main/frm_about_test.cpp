/*
 * Checks the About window from outside: a firmware text and a request callback go in, and the
 * label, flags and button are read back. A counter in the callback shows whether a request was
 * made, and SetFirmwareText plays the part of the reply that comes later.
 */
#include "ui/main/frm_about.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

TEST(FrmAbout, AsksForTheFirmwareOnceWhenUnknownAndShowsTheReplyWhenItComes) {
    int requests = 0;
    FrmAbout about(QString(), [&] { ++requests; });
    about.show();
    // The callback only counts and delivers nothing, so the label has to stay empty until
    // SetFirmwareText is called.
    EXPECT_EQ(requests, 1);
    EXPECT_TRUE(about.FirmwareLabel()->text().isEmpty());
    // Showing it again (activated a second time) does not ask again.
    about.hide();
    about.show();
    EXPECT_EQ(requests, 1);
    about.SetFirmwareText(QStringLiteral("Firmware v1.06"));
    EXPECT_EQ(about.FirmwareLabel()->text(), "Firmware v1.06");
    // Setting the reply must not lead to another request.
    EXPECT_EQ(requests, 1);
}

TEST(FrmAbout, KnownFirmwareIsShownWithoutAskingAndOkCloses) {
    int requests = 0;
    FrmAbout about(QStringLiteral("Firmware v1.06"), [&] { ++requests; });
    about.show();
    EXPECT_EQ(requests, 0);
    EXPECT_EQ(about.FirmwareLabel()->text(), "Firmware v1.06");
    EXPECT_FALSE(about.isModal());
    EXPECT_FALSE(about.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(about.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(about.Command1()->toolTip(), " Click to Close ");
    QTest::mouseClick(about.Command1(), Qt::LeftButton);
    EXPECT_FALSE(about.isVisible());
}

TEST(FrmAbout, NoRequestFunctionIsNotACrash) {
    FrmAbout about(QString(), {});
    EXPECT_TRUE(about.FirmwareLabel()->text().isEmpty());
}

}  // namespace
