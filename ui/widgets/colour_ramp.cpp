/*
 * Blends linearly between five evenly spaced colours.
 */
#include "ui/widgets/colour_ramp.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {
constexpr std::array<QRgb, 5> kRamp = {0xFF000000, 0xFF0000C0, 0xFF00C0FF, 0xFFFFFF00, 0xFFFF2000};
}  // namespace

QRgb RampColour(double t) {
    const double at = std::clamp(std::isfinite(t) ? t : 0.0, 0.0, 1.0) * (kRamp.size() - 1);
    // Keeps i + 1 inside the table: t = 1 gives at = 4, so i = 3 and f = 1, exactly the last
    // colour.
    const int i = std::min(static_cast<int>(at), static_cast<int>(kRamp.size()) - 2);
    const double f = at - i;
    auto mix = [f](int x, int y) { return static_cast<int>(std::lround(x + (y - x) * f)); };
    const QRgb a = kRamp[i], b = kRamp[i + 1];
    return qRgb(mix(qRed(a), qRed(b)), mix(qGreen(a), qGreen(b)), mix(qBlue(a), qBlue(b)));
}
