/*
 * Sends mouse and key events to a PanelButton and checks the order of its signals, its pushed
 * state and its painted pixels. The fixture's constructor connects press, release, click and
 * double-click to one shared log, so a test compares a whole sequence instead of separate counts.
 * Each test gets a fresh button and log; one that runs several gestures clears the log between
 * them or expects the sequences joined.
 */
#include "ui/widgets/panel_button.h"

#include "ui/widgets_test_support.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class PanelButtonTest : public ::testing::Test {
protected:
    PanelButtonTest() {
        button.resize(60, 30);
        // The label has two values only: whatever is not the left button is logged as R.
        QObject::connect(&button, &PanelButton::mousePressed, [this](Qt::MouseButton b, QPoint) {
            log.push_back(b == Qt::LeftButton ? "down L" : "down R");
        });
        QObject::connect(&button, &PanelButton::mouseReleased,
                         [this](Qt::MouseButton b, QPoint) { log.push_back(b == Qt::LeftButton ? "up L" : "up R"); });
        QObject::connect(&button, &PanelButton::clicked, [this] { log.push_back("clicked"); });
        QObject::connect(&button, &PanelButton::doubleClicked, [this] { log.push_back("double"); });
    }

    PanelButton button{"Mute"};
    std::vector<std::string> log;
};

TEST_F(PanelButtonTest, LeftClickReportsDownUpThenClicked) {
    QSignalSpy pressed(&button, &PanelButton::mousePressed);
    QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(40, 20));
    EXPECT_EQ(log, (std::vector<std::string>{"down L", "up L", "clicked"}));
    ASSERT_EQ(pressed.count(), 1);
    EXPECT_EQ(pressed[0][1].toPoint(), QPoint(40, 20));
}

TEST_F(PanelButtonTest, TheClickRunsBeforeTheButtonIsDrawnAndASlideOffCancelsIt) {
    // The counter shows the button and waits out pending frames before it starts counting, so
    // paints from the first showing are not included. Count() does not run the event loop, so
    // reading it inside the handler cannot cause a paint.
    PaintCounter counter(&button);
    // Stays -1 if clicked never fires, so a missing signal cannot pass for zero paints.
    int paintsAtClick = -1;
    QObject::connect(&button, &PanelButton::clicked, [&] { paintsAtClick = counter.Count(); });
    QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(30, 15));
    EXPECT_EQ(paintsAtClick, 0) << "no synchronous repaint before the handler";
    EXPECT_FALSE(button.isDown());

    // Pressed, slid off and back: pushed, lifted, pushed; let go on it, it clicks once.
    log.clear();
    // The button is 60 wide, so x = 90 lies outside it while y stays level.
    const QPoint on(30, 15), off(90, 15);
    SendMouse(&button, QEvent::MouseButtonPress, Qt::LeftButton, on, Qt::LeftButton);
    SendMouse(&button, QEvent::MouseMove, Qt::NoButton, off, Qt::LeftButton);
    EXPECT_FALSE(button.isDown());
    SendMouse(&button, QEvent::MouseMove, Qt::NoButton, on, Qt::LeftButton);
    EXPECT_TRUE(button.isDown());
    SendMouse(&button, QEvent::MouseButtonRelease, Qt::LeftButton, on);
    // Let go off the button: no click.
    SendMouse(&button, QEvent::MouseButtonPress, Qt::LeftButton, on, Qt::LeftButton);
    SendMouse(&button, QEvent::MouseMove, Qt::NoButton, off, Qt::LeftButton);
    SendMouse(&button, QEvent::MouseButtonRelease, Qt::LeftButton, off);
    EXPECT_FALSE(button.isDown());
    // The log holds both gestures, since it was cleared only before the first. Sliding off and
    // back adds no entries, and the second gesture ends at "up L" without a click.
    EXPECT_EQ(log, (std::vector<std::string>{"down L", "up L", "clicked", "down L", "up L"}));
}

TEST_F(PanelButtonTest, RightButtonPressesShowButNeverClick) {
    QTest::mousePress(&button, Qt::RightButton);
    // The right button must set the down state too, which QAbstractButton by itself does only for
    // the left.
    EXPECT_TRUE(button.isDown());
    QTest::mouseRelease(&button, Qt::RightButton);
    EXPECT_FALSE(button.isDown());
    EXPECT_EQ(log, (std::vector<std::string>{"down R", "up R"}));
}

TEST_F(PanelButtonTest, DoubleClickAlsoCountsAsTheSecondClick) {
    const QPoint at(30, 15);
    SendMouse(&button, QEvent::MouseButtonPress, Qt::LeftButton, at, Qt::LeftButton);
    SendMouse(&button, QEvent::MouseButtonRelease, Qt::LeftButton, at);
    // The double-click event takes the place of the second press. It must therefore log "double"
    // and then a press of its own, or the following release would have nothing to complete as a
    // click.
    SendMouse(&button, QEvent::MouseButtonDblClick, Qt::LeftButton, at, Qt::LeftButton);
    SendMouse(&button, QEvent::MouseButtonRelease, Qt::LeftButton, at);
    EXPECT_EQ(log, (std::vector<std::string>{"down L", "up L", "clicked", "double", "down L", "up L", "clicked"}));
}

TEST_F(PanelButtonTest, HoverMovesAreReportedAndOnlyTabGivesTheFocus) {
    QSignalSpy moved(&button, &PanelButton::mouseMoved);
    // Qt delivers a move with no button held only to a widget that tracks the mouse, so this count
    // depends on tracking being on.
    SendMouse(&button, QEvent::MouseMove, Qt::NoButton, QPoint(5, 6));
    ASSERT_EQ(moved.count(), 1);
    EXPECT_EQ(moved[0][0].toPoint(), QPoint(5, 6));
    EXPECT_EQ(button.focusPolicy(), Qt::TabFocus);  // a click leaves the keyboard where it was
}

TEST_F(PanelButtonTest, SpaceAndEnterPressAsALeftClickOnceWhileHeld) {
    for (const Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter}) {
        SCOPED_TRACE(key);
        log.clear();
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(&button, &press);
        EXPECT_TRUE(button.isDown());
        for (int i = 0; i < 3; ++i) {  // the key held: its repeats change nothing
            // The final true marks an auto-repeat. A held key arrives as release and press pairs;
            // if they were taken as real, each pair would add "up L", "clicked" and "down L" to
            // the log.
            QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, QString(), true);
            QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, QString(), true);
            QApplication::sendEvent(&button, &up);
            QApplication::sendEvent(&button, &down);
        }
        EXPECT_EQ(log, (std::vector<std::string>{"down L"}));
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
        QApplication::sendEvent(&button, &release);
        EXPECT_FALSE(button.isDown());
        EXPECT_EQ(log, (std::vector<std::string>{"down L", "up L", "clicked"}));
    }
}

TEST_F(PanelButtonTest, PaintsBackAndTextColour) {
    QFont font = button.font();
    // Large bold letters have strokes thick enough to contain pixels of the pure text colour,
    // which blended edges do not match.
    font.setPixelSize(20);
    font.setBold(true);
    button.setFont(font);
    button.setText("WW");
    const QColor red(255, 0, 0), back(0xC0, 0xC0, 0xC0);
    button.SetTextColor(red);
    button.SetBackColor(back);
    EXPECT_EQ(button.TextColor(), red);

    const QImage image = button.grab().toImage();
    EXPECT_EQ(image.pixelColor(4, 4), back);
    int redPixels = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) redPixels += image.pixelColor(x, y) == red ? 1 : 0;
    // The comparison is exact, so only fully red pixels count; the low limit leaves room for
    // differing fonts.
    EXPECT_GT(redPixels, 10);
}

}  // namespace
