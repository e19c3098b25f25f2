#pragma once
// The signal strength that surfaces other than the panel's meter read (network clients, the web
// page): the mean of the last few readings of the frequency the receiver is on, taken from every
// reading whatever needles the meter shows. A reading of another frequency starts the mean
// afresh, so a scanner stepping along is told the new channel at its first reading rather than
// a blend with the channel it left.

#include <array>
#include <optional>

class SignalAverage {
public:
    static constexpr int kReadings = 5;

    void Take(int reading, double freqMHz) {
        if (count_ > 0 && freqMHz != freqMHz_) Clear();
        freqMHz_ = freqMHz;
        ring_[static_cast<size_t>(next_)] = reading;
        next_ = (next_ + 1) % kReadings;
        if (count_ < kReadings) ++count_;
    }
    // Nothing read any more (the receiver went silent or away): no old reading outlives it.
    void Clear() {
        count_ = 0;
        next_ = 0;
    }
    // Nothing until a reading has come since the last clear.
    std::optional<double> Mean() const {
        if (count_ == 0) return std::nullopt;
        double sum = 0;
        for (int i = 0; i < count_; ++i) sum += ring_[static_cast<size_t>(i)];
        return sum / count_;
    }

private:
    std::array<int, kReadings> ring_{};
    int next_ = 0;
    int count_ = 0;
    double freqMHz_ = 0;
};
