// VFO state strings from the settings store, the button memories and the history.
#include "core/radio.h"
#include "core/receiver_setting.h"
#include "core/receiver_state.h"
#include "core/vfo_check.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    StartFuzzApplication();
    static FixedClock clock;
    const QString text = QString::fromLatin1(FuzzBytes(data, size));
    (void)ParseVfoString(text);
    // What passes the check is what the loaders hand to the receiver procedures.
    if (IsValidVfoString(text, 0.005, 30)) {
        SettingsFields cfg;
        const BandTable bands;
        const QString portOverride;
        SilentPort port;
        Radio radio({cfg, bands, portOverride}, port, clock);
        radio.StringToVFO(text);
        (void)radio.BuildVfoString();
    }
    return 0;
}
