#pragma once
// The "Enter Frequency" keypad: a frequency typed with the mouse or the keyboard in the
// display's unit, tuned when it is accepted.

#include "controls/keyboard_claims.h"
#include "controls/keypad_entry.h"
#include "core/receiver_state.h"

#include <QWidget>
#include <array>
#include <functional>

class PanelButton;
class NoticeLabel;
class QLabel;
class QLineEdit;
class ToolTips;

class FrmKeypad : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* kOnTopKey = "KeyPadOnTop";
    static constexpr const char* kTopKey = "KeyPadTop";
    static constexpr const char* kLeftKey = "KeyPadLeft";

    // tuneTo gets an accepted in-range frequency in MHz (tune, history, VFO string);
    // focusMain gives the main window the focus after the "Enter" key.
    FrmKeypad(SettingsFields& cfg, KeyboardClaims& typing, std::function<void(double)> tuneTo,
              std::function<void()> focusMain = {}, QWidget* parent = nullptr);

    // Keys 1..9, 10 "0", 11 ".", 12 "Enter", 13 "Clear".
    PanelButton* KeyPad(int index) const { return keys_.at(index - 1); }
    QLineEdit* FreqText() const { return freqText_; }
    QLabel* UnitLabel() const { return unit_; }
    // Why an entry was not tuned, for a moment.
    NoticeLabel* Notice() const { return notice_; }
    bool KeypadAccepted() const { return entry_.Accepted(); }
    // The unit label follows the display's unit, which may change while the pad is open.
    void ShowUnit();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void KeyClicked(int index);
    void Accept(bool fromEnterKey);
    void ShowEntry();

    SettingsFields& cfg_;
    KeyboardClaims& typing_;
    std::function<void(double)> tuneTo_;
    std::function<void()> focusMain_;
    KeypadEntry entry_;
    std::array<PanelButton*, 13> keys_{};
    QLineEdit* freqText_ = nullptr;
    QLabel* unit_ = nullptr;
    NoticeLabel* notice_ = nullptr;
    ToolTips* tips_ = nullptr;
};
