#pragma once
// The line under the frequency display that names the station on the air where the receiver
// is tuned (from the loaded list: within half the filter's width, on the air now by time and
// day), with its language and target; empty when there is none. It follows every retune, a
// new filter, every change of the list, and the clock.

#include "core/receiver_state.h"
#include "settings/settings_fields.h"
#include "database/mem_array.h"

#include <QObject>
#include <QString>
#include <QTimer>

class Clock;
class FrequencyListPanel;
class QLabel;
class Radio;

class StationHere : public QObject {
    Q_OBJECT
public:
    StationHere(SettingsFields& cfg, const ReceiverState& rx, FrequencyList& freqList, Radio& radio,
                FrequencyListPanel& list, QLabel* label, const Clock& clock, QObject* parent);

    void Show();
    // The line as it reads now.
    QString Text() const;
    // The name the history gives a tune to freqMHz: the entry tuned from the list, else the
    // station on the air there, else an entry on that very frequency.
    QString NameFor(double freqMHz) const;

signals:
    // The line reads differently now (a retune, the list, the clock).
    void shown(const QString& text);

private:
    int OnAirAt(double freqMHz) const;

    SettingsFields& cfg_;
    const ReceiverState& rx_;
    FrequencyList& freqList_;
    FrequencyListPanel& list_;
    QLabel* label_;
    const Clock& clock_;
    QTimer clockTimer_;
};
