/*
 * Applies edits and firings to the schedule table and keeps the arming in step with it. Accept,
 * Delete and DeletePending change one slot, sort, arm slot 1 and then save; the order matters
 * because arming looks only at slot 1 and may rewrite its start, which the file should hold.
 * FireSchedule sorts and arms the same way after copying the due entry. The state lives in the
 * table and arming that ScheduleBook refers to, and results go back to the window or timer as
 * outcome structs.
 */
#include "scheduler/schedule_editor.h"

#include "core/clock.h"
#include "core/receiver_setting.h"
#include "core/receiver_state.h"
#include "core/text_format.h"
#include "core/units.h"
#include "settings/settings_fields.h"

#include <algorithm>

namespace {
constexpr int kSecondsPerHour = 3600;
constexpr int kSecondsPerMinute = 60;

bool ValidSlot(int slot) { return slot >= 1 && slot <= kScheduleSlots; }

void ClearSlot(ScheduleSlot& s, bool keepRecordSeconds) {
    const int32_t seconds = s.RecordSeconds;
    s = ScheduleSlot{0, QString(), QString(), 0, true, 0};
    if (keepRecordSeconds) s.RecordSeconds = seconds;
}

// After an edit: order the table and arm what is now slot 1, or disarm when nothing is left.
bool SortAndArm(const ScheduleBook& book, const Clock& clock) {
    // The sort moves the earliest start still ahead into slot 1 and clears what is left over, so a
    // start above 0 there means that an entry remains.
    SortSchedule(book.table, clock);
    if (book.table[1].StartDay > 0) {
        ArmNextSchedule(book);
        // Read back, not assumed true: arming still refuses a slot whose frequency is 0 or whose
        // text is no date.
        return book.arming.ScheduleArmed;
    }
    book.arming.ScheduleArmed = false;
    return false;
}
}  // namespace

// 3725 s gives 3725 / 3600 = 1, (3725 % 3600) / 60 = 2 and 3725 % 60 = 5, so {1, 2, 5}. Hours are
// not capped here.
std::array<int, 3> RecordLengthParts(int32_t seconds) {
    if (seconds < 1) return {0, 0, 0};
    return {seconds / kSecondsPerHour, (seconds % kSecondsPerHour) / kSecondsPerMinute, seconds % kSecondsPerMinute};
}

int32_t RecordLengthSeconds(int hours, int minutes, int seconds) {
    return hours * kSecondsPerHour + minutes * kSecondsPerMinute + seconds;
}

QString SkedFreqText(double freqMHz, bool khz) {
    return khz ? FormatNumber(freqMHz * kKHzPerMHz, QStringLiteral("####0.000"))
               : FormatNumber(freqMHz, QStringLiteral("#0.000000"));
}

std::optional<double> TypedSkedFreq(const QString& text, bool khz, double minMHz, double maxMHz) {
    const auto number = StrictNumber(text.trimmed());
    if (!number) return std::nullopt;
    const double mhz = khz ? *number / kKHzPerMHz : *number;
    // The range test is negated so that a NaN, which fails every comparison, is refused too. The
    // second test keeps 0 out even when minMHz is 0.
    if (!(mhz >= minMHz && mhz <= maxMHz) || !(mhz > 0)) return std::nullopt;
    return mhz;
}

QString WithFrequency(const QString& vfoText, double freqMHz) {
    const qsizetype comma = vfoText.indexOf(u',');
    // mid(comma) starts at the comma itself, so the separator survives; a text without one is
    // replaced whole. Fifteen significant digits print 7.1 as "7.1", without its binary rounding
    // tail.
    return QString::number(freqMHz, 'g', 15) + (comma < 0 ? QString() : vfoText.mid(comma));
}

SkedBoxes FillBoxes(const ScheduleBook& book, int slot) {
    SkedBoxes boxes;
    if (!ValidSlot(slot)) return boxes;
    const ScheduleSlot& s = book.table[slot];
    boxes.SkedFreq = SkedFreqText(s.FreqMHz, book.cfg.KHZ);
    boxes.TimeText = s.StartText;
    boxes.SkedSelectText = QString::number(slot);
    boxes.ZuluCheck = s.IsUTC;
    boxes.RecTimeScroll = RecordLengthParts(s.RecordSeconds);
    for (int i = 0; i < 3; ++i) boxes.RecTimeText[i] = ZeroPad(QString::number(boxes.RecTimeScroll[i]), 2);
    return boxes;
}

bool SetRecordLength(const ScheduleBook& book, int slot, int hours, int minutes, int seconds) {
    if (!ValidSlot(slot)) return true;
    const int32_t length = RecordLengthSeconds(hours, minutes, seconds);
    // An unchanged length returns before the write, so a scroll event that changes nothing costs
    // no disk access.
    if (book.table[slot].RecordSeconds == length) return true;
    // Neither the order nor the arming depends on the length, so no sort is needed. Accept does
    // not touch this field: a length set just before it stays with the entry.
    book.table[slot].RecordSeconds = length;
    return SaveScheduleNow(book);
}

AcceptOutcome Accept(const ScheduleBook& book, const Clock& clock, int slot, const QString& timeText, bool zuluCheck,
                     const QString& vfoText) {
    AcceptOutcome out;
    out.TimeText = timeText;
    out.ZuluCheck = zuluCheck;
    out.Selection = slot;
    // A slot outside 1..64 is reported as EmptyText as well, the result's default.
    if (timeText.isEmpty() || !ValidSlot(slot)) return out;
    if (!StartTextDayNumber(timeText)) {
        out.result = AcceptOutcome::Result::InvalidText;
        return out;
    }

    const QString upper = timeText.toUpper();
    // A 12-hour time is taken as local time.
    const bool utc = out.ZuluCheck && !upper.contains(u"PM") && !upper.contains(u"AM");
    // The text has already parsed, so the fallback is only a guard; a 0 would end as PastStart
    // below.
    const double startDay = ScheduleStartDay(upper, utc, book.cfg.TimeZone).value_or(0);
    if (startDay <= ScheduleDayNow(clock)) {
        out.result = AcceptOutcome::Result::PastStart;
        return out;
    }

    // The checks are done and the table is changed from here on. The reference names a position,
    // not an entry: after the sort it may hold another one, so each field is set before that.
    ScheduleSlot& s = book.table[slot];
    s.FreqMHz = VfoFrequency(vfoText);
    s.VfoText = vfoText;
    out.TimeText = upper;
    s.StartText = out.TimeText;
    out.ZuluCheck = utc;
    s.IsUTC = utc;
    s.StartDay = startDay;

    SortAndArm(book, clock);
    out.result = AcceptOutcome::Result::Stored;
    // Moves on from the slot that was edited, not from where the sort put the entry; 64 stays at
    // 64.
    out.Selection = std::min(slot + 1, kScheduleSlots);
    // A failed write shows only in Saved: the result stays Stored and the entry remains in memory.
    out.Saved = SaveScheduleNow(book);
    return out;
}

DeleteOutcome Delete(const ScheduleBook& book, const Clock& clock, int slot) {
    DeleteOutcome out;
    // Clearing sets the start to 0, which the sort then drops, closing the gap. With an invalid
    // slot the table is still sorted, armed and saved.
    if (ValidSlot(slot)) ClearSlot(book.table[slot], false);
    out.Armed = SortAndArm(book, clock);
    out.Saved = SaveScheduleNow(book);
    return out;
}

DeleteOutcome DeletePending(const ScheduleBook& book, const Clock& clock) {
    DeleteOutcome out;
    ClearSlot(book.table[1], true);
    out.Armed = SortAndArm(book, clock);
    // Disarming leaves the old label text behind, so it is emptied here.
    if (!out.Armed) book.arming.NextSkedText.clear();
    out.Saved = SaveScheduleNow(book);
    return out;
}

bool ScheduleRemains(const ScheduleBook& book) {
    return book.table[1].StartDay != 0 && !book.table[1].StartText.isEmpty();
}

// Takes slot 1 as it stands, with its stored start, so it must be called only when ScheduleRemains
// is true.
void ArmAtStart(const ScheduleBook& book) {
    book.arming.ScheduleArmed = true;
    book.arming.NextSkedTime = book.table[1].StartDay;
    book.arming.NextSkedText = ScheduleFreqText(book.table[1].FreqMHz, book.cfg.KHZ);
}

QString CountdownText(const ScheduleArming& arming, double now) {
    // Day numbers differ in days, the clock text wants hours: 0.0625 days * 24 = 1.5, shown as
    // 01:30:00.
    return arming.NextSkedText + QStringLiteral(" in ") + HoursToClock(24 * (arming.NextSkedTime - now));
}

bool ScheduleDue(const ScheduleArming& arming, double now) {
    return arming.ScheduleArmed && now >= arming.NextSkedTime;
}

// Call only when ScheduleDue is true: the fired entry is not deleted explicitly but dropped by the
// sort because its start has passed. Called early, it would stay in slot 1 and be armed again.
ScheduleFiring FireSchedule(const ScheduleBook& book, const Clock& clock) {
    book.arming.ScheduleArmed = false;
    book.arming.NextSkedText.clear();

    // A copy, because the sort below overwrites slot 1.
    const ScheduleSlot fired = book.table[1];
    ScheduleFiring out;
    out.VfoText = fired.VfoText;
    out.Record = fired.RecordSeconds >= 1;
    out.RecordSeconds = out.Record ? fired.RecordSeconds : 0;
    // An entry without a recording leaves one that runs alone: cleared, the running recording
    // would lose its length and never stop.
    if (out.Record) {
        book.arming.AutoRecordSeconds = out.RecordSeconds;
        book.arming.AutoRecordPending = true;
    }

    SortSchedule(book.table, clock);
    ArmNextSchedule(book);
    out.RefillWindow = book.arming.SkedFormOpen;
    return out;
}

bool SaveScheduleNow(const ScheduleBook& book) { return SaveSchedule(book.folder, book.table); }
