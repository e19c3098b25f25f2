#pragma once
// Frequencies are kept in MHz; the receiver's arithmetic is in Hz and the operator may read kHz.

inline constexpr double kHzPerMHz = 1000000.0;
inline constexpr double kKHzPerMHz = 1000.0;
