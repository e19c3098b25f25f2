/*
 * Checks the comma-separated text form of a receiver setting in both directions. Each row's text
 * goes through ParseVfoString, the result is compared with the expected setting, and VfoStringOf
 * then turns it back into text. The text carries the filter as a width in hertz while the setting
 * holds a filter number, so a round trip need not return the same text.
 */
#include "core/receiver_setting.h"

#include <gtest/gtest.h>

#include "support/qt_print.h"

// GoogleTest finds this by the argument's namespace, so it stands beside ReceiverSetting and
// outside the unnamed namespace. Moved inside, it would no longer be used for failure messages.
void PrintTo(const ReceiverSetting& s, std::ostream* os) {
    *os << '{' << s.FreqMHz << ' ' << s.Mode.toStdString() << " filter " << s.FilterNumber << " agc " << s.AGC
        << " step " << s.StepHz << " shift " << s.PBShift << " offset " << s.DataOffset << " squelch " << s.Squelch
        << '}';
}

namespace {
// The values of read follow the order of the text's fields, with the filter number in the place of
// the width.
struct TextCase {
    const char* name;
    const char* text;
    ReceiverSetting read;
    const char* written;  // the text the setting read is written back as
};

class VfoStringText : public ::testing::TestWithParam<TextCase> {};

TEST_P(VfoStringText, ReadsAndWritesBack) {
    const auto read = ParseVfoString(GetParam().text);
    // Ends the case when nothing was read, because the lines below dereference the result.
    ASSERT_TRUE(read) << GetParam().text;
    EXPECT_EQ(*read, GetParam().read);
    EXPECT_EQ(VfoStringOf(*read), GetParam().written);
}

// Rows whose last text differs from the first show what is lost on the way. Width 4000 is in no
// filter's row, so it reads as filter 0 and is written as that filter's 6000. Words in number
// fields read as 0, and a ninth field is dropped. A shift of 2.5 becomes 2, the even neighbour.
// The mode keeps its spaces in the setting and loses them only when written.
INSTANTIATE_TEST_SUITE_P(Vfo, VfoStringText,
                         ::testing::Values(TextCase{"AsWritten",
                                                    "7.1,USB,2100,2,100,-150,0,0",
                                                    {7.1, "USB", 16, 2, 100, -150, 0, 0},
                                                    "7.1,USB,2100,2,100,-150,0,0"},
                                           TextCase{"FractionsKeepFifteenDigits",
                                                    "9.58,LSB,2400,3,5000,150,2533.33333333333,12.5",
                                                    {9.58, "LSB", 14, 3, 5000, 150, 2533.33333333333, 12.5},
                                                    "9.58,LSB,2400,3,5000,150,2533.33333333333,12.5"},
                                           TextCase{"WidestFilterIsTheLast",
                                                    "5,CW,8000,1,1,0,-1900,0",
                                                    {5, "CW", 33, 1, 1, 0, -1900, 0},
                                                    "5,CW,8000,1,1,0,-1900,0"},
                                           TextCase{"WholeNumbersLoseTheirPoint",
                                                    "10.0,AM,4200,2,100,0,0,0",
                                                    {10, "AM", 6, 2, 100, 0, 0, 0},
                                                    "10,AM,4200,2,100,0,0,0"},
                                           TextCase{"JunkReadsAsZeroAndFilterZero",
                                                    "7.2,AM,wide,2,abc,0,0,5,9",
                                                    {7.2, "AM", 0, 2, 0, 0, 0, 5},
                                                    "7.2,AM,6000,2,0,0,0,5"},
                                           TextCase{"UnknownWidthIsFilterZero",
                                                    "7.2,AM,4000,2,100,0,0,0",
                                                    {7.2, "AM", 0, 2, 100, 0, 0, 0},
                                                    "7.2,AM,6000,2,100,0,0,0"},
                                           TextCase{"ShiftRoundsHalvesToEven",
                                                    "7.1,LSB,2100,2,100,2.5,0,0",
                                                    {7.1, "LSB", 16, 2, 100, 2, 0, 0},
                                                    "7.1,LSB,2100,2,100,2,0,0"},
                                           TextCase{"ModeIsWrittenTrimmed",
                                                    "7.1, USB ,2100,2,100,0,0,0",
                                                    {7.1, " USB ", 16, 2, 100, 0, 0, 0},
                                                    "7.1,USB,2100,2,100,0,0,0"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Eight fields are the least that is accepted: the first text has seven, and the empty one has
// none to use.
TEST(VfoStringText, FewerThanEightFieldsReadAsNothing) {
    EXPECT_FALSE(ParseVfoString("10,AM,4800,2,100,0,0"));
    EXPECT_FALSE(ParseVfoString(""));
}
}  // namespace
