#pragma once
// The scanner: steps through channels (the frequency list as shown, the button memories or a
// range), listens on each for a moment and stops where the squelch would open. Every wait is a
// state driven by one timer and by the readings that arrive, so the event loop stays free, a
// reading that never comes costs a bounded wait, and Stop or operator tuning is seen at once.

#include "core/clock.h"
#include "scope/scope_sweep.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <set>
#include <vector>

struct ScanChannel {
    enum class Source { List, Memory, Range };
    Source source = Source::Range;
    int index = 0;  // entry number of the list, slot 1..64 of the memories; 0 in a range
    int row = 0;    // line of its source list, for the highlight
    double freqMHz = 0;
    QString mode;  // a range's mode and filter width; list and memories carry their own
    int filterWidth = 0;
    QString name;
};

// A range from..to in steps, every channel in the same mode and filter. Empty when the step is
// not positive or the range runs backwards.
std::vector<ScanChannel> RangeChannels(double fromMHz, double toMHz, int stepHz, const QString& mode, int filterWidth);

struct ScanSettings {
    int settleMs = 150;   // after a tune, before the first reading
    int dwellMs = 0;      // the longest stay on a signal (0: as long as it lasts)
    int holdMs = 3000;    // a stop ends when the signal has been gone this long
    bool record = false;  // a recording at each stop
};

// One stop on a signal, as the log keeps it.
struct ScanStop {
    QDateTime time;
    double freqMHz = 0;
    QString name;
    int peak = 0;
    QString file;  // the recording, "" when none
};
// "2026-06-01 21:03:05  9580.000 kHz  Radio Exterior  peak 140  9580_060126_210305.wav"
QString ScanLogLine(const ScanStop& stop);

// Why a scan does not start with the squelch fully open.
inline QString SquelchAtZeroText() {
    return QStringLiteral("Set the squelch first: at 0 every channel counts as a signal");
}

// What the scanner needs of the receiver. The program's implementation is RadioScanReceiver.
class ScanReceiver {
public:
    virtual ~ScanReceiver() = default;
    // Tunes the channel with everything it holds, as a click on it does.
    virtual void Tune(const ScanChannel& channel) = 0;
    virtual void RequestReading() = 0;
    // The latest request's answer is no longer waited for.
    virtual void GiveUpReading() {}
    // The squelch setting in reading units: a reading above it opens the squelch.
    virtual double SquelchLevel() const = 0;
    // Why a scan may not start now ("" when it may).
    virtual QString Refusal() const { return {}; }
    // The scan takes the receiver's poll over and gives it back.
    virtual void Begin() {}
    virtual void End() {}
    // A recording of the stop: its file, "" when none started.
    virtual QString StartRecording() { return {}; }
    virtual void StopRecording() {}
};

// What the scan window shows. Every method does nothing unless overridden.
class ScanView {
public:
    virtual ~ScanView() = default;
    virtual void ShowChannel(const ScanChannel&) {}
    virtual void ShowRunning(bool) {}
    virtual void ShowStatus(const QString&) {}
    virtual void ShowRate(double) {}                             // channels per second; 0 while it stands still
    virtual void StopLogged(const ScanStop&, const QString&) {}  // the stop and its log line
};

class ScanEngine : public QObject {
    Q_OBJECT
public:
    // A reading not answered in this time is given up; its reply may still come, so the next
    // request waits a quiet period first. A channel decides on the readings that did arrive;
    // one that has none yet is asked once more before it counts as closed.
    static constexpr int kReadingTimeoutMs = 1000;
    static constexpr int kQuietMs = 200;
    // A first reading above the squelch is confirmed by this many in all, averaged, so that a
    // burst of noise does not stop the scan; a reading below moves on at once.
    static constexpr int kConfirmReadings = 3;
    // While stopped the signal is read this often and averaged over the last few readings,
    // as the meter's average does.
    static constexpr int kHoldPollMs = 250;
    static constexpr int kHoldAverage = 5;

    enum class Phase { Idle, Settling, Reading, Quiet, Holding, Paused };

    ScanEngine(ScanReceiver& receiver, ScopeTimer& timer, const Clock& clock, ScanView& view,
               QObject* parent = nullptr);
    ~ScanEngine() override;

    void SetChannels(std::vector<ScanChannel> channels);
    ScanSettings& Settings() { return settings_; }

    // False, with the reason shown, when the scan cannot start (no channels, all locked out,
    // the receiver busy elsewhere).
    bool Start();
    void Stop();
    // Stops a running scan and shows why (the operator tuned, the receiver went away).
    void StopBecause(const QString& why);
    void Pause();
    void Resume();
    // The next channel now (leaving a stop early).
    void Skip();
    // The current channel is skipped until the lockouts are cleared, and left.
    void Lockout();
    void ClearLockouts() { lockouts_.clear(); }

    void OnReading(int reading);
    // The receiver's frequency changed: unless the scanner is tuning, the operator took over.
    void OnFrequencyChanged(double freqMHz);

    Phase CurrentPhase() const { return phase_; }
    bool Running() const { return phase_ != Phase::Idle; }
    // Readings the scan gave up waiting for since it started (the benchmark's figure).
    int UnansweredReadings() const { return unanswered_; }
    double ChannelsPerSecond() const;
    const std::vector<ScanStop>& Log() const { return log_; }

private:
    const ScanChannel* Current() const;
    bool LockedOut(const ScanChannel& channel) const;
    void TuneNext(bool advance);
    void RequestReading();
    void ChannelReading(int reading);
    // Stops on the channel or moves on, from the readings it has: a first reading at or below
    // the squelch moves on at once, otherwise their mean decides.
    void DecideChannel();
    bool FirstClosed() const;
    void HoldReading(int reading);
    void StopOnSignal();
    void EvaluateHold(bool open);
    void LeaveStop();
    void TimerFired();
    qint64 MsSince(const QDateTime& t) const { return t.msecsTo(clock_.Now()); }

    ScanReceiver& receiver_;
    ScopeTimer& timer_;
    const Clock& clock_;
    ScanView& view_;
    ScanSettings settings_;
    std::vector<ScanChannel> channels_;
    std::set<qint64> lockouts_;  // in Hz
    std::vector<ScanStop> log_;

    Phase phase_ = Phase::Idle;
    Phase pausedFrom_ = Phase::Idle;
    int current_ = -1;
    bool stopped_ = false;  // holding on a signal
    bool tuning_ = false;
    std::vector<int> readings_;  // of the current channel or, while stopped, the latest few
    bool askedAgain_ = false;    // the channel's one more request after a lost first reading
    int peak_ = 0;
    ScanStop stop_;
    QDateTime stopStart_, lastSignal_;
    int unanswered_ = 0;
    int rateCount_ = 0;
    QDateTime rateStart_;
};
