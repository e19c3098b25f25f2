#pragma once
// The audio, squelch and meter handlers: the speaker and line levels with their knobs and the
// mute, the squelch knob, and what a signal-strength reading does to the averaged needle and
// the squelch. They send through the receiver's one queue and announce through its notifier.

#include "core/receiver_state.h"

#include <cstdint>

class Radio;

class RadioAudio {
public:
    explicit RadioAudio(Radio& radio);

    // which 1: the speaker and line levels; 0: silence what the mute options name.
    void SendAudioLevels(int which);
    void SetLevelKnobs(double speakerMin, double speakerPos, double lineMin, double linePos);
    void LevelKnobChanged(int index, double position);
    void LevelKnobClicked(int index, double position);
    void LevelKnobDoubleClicked(int index);
    void LevelFrameDoubleClicked();
    void SetSquelchKnob(double position);
    void SquelchKnobChanged(double position);
    void SquelchKnobClicked(double position);
    void SquelchKnobDoubleClicked();
    void SquelchFrameDoubleClicked();
    void MutePressed();
    // The mute: on silences what the mute options name, off sends the levels; nothing when it
    // is already so.
    void SetMuted(bool muted);
    // The mute cleared without sending, for a retune right after it whose own restore sends the
    // levels.
    void TakeUnmuted();
    // The squelch taken as open (the start-up: the levels the setup sends are heard).
    void TakeSquelchOpen();
    // The start-up: no mute, and the averaged needle's ring from its first slot.
    void BeginStartUp();
    void ShowSquelchSetting();
    double FindAverage(double x);
    void OnReading(int32_t reading);

private:
    void SendLevel(char letter, int level);
    // A level the operator turned: the newest waits while the line is busy (a drag turns faster
    // than the line carries levels).
    void SendTurnedLevel(char letter, int level);
    double ClampLevelKnob(int index, double position) const;

    Radio& radio_;
    Context& ctx_;
};
