// The receiver's replies: any bytes, in any chunking, through the link's input handling.
#include "core/radio.h"
#include "core/receiver_state.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    StartFuzzApplication();
    static FixedClock clock;
    SettingsFields cfg;
    const BandTable bands;
    const QString portOverride;
    SilentPort port;
    Radio radio({cfg, bands, portOverride}, port, clock);
    // The first byte decides where the input is cut into chunks, as the line would deliver it.
    const size_t chunk = size ? 1 + data[0] % 16 : 1;
    const QByteArray bytes = FuzzBytes(data, size);
    for (qsizetype at = size ? 1 : 0; at < bytes.size(); at += qsizetype(chunk))
        radio.Link().ProcessInput(bytes.mid(at, qsizetype(chunk)));
    return 0;
}
