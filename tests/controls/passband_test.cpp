/*
 * Covers the passband shift from mouse to receiver: ShiftForDrag turns a distance from the centre
 * into Hz, DrawPBS lays out the picture, and PassbandShift joins the two to the radio and a view.
 * A drag counts only between MouseDown and MouseUp; each accepted move stores the shift, retunes
 * and draws, while one beyond the limit changes nothing.
 */
#include "controls/passband.h"
#include "tuning_fixture.h"

#include <QSignalSpy>

namespace {

using namespace PassbandGeometry;

struct DragCase {
    const char* name;
    const char* mode;
    // Turns a move to the right into a positive or negative shift, as the sideband needs.
    int pbtSign;
    double dx;  // twips right of the centre
    // When the case is ignored, this value is not compared.
    int expected;
    bool ignored;
};

void PrintTo(const DragCase& c, std::ostream* os) { *os << c.name; }

class DragRule : public ::testing::TestWithParam<DragCase> {};

TEST_P(DragRule, GivesTheShiftForTheDistanceFromTheCentre) {
    const auto& c = GetParam();
    const auto shift = ShiftForDrag(915 + c.dx, 915, c.mode, c.pbtSign);
    if (c.ignored) {
        EXPECT_FALSE(shift);
    } else {
        ASSERT_TRUE(shift);
        EXPECT_EQ(*shift, c.expected);
    }
}

// A twip is worth 20/3 Hz: 90 twips give 600 Hz, and the limits of 300 and 600 twips give 2000 and
// 4000 Hz. AM rounds towards the lower multiple of 20, not towards zero, so 133.3 becomes 120 but
// -133.3 becomes -140.
INSTANTIATE_TEST_SUITE_P(Cases, DragRule,
                         ::testing::Values(DragCase{"Usb90Twips", "USB", 1, 90, 600, false},
                                           DragCase{"Lsb90TwipsIsNegative", "LSB", -1, 90, -600, false},
                                           DragCase{"CwFollowsItsSign", "CW", -1, -45, 300, false},
                                           DragCase{"UsbTwipsRoundToWhole", "USB", 1, 0.4, 0, false},
                                           DragCase{"UsbAtTheLimit", "USB", 1, 300, 2000, false},
                                           DragCase{"UsbBeyondTheLimit", "USB", 1, 301, 0, true},
                                           DragCase{"AmRoundsDownTo20", "AM", 1, 20, 120, false},
                                           DragCase{"AmRoundsNegativeDownTo20", "AM", 1, -20, -140, false},
                                           DragCase{"AmAtTheLimit", "AM", 1, 600, 4000, false},
                                           DragCase{"AmBeyondTheLimit", "AM", 1, 601, 0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PassbandPicture, TrapezoidSpansTheFilterWidthAroundTheCentre) {
    const Drawing d = DrawPBS(915, 0, 1, 2400);
    // The five grid lines, H / 4 - 22 apart from y = 25.
    for (int i = 0; i < 5; ++i) EXPECT_DOUBLE_EQ(d.lines[i].line.y1(), 25 + i * 161.75);
    std::vector<Line> bw;
    for (const Line& l : d.lines)
        if (l.colour == Line::Bandwidth) bw.push_back(l);
    ASSERT_EQ(bw.size(), 3u);
    // 2400 Hz of the 12 000 Hz across 1830 twips: 183 twips each side.
    EXPECT_EQ(bw[0].line, QLineF(732, 55, 1098, 55));
    // The sides lean outwards by half of the 183 twips on their way down: 732 - 91.5 = 640.5 and
    // 1098 + 91.5 = 1189.5.
    EXPECT_EQ(bw[1].line, QLineF(732, 45, 640.5, 710));
    EXPECT_EQ(bw[2].line, QLineF(1098, 45, 1189.5, 710));
    EXPECT_EQ(bw[0].penWidth, 2);
    EXPECT_EQ(d.texts.back().text, "0 Hz");
    EXPECT_EQ(d.texts.back().topLeft, QPointF(25, 142));
    // With sign -1 a stored shift of -600 is labelled 600 Hz.
    EXPECT_EQ(DrawPBS(1005, -600, -1, 2400).texts.back().text, "600 Hz");
    EXPECT_EQ(ValueReprint(0, 1).topLeft, QPointF(25, 145));
    // The drag rule backwards: 600 Hz is 90 twips, added to the centre at 915.
    EXPECT_DOUBLE_EQ(CalcXX(600, 915), 1005);
}

struct Passband : TuningFixture {
    Passband() : pbs(radio) { pbs.SetView(&view); }
    PassbandShift pbs;
};

TEST_F(Passband, DragInLsbRetunesAndDrawsUnderTheMouse) {
    radio.SetMode("LSB");
    radio.SetFilter(14);
    // Takes the commands of the setup away, so that the tunings read later come from the drag
    // alone.
    Sent();
    QSignalSpy heard(&radio.Notifier(), &RadioNotifier::shiftChanged);
    pbs.MouseMove(1005);  // not dragging: nothing
    EXPECT_EQ(view.passbandDraws, 0);
    pbs.MouseDown();
    // The distance of 90.4 twips is rounded to 90 before scaling, hence exactly -600, while the
    // view is given the unrounded position.
    pbs.MouseMove(1005.4);
    EXPECT_EQ(radio.State().PBTValue, -600);
    // Every window, the web page and network clients hear the shift as the hand moves it.
    ASSERT_EQ(heard.count(), 1);
    EXPECT_EQ(heard.first().at(0).toInt(), -600);
    EXPECT_DOUBLE_EQ(view.passbandX, 1005.4);
    EXPECT_EQ(view.passbandShift, -600);
    EXPECT_EQ(Tunings(), QStringList({PlainTuning(7.1, -600)}));
    EXPECT_EQ(radio.State().VfoStrings[0].section(u',', 5, 5), "-600");

    // 400 twips would be about 2667 Hz.
    pbs.MouseMove(915 + 400);  // beyond 2000 Hz: ignored
    EXPECT_EQ(radio.State().PBTValue, -600);
    EXPECT_EQ(view.passbandDraws, 1);
    EXPECT_TRUE(Tunings().isEmpty());
    pbs.MouseUp();
    // Were the drag still on, the centre would set the shift to 0.
    pbs.MouseMove(915);
    EXPECT_EQ(radio.State().PBTValue, -600);

    // The standard redraw puts it where the drag left it.
    pbs.Redraw();
    // Worked out from the stored shift, so the mouse's extra 0.4 twip is gone.
    EXPECT_DOUBLE_EQ(view.passbandX, 1005);
}

TEST_F(Passband, DoubleClickResetsTheShiftAndRetunes) {
    radio.SetShift(300);
    // Drops whatever SetShift sent, leaving just the double click's retune to be counted.
    port.TakeWritten();
    pbs.DoubleClick();
    EXPECT_EQ(radio.State().PBTValue, 0);
    EXPECT_DOUBLE_EQ(view.passbandX, 915);
    EXPECT_EQ(view.passbandShift, 0);
    EXPECT_EQ(view.reprints, 1);
    EXPECT_EQ(Tunings(), QStringList({PlainTuning(7.1)}));
}

}  // namespace
