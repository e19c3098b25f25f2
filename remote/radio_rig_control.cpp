#include "remote/radio_rig_control.h"

#include "core/receiver_setting.h"
#include "core/tables.h"
#include "core/units.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double kLevelKnobTop = 10;  // the speaker and line knobs' upper end
constexpr int kRangeEdgeTries = 3;

double Fraction(double value, double low, double high) {
    return high > low ? std::clamp((value - low) / (high - low), 0.0, 1.0) : 0.0;
}
}  // namespace

RadioRigControl::RadioRigControl(Radio& radio)
    : radio_(radio),
      rx_(radio.State()),
      cfg_(radio.Settings()),
      audio_(radio.Audio().State()),
      linkState_(radio.Link().State()) {}

double RadioRigControl::FrequencyHz() const { return std::round(rx_.CurFreqMHz * kHzPerMHz); }

bool RadioRigControl::TakesFrequency(double hz) const {
    const double mhz = hz / kHzPerMHz;
    return cfg_.MinFreq < mhz && mhz <= cfg_.MaxFreq;
}

bool RadioRigControl::SetFrequencyHz(double hz) {
    if (!TakesFrequency(hz)) return false;
    // A frequency the receiver cannot be tuned to at the present settings is refused.
    return radio_.TuneTo(hz / kHzPerMHz);
}

// The whole Hz next to each limit that the rule takes; the limits are MHz doubles, so the
// product can land a hair either side of the whole number and is checked rather than trusted.
double RadioRigControl::MinFrequencyHz() const {
    double hz = std::floor(cfg_.MinFreq * kHzPerMHz);
    for (int i = 0; i < kRangeEdgeTries && !TakesFrequency(hz); ++i) ++hz;
    return hz;
}

double RadioRigControl::MaxFrequencyHz() const {
    double hz = std::floor(cfg_.MaxFreq * kHzPerMHz) + 1;
    for (int i = 0; i < kRangeEdgeTries && !TakesFrequency(hz); ++i) --hz;
    return hz;
}

QString RadioRigControl::ModeName() const { return rx_.CurModeName; }
int RadioRigControl::PassbandHz() const { return FilterWidthOf(rx_.CurFilterNumber); }

int RadioRigControl::NormalPassbandHz(const QString& mode) const {
    const auto& cfg = cfg_;
    if (mode == u"AM") return FilterWidthOf(cfg.AMDefaultFilter);
    if (mode == u"CW") return FilterWidthOf(cfg.CWDefaultFilter);
    return FilterWidthOf(cfg.SSBDefaultFilter);
}

bool RadioRigControl::SetMode(const QString& mode, int passbandHz) {
    int filter = rx_.CurFilterNumber;
    if (passbandHz == kNormalPassband)
        filter = FilterNumberForWidth(static_cast<int16_t>(NormalPassbandHz(mode)));
    else if (passbandHz != kKeepPassband)
        filter = FilterNumberForWidth(static_cast<int16_t>(NearestFilterWidth(passbandHz)));
    // Clients send the mode on every band change or scan step: the receiver's verb sends
    // nothing when the mode and passband are already so, and one retune when they change.
    return radio_.SetModeAndFilter(mode, filter);
}

int RadioRigControl::Vfo() const { return rx_.CurVfo == 1 ? 1 : 0; }

bool RadioRigControl::SetVfo(int vfo) {
    if (vfo != 0 && vfo != 1) return false;
    if (vfo != Vfo()) radio_.ToggleVfo();
    return true;
}

double RadioRigControl::AveragedReading() const { return radio_.Link().Strength().Mean().value_or(0); }

int RadioRigControl::RawReading() const { return linkState_.SMeterValue; }
double RadioRigControl::MeterFullScale() const { return cfg_.SMeterMax; }
bool RadioRigControl::MeterOn() const { return cfg_.UseSMeter; }

double RadioRigControl::AfLevel() const { return Fraction(audio_.SpeakerKnob, audio_.SpeakerKnobMin, kLevelKnobTop); }

bool RadioRigControl::SetAfLevel(double level) {
    if (!(level >= 0 && level <= 1)) return false;
    const double low = audio_.SpeakerKnobMin;
    radio_.Audio().SetLevelKnob(0, low + level * (kLevelKnobTop - low));
    return true;
}

double RadioRigControl::SquelchLevel() const { return Fraction(audio_.SquelchKnob, 0, cfg_.SquelchMax); }

bool RadioRigControl::SetSquelchLevel(double level) {
    if (!(level >= 0 && level <= 1)) return false;
    // Stored with the VFO state, as the knob's release stores it.
    radio_.Audio().SetSquelch(level * std::max(0.0, cfg_.SquelchMax), true);
    return true;
}

int RadioRigControl::TuningStepHz() const { return rx_.CurStepHz; }

bool RadioRigControl::SetTuningStepHz(int hz) {
    const auto& steps = Tables::StepValues;
    if (std::find(steps.begin(), steps.end(), hz) == steps.end()) return false;
    // The step list moves the frequency down to a multiple of the step; where that leaves the
    // range it retunes nothing but keeps the snapped value, and a client would read a frequency
    // the receiver is not on (0 at 95.8 kHz with the 100 kHz step). Such a step is refused.
    const double snapped = hz * std::floor(std::nearbyint(FrequencyHz()) / hz);
    if (!TakesFrequency(snapped) && FrequencyHz() != snapped) return false;
    return radio_.SetStep(hz);
}

bool RadioRigControl::SquelchOpen() const { return audio_.SquelchOpen; }

std::optional<RigControl::VfoState> RadioRigControl::StateOfVfo(int vfo) const {
    if (vfo == Vfo()) return VfoState{FrequencyHz(), ModeName(), PassbandHz()};
    if (vfo != 0 && vfo != 1) return std::nullopt;
    const auto stored = ParseVfoString(rx_.VfoStrings[static_cast<size_t>(vfo)]);
    if (!stored) return std::nullopt;
    return VfoState{std::round(stored->FreqMHz * kHzPerMHz), stored->Mode, FilterWidthOf(stored->FilterNumber)};
}

Presence RadioRigControl::ReceiverPresence() const { return radio_.Link().CurrentPresence(); }
