#include "core/vfo_check.h"

#include "core/tables.h"
#include "core/text_format.h"

#include <QStringList>
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {
constexpr int kVfoFields = 8;
constexpr int kLowestAgc = 1;
constexpr int kHighestAgc = 3;
constexpr int kWidestFilterHz = INT16_MAX;
// Data offsets and squelch levels are small; anything this large is junk, and refusing it
// keeps the sums they enter finite.
constexpr double kLargestOffset = 1e9;
}  // namespace

bool IsReceiverMode(const QString& name) {
    return std::any_of(Tables::ModeNames.begin() + 1, Tables::ModeNames.end(),
                       [&](const char* m) { return name == QLatin1String(m); });
}

bool IsStepValue(double stepHz) {
    return std::any_of(Tables::StepValues.begin(), Tables::StepValues.end(), [&](int32_t v) { return stepHz == v; });
}

bool IsFilterWidth(double widthHz) {
    return std::any_of(Tables::FilterWidths.begin(), Tables::FilterWidths.end(),
                       [&](int16_t w) { return widthHz == w; });
}

bool IsValidVfoString(const QString& s, double minMHz, double maxMHz) {
    const QStringList f = s.split(u',');
    if (f.size() < kVfoFields) return false;
    const auto freq = StrictNumber(f[0]);
    const auto width = StrictInteger(f[2], 0, kWidestFilterHz);
    const auto agc = StrictInteger(f[3], kLowestAgc, kHighestAgc);
    const auto step = StrictNumber(f[4]);
    const auto pbt = StrictInteger(f[5], INT16_MIN, INT16_MAX);
    const auto offset = StrictNumber(f[6]);
    // The receiver procedures read the squelch level from the rest of the string.
    const double squelch = LenientNumber(f.mid(kVfoFields - 1).join(u','));
    if (!freq || !width || !agc || !step || !pbt || !offset) return false;
    return *freq >= minMHz && *freq <= maxMHz && IsReceiverMode(f[1]) && IsStepValue(*step) &&
           std::fabs(*offset) < kLargestOffset && std::fabs(squelch) < kLargestOffset;
}
