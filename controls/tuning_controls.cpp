#include "controls/tuning_controls.h"

#include "core/tables.h"

#include <algorithm>
#include <cmath>

TuningControls::TuningControls(Radio& radio, SettingsFields& settings, PressHoldRepeat& repeat, QObject* parent)
    : QObject(parent), radio_(radio), cfg_(settings), repeat_(repeat) {
    sweepDivisor_ = Tables::SweepDivisors[std::clamp<int>(cfg_.VarSpeeds, 0, 11)];
    knobTimer_.setTimerType(Qt::PreciseTimer);
    connect(&knobTimer_, &QTimer::timeout, this, &TuningControls::KnobWake);
    dragTimer_.setSingleShot(true);
    connect(&dragTimer_, &QTimer::timeout, this, &TuningControls::SendDragSteps);
}

void TuningControls::SetSpeed(int value) {
    value = std::clamp(value, 0, static_cast<int>(Tables::SweepDivisors.size()) - 1);
    sweepDivisor_ = Tables::SweepDivisors[value];
    cfg_.VarSpeeds = static_cast<int16_t>(value);
    // Passes held at the slower speed make one step at the faster one, not a burst of them.
    repeat_.Hold().HoldCount = std::min(repeat_.Hold().HoldCount, sweepDivisor_);
}

// ---- Up/down ----

void TuningControls::UpDownPressed(int index, Qt::MouseButton button) {
    if (index != 0 && index != 1) return;
    const int32_t step = radio_.State().CurStepHz;
    int32_t amount = button == Qt::RightButton ? 5 * step : step;
    if (index == 1) amount = -amount;
    repeat_.Press(static_cast<int16_t>(index), static_cast<int16_t>(button), amount);
}

void TuningControls::UpDownReleased() { repeat_.Release(); }

// ---- Knob ----

void TuningControls::StartKnobTimer() {
    if (knobTimer_.isActive()) return;
    knobClock_.start();
    knobPassesMade_ = 0;
    knobTimer_.start(NextKnobWakeMs());
}

void TuningControls::KnobWake() {
    const qint64 held = knobClock_.elapsed() / kKnobPassMs;
    const auto passes = static_cast<int>(std::clamp<qint64>(held - knobPassesMade_, 0, kMaxPassesPerWake));
    knobPassesMade_ = held;
    KnobPass(passes);
    if (knobTimer_.isActive()) knobTimer_.start(NextKnobWakeMs());
    // The knob's wakes set the frames while it turns: a step's digits and scale go out with the
    // knob at the wake that sent the step, not at a frame of their own a few milliseconds on.
    view_->PresentKnobFrame();
}

int TuningControls::NextKnobWakeMs() const {
    const int due = (sweepDivisor_ - repeat_.Hold().HoldCount) * kKnobPassMs;
    const int lineFree = radio_.Link().MsUntilLineFree();
    if (due > 0 && due >= lineFree) return std::clamp(due, kKnobPassMs, kKnobFrameMs);
    // A step waits for the line, or falls due before the line is free and would wait for it: the
    // next wake is when the line comes free, so that the drawn knob moves on with that step and
    // both are painted at once (a tuning command is 67 ms): one paint a command, no knob frame
    // between two commands.
    return std::clamp(lineFree, kKnobPassMs, kMaxLineWaitMs);
}

void TuningControls::KnobPressed(Qt::MouseButton button) {
    if (button != Qt::LeftButton && button != Qt::RightButton) return;
    repeat_.Hold().ButtonHeld = true;
    repeat_.Hold().HoldCount = 0;
    holdDirection_ = button == Qt::LeftButton ? 1 : -1;
    StartKnobTimer();
}

void TuningControls::KnobReleased() {
    repeat_.Hold().ButtonHeld = false;
    holdDirection_ = 0;
    repeat_.DelayTimer().stop();
    radio_.StoreVfoState();
}

void TuningControls::KnobDoubleClicked() {
    SetKnobPosition(kKnobParked);
    StopKnobSweep();
}

void TuningControls::KnobDragStarted() {
    repeat_.Hold().ButtonHeld = false;
    holdDirection_ = 0;
    dragDegrees_ = 0;
}

void TuningControls::KnobDragged(double degrees) {
    if (!std::isfinite(degrees)) return;
    SetKnobPosition(knobPosition_ + degrees / kKnobDegreesPerUnit);
    dragDegrees_ += degrees;
    // A hair of slack: small turns that add up to a whole step by hand make that step, though
    // their sum in floating point falls a trace short of it.
    constexpr double kSlack = 1e-9;
    const int steps =
        static_cast<int>(std::trunc(dragDegrees_ / kDragDegreesPerStep + std::copysign(kSlack, dragDegrees_)));
    dragDegrees_ -= steps * kDragDegreesPerStep;
    dragSteps_ += steps;
    SendDragSteps();
}

void TuningControls::SendDragSteps() {
    if (dragSteps_ == 0) return;
    if (radio_.Link().LineBusy()) {
        if (!dragTimer_.isActive()) dragTimer_.start(std::max(kKnobPassMs, radio_.Link().MsUntilLineFree()));
        return;
    }
    const int steps = dragSteps_;
    dragSteps_ = 0;
    Step(steps > 0 ? 1 : -1, std::abs(steps));
}

void TuningControls::SetKnobPosition(double position) {
    knobPosition_ = position;
    knobPassesUndrawn_ = 0;
    view_->ShowKnobPosition(knobPosition_);
}

void TuningControls::KnobPass(int passes) {
    if (holdDirection_ != 0 && !repeat_.Hold().ButtonHeld) holdDirection_ = 0;
    if (holdDirection_ != 0) {
        KnobTurn(holdDirection_, passes);
    } else if (knobSweeping_) {
        KnobTurn(sweepDirection_, passes);
    } else {
        knobTimer_.stop();
    }
}

void TuningControls::KnobTurn(int direction, int passes) {
    auto& t = repeat_.Hold();
    t.HoldCount += passes;
    knobPosition_ += direction * kKnobUnitsPerPass * passes;
    knobPassesUndrawn_ += passes;
    // At or past the divisor rather than exactly on it: a speed raised during a hold leaves the
    // count above the new divisor, and passes add up while the line is busy.
    const bool due = t.HoldCount >= sweepDivisor_;
    const RadioLink& link = radio_.Link();
    const bool waits = due && link.LineBusy();
    if (waits && link.MsUntilLineFree() <= kKnobFrameMs && knobPassesUndrawn_ * kKnobPassMs < kMaxLineWaitMs) return;
    SetKnobPosition(knobPosition_);
    if (!due || waits) return;
    const int steps = t.HoldCount / sweepDivisor_;
    t.HoldCount %= sweepDivisor_;
    Step(direction, steps);
}

void TuningControls::Step(int direction, int steps) {
    repeat_.Hold().RepeatStep = direction * radio_.State().CurStepHz;
    // One step at a time, so that the top of the range stops the knob where a single step would.
    for (int i = 0; i < steps; ++i) radio_.StepFrequency(repeat_.Hold().RepeatStep);
    radio_.TuneTo(radio_.State().CurFreqMHz);
}

// ---- Sweeps ----

void TuningControls::KnobSweepPressed(int index) {
    if (index != 0 && index != 1) return;
    if (buttonSweeping_) {
        view_->Beep();
        return;
    }
    knobSweeping_ = true;
    sweepDirection_ = index == 1 ? 1 : -1;
    StartKnobTimer();
}

void TuningControls::StopKnobSweep() { knobSweeping_ = false; }

void TuningControls::SweepPressed(int index, Qt::MouseButton button) {
    auto& t = repeat_.Hold();
    if (index == 1) {
        StopKnobSweep();
        StopButtonSweep();
        radio_.StoreVfoState();
        return;
    }
    if (index != 0 && index != 2) return;
    if (knobSweeping_) {
        view_->Beep();
        return;
    }
    t.RepeatButton = static_cast<int16_t>(button);
    buttonSweeping_ = true;
    // The right button sweeps "fast", as its tip promises: five steps at a time, at the same
    // rate (one tuning command per repeat tick), like the right button on up/down.
    const int32_t step = radio_.State().CurStepHz * (button == Qt::RightButton ? 5 : 1);
    t.RepeatMode = index == 0 ? 1 : 0;
    t.RepeatStep = index == 0 ? -step : step;
    repeat_.StartRepeating();
}

void TuningControls::StopButtonSweep() {
    buttonSweeping_ = false;
    repeat_.Stop();
    repeat_.Hold().RepeatButton = 0;
}

void TuningControls::Wheel(int notches, int32_t amountHz) {
    if (notches == 0 || amountHz == 0) return;
    radio_.StepBy(static_cast<int32_t>(std::clamp<int64_t>(int64_t{notches} * amountHz, INT32_MIN, INT32_MAX)));
}
