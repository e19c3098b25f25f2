// What the simulated receiver "hears": a handful of carriers over a noise floor.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <random>
#include <string>
#include <vector>

namespace rxsim {

struct Station {
    double frequencyHz = 0;
    double strength = 0;
    std::string name;
};

std::vector<Station> BuiltInStations();

// Reads "frequency_kHz strength [name...]" lines; '#' starts a comment.
// Lines that do not parse are reported on `errors` (prefixed with `source`
// and the line number) and skipped.
std::vector<Station> ParseStations(std::istream& in, const std::string& source, std::ostream& errors);

class SignalModel {
public:
    SignalModel(std::vector<Station> stations, int noiseFloor, std::uint32_t seed);

    // Meter reading with the passband centred on `centreHz` and `widthHz` wide.
    std::uint16_t Reading(double centreHz, int widthHz);
    // Reading while nothing has been tuned yet: the noise floor alone.
    std::uint16_t NoiseReading();

private:
    double Noise();

    std::vector<Station> stations_;
    int noiseFloor_;
    std::mt19937 random_;
};

}  // namespace rxsim
