#pragma once
// What the band scope keeps while its window is open: the sweep's range, the receiver state it
// puts back afterwards, and the samples of the last sweep.

#include "core/receiver_setting.h"

#include <QString>
#include <array>
#include <cstdint>

struct ScopeSample {
    int16_t Display = 0;  // what is plotted, the raw reading times the gain
    int16_t Raw = 0;      // the reading as received
    int16_t Spare = 0;
};

// Samples 1 to 500; slot 0 is unused so that sample i sits on plot column i.
inline constexpr int kScopeSamples = 500;
using SampleArray = std::array<ScopeSample, kScopeSamples + 1>;

struct ScopeState {
    double SweepWidth = 0.02;  // MHz
    int SweepIndex = 2;        // 1..6, the row of the filter profiles used while sweeping
    double SampleStep = 0.00004;
    double CenterFreq = 0, StartFreq = 0, EndFreq = 0;
    // Where the receiver goes back to after a sweep; a press on the plot moves it.
    double LastCenter = 0;
    // The receiver's setting to put back after a sweep: its mode, filter, AGC, step and the
    // operator's passband shift (which the mode change clears). The frequency goes back to
    // LastCenter instead.
    ReceiverSetting Saved;
    double StepFreq = 0;
    int Gain = 1;
    QString FreqFormat = QStringLiteral("#0.0000");
    SampleArray Samples{};
    // The window asked the sweep to end (it closes, or Stop was pressed): the sweep ends at its
    // next step and puts the receiver back.
    bool Stop = false;
};
