/*
 * Checks how typed keys become frequencies, steps, sweep stops and memory recalls. Characters go
 * through CharacterKey, where a digit or point opens an entry, the large digits show it, and K, M,
 * Enter or Escape ends it. Step and function keys have handlers of their own. A key does nothing
 * while the window is hidden, and character and step keys do nothing while a text field has
 * claimed the keyboard. The keyboard shares the radio, settings and TuningControls with the rest
 * of the fixture, so a key can also end a sweep started elsewhere.
 */
#include "controls/tuning_keyboard.h"
#include "tuning_fixture.h"

namespace {

// The order of the members matters: keys is built from controls and typing, and controls from
// repeat, so each must be declared after what it uses.
struct Keys : TuningFixture {
    Keys() : controls(radio, ctx.cfg, repeat), keys(radio, ctx.cfg, ctx.buttons, controls, typing) {
        controls.SetView(&view);
        keys.SetView(&view);
        // Stands in for the frequency history, so a test can see whether an entry was added to it.
        radio.StorToFifo = [this](const QString& s) { history << s; };
    }
    void Type(const QString& text) {
        for (QChar c : text) keys.CharacterKey(c.unicode());
    }
    PressHoldRepeat repeat{radio};
    TuningControls controls;
    KeyboardClaims typing;
    QObject field;  // a text box of another window
    TuningKeyboard keys;
    QStringList history;
};

struct EntryCase {
    const char* name;
    const char* keys;  // "\r" is Enter
    // The display format, which also decides the unit when Enter ends the entry; K and M name
    // their own unit.
    bool khz;
    double expectedMHz;  // 0: the frequency stays at 7.1
    bool addsHistory;
};

void PrintTo(const EntryCase& c, std::ostream* os) { *os << c.name; }

// The fixture is already a test class, so it takes the parameter interface alone.
class KeyEntry : public Keys, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(KeyEntry, TunesOnlyToAnInRangeEntry) {
    const auto& c = GetParam();
    ctx.cfg.KHZ = c.khz;
    Type(QString::fromLatin1(c.keys));
    // A refused entry must leave the receiver at the fixture's starting frequency of 7.1 MHz.
    const double expected = c.expectedMHz == 0 ? 7.1 : c.expectedMHz;
    EXPECT_DOUBLE_EQ(radio.State().CurFreqMHz, expected);
    EXPECT_EQ(history.size(), c.addsHistory ? 1 : 0);
    EXPECT_FALSE(keys.EntryMode());
    if (c.expectedMHz != 0) {
        EXPECT_EQ(Tunings(), QStringList({PlainTuning(expected)}));
        // An accepted entry is also stored as the current VFO string.
        EXPECT_EQ(radio.State().VfoStrings[0], radio.BuildVfoString());
        // The digits return to the frequency with the format's decimal point.
        for (int i = 0; i < 8; ++i) EXPECT_EQ(view.point[i], i == (c.khz ? 4 : 1)) << i;
        EXPECT_EQ(view.beeps, 0);
    } else {
        // Refused: a beep and the reason, and nothing goes to the receiver.
        EXPECT_TRUE(Tunings().isEmpty());
        EXPECT_EQ(view.beeps, 1);
        EXPECT_TRUE(view.refusal.contains(u"is out of range")) << view.refusal.toStdString();
    }
}

// The same 9580 with Enter is 9.58 MHz in the kHz format and far too high in the MHz one. The
// upper limit depends on the ending key: 30 with Enter tunes, 30M is refused. Only K and M add to
// the history.
INSTANTIATE_TEST_SUITE_P(Entries, KeyEntry,
                         ::testing::Values(EntryCase{"KiloHertz", "9580K", false, 9.58, true},
                                           EntryCase{"KiloHertzLowerCase", "9580k", true, 9.58, true},
                                           EntryCase{"MegaHertz", "9.58M", false, 9.58, true},
                                           EntryCase{"EnterInKhzFormat", "9580\r", true, 9.58, false},
                                           EntryCase{"EnterInMhzFormatIsTooHigh", "9580\r", false, 0, false},
                                           EntryCase{"ThirtyMegaHertzIsTheLimit", "30M", false, 0, false},
                                           EntryCase{"ThirtyWithEnterIsAllowed", "30\r", false, 30, false},
                                           EntryCase{"SecondPointEndsTheNumber", "9.5.1M", false, 9.5, true},
                                           EntryCase{"LonePointReadsAsZero", ".M", false, 0, false},
                                           EntryCase{"PointFirstReadsAsFraction", ".5M", false, 0.5, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// There are eight positions on the display: after 1 to 8 the ninth digit replaces the 8, giving
// 12345679, while the text kept for tuning still has all nine.
TEST_F(Keys, DigitsFillThePositionsAndANinthOverwritesTheLast) {
    Type("1");
    EXPECT_TRUE(keys.EntryMode());
    EXPECT_EQ(view.Digits(), "1_______");
    EXPECT_TRUE(view.entryFocused);
    Type("23456789");
    EXPECT_EQ(view.Digits(), "12345679");
    EXPECT_TRUE(Tunings().isEmpty());
    // The entry keeps every digit typed: 123456.789 MHz is refused, not 12345.679.
    Type("K");
    EXPECT_TRUE(Tunings().isEmpty());
    EXPECT_TRUE(view.refusal.contains(u"123456789")) << view.refusal.toStdString();
}

TEST_F(Keys, BackspaceTakesBackTheLastDigit) {
    keys.CharacterKey(8);  // no entry: nothing
    EXPECT_EQ(view.Digits(), "????????");
    // A point typed first shows a 0 with its decimal point lit, and one backspace has to take away
    // both.
    Type(".");
    EXPECT_EQ(view.Digits(), "0_______");
    EXPECT_TRUE(view.point[0]);
    keys.CharacterKey(8);
    EXPECT_EQ(view.Digits(), "________");
    EXPECT_FALSE(view.point[0]);
    keys.CharacterKey(8);  // at position 0: nothing more
    EXPECT_EQ(view.Digits(), "________");
    // The point went with its digit: the next digits start the entry again.
    Type("50");
    EXPECT_EQ(view.Digits(), "50______");
    Type("K");
    EXPECT_DOUBLE_EQ(radio.State().CurFreqMHz, 0.05);

    // 12, a backspace and 5 make 15, so K tunes to 15 kHz. The 5K that follows leaves the receiver
    // there: 5 kHz is not tuned.
    Type("12");
    keys.CharacterKey(8);
    EXPECT_EQ(view.Digits(), "1_______");
    Type("5");
    EXPECT_EQ(view.Digits(), "15______");
    Type("K");
    Type("5K");
    EXPECT_DOUBLE_EQ(radio.State().CurFreqMHz, 0.015);
}

// Escape sends the standing frequency once more while putting the digits back, so exactly one
// tuning command is expected although nothing changed.
TEST_F(Keys, EscapeAbandonsTheEntryAndShowsTheFrequencyAgain) {
    Type("95");
    keys.CharacterKey(27);
    EXPECT_FALSE(keys.EntryMode());
    EXPECT_FALSE(view.entryFocused);
    EXPECT_DOUBLE_EQ(radio.State().CurFreqMHz, 7.1);
    EXPECT_EQ(Tunings(), QStringList({PlainTuning(7.1)}));
    // An Enter now finds the entry box empty and does nothing.
    keys.CharacterKey(13);
    EXPECT_TRUE(Tunings().isEmpty());
    // The abandoned digits are gone: a new entry is what is typed now.
    Type("9K");
    // Had the 95 survived, this would read as 959 kHz and not 9.
    EXPECT_DOUBLE_EQ(radio.State().CurFreqMHz, 0.009);
}

// With a 5 kHz step, + gives 7.105, two minuses 7.095, and = counts as + and returns to 7.100.
// Inside an entry, or while another field has the keyboard, the same keys change nothing.
TEST_F(Keys, PlusAndMinusStepOutsideAnEntryOnly) {
    radio.SetStep(5000);
    port.TakeWritten();
    Type("+");
    EXPECT_EQ(radio.State().FreqDigits, "07105000");
    Type("--");
    EXPECT_EQ(radio.State().FreqDigits, "07095000");
    Type("=");
    EXPECT_EQ(radio.State().FreqDigits, "07100000");
    Type("9+");
    EXPECT_EQ(radio.State().FreqDigits, "07100000");
    EXPECT_TRUE(keys.EntryMode());
    keys.CharacterKey(27);
    typing.Take(&field);
    Type("+5.");
    EXPECT_EQ(radio.State().FreqDigits, "07100000");
    EXPECT_FALSE(keys.EntryMode());
}

// Fields of several windows may have the keyboard at once (the scheduler open while the keypad's
// box is used): the keys come back to the panel only when the last lets go, or goes.
TEST_F(Keys, TheKeysComeBackOnlyWhenTheLastFieldLetsGoOrGoes) {
    auto box = std::make_unique<QObject>();
    typing.Take(&field);
    typing.Take(box.get());
    typing.Take(&field);  // told twice, left once
    // One Leave is enough for a field that claimed twice, but the box still holds its claim, so
    // the panel stays deaf.
    typing.Leave(&field);
    Type("5");
    keys.StepsKey(1);
    EXPECT_FALSE(keys.EntryMode());
    EXPECT_TRUE(Tunings().isEmpty());

    // Destroying the box must drop its claim by itself; otherwise the panel would never get the
    // keys back.
    box.reset();  // a box that went without saying so
    keys.StepsKey(1);
    EXPECT_EQ(Tunings(), QStringList{PlainTuning(7.1001)});
}

TEST_F(Keys, SpaceAndDigitsStopSweeps) {
    // A precondition: if the stored string already matched, the check that the space bar stores
    // the frequency would prove nothing.
    ASSERT_NE(radio.State().VfoStrings[0], radio.BuildVfoString()) << "the tune to 7.1 was not stored";
    // With no sweep running, the space bar stores the current frequency and sends nothing to the
    // receiver.
    Type(" ");
    EXPECT_TRUE(port.TakeWritten().isEmpty());
    EXPECT_EQ(radio.State().VfoStrings[0], radio.BuildVfoString());

    controls.KnobSweepPressed(1);
    Type(" ");
    EXPECT_FALSE(controls.KnobSweeping());
    controls.SweepPressed(2, Qt::LeftButton);
    Type(" ");
    EXPECT_FALSE(controls.ButtonSweeping());
    EXPECT_FALSE(repeat.RepeatTimer().isActive());

    controls.SweepPressed(0, Qt::LeftButton);
    Type("7");
    EXPECT_FALSE(controls.ButtonSweeping());
    EXPECT_FALSE(controls.SweepActive());
    // Started in the middle of an entry: the 1 ends this sweep and still joins the 7 typed before
    // it, so K reads 71 kHz.
    controls.KnobSweepPressed(0);
    Type("1");
    EXPECT_FALSE(controls.KnobSweeping());
    Type("K");
    EXPECT_DOUBLE_EQ(radio.State().CurFreqMHz, 0.071);
}

TEST_F(Keys, KeysAreIgnoredWhileTheWindowIsHiddenAndKeepTheListOutOfThem) {
    Type("5");
    // The memory list is disabled before the key is handled and enabled after it, so the list does
    // not act on the key as well.
    EXPECT_EQ(view.memList, QList<bool>({false, true}));
    keys.CharacterKey(27);
    view.visible = false;
    view.memList.clear();
    Type("9");
    EXPECT_FALSE(keys.EntryMode());
    EXPECT_TRUE(view.memList.isEmpty());
    view.visible = true;
    // An open label editor also keeps the keys for itself, and the list is left untouched.
    view.labelEditor = true;
    Type("x");
    EXPECT_TRUE(view.memList.isEmpty());
}

TEST_F(Keys, FunctionKeysRecallTheCurrentBankAndChangeBanks) {
    int adjusted = 0;
    keys.AdjForKHZ = [&] { ++adjusted; };
    ctx.cfg.BankNumber = 2;
    // The slot is bank * 8 + key: 2 * 8 + 3 = 19.
    ctx.buttons[19].VfoString = "9.58,AM,4800,2,100,0,0,0";
    EXPECT_TRUE(keys.FunctionKey(3));
    EXPECT_EQ(view.memoryButton, 3);
    EXPECT_DOUBLE_EQ(radio.State().CurFreqMHz, 9.58);
    EXPECT_TRUE(keys.FunctionKey(4));  // an empty slot: marked, nothing applied
    EXPECT_EQ(view.memoryButton, 4);
    EXPECT_DOUBLE_EQ(radio.State().CurFreqMHz, 9.58);

    // F9 goes back a bank and F10 forward, and both wrap round: 0 to 7, then 7 to 0. AdjForKHZ is
    // called once for each change.
    ctx.cfg.BankNumber = 0;
    EXPECT_TRUE(keys.FunctionKey(9));
    EXPECT_EQ(ctx.cfg.BankNumber, 7);
    EXPECT_TRUE(keys.FunctionKey(10));
    EXPECT_EQ(ctx.cfg.BankNumber, 0);
    EXPECT_EQ(adjusted, 2);

    bool miniUp = true;
    keys.MiniStandsIn = [&miniUp] { return miniUp; };
    // While the mini window stands in, F10 is still reported as handled but the bank stays put.
    // F11 is not one of the handled keys and returns false.
    EXPECT_TRUE(keys.FunctionKey(10));
    EXPECT_EQ(ctx.cfg.BankNumber, 0);
    EXPECT_FALSE(keys.FunctionKey(11));
    // A bank out of range in the settings cannot reach outside the 64 slots.
    miniUp = false;
    ctx.cfg.BankNumber = 12;
    EXPECT_TRUE(keys.FunctionKey(8));
}

// The handlers work on control codes, 8 for Backspace, 13 for Enter and 27 for Escape, with 0 for
// a key that is no character; 0 likewise means that a key is not a function key.
TEST(KeyTranslation, QtKeysBecomeTheCodesTheHandlersRead) {
    EXPECT_EQ(TuningKeyboard::CharacterCodeFor(Qt::Key_Backspace, "\b"), 8);
    EXPECT_EQ(TuningKeyboard::CharacterCodeFor(Qt::Key_Enter, "\r"), 13);
    EXPECT_EQ(TuningKeyboard::CharacterCodeFor(Qt::Key_Escape, "\x1b"), 27);
    EXPECT_EQ(TuningKeyboard::CharacterCodeFor(Qt::Key_K, "k"), 'k');
    EXPECT_EQ(TuningKeyboard::CharacterCodeFor(Qt::Key_Shift, ""), 0);
    EXPECT_EQ(TuningKeyboard::FunctionKeyNumber(Qt::Key_F1), 1);
    EXPECT_EQ(TuningKeyboard::FunctionKeyNumber(Qt::Key_F10), 10);
    EXPECT_EQ(TuningKeyboard::FunctionKeyNumber(Qt::Key_A), 0);
}

// The limits are kept in MHz and converted for the message: 0.005 becomes 5 kHz. The value is
// shown as the entry reads it, so 30.5.1 appears as 30.5 and a lone point as 0.
TEST(OutOfRange, SaysTheValueAndTheRangeInTheUnitTyped) {
    SettingsFields cfg;
    cfg.MinFreq = 0.005;
    cfg.MaxFreq = 30;
    EXPECT_EQ(OutOfRangeText("35", false, cfg), "35 MHz is out of range (0.005 to 30 MHz)");
    EXPECT_EQ(OutOfRangeText("45000", true, cfg), "45000 kHz is out of range (5 to 30000 kHz)");
    EXPECT_EQ(OutOfRangeText("30.5.1", false, cfg), "30.5 MHz is out of range (0.005 to 30 MHz)");
    EXPECT_EQ(OutOfRangeText(".", true, cfg), "0 kHz is out of range (5 to 30000 kHz)");
}

TEST_F(Keys, ArrowAndPageKeysStepAndDoNothingDuringAnEntry) {
    EXPECT_EQ(TuningKeyboard::StepsForKey(Qt::Key_Up), 1);
    EXPECT_EQ(TuningKeyboard::StepsForKey(Qt::Key_PageDown), -TuningKeyboard::kPageSteps);
    EXPECT_EQ(TuningKeyboard::StepsForKey(Qt::Key_Left), 0);
    // A page is ten steps, so at 100 Hz a step Page Up moves 1 kHz, from 7.1 to 7.101.
    keys.StepsKey(TuningKeyboard::StepsForKey(Qt::Key_PageUp));
    EXPECT_EQ(radio.State().FreqDigits, "07101000");
    keys.StepsKey(-1);
    EXPECT_EQ(Tunings(), QStringList({PlainTuning(7.101), PlainTuning(7.1009)}));
    EXPECT_TRUE(radio.State().VfoStrings[0].startsWith(u"7.1009,"));
    Type("9");
    keys.StepsKey(1);
    EXPECT_TRUE(Tunings().isEmpty());
    keys.CharacterKey(27);
    // Drops the command that Escape sent when it showed the frequency again, so the last check
    // sees only what StepsKey does.
    Tunings();
    typing.Take(&field);
    keys.StepsKey(1);
    EXPECT_TRUE(Tunings().isEmpty());
}

}  // namespace
