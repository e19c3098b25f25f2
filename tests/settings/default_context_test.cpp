#include "core/receiver_state.h"
#include "settings/settings.h"
#include "support/memory_settings_store.h"
#include "tests/support/test_stores.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The program's defaults are written twice: as the fields' initial values and as the key table's
// values when a key is missing. Loading an empty store must give the context a fresh one has,
// or the two have drifted apart (a test built on a default context would then test another
// program than the one a listener starts).
TEST(DefaultContext, AnEmptyStoreLoadsToTheDefaultContext) {
    QTemporaryDir folder;
    const ScreenTwips screen{19200, 14400};
    TestStores loaded;
    loaded.programFolder = folder.path();
    MemorySettingsStore store;
    LoadSettings(loaded.Load(), store, screen);
    TestStores fresh;
    QStringList drifted;
    for (const SettingKey& key : SettingKeys()) {
        // Values taken from the screen have no fixed default to compare with.
        if (key.ifMissing.kind != KeyValue::Kind::Text) continue;
        const QString a = SettingText(key.field(loaded.Targets()));
        const QString b = SettingText(key.field(fresh.Targets()));
        if (a != b) drifted << QStringLiteral("%1: missing %2, initial %3").arg(key.readName, a, b);
    }
    EXPECT_TRUE(drifted.isEmpty()) << drifted.join(u'\n').toStdString();
}

}  // namespace
