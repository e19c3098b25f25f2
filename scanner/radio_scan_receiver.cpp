#include "scanner/radio_scan_receiver.h"

#include "core/commands.h"
#include "core/tables.h"

void RadioScanReceiver::Attach(ScanEngine& engine) {
    RadioNotifier& n = radio_.Notifier();
    // Only the answer to the scanner's latest request is a channel's reading: a poll's reply in
    // flight when the scan starts, or a given-up request's, belongs to no channel.
    QObject::connect(&n, &RadioNotifier::readingAnswered, &engine,
                     [this, e = &engine](quint64 request, Asker, int reading, double) {
                         if (request == 0 || request != asked_) return;
                         asked_ = 0;
                         e->OnReading(reading);
                     });
    QObject::connect(&n, &RadioNotifier::frequencyChanged, &engine, &ScanEngine::OnFrequencyChanged);
    // Without the receiver's answers every channel would read as closed: the scan stops and
    // says why rather than stepping on as if scanning.
    QObject::connect(&n, &RadioNotifier::presenceChanged, &engine, [e = &engine](Presence p) {
        if (p != Presence::Answering) e->StopBecause(QStringLiteral("Stopped: ") + PresenceProblem(p).toLower());
    });
}

void RadioScanReceiver::Tune(const ScanChannel& channel) {
    Context& ctx = radio_.ctx();
    switch (channel.source) {
    case ScanChannel::Source::Range: TuneRange(channel); break;
    case ScanChannel::Source::List:
        if (tuneListEntry) tuneListEntry(channel.index);
        break;
    case ScanChannel::Source::Memory: {
        // A memory is tuned as its button does, but a scan does not fill the history.
        const bool history = ctx.rx.StoreToHistory;
        ctx.rx.StoreToHistory = false;
        if (channel.index >= 1 && channel.index <= 64) radio_.StringToVFO(ctx.buttons[channel.index].VfoString);
        ctx.rx.StoreToHistory = history;
        break;
    }
    }
    // Whatever the tune changed is announced now, while the engine knows it is its own doing.
    radio_.Notify();
}

void RadioScanReceiver::TuneRange(const ScanChannel& channel) {
    auto& rx = radio_.ctx().rx;
    // Mode and filter go only when they differ, so a range scan sends one tuning command a
    // channel.
    const bool newMode = !channel.mode.isEmpty() && rx.CurModeName != channel.mode;
    const int filter =
        channel.filterWidth > 0 ? FilterNumberForWidth(static_cast<int16_t>(channel.filterWidth)) : rx.CurFilterNumber;
    const bool newFilter = filter != rx.CurFilterNumber;
    // The switch is muted until the tune that completes it, as a mode press is.
    if (newMode || newFilter) radio_.Audio().SendAudioLevels(0);
    if (newMode) {
        radio_.GetSetModeData(channel.mode);
        rx.PrevModeName = channel.mode;
    }
    if (newFilter) {
        rx.CurFilterNumber = filter;
        // Through the radio, so the panel's filter buttons, list and label show it too.
        radio_.ApplyFilterOnce();
    }
    // A range channel only passes: the VFO's string is not rewritten for each one.
    radio_.TuneTo(channel.freqMHz, {.store = false});
    if (newMode || newFilter) radio_.Audio().SendAudioLevels(1);
}

void RadioScanReceiver::RequestReading() { asked_ = radio_.Link().RequestReading(Asker::Scanner); }

QString RadioScanReceiver::Refusal() const {
    if (radio_.ctx().flags.ScopeSweeping) return QStringLiteral("The band scope is sweeping");
    return PresenceProblem(radio_.Link().CurrentPresence());
}

void RadioScanReceiver::Begin() {
    auto& flags = radio_.ctx().flags;
    // The meter's own poll would put readings of no one's asking among the scanner's.
    polling_ = flags.SMeterPolling;
    flags.SMeterPolling = false;
    flags.Scanning = true;
}

void RadioScanReceiver::End() {
    auto& flags = radio_.ctx().flags;
    flags.SMeterPolling = polling_;
    flags.Scanning = false;
}
