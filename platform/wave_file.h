#pragma once
// The RIFF header of a 16-bit PCM wave file, written by the recorder itself so that the sizes
// can be patched while it records: a recording cut off at any moment is a valid file up to
// the last patch.

#include <QByteArray>
#include <QFile>
#include <QIODevice>
#include <cstdint>
#include <optional>

inline constexpr int kWaveHeaderBytes = 44;
// The rates a wave file may name: anything above is no sound card's, and would make the byte
// counts of a second overflow.
inline constexpr int kMaxWaveRate = 384000;

struct WaveFormat {
    int sampleRate = 0;
    int channels = 0;
    int bitsPerSample = 16;
    int BytesPerFrame() const { return channels * bitsPerSample / 8; }
    int64_t BytesPerSecond() const { return int64_t{sampleRate} * BytesPerFrame(); }
};

QByteArray WaveHeader(const WaveFormat& format, uint32_t dataBytes);
// Rewrites the two size fields of a header at the start of the device for dataBytes of
// samples and returns to where it was. False when a seek or write failed.
bool PatchWaveSizes(QIODevice& file, uint32_t dataBytes);

struct WaveData {
    WaveFormat format;
    int64_t offset = 0;  // of the first sample byte
    int64_t bytes = 0;   // of samples, whole frames, never past the end of the file
};
// A recording's file: the samples go straight to the disk as they come (no buffer in between,
// so what a write reports is what the disk took), and the header's sizes are brought up to them
// whenever half a second of sound has come since, so that a recording cut off at any moment
// (a crash, a power cut) is a valid file that lacks under a second. A disk that fills up keeps
// what it took, in whole frames, under a header that says so.
class WaveWriter {
public:
    // Creates (or empties) the file and writes the header. False with Error() on failure.
    bool Open(const QString& path, const WaveFormat& format);
    bool IsOpen() const { return file_.isOpen(); }
    // Appends samples. False when the disk took them only in part; the header then holds what it
    // took, and Error() says why ("No space left on device").
    bool Write(const QByteArray& samples);
    // Brings the header up to the samples written.
    bool Patch();
    // Patches and closes; false when the last patch failed.
    bool Close();
    // Closes and deletes the file (a recording that never started).
    void Remove();
    int64_t DataBytes() const { return data_; }
    // The system's words for the last failure.
    const QString& Error() const { return error_; }

private:
    bool Failed();
    qint64 WriteAll(const QByteArray& bytes);

    QFile file_;
    WaveFormat format_;
    int64_t data_ = 0;     // bytes of samples the disk took
    int64_t patched_ = 0;  // what the header says
    QString error_;
};

// Reads the chunks of a PCM wave file. A data size larger than the file (a recording that was
// cut off before its last patch) counts as what the file holds. Nothing when it is not a
// 16-bit PCM wave file of one or two channels at 1..kMaxWaveRate Hz.
std::optional<WaveData> ReadWaveHeader(QIODevice& file);

// Scales interleaved 16-bit samples in place: even samples by left, odd by right for stereo,
// mono by the louder of the two. Levels are 0..65535, 65535 leaving the samples as they are.
void ScaleSamples(char* data, int64_t bytes, int channels, uint16_t left, uint16_t right);
