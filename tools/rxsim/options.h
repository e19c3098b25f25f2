#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace rxsim {

struct Options {
    std::string linkPath;
    char versionSeparator = ' ';
    std::string versionDigits = "106";
    std::vector<std::string> stationFiles;
    std::uint32_t seed = 1;
    int noiseFloor = 300;
    int baud = 0;
    int delayMs = 0;
    bool timestamps = false;
    bool quietStrength = false;
    bool startBanner = true;
};

// Parses the command line. On --help prints the usage and sets `exitCode` 0;
// on a bad option prints a message and sets `exitCode` 2. Either way the
// result is empty and the caller ends with that code.
std::optional<Options> ParseOptions(int argc, char** argv, int& exitCode);

}  // namespace rxsim
