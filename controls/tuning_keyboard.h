#pragma once
// The main window's keyboard: + and - steps, a frequency typed on the digit display and ended
// with K, M or Enter, Esc to abandon it, Space and digits to stop sweeps, F1-F8 for the memory
// buttons of the current bank and F9/F10 to change bank. The window hands every key to it
// before its controls see the key.
//
// The entry box that collects the typed keys is part of this machine (its text and whether it
// holds the focus); the window needs no real text box for it.

#include "controls/keyboard_claims.h"
#include "core/radio.h"
#include "controls/tuning_controls.h"
#include "controls/tuning_view.h"
#include "memories/button_memories.h"

#include <QString>
#include <functional>
#include <optional>

// A frequency typed into an entry box, read in the display's unit (kHz when KHZ is on): its
// value in MHz, or nothing when it is not in MinFreq < f <= MaxFreq and must not be tuned.
std::optional<double> TypedFrequencyMHz(const QString& text, const SettingsFields& cfg);
// Why a typed frequency was not tuned, in the unit it was typed in: "35 MHz is out of range
// (0.005 to 30 MHz)".
QString OutOfRangeText(const QString& text, bool khz, const SettingsFields& cfg);

class TuningKeyboard {
public:
    // The compact window has a keyboard of its own on its own digits: its + and - and Esc also
    // add to the history, + and - are not held back by typing elsewhere, and it has no sweeps
    // to stop nor memory keys. While a text field of another window has the keyboard (typing),
    // the keys that would start or step an entry stay out of it. It keeps the memory bank in the
    // settings and recalls the memory buttons.
    TuningKeyboard(Radio& radio, SettingsFields& settings, const ButtonMemories& buttons, TuningControls& controls,
                   const KeyboardClaims& typing, bool onMini = false);
    void SetView(TuningView* view) { view_ = view ? view : &nullView_; }

    // Applies the display format to the digits and the memory-button captions after a bank
    // change (the main window's AdjForKHZ).
    std::function<void()> AdjForKHZ;
    // Whether the Mini window stands in for the panel: the memory and bank keys are the
    // panel's, and wait for it (unset: never).
    std::function<bool()> MiniStandsIn;

    // A character key: the window's own handling, then the entry box's when it has the focus
    // (Enter there ends an entry). Codes as ASCII: 8 Backspace, 13 Enter, 27 Esc, 32 Space.
    void CharacterKey(int code);
    // A key-down of a function key, 1 for F1 ... 12 for F12. True when the key was consumed.
    bool FunctionKey(int number);

    // Translations of Qt key events: the character code for CharacterKey (0 for keys that
    // give none) and the function-key number (0 for other keys).
    static int CharacterCodeFor(int qtKey, const QString& text);
    static int FunctionKeyNumber(int qtKey);
    // Up/Down step by the step size, PageUp/PageDown by ten steps: the signed number of steps
    // of a Qt key, 0 for other keys.
    static int StepsForKey(int qtKey);
    static constexpr int kPageSteps = 10;

    // Up, Down, PageUp or PageDown on the window (the window hands them over only while no
    // list or box has the focus): nothing during an entry or while typing elsewhere.
    void StepsKey(int steps);

    // A frequency is being typed on the digits: the keys are the entry's until it ends.
    bool EntryMode() const { return entryMode_; }
    const QString& FreqEntryText() const { return freqEntryText_; }

private:
    void WindowKey(int code);
    void FreqEntryKey(int code);
    void EnterInFreqEntry();
    void Escape();
    void Space();
    void StepKey(int32_t amountHz);
    void Point();
    void Digit(int code);
    void Commit(double divisor);
    // An entry out of range: a beep, the reason, and the digits back on the frequency, which
    // stays tuned as it is (nothing is sent).
    void Refuse(const QString& text, bool khz);
    void StartEntry();
    void ShowFormatPoint();
    void FocusWindow();
    void FocusEntry();
    bool OnMini() const { return onMini_; }

    Radio& radio_;
    SettingsFields& cfg_;
    const ButtonMemories& buttons_;
    TuningControls& controls_;
    const KeyboardClaims& typing_;
    TuningView nullView_;
    TuningView* view_ = &nullView_;
    bool onMini_;

    bool entryMode_ = false;
    QString entryText_;
    int entryPos_ = 0;
    bool entryDecimal_ = false;
    QString freqEntryText_;
    bool freqEntryFocused_ = false;
};
