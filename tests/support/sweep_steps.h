#pragma once
// Where a sweep stands, read from outside: the step of the pass the receiver is tuned to.

#include "scope/scope_state.h"

#include <cmath>

// The step of a pass that a frequency the receiver holds belongs to.
inline int SweepStepAt(const ScopeState& s, double freqMHz) {
    return static_cast<int>(std::lround((freqMHz - s.StartFreq) / s.SampleStep));
}
