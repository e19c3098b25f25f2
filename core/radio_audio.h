#pragma once
// The audio, squelch and meter handlers: the speaker and line levels with their knobs and the
// mute, the squelch knob, and what a signal-strength reading does to the averaged needle and
// the squelch. They send through the receiver's one queue and announce through its notifier.

#include "core/receiver_state.h"
#include "settings/settings_fields.h"

#include <cstdint>

class Radio;

class RadioAudio {
public:
    explicit RadioAudio(Radio& radio);
    // The levels' knobs, the mute, the squelch and the averaged needle, to be read.
    const AudioState& State() const { return state_; }

    // which 1: the speaker and line levels; 0: silence what the mute options name.
    void SendAudioLevels(int which);
    // The knobs' lower ends and positions, as the settings give them (no level is sent).
    void SetLevelKnobs(double speakerMin, double speakerPos, double lineMin, double linePos);
    // A level knob (0 speaker, 1 line) at a position on its scale, clamped to its ends; the
    // level goes to the receiver unless the squelch holds the audio closed.
    void SetLevelKnob(int index, double position);
    // A level (0 speaker, 1 line) as it is, without a knob (the Mini's level buttons): stored
    // and sent at once, squelch or not.
    void SetLevel(int index, double level);
    // Whether a level knob at this position stands elsewhere than it does now.
    bool MovesLevelKnob(int index, double position) const;
    // The squelch knob's position, clamped to its scale; ShowSquelchSetting makes it the
    // squelch in force.
    void SetSquelchKnob(double position);
    // The squelch at a knob position, in force at once; stored with the VFO state when store.
    void SetSquelch(double position, bool store);
    // The mute: on silences what the mute options name, off sends the levels; nothing when it
    // is already so.
    void SetMuted(bool muted);
    // The mute taken without sending, for a caller that sends the outputs itself (a retune whose
    // own restore sends the levels, the Mini's mute that restores only an open squelch).
    void TakeMuted(bool muted);
    // The squelch taken as open (the start-up: the levels the setup sends are heard).
    void TakeSquelchOpen();
    // The start-up: no mute, and the averaged needle's ring from its first slot.
    void BeginStartUp();
    void ShowSquelchSetting();
    double FindAverage(double x);
    void OnReading(int32_t reading);

    // ---- A window's own mute (the compact window's) ----
    // It holds the outputs silent as SetMuted(true) does. Released, the outputs come back only
    // while the squelch is open (restore), or stay as they are (the window going: the main
    // window comes back with its own mute off).
    void ReleaseMute(bool restore);
    // The outputs back at their levels after a silence, unless the squelch holds them closed:
    // the readings that follow, still under the squelch, change nothing and so would never
    // close them again.
    void RestoreUnlessSquelched();

private:
    void SendLevel(char letter, int level);
    // A level the operator turned: the newest waits while the line is busy (a drag turns faster
    // than the line carries levels).
    void SendTurnedLevel(char letter, int level);
    double ClampLevelKnob(int index, double position) const;

    Radio& radio_;
    SettingsFields& cfg_;
    AudioState& state_;
    // The squelch in force is part of the receiver's setting.
    ReceiverState& rx_;
};
