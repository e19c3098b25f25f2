/*
 * Runs the main window's timer tick: automatic history and the signal poll first, then, past the
 * tick_ gate, the clipboard, clock, schedule and labels. One reading of the clock serves the whole
 * pass, so the UTC minute, the due test and the countdown agree. Enable must be called to start
 * the ticks.
 */
#include "core/main_timer.h"

#include "core/commands.h"
#include "core/text_format.h"
#include "memories/history.h"

MainTimer::MainTimer(Radio& radio, const Clock& clock, const ScheduleArming& arming, QObject* parent)
    : QObject(parent), radio_(radio), clock_(clock), arming_(arming) {
    timer0_.setInterval(700);  // the main window's load sets 250 ms before it is ever started
    connect(&timer0_, &QTimer::timeout, this, &MainTimer::Tick);
}

void PollSignal(Radio& radio) {
    if (radio.Settings().UseSMeter && radio.Link().MeterPolling()) radio.Link().RequestReading(Asker::Meter);
}

double ProgramDayNumber(const Clock& clock) { return RoundDecimals(DayNumber(clock.Now()), 5); }

QDateTime ProgramUtc(double dayNumber, int timeZoneHours) {
    // The offset is hours east, so it is taken off: local noon (.5) at 2 hours east gives .5 -
    // 2/24, which is 10:00 UTC.
    return DateTimeFromDayNumber(dayNumber - timeZoneHours / 24.0);
}

void MainTimer::Enable() {
    timer0_.setInterval(250);
    if (!timer0_.isActive()) timer0_.start();
}

QString MainTimer::TitleFor(const QDateTime& utc, bool minimized, double freqMHz) {
    // The program's name beside the clock, so that a task bar tells the window apart; a
    // minimized window leads with the frequency, which is what its button is read for.
    const QString t = utc.toString(QStringLiteral("MM/dd/yyyy HH:mm:ss")) + QStringLiteral(" Z");
    // t.mid(10) keeps the blank before the time; 7.1 MHz goes into the format as 7100 kHz.
    if (minimized)
        return FormatNumber(1000 * freqMHz, QStringLiteral("##000.000")) + QStringLiteral("  ") + t.mid(10) +
               QStringLiteral("  ") + kProgramName;
    return kProgramName + QStringLiteral("  ") + t.left(10) + u' ' + t.mid(10);
}

void MainTimer::Tick() {
    auto& t = utc_;
    const auto& cfg = radio_.Settings();

    if (cfg.DoAutoHistory && AutoHistoryTick(autoHistoryCount_, cfg.AutoHistoryTrip) && radio_.StorToFifo)
        radio_.StorToFifo(radio_.BuildVfoString());

    PollSignal(radio_);

    ++tick_;
    if (tick_ != 2) return;
    tick_ = 1;

    if (ClipboardExchange) ClipboardExchange();

    const double now = ProgramDayNumber(clock_);
    const QDateTime utcTime = ProgramUtc(now, cfg.TimeZone);
    t.UtcHHMM = utcTime.toString(QStringLiteral("HHmm"));
    t.UtcWeekday = utcTime.date().dayOfWeek();

    // utc_ is filled before this, so a hook that reads Utc() gets the current minute; the label
    // below reads arming_ afterwards and shows what the hook left there.
    if (arming_.ScheduleArmed && now >= arming_.NextSkedTime && FireSchedule) FireSchedule();

    if (cfg.ZuluTime) host_->SetWindowTitle(TitleFor(utcTime, host_->WindowMinimized(), radio_.State().CurFreqMHz));

    if (arming_.ScheduleArmed)
        host_->ShowSkedLabel(arming_.NextSkedText + QStringLiteral(" in ") +
                             HoursToClock(24 * (arming_.NextSkedTime - now)));
}
