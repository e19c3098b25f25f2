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
    if (!channel.mode.isEmpty() && rx.CurModeName != channel.mode) {
        radio_.GetSetModeData(channel.mode);
        rx.PrevModeName = channel.mode;
    }
    if (channel.filterWidth > 0) {
        const int filter = FilterNumberForWidth(static_cast<int16_t>(channel.filterWidth));
        if (filter != rx.CurFilterNumber) {
            rx.CurFilterNumber = filter;
            // Through the radio, so the panel's filter buttons, list and label show it too.
            radio_.ApplyFilterOnce();
        }
    }
    // A range channel only passes: the VFO's string is not rewritten for each one.
    radio_.TuneTo(channel.freqMHz, {.store = false});
}

void RadioScanReceiver::RequestReading() { asked_ = radio_.Link().RequestReading(Asker::Scanner); }

QString RadioScanReceiver::Refusal() const {
    if (radio_.ctx().flags.ScopeSweeping) return QStringLiteral("The band scope is sweeping");
    if (!radio_.Link().LinkUp()) return QStringLiteral("The receiver is not connected");
    return {};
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
