#pragma once
// What the quick memories do on the main window: the memory buttons and their bank frame, the
// tag editor, the "History" menu, the "DB" button and the clipboard hand-off with the frequency
// database. It fills Radio's history and database seams and the heartbeat's clipboard step,
// so every path that tunes (keyboard, buttons, the database) enters the same history and
// reaches the same clipboard.

#include "core/main_timer.h"
#include "core/radio.h"
#include "platform/clipboard_exchange.h"
#include "platform/operator_dialogs.h"
#include "ui/services.h"

#include <QObject>
#include <array>
#include <functional>

class ButtonRow;
class CorlanMenus;
class DataFileSaves;
class FrameGroup;
class MemoryPanel;
class ToolTips;
class PanelButton;
class QAction;
class QLineEdit;
class QMenu;

class MemoryWiring : public QObject {
    Q_OBJECT
public:
    // "DB" goes into the button row, the menu entries into "Options" and after it; adjForKhz
    // shows the bank's captions again after a change.
    MemoryWiring(const Services& services, MainTimer& mainTimer, MemoryPanel& memory, ButtonRow& buttons,
                 CorlanMenus& menus, DataFileSaves& saves, std::function<void()> adjForKhz);
    // The name a history entry gets for its frequency (MHz); unset: an entry on that frequency.
    std::function<QString(double)> stationName;
    // Whether a sweep runs, whose passing frequencies never enter the history; unset: none.
    std::function<bool()> sweepActive;
    ~MemoryWiring() override;

    // Load steps, each called where the window's start-up sequence has it.
    void HideTagEditor();
    void EmptyClipboard();
    void EmptyHistory();
    void ShowHistoryChecks();

    // Memory buttons 1..8 of the current bank.
    void RecallButtonClicked(int button);
    void StoreButtonPressed(int button);
    void BankFramePressed(bool leftButton);
    void OpenTagEditor();   // "E"
    void CloseTagEditor();  // Enter or a double-click in the tag box, a double-click on its frame
    void ClearCurrentBank();
    void ClearAllBanks();  // asks first

    // History menu.
    void AddCurrent();
    void ClearAll();
    void ToggleAutoHistory();
    void ToggleAllowDupes();
    void ToggleSyncWithDB();
    void RecallHistory(int item);

    // The heartbeat's clipboard step (also the Mini window's, once it polls).
    void PollClipboard();

    PanelButton* ToDB() const { return toDB_; }         // "DB": the frequency to the database
    FrameGroup* TagFrame() const { return tagFrame_; }  // "Button Alpha Tags"
    QLineEdit* BLText(int i) const { return blText_.at(i); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ClearAllBanksNow();
    void WireButtons();
    void BuildTagEditor();
    void BuildMenus();
    void StorToFifo(const QString& vfoString);
    void SendToDatabase(double freqMHz);
    void SyncToDatabase(double freqMHz);
    void ShowHistoryCaptions();
    void MarkButton(int button);

    QWidget& window_;
    MemoryPanel& memory_;
    ButtonRow& buttons_;
    CorlanMenus& menus_;
    DataFileSaves& saves_;
    ToolTips& tips_;
    std::function<void()> adjForKhz_;
    Radio& radio_;
    SettingsFields& cfg_;
    KeyboardClaims& typing_;
    const ProgramSelection& selection_;
    const ReceiverState& rx_;
    FrequencyList& freqList_;
    ButtonMemories& memories_;
    History& history_;
    DatabaseSync& dbSync_;
    int& selectedButton_;
    MainTimer& mainTimer_;
    OperatorDialogs& dialogs_;
    ClipboardExchange exchange_;

    QMenu* historyMenu_ = nullptr;
    std::array<QAction*, 5> fifoOps_{};
    std::array<QAction*, 8> putFifo_{};
    QAction* clearAllBanks_ = nullptr;
    QAction* clearBank_ = nullptr;
    PanelButton* toDB_ = nullptr;
    FrameGroup* tagFrame_ = nullptr;
    std::array<QLineEdit*, 2> blText_{};
};
