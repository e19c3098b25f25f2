/*
 * Converts between text, numbers and dates: padding, lenient and strict reading, rounding, and
 * formatting. The lenient reader returns 0 for what it cannot read, while the strict ones return
 * nothing, so a caller can tell bad text from a real 0. Both try PlainWholeNumber first and leave
 * the rest to Qt's parser. Ties are not treated alike: the integer roundings go to the even
 * neighbour, FormatNumber and RoundDecimals away from zero.
 */
#include "core/text_format.h"

#include <QDate>
#include <QLocale>
#include <QTime>
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace {
constexpr int kMaxSpaces = 67;
constexpr int kMaxZeros = 19;

// The result can miss the width: the fill stops at maxFill, so ZeroPad("5", 30) has 20 characters.
// Text that is too long keeps its first characters even when padded on the left: ZeroPad("12345",
// 4) gives "1234".
QString Pad(const QString& text, int width, QChar fill, int maxFill, bool left) {
    if (width < 0) width = 0;
    if (text.size() >= width) return text.left(width);
    const int fillCount = std::min<int>(width - text.size(), maxFill);
    const QString padding(fillCount, fill);
    return left ? padding + text : text + padding;
}
}  // namespace

QString PadRight(const QString& text, int width) { return Pad(text, width, u' ', kMaxSpaces, false); }
QString PadLeft(const QString& text, int width) { return Pad(text, width, u' ', kMaxSpaces, true); }
QString ZeroPad(const QString& text, int width) { return Pad(text, width, u'0', kMaxZeros, true); }

namespace {
// Plain whole numbers (times "HHMM", widths, steps) are most of what the data files hold: with a
// sign at most and up to 15 digits the value is exact, so the locale's parser has nothing to add.
std::optional<double> PlainWholeNumber(QStringView text) {
    const bool negative = text.startsWith(u'-');
    const QStringView digits = negative ? text.sliced(1) : text;
    if (digits.isEmpty() || digits.size() > 15) return std::nullopt;
    int64_t whole = 0;
    for (const QChar c : digits) {
        if (c < u'0' || c > u'9') return std::nullopt;
        whole = whole * 10 + (c.unicode() - u'0');
    }
    const double value = static_cast<double>(whole);
    // "-0" gives a negative zero here, which PlainNumber prints as "0".
    return negative ? -value : value;
}
}  // namespace

// Reads the longest number at the start of the text, after blanks and tabs, and ignores what
// follows: "12.5kHz" gives 12.5 and "abc" gives 0.
double LenientNumber(QStringView text) {
    int i = 0;
    const int n = text.size();
    while (i < n && (text[i] == u' ' || text[i] == u'\t')) ++i;
    const int start = i;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) ++i;
    const int digitsStart = i;
    while (i < n && text[i].isDigit() && text[i].unicode() < 128) ++i;
    int mantissaDigits = i - digitsStart;
    // Only when the digits reach the end of the text. A leading "+" is refused by the shortcut and
    // goes on to the full parser.
    if (i == n)
        if (const auto whole = PlainWholeNumber(text.sliced(start))) return *whole;
    int end = i;
    if (i < n && text[i] == u'.') {
        int j = i + 1;
        while (j < n && text[j].isDigit() && text[j].unicode() < 128) ++j;
        mantissaDigits += j - i - 1;
        i = j;
        if (mantissaDigits > 0) end = i;
    }
    // Digits on either side of the point count, so ".5" is a number while "." or a lone sign is 0.
    if (mantissaDigits == 0) return 0;
    end = i;
    if (i < n && (text[i] == u'e' || text[i] == u'E')) {
        int j = i + 1;
        if (j < n && (text[j] == u'+' || text[j] == u'-')) ++j;
        const int expStart = j;
        while (j < n && text[j].isDigit() && text[j].unicode() < 128) ++j;
        // An exponent counts only with digits after it: "2e3" is 2000, but "2e" and "2e+" are 2.
        if (j > expStart) end = j;
    }
    bool ok = false;
    const double v = text.sliced(start, end - start).toDouble(&ok);
    // A value too large for a double, such as "1e999", reads as 0 and not as infinity.
    if (!ok || !std::isfinite(v)) return 0;
    return v;
}

int64_t RoundHalfEven(double x) {
    if (std::isnan(x)) return 0;
    // Just under the int64 limit, since casting a double beyond the range is undefined. Larger
    // values saturate.
    constexpr double kMax = 9.2e18;
    if (x >= kMax) return std::numeric_limits<int64_t>::max();
    if (x <= -kMax) return std::numeric_limits<int64_t>::min();
    // 2.5 gives 2 and 3.5 gives 4.
    return static_cast<int64_t>(std::nearbyint(x));  // default rounding mode: to nearest, ties to even
}

int16_t RoundToInt16(double x) {
    // Saturates instead of wrapping: 40000 becomes 32767. NaN has already become 0.
    return static_cast<int16_t>(std::clamp<int64_t>(RoundHalfEven(x), INT16_MIN, INT16_MAX));
}

int32_t RoundToInt32(double x) {
    return static_cast<int32_t>(std::clamp<int64_t>(RoundHalfEven(x), INT32_MIN, INT32_MAX));
}

// The whole text must be a number, apart from white space around it: "12x" gives nothing where
// LenientNumber gives 12.
std::optional<double> StrictNumber(QStringView text) {
    const QStringView t = text.trimmed();
    if (t.isEmpty()) return std::nullopt;
    if (const auto whole = PlainWholeNumber(t)) return whole;
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::optional<int64_t> StrictInteger(const QString& text, int64_t min, int64_t max) {
    const auto v = StrictNumber(text);
    if (!v) return std::nullopt;
    // A fraction is rounded, not refused, and the range is tested afterwards: with a max of 10,
    // "10.4" passes as 10.
    const double r = std::nearbyint(*v);
    if (r < static_cast<double>(min) || r > static_cast<double>(max)) return std::nullopt;
    return static_cast<int64_t>(r);
}

std::optional<bool> StrictBoolean(const QString& text) {
    const QString t = text.trimmed();
    if (t.compare(u"True", Qt::CaseInsensitive) == 0) return true;
    if (t.compare(u"False", Qt::CaseInsensitive) == 0) return false;
    // Any number other than 0 is true, so "-1" and "1" both are.
    if (const auto v = StrictNumber(t)) return *v != 0;
    return std::nullopt;
}

QString PlainNumber(double x) {
    if (!std::isfinite(x)) return QStringLiteral("0");
    if (x == 0) return QStringLiteral("0");  // also folds -0
    // Fifteen significant digits hide binary noise: 0.1 + 0.2 prints as "0.3".
    QString s = QString::number(x, 'g', 15);
    if (s.contains(u'e')) {
        // Very large or small values: spell them out without an exponent where that stays short.
        const double ax = std::fabs(x);
        if (ax >= 1e-5 && ax < 1e15) {
            // Chooses the decimals that keep 15 significant digits. For 0.00002 the logarithm's
            // floor is -5, giving 19 decimals, and trimming leaves "0.00002".
            s = QString::number(x, 'f', 15 - static_cast<int>(std::floor(std::log10(ax))) - 1);
            // Without a point the trailing zeros belong to the value and must stay.
            if (s.contains(u'.')) {
                while (s.endsWith(u'0')) s.chop(1);
                if (s.endsWith(u'.')) s.chop(1);
            }
        }
    }
    return s;
}

QString NumberText(double x) {
    const QString s = PlainNumber(x);
    // The blank holds the place of the minus sign: 5 gives " 5", -5 gives "-5".
    return s.startsWith(u'-') ? s : u' ' + s;
}

// Of the pattern only two counts matter: the characters from the first 0 up to the point give the
// least whole digits, those after the point the decimals. "###00" prints 5 as "05".
QString FormatNumber(double x, const QString& pattern) {
    const int point = pattern.indexOf(u'.');
    const QString intPart = point < 0 ? pattern : pattern.left(point);
    const int decimals = point < 0 ? 0 : pattern.size() - point - 1;
    const int firstZero = intPart.indexOf(u'0');
    const int minIntDigits = firstZero < 0 ? 0 : intPart.size() - firstZero;
    if (!std::isfinite(x)) x = 0;

    // Round half away from zero on the decimal digits, as a formatted display does.
    const double scaled = std::fabs(x) * std::pow(10.0, decimals);
    double rounded = std::floor(scaled + 0.5);
    // Guard against binary representation just under a half (e.g. 0.0005 stored as 0.000499...).
    if (std::fabs((scaled + 0.5) - std::round(scaled + 0.5)) < 1e-9 * std::max(1.0, scaled))
        rounded = std::round(scaled + 0.5);
    // A value that rounds to zero loses its sign: -0.001 with two decimals is "0.00".
    const bool negative = x < 0 && rounded != 0;
    QString digits = QString::number(rounded, 'f', 0);
    // Makes sure a whole part exists before the split: with three decimals "1" becomes "0001",
    // then "0" and "001".
    if (digits.size() <= decimals) digits = QString(decimals - digits.size() + 1, u'0') + digits;
    QString whole = digits.left(digits.size() - decimals);
    const QString frac = digits.right(decimals);
    // A pattern with no 0 before the point drops a zero whole part: "#.00" prints 0.5 as ".50".
    if (whole == u"0" && minIntDigits == 0) whole.clear();
    if (whole.size() < minIntDigits) whole = QString(minIntDigits - whole.size(), u'0') + whole;
    QString out = whole;
    if (point >= 0) out += u'.' + frac;
    return negative ? u'-' + out : out;
}

namespace {
const QDate kEpoch(1899, 12, 30);
}

double DayNumber(const QDateTime& dt) {
    const double days = static_cast<double>(kEpoch.daysTo(dt.date()));
    // 18:00 on the day before the epoch is -1.75, not -0.25; DateTimeFromDayNumber undoes it by
    // taking the fraction's absolute value.
    const double frac = dt.time().msecsSinceStartOfDay() / 86400000.0;
    // Before the epoch the fraction still counts forward from midnight, as the whole part does not.
    return days >= 0 ? days + frac : days - frac;
}

QDateTime DateTimeFromDayNumber(double dayNumber) {
    if (!std::isfinite(dayNumber)) dayNumber = 0;
    // Bounds the value before it is cast to a day count.
    dayNumber = std::clamp(dayNumber, -657434.0, 2958465.99999);
    const double whole = std::trunc(dayNumber);
    const double frac = std::fabs(dayNumber - whole);
    int64_t ms = static_cast<int64_t>(std::llround(frac * 86400000.0));
    QDate date = kEpoch.addDays(static_cast<qint64>(whole));
    // A fraction just under 1 can round up to a full day, which is no valid time of day, so it
    // becomes midnight of the next date.
    if (ms >= 86400000) {
        ms -= 86400000;
        date = date.addDays(1);
    }
    return QDateTime(date, QTime::fromMSecsSinceStartOfDay(static_cast<int>(ms)));
}

double RoundDecimals(double x, int decimals) {
    const double f = std::pow(10.0, decimals);
    // 1.005 with two decimals gives slightly less than 100.5 here; the half test below lifts it to
    // 101, so the result is 1.01.
    const double v = x * f;
    double r = std::round(v);  // halves away from zero
    // A value printed as ...5 but stored a hair below still rounds up, as a decimal reader expects.
    if (std::fabs(std::fabs(v - std::trunc(v)) - 0.5) < 1e-7) r = std::trunc(v) + (v < 0 ? -1 : 1);
    return r / f;
}

// Never negative for finite input: -0.25 gives 0.75.
double FracPart(double x) { return x - std::floor(x); }

QString HoursToClock(double hours) {
    if (!std::isfinite(hours)) hours = 0;
    double h = std::floor(hours);
    const double m = (hours - h) * 60;
    double mWhole = std::floor(m);
    const double s = (m - mWhole) * 60;
    double sRounded = std::floor(s + 0.5);
    // Rounding can reach a full minute (a countdown of 1.5 h computed from a rounded clock is
    // 1:29:59.6); carry it rather than showing ":60".
    if (sRounded >= 60) {
        sRounded -= 60;
        if (++mWhole >= 60) {
            mWhole -= 60;
            ++h;
        }
    }
    // Two digits are the minimum, and hours do not wrap at 24: 100.5 gives "100:30:00".
    auto two = [](double v) { return QStringLiteral("%1").arg(static_cast<qint64>(v), 2, 10, QChar(u'0')); };
    return two(h) + u':' + two(mWhole) + u':' + two(sRounded);
}
