#pragma once
// The main window's buttons for its small windows: "Pad" opens the keypad, "Band" the band
// selector, and "Mini" trades the main window for the compact strip. The strip takes over
// from the main window's heartbeat while it is up and hands everything back on return.

#include "core/clock.h"
#include "core/main_timer.h"

#include <QObject>

class Corlan;
class Mini;
class PanelButton;

class AuxWindowButtons : public QObject {
    Q_OBJECT
public:
    static constexpr const char* kKeypad = "FrmKeypad";
    static constexpr const char* kBand = "FrmBand";
    static constexpr const char* kMini = "Mini";

    // Registers the three windows with the main window's owner of windows and puts the buttons
    // in their rows.
    AuxWindowButtons(Corlan& window, MainTimer& mainTimer, const Clock& clock);

    PanelButton* CmdKeyPad() const { return pad_; }
    PanelButton* CmdBand() const { return band_; }
    PanelButton* MiniScreen() const { return mini_; }

    // Each opens its window only when it is not up yet; a click on an open one does nothing.
    void ShowKeypad();
    void ShowBandSelector();
    // The main window hidden and its heartbeat stopped, the strip shown in its place.
    void SwitchToMini();
    // The strip, while it is up.
    Mini* MiniWindow() const;

private:
    void ReturnedFromMini();

    Corlan& w_;
    MainTimer& mainTimer_;
    const Clock& clock_;
    PanelButton* pad_ = nullptr;
    PanelButton* band_ = nullptr;
    PanelButton* mini_ = nullptr;
};
