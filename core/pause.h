#pragma once
// A wait on the one-second clock that keeps the event loop running: the continuation runs
// once the clock's seconds have passed the target (n to n + 1 seconds after the call).

#include "core/clock.h"

#include <QObject>
#include <QTimer>
#include <functional>

class Pauser : public QObject {
    Q_OBJECT
public:
    explicit Pauser(const Clock& clock, QObject* parent = nullptr);
    // Several waits may be pending at once; each continuation runs exactly once.
    void Pause(int seconds, std::function<void()> next);

private:
    void Poll();
    struct Wait {
        double target;
        std::function<void()> next;
    };
    const Clock& clock_;
    QTimer poll_;
    std::vector<Wait> waits_;
};

// The clock's current DayNumber at one-second resolution.
double WholeSecondDayNumber(const Clock& clock);
