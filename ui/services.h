#pragma once
// What the program's windows and the main window's features work with, made once by the main
// window and handed to each of them in place of the main window itself: the stores each uses,
// the receiver (its state to read and its verbs), the operator's dialogs, the owner of the other
// windows, the clock and the tool tips. What only the main window has (a panel, a menu) is
// handed on its own to whoever needs it.

#include "controls/keyboard_claims.h"
#include "core/clock.h"
#include "core/main_timer.h"
#include "core/radio.h"
#include "database/mem_array.h"
#include "memories/button_memories.h"
#include "memories/database_messages.h"
#include "memories/history.h"
#include "scheduler/schedule.h"
#include "settings/program_stores.h"
#include "platform/operator_dialogs.h"
#include "ui/program_selection.h"

#include <QWidget>

class SecondaryWindows;
class ToolTips;

// The shared stores, each by name: whoever makes the windows owns them.
struct SharedStores {
    SettingsFields& settings;
    ButtonMemories& buttons;
    History& history;
    DatabaseSync& dbSync;
    ScheduleTable& schedule;
    ScheduleArming& arming;
    BandTable& bands;
    FrequencyList& freqList;
    int& selectedButton;
    // The program's UTC minute, as the heartbeat keeps it.
    const TimerState& utc;
    // The per-user folder that holds the data files, and a serial device named for this run.
    const QString& programFolder;
    const QString& portOverride;
};

// The program's stores as the windows share them, with the heartbeat's UTC minute.
inline SharedStores SharedOf(ProgramStores& s, const TimerState& utc) {
    return {s.cfg,   s.buttons,  s.history,        s.dbSync, s.schedule,      s.arming,
            s.bands, s.freqList, s.selectedButton, utc,      s.programFolder, s.portOverride};
}

class Services {
public:
    // The main window keeps the text fields of other windows that have the keyboard (typing), and
    // whether the program itself is moving a list's selection (only the main window and the
    // frequency list move one).
    Services(const SharedStores& stores, KeyboardClaims& typing, const ProgramSelection& selection, Radio& radio,
             OperatorDialogs& dialogs, SecondaryWindows& windows, const Clock& clock, ToolTips& tips,
             QWidget& mainWindow)
        : stores_(stores),
          typing_(typing),
          selection_(selection),
          radio_(radio),
          dialogs_(dialogs),
          windows_(windows),
          clock_(clock),
          tips_(tips),
          main_(mainWindow) {}

    SettingsFields& Settings() const { return stores_.settings; }
    ButtonMemories& Buttons() const { return stores_.buttons; }
    History& FreqHistory() const { return stores_.history; }
    DatabaseSync& DbSync() const { return stores_.dbSync; }
    ScheduleTable& Schedule() const { return stores_.schedule; }
    ScheduleArming& Arming() const { return stores_.arming; }
    // The schedule with what its rules read beside it.
    ScheduleBook Scheduling() const {
        return {stores_.schedule, stores_.arming, stores_.settings, stores_.programFolder};
    }
    BandTable& Bands() const { return stores_.bands; }
    FrequencyList& FreqList() const { return stores_.freqList; }
    int& SelectedButton() const { return stores_.selectedButton; }
    const TimerState& Timers() const { return stores_.utc; }
    KeyboardClaims& Typing() const { return typing_; }
    const ProgramSelection& Selection() const { return selection_; }
    const QString& ProgramFolder() const { return stores_.programFolder; }
    const QString& PortOverride() const { return stores_.portOverride; }

    Radio& Receiver() const { return radio_; }
    OperatorDialogs& Dialogs() const { return dialogs_; }
    SecondaryWindows& Windows() const { return windows_; }
    const Clock& Time() const { return clock_; }
    ToolTips& Tips() const { return tips_; }
    // The window messages open over and the others open beside; features of the main window
    // hang their objects from it, so they go with it.
    QWidget* MainWindow() const { return &main_; }

private:
    SharedStores stores_;
    KeyboardClaims& typing_;
    const ProgramSelection& selection_;
    Radio& radio_;
    OperatorDialogs& dialogs_;
    SecondaryWindows& windows_;
    const Clock& clock_;
    ToolTips& tips_;
    QWidget& main_;
};
