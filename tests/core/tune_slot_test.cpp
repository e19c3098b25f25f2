// The ordered queue on its own, on a line whose backlog the test sets: what goes at once, what
// waits, and what a newer command makes pointless.

#include "core/commands.h"
#include "core/tune_slot.h"
#include "core/tuning_encoder.h"
#include "support/recording_port.h"

#include <gtest/gtest.h>

namespace {

void Fire(QTimer& timer) { QMetaObject::invokeMethod(&timer, "timeout", Qt::DirectConnection); }

struct SlotLine : ::testing::Test {
    // What went on the line, and what the line still carries (bytes).
    QStringList written;
    qint64 backlog = 0;
    TuneSlot slot{[this](const QByteArray& command, quint64) {
                      written << Describe(command);
                      backlog += command.size() + 1;
                  },
                  [this] { return backlog; }};
    QStringList Sent() { return std::exchange(written, {}); }
    // The line has carried everything, and the port says so.
    void Drain() {
        backlog = 0;
        slot.Poll();
    }
};

TEST_F(SlotLine, AWaitingCommandIsLookedAfterByThePollUntilTheLineTakesItAndNoLonger) {
    TuneWords next;
    next.coarse = 0x55EF;
    slot.SendTune(Commands::Tune({}));
    slot.SendTune(Commands::Tune(next));
    EXPECT_EQ(Sent(), QStringList{"N 00 00 00 00 00 00"});
    ASSERT_TRUE(slot.PollTimer().isActive()) << "a line that never reports its bytes written still frees it";
    Fire(slot.PollTimer());
    EXPECT_TRUE(Sent().isEmpty()) << "the line is still busy";
    backlog = 0;
    Fire(slot.PollTimer());
    EXPECT_EQ(Sent(), QStringList{"N 55 EF 00 00 00 00"});
    EXPECT_FALSE(slot.Holding());
    EXPECT_FALSE(slot.PollTimer().isActive()) << "an idle slot costs nothing";
}

TEST_F(SlotLine, TurnedLevelsWaitNewestFirstAndAnyOtherCommandForTheOutputSupersedesThem) {
    using Commands::Output;
    const auto level = [](Output o, int l) { return Commands::Level(o, l); };
    // A drag: the first turn goes at once, the later ones wait, only the newest of each output.
    for (int l = 40; l <= 45; ++l) slot.SendTurnedLevel(level(Output::Speaker, l));
    slot.SendTurnedLevel(level(Output::Line, 20));
    slot.SendTurnedLevel(level(Output::Line, 21));
    EXPECT_EQ(Sent(), QStringList{"V 00 17"});
    EXPECT_TRUE(slot.Holding());
    Drain();
    EXPECT_EQ(Sent(), (QStringList{"V 00 12", "A 00 2A"}));
    EXPECT_FALSE(slot.Holding());

    // A mute sent while a turn waits: the turn is dropped, the mute is not undone behind it.
    Drain();
    slot.SendTurnedLevel(level(Output::Speaker, 10));
    slot.SendTurnedLevel(level(Output::Speaker, 11));
    slot.SendOther(Commands::OutputOff(Output::Speaker));
    Drain();
    EXPECT_EQ(Sent(), (QStringList{"V 00 35", "V 7F 3F"}));
    EXPECT_FALSE(slot.Holding());
}

}  // namespace
