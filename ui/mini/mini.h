#pragma once
// The compact one-line window that stands in for the hidden main window: the frequency on
// eight digits, mode, filter, AGC and step with their stepping buttons, the level buttons and
// picture, its own mute, up/down tuning, keyboard entry and the database button. It has its
// own housekeeping timer (history, clipboard hand-off, clock) while the main timer is off, and
// keeps the signal poll going (the squelch, and noticing a receiver that stops answering).

#include "core/clock.h"
#include "controls/mini_controls.h"
#include "controls/press_hold_repeat.h"
#include "controls/tuning_controls.h"
#include "controls/tuning_keyboard.h"
#include "controls/tuning_view.h"
#include "ui/main/digit_tuner.h"

#include <QTimer>
#include <QWidget>
#include <array>
#include <functional>

class LevelBars;
class PanelButton;
class QLabel;
class SevenSegmentDigit;

class Mini : public QWidget, public TuningView {
    Q_OBJECT
public:
    static constexpr const char* kOnTopKey = "MiniOnTop";
    static constexpr const char* kTopKey = "MiniFormTop";
    static constexpr const char* kLeftKey = "MiniFormLeft";
    static constexpr int kHousekeepingMs = 900;

    // returnToMain runs after the strip has handed the state back and closed: the host shows
    // the main window again and restarts its timer. controls are the main window's (their
    // sweeps are stopped on the switch; the strip's keyboard uses them for nothing else).
    Mini(Radio& radio, SettingsFields& cfg, const ButtonMemories& buttons, TuningControls& controls,
         const KeyboardClaims& typing, const Clock& clock, std::function<void()> returnToMain,
         QWidget* parent = nullptr);
    ~Mini() override;

    // The band scope's button "BS" is shown only once there is a scope to open.
    void SetBandScope(std::function<void()> showBandScope);
    // The clipboard hand-off with the database program, run on each housekeeping tick
    // (unset: no hand-off). The database button's text goes to SetClipboardText.
    std::function<void()> ClipboardHandOff;
    std::function<void(const QString&)> SetClipboardText;

    // Activating the strip: the main timer's first-tick skip reset, the main mute released,
    // the digits and the level picture refreshed.
    void Activate();
    // CmdMini(0): back to the main window.
    void ReturnToMain();

    PanelButton* CmdMini(int index) const { return cmd_.at(index); }
    PanelButton* UpDn(int index) const { return upDn_.at(index); }
    PanelButton* ShowBS() const { return showBS_; }
    SevenSegmentDigit* LED(int index) const { return leds_.at(index); }
    QLabel* Label(int index) const { return labels_.at(index); }  // 1 mode, 2 filter, 3 AGC, 4 step
    // Over the four labels while the receiver is not connected or answers nothing.
    QLabel* LinkLabel() const { return linkLabel_; }
    QTimer& Housekeeping() { return housekeeping_; }
    MiniControls& Controls() { return mini_; }
    TuningKeyboard& Keyboard() { return keys_; }

    void RedrawLevels();
    // TuningView (the keyboard's entry on the strip's digits)
    void ShowLedPlaceholder(int index) override;
    void ShowLedDigit(int index, int digit) override;
    void ShowLedDecimal(int index, bool on) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildControls();
    void Load();
    void HousekeepingTick();
    void ShowFormatPoint();
    void ShowLinkStatus();
    // The digits and the four labels from the receiver state; they follow its notifier.
    void ShowDigits();
    void ShowLabels();
    void FollowRadio();
    double TwipsX(int px) const;
    double TwipsY(int px) const;

    Radio& radio_;
    SettingsFields& cfg_;
    const ReceiverState& rx_;
    const AudioState& audio_;
    const Clock& clock_;
    std::function<void()> returnToMain_;
    std::function<void()> showBandScope_;
    MiniControls mini_;
    PressHoldRepeat digitRepeat_;
    DigitTuner digits_;
    TuningKeyboard keys_;
    QTimer housekeeping_;
    int historyTicks_ = 0;
    bool returning_ = false;

    std::array<PanelButton*, 8> cmd_{};
    PanelButton* mute_ = nullptr;
    std::array<PanelButton*, 2> upDn_{};
    PanelButton* showBS_ = nullptr;
    LevelBars* picVol_ = nullptr;
    std::array<SevenSegmentDigit*, 8> leds_{};
    std::array<QLabel*, 5> labels_{};
    QLabel* linkLabel_ = nullptr;
};
