#pragma once
// Small text and number helpers shared by every part of the program.

#include <QDateTime>
#include <QString>
#include <QStringView>
#include <cstdint>
#include <optional>

QString PadRight(const QString& text, int width);
QString PadLeft(const QString& text, int width);
QString ZeroPad(const QString& text, int width);

// The longest leading decimal number of a text (after leading blanks: sign, digits, optional
// "." and digits, optional exponent); 0 when there is none. Never fails.
double LenientNumber(QStringView text);
inline double LenientNumber(const QString& text) { return LenientNumber(QStringView(text)); }

// Rounds to the nearest whole number, halves to the even neighbour, saturating at the limits
// of the result type so that junk input never overflows.
int64_t RoundHalfEven(double x);
int16_t RoundToInt16(double x);
int32_t RoundToInt32(double x);

// Strict conversions for stored values: nothing when the text is not a number of that kind
// (or does not fit).
std::optional<double> StrictNumber(QStringView text);
inline std::optional<double> StrictNumber(const QString& text) { return StrictNumber(QStringView(text)); }
std::optional<int64_t> StrictInteger(const QString& text, int64_t min, int64_t max);
std::optional<bool> StrictBoolean(const QString& text);

// Plain decimal form: "." always, no thousands separators, up to 15 significant digits,
// no trailing zeros, no point for whole numbers (7.1, -1900, 2533.33333333333).
QString PlainNumber(double x);
// The same with a leading blank for values that are not negative (" 2", "-3").
QString NumberText(double x);

// Formats with a pattern of "0" (digit always shown), "#" (digit shown only when
// significant) and "." : "##000.000" gives at least three digits before the point and
// exactly three after. Rounds to the pattern's decimals.
QString FormatNumber(double x, const QString& pattern);

// Days since 30 December 1899 with the time of day as the fraction (noon of 1 January
// 1900 is 2.5), in the date-time's own time (local for the program's clock).
double DayNumber(const QDateTime& dt);
QDateTime DateTimeFromDayNumber(double dayNumber);
// Rounds to a number of decimals, halves away from zero.
double RoundDecimals(double x, int decimals);

// x minus the largest whole number not above x.
double FracPart(double x);
// A span in hours as hh:mm:ss ("01:30:00", "25:30:00").
QString HoursToClock(double hours);
