/*
 * Checks the helpers that turn text into numbers and back, and the lookup tables for filters and
 * steps. Most tests are plain lists of input and expected output, chosen around the edges: empty
 * text, ties in rounding, values too large, and widths or steps that no table row has.
 */
#include "core/tables.h"
#include "core/text_format.h"

#include <QString>
#include <cmath>
#include <gtest/gtest.h>

namespace {

// Padding also cuts text that is too long, and the width itself is capped: 100 asked of PadRight
// gives 67 characters, and 30 asked of ZeroPad gives 19.
TEST(TextFormat, Padding) {
    EXPECT_EQ(PadRight("ab", 4), "ab  ");
    EXPECT_EQ(PadRight("abcdef", 3), "abc");
    EXPECT_EQ(PadLeft("ab", 4), "  ab");
    EXPECT_EQ(ZeroPad("7", 3), "007");
    EXPECT_EQ(PadRight("", 100).size(), 67);
    EXPECT_EQ(ZeroPad("", 30), QString(19, u'0'));
}

// Reading stops where the number stops being one. In "1e" the exponent has no digits, so only the
// 1 counts, and a comma ends the number. A value too large for a double, 1e999, reads as 0 rather
// than infinity.
TEST(TextFormat, LenientNumberTakesTheLongestLeadingNumber) {
    const struct {
        const char* text;
        double value;
    } cases[] = {{"  12.5kHz", 12.5}, {"-3", -3},  {"+.5", 0.5}, {"1e3x", 1000}, {"1e", 1},
                 {"abc", 0},          {"", 0},     {"-", 0},     {".", 0},       {"7.", 7},
                 {"1e999", 0},        {"12,5", 12}};
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(LenientNumber(c.text), c.value) << c.text;
}

TEST(TextFormat, WholeNumbersReadAsTheLocaleParserReadsThem) {
    // Whole numbers take a short way; it must give what the full parser gives, sign of zero
    // included, and leave everything else to it.
    for (const char* text : {"0", "-0", "0050", "-1900", "2400", "999999999999999", "1234567890123456", "+5", "5.", "-",
                             "--5", "1e3", " 7 ", "12a"}) {
        SCOPED_TRACE(text);
        bool ok = false;
        // Qt's own conversion is the reference, for whether the text is a number as well as for
        // its value.
        const double parsed = QString(text).trimmed().toDouble(&ok);
        const auto strict = StrictNumber(QString(text));
        ASSERT_EQ(strict.has_value(), ok);
        if (ok) {
            EXPECT_EQ(*strict, parsed);
            // -0 and 0 compare equal, so the check above cannot tell them apart; the sign bit can.
            EXPECT_EQ(std::signbit(*strict), std::signbit(parsed));
        }
    }
    EXPECT_TRUE(std::signbit(LenientNumber(QString("-0"))));
    EXPECT_EQ(LenientNumber(QString("-0042")), -42);
    EXPECT_EQ(LenientNumber(QString("+0042")), 42);
}

TEST(TextFormat, PlainAndPatternedNumbers) {
    EXPECT_EQ(PlainNumber(7.1), "7.1");
    EXPECT_EQ(PlainNumber(30.0), "30");
    EXPECT_EQ(PlainNumber(0.005), "0.005");
    EXPECT_EQ(PlainNumber(-1900), "-1900");
    // Fifteen significant digits are kept: four before the point and eleven after it.
    EXPECT_EQ(PlainNumber(7600.0 / 3), "2533.33333333333");
    EXPECT_EQ(PlainNumber(36699.35417), "36699.35417");
    // A positive number gets a space where a negative one has its minus sign.
    EXPECT_EQ(NumberText(1), " 1");
    EXPECT_EQ(NumberText(-1), "-1");
    // A 0 in the pattern forces a digit and a # does not: 5 in "###00.000" gives 05.000. The last
    // decimal is rounded, so 0.0005 with three decimals becomes 0.001.
    const struct {
        double x;
        const char* pattern;
        const char* text;
    } cases[] = {{9580, "##000.000", "9580.000"}, {9.58, "0#.000000", "09.580000"}, {7.1, "00.000000", "07.100000"},
                 {153, "0####.000", "00153.000"}, {5, "###00.000", "05.000"},       {0.5, "##000.0", "000.5"},
                 {5.9, "#0.000", "5.900"},        {6200, "##000", "6200"},          {0.0005, "#0.000", "0.001"},
                 {-2.5, "#0.0", "-2.5"}};
    for (const auto& c : cases) EXPECT_EQ(FormatNumber(c.x, c.pattern), c.text) << c.pattern;
}

TEST(TextFormat, DayNumbersAndClocks) {
    // Midnight at the start of 1 January 1900 is day 2, so noon adds a half.
    EXPECT_DOUBLE_EQ(DayNumber(QDateTime(QDate(1900, 1, 1), QTime(12, 0))), 2.5);
    EXPECT_NEAR(DayNumber(QDateTime(QDate(2000, 6, 22), QTime(14, 30))), 36699.60417, 1e-5);
    EXPECT_EQ(DateTimeFromDayNumber(36699.5), QDateTime(QDate(2000, 6, 22), QTime(12, 0)));
    EXPECT_EQ(HoursToClock(0), "00:00:00");
    EXPECT_EQ(HoursToClock(1.5), "01:30:00");
    EXPECT_EQ(HoursToClock(0.25), "00:15:00");
    // Hours do not wrap at 24, so durations longer than a day can be shown.
    EXPECT_EQ(HoursToClock(25.5), "25:30:00");
    EXPECT_EQ(HoursToClock(1.5 - 0.4 / 3600), "01:30:00");  // 1:29:59.6 carries, never ":60"
    // The fraction is counted up from the next lower whole number: -1.25 - (-2) = 0.75.
    EXPECT_DOUBLE_EQ(FracPart(-1.25), 0.75);
    EXPECT_EQ(RoundHalfEven(31.5), 32);
    EXPECT_EQ(RoundHalfEven(30.5), 30);
    // A value outside the 16-bit range is held at its end instead of wrapping round.
    EXPECT_EQ(RoundToInt16(1e9), 32767);
}

TEST(Tables, Lookups) {
    EXPECT_EQ(FilterNumberForWidth(6000), 0);
    EXPECT_EQ(FilterNumberForWidth(8000), 33);
    EXPECT_EQ(FilterNumberForWidth(300), 32);
    // An unknown width gives 0, which is also the number of the 6000 filter, so the result alone
    // does not tell the two apart. StepIndexFor does the same with 7 and 1 below.
    EXPECT_EQ(FilterNumberForWidth(4000), 0);
    EXPECT_EQ(StepIndexFor(100000), 16);
    EXPECT_EQ(StepIndexFor(1), 0);
    EXPECT_EQ(StepIndexFor(7), 0);
    EXPECT_EQ(StepLabelFor(2500), "2.5K");
    EXPECT_EQ(StepLabelFor(2000), "XXXX");
    const auto rows = FilterListRows();
    // The widest filter leads the list although its number is 33. The row index is therefore not
    // the filter number; the data field carries it.
    EXPECT_EQ(rows[0].text, "8000");
    EXPECT_EQ(rows[0].data, 33);
    EXPECT_EQ(rows[1].text, "6000");
    EXPECT_EQ(rows[1].data, 0);
    EXPECT_EQ(rows[33].text, "300");
    EXPECT_EQ(rows[33].data, 32);
    EXPECT_EQ(StepListRows()[12].text, "9K");
}

}  // namespace
