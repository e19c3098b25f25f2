/*
 * Finds the two nonzero entries, draws the line through them in a copy, and hands the copy back
 * only if every value is within the limit.
 */
#include "core/calibration_table.h"

#include <cmath>

namespace {
constexpr int kLowestFirst = 2;
constexpr int kHighestSecond = 28;
}  // namespace

CalcResult CalcAutoOffsets(std::array<double, 32>& offsets) {
    int count = 0, a = -1, b = -1;
    for (int i = 0; i < kCalibratedMhz; ++i) {
        // Zero means not measured, so a table already filled gives WrongCount.
        if (offsets[i] == 0) continue;
        ++count;
        if (a < 0)
            a = i;
        else if (b < 0)
            b = i;
    }
    if (count != 2) return CalcResult::WrongCount;
    if (b > kHighestSecond || a < kLowestFirst) return CalcResult::OutOfRange;

    std::array<double, 32> line = offsets;
    // With 10 at entry 5 and 30 at entry 15 the slope is 2: entry 0 becomes 0 and entry 29 becomes
    // 58.
    const double slope = (line[b] - line[a]) / (b - a);
    // Added step by step, as the table was always filled, so the values match to the last bit.
    double v = line[a];
    for (int i = a + 1; i < b; ++i) line[i] = (v += slope);
    v = line[a];
    for (int i = a - 1; i >= 0; --i) line[i] = (v -= slope);
    v = line[b];
    for (int i = b + 1; i < kCalibratedMhz; ++i) line[i] = (v += slope);
    for (int i = 0; i < kCalibratedMhz; ++i)
        if (!(std::fabs(line[i]) <= kMaxOffsetHz)) return CalcResult::TooLarge;
    offsets = line;
    return CalcResult::Done;
}
