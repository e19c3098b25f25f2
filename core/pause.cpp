#include "core/pause.h"

#include "core/text_format.h"

#include <QTime>

double WholeSecondDayNumber(const Clock& clock) {
    QDateTime now = clock.Now();
    now.setTime(QTime(now.time().hour(), now.time().minute(), now.time().second()));
    return DayNumber(now);
}

Pauser::Pauser(const Clock& clock, QObject* parent) : QObject(parent), clock_(clock) {
    // Fine enough that the continuation follows the clock's tick closely.
    poll_.setInterval(20);
    connect(&poll_, &QTimer::timeout, this, &Pauser::Poll);
}

void Pauser::Pause(int seconds, std::function<void()> next) {
    waits_.push_back({WholeSecondDayNumber(clock_) + seconds / 86400.0, std::move(next)});
    if (!poll_.isActive()) poll_.start();
}

void Pauser::Poll() {
    const double now = WholeSecondDayNumber(clock_);
    // A half-second margin keeps floating-point noise in the day fraction from ending a wait early.
    constexpr double kHalfSecond = 0.5 / 86400.0;
    std::vector<std::function<void()>> due;
    for (auto it = waits_.begin(); it != waits_.end();) {
        if (now > it->target + kHalfSecond) {
            due.push_back(std::move(it->next));
            it = waits_.erase(it);
        } else {
            ++it;
        }
    }
    if (waits_.empty()) poll_.stop();
    for (auto& f : due)
        if (f) f();
}
