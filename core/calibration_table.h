#pragma once
// The per-MHz calibration table filled from two points the operator measured: a straight line
// through them, carried out to both ends of 0..29 MHz. Entries 30 and 31 belong to no band the
// operator can calibrate from and are left as they are.

#include <array>

enum class CalcResult { Done, WrongCount, OutOfRange, TooLarge };

inline constexpr int kCalibratedMhz = 30;  // entries 0..29 take part

// The largest calibration or data-mode offset, either way: a receiver's error and a data mode's
// tone are a few kHz at most, and the fixed offset goes to the tuning as a 16-bit number.
inline constexpr double kMaxOffsetHz = 5000;

// Needs exactly two nonzero entries among 0..29, the first at 2 or above and the second at 28 or
// below, and a line that stays within kMaxOffsetHz over 0..29; otherwise the table is left
// unchanged and the reason returned.
CalcResult CalcAutoOffsets(std::array<double, 32>& offsets);
