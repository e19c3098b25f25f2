/*
 * Steps a receiver through a list of channels and stays on one whose averaged reading is above the
 * squelch level. A phase and a single timer drive it: tuning leads to a settle wait, then to a
 * reading request, and the answer or its timeout leads to stepping on or holding. While it holds,
 * the same request cycle watches the signal until the hold or dwell time runs out. SetChannels
 * must supply the list before Start, and the owner passes in readings and frequency changes as
 * they come.
 */
#include "scanner/scan_engine.h"

#include "core/units.h"

#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <numeric>
#include <utility>

namespace {
// A range longer than this is a typing slip (the whole band in 1 Hz steps), not a scan.
constexpr qint64 kMaxRangeChannels = 200000;

// Rounding to whole hertz gives lockouts an exact key, which comparing doubles could not.
qint64 HzOf(double freqMHz) { return std::llround(freqMHz * kHzPerMHz); }

double Average(const std::vector<int>& readings) {
    if (readings.empty()) return 0;
    return std::accumulate(readings.begin(), readings.end(), 0.0) / static_cast<double>(readings.size());
}
}  // namespace

// Gives an empty list for a bad step, a reversed or non-finite range, or too many channels. The
// end is included only when a step lands on it: 7.000 to 7.010 MHz in 3000 Hz steps gives 10000 /
// 3000 + 1 = 4 channels, the last at 7.009.
std::vector<ScanChannel> RangeChannels(double fromMHz, double toMHz, int stepHz, const QString& mode, int filterWidth) {
    std::vector<ScanChannel> out;
    if (stepHz <= 0 || !std::isfinite(fromMHz) || !std::isfinite(toMHz) || toMHz < fromMHz) return out;
    const qint64 from = HzOf(fromMHz), to = HzOf(toMHz);
    const qint64 count = (to - from) / stepHz + 1;
    if (count > kMaxRangeChannels) return out;
    out.reserve(static_cast<size_t>(count));
    for (qint64 i = 0; i < count; ++i) {
        ScanChannel c;
        c.source = ScanChannel::Source::Range;
        c.row = static_cast<int>(i);
        // Each frequency is computed from the start in whole hertz, so rounding errors do not add
        // up along the range.
        c.freqMHz = static_cast<double>(from + i * stepHz) / kHzPerMHz;
        c.mode = mode;
        c.filterWidth = filterWidth;
        out.push_back(c);
    }
    return out;
}

QString ScanLogLine(const ScanStop& stop) {
    QStringList parts{stop.time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
                      QString::number(stop.freqMHz * kKHzPerMHz, 'f', 3) + QStringLiteral(" kHz")};
    if (!stop.name.trimmed().isEmpty()) parts << stop.name.trimmed();
    parts << QStringLiteral("peak %1").arg(stop.peak);
    if (!stop.file.isEmpty()) parts << QFileInfo(stop.file).fileName();
    return parts.join(QStringLiteral("  "));
}

ScanEngine::ScanEngine(ScanReceiver& receiver, ScopeTimer& timer, const Clock& clock, ScanView& view, QObject* parent)
    : QObject(parent), receiver_(receiver), timer_(timer), clock_(clock), view_(view) {
    timer_.onTimeout = [this] { TimerFired(); };
}

ScanEngine::~ScanEngine() {
    timer_.Stop();
    // The timer is held by reference and its callback captures this engine, so the callback must
    // not outlive it.
    timer_.onTimeout = nullptr;
    // The window goes mid-scan: the recording is saved and the receiver's poll given back,
    // but nothing is shown any more.
    if (Running()) {
        if (stopped_ && !stop_.file.isEmpty()) receiver_.StopRecording();
        receiver_.End();
    }
}

// A running scan is stopped first, since current_ indexes the old list. Lockouts are kept, being
// stored by frequency and not by row.
void ScanEngine::SetChannels(std::vector<ScanChannel> channels) {
    if (Running()) Stop();
    channels_ = std::move(channels);
    current_ = -1;
}

const ScanChannel* ScanEngine::Current() const {
    return current_ >= 0 && current_ < static_cast<int>(channels_.size()) ? &channels_[current_] : nullptr;
}

bool ScanEngine::LockedOut(const ScanChannel& channel) const { return lockouts_.count(HzOf(channel.freqMHz)) > 0; }

double ScanEngine::ChannelsPerSecond() const {
    const qint64 ms = MsSince(rateStart_);
    // For example, 30 channels in 6000 ms give 5 a second; with no time elapsed the rate is 0.
    return ms > 0 ? rateCount_ * 1000.0 / static_cast<double>(ms) : 0;
}

bool ScanEngine::Start() {
    if (Running()) return false;
    // The refusals all come before Begin, so a scan that cannot start never takes the receiver's
    // readings.
    const QString refusal = receiver_.Refusal();
    if (!refusal.isEmpty()) {
        view_.ShowStatus(refusal);
        return false;
    }
    // With the squelch at 0 the noise floor itself opens it: the scan would stop on its first
    // channel for good.
    if (!(receiver_.SquelchLevel() > 0)) {
        view_.ShowStatus(SquelchAtZeroText());
        return false;
    }
    if (channels_.empty()) {
        view_.ShowStatus(QStringLiteral("Nothing to scan"));
        return false;
    }
    if (std::all_of(channels_.begin(), channels_.end(), [this](const ScanChannel& c) { return LockedOut(c); })) {
        view_.ShowStatus(QStringLiteral("Every channel is locked out"));
        return false;
    }
    receiver_.Begin();
    stopped_ = false;
    unanswered_ = rateCount_ = 0;
    rateStart_ = clock_.Now();
    // With no current channel, advancing by one lands on the first row.
    current_ = -1;
    view_.ShowRunning(true);
    view_.ShowStatus(QStringLiteral("Scanning"));
    phase_ = Phase::Settling;  // running from here on, so that the first tune is the scanner's
    TuneNext(true);
    return true;
}

void ScanEngine::Stop() {
    if (!Running()) return;
    timer_.Stop();
    LeaveStop();
    phase_ = Phase::Idle;
    receiver_.End();
    view_.ShowRunning(false);
    view_.ShowStatus(QStringLiteral("Stopped"));
}

void ScanEngine::StopBecause(const QString& why) {
    if (!Running()) return;
    Stop();
    // Stop shows its own plain status, so the reason has to be written after it.
    view_.ShowStatus(why);
}

// Pausing does not leave a stop: a recording runs on, and its log entry waits until the stop is
// left. An answer that arrives meanwhile is dropped by the phase check in OnReading.
void ScanEngine::Pause() {
    if (phase_ == Phase::Idle || phase_ == Phase::Paused) return;
    timer_.Stop();
    pausedFrom_ = phase_;
    phase_ = Phase::Paused;
    view_.ShowStatus(QStringLiteral("Paused"));
    view_.ShowRate(0);
}

void ScanEngine::Resume() {
    if (phase_ != Phase::Paused) return;
    if (stopped_) {
        // The pause was a wish to stay: the hold starts again from now.
        view_.ShowStatus(QStringLiteral("Signal"));
        lastSignal_ = clock_.Now();
        phase_ = Phase::Holding;
        timer_.Start(kHoldPollMs);
        return;
    }
    view_.ShowStatus(QStringLiteral("Scanning"));
    // The interrupted channel is tuned again and its readings start afresh.
    TuneNext(false);
}

void ScanEngine::Skip() {
    if (!Running()) return;
    timer_.Stop();
    LeaveStop();
    view_.ShowStatus(QStringLiteral("Scanning"));
    TuneNext(true);
}

void ScanEngine::Lockout() {
    const ScanChannel* channel = Current();
    if (!Running() || !channel) return;
    // The key is the frequency, so other rows on the same hertz are locked out as well.
    lockouts_.insert(HzOf(channel->freqMHz));
    Skip();
}

void ScanEngine::TuneNext(bool advance) {
    const int n = static_cast<int>(channels_.size());
    int next = -1;
    // Advancing tries the current channel last, so a list with one open channel keeps scanning it.
    for (int k = advance ? 1 : 0; k <= n; ++k) {
        // The index wraps: on row 2 of 3, k = 1 gives (2 + 1 + 3) % 3 = 0.
        const int i = ((current_ < 0 ? -1 : current_) + k + n) % n;
        if (!LockedOut(channels_[i])) {
            next = i;
            break;
        }
    }
    if (next < 0) {
        Stop();
        view_.ShowStatus(QStringLiteral("Every channel is locked out"));
        return;
    }
    current_ = next;
    readings_.clear();
    askedAgain_ = false;
    const ScanChannel& channel = channels_[current_];
    // The receiver announces the new frequency before Tune returns; the flag keeps
    // OnFrequencyChanged from taking that for someone else's tuning and stopping the scan.
    tuning_ = true;
    receiver_.Tune(channel);
    tuning_ = false;
    view_.ShowChannel(channel);
    if (settings_.settleMs > 0) {
        phase_ = Phase::Settling;
        timer_.Start(settings_.settleMs);
    } else {
        RequestReading();
    }
}

void ScanEngine::RequestReading() {
    phase_ = Phase::Reading;
    receiver_.RequestReading();
    timer_.Start(kReadingTimeoutMs);
}

void ScanEngine::OnReading(int reading) {
    // Only the reply to the scanner's own request counts: a reply during the settle time or
    // after a request was given up may be of the channel before.
    if (phase_ != Phase::Reading) return;
    timer_.Stop();
    if (stopped_)
        HoldReading(reading);
    else
        ChannelReading(reading);
}

void ScanEngine::ChannelReading(int reading) {
    readings_.push_back(reading);
    // A closed first reading settles the channel at once, which keeps the scan fast; an open one
    // must be confirmed by further readings.
    if (!FirstClosed() && readings_.size() < static_cast<size_t>(kConfirmReadings)) {
        RequestReading();
        return;
    }
    DecideChannel();
}

// A reading equal to the squelch level counts as closed, matching the strict comparison in
// DecideChannel.
bool ScanEngine::FirstClosed() const { return readings_.size() == 1 && readings_[0] <= receiver_.SquelchLevel(); }

void ScanEngine::DecideChannel() {
    ++rateCount_;
    view_.ShowRate(ChannelsPerSecond());
    if (!readings_.empty() && !FirstClosed() && Average(readings_) > receiver_.SquelchLevel())
        StopOnSignal();
    else
        TuneNext(true);
}

void ScanEngine::StopOnSignal() {
    const ScanChannel& channel = channels_[current_];
    stopped_ = true;
    stopStart_ = lastSignal_ = clock_.Now();
    // DecideChannel comes here only with readings present, which max_element needs before its
    // result is dereferenced.
    peak_ = *std::max_element(readings_.begin(), readings_.end());
    stop_ = ScanStop{stopStart_, channel.freqMHz, channel.name, peak_, QString()};
    // An empty file name means no recording, and LeaveStop relies on that to know whether there is
    // one to stop.
    if (settings_.record) stop_.file = receiver_.StartRecording();
    view_.ShowStatus(QStringLiteral("Signal"));
    view_.ShowRate(0);
    phase_ = Phase::Holding;
    timer_.Start(kHoldPollMs);
}

void ScanEngine::HoldReading(int reading) {
    readings_.push_back(reading);
    // Averaging over a sliding window keeps one weak reading from ending the signal by itself.
    if (readings_.size() > static_cast<size_t>(kHoldAverage)) readings_.erase(readings_.begin());
    peak_ = std::max(peak_, reading);
    EvaluateHold(Average(readings_) > receiver_.SquelchLevel());
}

void ScanEngine::EvaluateHold(bool open) {
    if (open) lastSignal_ = clock_.Now();
    const bool gone = MsSince(lastSignal_) >= settings_.holdMs;
    // The dwell limit moves the scan on even while the signal lasts; 0 turns it off.
    const bool dwelt = settings_.dwellMs > 0 && MsSince(stopStart_) >= settings_.dwellMs;
    if (gone || dwelt) {
        LeaveStop();
        view_.ShowStatus(QStringLiteral("Scanning"));
        TuneNext(true);
        return;
    }
    phase_ = Phase::Holding;
    timer_.Start(kHoldPollMs);
}

// Does nothing when the scan is not at a stop, so callers need not check. It must run before the
// next tuning, so that the recording ends on its own channel.
void ScanEngine::LeaveStop() {
    if (!stopped_) return;
    stopped_ = false;
    // The peak may have risen during the hold, so the entry made at the start is brought up to
    // date.
    stop_.peak = peak_;
    if (!stop_.file.isEmpty()) receiver_.StopRecording();
    log_.push_back(stop_);
    view_.StopLogged(stop_, ScanLogLine(stop_));
    // The rate is of stepping, not of listening.
    rateCount_ = 0;
    rateStart_ = clock_.Now();
}

void ScanEngine::TimerFired() {
    switch (phase_) {
    case Phase::Settling:
    case Phase::Holding: RequestReading(); break;
    case Phase::Reading:
        receiver_.GiveUpReading();
        ++unanswered_;
        // An answer arriving in the quiet time is ignored, so a late one cannot pass for the reply
        // to the next request.
        phase_ = Phase::Quiet;
        timer_.Start(kQuietMs);
        break;
    case Phase::Quiet:
        // While stopped an unanswered poll reads as no signal: the hold time still runs from
        // the last one that heard it.
        if (stopped_) {
            EvaluateHold(false);
        } else if (readings_.empty() && !std::exchange(askedAgain_, true)) {
            // A channel without a single reading is asked once more. If that fails too,
            // DecideChannel treats it as closed; a channel with some readings is decided on those.
            RequestReading();
        } else {
            DecideChannel();
        }
        break;
    case Phase::Idle:
    case Phase::Paused: break;
    }
}

void ScanEngine::OnFrequencyChanged(double) {
    // Tuning from elsewhere ends a paused scan too.
    if (!Running() || tuning_) return;
    StopBecause(QStringLiteral("Stopped: the receiver was tuned"));
}
