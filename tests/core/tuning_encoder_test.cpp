/*
 * Checks the arithmetic that turns a frequency, mode and filter into the words of the tune
 * command, first alone through ComputeTuneWords and then through a receiver that steps and sends.
 * The tuning frequency A in Hz is split into 2500 Hz steps, counted from 18000, and a remainder
 * scaled by 5.46. Inputs that give no valid words yield an empty result, and the stepping tests
 * see that as a command not sent. The last test covers which leading digits of the display are
 * hidden.
 */
#include "core/tuning_encoder.h"
#include "radio_fixture.h"

#include <gtest/gtest.h>

namespace {

struct EncoderRow {
    const char* name;
    const char* mode;
    double mhz;
    int filter;
    int beat;
    // The tuning frequency in Hz after the mode, filter and beat offsets, from which the first two
    // words are made. For AM at 10 MHz it is 9998750: 3999 whole steps of 2500 give 18000 + 3999 =
    // 21999 (55 EF), and the remaining 1250 times 5.46 is 6825 (1A A9).
    double a;
    const char* bytes;
};

class EncoderTable : public ::testing::TestWithParam<EncoderRow> {};

TEST_P(EncoderTable, MatchesTheReceiversWords) {
    const auto& row = GetParam();
    TuneInputs in;
    in.freqMHz = row.mhz;
    in.filterNumber = row.filter;
    in.beatHz = row.beat;
    in.mode = row.mode;
    const auto w = ComputeTuneWords(in);
    ASSERT_TRUE(w);
    EXPECT_DOUBLE_EQ(w->a, row.a);
    // Drops the leading command letter and compares just the six data bytes, high byte first. The
    // fraction of the fine word is cut off: in the CW row 875 * 5.46 = 4777.5 goes out as 4777 (12
    // A9).
    EXPECT_EQ(TuneCommand(*w).mid(1).toHex(' ').toUpper(), QByteArray(row.bytes));
}

INSTANTIATE_TEST_SUITE_P(Rows, EncoderTable,
                         ::testing::Values(EncoderRow{"AM_10MHz", "AM", 10, 4, 0, 9998750, "55 EF 1A A9 00 00"},
                                           EncoderRow{"USB_14_2MHz", "USB", 14.2, 16, 0, 14200000, "5C 80 00 00 62 A4"},
                                           EncoderRow{"LSB_3_8MHz", "LSB", 3.8, 14, 0, 3797350, "4C 3E 32 1F 64 3E"},
                                           EncoderRow{"CW_7_02MHz", "CW", 7.02, 25, 700, 7018375, "51 47 12 A9 60 C6"}),
                         [](const auto& info) { return std::string(info.param.name); });

TuneInputs Am(double mhz) {
    TuneInputs in;
    in.mode = "AM";
    in.freqMHz = mhz;
    in.filterNumber = 4;
    return in;
}

TEST(Encoder, FractionBelowACoarseStepRoundsOntoIt) {
    // A lands a hair under 7100000 through the offsets; it must encode exactly like 7100000.
    TuneInputs in = Am(7.1);
    // Cancels the 1250 Hz taken off in AM except for a tiny rest. Plain rounding down would give
    // coarse 20839 with a nearly full fine word instead of 7100000 / 2500 + 18000 = 20840 and 0.
    in.dataOffsetHz = 1250 - 0.0000000009;
    const auto w = ComputeTuneWords(in);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->coarse, 20840);
    EXPECT_EQ(w->fine, 0);
}

TEST(Encoder, NegativeTuningFrequencyKeepsRemainderInRange) {
    TuneInputs in;
    in.mode = "LSB";
    in.freqMHz = 0.0052;
    in.filterNumber = 33;  // 8000 Hz: A = 5200 - 1250 - (4000 + 200) = -250
    const auto w = ComputeTuneWords(in);
    ASSERT_TRUE(w);
    EXPECT_LT(w->a, 0);
    // The division has to round down, not towards zero: -250 / 2500 becomes -1, so coarse is 17999
    // and the remainder is 2250. Rounding towards zero would leave a remainder of -250 and a
    // negative fine word.
    EXPECT_EQ(w->coarse, 17999);
    EXPECT_EQ(w->fine, static_cast<long long>(5.46 * 2250));
    EXPECT_GE(w->fine, 0);
    EXPECT_LE(w->fine, static_cast<long long>(5.46 * 2499));
}

TEST(Encoder, LowestFrequencyItselfIsNeverSent) {
    // The limit is exclusive: 5000 Hz gives no words, and 1 Hz more does.
    EXPECT_FALSE(ComputeTuneWords(Am(0.005)));
    EXPECT_TRUE(ComputeTuneWords(Am(0.005 + 0.000001)));
}

TEST(Encoder, WordsThatDoNotFitAreNotSent) {
    // A is 199998750, so the word would be 79999 + 18000 = 97999, too large for 16 bits.
    EXPECT_FALSE(ComputeTuneWords(Am(200)));  // coarse word past 65535
    TuneInputs in = Am(10);
    in.mode = "FM";
    EXPECT_FALSE(ComputeTuneWords(in));
}

TEST(Encoder, CalibrationComesFromTheWholeMegahertz) {
    std::array<double, 32> offsets{};
    offsets[7] = 35;
    offsets[31] = -20;
    // The index is the megahertz cut off, not rounded, so 7.9999 still uses entry 7. With the flag
    // off the last argument is returned and the table is ignored.
    EXPECT_EQ(CalibrationOffset(7.9999, true, offsets, 99), 35);
    EXPECT_EQ(CalibrationOffset(31.5, true, offsets, 99), -20);
    EXPECT_EQ(CalibrationOffset(32.0, true, offsets, 99), 0);  // no table entry up there
    EXPECT_EQ(CalibrationOffset(7.5, false, offsets, 99), 99);
}

struct Stepping : RadioFixture {
    // The receiver tuned to mhz and showing it; what that sent is dropped.
    void Shown(double mhz) {
        radio.TuneTo(mhz);
        port.TakeWritten();
    }
};

TEST_F(Stepping, RefusesToReachTheUpperLimit) {
    Shown(29.9999);
    ASSERT_EQ(radio.State().FreqDigits, "29999900");
    // 29.9999 MHz plus 100 Hz would be exactly 30, and reaching the limit already counts as too
    // far.
    radio.StepFrequency(100);
    EXPECT_DOUBLE_EQ(radio.State().CurFreqMHz, 29.9999);
    EXPECT_EQ(radio.State().FreqDigits, "29999900");
    Shown(7.1);
    radio.StepFrequency(-100);
    EXPECT_DOUBLE_EQ(radio.State().CurFreqMHz, 7.0999);
    EXPECT_EQ(radio.State().FreqDigits, "07099900");
}

TEST_F(Stepping, BelowTheLowerLimitStaysThereAndStepsUpFromIt) {
    Shown(0.0052);
    ASSERT_EQ(radio.State().FreqDigits, "00005200");
    // The steps go 5200, 5100, 5000 and then stay. Arriving at 5000 changes the display but sends
    // nothing, since the encoder refuses the lowest frequency itself.
    for (int i = 0; i < 3; ++i) {
        radio.StepBy(-100, {.store = false});
    }
    EXPECT_DOUBLE_EQ(radio.State().CurFreqMHz, 0.005);
    EXPECT_EQ(radio.State().FreqDigits, "00005000");
    EXPECT_TRUE(Sent().filter("N").size() == 1);  // only the one from 5.1 kHz
    radio.StepBy(100, {.store = false});
    EXPECT_DOUBLE_EQ(radio.State().CurFreqMHz, 0.0051);
    EXPECT_EQ(Sent().size(), 1);
}

TEST_F(Stepping, SyncHandsOverTheFrequencyPlusForty) {
    ctx.cfg.SyncToDB = true;
    double handed = 0;
    radio.SendToDatabase = [&](double f) { handed = f; };
    // The hand-over does not depend on storing: it happens with store off too.
    radio.TuneTo(7.1, {.store = false});
    EXPECT_DOUBLE_EQ(handed, 47.1);
}

TEST(DigitRow, LeadingZerosBlankOnlyInTheFirstThreePlaces) {
    struct Case {
        const char* digits;
        bool suppress;
        const char* shown;  // '-' hidden, '.' unchanged visibility, digit shown
    };
    // Blanking ends at the first digit that is not zero, so 10000000 keeps both zeros after its 1,
    // and 00050000 hides all three places.
    const Case cases[] = {{"00500000", true, "--5....."},
                          {"10000000", true, "100....."},
                          {"00050000", true, "---....."},
                          {"00153000", false, "001....."},
                          {"09580000", true, "-95....."}};
    for (const auto& c : cases) {
        const DigitRow row = ComputeDigitRow(c.digits, c.suppress);
        QString got;
        for (int i = 0; i < 8; ++i) {
            if (row.visibility[i] == DigitRow::Hidden)
                got += u'-';
            else if (row.visibility[i] == DigitRow::Keep)
                got += u'.';
            else
                got += QString::number(row.value[i]);
            // From the fourth place on the visibility is left as it was, but the value must still
            // be filled in.
            if (i >= 3) {
                EXPECT_EQ(row.value[i], QChar(c.digits[i]).digitValue()) << c.digits;
            }
        }
        EXPECT_EQ(got, QString(c.shown)) << c.digits;
    }
}

}  // namespace
