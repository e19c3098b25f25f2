#pragma once
// What a network client may read and set on the receiver. The program implements it over its
// own receiver procedures, so a remote change goes exactly where a click on the window goes;
// reads answer from the program's state at once and never wait for the serial line.

#include "core/radio_notifier.h"
#include "core/tables.h"

#include <QString>
#include <cstdlib>
#include <optional>

class RigControl {
public:
    virtual ~RigControl() = default;

    virtual double FrequencyHz() const = 0;
    // False, and nothing tuned, when the frequency lies outside the receiver's range.
    virtual bool SetFrequencyHz(double hz) = 0;
    // The lowest and the highest whole Hz that SetFrequencyHz takes (within the MinFreq and
    // MaxFreq settings): what a client is told it may tune.
    virtual double MinFrequencyHz() const = 0;
    virtual double MaxFrequencyHz() const = 0;

    virtual QString ModeName() const = 0;  // "AM", "USB", "LSB", "CW"
    virtual int PassbandHz() const = 0;    // width of the filter in use
    // The filter a mode gets when a client asks for its normal width.
    virtual int NormalPassbandHz(const QString& mode) const = 0;
    // mode is one of the four names; passbandHz is a width (the nearest filter is taken), or
    // kNormalPassband, or kKeepPassband. False when the program refuses the change.
    virtual bool SetMode(const QString& mode, int passbandHz) = 0;
    static constexpr int kNormalPassband = 0;
    static constexpr int kKeepPassband = -1;

    virtual int Vfo() const = 0;  // 0 = VFO A, 1 = VFO B
    virtual bool SetVfo(int vfo) = 0;

    // The mean of the latest readings of the frequency in use, whatever needles the panel's
    // meter shows, and the last raw one, both on 0..MeterFullScale() (the SMeterMax setting).
    virtual double AveragedReading() const = 0;
    virtual int RawReading() const = 0;
    virtual double MeterFullScale() const = 0;
    // False while the meter is switched off: nothing asks for readings, so there are none to give.
    virtual bool MeterOn() const { return true; }

    // Speaker volume and squelch threshold as fractions 0..1 of their knobs' travel.
    virtual double AfLevel() const = 0;
    virtual bool SetAfLevel(double level) = 0;
    virtual double SquelchLevel() const = 0;
    virtual bool SetSquelchLevel(double level) = 0;

    // Whether the receiver answers, takes commands without answering (switched off, wrong port,
    // cable) or is not connected at all: a client is told, rather than shown a meter at rest or
    // the last reading of a receiver that has gone as a reading.
    virtual Presence ReceiverPresence() const { return Presence::Answering; }

    virtual int TuningStepHz() const = 0;
    // False for a step that is not one of the receiver's step values.
    virtual bool SetTuningStepHz(int hz) = 0;

    // Whether the squelch lets the signal through (a client's "carrier detect").
    virtual bool SquelchOpen() const = 0;

    // What a VFO holds: the present frequency, mode and passband for the VFO in use, the stored
    // ones for the other. Nothing when the other's stored state cannot be read.
    struct VfoState {
        double frequencyHz = 0;
        QString mode;
        int passbandHz = 0;
    };
    virtual std::optional<VfoState> StateOfVfo(int vfo) const = 0;
};

// The receiver's filter whose width lies nearest to a client's passband.
inline int NearestFilterWidth(int widthHz) {
    int best = Tables::FilterWidths[0];
    for (const int w : Tables::FilterWidths)
        if (std::abs(w - widthHz) < std::abs(best - widthHz)) best = w;
    return best;
}
