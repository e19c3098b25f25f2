#include "signal_model.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <istream>
#include <ostream>
#include <sstream>

namespace rxsim {

namespace {

// Beyond this distance outside the passband a carrier no longer lifts the
// meter above the noise, whatever the filter.
constexpr double kFadeOutHz = 6000.0;

std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

bool ParseDouble(const std::string& token, double& value) {
    if (token.empty()) return false;
    char* end = nullptr;
    errno = 0;
    value = std::strtod(token.c_str(), &end);
    return errno == 0 && end == token.c_str() + token.size() && std::isfinite(value);
}

bool ParseLong(const std::string& token, long& value) {
    if (token.empty()) return false;
    char* end = nullptr;
    errno = 0;
    value = std::strtol(token.c_str(), &end, 10);
    return errno == 0 && end == token.c_str() + token.size();
}

}  // namespace

std::vector<Station> BuiltInStations() {
    // 10 MHz and 5 MHz are where a fresh program's two VFOs start, so a first
    // run shows a signal on either.
    return {
        {10'000'000, 6000, "Time signal 10 MHz"}, {5'000'000, 5000, "Time signal 5 MHz"},
        {15'000'000, 4500, "Time signal 15 MHz"}, {9'580'000, 8000, "31 m broadcaster"},
        {6'000'000, 7000, "49 m broadcaster"},    {7'100'000, 2500, "40 m amateur net"},
    };
}

std::vector<Station> ParseStations(std::istream& in, const std::string& source, std::ostream& errors) {
    std::vector<Station> stations;
    std::string line;
    int lineNumber = 0;
    while (std::getline(in, line)) {
        ++lineNumber;
        std::string text = line;
        if (const auto hash = text.find('#'); hash != std::string::npos) text.erase(hash);
        text = Trimmed(text);
        if (text.empty()) continue;

        std::istringstream fields(text);
        std::string frequencyToken, strengthToken;
        fields >> frequencyToken >> strengthToken;
        std::string name;
        std::getline(fields, name);

        double kHz = 0;
        long strength = 0;
        if (!ParseDouble(frequencyToken, kHz) || kHz <= 0 || kHz > 100'000 || !ParseLong(strengthToken, strength) ||
            strength < 0 || strength > 65535) {
            errors << "rxsim: " << source << ":" << lineNumber
                   << ": skipped bad station line (want \"frequency_kHz strength [name]\"): " << Trimmed(line) << "\n";
            continue;
        }
        stations.push_back({kHz * 1000.0, static_cast<double>(strength), Trimmed(name)});
    }
    return stations;
}

SignalModel::SignalModel(std::vector<Station> stations, int noiseFloor, std::uint32_t seed)
    : stations_(std::move(stations)), noiseFloor_(noiseFloor), random_(seed) {}

double SignalModel::Noise() {
    // A little flicker keeps the meter looking alive; an eighth of the floor
    // either way is enough without hiding weak carriers.
    const double spread = noiseFloor_ / 8.0;
    std::uniform_real_distribution<double> flicker(-spread, spread);
    return std::max(0.0, noiseFloor_ + flicker(random_));
}

std::uint16_t SignalModel::NoiseReading() {
    return static_cast<std::uint16_t>(std::lround(std::min(65535.0, Noise())));
}

std::uint16_t SignalModel::Reading(double centreHz, int widthHz) {
    const double halfWidth = std::max(1.0, widthHz / 2.0);
    double level = Noise();
    for (const Station& station : stations_) {
        const double outside = std::abs(station.frequencyHz - centreHz) - halfWidth;
        if (outside <= 0) {
            level += station.strength;
            continue;
        }
        if (outside >= kFadeOutHz) continue;
        // Quartered for every half-width outside the passband, so a narrow
        // filter rejects a neighbour much more sharply than a wide one, and
        // tapered so that every carrier has gone within a few kHz.
        const double skirt = std::pow(0.25, outside / halfWidth) * (1.0 - outside / kFadeOutHz);
        level += station.strength * skirt;
    }
    return static_cast<std::uint16_t>(std::lround(std::clamp(level, 0.0, 65535.0)));
}

}  // namespace rxsim
