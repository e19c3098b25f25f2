/*
 * Feeds stored VFO texts to the validity check and compares its verdict, so that a damaged or
 * hand-edited text is caught before it is applied. The table runs with explicit frequency limits,
 * and a separate test covers the call that leaves them out.
 */
#include "core/vfo_check.h"

#include <gtest/gtest.h>

#include "support/qt_print.h"

namespace {
struct VfoCase {
    const char* name;
    const char* text;
    bool valid;
};

class VfoStringCheck : public ::testing::TestWithParam<VfoCase> {};

// Limits 0.005..30 MHz, as the settings give them by default.
TEST_P(VfoStringCheck, AcceptsOnlyWhatTheReceiverProceduresCanTake) {
    EXPECT_EQ(IsValidVfoString(GetParam().text, 0.005, 30), GetParam().valid) << GetParam().text;
}

// The fields are frequency, mode, filter width, AGC, step, shift, data offset and squelch. Both
// frequency limits are inclusive here. The nan row matters because a test made only of "below the
// minimum" and "above the maximum" is false both times for nan and would let it through. A ninth
// field passes, since the squelch takes all that follows the seventh comma.
INSTANTIATE_TEST_SUITE_P(Vfo, VfoStringCheck,
                         ::testing::Values(VfoCase{"Written", "7.1,LSB,2100,2,100,-300,0,12.5", true},
                                           VfoCase{"EveryMode", "9.58,CW,300,1,1,0,1.5,0", true},
                                           VfoCase{"AtTheUpperLimit", "30,USB,2100,3,100000,0,0,0", true},
                                           VfoCase{"AtTheLowerLimit", "0.005,AM,6000,2,100,0,0,0", true},
                                           VfoCase{"AboveTheLimit", "30.000001,AM,6000,2,100,0,0,0", false},
                                           VfoCase{"FarBeyond", "1e16,AM,6000,2,100,0,0,0", false},
                                           VfoCase{"NotANumber", "nan,AM,6000,2,100,0,0,0", false},
                                           VfoCase{"Infinite", "7.1,AM,6000,2,100,0,inf,0", false},
                                           VfoCase{"UnknownMode", "7.1,FM,6000,2,100,0,0,0", false},
                                           VfoCase{"ModeInOtherCase", "7.1,usb,6000,2,100,0,0,0", false},
                                           VfoCase{"StepNoStepValue", "7.1,AM,6000,2,1000000000,0,0,0", false},
                                           VfoCase{"StepNegative", "7.1,AM,6000,2,-2147483648,0,0,0", false},
                                           VfoCase{"NoSuchAgc", "7.1,AM,6000,9,100,0,0,0", false},
                                           VfoCase{"ShiftBeyond16Bits", "7.1,AM,6000,2,100,40000,0,0", false},
                                           VfoCase{"WidthNegative", "7.1,AM,-1,2,100,0,0,0", false},
                                           VfoCase{"SevenFields", "7.1,AM,6000,2,100,0,0", false},
                                           VfoCase{"SquelchTakesTheRest", "7.1,AM,6000,2,100,0,0,5,0", true},
                                           VfoCase{"TrailingJunk", "7.1MHz,AM,6000,2,100,0,0,0", false},
                                           VfoCase{"Empty", "", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Eight digits hold two places of MHz and six of Hz, so 99999999 Hz still fits and 100 MHz would
// need a ninth digit.
TEST(VfoStringCheck, WithoutLimitsTheEightDigitsBound) {
    EXPECT_TRUE(IsValidVfoString("99.999999,AM,6000,2,100,0,0,0"));
    EXPECT_FALSE(IsValidVfoString("100,AM,6000,2,100,0,0,0"));
}
}  // namespace
