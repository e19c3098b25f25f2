#pragma once
// The network client's view of the receiver, over the receiver's verbs: a remote change is the
// same change the front panel makes, so the display, the VFO strings, the history and the
// database hand-off follow it alike, and what is already so sends nothing. Tuning goes
// through the link's one ordered queue; nothing here writes to the serial port.

#include "core/radio.h"
#include "remote/rig_control.h"

class RadioRigControl : public RigControl {
public:
    explicit RadioRigControl(Radio& radio);

    double FrequencyHz() const override;
    bool SetFrequencyHz(double hz) override;
    double MinFrequencyHz() const override;
    double MaxFrequencyHz() const override;

    QString ModeName() const override;
    int PassbandHz() const override;
    int NormalPassbandHz(const QString& mode) const override;
    bool SetMode(const QString& mode, int passbandHz) override;

    int Vfo() const override;
    bool SetVfo(int vfo) override;

    double AveragedReading() const override;
    int RawReading() const override;
    double MeterFullScale() const override;
    bool MeterOn() const override;

    double AfLevel() const override;
    bool SetAfLevel(double level) override;
    double SquelchLevel() const override;
    bool SetSquelchLevel(double level) override;

    Presence ReceiverPresence() const override;

    int TuningStepHz() const override;
    bool SetTuningStepHz(int hz) override;

    bool SquelchOpen() const override;
    std::optional<VfoState> StateOfVfo(int vfo) const override;

private:
    // The rule of a frequency typed on the keypad (the lowest frequency itself is never sent).
    bool TakesFrequency(double hz) const;

    Radio& radio_;
    const ReceiverState& rx_;
    const SettingsFields& cfg_;
    const AudioState& audio_;
    const LinkState& linkState_;
};
