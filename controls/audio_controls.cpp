#include "controls/audio_controls.h"

#include "core/radio.h"

void AudioControls::LevelKnobChanged(int index, double position) { radio_.Audio().SetLevelKnob(index, position); }

void AudioControls::LevelKnobClicked(int index, double position) {
    RadioAudio& audio = radio_.Audio();
    // The turn that ends in this click has already sent its level (a wheel notch or a drag
    // reports both): send it again only when the click itself moved the knob.
    if (audio.MovesLevelKnob(index, position)) audio.SetLevelKnob(index, position);
    audio.SetSquelch(radio_.State().SquelchLevel, false);
    audio.TakeMuted(false);
}

void AudioControls::LevelKnobDoubleClicked(int index) {
    const auto& cfg = radio_.Settings();
    // The knob stops at its lower end, so the floor level is what gets sent.
    radio_.Audio().SetLevelKnob(index, (index == 0 ? cfg.MinSpeakerVolume : cfg.MinLineVolume) / 10);
}

void AudioControls::LevelFrameDoubleClicked() {
    LevelKnobDoubleClicked(0);
    LevelKnobDoubleClicked(1);
}

void AudioControls::SquelchKnobChanged(double position) { radio_.Audio().SetSquelch(position, false); }

void AudioControls::SquelchKnobClicked(double position) { radio_.Audio().SetSquelch(position, true); }

void AudioControls::SquelchKnobDoubleClicked() { radio_.Audio().SetSquelch(0, true); }

void AudioControls::SquelchFrameDoubleClicked() { radio_.Audio().SetSquelch(0, false); }

void AudioControls::MutePressed() { radio_.Audio().SetMuted(!radio_.Audio().State().Muted); }
