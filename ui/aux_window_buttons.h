#pragma once
// The main window's buttons for its small windows: "Pad" opens the keypad, "Band" the band
// selector, and "Mini" trades the main window for the compact strip. The strip takes over
// from the main window's heartbeat while it is up and hands everything back on return.

#include "core/clock.h"
#include "core/main_timer.h"
#include "ui/services.h"

#include <QObject>

class FilterStepPanel;
class Mini;
class PanelButton;
class TuningWiring;

class AuxWindowButtons : public QObject {
    Q_OBJECT
public:
    static constexpr const char* kKeypad = "FrmKeypad";
    static constexpr const char* kBand = "FrmBand";
    static constexpr const char* kMini = "Mini";
    static constexpr const char* kMiniTip = " Display Mini Screen ";

    // The three windows and their buttons are rows of the window table.
    AuxWindowButtons(const Services& services, MainTimer& mainTimer, TuningWiring& wiring, FilterStepPanel& filterStep);

    PanelButton* CmdKeyPad() const;
    PanelButton* CmdBand() const;
    PanelButton* MiniScreen() const;

    // Each opens its window only when it is not up yet; a click on an open one does nothing.
    void ShowKeypad();
    void ShowBandSelector();
    // The main window hidden and its heartbeat stopped, the strip shown in its place.
    void SwitchToMini();
    // The strip, while it is up.
    Mini* MiniWindow() const;
    // The strip has handed back: the main window returns.
    void ReturnedFromMini();
    // From the switch until the strip has handed back: the strip stands in for the main
    // window, which is hidden, and what is the panel's alone (its step, its keys) waits.
    bool MiniStandsIn() const { return miniStandsIn_; }

private:
    Services services_;
    MainTimer& mainTimer_;
    TuningWiring& wiring_;
    FilterStepPanel& filterStep_;
    bool miniStandsIn_ = false;
};
