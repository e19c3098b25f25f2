#pragma once
// The main window: the receiver's front panel. It is built from region panels, each with its
// own handlers; the window itself holds the load and activation sequences, the display colours
// and format, the menus, and what the heartbeat shows on it. The panels follow the receiver's
// notifier themselves.

#include "core/main_timer.h"
#include "controls/press_hold_repeat.h"
#include "core/radio.h"
#include "platform/operator_dialogs.h"
#include "ui/main/digit_tuner.h"
#include "ui/services.h"

#include <QMainWindow>
#include <functional>
#include <memory>

class AudioPanel;
class AuxWindowButtons;
class ButtonRow;
class CorlanMenus;
class DataFileSaves;
class DataModesPanel;
class DisplayPanel;
class FilterStepPanel;
class FrequencyFileMenu;
class FrequencyListPanel;
class LinkStatus;
class StationHere;
class LowerButtons;
class MemoryPanel;
class MemoryWiring;
class ModeAgcPanel;
class OptionsMenus;
class PanelButton;
class SecondaryWindows;
class SkedWiring;
class PassbandPicture;
class SlideRule;
class SlideRulePanel;
class ToolTips;
class TuningPanel;
class TuningWiring;

class Corlan : public QMainWindow, public MainTimerHost {
    Q_OBJECT
public:
    // The clock orders the schedule at load; without one the system clock serves.
    Corlan(const SharedStores& stores, Radio& radio, MainTimer& mainTimer, OperatorDialogs& dialogs,
           const Clock* clock = nullptr, QWidget* parent = nullptr);
    ~Corlan() override;

    // The start-up sequence. The link start waits on the one-second clock, so the load ends
    // later, on the event loop: then `done` runs and loaded() is emitted.
    void Load(std::function<void()> done = {});

    // which 0: the display's back colour; 1: its digit and text colour. Colours are 0x00BBGGRR.
    void ApplyDisplayColors(int which, quint32 colour);
    // Applies the kHz/MHz format: decimal points and the memory-button captions of the bank.
    void AdjForKHZ();
    // Gives the window's position back to "FormTop"/"FormLeft" (twips).
    void StorePosition();
    double TwipsPerPixelX() const;
    double TwipsPerPixelY() const;

    // Runs the shutdown; set by the application. Called by "Exit" and by closing the window.
    std::function<void()> onExit;
    // The program shows its window once the load has filled the displays (tests show it themselves).
    bool showWhenLoaded = false;

    // The regions, for the features that add to them and for tests.
    ModeAgcPanel& ModeAgc() const { return *modeAgc_; }
    FilterStepPanel& FilterStep() const { return *filterStep_; }
    DisplayPanel& Display() const { return *display_; }
    AudioPanel& Audio() const { return *audio_; }
    TuningPanel& Tuning() const { return *tuning_; }
    MemoryPanel& Memory() const { return *memory_; }
    ButtonRow& Buttons() const { return *buttonRow_; }
    LowerButtons& Lower() const { return *lower_; }
    PassbandPicture* PBSPic() const { return pbsPic_; }
    SlideRulePanel& SlidePanel() const { return *slidePanel_; }
    SlideRule* PicSlide() const;
    PanelButton* DataButton() const { return dataButton_; }  // "Data": opens the data modes
    DataModesPanel& DataModes() const { return *dataModes_; }
    TuningWiring& Wiring() const { return *wiring_; }
    // The memory buttons, the history and the database hand-off.
    MemoryWiring& Memories() const { return *memories_; }
    FrequencyListPanel& FreqList() const { return *freqList_; }  // the frequency list area
    FrequencyFileMenu& FileMenu() const { return *fileMenu_; }   // "File"
    // The frequency file's part of the orderly end; `then` runs once it is done.
    void AskSaveOnExit(std::function<void()> then, bool unattended = false);
    // The file the question's answer left to write without asking (see FrequencyFileMenu).
    void SaveListAtExit(std::function<void()> then);
    SkedWiring& Sked() const { return *sked_; }  // scheduler and wave recorder
    // Buttons.Dat and Schedule.Dat written soon after they change.
    DataFileSaves& DataSaves() const { return *dataSaves_; }
    // "Receiver not connected" on the display while the link is down.
    LinkStatus& Link() const { return *linkStatus_; }
    // The line under the digits that names the station on the air there.
    StationHere& Station() const { return *stationHere_; }
    CorlanMenus& Menus() const { return *menus_; }
    // An item and a shortcut for each of the other windows.
    QMenu* WindowsMenu() const { return windowsMenu_; }
    ToolTips& Tips() const { return *tips_; }
    // The program is ending: the sweeps and repeats stop and the other windows close (a band
    // scope sweep or a scan ends there and puts the receiver back).
    void StopForExit();
    PressHoldRepeat& Repeat() { return repeat_; }
    // The program's other windows: each is a row of the window table, shown by name.
    SecondaryWindows& Windows() const { return *windows_; }
    // "Pad", "Band" and "Mini" with the windows they open.
    AuxWindowButtons& AuxButtons() const { return *auxButtons_; }
    // What the other windows and the features are handed in place of this window.
    const Services& Shared() const { return *services_; }
    OperatorDialogs& Dialogs() const { return dialogs_; }
    Radio& Receiver() const { return radio_; }

    // MainTimerHost
    bool WindowMinimized() const override { return isMinimized(); }
    void SetWindowTitle(const QString& title) override { setWindowTitle(title); }
    void ShowSkedLabel(const QString& text) override;

signals:
    void loaded();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildPanel();
    // The features that open windows, then every row of the window table.
    void RegisterWindows();
    void LoadAfterLink(const std::function<void()>& done);
    void Activated();
    void PlaceFromSettings();
    // The list named in "LastFileName", once, after the window's first picture.
    void LoadStartUpList();
    static constexpr int kStartUpListLatestMs = 1000;
    bool startUpListPending_ = false;

    SharedStores stores_;
    Radio& radio_;
    MainTimer& mainTimer_;
    OperatorDialogs& dialogs_;
    SystemClock systemClock_;
    const Clock& clock_;
    PressHoldRepeat repeat_;
    DigitTuner digitTuner_;
    KeyboardClaims typing_;
    ProgramSelection selection_;
    std::unique_ptr<Services> services_;

    ToolTips* tips_ = nullptr;
    ModeAgcPanel* modeAgc_ = nullptr;
    FilterStepPanel* filterStep_ = nullptr;
    DisplayPanel* display_ = nullptr;
    AudioPanel* audio_ = nullptr;
    TuningPanel* tuning_ = nullptr;
    MemoryPanel* memory_ = nullptr;
    ButtonRow* buttonRow_ = nullptr;
    LowerButtons* lower_ = nullptr;
    PassbandPicture* pbsPic_ = nullptr;
    SlideRulePanel* slidePanel_ = nullptr;
    PanelButton* dataButton_ = nullptr;
    DataModesPanel* dataModes_ = nullptr;
    CorlanMenus* menus_ = nullptr;
    QMenu* windowsMenu_ = nullptr;
    SecondaryWindows* windows_ = nullptr;
    AuxWindowButtons* auxButtons_ = nullptr;
    OptionsMenus* options_ = nullptr;
    TuningWiring* wiring_ = nullptr;
    MemoryWiring* memories_ = nullptr;
    FrequencyListPanel* freqList_ = nullptr;
    FrequencyFileMenu* fileMenu_ = nullptr;
    SkedWiring* sked_ = nullptr;
    DataFileSaves* dataSaves_ = nullptr;
    LinkStatus* linkStatus_ = nullptr;
    StationHere* stationHere_ = nullptr;
};
