// The whole settings file as the program finds it on disk (a hand edit, another program, a
// damaged disk): read, used, saved and read again, the second start must find exactly what the
// first one saved, every value within its range.
#include "core/receiver_state.h"
#include "fuzz_support.h"
#include "platform/qsettings_store.h"
#include "settings/settings.h"

#include <cstdio>

namespace {
QStringList Saved(Context& ctx, SettingsStore& store) {
    SaveSettings(ctx, store);
    QStringList texts;
    for (const SettingKey& key : SettingKeys()) texts << store.Read(QString::fromLatin1(key.writeName)).value_or("<none>");
    return texts;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    StartFuzzApplication();
    static FuzzFolder folder;
    const ScreenTwips screen{15360, 11520};
    // QSettings keeps what it read of a file by its name and reads it again only when its size
    // or time changed: a name is used again only many inputs later, and the names are few, so
    // that its cache stays the same size.
    static int run = 0;
    const QString name = QStringLiteral("Corlan%1.conf").arg(++run % 64);
    const QString file = QDir(folder.path()).filePath(name);
    folder.Put(name, data, size);

    // The data files have targets of their own; without a program folder only the store counts.
    Context first;
    QStringList firstSaved;
    {
        QSettingsStore store(file);
        LoadSettings(first, store, screen);
        ParseFilterProfiles(first.cfg);
        ParseAutoOffsets(first.cfg);
        firstSaved = Saved(first, store);
    }
    if (first.cfg.MinFreq < kMinEntryMHz || first.cfg.MaxFreq > kMaxEntryMHz || first.cfg.MaxFreq <= first.cfg.MinFreq)
        std::abort();
    if (first.rx.CurFreqMHz < first.cfg.MinFreq || first.rx.CurFreqMHz > first.cfg.MaxFreq) std::abort();
    if (first.cfg.SpeakerVolume < 0 || first.cfg.SpeakerVolume > kMaxLevel) std::abort();
    if (first.cfg.TimeZone < -kMaxTimeZone || first.cfg.TimeZone > kMaxTimeZone) std::abort();

    Context second;
    QSettingsStore again(file);
    LoadSettings(second, again, screen);
    ParseFilterProfiles(second.cfg);
    ParseAutoOffsets(second.cfg);
    const QStringList secondSaved = Saved(second, again);
    for (qsizetype i = 0; i < firstSaved.size(); ++i)
        if (secondSaved[i] != firstSaved[i]) {
            std::fprintf(stderr, "%s: saved \"%s\", then \"%s\"\n", SettingKeys()[i].writeName,
                         qPrintable(firstSaved[i]), qPrintable(secondSaved[i]));
            std::abort();
        }
    folder.Clear();
    return 0;
}
