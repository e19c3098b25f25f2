// Clipboard text comes from any program on the desktop: whatever it holds, reading it as a
// message must neither crash nor let an unusable frequency through.
#include "memories/database_messages.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    for (const bool forcesAM : {false, true}) {
        ClipboardRules rules;
        rules.LorvexForcesAM = forcesAM;
        rules.CurModeName = QStringLiteral("USB");
        const ClipboardRequest r = ReadClipboardMessage(text, rules);
        if (r.kind == ClipboardRequest::Kind::Tune &&
            (!std::isfinite(r.FreqMHz) || r.FreqMHz < rules.MinFreqMHz || r.FreqMHz > rules.MaxFreqMHz))
            std::abort();
        if (r.kind == ClipboardRequest::Kind::Tune) (void)FrequencyMessage(r.FreqMHz);
    }
    return 0;
}
