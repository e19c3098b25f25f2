#pragma once
// The main window's heartbeat (every 250 ms: history, signal poll, clipboard, clock, schedule)
// and the two timers of the press-and-hold repeat.

#include "core/radio.h"
#include "scheduler/schedule.h"

#include <QObject>
#include <QTimer>
#include <functional>

// Asks the receiver for its signal strength when the meter is on and nothing else holds the
// line's readings (a sweep, a scan, the end): the meter and the squelch live on these readings,
// and a run of them unanswered is how a receiver that has gone silent is noticed.
void PollSignal(Radio& radio);

// What the heartbeat shows or asks of the main window.
// The program's name as its windows' titles carry it.
inline const QString kProgramName = QStringLiteral("Corlan");

class MainTimerHost {
public:
    virtual ~MainTimerHost() = default;
    virtual bool WindowMinimized() const { return false; }
    virtual void SetWindowTitle(const QString&) {}
    virtual void ShowSkedLabel(const QString&) {}
};

// The program's clock, which the heartbeat keeps and everything timed by UTC reads: the local
// time as a day number to five decimals (about a second), and the UTC it stands for with the
// operator's "TimeZone" (hours east of UTC).
double ProgramDayNumber(const Clock& clock);
QDateTime ProgramUtc(double dayNumber, int timeZoneHours);

// The program's UTC minute, as the heartbeat last took it.
struct TimerState {
    QString UtcHHMM;
    int UtcWeekday = 0;  // 1 Monday .. 7 Sunday, the day of UtcHHMM
};

class MainTimer : public QObject {
    Q_OBJECT
public:
    // It reads the schedule's arming.
    MainTimer(Radio& radio, const Clock& clock, const ScheduleArming& arming, QObject* parent = nullptr);
    void SetHost(MainTimerHost* host) { host_ = host ? host : &nullHost_; }

    // Hooks for the services the timer drives but does not own; unset means the step does nothing.
    std::function<void()> ClipboardExchange;  // database hand-off through the clipboard
    std::function<void()> FireSchedule;       // a due schedule entry

    QTimer& Timer0() { return timer0_; }
    void Enable();  // also restores the 250 ms interval
    void Disable() { timer0_.stop(); }
    void Activated() { tick_ = 0; }
    // The automatic history counts its interval again from now.
    void RestartAutoHistory() { autoHistoryCount_ = 0; }
    void Tick();
    // The program's UTC minute, for whoever reads the time of day (the on-air lists).
    const TimerState& Utc() const { return utc_; }

    // The title shown by the clock: the UTC date and time, or the frequency while minimized.
    static QString TitleFor(const QDateTime& utc, bool minimized, double freqMHz);

private:
    Radio& radio_;
    const Clock& clock_;
    const ScheduleArming& arming_;
    TimerState utc_;
    QTimer timer0_;
    MainTimerHost nullHost_;
    MainTimerHost* host_ = &nullHost_;
    int16_t tick_ = 0;  // the clock, the clipboard and the schedule run every second tick
    int32_t autoHistoryCount_ = 0;
};
