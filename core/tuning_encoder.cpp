/*
 * Turns a frequency, mode, filter and offsets into three 16-bit words and packs them into a
 * seven-byte command. ComputeTuneWords returns nothing for input it cannot encode, and TuneCommand
 * relies on that, since it masks each word without checking.
 */
#include "core/tuning_encoder.h"

#include "core/tables.h"
#include "core/units.h"

#include <cmath>

namespace {
constexpr double kIfShift = 1250;
constexpr double kCoarseStep = 2500;
constexpr double kCoarseBase = 18000;
constexpr double kFineFactor = 5.46;
constexpr double kBfoFactor = 2.73;
constexpr double kBfoBase = 8000;

bool Fits16(long long w) { return w >= 0 && w <= 0xFFFF; }
}  // namespace

double CalibrationOffset(double freqMHz, bool useAuto, const std::array<double, 32>& autoOffsets, double fixedOffset) {
    if (!useAuto) return fixedOffset;
    const double whole = std::trunc(freqMHz);
    // Written as a negation so that NaN also gives 0; 7.1 uses entry 7.
    if (!(whole >= 0 && whole < 32)) return 0;
    return autoOffsets[static_cast<size_t>(whole)];
}

std::optional<TuneWords> ComputeTuneWords(const TuneInputs& in) {
    const double F = in.freqMHz;
    // The minimum itself is refused, and so is NaN.
    if (!(F > in.minFreqMHz)) return std::nullopt;
    const double P = in.pbtHz;
    const double c = in.mode == u"CW" ? 0 : 200;
    const double T = in.calibrationHz + in.dataOffsetHz;
    const double H = F * kHzPerMHz;
    const double W = FilterWidthOf(in.filterNumber);
    const double K = W / 2 + P + c;

    TuneWords w;
    if (in.mode == u"AM")
        w.a = T + H - kIfShift - P;
    else if (in.mode == u"USB")
        w.a = T + H - kIfShift + K;
    else if (in.mode == u"LSB" || in.mode == u"CW")
        w.a = T + H - kIfShift - K;
    else
        return std::nullopt;
    // Checked before the casts below, since converting NaN or a huge double to an integer is
    // undefined.
    if (!std::isfinite(w.a) || std::fabs(w.a) > 1e12) return std::nullopt;

    const double a = std::nearbyint(w.a);  // halves to even
    // Floor keeps the remainder from 0 to 2499 even for a negative value. For example, 7098760
    // gives q 2839 and r 1260, so coarse is 20839 and fine is 6879.
    const double q = std::floor(a / kCoarseStep);
    const double r = a - kCoarseStep * q;
    w.coarse = static_cast<long long>(q + kCoarseBase);
    w.fine = static_cast<long long>(std::floor(kFineFactor * r));
    if (in.mode == u"CW")
        w.bfo = static_cast<long long>(std::floor(kBfoFactor * (in.beatHz + K + kBfoBase)));
    else if (in.mode == u"AM")
        w.bfo = 0;
    else
        w.bfo = static_cast<long long>(std::floor(kBfoFactor * (K + kBfoBase)));
    if (!Fits16(w.coarse) || !Fits16(w.fine) || !Fits16(w.bfo)) return std::nullopt;
    return w;
}

QByteArray TuneCommand(const TuneWords& w) {
    QByteArray cmd("N");
    // High byte first: 20839 goes out as 0x51, 0x67. Zero bytes are kept, as in the last word for
    // AM.
    for (long long word : {w.coarse, w.fine, w.bfo}) {
        cmd.append(static_cast<char>((word >> 8) & 0xFF));
        cmd.append(static_cast<char>(word & 0xFF));
    }
    return cmd;
}
