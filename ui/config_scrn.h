#pragma once
// The first-run "Communication Settings" dialog: which of the four ports the receiver is on.

#include <QDialog>
#include <array>
#include <functional>
#include <optional>

class OperatorDialogs;
class QRadioButton;
class QPushButton;

class ConfigScrn : public QDialog {
    Q_OBJECT
public:
    ConfigScrn(OperatorDialogs& dialogs, QWidget* parent = nullptr);
    int PortNumber() const { return portNumber_; }
    QRadioButton* ComPort(int k) const { return comPort_.at(k - 1); }
    QPushButton* OkButton() const { return ok_; }
    QPushButton* CancelButton() const { return cancel_; }

    // Opens the dialog and returns at once; `then` gets the chosen port, or nothing when the
    // operator cancels.
    static void Open(OperatorDialogs& dialogs, std::function<void(std::optional<int>)> then);

private:
    void Accept();
    OperatorDialogs& dialogs_;
    int portNumber_ = 0;
    std::array<QRadioButton*, 4> comPort_{};
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
};
