/*
 * Checks the text messages exchanged with a database program over the clipboard, in which a
 * six-digit tag at the very start says what the rest means. Outgoing text is built by
 * FrequencyMessage and StateAnswer, and incoming text is sorted by ReadClipboardMessage using the
 * limits and the current mode in ClipboardRules. Messages carry kHz while the program's own values
 * are in MHz. SyncToDatabase sits on top of the outgoing side and keeps the last frequency handed
 * over in a DatabaseSync, so that an unchanged one is not sent twice.
 */
#include "memories/database_messages.h"

#include <gtest/gtest.h>

namespace {

using Kind = ClipboardRequest::Kind;

// The tag 010101 is followed by the frequency in kHz with one decimal, filled with blanks on the
// left: 9.58 MHz gives 9580.0, six characters and one blank. At least three digits stand before
// the point, so 0.005 MHz becomes 005.0 behind two blanks.
TEST(DatabaseMessages, FrequencyBodyIsSevenCharactersRightAligned) {
    EXPECT_EQ(FrequencyMessage(9.58), QStringLiteral("010101 9580.0"));
    EXPECT_EQ(FrequencyMessage(6), QStringLiteral("010101 6000.0"));
    EXPECT_EQ(FrequencyMessage(0.53), QStringLiteral("010101  530.0"));
    EXPECT_EQ(FrequencyMessage(0.005), QStringLiteral("010101  005.0"));
    EXPECT_EQ(FrequencyMessage(15.1), QStringLiteral("01010115100.0"));
    // The automatic hand-off carries the frequency raised by 40 MHz; the body is cut to seven.
    EXPECT_EQ(FrequencyMessage(9.58 + 40), QStringLiteral("01010149580.0"));
    // 110000.0 would be eight characters. The cut drops the last one and leaves the bare point, so
    // the body keeps its fixed width.
    EXPECT_EQ(FrequencyMessage(110.0), QStringLiteral("010101110000."));
    // The tag 100001 is joined to the state string without a separator, so the 10 after it is
    // already the frequency.
    EXPECT_EQ(StateAnswer(QStringLiteral("10,AM,4800,2,100,0,0,0")), QStringLiteral("10000110,AM,4800,2,100,0,0,0"));
}

struct MessageCase {
    const char* name;
    const char* text;
    Kind kind;
    double mhz;
};

class ClipboardMessages : public ::testing::TestWithParam<MessageCase> {};

TEST_P(ClipboardMessages, AreReadAsTheirTagSays) {
    const auto& c = GetParam();
    ClipboardRules rules;
    rules.CurModeName = QStringLiteral("AM");
    const auto r = ReadClipboardMessage(QString::fromUtf8(c.text), rules);
    EXPECT_EQ(r.kind, c.kind);
    // The frequency counts only for a tune request; the 0 in the other rows is not compared.
    if (c.kind == Kind::Tune) {
        EXPECT_DOUBLE_EQ(r.FreqMHz, c.mhz);
    }
}

// A text with the tag 101010 is a tune request, and a body that is no plain number or is out of
// range makes it Refused. A text without a known incoming tag is None, which also covers this
// program's own messages. The default limits are inclusive: 5 and 30000 kHz tune, 4.9 and 99999 do
// not.
INSTANTIATE_TEST_SUITE_P(
    Texts, ClipboardMessages,
    ::testing::Values(MessageCase{"Tune6000", "1010106000", Kind::Tune, 6},
                      MessageCase{"TuneDecimalWithBlanks", "101010 9580.5 ", Kind::Tune, 9.5805},
                      MessageCase{"TuneLowestEdge", "1010105", Kind::Tune, 0.005},
                      MessageCase{"TuneHighestEdge", "10101030000", Kind::Tune, 30},
                      MessageCase{"BeyondTheTop", "10101099999", Kind::Refused, 0},
                      MessageCase{"BelowTheBottom", "1010104.9", Kind::Refused, 0},
                      MessageCase{"Letters", "101010abc", Kind::Refused, 0},
                      MessageCase{"NumberThenJunk", "1010106000abc", Kind::Refused, 0},
                      MessageCase{"NoBody", "101010", Kind::Refused, 0},
                      MessageCase{"Negative", "101010-6000", Kind::Refused, 0},
                      MessageCase{"Exponent", "1010106e3", Kind::Refused, 0},
                      MessageCase{"Huge", "101010999999999999999999999999999999999", Kind::Refused, 0},
                      MessageCase{"NonAsciiDigits", "101010\xd9\xa6\xd9\xa0\xd9\xa0\xd9\xa0", Kind::Refused, 0},
                      MessageCase{"StateQueryBodyIgnored", "111001whatever", Kind::StateQuery, 0},
                      MessageCase{"OurOwnFrequency", "010101 6000.0", Kind::None, 0},
                      MessageCase{"OurOwnAnswer", "10000110,AM,4800,2,100,0,0,0", Kind::None, 0},
                      MessageCase{"TagNotAtTheStart", " 1010106000", Kind::None, 0},
                      MessageCase{"Prose", "hello", Kind::None, 0}, MessageCase{"Empty", "", Kind::None, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DatabaseMessages, AMIsSelectedOnlyWhenForcedAndNotAlreadyOn) {
    struct Row {
        bool forces;
        const char* mode;
        bool selectAM;
    };
    // AM is asked for only in the first row. The second is forced but already in AM, and the third
    // is not forced, so its CW stays.
    for (const Row row : {Row{true, "USB", true}, Row{true, "AM", false}, Row{false, "CW", false}}) {
        ClipboardRules rules;
        rules.LorvexForcesAM = row.forces;
        rules.CurModeName = QString::fromLatin1(row.mode);
        EXPECT_EQ(ReadClipboardMessage(QStringLiteral("1010107100"), rules).SelectAM, row.selectAM) << row.mode;
    }
}

TEST(DatabaseMessages, RangeFollowsTheConfiguredLimits) {
    ClipboardRules rules;
    // The limits are in MHz and the messages in kHz: 0.1 to 10 MHz admits 100 to 10000, so 50 and
    // 12000 are refused and 9000 passes.
    rules.MinFreqMHz = 0.1;
    rules.MaxFreqMHz = 10;
    EXPECT_EQ(ReadClipboardMessage(QStringLiteral("10101050"), rules).kind, Kind::Refused);
    EXPECT_EQ(ReadClipboardMessage(QStringLiteral("10101012000"), rules).kind, Kind::Refused);
    EXPECT_EQ(ReadClipboardMessage(QStringLiteral("1010109000"), rules).kind, Kind::Tune);
}

TEST(DatabaseMessages, SyncHandsOverEachNewFrequencyOnce) {
    DatabaseSync sync;
    // With the hand-off switched off, nothing is returned and nothing is remembered. The same 6
    // MHz therefore still counts as new once it is switched on.
    EXPECT_EQ(SyncToDatabase(sync, 6, false), std::nullopt);
    EXPECT_FALSE(sync.LastSyncedFreq.has_value());
    EXPECT_EQ(SyncToDatabase(sync, 6, true), QStringLiteral("010101 6000.0"));
    EXPECT_EQ(SyncToDatabase(sync, 6, true), std::nullopt);
    EXPECT_EQ(SyncToDatabase(sync, 7.1, true), QStringLiteral("010101 7100.0"));
    // Only the last frequency is remembered, so going back to 6 after 7.1 is a change and is sent
    // again.
    EXPECT_EQ(SyncToDatabase(sync, 6, true), QStringLiteral("010101 6000.0"));
}

}  // namespace
