/*
 * Collects the box's text key by key and has TypedFrequencyMHz read it on Accept; accepted_ then
 * makes the next digit or point clear the box first.
 */
#include "controls/keypad_entry.h"

#include "core/radio.h"
#include "controls/tuning_keyboard.h"

bool KeypadEntry::StartAfterAccepted() {
    if (!accepted_) return false;
    text_.clear();
    accepted_ = false;
    return true;
}

void KeypadEntry::Digit(int digit) {
    // Checked before StartAfterAccepted, so a number outside 0 to 9 leaves an accepted entry as it
    // is.
    if (digit < 0 || digit > 9) return;
    StartAfterAccepted();
    text_ += QChar(u'0' + digit);
}

void KeypadEntry::Point() {
    if (StartAfterAccepted()) return;
    text_ += u'.';
}

std::optional<double> KeypadEntry::Accept(const SettingsFields& cfg) {
    if (text_.isEmpty()) return std::nullopt;
    accepted_ = true;
    const auto f = TypedFrequencyMHz(text_, cfg);
    if (f) text_.clear();
    return f;
}

QString KeypadUnitText(bool khz) { return khz ? QStringLiteral("KHZ") : QStringLiteral("MHZ"); }

void TuneToKeypadEntry(Radio& radio, double freqMHz) { radio.TuneTo(freqMHz, {.history = true}); }
