#pragma once
// Checks a VFO state string read from outside (the settings store, the button memory file)
// before it reaches the receiver procedures: a hand-edited or damaged string must not tune to
// a frequency the arithmetic cannot hold, a mode the receiver has no command for, or a step
// that overflows the stepping.

#include <QString>

// What the eight-digit display can show: the widest limits "MinFreq" and "MaxFreq" may take.
inline constexpr double kLowestLimitMHz = 0;
inline constexpr double kHighestLimitMHz = 99.999999;

// The four modes the receiver is tuned for.
bool IsReceiverMode(const QString& name);
// One of the step values of the step list.
bool IsStepValue(double stepHz);
// One of the receiver's filter widths (Hz).
bool IsFilterWidth(double widthHz);

// True when the string has the eight fields the program writes (a ninth and later belong to
// the squelch level, as the receiver procedures read it), each of its kind: frequency
// with minMHz <= f <= maxMHz, a mode among AM/USB/LSB/CW, a filter width of 0..32767, AGC 1..3,
// a step among the step values, a whole passband shift that fits 16 bits, and finite data
// offset and squelch level.
bool IsValidVfoString(const QString& s, double minMHz = kLowestLimitMHz, double maxMHz = kHighestLimitMHz);
