#pragma once
// The first-run "Communication Settings" dialog: which of the four ports the receiver is on.

#include "platform/serial_devices.h"

#include <QDialog>
#include <array>
#include <functional>
#include <optional>

class OperatorDialogs;
class QComboBox;
class QLabel;
class QRadioButton;
class QPushButton;

class ConfigScrn : public QDialog {
    Q_OBJECT
public:
    // The serial devices present are offered by name beside the four ports; portOverride is the
    // device named for this run on the command line, if any.
    explicit ConfigScrn(OperatorDialogs& dialogs, const QList<SerialDevice>& devices = SerialDevicesPresent(),
                        const QString& portOverride = QString(), QWidget* parent = nullptr);
    int PortNumber() const { return portNumber_; }
    // The device chosen for the port, or empty to keep the port's usual device.
    QString PortDevice() const;
    QComboBox* DeviceList() const { return deviceList_; }
    QLabel* Label1() const { return label1_; }

    struct PortChoice {
        int port = 0;
        QString device;  // empty: the port's usual device
    };
    QRadioButton* ComPort(int k) const { return comPort_.at(k - 1); }
    QPushButton* OkButton() const { return ok_; }
    QPushButton* CancelButton() const { return cancel_; }

    // Opens the dialog and returns at once; `then` gets the chosen port, or nothing when the
    // operator cancels.
    static void Open(OperatorDialogs& dialogs, const QString& portOverride,
                     std::function<void(std::optional<PortChoice>)> then);

private:
    void Accept();
    OperatorDialogs& dialogs_;
    int portNumber_ = 0;
    std::array<QRadioButton*, 4> comPort_{};
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QComboBox* deviceList_ = nullptr;
    QLabel* label1_ = nullptr;
};
