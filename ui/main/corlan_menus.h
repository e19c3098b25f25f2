#pragma once
// The main window's menu bar: "Exit" and the "Options" entries built so far ("Keep Alive on
// Exit", "Show ToolTips", "Display Format", "Select Port"). Later menus go in front of
// "Options" (InsertBeforeOptions) and later entries into it (OptionsMenu).

#include "core/radio.h"
#include "platform/operator_dialogs.h"
#include "platform/serial_devices.h"

#include <QObject>
#include <array>
#include <functional>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

class CorlanMenus : public QObject {
    Q_OBJECT
public:
    CorlanMenus(QMenuBar* bar, Radio& radio, SettingsFields& cfg, const QString& portOverride, OperatorDialogs& dialogs,
                QWidget* window);

    std::function<void()> onExit;
    // After the display format changed: the window applies it to the digits and captions.
    std::function<void()> onDisplayFormat;
    // The "Network Control" item was chosen: the server's owner switches it and sets the text.
    std::function<void()> onNetworkControl;

    // Check marks from the settings.
    void ShowTips();
    void ShowKeepAlive();
    void ShowDisplayFormat();
    void ShowPort();

    void ChooseKeepAlive();
    void ChooseTips(int mode);            // 1 None, 2 Button Memories Only, 3 Show All
    void ChooseDisplayFormat(int index);  // 0 kHz, 1 MHz
    void ChoosePort(int k);               // 1..4
    // A serial device present, by name: it becomes the device of the port number in use, and
    // the change goes as a port change does.
    void ChooseDevice(const QString& device);
    // The devices the "Select Port" menu lists below the four ports; read each time it opens.
    std::function<QList<SerialDevice>()> devicesPresent = SerialDevicesPresent;
    // Lists the devices present now below the four ports.
    void ShowDevices();

    QMenuBar* Bar() const { return bar_; }
    QAction* ExitAction() const { return exit_; }
    QMenu* OptionsMenu() const { return options_; }
    void InsertBeforeOptions(QMenu* menu);
    // The "Select Port" entry of "Options": the entries that stand above it go in before it.
    QAction* PortMenuAction() const { return portMenu_; }
    QAction* KeepAliveItem(int i) const { return keepAlive_.at(i); }          // 1 No, 2 Yes
    QAction* TipsItem(int i) const { return tips_.at(i); }                    // 1..3
    QAction* DisplayFormatItem(int i) const { return displayFormat_.at(i); }  // 0, 1
    QAction* ComItem(int i) const { return com_.at(i); }                      // 1..4
    const QList<QAction*>& DeviceItems() const { return devices_; }
    QAction* NetworkControlItem() const { return networkControl_; }

private:
    QMenuBar* bar_;
    Radio& radio_;
    SettingsFields& cfg_;
    const QString& portOverride_;  // a device named for this run
    OperatorDialogs& dialogs_;
    QWidget* window_;
    QAction* exit_;
    QMenu* options_;
    QAction* portMenu_;
    std::array<QAction*, 3> keepAlive_{};
    std::array<QAction*, 4> tips_{};
    std::array<QAction*, 2> displayFormat_{};
    std::array<QAction*, 5> com_{};
    QMenu* portList_;
    QList<QAction*> devices_;
    QAction* networkControl_ = nullptr;
};
