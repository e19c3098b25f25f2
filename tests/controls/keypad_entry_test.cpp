/*
 * Types keys into a KeypadEntry and presses Enter, then checks the box's text, its accepted flag
 * and what the radio did. Accept reads the text in the unit the settings choose and returns a
 * frequency only when it is in range; that frequency then goes to TuneToKeypadEntry.
 */
#include "controls/keypad_entry.h"
#include "tuning_fixture.h"

namespace {

struct Keypad : TuningFixture {
    Keypad() {
        radio.StorToFifo = [this](const QString& s) { history << s; };
    }
    void Keys(const char* keys) {
        for (const char* k = keys; *k; ++k) {
            if (*k == '.')
                entry.Point();
            else
                entry.Digit(*k - '0');
        }
    }
    // Enter as the window does it: an in-range entry is tuned.
    void Enter() {
        if (const auto f = entry.Accept(ctx.cfg)) TuneToKeypadEntry(radio, *f);
    }
    KeypadEntry entry;
    QStringList history;
};

TEST_F(Keypad, KilohertzEntryTunesAddsHistoryAndEmptiesTheBox) {
    ctx.cfg.KHZ = true;
    Keys("9580");
    EXPECT_EQ(entry.Text(), "9580");
    Enter();
    EXPECT_DOUBLE_EQ(radio.State().CurFreqMHz, 9.58);
    EXPECT_EQ(Tunings(), QStringList({PlainTuning(9.58)}));
    EXPECT_EQ(history, QStringList({radio.BuildVfoString()}));
    EXPECT_EQ(radio.State().VfoStrings[0], radio.BuildVfoString());
    EXPECT_EQ(entry.Text(), "");
    EXPECT_TRUE(entry.Accepted());
}

// Read as MHz, 9580 is far above the range. The refused text stays in view but counts as accepted,
// so the next digit replaces it instead of making 95801.
TEST_F(Keypad, OutOfRangeMegahertzEntryStaysUntilTheNextDigit) {
    Keys("9580");
    Enter();
    EXPECT_DOUBLE_EQ(radio.State().CurFreqMHz, 7.1);
    EXPECT_TRUE(Sent().isEmpty());
    EXPECT_TRUE(history.isEmpty());
    EXPECT_EQ(entry.Text(), "9580");
    EXPECT_TRUE(entry.Accepted());
    Keys("1");
    EXPECT_EQ(entry.Text(), "1");
    EXPECT_FALSE(entry.Accepted());
}

TEST_F(Keypad, RangeIsTheMainKeyboardsEnterRange) {
    struct Case {
        const char* keys;
        bool khz;
        bool tunes;
    };
    // 30 MHz itself still tunes, and the lower limit lies above 5 kHz and no higher than 6 kHz.
    for (const Case& c : {Case{"30", false, true}, Case{"30.001", false, false}, Case{"5", true, false},
                          Case{"6", true, true}, Case{".", false, false}, Case{"0", false, false}}) {
        // A new entry for each case, since refused text would stay in a shared one.
        KeypadEntry fresh;
        ctx.cfg.KHZ = c.khz;
        fresh.SetText(c.keys);
        EXPECT_EQ(fresh.Accept(ctx.cfg).has_value(), c.tunes) << c.keys;
        EXPECT_EQ(fresh.Text().isEmpty(), c.tunes) << c.keys;
    }
}

TEST_F(Keypad, PointAfterAnAcceptedEntryOnlyClears) {
    Keys("9.58");
    Enter();
    EXPECT_EQ(entry.Text(), "");
    // This point is used up in ending the accepted state; only the next one is typed.
    Keys(".");
    EXPECT_EQ(entry.Text(), "");
    EXPECT_FALSE(entry.Accepted());
    Keys(".5");
    EXPECT_EQ(entry.Text(), ".5");
}

TEST_F(Keypad, EnterOnAnEmptyBoxDoesNothing) {
    Enter();
    EXPECT_FALSE(entry.Accepted());
    Keys("9580");
    Enter();  // refused in MHz: accepted, text kept
    // Clear empties the text but leaves the accepted flag set, and Enter on the empty box does not
    // touch it either.
    entry.Clear();
    Enter();
    EXPECT_TRUE(entry.Accepted());  // stays as it was
    EXPECT_TRUE(Sent().isEmpty());
}

}  // namespace
