#pragma once
// Works out the receiver's three tuning words from the wanted frequency and the state.

#include <QByteArray>
#include <QString>
#include <array>
#include <optional>

struct TuneInputs {
    double freqMHz = 0;
    int filterNumber = 0;
    int beatHz = 0;
    QString mode;   // "AM", "USB", "LSB", "CW"
    int pbtHz = 0;  // passband shift
    double dataOffsetHz = 0;
    double calibrationHz = 0;
    double minFreqMHz = 0.005;
};

struct TuneWords {
    double a = 0;  // tuning frequency in Hz, before rounding
    long long coarse = 0;
    long long fine = 0;
    long long bfo = 0;
};

// The calibration offset for a frequency: the per-MHz table entry when automatic offsets are
// on, else the fixed offset. The table has no entry at 32 MHz and above: no offset there.
double CalibrationOffset(double freqMHz, bool useAuto, const std::array<double, 32>& autoOffsets, double fixedOffset);

// Nothing when the frequency is at or below the lowest one, or when a word would not fit in
// the 16 bits the receiver takes (possible only with raised limits or a wild passband shift).
std::optional<TuneWords> ComputeTuneWords(const TuneInputs& in);
// "N" and the six word bytes, high byte first (no terminator).
QByteArray TuneCommand(const TuneWords& w);
