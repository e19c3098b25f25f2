#pragma once
// The front panel's level and squelch knobs, their frames and the mute button: each gesture
// becomes the receiver's audio verbs. A turn sends the level; a click on a level knob also
// puts the squelch back in force and ends the mute; a double-click takes a knob to its floor
// (a level knob) or to open (the squelch); a click or double-click on the squelch knob stores
// it with the VFO state, a turn or a double-click on its frame does not.

class Radio;

class AudioControls {
public:
    explicit AudioControls(Radio& radio) : radio_(radio) {}

    // index 0 the speaker knob, 1 the line knob.
    void LevelKnobChanged(int index, double position);
    void LevelKnobClicked(int index, double position);
    void LevelKnobDoubleClicked(int index);
    void LevelFrameDoubleClicked();
    void SquelchKnobChanged(double position);
    void SquelchKnobClicked(double position);
    void SquelchKnobDoubleClicked();
    void SquelchFrameDoubleClicked();
    void MutePressed();

private:
    Radio& radio_;
};
