/*
 * Checks the rules for the frequency memories behind the buttons: 64 slots counted from 1, in
 * eight banks of eight, so a slot is 8 x bank + button with the bank counted from 0 and the button
 * from 1. The tests store, recall, caption and clear slots through free functions that work on one
 * ButtonMemories value, while the caller holds the bank and the selected button and passes them in
 * by reference. Each slot pairs a comma-separated state string with a tag, and a slot whose state
 * string is empty counts as empty whatever its tag says.
 */
#include "memories/button_rules.h"

#include <QTemporaryDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

const QString kState958 = QStringLiteral("9.58,AM,4200,2,100,0,0,0");
const QString kState6 = QStringLiteral("6,USB,2400,1,10,0,0,0");

TEST(MemoryButtons, StoreIntoBankTwoButtonThreeSurvivesBankChangesAndTheFile) {
    ButtonMemories buttons;
    int bank = 2, selected = 0;
    // Bank 2, button 3 is slot 2 x 8 + 3 = 19. The captions are indexed from 0, so button 3 is
    // read at [2], and its empty neighbour at [1] shows its own slot number, 18.
    StoreButton(buttons, bank, 3, kState958);
    for (int i = 0; i < 8; ++i) BankFramePress(bank, selected, true);  // once round all banks
    EXPECT_EQ(bank, 2);
    EXPECT_EQ(BankCaptions(buttons, bank, false)[2], QStringLiteral("09.580000"));
    EXPECT_EQ(BankCaptions(buttons, bank, false)[1], QStringLiteral("Freq 18"));

    QTemporaryDir dir;
    ASSERT_TRUE(SaveButtons(dir.path(), buttons));
    QFile f(dir.filePath(QStringLiteral("Buttons.Dat")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = f.readAll().split('\n');
    // This must be an ASSERT, because the next checks index up to [18]. The split is at the line
    // feed only, so each line keeps its carriage return.
    ASSERT_GE(lines.size(), 19);
    EXPECT_EQ(lines[18], QByteArray("\"9.58,AM,4200,2,100,0,0,0\",\"\"\r"));  // line 19 = 8 x 2 + 3
    // An empty slot still takes a line of two empty quoted fields. The line's position is what
    // tells the slot, so leaving one out would shift all the later memories.
    EXPECT_EQ(lines[17], QByteArray("\"\",\"\"\r"));
}

TEST(MemoryButtons, EmptyButtonsOfBankSevenReadFreq57To64) {
    ButtonMemories buttons;
    const auto captions = BankCaptions(buttons, 7, true);
    for (int k = 1; k <= 8; ++k) EXPECT_EQ(captions[k - 1], QStringLiteral("Freq %1").arg(56 + k));
    EXPECT_EQ(BankCaption(7), QStringLiteral("Mem Bank  8"));
    EXPECT_EQ(BankCaption(0), QStringLiteral("Mem Bank  1"));
}

struct BankMove {
    const char* name;
    int from;
    bool forward;  // F10 and the frame's left press; F9 and the right press go back
    int to;
};

class BankWrap : public ::testing::TestWithParam<BankMove> {};

TEST_P(BankWrap, FramePressesAndFunctionKeysAgree) {
    const auto& c = GetParam();
    EXPECT_EQ(c.forward ? NextBank(c.from) : PreviousBank(c.from), c.to);
    // A button is selected beforehand so that the reset shows: buttons count from 1, so 0 means
    // none is selected after a bank change.
    int bank = c.from, selected = 3;
    BankFramePress(bank, selected, c.forward);
    EXPECT_EQ(bank, c.to);
    EXPECT_EQ(selected, 0);
}

// The last row starts outside 0 to 7. Bank 12 is taken as 7 and so moves on to 0; a remainder by 8
// would make it 4 and give 5 instead.
INSTANTIATE_TEST_SUITE_P(Moves, BankWrap,
                         ::testing::Values(BankMove{"SevenForwardToZero", 7, true, 0},
                                           BankMove{"ZeroBackToSeven", 0, false, 7},
                                           BankMove{"ThreeForward", 3, true, 4}, BankMove{"ThreeBack", 3, false, 2},
                                           BankMove{"StoredTwelveReadsAsSeven", 12, true, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MemoryButtons, StoringIntoATaggedButtonDropsTheTag) {
    ButtonMemories buttons;
    // SlotNumber takes the button first and the bank second, the reverse of StoreButton below.
    // Button 4 of bank 1 is 1 x 8 + 4 = 12 in both calls.
    buttons[SlotNumber(4, 1)] = ButtonMemory{kState6, QStringLiteral("Radio Havana")};
    EXPECT_EQ(ButtonTagTip(buttons[12]), QStringLiteral(" Radio Havana "));
    StoreButton(buttons, 1, 4, kState958);
    EXPECT_EQ(buttons[12].VfoString, kState958);
    EXPECT_TRUE(buttons[12].Label.isEmpty());
    EXPECT_TRUE(ButtonTagTip(buttons[12]).isEmpty());
}

TEST(MemoryButtons, RecallTunesAUsedSlotAndClearsAnEmptyOne) {
    ButtonMemories buttons;
    buttons[SlotNumber(2, 0)] = ButtonMemory{kState6, QStringLiteral("tag")};
    // A tag without a state string does not make the slot used. Recalling it returns nothing,
    // drops the selection and wipes the leftover tag.
    buttons[SlotNumber(5, 0)] = ButtonMemory{QString(), QStringLiteral("stray tag")};
    int selected = 0;
    EXPECT_EQ(RecallButton(buttons, 0, 2, selected), kState6);
    EXPECT_EQ(selected, 2);
    EXPECT_EQ(RecallButton(buttons, 0, 5, selected), std::nullopt);
    EXPECT_EQ(selected, 0);
    EXPECT_TRUE(buttons[5].Label.isEmpty());

    // F1..F8 recall the same way but touch neither an empty slot nor the selection.
    buttons[SlotNumber(5, 0)].Label = QStringLiteral("stray tag");
    EXPECT_EQ(RecallButtonByKey(buttons, 0, 2), kState6);
    EXPECT_EQ(RecallButtonByKey(buttons, 0, 5), std::nullopt);
    EXPECT_EQ(buttons[5].Label, QStringLiteral("stray tag"));
}

TEST(MemoryButtons, CaptionsFollowTheDisplayFormat) {
    ButtonMemories buttons;
    buttons[SlotNumber(1, 0)].VfoString = kState958;
    // Below 1 MHz the two formats differ in padding: MHz has at least two digits before the point
    // (00.530000), kHz is not filled up (530.000).
    buttons[SlotNumber(2, 0)].VfoString = QStringLiteral("0.53,AM,4200,2,100,0,0,0");
    buttons[SlotNumber(3, 0)].VfoString = QStringLiteral("15.1,AM,4200,2,100,0,0,0");
    const auto khz = BankCaptions(buttons, 0, true);
    const auto mhz = BankCaptions(buttons, 0, false);
    EXPECT_EQ(khz[0], QStringLiteral("9580.000"));
    EXPECT_EQ(mhz[0], QStringLiteral("09.580000"));
    EXPECT_EQ(khz[1], QStringLiteral("530.000"));
    EXPECT_EQ(mhz[1], QStringLiteral("00.530000"));
    EXPECT_EQ(khz[2], QStringLiteral("15100.000"));
    EXPECT_EQ(FrequencyCaption(9.58, true), khz[0]);
}

TEST(MemoryButtons, ClearingABankLeavesTheOthers) {
    ButtonMemories buttons;
    // Both fields are filled in every slot, so a clearing that forgets the state string or the tag
    // is noticed.
    for (int slot = 1; slot <= 64; ++slot) buttons[slot] = ButtonMemory{kState6, QStringLiteral("t")};
    ClearCurrentBank(buttons, 3);
    // Bank 3 holds slots 3 x 8 + 1 = 25 to 32; slots 24 and 33 catch a range that is off by one.
    for (int slot = 1; slot <= 64; ++slot)
        EXPECT_EQ(buttons[slot].VfoString.isEmpty(), slot >= 25 && slot <= 32) << "slot " << slot;
    EXPECT_TRUE(buttons[25].Label.isEmpty());
    ClearAllBanks(buttons);
    for (int slot = 1; slot <= 64; ++slot)
        EXPECT_TRUE(buttons[slot].VfoString.isEmpty() && buttons[slot].Label.isEmpty());
}

TEST(MemoryButtons, TheTagEditorKeepsThirtyTwoCharacters) {
    EXPECT_EQ(TagFromEditor(QString(40, u'x')).size(), 32);
    EXPECT_EQ(TagFromEditor(QStringLiteral("BBC")), QStringLiteral("BBC"));
}

}  // namespace
