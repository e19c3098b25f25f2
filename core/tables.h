#pragma once
// The receiver's fixed tables: filters, steps, modes, AGC speeds, digit places, sweep speeds.

#include <QString>
#include <array>
#include <cstdint>

// clang-format off: the tables keep their rows
namespace Tables {

inline constexpr std::array<int32_t, 8> DigitPlaceValues = {10000000, 1000000, 100000, 10000, 1000, 100, 10, 1};

// Filter 33 is the widest and sits at the end, not the front: the receiver numbers it so.
inline constexpr std::array<int16_t, 34> FilterWidths = {
    6000, 5700, 5400, 5100, 4800, 4500, 4200, 3900, 3600, 3300, 3000, 2850, 2700, 2550, 2400, 2250, 2100,
    1950, 1800, 1650, 1500, 1350, 1200, 1050, 900,  750,  675,  600,  525,  450,  375,  330,  300,  8000};

inline constexpr int kFilterCount = 34;

inline constexpr std::array<const char*, 5> ModeNames = {"", "AM", "LSB", "USB", "CW"};
inline constexpr std::array<const char*, 4> AGCNames = {"", "Slow", "Med", "Fast"};

inline constexpr std::array<int32_t, 17> StepValues = {1,    5,    10,   25,   50,    100,   250,   500,   1000,
                                                       2500, 3000, 5000, 9000, 10000, 25000, 50000, 100000};
inline constexpr std::array<const char*, 17> StepLabels = {"1",    "5",  "10", "25", "50",  "100", "250", "500", "1K",
                                                           "2.5K", "3K", "5K", "9K", "10K", "25K", "50K", "100K"};

inline constexpr std::array<int, 12> SweepDivisors = {640, 490, 340, 240, 190, 140, 90, 55, 35, 25, 15, 8};

}  // namespace Tables

int16_t FilterNumberForWidth(int16_t width);
QString StepLabelFor(int32_t stepHz);
int16_t StepIndexFor(int32_t stepHz);
// Width of a filter number; an out-of-range number reads as filter 0.
int16_t FilterWidthOf(int filterNumber);

// One row of a selection list: the text shown and its item data.
struct ListRow {
    QString text;
    int data;
};
// The rows FillFilterList puts into a filter list: "8000"/33 first, then filters 0..32.
std::array<ListRow, 34> FilterListRows();
// The list row that shows a filter: row 0 for filter 33, n + 1 for filter n.
int FilterRowFor(int filterNumber);
std::array<ListRow, 17> StepListRows();
// clang-format on
