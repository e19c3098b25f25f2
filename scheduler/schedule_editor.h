#pragma once
// The scheduler window's rules without its widgets: what the boxes show, Accept, Delete, the
// schedule label's double-click, the arming question at start and the firing of slot 1.
// Every edit is written to Schedule.Dat at once, so a crash after an Accept loses nothing.

#include "scheduler/schedule.h"

#include <QString>
#include <array>
#include <optional>

class Clock;

inline constexpr int kScheduleSlots = 64;

// Label texts: the load's has no blank, the one after a delete or a firing has one.
inline QString ScheduleOffAtLoadText() { return QStringLiteral("Schedule is Off"); }
inline QString ScheduleOffText() { return QStringLiteral("Schedule is Off "); }
inline QString NoDateMessage() {
    return QStringLiteral("No Date/Time Selected!\nDouble-Click on Text box and Enter Date/Time");
}
// A start that has passed is refused, naming it; the text stays in its box to be corrected.
inline QString PastStartMessage(const QString& timeText) {
    return QStringLiteral("The start %1 has already passed!\nEnter a later Date/Time").arg(timeText.trimmed());
}
inline QString ScheduleRemainsQuestion() { return QStringLiteral("Schedule(s) Remain.  Run Them?"); }

// Hours, minutes and seconds of a recording length; all 0 below one second.
std::array<int, 3> RecordLengthParts(int32_t seconds);
int32_t RecordLengthSeconds(int hours, int minutes, int seconds);

// What the window shows for one slot.
struct SkedBoxes {
    QString SkedFreq;  // "####0.000" kHz or "#0.000000" MHz
    QString TimeText;
    QString SkedSelectText;  // the slot number
    bool ZuluCheck = true;
    std::array<int, 3> RecTimeScroll{};    // hours, minutes, seconds
    std::array<QString, 3> RecTimeText{};  // the same, two digits at least
};
SkedBoxes FillBoxes(const ScheduleBook& book, int slot);
QString SkedFreqText(double freqMHz, bool khz);
// A frequency typed into the frequency box, in the unit the box shows (kHz or MHz), in MHz:
// nothing when it is no number or lies outside the receiver's range min..max MHz.
std::optional<double> TypedSkedFreq(const QString& text, bool khz, double minMHz, double maxMHz);
// The VFO state string with another frequency; the other fields as they stand.
QString WithFrequency(const QString& vfoText, double freqMHz);

// A recording-length scroll bar moved: the slot's length changes at once, without Accept, and
// Schedule.Dat is written as Accept and Delete write it. False when the file could not be written.
bool SetRecordLength(const ScheduleBook& book, int slot, int hours, int minutes, int seconds);

struct AcceptOutcome {
    enum class Result { EmptyText, InvalidText, PastStart, Stored };
    Result result = Result::EmptyText;
    QString TimeText;        // what the time box shows afterwards
    bool ZuluCheck = false;  // cleared for a 12-hour time
    int Selection = 1;       // the slot the selector moves to
    bool Saved = false;      // Schedule.Dat was written
};
// vfoText is the receiver state at this moment (BuildVfoString). An invalid text stores nothing:
// the caller shows NoDateMessage(); nor does a start that has passed (PastStartMessage()), which
// would be dropped by the sort at once as if it had never been accepted.
AcceptOutcome Accept(const ScheduleBook& book, const Clock& clock, int slot, const QString& timeText, bool zuluCheck,
                     const QString& vfoText);

struct DeleteOutcome {
    bool Armed = false;  // when false the label shows ScheduleOffText()
    bool Saved = false;
};
// The "Del" button on the selected slot.
DeleteOutcome Delete(const ScheduleBook& book, const Clock& clock, int slot);
// The schedule label's double-click: the pending entry goes.
DeleteOutcome DeletePending(const ScheduleBook& book, const Clock& clock);

// The question at start is asked only when this is true (after the load's sort).
bool ScheduleRemains(const ScheduleBook& book);
// The Yes answer.
void ArmAtStart(const ScheduleBook& book);

// The schedule label while armed: "7100.000 in 01:30:00".
QString CountdownText(const ScheduleArming& arming, double now);
bool ScheduleDue(const ScheduleArming& arming, double now);

// What the main timer does with a due entry, in this order: show ScheduleOffText(), apply
// VfoText with StringToVFO, open the wave window when Record (AutoRecordPending and
// AutoRecordSeconds are already set), refill the scheduler window when RefillWindow. The table
// has been sorted and the next entry armed when this returns.
struct ScheduleFiring {
    QString VfoText;
    bool Record = false;
    int32_t RecordSeconds = 0;
    bool RefillWindow = false;
};
ScheduleFiring FireSchedule(const ScheduleBook& book, const Clock& clock);

// Writes the table to the program folder whole, at once.
bool SaveScheduleNow(const ScheduleBook& book);
