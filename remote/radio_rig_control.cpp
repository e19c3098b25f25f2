#include "remote/radio_rig_control.h"

#include "core/tables.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double kHzPerMHz = 1000000.0;
constexpr double kLevelKnobTop = 10;  // the speaker and line knobs' upper end

int ModeIndexOf(const QString& name) {
    for (int i = 1; i < static_cast<int>(Tables::ModeNames.size()); ++i)
        if (name == QLatin1String(Tables::ModeNames[i])) return i;
    return 0;
}

double Fraction(double value, double low, double high) {
    return high > low ? std::clamp((value - low) / (high - low), 0.0, 1.0) : 0.0;
}
}  // namespace

RadioRigControl::RadioRigControl(Radio& radio, VfoOffsets* vfo)
    : radio_(radio),
      ctx_(radio.ctx()),
      ownVfo_(vfo ? nullptr : std::make_unique<VfoOffsets>(radio)),
      vfo_(vfo ? *vfo : *ownVfo_) {}

double RadioRigControl::FrequencyHz() const { return std::round(ctx_.rx.CurFreqMHz * kHzPerMHz); }

bool RadioRigControl::SetFrequencyHz(double hz) {
    const double mhz = hz / kHzPerMHz;
    // The rule of a frequency typed on the keypad.
    if (!(ctx_.cfg.MinFreq < mhz && mhz <= ctx_.cfg.MaxFreq)) return false;
    auto& rx = ctx_.rx;
    rx.PrevFreqMHz = rx.CurFreqMHz;
    rx.CurFreqMHz = mhz;
    rx.FreqDigits = EightDigits(mhz);
    radio_.UpdateFrequency(TuneWindow::Main);
    radio_.StoreVfoState();
    return true;
}

double RadioRigControl::MinFrequencyHz() const { return ctx_.cfg.MinFreq * kHzPerMHz; }
double RadioRigControl::MaxFrequencyHz() const { return ctx_.cfg.MaxFreq * kHzPerMHz; }

QString RadioRigControl::ModeName() const { return ctx_.rx.CurModeName; }
int RadioRigControl::PassbandHz() const { return FilterWidthOf(ctx_.rx.CurFilterNumber); }

int RadioRigControl::NormalPassbandHz(const QString& mode) const {
    const auto& cfg = ctx_.cfg;
    if (mode == u"AM") return FilterWidthOf(cfg.AMDefaultFilter);
    if (mode == u"CW") return FilterWidthOf(cfg.CWDefaultFilter);
    return FilterWidthOf(cfg.SSBDefaultFilter);
}

void RadioRigControl::SelectFilter(int filterNumber) {
    if (filterNumber == ctx_.rx.CurFilterNumber) return;
    radio_.SelectFilterRow(FilterRowFor(filterNumber));
}

bool RadioRigControl::SetMode(const QString& mode, int passbandHz) {
    const int index = ModeIndexOf(mode);
    if (index == 0) return false;
    const int before = ctx_.rx.CurFilterNumber;
    radio_.ModeButtonPressed(index);
    // The mode button may have chosen the mode's automatic filter; the client's width wins.
    if (passbandHz == kKeepPassband)
        SelectFilter(before);
    else if (passbandHz == kNormalPassband)
        SelectFilter(FilterNumberForWidth(static_cast<int16_t>(NormalPassbandHz(mode))));
    else
        SelectFilter(FilterNumberForWidth(static_cast<int16_t>(NearestFilterWidth(passbandHz))));
    return true;
}

int RadioRigControl::Vfo() const { return ctx_.rx.CurVfo == 1 ? 1 : 0; }

bool RadioRigControl::SetVfo(int vfo) {
    if (vfo != 0 && vfo != 1) return false;
    if (vfo != Vfo()) vfo_.ToggleVfo();
    return true;
}

double RadioRigControl::AveragedReading() const {
    // The averaged needle's ring holds needle positions on 0..10.
    const auto& ring = ctx_.audio.AverageRing;
    double sum = 0;
    for (int i = 1; i <= 5; ++i) sum += ring[i];
    return sum / 5 / kLevelKnobTop * MeterFullScale();
}

int RadioRigControl::RawReading() const { return ctx_.link.SMeterValue; }
double RadioRigControl::MeterFullScale() const { return ctx_.cfg.SMeterMax; }

double RadioRigControl::AfLevel() const {
    return Fraction(ctx_.audio.SpeakerKnob, ctx_.audio.SpeakerKnobMin, kLevelKnobTop);
}

bool RadioRigControl::SetAfLevel(double level) {
    if (!(level >= 0 && level <= 1)) return false;
    const double low = ctx_.audio.SpeakerKnobMin;
    radio_.LevelKnobChanged(0, low + level * (kLevelKnobTop - low));
    return true;
}

double RadioRigControl::SquelchLevel() const { return Fraction(ctx_.audio.SquelchKnob, 0, ctx_.cfg.SquelchMax); }

bool RadioRigControl::SetSquelchLevel(double level) {
    if (!(level >= 0 && level <= 1)) return false;
    // A click on the squelch knob: it stores the VFO state as the knob's release does.
    radio_.SquelchKnobClicked(level * std::max(0.0, ctx_.cfg.SquelchMax));
    return true;
}

int RadioRigControl::TuningStepHz() const { return ctx_.rx.CurStepHz; }

bool RadioRigControl::SetTuningStepHz(int hz) {
    const auto& steps = Tables::StepValues;
    const auto it = std::find(steps.begin(), steps.end(), hz);
    if (it == steps.end()) return false;
    radio_.StepListSelected(static_cast<int>(it - steps.begin()));
    return true;
}

bool RadioRigControl::ReceiverAnswers() const { return !radio_.ReceiverSilent(); }
