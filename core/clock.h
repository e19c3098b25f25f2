#pragma once
// Whatever asks the time of day asks a Clock, so a test can stand at any moment.

#include <QDateTime>

class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime Now() const = 0;  // local date-time
    // The same moment as milliseconds since the epoch, for measuring spans.
    virtual qint64 NowMs() const { return Now().toMSecsSinceEpoch(); }
};

class SystemClock : public Clock {
public:
    QDateTime Now() const override { return QDateTime::currentDateTime(); }
    // Without the local date-time's time zone lookup: the link asks several times a command.
    qint64 NowMs() const override { return QDateTime::currentMSecsSinceEpoch(); }
};
