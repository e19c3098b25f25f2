#pragma once
// The frequency keypad's entry: the text in its box, built from the keys or typed, and the
// frequency an accepted entry asks for. After an accepted entry the next digit or point starts
// a new one, so a refused entry stays readable until the operator goes on.

#include "settings/settings_fields.h"

#include <QString>
#include <optional>

class KeypadEntry {
public:
    // "0".."9" keys.
    void Digit(int digit);
    // The "." key: after an accepted entry it only empties the box.
    void Point();
    void Clear() { text_.clear(); }
    // Typing into the box itself.
    void SetText(const QString& text) { text_ = text; }

    // Enter (the key or typed). Nothing happens on an empty box. Otherwise the entry counts as
    // accepted; the frequency in MHz comes back when it is in range (the box is emptied then),
    // else nothing and the text stays.
    std::optional<double> Accept(const SettingsFields& cfg);

    const QString& Text() const { return text_; }
    bool Accepted() const { return accepted_; }  // KeypadAccepted

private:
    bool StartAfterAccepted();

    QString text_;
    bool accepted_ = false;
};

// What the unit label beside the keys reads.
QString KeypadUnitText(bool khz);

class Radio;
// Tunes to an accepted keypad entry and puts the state into the history.
void TuneToKeypadEntry(Radio& radio, double freqMHz);
