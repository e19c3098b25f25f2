/*
 * Works out the compact window's next values from plain arguments, keeping no state and sending
 * nothing. Press positions become +1 or -1, and the stepping functions add that to an index or
 * level and stop at the ends of the range, without wrapping round.
 */
#include "core/mini_rules.h"

#include "core/text_format.h"
#include "core/units.h"

#include <algorithm>
#include <cmath>

namespace MiniRules {

int StepDirection(double xTwips) { return xTwips > kNextClickX ? 1 : -1; }

int LevelDirection(double yTwips) { return yTwips >= kDownClickY ? -1 : 1; }

int NextModeIndex(int modeIndex, int direction) { return std::clamp(modeIndex + direction, kFirstMode, kLastMode); }

int NextAgc(int agc, int direction) { return std::clamp(agc + direction, kSlowAgc, kFastAgc); }

int NextStepIndex(int stepIndex, int direction) { return std::clamp(stepIndex + direction, 0, kLastStepIndex); }

int NextFilterPos(int filterPos, int direction) { return std::clamp(filterPos + direction, 0, kWidestFilterPos); }

// The lower limit is applied last, so it wins even over kTopLevel.
double NextLevel(double level, int direction, double minLevel) {
    return std::max(std::min<double>(level + direction, kTopLevel), minLevel);
}

// Positions run opposite to filter numbers: filter 0 sits at 32 and filter 32 at 0. The widest
// filter maps to itself, and FilterNumberAtPos() undoes the same mirror.
int FilterPosFor(int filterNumber) {
    return filterNumber == kWidestFilterPos ? kWidestFilterPos : 32 - std::clamp(filterNumber, 0, 32);
}

int FilterNumberAtPos(int filterPos) {
    return filterPos == kWidestFilterPos ? kWidestFilterPos : 32 - std::clamp(filterPos, 0, 32);
}

int ModeIndexFor(const QString& modeName) {
    if (modeName == u"LSB") return 2;
    if (modeName == u"USB") return 3;
    if (modeName == u"CW") return 4;
    return 1;
}

double SnapDownToStep(double freqMHz, int32_t stepHz) {
    if (stepHz <= 0 || !std::isfinite(freqMHz)) return freqMHz;
    // The remainder is taken in whole hertz, so a binary fraction just below a step does not lose
    // a whole step.
    const int64_t hz = RoundHalfEven(freqMHz * kHzPerMHz);
    return static_cast<double>(hz - hz % stepHz) / kHzPerMHz;
}

double SnapToStepWithin(double freqMHz, int32_t stepHz, double minMHz, double maxMHz) {
    const double down = SnapDownToStep(freqMHz, stepHz);
    if (down >= minMHz && down <= maxMHz) return down;
    // One step up helps at the lower edge: with a minimum of 0.153 and a 5000 Hz step, 0.154 falls
    // to 0.150, then rises to 0.155.
    const double up = static_cast<double>(RoundHalfEven(down * kHzPerMHz) + stepHz) / kHzPerMHz;
    if (up >= minMHz && up <= maxMHz) return up;
    return freqMHz;
}

double LevelFraction(double level, double minLevel) {
    // Keeps the division below from meeting a zero or negative span.
    if (minLevel >= kTopLevel) return 0;
    return std::clamp((level - minLevel) / (kTopLevel - minLevel), 0.0, 1.0);
}

QString StepTip(const QString& what, double xTwips) {
    return (xTwips > kNextTipX ? QStringLiteral(" Next ") : QStringLiteral(" Previous ")) + what + u' ';
}

}  // namespace MiniRules
