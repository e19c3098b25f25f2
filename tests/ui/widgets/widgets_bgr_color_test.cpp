/*
 * Checks the conversion between QColor and packed numbers that hold blue, green and red from the
 * high byte down, and the helpers that put such colours on a widget.
 */
#include "ui/widgets/bgr_color.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace {

struct BgrCase {
    quint32 bgr;
    QColor rgb;
};

// In 0x123456 the low byte 0x56 is red, 0x34 green and 0x12 blue.
TEST(BgrColor, ConvertsBothWaysWithRedInTheLowByte) {
    const BgrCase cases[] = {
        {255, QColor(255, 0, 0)},
        {65280, QColor(0, 255, 0)},
        {0xFF0000, QColor(0, 0, 255)},
        {16777215, QColor(255, 255, 255)},
        {0, QColor(0, 0, 0)},
        {0xC0C0C0, QColor(0xC0, 0xC0, 0xC0)},
        {0x123456, QColor(0x56, 0x34, 0x12)},
    };
    for (const BgrCase& c : cases) {
        SCOPED_TRACE(c.bgr);
        EXPECT_EQ(FromBgr(c.bgr), c.rgb);
        EXPECT_EQ(ToBgr(c.rgb), c.bgr);
    }
}

// Neither direction carries the top byte: it is dropped on reading, and an alpha of 128 leaves it
// zero on writing.
TEST(BgrColor, IgnoresTheTopByte) {
    EXPECT_EQ(FromBgr(0x80000005u), QColor(5, 0, 0));
    EXPECT_EQ(ToBgr(QColor(1, 2, 3, 128)), 0x030201u);
}

TEST(BgrColor, LabelHelpersColourBackgroundAndText) {
    QLabel label("x");
    SetWidgetBackColor(&label, FromBgr(0x0000FF));
    SetWidgetTextColor(&label, FromBgr(0x00FF00));
    // A plain label does not paint its Window colour unless this flag is on.
    EXPECT_TRUE(label.autoFillBackground());
    EXPECT_EQ(label.palette().color(QPalette::Window), QColor(255, 0, 0));
    EXPECT_EQ(label.palette().color(QPalette::WindowText), QColor(0, 255, 0));
    // Back colour alone must not touch the text colour, and the other way round.
    SetWidgetBackColor(&label, Qt::black);
    EXPECT_EQ(label.palette().color(QPalette::WindowText), QColor(0, 255, 0));
}

}  // namespace
