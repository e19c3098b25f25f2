#pragma once
// The "Scan" window: the source (the frequency list as shown, the memories, a range), the
// scanner's settings, Start/Stop/Pause/Skip/Lockout, the channels with the one listened to
// highlighted, the rate and the log of stops. The lockouts last as long as the window.

#include "scanner/radio_scan_receiver.h"
#include "scope/radio_scope_receiver.h"
#include "ui/services.h"

#include <QWidget>
#include <memory>

class FrequencyListPanel;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

class FrmScan : public QWidget, private ScanView {
    Q_OBJECT
public:
    static inline const QString kName = QStringLiteral("FrmScan");

    // Scans the list as the main window's frequency list shows it.
    FrmScan(const Services& services, FrequencyListPanel& list, QWidget* parent = nullptr);
    ~FrmScan() override;

    ScanEngine& Engine() { return engine_; }
    QPushButton* StartButton() const { return start_; }
    QListWidget* ChannelList() const { return channels_; }
    // The channels of the chosen source, as a Start would scan them.
    std::vector<ScanChannel> ChosenChannels() const;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void StartPressed();
    void ApplySettings();
    QString StartRecording();
    void StopRecording();

    void ShowChannel(const ScanChannel& channel) override;
    void ShowRunning(bool running) override;
    void ShowStatus(const QString& text) override;
    void ShowRate(double perSecond) override;
    void StopLogged(const ScanStop& stop, const QString& line) override;

    Services services_;
    FrequencyListPanel& list_;
    RadioScanReceiver receiver_;
    QtScopeTimer timer_;
    ScanEngine engine_;

    QRadioButton* fromList_ = nullptr;
    QRadioButton* fromMemories_ = nullptr;
    QRadioButton* fromRange_ = nullptr;
    QCheckBox* bankOnly_ = nullptr;
    QLineEdit* rangeFrom_ = nullptr;
    QLineEdit* rangeTo_ = nullptr;
    QComboBox* step_ = nullptr;
    QComboBox* mode_ = nullptr;
    QLineEdit* filter_ = nullptr;
    QSpinBox* settle_ = nullptr;
    QSpinBox* dwell_ = nullptr;
    QSpinBox* hold_ = nullptr;
    QCheckBox* record_ = nullptr;
    QPushButton* start_ = nullptr;
    QPushButton* stop_ = nullptr;
    QPushButton* pause_ = nullptr;
    QPushButton* skip_ = nullptr;
    QPushButton* lockout_ = nullptr;
    QListWidget* channels_ = nullptr;
    QLabel* status_ = nullptr;
    QLabel* rate_ = nullptr;
    QPlainTextEdit* log_ = nullptr;
};
