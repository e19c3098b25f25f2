#include "core/debounced_save.h"

#include <gtest/gtest.h>

#include "support/qt_print.h"
#include "controls/tuning_fixture.h"

namespace {
class DebouncedSaveTest : public ::testing::Test {
protected:
    int writes = 0;
    bool diskFull = false;
    QStringList told;
    // Declared last, so it is destroyed first, while the members its callback uses still exist.
    DebouncedSave save{[this](QString* error) {
        ++writes;
        if (diskFull) *error = "Could not write /cfg/Buttons.Dat: No space left on device";
        return !diskFull;
    }};
    void SetUp() override {
        save.onFailed = [this](const QString& e) { told << e; };
    }
};

TEST_F(DebouncedSaveTest, ABurstOfChangesIsOneWriteAfterTheQuietTime) {
    EXPECT_LT(DebouncedSave::kQuietMs, 1000);
    for (int i = 0; i < 5; ++i) save.Changed();
    EXPECT_EQ(writes, 0);
    EXPECT_TRUE(save.QuietTimer().isActive());
    Fire(save.QuietTimer());
    EXPECT_EQ(writes, 1);
    EXPECT_FALSE(save.LimitTimer().isActive());
    // Nothing changed since: a timer that still fires writes nothing again.
    Fire(save.QuietTimer());
    Fire(save.LimitTimer());
    EXPECT_EQ(writes, 1);
}

TEST_F(DebouncedSaveTest, ChangesThatNeverPauseAreSavedAtTheLimit) {
    save.Changed();
    save.Changed();  // restarts the quiet time, not the limit
    EXPECT_TRUE(save.LimitTimer().isActive());
    Fire(save.LimitTimer());
    EXPECT_EQ(writes, 1);
    // The write at the limit also stops the quiet timer, which would otherwise fire with nothing
    // new to save.
    EXPECT_FALSE(save.QuietTimer().isActive());
}

TEST_F(DebouncedSaveTest, AFailedWriteIsToldOnceAndKeptForTheNextTry) {
    diskFull = true;
    save.Changed();
    Fire(save.QuietTimer());
    save.Changed();
    Fire(save.QuietTimer());
    EXPECT_EQ(writes, 2);
    EXPECT_EQ(told, QStringList{"Could not write /cfg/Buttons.Dat: No space left on device"});

    // Changes that never pause after a failure are still tried again at the limit.
    save.Changed();
    ASSERT_TRUE(save.LimitTimer().isActive());
    save.Changed();
    Fire(save.LimitTimer());
    EXPECT_EQ(writes, 3);
    EXPECT_EQ(told.size(), 1);

    diskFull = false;
    save.Changed();
    Fire(save.QuietTimer());
    EXPECT_EQ(writes, 4);
    Fire(save.QuietTimer());  // nothing left unsaved
    Fire(save.LimitTimer());
    EXPECT_EQ(writes, 4);
    // A later failure is a new run: told again.
    diskFull = true;
    save.Changed();
    Fire(save.QuietTimer());
    EXPECT_EQ(told.size(), 2);
}
}  // namespace
