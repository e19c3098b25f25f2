/*
 * Works out which listed station, if any, to name at the receiver's frequency and keeps a label
 * showing it. Frequency, filter and list signals and a ten-second timer all run Show, which asks
 * the list panel for a tuned entry and OnAirAt for a station broadcasting now. NameFor answers for
 * a given frequency without touching the label.
 */
#include "ui/main/station_here.h"

#include "core/clock.h"
#include "core/radio.h"
#include "core/tables.h"
#include "core/text_format.h"
#include "database/on_air_here.h"
#include "ui/frequency_list/frequency_list_panel.h"

#include <QLabel>

namespace {
// Schedules change on the minute: a look this often keeps the line at most this late.
constexpr int kClockLookMs = 10'000;
}  // namespace

StationHere::StationHere(SettingsFields& cfg, const ReceiverState& rx, FrequencyList& freqList, Radio& radio,
                         FrequencyListPanel& list, QLabel* label, const Clock& clock, QObject* parent)
    : QObject(parent), cfg_(cfg), rx_(rx), freqList_(freqList), list_(list), label_(label), clock_(clock) {
    connect(&radio.Notifier(), &RadioNotifier::frequencyChanged, this, &StationHere::Show);
    connect(&radio.Notifier(), &RadioNotifier::filterChanged, this, &StationHere::Show);
    connect(&list, &FrequencyListPanel::listChanged, this, &StationHere::Show);
    connect(&list, &FrequencyListPanel::entryTuned, this, &StationHere::Show);
    clockTimer_.setInterval(kClockLookMs);
    connect(&clockTimer_, &QTimer::timeout, this, &StationHere::Show);
    clockTimer_.start();
}

// Index 0 means no station, which Show and NameFor test for. Subtracting the zone turns the
// clock's time into UTC: with TimeZone 2, 14:00 becomes 12:00.
int StationHere::OnAirAt(double freqMHz) const {
    const auto& list = freqList_;
    if (list.EntryCount() == 0) return 0;
    const QDateTime utc = DateTimeFromDayNumber(DayNumber(clock_.Now()) - cfg_.TimeZone / 24.0);
    return StationOnAirHere(list, freqMHz, FilterWidthOf(rx_.CurFilterNumber), utc, &list_.ByFrequency());
}

QString StationHere::NameFor(double freqMHz) const {
    if (const MemEntry* tuned = list_.TunedEntry(freqMHz)) return tuned->Name;
    if (const int n = OnAirAt(freqMHz)) return freqList_.MemArray[n].Name;
    return StationNameAt(freqList_, freqMHz);
}

void StationHere::Show() {
    const auto& list = freqList_;
    const int n = OnAirAt(rx_.CurFreqMHz);
    const MemEntry* onAir = n != 0 ? &list.MemArray[n] : nullptr;
    QString text;
    if (const MemEntry* tuned = list_.TunedEntry(rx_.CurFreqMHz))
        text = TunedHereText(*tuned, onAir);
    else if (onAir)
        text = StationHereText(*onAir);
    // The timer runs this even when nothing has changed, so equal text ends here and shown is
    // emitted only for a real change.
    if (text == label_->text()) return;
    label_->setText(text);
    emit shown(text);
}

QString StationHere::Text() const { return label_->text(); }
