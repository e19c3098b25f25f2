#pragma once
// The About window: the program's name, version and the receiver's firmware text. It never
// waits for the receiver: when the firmware text is not known yet it asks for it once and
// shows it when the owner passes the reply on.

#include <QDialog>
#include <functional>

class QLabel;
class QPushButton;

class FrmAbout : public QDialog {
    Q_OBJECT
public:
    // requestFirmware sends the version query; it runs once, at construction, and only when
    // firmwareText is empty.
    FrmAbout(const QString& firmwareText, std::function<void()> requestFirmware, QWidget* parent = nullptr);

    // Called by the owner whenever the firmware text changes (the version reply arrived).
    void SetFirmwareText(const QString& text);

    QLabel* FirmwareLabel() const { return firmware_; }
    QPushButton* Command1() const { return ok_; }

private:
    QLabel* firmware_ = nullptr;
    QPushButton* ok_ = nullptr;
};
