// A wave file to play can come from anywhere: whatever its header says, reading it must neither
// crash nor hand the player a format it cannot take or samples past the end of the file.
#include "fuzz_support.h"
#include "platform/wave_file.h"

#include <QBuffer>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // A chunk that points past the end makes QBuffer warn; that is the reader's business, not noise.
    static const bool quiet = [] {
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
        return true;
    }();
    (void)quiet;
    QByteArray bytes = FuzzBytes(data, size);
    QBuffer file(&bytes);
    if (!file.open(QIODevice::ReadOnly)) return 0;
    const auto wave = ReadWaveHeader(file);
    if (!wave) return 0;
    const WaveFormat& f = wave->format;
    if (f.sampleRate < 1 || f.sampleRate > kMaxWaveRate || f.channels < 1 || f.channels > 2 || f.bitsPerSample != 16)
        std::abort();
    if (f.BytesPerSecond() <= 0 || wave->bytes < 0 || wave->bytes % f.BytesPerFrame() != 0) std::abort();
    if (wave->offset < kWaveHeaderBytes - 8 || wave->offset + wave->bytes > bytes.size()) std::abort();
    // What the player then works out from it.
    if (wave->bytes * 1000 / f.BytesPerSecond() < 0) std::abort();
    return 0;
}
