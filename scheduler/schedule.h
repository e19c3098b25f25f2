#pragma once
// Up to 64 timed tunings and their file.

#include <QString>
#include <array>
#include <cstdint>
#include <optional>

class Clock;
struct SettingsFields;

struct ScheduleSlot {
    double FreqMHz = 0;
    QString VfoText;
    QString StartText;
    double StartDay = 0;
    bool IsUTC = true;
    int32_t RecordSeconds = 0;
};

struct ScheduleTable {
    std::array<ScheduleSlot, 65> entries;  // 1..64; index 0 unused
    ScheduleSlot& operator[](int slot) { return entries.at(slot); }
    const ScheduleSlot& operator[](int slot) const { return entries.at(slot); }
};

struct ScheduleArming {
    bool ScheduleArmed = false;
    double NextSkedTime = 0;
    QString NextSkedText;
    // The scheduler window is open (a firing refills it).
    bool SkedFormOpen = false;
    // The recording a fired entry asks the wave window for; the window clears both. Seconds
    // are 32-bit because a length of up to 23:59:59 can be set.
    int32_t AutoRecordSeconds = 0;
    bool AutoRecordPending = false;
};

// Reads the folder's "Schedule.Dat". Every slot starts empty (IsUTC false); the n-th line fills
// slot n when its six fields read. A line that does not read leaves its slot empty and the
// others in place; the damaged file (or one with lines past the 64th, which the next save would
// drop) is then kept as "Schedule.Dat.damaged" and the text to tell the operator once is
// returned ("" when every line read).
QString LoadSchedule(const QString& folder, ScheduleTable& table);
// The same over the file's text, without the copy: how many lines did not read.
int ParseSchedule(const QString& text, ScheduleTable& table);
// Writes "Schedule.Dat" whole: 64 lines, CR LF, Latin-1. A double quote inside a text (which the
// format cannot carry) is written as an apostrophe. False when the file could not be written
// (the old file then stays as it was), with *error naming the file.
bool SaveSchedule(const QString& folder, const ScheduleTable& table, QString* error = nullptr);

// The schedule as its rules work on it: the table, its arming, the settings that say how its
// times and frequencies read ("TimeZone", "KHZ") and the folder its file is written to.
struct ScheduleBook {
    ScheduleTable& table;
    ScheduleArming& arming;
    const SettingsFields& cfg;
    const QString& folder;
};

// Orders the slots by start, keeps only those still ahead of the clock's now, clears the rest.
void SortSchedule(ScheduleTable& table, const Clock& clock);
// Arms slot 1: sets NextSkedText, NextSkedTime (and slot 1's StartDay) from its start text and
// the "TimeZone" and "KHZ" settings. Not armed when slot 1 is empty or its text is no date.
void ArmNextSchedule(const ScheduleBook& book);

// Now as the schedule's starts are kept (a local DayNumber rounded to 5 decimals): a start at
// or before it has passed.
double ScheduleDayNow(const Clock& clock);

// A start text typed month first, "m/d/yyyy h:mm" with optional ":ss" and optional AM/PM, as
// a local DayNumber rounded to 5 decimals; nothing for any other text.
std::optional<double> StartTextDayNumber(const QString& text);
// The same as a slot keeps it: a UTC start is moved by the local offset from UTC in hours
// (and rounded to 5 decimals again).
std::optional<double> ScheduleStartDay(const QString& text, bool isUtc, int timeZone);
// Slot 1's frequency as the schedule label shows it: kHz "###00.000", MHz "0#.000000".
QString ScheduleFreqText(double freqMHz, bool khz);
