#pragma once
// The program-wide state, grouped by the part that owns it and gathered in one Context that
// main() creates and hands to the windows by reference. A test builds its own.

#include "core/band_table.h"
#include "core/receiver_setting.h"
#include "database/mem_array.h"
#include "memories/button_memories.h"
#include "memories/database_messages.h"
#include "memories/history.h"
#include "scheduler/schedule.h"
#include "settings/settings_fields.h"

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

// Flags through which handlers that run inside each other's waits coordinate.
struct Flags {
    bool MiniActive = false;
    bool ScopeSweeping = false;
    bool Scanning = false;  // the scanner holds the receiver (a scope sweep is refused)
    bool BandTuning = false;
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

struct TimerState {
    QString UtcHHMM;
    int UtcWeekday = 0;  // 1 Monday .. 7 Sunday, the day of UtcHHMM
};

// The stores and flags the windows and services share. The receiver's state is among them only
// to be read: the receiver model (Radio) alone changes it, so that its notifier hears every
// change; the settings' load and save move it to and from the file.
struct ContextFields {
    SettingsFields cfg;
    Flags flags;
    TimerState timers;
    ButtonMemories buttons;
    History history;
    DatabaseSync dbSync;
    ScheduleTable schedule;
    ScheduleArming arming;
    BandTable bands;
    FrequencyList freqList;  // MemArray and MemCount
    int SelectedButton = 0;

    // The per-user folder that holds the data files (Buttons.Dat, Schedule.Dat, Bands.txt, ...).
    QString ProgramFolder;
    // A serial device named on the command line for this run only; it wins over PortNumber.
    QString PortOverride;
};

struct Context;
// The receiver, audio and link state as the settings load and save them (settings/settings_keys.cpp).
ReceiverState& SettingsReceiverState(Context& ctx);
AudioState& SettingsAudioState(Context& ctx);
LinkState& SettingsLinkState(Context& ctx);

struct Context : ContextFields {
private:
    friend class Radio;
    friend class RadioAudio;
    friend class RadioLink;
    friend ReceiverState& SettingsReceiverState(Context& ctx);
    friend AudioState& SettingsAudioState(Context& ctx);
    friend LinkState& SettingsLinkState(Context& ctx);
    ReceiverState rxState_;
    AudioState audioState_;
    LinkState linkState_;

public:
    Context() = default;
    Context(const Context& other)
        : ContextFields(other),
          rxState_(other.rxState_),
          audioState_(other.audioState_),
          linkState_(other.linkState_) {}
    Context& operator=(const Context& other) {
        ContextFields::operator=(other);
        rxState_ = other.rxState_;
        audioState_ = other.audioState_;
        linkState_ = other.linkState_;
        return *this;
    }
    ~Context() = default;

    // The authoritative copy of what the receiver is set to, to be read.
    const ReceiverState& rx = rxState_;
    // The receiver's audio: levels' knobs, mute, squelch and the averaged needle, to be read.
    const AudioState& audio = audioState_;
    // The link's buffers, the last reading and the chosen port, to be read.
    const LinkState& link = linkState_;
};
