/*
 * Queries read the public fields straight back, so a test sets up a state by assigning them and
 * checks a command by reading them afterwards. Setters that have a rule test it first and return
 * false with nothing changed; accepted ones store the value and finish through one shared helper
 * that counts them. Direct assignments to the fields skip both the rules and the count.
 */
#pragma once
// A RigControl over plain fields, with the receiver's range, mode and step rules but no
// receiver behind it: the stand-in for the program in tests and in the parser's fuzzing.

#include "core/tables.h"
#include "remote/rig_control.h"

#include <algorithm>
#include <cstdlib>

class PlainRigControl : public RigControl {
public:
    double freqHz = 10000000;
    double minHz = 5001;  // both ends are taken
    double maxHz = 30000000;
    QString mode = QStringLiteral("AM");
    int passbandHz = 6000;
    int vfo = 0;
    double averaged = 0;
    int raw = 0;
    double fullScale = 10000;
    double af = 0.5;
    double squelch = 0;
    bool squelchOpen = true;
    int stepHz = 100;
    VfoState otherVfo{7200000, QStringLiteral("LSB"), 2400};
    int setCalls = 0;  // every accepted change, so a test can tell "refused" from "done"

    double FrequencyHz() const override { return freqHz; }
    bool SetFrequencyHz(double hz) override {
        // Written as a negated range test so that NaN, which fails every comparison, is refused
        // too.
        if (!(minHz <= hz && hz <= maxHz)) return false;
        freqHz = hz;
        return Done();
    }
    double MinFrequencyHz() const override { return minHz; }
    double MaxFrequencyHz() const override { return maxHz; }

    QString ModeName() const override { return mode; }
    int PassbandHz() const override { return passbandHz; }
    int NormalPassbandHz(const QString& m) const override {
        if (m == QLatin1String("AM")) return 6000;
        // Any name other than AM and CW gets 2400, unknown ones included; SetMode checks the name
        // before it asks.
        return m == QLatin1String("CW") ? 750 : 2400;
    }
    bool SetMode(const QString& m, int width) override {
        if (m != QLatin1String("AM") && m != QLatin1String("USB") && m != QLatin1String("LSB") &&
            m != QLatin1String("CW"))
            return false;
        mode = m;
        // With "CW", kNormalPassband gives 750 and kKeepPassband leaves the old width; any other
        // width goes through NearestFilter.
        if (width == kNormalPassband)
            passbandHz = NormalPassbandHz(m);
        else if (width != kKeepPassband)
            passbandHz = NearestFilter(width);
        return Done();
    }

    int Vfo() const override { return vfo; }
    bool SetVfo(int v) override {
        if (v != 0 && v != 1) return false;
        // Only the number changes: freqHz, mode and passbandHz stay, and now describe the newly
        // selected VFO.
        vfo = v;
        return Done();
    }

    double AveragedReading() const override { return averaged; }
    int RawReading() const override { return raw; }
    double MeterFullScale() const override { return fullScale; }

    double AfLevel() const override { return af; }
    bool SetAfLevel(double level) override {
        af = level;
        return Done();
    }
    double SquelchLevel() const override { return squelch; }
    bool SetSquelchLevel(double level) override {
        squelch = level;
        return Done();
    }

    int TuningStepHz() const override { return stepHz; }
    bool SetTuningStepHz(int hz) override {
        const auto& steps = Tables::StepValues;
        // A step must match a table entry exactly; unlike a passband width, it is not moved to the
        // nearest.
        if (std::find(steps.begin(), steps.end(), hz) == steps.end()) return false;
        stepHz = hz;
        return Done();
    }

    bool SquelchOpen() const override { return squelchOpen; }
    std::optional<VfoState> StateOfVfo(int v) const override {
        if (v == vfo) return VfoState{freqHz, mode, passbandHz};
        // Any number but the selected one gets this same state.
        return otherVfo;
    }

    static int NearestFilter(int width) { return NearestFilterWidth(width); }

private:
    // Returns true so that a setter can end with it, and counts a call even when the value was
    // already set.
    bool Done() {
        ++setCalls;
        return true;
    }
};
