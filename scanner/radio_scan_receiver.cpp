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
    switch (channel.source) {
    case ScanChannel::Source::Range: TuneRange(channel); break;
    case ScanChannel::Source::List:
        if (tuneListEntry) tuneListEntry(channel.index);
        break;
    case ScanChannel::Source::Memory: {
        // A memory is tuned as its button does, but a scan does not fill the history.
        if (channel.index >= 1 && channel.index <= 64) radio_.StringToVFO(buttons_[channel.index].VfoString, false);
        break;
    }
    }
    // Each of the receiver's verbs announces what it changed before it returns, so the engine
    // still knows the change is its own doing when it hears of it.
}

void RadioScanReceiver::TuneRange(const ScanChannel& channel) {
    // Mode and filter go only when they differ, so a range scan sends one tuning command a
    // channel; a range channel only passes, so the VFO's string is not rewritten for each one.
    radio_.TuneChannel(channel.freqMHz, channel.mode,
                       channel.filterWidth > 0 ? FilterNumberForWidth(static_cast<int16_t>(channel.filterWidth)) : -1);
}

void RadioScanReceiver::RequestReading() { asked_ = radio_.Link().RequestReading(Asker::Scanner); }

QString RadioScanReceiver::Refusal() const {
    if (radio_.Link().ReadingsHeldBy() == ReadingsHolder::Sweep) return QStringLiteral("The band scope is sweeping");
    return PresenceProblem(radio_.Link().CurrentPresence());
}

// While the scan holds the readings the meter's own poll waits: it would put readings of no
// one's asking among the scanner's.
void RadioScanReceiver::Begin() { radio_.Link().TakeReadings(ReadingsHolder::Scanner); }

void RadioScanReceiver::End() { radio_.Link().ReleaseReadings(ReadingsHolder::Scanner); }
