/*
 * Writes, repairs and reads the header of 16-bit PCM wave files and scales their samples.
 * WaveWriter starts a file with a header that claims no samples, appends sound behind it and from
 * time to time goes back to correct the two size fields, returning to the end before the next
 * append. It counts the bytes the disk took and the count at the last correction, and the gap
 * between them decides when the next is due. Open comes first and Close makes the final
 * correction. ReadWaveHeader walks the chunks instead of relying on fixed offsets.
 */
#include "platform/wave_file.h"

#include <QtEndian>
#include <algorithm>
#include <cstring>

namespace {
constexpr uint16_t kPcmFormat = 1;
// Both offsets hold only for the layout WaveHeader produces, where the "data" id starts at byte 36
// and its size at 40.
constexpr int kRiffSizeOffset = 4;
constexpr int kDataSizeOffset = 40;
// The RIFF size leaves out its own 8 leading bytes: 1000 bytes of samples are entered as 36 + 1000
// = 1036.
constexpr uint32_t kRiffOverhead = kWaveHeaderBytes - 8;
constexpr int kMaxLevel = 65535;

void Put16(QByteArray& b, uint16_t v) {
    char bytes[2];
    qToLittleEndian(v, bytes);
    b.append(bytes, 2);
}
void Put32(QByteArray& b, uint32_t v) {
    char bytes[4];
    qToLittleEndian(v, bytes);
    b.append(bytes, 4);
}
QByteArray Le32(uint32_t v) {
    QByteArray b;
    Put32(b, v);
    return b;
}
}  // namespace

QByteArray WaveHeader(const WaveFormat& f, uint32_t dataBytes) {
    QByteArray h;
    h.reserve(kWaveHeaderBytes);
    h += "RIFF";
    Put32(h, kRiffOverhead + dataBytes);
    h += "WAVEfmt ";
    Put32(h, 16);
    Put16(h, kPcmFormat);
    Put16(h, static_cast<uint16_t>(f.channels));
    Put32(h, static_cast<uint32_t>(f.sampleRate));
    Put32(h, static_cast<uint32_t>(f.BytesPerSecond()));
    Put16(h, static_cast<uint16_t>(f.BytesPerFrame()));
    Put16(h, static_cast<uint16_t>(f.bitsPerSample));
    h += "data";
    Put32(h, dataBytes);
    return h;
}

bool PatchWaveSizes(QIODevice& file, uint32_t dataBytes) {
    const qint64 back = file.pos();
    const bool ok = file.seek(kRiffSizeOffset) && file.write(Le32(kRiffOverhead + dataBytes)) == 4 &&
                    file.seek(kDataSizeOffset) && file.write(Le32(dataBytes)) == 4;
    // The position is restored first, even after a failed write, so that the next samples are
    // appended and do not land in the header.
    return file.seek(back) && ok;
}

bool WaveWriter::Failed() {
    error_ = file_.errorString();
    return false;
}

bool WaveWriter::Open(const QString& path, const WaveFormat& format) {
    error_.clear();
    format_ = format;
    data_ = patched_ = 0;
    file_.setFileName(path);
    if (!file_.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered)) return Failed();
    const QByteArray header = WaveHeader(format, 0);
    if (WriteAll(header) != header.size()) {
        // The cause is copied before Remove, whose close and delete can change the file's own
        // error text.
        Failed();
        Remove();
        return false;
    }
    return true;
}

qint64 WaveWriter::WriteAll(const QByteArray& bytes) {
    // A full disk takes part of a write and refuses the rest: the second try gives the cause.
    qint64 done = 0;
    while (done < bytes.size()) {
        const qint64 n = file_.write(bytes.constData() + done, bytes.size() - done);
        // Zero counts as a refusal too; otherwise a device that takes nothing would keep the loop
        // running.
        if (n <= 0) break;
        done += n;
    }
    return done;
}

bool WaveWriter::Write(const QByteArray& samples) {
    const qint64 done = WriteAll(samples);
    data_ += done;
    if (done == samples.size()) {
        // For 48000 Hz stereo this is every 96000 bytes. A failed patch makes Write return false
        // although the samples were taken.
        if (data_ - patched_ >= format_.BytesPerSecond() / 2) return Patch();
        return true;
    }
    Failed();
    // The header is rewritten in place, which needs no room the disk does not have.
    const QString cause = error_;
    // Patch can put its own failure in error_, so the reason for the short write is set aside and
    // restored.
    Patch();
    error_ = cause;
    return false;
}

// Only whole frames are entered: 1003 bytes of 16-bit stereo become 1000. The minimum of 1 avoids
// a division by zero for a format without channels.
bool WaveWriter::Patch() {
    const int frame = std::max(1, format_.BytesPerFrame());
    const int64_t whole = data_ - data_ % frame;
    if (!file_.isOpen()) return false;
    if (!PatchWaveSizes(file_, static_cast<uint32_t>(whole))) return Failed();
    patched_ = data_;
    return true;
}

bool WaveWriter::Close() {
    if (!file_.isOpen()) return true;
    const bool ok = Patch();
    file_.close();
    return ok;
}

void WaveWriter::Remove() {
    file_.close();
    file_.remove();
}

// On success the device is left standing at the first sample byte. The format chunk has to precede
// the data chunk, because the frame size is needed to round the length.
std::optional<WaveData> ReadWaveHeader(QIODevice& file) {
    if (!file.seek(0)) return std::nullopt;
    const QByteArray riff = file.read(12);
    if (riff.size() != 12 || !riff.startsWith("RIFF") || riff.mid(8, 4) != "WAVE") return std::nullopt;
    WaveData out;
    bool haveFormat = false;
    while (true) {
        const QByteArray chunk = file.read(8);
        if (chunk.size() != 8) return std::nullopt;
        const uint32_t size = qFromLittleEndian<uint32_t>(chunk.constData() + 4);
        const QByteArray id = chunk.left(4);
        if (id == "fmt ") {
            constexpr int kFormatBytes = 16;
            // Checked before the subtraction below, which is unsigned and would wrap for a shorter
            // chunk.
            if (size < kFormatBytes) return std::nullopt;
            char fmt[kFormatBytes];
            if (file.read(fmt, kFormatBytes) != kFormatBytes) return std::nullopt;
            // Extensions of the format chunk are skipped, with the chunk's padding.
            if (!file.seek(file.pos() + (size - kFormatBytes) + (size & 1))) return std::nullopt;
            const auto tag = qFromLittleEndian<uint16_t>(fmt);
            out.format.channels = qFromLittleEndian<uint16_t>(fmt + 2);
            const auto rate = qFromLittleEndian<uint32_t>(fmt + 4);
            out.format.bitsPerSample = qFromLittleEndian<uint16_t>(fmt + 14);
            // The rate is compared while still unsigned, before it becomes an int. One or two
            // 16-bit channels also mean a frame of 2 or 4 bytes, never a zero divisor below.
            if (tag != kPcmFormat || out.format.bitsPerSample != 16 || out.format.channels < 1 ||
                out.format.channels > 2 || rate < 1 || rate > kMaxWaveRate)
                return std::nullopt;
            out.format.sampleRate = static_cast<int>(rate);
            haveFormat = true;
        } else if (id == "data") {
            if (!haveFormat) return std::nullopt;
            out.offset = file.pos();
            const int64_t held = std::max<int64_t>(0, file.size() - out.offset);
            // A stereo file that claims 5000 bytes but holds 1003 yields 1000.
            out.bytes = std::min<int64_t>(size, held);
            out.bytes -= out.bytes % out.format.BytesPerFrame();
            return out;
        } else {
            // Chunks are padded to an even size.
            if (!file.seek(file.pos() + size + (size & 1))) return std::nullopt;
        }
    }
}

// Sides are told apart by counting from the start of the buffer, so stereo data must begin with a
// left sample. An odd last byte stays untouched.
void ScaleSamples(char* data, int64_t bytes, int channels, uint16_t left, uint16_t right) {
    if (left == kMaxLevel && right == kMaxLevel) return;
    const uint16_t mono = std::max(left, right);
    const int64_t samples = bytes / 2;
    for (int64_t i = 0; i < samples; ++i) {
        const uint16_t level = channels == 1 ? mono : (i % 2 == 0 ? left : right);
        char* p = data + 2 * i;
        const int32_t v = qFromLittleEndian<int16_t>(p);
        // Even -32768 * 65535 fits in 32 bits. The division truncates toward zero: 1000 at level
        // 32768 becomes 500.
        qToLittleEndian(static_cast<int16_t>(v * level / kMaxLevel), p);
    }
}
