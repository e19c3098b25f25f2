#pragma once
// What the receiver procedures show on a window. The main window implements it; every
// method has a do-nothing default so that tests and the compact window override only
// what they show.

#include <QString>
#include <array>
#include <cstdint>

// One display's eight digits after a refresh. A digit whose visibility is Keep keeps it;
// a Hidden digit also keeps its old value.
struct DigitRow {
    enum Visibility : int8_t { Keep, Shown, Hidden };
    std::array<int, 8> value{};
    std::array<Visibility, 8> visibility{};
};

class RadioView {
public:
    virtual ~RadioView() = default;
    virtual void ShowModeLabel(const QString&) {}
    virtual void MarkModeButton(int) {}  // 1..4 red, the rest black; 0 marks none
    virtual void ShowFilterFrameCaption(const QString&) {}
    virtual void ShowFilterButtons(const std::array<int16_t, 6>&, const std::array<bool, 6>&) {}
    virtual void ShowAgc(const QString&, int) {}  // label text and the button shown red (1..3)
    virtual void ShowStepLabel(const QString&) {}
    virtual void ShowStepRow(int) {}    // moves the step list's selection, no handler
    virtual void ShowFilterRow(int) {}  // moves the filter list's selection, no handler
    virtual void ShowFilterLabel(int) {}
    virtual void ShowDataOffset(const QString&) {}  // the offset label's text; "" = no data offset
    virtual void HideDataModes() {}
    virtual void ShowSquelchKnob(double) {}
    virtual void ShowLevelKnobs(double, double) {}  // speaker, line positions
    virtual void ShowMuted(bool) {}
    virtual void ShowNeedle(int, double) {}
    virtual void ShowSquelchOpen(bool) {}
    virtual void ShowDigits(const DigitRow&, const DigitRow*) {}  // own digits, other VFO (main only)
    virtual void ShowOtherVfoMode(const QString&) {}
    virtual void UpdateScale() {}
    virtual void ShowBandLabel(const QString&) {}
};
