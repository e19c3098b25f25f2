// The whole settings file as the program finds it on disk (a hand edit, another program, a
// damaged disk): read, used, saved and read again, the second start must find exactly what the
// first one saved, every value within its range.
#include "core/calibration_table.h"
#include "core/receiver_state.h"
#include "core/vfo_check.h"
#include "database/mem_array.h"
#include "fuzz_support.h"
#include "memories/button_memories.h"
#include "platform/qsettings_store.h"
#include "scheduler/schedule.h"
#include "settings/settings.h"
#include "settings/settings_fields.h"

#include <QDateTime>
#include <cmath>
#include <cstdio>

namespace {
// What one start loads: the settings and the state the receiver starts from.
struct Start {
    SettingsFields cfg;
    RadioStates radio;
    ButtonMemories buttons;
    ScheduleTable schedule;
    QString folder;
    SettingsLoad Load() { return {cfg, radio, buttons, schedule, folder}; }
    SettingsSave Save() { return {cfg, radio, buttons, schedule, folder}; }
};

QStringList Saved(Start& start, SettingsStore& store) {
    SaveSettings(start.Save(), store);
    QStringList texts;
    for (const SettingKey& key : SettingKeys())
        texts << store.Read(QString::fromLatin1(key.writeName)).value_or("<none>");
    return texts;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    StartFuzzApplication();
    // Two files are written per input: in memory where the system offers it.
    static FuzzFolder folder(QDir(QStringLiteral("/dev/shm")).exists()
                                 ? QStringLiteral("/dev/shm/corlan_fuzz.XXXXXX")
                                 : QDir::temp().filePath(QStringLiteral("corlan_fuzz.XXXXXX")));
    const ScreenTwips screen{15360, 11520};
    // QSettings keeps what it read of a file by its name and reads it again only when its size
    // or time changed: each input gets a time of its own. The saved file is read back from a
    // copy under another name, so that the second start parses what was written instead of
    // taking QSettings' memory of it.
    static qint64 run = 0;
    const QDateTime stamp = QDateTime::fromSecsSinceEpoch(1000000000 + 2 * ++run);
    const QString file = QDir(folder.path()).filePath(QStringLiteral("Corlan.conf"));
    const QString copy = QDir(folder.path()).filePath(QStringLiteral("Saved.conf"));
    folder.Put(QStringLiteral("Corlan.conf"), data, size);
    {
        QFile f(file);
        if (!f.open(QIODevice::ReadWrite) || !f.setFileTime(stamp, QFileDevice::FileModificationTime)) std::abort();
    }

    // The data files have targets of their own; without a program folder only the store counts.
    Start first;
    QStringList firstSaved;
    {
        QSettingsStore store(file);
        LoadSettings(first.Load(), store, screen);
        ParseFilterProfiles(first.cfg);
        ParseAutoOffsets(first.cfg);
        firstSaved = Saved(first, store);
    }
    if (first.cfg.MinFreq < kMinEntryMHz || first.cfg.MaxFreq > kMaxEntryMHz || first.cfg.MaxFreq <= first.cfg.MinFreq)
        std::abort();
    if (first.radio.rx.CurFreqMHz < first.cfg.MinFreq || first.radio.rx.CurFreqMHz > first.cfg.MaxFreq) std::abort();
    if (first.cfg.SpeakerVolume < 0 || first.cfg.SpeakerVolume > kMaxLevel) std::abort();
    if (first.cfg.TimeZone < -kMaxTimeZone || first.cfg.TimeZone > kMaxTimeZone) std::abort();
    // What the tuning adds and the filter buttons pick.
    for (const double offset : first.cfg.AutoOffsets)
        if (!(std::fabs(offset) <= kMaxOffsetHz)) std::abort();
    if (!(std::fabs(first.cfg.Offset2) <= kMaxOffsetHz) || !(std::fabs(first.cfg.Offset3) <= kMaxOffsetHz))
        std::abort();
    for (const auto& row : first.cfg.FilterProfiles)
        for (const int16_t width : row)
            if (!IsFilterWidth(width)) std::abort();

    QFile::remove(copy);
    if (!QFile::copy(file, copy)) std::abort();
    {
        QFile f(copy);
        if (!f.open(QIODevice::ReadWrite) || !f.setFileTime(stamp.addSecs(1), QFileDevice::FileModificationTime))
            std::abort();
    }
    Start second;
    QSettingsStore again(copy);
    LoadSettings(second.Load(), again, screen);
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
