#pragma once
// The data modes of the "Data" panel: facsimile and RTTY, each with the offset that centres it,
// its sense and its filter.

#include <array>

struct DataModeRow {
    const char* service;
    int offsetHz;
    const char* mode;  // "USB" for the normal sense, "LSB" for the reversed
    int filterNumber;
};

// Buttons 0..3 normal, 4..7 reversed, on the rows HF-Fax, 850, 425 and 170 Rtty; button 8 is
// "None".
inline constexpr std::array<DataModeRow, 8> DataModes = {{
    {"HF-Fax Norm", -1900, "USB", 14},
    {"850 Rtty Norm", -1700, "USB", 15},
    {"425 Rtty Norm", -1912, "USB", 15},
    {"170 Rtty Norm", -2210, "USB", 14},
    {"HF-Fax Rev", 1900, "LSB", 14},
    {"850 Rtty Rev", 1700, "LSB", 15},
    {"425 Rtty Rev", 1912, "LSB", 15},
    {"170 Rtty Rev", 2210, "LSB", 14},
}};
inline constexpr int kDataOptionNone = 8;
inline constexpr int kNoDataMode = 10;  // DataModeIndex when none is chosen
