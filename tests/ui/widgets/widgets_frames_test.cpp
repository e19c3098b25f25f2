// The framed group and the sunken display panel: the containers of the panel.
#include "ui/widgets/frame_group.h"
#include "ui/widgets/sunken_panel.h"

#include "ui/widgets_test_support.h"

#include <QImage>
#include <QLabel>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

// Both containers promise the same mouse reports; one typed test covers both.
template <typename Container>
class ContainerMouse : public ::testing::Test {
protected:
    // At this size the point (50, 40) used below is inside the container and (500, 40) is far
    // outside.
    ContainerMouse() { container.resize(120, 60); }
    Container container;
};

using Containers = ::testing::Types<FrameGroup, SunkenPanel>;
// Gives the typed tests readable names instead of the numbers 0 and 1. Whatever is not a
// FrameGroup is named SunkenPanel, so a third container in the list needs its own branch here.
class ContainerNames {
public:
    template <typename T>
    static std::string GetName(int) {
        return std::is_same_v<T, FrameGroup> ? "FrameGroup" : "SunkenPanel";
    }
};
TYPED_TEST_SUITE(ContainerMouse, Containers, ContainerNames);

TYPED_TEST(ContainerMouse, ReportsButtonsClicksDoubleClicksAndMoves) {
    // The base class depends on the template parameter, so its members are found only through
    // this->.
    auto& c = this->container;
    QSignalSpy pressed(&c, &TypeParam::mousePressed);
    QSignalSpy clicked(&c, &TypeParam::clicked);
    QSignalSpy doubleClicked(&c, &TypeParam::doubleClicked);
    QSignalSpy moved(&c, &TypeParam::mouseMoved);

    QTest::mouseClick(&c, Qt::RightButton, {}, QPoint(50, 40));
    EXPECT_EQ(clicked.count(), 0);
    QTest::mouseClick(&c, Qt::LeftButton, {}, QPoint(50, 40));
    EXPECT_EQ(clicked.count(), 1);
    // Qt delivers the second press of a double-click as this event in place of a plain press.
    SendMouse(&c, QEvent::MouseButtonDblClick, Qt::LeftButton, QPoint(50, 40), Qt::LeftButton);
    SendMouse(&c, QEvent::MouseButtonRelease, Qt::LeftButton, QPoint(50, 40));
    EXPECT_EQ(doubleClicked.count(), 1);
    SendMouse(&c, QEvent::MouseMove, Qt::NoButton, QPoint(9, 8));

    // The right click, the left click and the double-click each report one press; the releases add
    // none.
    ASSERT_EQ(pressed.count(), 3);
    EXPECT_EQ(pressed[0][0].value<Qt::MouseButton>(), Qt::RightButton);
    EXPECT_EQ(pressed[0][1].toPoint(), QPoint(50, 40));
    ASSERT_EQ(moved.count(), 1);
    EXPECT_EQ(moved[0][0].toPoint(), QPoint(9, 8));
}

TYPED_TEST(ContainerMouse, ReleaseOutsideIsNoClick) {
    auto& c = this->container;
    QSignalSpy clicked(&c, &TypeParam::clicked);
    // The press lands inside, so only the place of the release decides that this is no click.
    SendMouse(&c, QEvent::MouseButtonPress, Qt::LeftButton, QPoint(50, 40), Qt::LeftButton);
    SendMouse(&c, QEvent::MouseButtonRelease, Qt::LeftButton, QPoint(500, 40));
    EXPECT_EQ(clicked.count(), 0);
}

TEST(SunkenPanel, ChildLabelsTakeThePanelColours) {
    SunkenPanel panel;
    panel.resize(100, 50);
    // The label exists before the colours are set and gets none of its own, so what it shows must
    // come from the panel.
    QLabel label("9580", &panel);
    label.setGeometry(10, 10, 40, 20);
    const QColor back(0, 0, 40), text(255, 200, 0);
    panel.SetBackColor(back);
    panel.SetTextColor(text);

    EXPECT_EQ(label.palette().color(QPalette::WindowText), text);
    const QImage image = panel.grab().toImage();
    // The label covers x 10 to 49 and y 10 to 29, so this pixel is bare panel, away from the edge
    // as well.
    EXPECT_EQ(image.pixelColor(80, 40), back);
    // The inset edge: shadow at the top left, light at the bottom right.
    EXPECT_LT(image.pixelColor(0, 0).lightness(), image.pixelColor(99, 49).lightness());
}

TEST(FrameGroup, CaptionKeepsItsBlanksAndSitsInTheFrameEdge) {
    FrameGroup frame("   Line                  Spkr");
    frame.resize(160, 80);
    EXPECT_EQ(frame.Caption(), "   Line                  Spkr");
    // The top margin leaves room for a full line of text, which keeps child widgets clear of the
    // caption.
    EXPECT_GE(frame.contentsMargins().top(), frame.fontMetrics().height());

    const QColor back(200, 200, 200), caption(255, 0, 0);
    frame.SetBackColor(back);
    frame.SetTextColor(caption);
    frame.SetCaption("WWW");
    QFont font = frame.font();
    // Large bold letters have solid strokes. Smoothed edges blend with the background and would
    // not match the caption colour exactly.
    font.setPixelSize(18);
    font.setBold(true);
    frame.setFont(font);
    const QImage image = frame.grab().toImage();
    EXPECT_EQ(image.pixelColor(80, 50), back);
    int captionPixels = 0;
    // Only the rows of the caption line are scanned, so matching pixels lower down would not
    // count.
    for (int y = 0; y < frame.fontMetrics().height(); ++y)
        for (int x = 0; x < image.width(); ++x) captionPixels += image.pixelColor(x, y) == caption ? 1 : 0;
    EXPECT_GT(captionPixels, 10);
}

}  // namespace
