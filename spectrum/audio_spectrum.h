#pragma once
// The receiver's sound as a spectrum: 16-bit PCM in blocks of any length, out a frame of
// magnitudes a set number of times a second, each from the newest FftSize() samples under a
// Hann window. A magnitude is in dB against a full-scale sine, so a tone's level reads the same
// whatever the rate and the transform's length. Frames cover 0 Hz up to kTopHz.

#include <QByteArray>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class AudioSpectrum {
public:
    static constexpr double kTopHz = 6000;
    // What a bin reads with no sound at all (the logarithm's floor).
    static constexpr float kFloorDb = -150;

    AudioSpectrum(int rateHz, int framesPerSecond);
    ~AudioSpectrum();
    AudioSpectrum(const AudioSpectrum&) = delete;
    AudioSpectrum& operator=(const AudioSpectrum&) = delete;

    // The frame rate from now on (1 to the rate itself).
    void SetFramesPerSecond(int framesPerSecond);
    int FramesPerSecond() const { return framesPerSecond_; }
    void Feed(const int16_t* samples, size_t count);
    void Feed(const QByteArray& pcm);  // 16-bit little-endian mono; an odd last byte waits
    // Forgets the sound so far (a new input): the next frame waits for a full window again.
    void Reset();

    int RateHz() const { return rate_; }
    int FftSize() const { return size_; }
    int Bins() const { return bins_; }
    double BinHz() const { return static_cast<double>(rate_) / size_; }
    double HzOfBin(int bin) const { return bin * BinHz(); }
    int BinOf(double hz) const;

    // A frame's magnitudes in dB, Bins() of them, bin k at HzOfBin(k).
    std::function<void(const std::vector<float>& db)> onFrame;

private:
    struct Plan;
    void Transform();

    int rate_;
    int size_;
    int bins_;
    int framesPerSecond_ = 25;
    int hop_ = 1;
    std::unique_ptr<Plan> plan_;
    std::vector<double> window_;
    double windowSum_ = 1;
    std::vector<double> ring_;  // the newest samples, oldest at pos_
    size_t pos_ = 0;
    size_t filled_ = 0;
    int sinceFrame_ = 0;
    bool oddByte_ = false;
    char heldByte_ = 0;
    std::vector<float> frame_;
};

// The strongest bin of a frame (the first of equals); -1 for an empty one.
int PeakBin(const std::vector<float>& db);
// A frame spread over `columns` columns from 0 Hz to topHz, each the strongest bin whose
// frequency falls in it (the nearest bin where none does), so that a narrow tone never falls
// between two columns and a tone on a column's edge shows in one.
std::vector<float> ColumnsOf(const std::vector<float>& db, double binHz, double topHz, int columns);
// The frequency of the signal a click at hz points at: the strongest bin within spanHz of it,
// placed between its neighbours by a parabola through the three (a tone between two bins reads
// within a Hz or so of its pitch). Nothing when no bin there stands out of the frame's
// middle level by minRiseDb: the click then means the place itself.
std::optional<double> SignalNear(const std::vector<float>& db, double binHz, double hz, double spanHz,
                                 double minRiseDb = 10);
