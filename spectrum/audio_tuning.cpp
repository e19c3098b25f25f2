#include "spectrum/audio_tuning.h"

#include "core/tables.h"
#include "core/units.h"

#include <algorithm>
#include <cmath>

namespace {
// The tuning command's margin between the carrier and the filter's edge in the sideband modes.
constexpr double kSidebandMarginHz = 200;
constexpr double kRetuneResolutionHz = 10;
}  // namespace

AudioPassband PassbandInAudio(const QString& mode, int filterWidthHz, int pbtHz, int beatHz) {
    const double half = filterWidthHz / 2.0;
    AudioPassband p;
    if (mode == u"AM") {
        // The filter sits on the carrier, moved by the shift; the detector folds both sides.
        p.centreHz = std::abs(pbtHz);
        p.lowHz = 0;
        p.highHz = half + std::abs(pbtHz);
        return p;
    }
    const bool cw = mode == u"CW";
    // The tuning command puts the filter's middle this far from the carrier's (or the beat's)
    // place in the sound.
    p.centreHz = half + pbtHz + (cw ? beatHz : kSidebandMarginHz);
    p.lowHz = std::max(0.0, p.centreHz - half);
    p.highHz = std::max(0.0, p.centreHz + half);
    if (cw) p.beatHz = beatHz;
    return p;
}

AudioPassband PassbandInAudio(const ReceiverState& rx) {
    return PassbandInAudio(rx.CurModeName, FilterWidthOf(rx.CurFilterNumber), rx.PBTValue, rx.ActiveBFO);
}

double SignalOffsetHz(const QString& mode, double audioHz, int beatHz) {
    if (mode == u"LSB") return -audioHz;
    if (mode == u"CW") return beatHz - audioHz;
    return audioHz;
}

double RetuneForAudio(const ReceiverState& rx, double audioHz) {
    // To 10 Hz: a pointer on a picture of the sound is no finer than that, and a retune to
    // the nearest Hz would put the receiver on an odd frequency for nothing.
    const double hz = rx.CurFreqMHz * kHzPerMHz + SignalOffsetHz(rx.CurModeName, audioHz, rx.ActiveBFO);
    return std::round(hz / kRetuneResolutionHz) * kRetuneResolutionHz / kHzPerMHz;
}
