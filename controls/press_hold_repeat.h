#pragma once
// The press-and-hold repeat shared by the digits, the up/down buttons, the button sweeps and
// the compact window: one step at once, after the hold delay one step per repeat interval,
// until the release. The waits are timers (the main window's timers 1 and 2), never loops.

#include "core/radio.h"

#include <QObject>
#include <QTimer>

// Where a press-and-hold stands. The knob and the button sweeps share it with the repeat: a
// held knob counts its passes here, and a sweep steps by the repeat's amount.
struct HoldState {
    int32_t RepeatStep = 0;
    int16_t RepeatMode = -1;  // 0 up, 1 down, -1 idle
    int16_t RepeatButton = 0;
    bool RepeatDelayPending = false;
    bool ButtonHeld = false;
    int32_t HoldCount = 0;
};

class PressHoldRepeat : public QObject {
    Q_OBJECT
public:
    static constexpr int kDelayMs = 800;
    static constexpr int kRepeatMs = 100;

    explicit PressHoldRepeat(Radio& radio, QObject* parent = nullptr);

    // The press: marks the button held, starts the delay and steps amountHz at once. mode is 0
    // (up) or 1 (down), button the mouse button that pressed (1 left, 2 right).
    void Press(int16_t mode, int16_t button, int32_t amountHz);
    // The release (also what ends a press of a button that does not step): stops both timers,
    // leaves the repeat idle and stores the state reached.
    void Release();

    // The repeat timer on its own, without the press step and the delay (the button sweeps).
    void StartRepeating();
    // Both timers stopped and the repeat idle, without storing or touching the held button
    // (how a button sweep is stopped).
    void Stop();

    // Where the hold stands, to be read; Hold() for the controls that share it.
    const HoldState& State() const { return hold_; }
    HoldState& Hold() { return hold_; }

    QTimer& DelayTimer() { return delay_; }
    QTimer& RepeatTimer() { return repeat_; }

private:
    void DelayElapsed();
    void RepeatTick();
    void Step();

    Radio& radio_;
    HoldState hold_;
    QTimer delay_;
    QTimer repeat_;
    // Between a press and the first firing of the delay timer: the press is waiting to repeat.
    bool waitingForDelay_ = false;
};
