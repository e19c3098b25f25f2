// What the main window does about faults: the data files written soon after a change (and a
// failed write told), the receiver's absence said on the display until it is back.

#include "support/test_stores.h"
#include "corlan_fixture.h"
#include "memories/button_memories.h"
#include "scheduler/schedule_editor.h"
#include "ui/main/data_file_saves.h"
#include "ui/main/link_status.h"
#include "ui/main/memory_wiring.h"
#include "ui/scheduler/sked_wiring.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>

#include "support/qt_print.h"

namespace {
// Stands in for the timer running out: the connected slots have finished when this returns, so the
// test can check their effect on the next line.
void Fire(QTimer& timer) { QMetaObject::invokeMethod(&timer, "timeout", Qt::DirectConnection); }

// A file that cannot be opened gives the same empty array as an empty file.
QByteArray Contents(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

struct DataFiles : CorlanFixture {
    DataFiles() {
        ctx.programFolder = dir.path();
        Load();
        Window().show();  // the tag editor works on a window that is seen
    }
    QString Buttons() const { return dir.filePath("Buttons.Dat"); }
    QTemporaryDir dir;
};

TEST_F(DataFiles, EveryChangeOfTheMemoriesReachesButtonsDatAfterTheQuietTime) {
    DebouncedSave& save = Window().DataSaves().Buttons();
    MemoryWiring& memories = Window().Memories();
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"store", [&] { memories.StoreButtonPressed(3); }},
        {"tag",
         [&] {
             memories.RecallButtonClicked(3);
             memories.OpenTagEditor();
             memories.BLText(1)->setText("Radio Havana");
             memories.CloseTagEditor();
         }},
        {"clear bank", [&] { memories.ClearCurrentBank(); }},
        {"store again", [&] { memories.StoreButtonPressed(5); }},
        {"clear all", [&] { memories.ClearAllBanks(); }},
    };
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        change();
        ASSERT_TRUE(save.QuietTimer().isActive());
        EXPECT_LT(save.QuietTimer().interval(), 1000);
        Fire(save.QuietTimer());
        // The file is what the orderly end would write: reading it back gives the memories.
        ButtonMemories read;
        EXPECT_EQ(LoadButtons(dir.path(), read), QString());
        for (int slot = 1; slot <= 64; ++slot) {
            EXPECT_EQ(read[slot].VfoString, ctx.buttons[slot].VfoString) << slot;
            EXPECT_EQ(read[slot].Label, ctx.buttons[slot].Label) << slot;
        }
    }
    EXPECT_TRUE(Contents(Buttons()).contains("\"\",\"\""));
}

TEST_F(DataFiles, AFailedWriteIsToldOnceNamingTheFileAndKeptPending) {
    DebouncedSave& save = Window().DataSaves().Buttons();
    // A folder that is a file: nothing can be written into it.
    const QString blocked = dir.filePath("blocked");
    QFile f(blocked);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    ctx.programFolder = blocked;
    const qsizetype before = dialogs.asked.size();
    Window().Memories().StoreButtonPressed(1);
    Fire(save.QuietTimer());
    Window().Memories().StoreButtonPressed(2);
    Fire(save.QuietTimer());
    ASSERT_EQ(dialogs.asked.size(), before + 1);
    EXPECT_TRUE(dialogs.asked.last().text.contains("Buttons.Dat")) << dialogs.asked.last().text.toStdString();

    // The folder back: the next change's write has both memories.
    ctx.programFolder = dir.path();
    Window().Memories().StoreButtonPressed(3);
    Fire(save.QuietTimer());
    ButtonMemories read;
    LoadButtons(dir.path(), read);
    EXPECT_EQ(read[1].VfoString, ctx.buttons[1].VfoString);
    EXPECT_FALSE(read[2].VfoString.isEmpty());
}

TEST_F(DataFiles, AFiredEntryLeavesScheduleDatSoonAfter) {
    clock.now = QDateTime(clock.now.date(), QTime(12, 0, 0));
    const QString start = clock.Now().addSecs(60).toString(QStringLiteral("M/d/yyyy HH:mm"));
    ASSERT_EQ(Accept(ctx.Book(), clock, 1, start, false, "9.58,AM,6000,2,1000,0,0,0").result,
              AcceptOutcome::Result::Stored);
    ASSERT_TRUE(Contents(dir.filePath("Schedule.Dat")).contains(start.toLatin1()));
    clock.Advance(61 * 1000);
    Window().Sked().FireSchedule();
    DebouncedSave& save = Window().DataSaves().Schedule();
    ASSERT_TRUE(save.QuietTimer().isActive());
    Fire(save.QuietTimer());
    EXPECT_FALSE(Contents(dir.filePath("Schedule.Dat")).contains(start.toLatin1()));
}

struct LinkShown : CorlanFixture {
    QLabel* Label() { return Window().Link().Label(); }
    // Whether the banner across the display says anything to the operator.
    bool BannerShown() { return Label()->isVisibleTo(&Window()) && !Label()->text().isEmpty(); }
};

TEST_F(LinkShown, TheDisplaySaysWhenTheReceiverIsGoneUntilItIsBack) {
    Load();
    EXPECT_FALSE(BannerShown());

    port.openSucceeds = false;
    port.Vanish();
    EXPECT_TRUE(BannerShown());
    EXPECT_EQ(Label()->text(), "Receiver not connected");
    // A retune meanwhile rewrites the band label, not this one.
    radio.TuneTo(9.58);
    EXPECT_TRUE(BannerShown());

    Fire(radio.Link().ReconnectTimer());  // still missing
    EXPECT_TRUE(BannerShown());
    port.openSucceeds = true;
    Fire(radio.Link().ReconnectTimer());
    EXPECT_FALSE(BannerShown());
}

TEST_F(LinkShown, AReceiverThatAnswersNothingIsNamedWithinTwoSecondsUntilItsFirstReply) {
    port.PaceBy(clock);
    Load();  // the version asked twice, nothing answered
    const QDateTime loaded = clock.now;
    while (!BannerShown() && loaded.msecsTo(clock.now) < 5000) {
        port.Advance(10);
        radio.Link().CheckReplies();
    }
    ASSERT_TRUE(BannerShown());
    EXPECT_LE(loaded.msecsTo(clock.now), 2000);
    EXPECT_EQ(Label()->text(), "No reply from receiver");
    EXPECT_TRUE(radio.Link().LinkUp());

    Reading(5);
    EXPECT_FALSE(BannerShown());

    // A link that goes says so, whatever the receiver did before.
    radio.Link().RequestReading(Asker::Meter);
    port.Advance(RadioLink::kReplyBoundMs + 20);
    radio.Link().CheckReplies();
    port.openSucceeds = false;
    port.Vanish();
    EXPECT_EQ(Label()->text(), "Receiver not connected");
}

TEST_F(LinkShown, ADeviceMissingAtStartIsSaidOnceTheLoadIsDone) {
    port.openSucceeds = false;
    Load();
    EXPECT_TRUE(BannerShown());
    port.openSucceeds = true;
    Fire(radio.Link().ReconnectTimer());
    EXPECT_FALSE(BannerShown());
}

}  // namespace
