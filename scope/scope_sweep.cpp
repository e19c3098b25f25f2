#include "scope/scope_sweep.h"

#include "core/tables.h"

#include <QPointer>
#include <algorithm>
#include <utility>

namespace {
// The samples hold 16 bits; the reading is capped rather than wrapped.
int16_t SampleValue(int32_t value) { return static_cast<int16_t>(std::clamp<int32_t>(value, 0, INT16_MAX)); }
}  // namespace

ScopeSweep::ScopeSweep(SettingsFields& cfg, const ReceiverState& rx, ScopeState& state, ScopeReceiver& receiver,
                       ScopeTimer& timer, ScopeSweepView& view, QObject* parent)
    : QObject(parent), cfg_(cfg), rx_(rx), s_(state), receiver_(receiver), timer_(timer), view_(view) {
    timer_.onTimeout = [this] { TimerFired(); };
}

// The timer is held by reference and may outlive the sweep, so the handler that captured this
// object is removed.
ScopeSweep::~ScopeSweep() {
    Abort();
    timer_.onTimeout = nullptr;
}

int ScopeSweep::PeriodMs() const { return std::max<int32_t>(cfg_.BSTime, 1); }

void ScopeSweep::Start() {
    if (Running()) return;
    if (const QString refusal = receiver_.Refusal(); !refusal.isEmpty()) {
        view_.ShowStopped(refusal);
        return;
    }
    s_.Stop = false;
    // What the panel shows now is what comes back, whatever was chosen before this press (a
    // mode picked after the window opened included) and whatever the sweep changes after it.
    s_.Saved = rx_.Setting();
    view_.ShowSweeping(true);
    BeginPass();
}

void ScopeSweep::BeginPass() {
    view_.ApplySetup(SetupFreqs(s_, rx_.CurFreqMHz, cfg_));
    view_.ShowCaption();
    view_.DrawCaptions();
    PaintGraph();
}

void ScopeSweep::PaintGraph() {
    view_.ShowGainEnabled(false);
    if (cfg_.BSClear) view_.ClearPlot();
    receiver_.HoldMeterPoll(true);
    receiver_.DiscardBuffers();
    // From the discard on the receiver may be missing what the panel shows: the pass ends with
    // the restore, whichever way it ends.
    restorePending_ = true;
    phase_ = Phase::Settling;
    const unsigned pass = ++pass_;
    QPointer<ScopeSweep> self(this);
    receiver_.Pause(1, [self, pass] {
        if (self && self->phase_ == Phase::Settling && self->pass_ == pass) self->TakeReceiverOver();
    });
}

void ScopeSweep::TakeReceiverOver() {
    const auto& rx = rx_;
    const auto& cfg = cfg_;
    // A stop during the pause: the receiver has not been touched yet, so nothing is taken
    // over only to be put back at once.
    if (s_.Stop) {
        EndPass();
        return;
    }
    // A scan begun during the pause holds the receiver: the sweep gives way, and leaves the
    // receiver to the scan rather than tuning it back under it.
    if (!receiver_.TakeReadings()) {
        s_.Stop = true;
        restorePending_ = false;
        view_.ShowStopped(QStringLiteral("The scanner holds the receiver"));
        EndPass();
        return;
    }
    holding_ = true;
    std::optional<int> filter;
    int width = FilterWidthOf(rx.CurFilterNumber);
    if (cfg.BSDefaultFilter) {
        width = ScopeProfileWidth(cfg, s_.SweepIndex);
        filter = FilterNumberForWidth(static_cast<int16_t>(width));
    }
    receiver_.TakeOver(s_.CenterFreq, filter, cfg.BSAMMode, cfg.BSMute);
    view_.ShowCaption();
    view_.ShowFilter(width);
    view_.ResetCursor();
    view_.PassStarted();
    for (int field = 1; field <= 3; ++field) ClearSampleArray(s_.Samples, field);
    unanswered_ = 0;
    step_ = kFirstStep;
    BeginStep();
}

void ScopeSweep::BeginStep() {
    if (s_.Stop || step_ > kScopeSamples) {
        EndPass();
        return;
    }
    receiver_.DiscardInput();
    s_.StepFreq = s_.StartFreq + s_.SampleStep * step_;
    receiver_.TuneStep(s_.StepFreq);
    receiver_.RequestReading();
    phase_ = Phase::Waiting;
    timer_.Start(kUnansweredPeriods * PeriodMs());
}

void ScopeSweep::OnReading(int32_t value) {
    // Between steps (and while a given-up step's late reply may still come) nothing was asked,
    // so whatever comes belongs to no step.
    if (phase_ != Phase::Waiting) return;
    timer_.Stop();
    FinishStep(value);
    ++step_;
    BeginStep();
}

void ScopeSweep::FinishStep(int32_t value) {
    const int i = step_;
    // Steps outside 1 to 500 are tuned and read like the others but leave no sample and no point.
    if (i >= 1 && i <= kScopeSamples) {
        s_.Samples[i].Display = s_.Samples[i].Raw = SampleValue(value);
        view_.ShowStep(s_.StepFreq);
        view_.DrawPoint(i, s_.Samples[i].Display);
    }
}

void ScopeSweep::TimerFired() {
    if (phase_ == Phase::Waiting) {
        // The receiver did not answer: the step reads as no signal. Its reply may still be on
        // its way; the next request goes out only after a quiet period, so that a late reply
        // is never taken for the next step's.
        receiver_.GiveUpReading();
        ++unanswered_;
        view_.ShowNoAnswer(unanswered_);
        FinishStep(0);
        phase_ = Phase::Draining;
        timer_.Start(PeriodMs());
    } else if (phase_ == Phase::Draining) {
        receiver_.DiscardInput();
        ++step_;
        BeginStep();
    }
}

void ScopeSweep::EndPass() {
    timer_.Stop();
    phase_ = Phase::Idle;
    view_.ResetCursor();
    if (holding_) view_.PassDone(step_ > kScopeSamples);
    ReleaseReadings();
    CleanupScope();
    view_.ShowGainEnabled(true);
    view_.ShowFrequency(rx_.CurFreqMHz);
    if ((cfg_.BSLoop || repeat_) && !s_.Stop) {
        BeginPass();
        return;
    }
    view_.ShowSweeping(false);
    receiver_.SweepsEnded();
}

void ScopeSweep::Stop() {
    s_.Stop = true;
    if (!Running()) return;
    // The step's answer, should it still come, is nobody's: the sweep ends here, restored once.
    if (phase_ == Phase::Waiting) receiver_.GiveUpReading();
    EndPass();
}

void ScopeSweep::StopBecause(const QString& why) {
    if (!Running()) return;
    Stop();
    view_.ShowStopped(why);
}

void ScopeSweep::CleanupScope() {
    if (!std::exchange(restorePending_, false)) return;
    receiver_.PutBack(s_.LastCenter, s_.Saved);
}

void ScopeSweep::Abort() {
    timer_.Stop();
    if (phase_ == Phase::Idle) return;
    phase_ = Phase::Idle;
    ReleaseReadings();
    receiver_.HoldMeterPoll(false);
}

void ScopeSweep::ReleaseReadings() {
    if (std::exchange(holding_, false)) receiver_.ReleaseReadings();
}
