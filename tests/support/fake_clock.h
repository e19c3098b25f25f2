/*
 * A clock for tests that stands still until Advance() or a write to `now` moves it.
 */
#pragma once
#include "core/clock.h"

class FakeClock : public Clock {
public:
    explicit FakeClock(QDateTime start = QDateTime(QDate(2026, 6, 1), QTime(12, 0, 0))) : now(start) {}
    QDateTime Now() const override { return now; }
    void Advance(int ms) { now = now.addMSecs(ms); }
    QDateTime now;
};
