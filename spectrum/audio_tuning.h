#pragma once
// How the receiver's sound maps onto the air, from the way the tuning command places the
// passband: in USB a signal sounds at its distance above the tuned frequency, in LSB below it,
// in CW below it plus the beat pitch. AM has no beat oscillator: an envelope detector cannot
// tell a whistle's side, so a heterodyne is taken to lie above the carrier, as in USB.

#include "core/receiver_state.h"

#include <QString>
#include <optional>

// Where the filter lets sound through, in audio Hz, and what the spectrum marks on it.
struct AudioPassband {
    double lowHz = 0;
    double highHz = 0;
    double centreHz = 0;           // the filter's middle: where the passband shift has put it
    std::optional<double> beatHz;  // CW: the pitch a signal sounds at when tuned exactly
};

AudioPassband PassbandInAudio(const QString& mode, int filterWidthHz, int pbtHz, int beatHz);
AudioPassband PassbandInAudio(const ReceiverState& rx);

// How far above the tuned frequency (negative: below) lies the signal heard at audioHz.
double SignalOffsetHz(const QString& mode, double audioHz, int beatHz);

// The frequency to tune so that the signal heard at audioHz sits where the mode wants it: at
// the beat note in CW, at zero beat in AM, USB and LSB (the click marks the carrier).
double RetuneForAudio(const ReceiverState& rx, double audioHz);
