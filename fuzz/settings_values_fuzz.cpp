// Stored settings: one line of input per key of the table, through the whole load.
#include "core/receiver_state.h"
#include "fuzz_support.h"
#include "memories/button_memories.h"
#include "scheduler/schedule.h"
#include "settings/settings.h"
#include "settings/settings_fields.h"

#include <QHash>

namespace {
// Holds settings in memory under lower-cased keys, so lookups ignore case and two keys that differ
// only in case share one value.
class InputStore : public SettingsStore {
public:
    std::optional<QString> Read(const QString& key) const override {
        const auto it = values.constFind(key.toLower());
        // A key that was given no line reads as absent, which is different from one stored with
        // empty text.
        if (it == values.constEnd()) return std::nullopt;
        return *it;
    }
    void Write(const QString& key, const QString& text) override { values.insert(key.toLower(), text); }
    void DeleteSection() override { values.clear(); }
    QHash<QString, QString> values;
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    StartFuzzApplication();
    const QStringList lines = QString::fromLatin1(FuzzBytes(data, size)).split(u'\n');
    InputStore store;
    const auto keys = SettingKeys();
    // Line i becomes the value of key i, and lines past the table are dropped. Empty input still
    // splits into one empty line, so the first key is then present but empty.
    for (qsizetype i = 0; i < lines.size() && i < qsizetype(keys.size()); ++i)
        store.values.insert(QString::fromLatin1(keys[i].readName).toLower(), lines[i]);
    SettingsFields cfg;
    RadioStates radio;
    ButtonMemories buttons;
    ScheduleTable schedule;
    const QString folder;
    (void)LoadSettings({cfg, radio, buttons, schedule, folder}, store, ScreenTwips{15360, 11520});
    ParseFilterProfiles(cfg);
    ParseAutoOffsets(cfg);
    // The save starts from an empty store, and its result is not compared with the input.
    InputStore saved;
    (void)SaveSettings({cfg, radio, buttons, schedule, folder}, saved);
    return 0;
}
