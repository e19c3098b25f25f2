#pragma once
// What the tuning controls, the keyboard entry, the passband picture, the slide rule and the
// VFO/offset handlers show or ask of the main window. The main window implements it; every
// method has a do-nothing default so that tests override only what they look at.

#include <QString>
#include <array>

class TuningView {
public:
    virtual ~TuningView() = default;

    // The window
    virtual bool MainWindowVisible() const { return true; }
    virtual bool ButtonLabelEditorVisible() const { return false; }  // frame "Button Alpha Tags"
    virtual void SetMemListEnabled(bool) {}
    virtual void FocusMainWindow() {}
    virtual void FocusFreqEntry() {}
    virtual void Beep() {}
    // Says for a moment why a typed frequency was not tuned.
    virtual void ShowRefusal(const QString&) {}

    // The large digits while a frequency is typed
    virtual void ShowLedPlaceholder(int) {}  // visible, segment mask 2
    virtual void ShowLedDigit(int, int) {}   // index, digit 0..9
    virtual void ShowLedDecimal(int, bool) {}

    // The tuning knob's drawn position (tuning never reads it back)
    virtual void ShowKnobPosition(double) {}
    // A wake of the held or sweeping knob is over: what it changed (the knob, the digits, the
    // scale) and whatever else waits to be painted goes to the screen now, in one paint.
    virtual void PresentKnobFrame() {}

    // Memory buttons: n (1..8) red, the others black; 0 = all black
    virtual void MarkMemoryButton(int) {}

    // VFO button caption, "A" or "B"
    virtual void ShowVfoCaption(const QString&) {}

    // Data modes: the "Data" button's colour (light yellow while a mode is active, else grey),
    // the panel, the option shown selected (-1 none; showing it must not act as a click) and
    // the red offset label ("" when there is no offset).
    virtual void ShowDataButtonActive(bool) {}
    virtual void ShowDataModes(bool) {}
    virtual void ShowDataOption(int) {}
    virtual void ShowOffsetLabel(const QString&) {}

    // "Frequency OffSets": item 1..3 checked (0 none) and the three captions
    virtual void ShowOffsetMenu(int, const std::array<QString, 3>&) {}

    // Passband picture: redraw centred at x (twips) printing shiftHz x PBTSign; the
    // second call prints the value text once more a little lower (after a double-click).
    virtual void DrawPassband(double, int) {}
    virtual void ReprintPassbandValue() {}

    // "Snap in Slide Rule Tune": "Yes" checked when true, "No" otherwise
    virtual void ShowSnapChecks(bool) {}
};
