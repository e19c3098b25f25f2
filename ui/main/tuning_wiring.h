#pragma once
// What the main window's tuning controls do: the "Tune" frame, the keyboard, the passband
// picture, the slide rule, the VFO toggle and menu, the data modes and the calibration-offset
// menu. It connects the window's widgets to the tuning handlers and shows for them what they
// show (TuningView); the window only builds the widgets and calls the load and activation
// steps below in their places.

#include "controls/passband.h"
#include "core/radio.h"
#include "controls/slide_rule.h"
#include "controls/tuning_controls.h"
#include "controls/tuning_keyboard.h"
#include "controls/tuning_view.h"
#include "controls/vfo_offsets.h"
#include "platform/operator_dialogs.h"
#include "ui/services.h"

#include <QObject>
#include <QPointer>
#include <array>
#include <functional>

class CorlanMenus;
class DataModesPanel;
class DisplayPanel;
class LowerButtons;
class MemoryPanel;
class NoticeLabel;
class PanelButton;
class PassbandPicture;
class PressHoldRepeat;
class SlideRulePanel;
class ToolTips;
class TuningPanel;
class QAction;
class QMenu;

class TuningWiring : public QObject, public TuningView {
    Q_OBJECT
public:
    // The main window's regions the controls sit in and show on.
    struct Panels {
        DisplayPanel& display;
        TuningPanel& tuning;
        PassbandPicture* passband;
        SlideRulePanel& slide;
        LowerButtons& lower;
        PanelButton* data;  // "Data"
        DataModesPanel& dataModes;
        MemoryPanel& memory;
        CorlanMenus& menus;
    };
    // adjForKhz applies a changed display format to the main window.
    TuningWiring(const Services& services, const Panels& panels, PressHoldRepeat& repeat,
                 std::function<void()> adjForKhz);
    ~TuningWiring() override;

    // Load steps, each called where the window's start-up sequence has it.
    void LoadGeometry();    // centres of the pictures, the passband colours
    void HideDataModes();   // also every activation, and a mode change away from USB
    void LoadSpeed();       // the slider and the knob's divisor from "VarSpeeds"
    void LoadKnob();        // the knob's start position
    void LoadOffsetMenu();  // "Auto", which retunes once
    void LoadSnapChecks();
    void Activated();

    // What the receiver procedures show on the window.
    void UpdateScale();
    void ShowDataOffset(const QString& text);

    TuningControls& Controls() { return controls_; }
    TuningKeyboard& Keyboard() { return keyboard_; }
    PassbandShift& Passband() { return passband_; }
    SlideRuleTuning& Slide() { return slide_; }
    VfoOffsets& Vfo() { return vfo_; }
    QMenu* VfoMenu() const { return vfoMenu_; }
    QAction* SwapVfoItem(int i) const { return swapVfo_.at(i); }  // 0..2
    QAction* OffsetItem(int i) const { return ofsx_.at(i); }      // the offset menu's items 1..3
    QAction* SnapItem(int i) const { return doSnap_.at(i); }      // 0 "No", 1 "Yes"

    // TuningView
    bool MainWindowVisible() const override;
    void FocusMainWindow() override;
    void FocusFreqEntry() override;
    void Beep() override { dialogs_.Beep(); }
    void ShowRefusal(const QString& why) override;
    NoticeLabel* Notice() const { return notice_; }
    void ShowLedPlaceholder(int i) override;
    void ShowLedDigit(int i, int digit) override;
    void ShowLedDecimal(int i, bool on) override;
    void ShowKnobPosition(double position) override;
    void PresentKnobFrame() override;
    void MarkMemoryButton(int n) override;
    void ShowVfoCaption(const QString& caption) override;
    void ShowDataButtonActive(bool active) override;
    void ShowDataModes(bool shown) override;
    void ShowDataOption(int i) override;
    void ShowOffsetLabel(const QString& text) override;
    void ShowOffsetMenu(int checked, const std::array<QString, 3>& captions) override;
    void DrawPassband(double x, int shiftHz) override;
    void ReprintPassbandValue() override;
    void ShowSnapChecks(bool snap) override;

protected:
    // Keys aimed at the main window or any of its controls come here first; so does the
    // double-click on the offset label.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void WireTuneFrame();
    void WirePictures();
    void WireVfoAndData();
    void BuildMenus();
    bool KeyPressed(QObject* watched, QEvent* event);
    // The key goes to a list, a text box, a spin box, a combo box or a level knob of the window
    // (the one with the keyboard): the arrow and page keys are its own.
    bool IsBox(const QObject* target) const;
    // Space, Enter or Return on a focused button press the button, unless a sweep or an entry
    // claims the key.
    bool PressesButton(const QObject* target, int qtKey) const;
    void ShowFreqEntry();

    QWidget& w_;  // the main window
    Panels panels_;
    ToolTips& tips_;
    std::function<void()> adjForKhz_;
    Radio& radio_;
    SettingsFields& cfg_;
    const KeyboardClaims& typing_;
    const ReceiverState& rx_;
    OperatorDialogs& dialogs_;
    TuningControls controls_;
    TuningKeyboard keyboard_;
    PassbandShift passband_;
    SlideRuleTuning slide_;
    VfoOffsets vfo_;

    QMenu* vfoMenu_ = nullptr;
    std::array<QAction*, 3> swapVfo_{};
    std::array<QAction*, 4> ofsx_{};
    std::array<QAction*, 2> doSnap_{};
    NoticeLabel* notice_ = nullptr;

    // A key a control ignored travels on to its parents and passes the filter again there; it
    // must be handled once. The event's address alone cannot tell it apart from the next key
    // (a new event may reuse the address), so its time is compared too, and the memory is
    // dropped once the event loop runs again, by which time that key's travel is over.
    const QEvent* lastKey_ = nullptr;
    quint64 lastKeyTime_ = 0;
    QPointer<QObject> lastKeyTarget_;
};
