/*
 * Turns a stream of 16-bit samples into spectrum frames in decibels. Bytes are joined into
 * samples, which go into a ring the size of one transform; once it is full, a frame is made every
 * hop_ samples and handed to onFrame. Position, fill count and held byte carry over between calls,
 * so blocks may be cut anywhere, and Reset clears them. The free functions at the end work on a
 * finished frame: its peak, its display columns, and a signal near a given frequency.
 */
#include "spectrum/audio_spectrum.h"

#include <fftw3.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {
// About 12 Hz a bin at 12 kHz (a CW signal and its neighbour told apart) and 85 ms of sound,
// short enough that the waterfall follows a keyed signal.
int FftSizeFor(int rateHz) {
    // Picks the first power of two that holds 80 ms, up to 8192: at 12000 Hz that is 960 samples,
    // hence 1024.
    int n = 256;
    while (n < 8192 && n * 1000 < rateHz * 80) n *= 2;
    return n;
}
}  // namespace

struct AudioSpectrum::Plan {
    explicit Plan(int n)
        : in(static_cast<double*>(fftw_malloc(sizeof(double) * n))),
          out(static_cast<fftw_complex*>(fftw_malloc(sizeof(fftw_complex) * (n / 2 + 1)))),
          plan(fftw_plan_dft_r2c_1d(n, in, out, FFTW_ESTIMATE)) {}
    ~Plan() {
        fftw_destroy_plan(plan);
        fftw_free(out);
        fftw_free(in);
    }
    // The buffers must stay declared before the plan: members are initialised in this order, and
    // the plan is made from both pointers.
    double* in;
    fftw_complex* out;
    fftw_plan plan;
};

AudioSpectrum::AudioSpectrum(int rateHz, int framesPerSecond)
    : rate_(std::max(rateHz, 1)), size_(FftSizeFor(rate_)), plan_(std::make_unique<Plan>(size_)) {
    bins_ = std::min(size_ / 2, static_cast<int>(kTopHz / BinHz())) + 1;
    window_.resize(size_);
    windowSum_ = 0;
    for (int i = 0; i < size_; ++i) {
        window_[i] = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * i / size_);
        windowSum_ += window_[i];
    }
    ring_.assign(size_, 0.0);
    frame_.assign(bins_, kFloorDb);
    SetFramesPerSecond(framesPerSecond);
}

AudioSpectrum::~AudioSpectrum() = default;

void AudioSpectrum::SetFramesPerSecond(int framesPerSecond) {
    framesPerSecond_ = std::clamp(framesPerSecond, 1, rate_);
    hop_ = std::max(1, static_cast<int>(std::lround(static_cast<double>(rate_) / framesPerSecond_)));
}

int AudioSpectrum::BinOf(double hz) const {
    return std::clamp(static_cast<int>(std::lround(hz / BinHz())), 0, bins_ - 1);
}

void AudioSpectrum::Reset() {
    std::fill(ring_.begin(), ring_.end(), 0.0);
    pos_ = 0;
    filled_ = 0;
    sinceFrame_ = 0;
    oddByte_ = false;
}

void AudioSpectrum::Feed(const int16_t* samples, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        ring_[pos_] = samples[i] / 32768.0;
        pos_ = (pos_ + 1) % ring_.size();
        if (filled_ < ring_.size()) ++filled_;
        // sinceFrame_ also counts while the ring fills, so the first frame comes as soon as it is
        // full. With 1024 samples and a hop of 480, frames come after 1024, 1504 and 1984 samples,
        // each overlapping the last.
        if (++sinceFrame_ >= hop_ && filled_ == ring_.size()) {
            sinceFrame_ = 0;
            Transform();
        }
    }
}

void AudioSpectrum::Feed(const QByteArray& pcm) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(pcm.constData());
    qsizetype at = 0;
    std::vector<int16_t> samples;
    samples.reserve(pcm.size() / 2 + 1);
    if (oddByte_ && !pcm.isEmpty()) {
        // Samples arrive low byte first; the byte held from the previous block is the low half.
        samples.push_back(static_cast<int16_t>(static_cast<unsigned char>(heldByte_) | (bytes[0] << 8)));
        oddByte_ = false;
        at = 1;
    }
    for (; at + 1 < pcm.size(); at += 2) samples.push_back(static_cast<int16_t>(bytes[at] | (bytes[at + 1] << 8)));
    if (at < pcm.size()) {
        oddByte_ = true;
        heldByte_ = pcm[at];
    }
    Feed(samples.data(), samples.size());
}

void AudioSpectrum::Transform() {
    // The ring from its oldest sample, so that the window lies over the samples in time order.
    const size_t n = ring_.size();
    for (size_t i = 0; i < n; ++i) plan_->in[i] = ring_[(pos_ + i) % n] * window_[i];
    fftw_execute(plan_->plan);
    // A sine of amplitude a gives a peak of a * windowSum / 2: that reads 20 log10 a.
    const double scale = 2.0 / windowSum_;
    for (int k = 0; k < bins_; ++k) {
        const double re = plan_->out[k][0], im = plan_->out[k][1];
        const double amplitude = std::sqrt(re * re + im * im) * scale;
        frame_[k] = amplitude > 0 ? std::max(kFloorDb, static_cast<float>(20 * std::log10(amplitude))) : kFloorDb;
    }
    if (onFrame) onFrame(frame_);
}

int PeakBin(const std::vector<float>& db) {
    if (db.empty()) return -1;
    return static_cast<int>(std::max_element(db.begin(), db.end()) - db.begin());
}

std::vector<float> ColumnsOf(const std::vector<float>& db, double binHz, double topHz, int columns) {
    std::vector<float> out(std::max(columns, 0), AudioSpectrum::kFloorDb);
    if (db.empty() || binHz <= 0 || columns <= 0) return out;
    const int last = static_cast<int>(db.size()) - 1;
    const double hzPerColumn = topHz / columns;
    for (int x = 0; x < columns; ++x) {
        // Bins from the column's left edge up to (not on) its right one.
        const int first = std::clamp(static_cast<int>(std::ceil(x * hzPerColumn / binHz)), 0, last);
        const int end = std::clamp(static_cast<int>(std::ceil((x + 1) * hzPerColumn / binHz)) - 1, 0, last);
        // A column narrower than a bin may contain none; it then shows the bin nearest its centre,
        // which avoids gaps.
        if (end < first) {
            out[x] = db[std::clamp(static_cast<int>(std::lround((x + 0.5) * hzPerColumn / binHz)), 0, last)];
            continue;
        }
        out[x] = *std::max_element(db.begin() + first, db.begin() + end + 1);
    }
    return out;
}

std::optional<double> SignalNear(const std::vector<float>& db, double binHz, double hz, double spanHz,
                                 double minRiseDb) {
    const int n = static_cast<int>(db.size());
    if (n < 3 || binHz <= 0) return std::nullopt;
    // The end bins are left out because the peak needs a neighbour on both sides.
    const int first = std::clamp(static_cast<int>(std::floor((hz - spanHz) / binHz)), 1, n - 2);
    const int last = std::clamp(static_cast<int>(std::ceil((hz + spanHz) / binHz)), 1, n - 2);
    if (first > last) return std::nullopt;
    const int peak = static_cast<int>(std::max_element(db.begin() + first, db.begin() + last + 1) - db.begin());
    std::vector<float> sorted(db);
    std::nth_element(sorted.begin(), sorted.begin() + n / 2, sorted.end());
    // The median of the whole frame stands for the noise level, as a few strong signals hardly
    // move it.
    if (db[peak] - sorted[n / 2] < minRiseDb) return std::nullopt;
    const double a = db[peak - 1], b = db[peak], c = db[peak + 1];
    const double bend = a - 2 * b + c;
    // Fits a parabola through the peak and its neighbours to place it between bins. For -20, -10
    // and -14 dB, bend is -14 and delta about 0.21. At the edge of the span the peak may be no
    // true maximum, hence the clamp.
    const double delta = bend < 0 ? std::clamp(0.5 * (a - c) / bend, -0.5, 0.5) : 0.0;
    return (peak + delta) * binHz;
}
