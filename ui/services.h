#pragma once
// What the program's windows and the main window's features work with, made once by the main
// window and handed to each of them in place of the main window itself: the state to read, the
// receiver, the operator's dialogs, the owner of the other windows, the clock and the tool tips.
// What only the main window has (a panel, a menu) is handed on its own to whoever needs it.

#include "core/clock.h"
#include "core/radio.h"
#include "platform/operator_dialogs.h"

#include <QWidget>

class SecondaryWindows;
class ToolTips;

class Services {
public:
    Services(Context& ctx, Radio& radio, OperatorDialogs& dialogs, SecondaryWindows& windows, const Clock& clock,
             ToolTips& tips, QWidget& mainWindow)
        : ctx_(ctx),
          radio_(radio),
          dialogs_(dialogs),
          windows_(windows),
          clock_(clock),
          tips_(tips),
          main_(mainWindow) {}

    Context& Ctx() const { return ctx_; }
    Radio& Receiver() const { return radio_; }
    OperatorDialogs& Dialogs() const { return dialogs_; }
    SecondaryWindows& Windows() const { return windows_; }
    const Clock& Time() const { return clock_; }
    ToolTips& Tips() const { return tips_; }
    // The window messages open over and the others open beside; features of the main window
    // hang their objects from it, so they go with it.
    QWidget* MainWindow() const { return &main_; }

private:
    Context& ctx_;
    Radio& radio_;
    OperatorDialogs& dialogs_;
    SecondaryWindows& windows_;
    const Clock& clock_;
    ToolTips& tips_;
    QWidget& main_;
};
