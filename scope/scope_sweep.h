#pragma once
// One band-scope sweep after another: the receiver is taken over, stepped through 506
// frequencies with a reading asked at each, and put back. The waits are states driven by the
// readings and by one timer, so the window stays live and Stop is seen at the next step.

#include "core/receiver_state.h"
#include "settings/settings_fields.h"
#include "scope/scope_setup.h"
#include "scope/scope_state.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

// What the sweep needs of the receiver and its link. The program's implementation is
// RadioScopeReceiver.
class ScopeReceiver {
public:
    virtual ~ScopeReceiver() = default;
    // A pass takes the receiver over: muted when mute, held at the centre with the sweep's
    // filter (the receiver's own when there is none) and fast AGC, in AM when forceAm, tuned.
    virtual void TakeOver(double centreMHz, std::optional<int> filterNumber, bool forceAm, bool mute) = 0;
    // One step's tune.
    virtual void TuneStep(double freqMHz) = 0;
    // The setting taken when Sweep was pressed put back at freqMHz, shown and stored.
    virtual void PutBack(double freqMHz, const ReceiverSetting& saved) = 0;
    // The sweeps are over: they hold the signal poll no longer and the outputs get their levels
    // back.
    virtual void SweepsEnded() = 0;
    virtual void RequestReading() = 0;  // "X"
    // The latest request's answer is no longer waited for: a later reply is the next request's.
    virtual void GiveUpReading() = 0;
    // Whatever waits to be sent or has been received but not read: nothing of an earlier
    // exchange may be taken for a reply of the sweep.
    virtual void DiscardBuffers() = 0;
    // Received bytes not yet read as a reply (a reply cut short is kept until the rest comes).
    virtual void DiscardInput() = 0;
    virtual void Pause(int seconds, std::function<void()> next) = 0;
    // The heartbeat's signal poll waits from a pass's settling pause until the sweeps end or
    // the sweep is dropped; let go, it runs as the panel wants it unless a scan holds the readings.
    virtual void HoldMeterPoll(bool hold) = 0;
    // The receiver's readings held for the sweep's steps: false while another (the scanner)
    // holds them. Only the sweep that took them lets them go.
    virtual bool TakeReadings() = 0;
    virtual void ReleaseReadings() = 0;
    // Why a sweep may not start now ("" when it may).
    virtual QString Refusal() const { return {}; }
};

// A one-shot timer; tests fire it by hand.
class ScopeTimer {
public:
    virtual ~ScopeTimer() = default;
    virtual void Start(int ms) = 0;  // a running one starts over
    virtual void Stop() = 0;
    std::function<void()> onTimeout;
};

// What a sweep shows on the window. Every method does nothing unless overridden.
class ScopeSweepView {
public:
    virtual ~ScopeSweepView() = default;
    virtual void ShowSweeping(bool) {}  // Sweep, Close, Refresh and the width list off; Stop on
    virtual void ShowGainEnabled(bool) {}
    virtual void ClearPlot() {}  // cleared and the grid drawn again
    virtual void ApplySetup(const SetupResult&) {}
    virtual void ShowCaption() {}    // the window caption from the centre
    virtual void DrawCaptions() {}   // the range captions and the centre marks
    virtual void ShowFilter(int) {}  // width in Hz
    virtual void ResetCursor() {}
    virtual void ShowStep(double) {}             // a step's frequency under the plot
    virtual void DrawPoint(int, int16_t) {}      // sample i and its display value
    virtual void ShowFrequency(double) {}        // the receiver's frequency under the plot
    virtual void ShowNoAnswer(int) {}            // steps of this sweep the receiver did not answer
    virtual void ShowStopped(const QString&) {}  // why a sweep ended early or did not start
    virtual void PassStarted() {}                // the first step of a pass is about to go out
    virtual void PassDone(bool) {}               // a pass ended, every sample read (true) or stopped
};

class ScopeSweep : public QObject {
    Q_OBJECT
public:
    static constexpr int kFirstStep = -5;  // six steps to settle, the last on the range's edge
    // A step is given up after this many "BSTime" periods without a reading.
    static constexpr int kUnansweredPeriods = 3;

    ScopeSweep(SettingsFields& cfg, const ReceiverState& rx, ScopeState& state, ScopeReceiver& receiver,
               ScopeTimer& timer, ScopeSweepView& view, QObject* parent = nullptr);
    ~ScopeSweep() override;

    // The "Sweep" button: one sweep, or one after another with "BSLoop". Ignored while one runs,
    // refused (and the reason shown) while the receiver cannot sweep. The receiver's setting as
    // it stands now is the one put back.
    void Start();
    // The "Stop" button: a running sweep ends now and the receiver is put back, once. Idle, it
    // leaves the receiver alone.
    void Stop();
    // The receiver went away or restarted: the sweep stops as on Stop and says why.
    void StopBecause(const QString& why);
    // A reading the receiver sent. Only the reply to the current step's request is taken.
    void OnReading(int32_t value);
    // The window goes away: nothing more is sent or waited for (Stop first to put it back).
    void Abort();

    // "Repeat": pass after pass until Stop, whatever "BSLoop" says.
    void SetRepeat(bool on) { repeat_ = on; }
    bool Repeating() const { return repeat_; }

    bool Running() const { return phase_ != Phase::Idle; }

private:
    enum class Phase { Idle, Settling, Waiting, Draining };

    void BeginPass();
    void PaintGraph();
    void TakeReceiverOver();
    void BeginStep();
    void FinishStep(int32_t value);
    void EndPass();
    void TimerFired();
    int PeriodMs() const;
    // Puts the receiver back the way the sweep found it, once for each pass that discarded
    // what was on its way to it.
    void CleanupScope();
    void ReleaseReadings();

    SettingsFields& cfg_;
    const ReceiverState& rx_;
    ScopeState& s_;
    ScopeReceiver& receiver_;
    ScopeTimer& timer_;
    ScopeSweepView& view_;
    Phase phase_ = Phase::Idle;
    int step_ = kFirstStep;
    int unanswered_ = 0;
    // Tells a settling pause of an earlier, aborted sweep from the current one.
    unsigned pass_ = 0;
    bool restorePending_ = false;
    bool holding_ = false;  // the receiver's readings are the sweep's
    bool repeat_ = false;
};
