/*
 * Turns knob positions, mute and squelch into output level commands and feeds the averaged needle.
 * Knob changes store a level in the settings, and meter readings decide whether the squelch lets
 * those levels through or sends zeros. The mute flag blocks the paired sends in SendAudioLevels,
 * so its order against them matters. State is shared by reference with the Radio, whose Notify
 * announces the changes.
 */
#include "core/radio_audio.h"

#include "core/commands.h"
#include "core/radio.h"
#include "core/text_format.h"

#include <algorithm>
#include <cmath>

// Radio declares its settings and states before its audio member, so these references bind to
// initialised members. Its notifier and link are constructed later and must not be used here.
RadioAudio::RadioAudio(Radio& radio)
    : radio_(radio), cfg_(radio.cfg_), state_(radio.states_.audio), rx_(radio.states_.rx) {}

namespace {
QByteArray LevelCommand(char letter, int level) {
    return Commands::Level(letter == 'V' ? Commands::Output::Speaker : Commands::Output::Line, level);
}
}  // namespace

void RadioAudio::SendLevel(char letter, int level) { radio_.Link().SendCommand(LevelCommand(letter, level)); }

void RadioAudio::SendTurnedLevel(char letter, int level) { radio_.Link().SendTurnedLevel(LevelCommand(letter, level)); }

void RadioAudio::SendAudioLevels(int which) {
    const auto& cfg = cfg_;
    if (state_.Muted) return;
    if (which == 1) {
        SendLevel('V', RoundToInt16(cfg.SpeakerVolume));
        SendLevel('A', RoundToInt16(cfg.LineVolume));
    } else if (which == 0) {
        // Only the outputs chosen in the options are silenced; the other keeps sounding through a
        // mute or a closed squelch.
        if (cfg.MuteVolume) SendLevel('V', 0);
        if (cfg.MuteLine) SendLevel('A', 0);
    }
}

double RadioAudio::ClampLevelKnob(int index, double position) const {
    const double min = index == 0 ? state_.SpeakerKnobMin : state_.LineKnobMin;
    if (std::isnan(position)) position = min;
    return std::clamp(position, std::min(min, 10.0), 10.0);
}

void RadioAudio::SetLevelKnobs(double speakerMin, double speakerPos, double lineMin, double linePos) {
    auto& a = state_;
    // The minimums go in first because ClampLevelKnob reads them. No level is sent or stored.
    a.SpeakerKnobMin = speakerMin;
    a.LineKnobMin = lineMin;
    a.SpeakerKnob = ClampLevelKnob(0, speakerPos);
    a.LineKnob = ClampLevelKnob(1, linePos);
    radio_.Notify();
}

void RadioAudio::SetLevelKnob(int index, double position) {
    auto& a = state_;
    position = ClampLevelKnob(index, position);
    // Positions up to 10 map to levels up to 63: 4 gives 25.2, so 25.
    const int level = static_cast<int>(RoundHalfEven(position * 6.3));
    // While the squelch holds the audio closed the level is only stored; it goes out when the
    // squelch opens, so turning a knob never opens the audio on noise.
    const bool send = a.SquelchOpen;
    if (index == 0) {
        a.SpeakerKnob = position;
        if (send) SendTurnedLevel('V', level);
        cfg_.SpeakerVolume = level;
    } else {
        a.LineKnob = position;
        if (send) SendTurnedLevel('A', level);
        cfg_.LineVolume = level;
    }
    radio_.Notify();
}

void RadioAudio::SetLevel(int index, double level) {
    (index == 0 ? cfg_.SpeakerVolume : cfg_.LineVolume) = level;
    SendLevel(index == 0 ? 'V' : 'A', RoundToInt16(level));
    radio_.Notify();
}

// Compares after clamping, so asking for 12 with the knob already at 10 is no move.
bool RadioAudio::MovesLevelKnob(int index, double position) const {
    return ClampLevelKnob(index, position) != (index == 0 ? state_.SpeakerKnob : state_.LineKnob);
}

void RadioAudio::SetSquelchKnob(double position) {
    const double max = cfg_.SquelchMax;
    if (std::isnan(position)) position = 0;
    state_.SquelchKnob = std::clamp(position, 0.0, std::max(0.0, max));
}

void RadioAudio::SetSquelch(double position, bool store) {
    SetSquelchKnob(position);
    ShowSquelchSetting();
    if (store) radio_.StoreVfoState();
}

void RadioAudio::SetMuted(bool muted) {
    auto& a = state_;
    if (muted == a.Muted) return;
    if (!muted) {
        // SendAudioLevels does nothing while Muted is set, so the flag clears before restoring and
        // is set only after the zeros have gone.
        a.Muted = false;
        SendAudioLevels(1);
    } else {
        SendAudioLevels(0);
        a.Muted = true;
    }
    radio_.Notify();
}

void RadioAudio::TakeMuted(bool muted) {
    state_.Muted = muted;
    radio_.Notify();
}

void RadioAudio::ReleaseMute(bool restore) {
    TakeMuted(false);
    if (restore) RestoreUnlessSquelched();
}

void RadioAudio::RestoreUnlessSquelched() {
    if (state_.SquelchOpen) SendAudioLevels(1);
}

// Only the flag changes; a later reading at or below the knob can close the squelch again.
void RadioAudio::TakeSquelchOpen() { state_.SquelchOpen = true; }

void RadioAudio::BeginStartUp() {
    state_.Muted = false;
    state_.AverageSlot = 1;
}

void RadioAudio::ShowSquelchSetting() {
    const double pos = state_.SquelchKnob;
    rx_.SquelchLevel = pos;
    radio_.Notify();
}

double RadioAudio::FindAverage(double x) {
    auto& a = state_;
    // The slot runs 1 to 5 and wraps; a value outside that range restarts at 1.
    a.AverageSlot = a.AverageSlot >= 5 || a.AverageSlot < 1 ? 1 : a.AverageSlot + 1;
    a.AverageRing[a.AverageSlot] = x;
    return AveragedNeedle(a);
}

void RadioAudio::OnReading(int32_t reading) {
    const auto& cfg = cfg_;
    auto& a = state_;
    // The averaged needle shows the mean of the readings it was given, so its ring takes
    // only those it shows.
    if (cfg.SMeterNeedle2) FindAverage(cfg.SMeterMax > 0 ? 10.0 * reading / cfg.SMeterMax : 0);
    // A sweep's readings are of other frequencies, and the sweep decides what the outputs do.
    if (radio_.Link().ReadingsHeldBy() == ReadingsHolder::Sweep) {
    } else if (a.SquelchKnob >= reading) {
        // Levels go out only when the state flips, so steady readings send nothing. A reading
        // equal to the knob closes: at 5, a 5 closes and a 6 opens.
        if (a.SquelchOpen) {
            a.SquelchOpen = false;
            SendAudioLevels(0);
        }
    } else if (!a.SquelchOpen) {
        a.SquelchOpen = true;
        SendAudioLevels(1);
    }
    radio_.Notify();
}
