/*
 * Press makes one step at once and starts delay_; DelayElapsed then starts repeat_, and RepeatTick
 * repeats the same step until Release or Stop. Release also stores the VFO state, which Stop alone
 * does not do.
 */
#include "controls/press_hold_repeat.h"

PressHoldRepeat::PressHoldRepeat(Radio& radio, QObject* parent) : QObject(parent), radio_(radio) {
    // Before the first press the delay timer has never been given its real interval.
    delay_.setInterval(4000);
    repeat_.setInterval(kRepeatMs);
    connect(&delay_, &QTimer::timeout, this, &PressHoldRepeat::DelayElapsed);
    connect(&repeat_, &QTimer::timeout, this, &PressHoldRepeat::RepeatTick);
}

void PressHoldRepeat::Press(int16_t mode, int16_t button, int32_t amountHz) {
    auto& t = hold_;
    t.ButtonHeld = true;
    t.RepeatButton = button;
    repeat_.stop();
    t.RepeatDelayPending = true;
    delay_.setInterval(kDelayMs);
    delay_.start();
    t.RepeatMode = mode;
    t.RepeatStep = amountHz;
    Step();
    waitingForDelay_ = true;
}

void PressHoldRepeat::DelayElapsed() {
    auto& t = hold_;
    t.RepeatDelayPending = false;
    // Only the first timeout after a Press starts the repeat; Stop clears the flag too, so a
    // timeout after it has no effect.
    if (!waitingForDelay_) return;
    waitingForDelay_ = false;
    if (!t.ButtonHeld) return;
    repeat_.setInterval(kRepeatMs);
    repeat_.start();
    t.HoldCount = 0;
}

void PressHoldRepeat::Release() {
    hold_.ButtonHeld = false;
    Stop();
    radio_.StoreVfoState();
}

void PressHoldRepeat::StartRepeating() {
    repeat_.setInterval(kRepeatMs);
    repeat_.start();
}

void PressHoldRepeat::Stop() {
    auto& t = hold_;
    delay_.stop();
    delay_.setInterval(kDelayMs);
    repeat_.stop();
    repeat_.setInterval(kRepeatMs);
    t.RepeatDelayPending = false;
    // RepeatTick steps only in modes 0 and 1, so with -1 a tick does nothing, even after
    // StartRepeating, until a Press sets the mode again.
    t.RepeatMode = -1;
    waitingForDelay_ = false;
}

void PressHoldRepeat::RepeatTick() {
    const int16_t mode = hold_.RepeatMode;
    if (mode == 0 || mode == 1) Step();
}

void PressHoldRepeat::Step() { radio_.StepBy(hold_.RepeatStep); }
