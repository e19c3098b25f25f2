#include "spectrum/audio_spectrum.h"
#include "spectrum/audio_tuning.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

std::vector<int16_t> Sine(int rateHz, double hz, double amplitude, int count, double phase = 0) {
    std::vector<int16_t> out(count);
    for (int i = 0; i < count; ++i)
        out[i] = static_cast<int16_t>(
            std::lround(amplitude * 32767 * std::sin(phase + 2 * std::numbers::pi * hz * i / rateHz)));
    return out;
}

struct Frames {
    explicit Frames(AudioSpectrum& s) {
        s.onFrame = [this](const std::vector<float>& db) { all.push_back(db); };
    }
    std::vector<std::vector<float>> all;
};

TEST(AudioSpectrum, ToneLandsInItsBinAtItsLevel) {
    struct Case {
        int rate;
        double hz;
        double amplitude;
    };
    for (const Case c : {Case{12000, 1000, 0.5}, Case{12000, 437, 0.1}, Case{12000, 5800, 0.9}, Case{44100, 1000, 0.5},
                         Case{8000, 2500, 0.25}}) {
        SCOPED_TRACE(testing::Message() << c.rate << " Hz rate, " << c.hz << " Hz tone");
        AudioSpectrum spectrum(c.rate, 25);
        Frames frames(spectrum);
        const auto tone = Sine(c.rate, c.hz, c.amplitude, c.rate / 2);
        spectrum.Feed(tone.data(), tone.size());
        ASSERT_FALSE(frames.all.empty());
        const std::vector<float>& last = frames.all.back();
        ASSERT_EQ(static_cast<int>(last.size()), spectrum.Bins());
        const int peak = PeakBin(last);
        EXPECT_NEAR(peak, c.hz / spectrum.BinHz(), 0.5 + 1e-9);
        EXPECT_EQ(peak, spectrum.BinOf(c.hz));
        // The Hann window loses at most 1.5 dB between bins; the level is the tone's.
        EXPECT_NEAR(last[peak], 20 * std::log10(c.amplitude), 1.6);
        // Far from the tone the window's side lobes are well down.
        const int far = spectrum.BinOf(c.hz > 3000 ? c.hz - 2000 : c.hz + 2000);
        EXPECT_LT(last[far], last[peak] - 60);
        // The frames reach 6 kHz (or half the rate) and no further.
        EXPECT_LE(spectrum.HzOfBin(spectrum.Bins() - 1), AudioSpectrum::kTopHz);
        EXPECT_GT(spectrum.HzOfBin(spectrum.Bins() - 1),
                  std::min(AudioSpectrum::kTopHz, c.rate / 2.0) - spectrum.BinHz());
    }
}

TEST(AudioSpectrum, FramesComeAtTheRateAskedWhateverTheBlocks) {
    AudioSpectrum spectrum(12000, 25);
    Frames frames(spectrum);
    const auto tone = Sine(12000, 1500, 0.3, 12000 * 2);
    // Two seconds fed in blocks of odd sizes, as a sound input hands them.
    const std::array<size_t, 5> blocks = {7, 240, 1999, 480, 13};
    for (size_t at = 0, k = 0; at < tone.size(); ++k) {
        const size_t n = std::min(blocks[k % blocks.size()], tone.size() - at);
        spectrum.Feed(tone.data() + at, n);
        at += n;
    }
    // The first frame waits for a full window; then one every 480 samples.
    const int expected = (24000 - spectrum.FftSize()) / 480 + 1;
    EXPECT_NEAR(static_cast<int>(frames.all.size()), expected, 1);

    spectrum.SetFramesPerSecond(10);
    frames.all.clear();
    spectrum.Feed(tone.data(), 12000);
    EXPECT_NEAR(static_cast<int>(frames.all.size()), 10, 1);
}

TEST(AudioSpectrum, BytesSplitMidSampleReadAsTheSamples) {
    AudioSpectrum whole(12000, 25), split(12000, 25);
    Frames a(whole), b(split);
    const auto tone = Sine(12000, 800, 0.4, 4096);
    const QByteArray pcm(reinterpret_cast<const char*>(tone.data()), static_cast<qsizetype>(tone.size() * 2));
    whole.Feed(pcm);
    for (qsizetype at = 0; at < pcm.size(); at += 333) split.Feed(pcm.mid(at, 333));
    ASSERT_EQ(a.all.size(), b.all.size());
    ASSERT_FALSE(a.all.empty());
    EXPECT_EQ(a.all.back(), b.all.back());
}

TEST(AudioSpectrum, AClickNearASignalFindsItsPitch) {
    AudioSpectrum spectrum(12000, 25);
    Frames frames(spectrum);
    std::vector<int16_t> sound = Sine(12000, 1000, 0.3, 6000);
    const std::vector<int16_t> other = Sine(12000, 2317, 0.05, 6000);
    for (size_t i = 0; i < sound.size(); ++i) sound[i] = static_cast<int16_t>(sound[i] + other[i]);
    spectrum.Feed(sound.data(), sound.size());
    ASSERT_FALSE(frames.all.empty());
    const std::vector<float>& f = frames.all.back();
    // Between two bins (1000 Hz lies a third of the way from bin 85 to 86), read to a Hz.
    for (double click : {975.0, 1000.0, 1030.0}) {
        const std::optional<double> at = SignalNear(f, spectrum.BinHz(), click, 40);
        ASSERT_TRUE(at) << click;
        EXPECT_NEAR(*at, 1000, 1.5) << click;
    }
    const std::optional<double> weak = SignalNear(f, spectrum.BinHz(), 2300, 40);
    ASSERT_TRUE(weak);
    EXPECT_NEAR(*weak, 2317, 1.5);
    // Nothing stands out there: the click is taken as it is.
    EXPECT_FALSE(SignalNear(f, spectrum.BinHz(), 4000, 40));
}

TEST(AudioSpectrum, ColumnsTakeEachBinOnceAndTheStrongestUnderThem) {
    // Bins of 10 Hz up to 100 Hz; a level at each bin's own Hz.
    std::vector<float> db(11);
    for (int k = 0; k <= 10; ++k) db[k] = static_cast<float>(-100 + k);
    db[5] = 0;  // 50 Hz: on the edge between two 25 Hz columns' neighbours
    const std::vector<float> four = ColumnsOf(db, 10, 100, 4);
    // 0..25 Hz: bins 0-2; 25..50: bins 3-4; 50..75: bins 5-7 (the strong one); 75..100: 8-9.
    EXPECT_EQ(four, (std::vector<float>{-98, -96, 0, -91}));
    // More columns than bins: a column between two bins shows the nearer one.
    const std::vector<float> many = ColumnsOf(db, 10, 100, 40);
    // 45 to 55 Hz: the four columns whose middles are nearer 50 Hz than any other bin.
    EXPECT_EQ(std::count(many.begin(), many.end(), 0.0f), 4);
    EXPECT_EQ(many[20], 0);
    EXPECT_EQ(ColumnsOf({}, 10, 100, 3), (std::vector<float>(3, AudioSpectrum::kFloorDb)));
}

TEST(AudioSpectrum, SilenceReadsAtTheFloor) {
    AudioSpectrum spectrum(12000, 25);
    Frames frames(spectrum);
    std::vector<int16_t> quiet(4096, 0);
    spectrum.Feed(quiet.data(), quiet.size());
    ASSERT_FALSE(frames.all.empty());
    for (float db : frames.all.back()) EXPECT_EQ(db, AudioSpectrum::kFloorDb);
}

ReceiverState Tuned(const char* mode, double mhz, int filter, int bfo = 0, int pbt = 0) {
    ReceiverState rx;
    rx.CurModeName = QString::fromLatin1(mode);
    rx.CurFreqMHz = mhz;
    rx.CurFilterNumber = static_cast<int16_t>(filter);
    rx.ActiveBFO = static_cast<int16_t>(bfo);
    rx.PBTValue = static_cast<int16_t>(pbt);
    return rx;
}

TEST(AudioTuning, AClickPutsTheSignalWhereTheModeWantsIt) {
    struct Case {
        const char* mode;
        int bfo;
        double audioHz;
        double expectMHz;
    };
    // From 7.1 MHz: USB hears a signal above, LSB below, CW below plus the beat, AM as USB.
    for (const Case c : {Case{"USB", 0, 1000, 7.101}, Case{"LSB", 0, 1000, 7.099}, Case{"CW", 700, 1000, 7.0997},
                         Case{"CW", 700, 400, 7.1003}, Case{"CW", 700, 700, 7.1}, Case{"AM", 0, 2500, 7.1025},
                         Case{"USB", 0, 1234.4, 7.10123}}) {
        SCOPED_TRACE(testing::Message() << c.mode << " at " << c.audioHz << " Hz");
        const ReceiverState rx = Tuned(c.mode, 7.1, 16, c.bfo);
        EXPECT_NEAR(RetuneForAudio(rx, c.audioHz), c.expectMHz, 1e-9);
        // After the retune the signal sounds at the beat note (CW) or at zero beat, to 10 Hz.
        ReceiverState after = rx;
        after.CurFreqMHz = RetuneForAudio(rx, c.audioHz);
        const double signalHz = rx.CurFreqMHz * 1e6 + SignalOffsetHz(rx.CurModeName, c.audioHz, c.bfo);
        EXPECT_NEAR(signalHz - after.CurFreqMHz * 1e6, SignalOffsetHz(rx.CurModeName, c.bfo, c.bfo), 5);
    }
}

TEST(AudioTuning, PassbandEdgesShiftAndBeat) {
    // 2100 Hz (filter 16) in USB: 200 Hz margin from the carrier; the shift moves the whole band.
    AudioPassband usb = PassbandInAudio(Tuned("USB", 14.2, 16));
    EXPECT_DOUBLE_EQ(usb.lowHz, 200);
    EXPECT_DOUBLE_EQ(usb.highHz, 2300);
    EXPECT_DOUBLE_EQ(usb.centreHz, 1250);
    EXPECT_FALSE(usb.beatHz);
    usb = PassbandInAudio(Tuned("LSB", 3.8, 16, 0, 300));
    EXPECT_DOUBLE_EQ(usb.lowHz, 500);
    EXPECT_DOUBLE_EQ(usb.centreHz, 1550);
    // CW, 750 Hz (filter 25) with a 700 Hz beat.
    const AudioPassband cw = PassbandInAudio(Tuned("CW", 7.02, 25, 700));
    ASSERT_TRUE(cw.beatHz);
    EXPECT_DOUBLE_EQ(*cw.beatHz, 700);
    EXPECT_DOUBLE_EQ(cw.highHz - cw.lowHz, 750);
    // A shift far down never puts an edge below 0 Hz.
    const AudioPassband low = PassbandInAudio(Tuned("USB", 14.2, 16, 0, -2000));
    EXPECT_GE(low.lowHz, 0);
    const AudioPassband am = PassbandInAudio(Tuned("AM", 10, 4));
    EXPECT_DOUBLE_EQ(am.lowHz, 0);
    EXPECT_DOUBLE_EQ(am.highHz, 2400);
}

}  // namespace
