/*
 * Reads and writes the schedule file, orders the table and works out when slot 1 is due. Loading
 * and parsing start from an empty table and fill it line by line, without sorting or arming.
 * SortSchedule then has to run before ArmNextSchedule, which considers slot 1 alone. Starts are
 * local day numbers rounded to 5 decimals, as is the current time, so the two compare directly.
 */
#include "scheduler/schedule.h"

#include "core/clock.h"
#include "core/field_reader.h"
#include "core/receiver_state.h"
#include "core/text_format.h"
#include "core/units.h"
#include "core/vfo_check.h"
#include "settings/settings_fields.h"

#include <QDir>
#include <QRegularExpression>

namespace {
QString FilePath(const QString& folder) { return QDir(folder).filePath(QStringLiteral("Schedule.Dat")); }

// Any other word gives nothing instead of false, so that ReadSlot refuses the line.
std::optional<bool> FileBoolean(const QString& field) {
    if (field.compare(u"#TRUE#", Qt::CaseInsensitive) == 0) return true;
    if (field.compare(u"#FALSE#", Qt::CaseInsensitive) == 0) return false;
    return std::nullopt;
}

constexpr int kFieldsPerLine = 6;

// One slot from its six fields, or nothing when any of them is not of its kind.
std::optional<ScheduleSlot> ReadSlot(const QStringList& f) {
    const auto freq = StrictNumber(f[0]);
    const auto startDay = StrictNumber(f[3]);
    const auto isUtc = FileBoolean(f[4].trimmed());
    // The bounds make the narrowing cast below lossless.
    const auto seconds = StrictInteger(f[5], INT32_MIN, INT32_MAX);
    if (!freq || !startDay || !isUtc || !seconds) return std::nullopt;
    // 0 is accepted because empty slots are saved with that frequency.
    if (*freq < 0 || *freq > kHighestLimitMHz) return std::nullopt;
    return ScheduleSlot{*freq, f[1], f[2], *startDay, *isUtc, static_cast<int32_t>(*seconds)};
}

bool ReadSlotInto(const QStringList& fields, int slot, ScheduleTable& table) {
    const auto read = ReadSlot(fields);
    // On failure the slot keeps the empty state that EmptyTable gave it.
    if (read) table[slot] = *read;
    return read.has_value();
}

ScheduleTable EmptyTable() {
    ScheduleTable table;
    for (int i = 1; i <= 64; ++i) table[i].IsUTC = false;
    return table;
}

ScheduleSlot ClearedSlot() { return ScheduleSlot{0, QString(), QString(), 0, true, 0}; }
}  // namespace

QString LoadSchedule(const QString& folder, ScheduleTable& table) {
    // Reset before the folder check, so old entries never survive a load, even one without a
    // folder.
    table = EmptyTable();
    if (folder.isEmpty()) return QString();
    return ReadSlotFile(FilePath(folder), 64, kFieldsPerLine,
                        [&](const QStringList& fields, int slot) { return ReadSlotInto(fields, slot, table); })
        .message;
}

int ParseSchedule(const QString& text, ScheduleTable& table) {
    table = EmptyTable();
    return ReadSlotText(text, 64, kFieldsPerLine,
                        [&](const QStringList& fields, int slot) { return ReadSlotInto(fields, slot, table); });
}

bool SaveSchedule(const QString& folder, const ScheduleTable& table, QString* error) {
    if (folder.isEmpty()) return false;
    QByteArray bytes;
    // Empty slots are written too, since a line's position is its slot number. The field order
    // must match the indexes in ReadSlot.
    for (int i = 1; i <= 64; ++i) {
        const ScheduleSlot& s = table[i];
        const QString line = PlainNumber(s.FreqMHz) + u',' + QuotedField(s.VfoText) + u',' + QuotedField(s.StartText) +
                             u',' + PlainNumber(s.StartDay) + u',' +
                             (s.IsUTC ? QStringLiteral("#TRUE#") : QStringLiteral("#FALSE#")) + u',' +
                             QString::number(s.RecordSeconds);
        bytes += line.toLatin1() + "\r\n";
    }
    return WriteFileWhole(FilePath(folder), bytes, error);
}

// Five decimals make a step of 0.864 s.
double ScheduleDayNow(const Clock& clock) { return RoundDecimals(DayNumber(clock.Now()), 5); }

void SortSchedule(ScheduleTable& table, const Clock& clock) {
    // Exchange sort on purpose: its order of exchanges decides where equal starts end up.
    for (int i = 1; i <= 63; ++i)
        for (int j = i + 1; j <= 64; ++j)
            if (table[i].StartDay > table[j].StartDay) std::swap(table[i], table[j]);

    // After the sort the empty slots, with start 0, come first; this finds where the real starts
    // begin.
    int first = 0;
    for (int i = 1; i <= 64 && first == 0; ++i)
        if (table[i].StartDay > 0) first = i;

    const double now = ScheduleDayNow(clock);
    int count = 0;
    if (first > 0)
        for (int m = first; m <= 64; ++m)
            if (table[m].StartDay > now) {
                ++count;
                // Moves entries down in place. count never exceeds m, so no unread entry is
                // overwritten. With starts in slots 62, 63 and 64 and only the first one past, 63
                // goes to slot 1 and 64 to slot 2.
                if (count != m) table[count] = table[m];
            }
    // Also removes the originals of the entries just moved, which would otherwise appear twice.
    for (int i = count + 1; i <= 64; ++i) table[i] = ClearedSlot();
}

void ArmNextSchedule(const ScheduleBook& book) {
    ScheduleSlot& slot = book.table[1];
    ScheduleArming& arming = book.arming;
    // Returns without touching NextSkedText or NextSkedTime; callers that need the label empty
    // clear it themselves.
    if (slot.FreqMHz == 0 || slot.StartText.isEmpty()) {
        arming.ScheduleArmed = false;
        return;
    }
    arming.NextSkedText = ScheduleFreqText(slot.FreqMHz, book.cfg.KHZ);
    // A text that is no date can only come from a hand-edited file: it never fires.
    const auto start = ScheduleStartDay(slot.StartText, slot.IsUTC, book.cfg.TimeZone);
    arming.NextSkedTime = start.value_or(0);
    // Recomputed from the text, so a changed "TimeZone" setting takes effect when the entry
    // reaches slot 1. The other slots keep their stored starts.
    if (start) slot.StartDay = *start;
    arming.ScheduleArmed = arming.NextSkedTime > 0;
}

std::optional<double> StartTextDayNumber(const QString& text) {
    static const QRegularExpression pattern(
        QStringLiteral(R"(^\s*(\d{1,2})/(\d{1,2})/(\d{4})\s+(\d{1,2}):(\d{2})(?::(\d{2}))?\s*(AM|PM)?\s*$)"),
        QRegularExpression::CaseInsensitiveOption);
    const auto m = pattern.match(text);
    if (!m.hasMatch()) return std::nullopt;
    const QDate date(m.captured(3).toInt(), m.captured(1).toInt(), m.captured(2).toInt());
    int hour = m.captured(4).toInt();
    const int minute = m.captured(5).toInt();
    const int second = m.captured(6).isEmpty() ? 0 : m.captured(6).toInt();
    const QString half = m.captured(7).toUpper();
    if (!half.isEmpty()) {
        if (hour < 1 || hour > 12) return std::nullopt;
        // 12 counts as 0 before the PM shift: 12:30 AM becomes 0:30, and 12:30 PM becomes 0 + 12 =
        // 12:30.
        if (hour == 12) hour = 0;
        if (half == u"PM") hour += 12;
    }
    const QTime time(hour, minute, second);
    // The pattern checks only digit counts; dates such as 2/30 and times such as 24:00 or 10:75
    // are refused here.
    if (!date.isValid() || !time.isValid()) return std::nullopt;
    // Counted as a wall-clock reading: no daylight-saving shift may move it.
    return RoundDecimals(DayNumber(QDateTime(date, time, Qt::UTC)), 5);
}

// The offset is added in days, so the date carries over by itself: 23:00 UTC at +2 is 0.95833 +
// 0.08333, which is 01:00 on the next day.
std::optional<double> ScheduleStartDay(const QString& text, bool isUtc, int timeZone) {
    auto day = StartTextDayNumber(text);
    // Rounded again so that a slot keeps whole 5-decimal starts: 10:00 UTC at +2 is exactly noon.
    if (day && isUtc) *day = RoundDecimals(*day + timeZone / 24.0, 5);
    return day;
}

// Both ArmAtStart and ArmNextSchedule take the label's frequency from here, so it reads the same
// whichever one armed the entry.
QString ScheduleFreqText(double freqMHz, bool khz) {
    return khz ? FormatNumber(freqMHz * kKHzPerMHz, QStringLiteral("###00.000"))
               : FormatNumber(freqMHz, QStringLiteral("0#.000000"));
}
