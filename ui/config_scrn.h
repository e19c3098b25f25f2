#pragma once
// The first-run "Communication Settings" dialog: which of the four ports the receiver is on.

#include <QDialog>
#include <array>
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

    // Shows the dialog modally; the chosen port, or nothing when the operator cancels.
    static std::optional<int> Ask(OperatorDialogs& dialogs, QWidget* parent = nullptr);

private:
    void Accept();
    OperatorDialogs& dialogs_;
    int portNumber_ = 0;
    std::array<QRadioButton*, 4> comPort_{};
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
};
