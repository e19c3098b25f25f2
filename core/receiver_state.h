#pragma once
// The receiver's state, its audio's and its link's, each owned by the receiver model (Radio),
// which alone changes them.

#include "core/receiver_setting.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>

// The authoritative copy of what the receiver is set to: it cannot be asked.
struct ReceiverState {
    double CurFreqMHz = 5;
    QString CurModeName = QStringLiteral("AM");
    int16_t ModeFactor = 0;
    int16_t CurFilterNumber = 1;
    int16_t CurAGC = 2;
    int32_t CurStepHz = 100;
    int16_t PBTValue = 0;
    int16_t PBTSign = 1;
    int16_t ActiveBFO = 0;
    double DataOffset = 0;
    double SquelchLevel = 0;
    std::array<QString, 2> VfoStrings = {QStringLiteral("10.0,AM,4200,2,100,0,0,0"),
                                         QStringLiteral("5.0,AM,4800,2,100,0,0,0")};
    int16_t CurVfo = 0;
    QString PrevModeName;
    bool StartingUp = false;

    QString FreqDigits = QStringLiteral("05000000");
    double PrevFreqMHz = 0;

    // Calibration: the per-MHz table when true, else FixedOffset (Offset2 or Offset3).
    bool UseAutoOffset = true;
    double FixedOffset = 0;
    int DataModeIndex = 10;  // 10 = no data mode chosen

    // The fields a VFO string, a memory or a frequency entry keeps, as one value.
    ReceiverSetting Setting() const {
        return {CurFreqMHz, CurModeName, CurFilterNumber, CurAGC, CurStepHz, PBTValue, DataOffset, SquelchLevel};
    }
};

struct LinkState {
    int16_t PortNumber = 1;
    QByteArray RxBuffer;
    QByteArray RxRemainder;
    bool DSPStarted = false;
    QString FirmwareText;
    int32_t SMeterValue = 0;
};

struct AudioState {
    bool Muted = false;
    bool SquelchOpen = true;
    // Knob positions: speaker and line on 0..10, squelch on 0..SquelchMax.
    double SpeakerKnob = 0, SpeakerKnobMin = 0;
    double LineKnob = 0, LineKnobMin = 0;
    double SquelchKnob = 0;
    std::array<double, 6> AverageRing{};  // slots 1..5 are used
    int AverageSlot = 1;
};

// The receiver's, its audio's and its link's state together: what the settings load for the
// receiver model to start from, and what the save writes back from it (Radio::States()).
struct RadioStates {
    ReceiverState rx;
    AudioState audio;
    LinkState link;
};
