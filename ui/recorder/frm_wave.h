#pragma once
// The wave record/playback window: Play, Pause, Stop, Record, the status lamp, the play
// position bar with its scale, the elapsed time and the two output levels. Its rules live in
// WaveWindowRules; this class only shows them and passes the operator's actions on.

#include "platform/wave_window_rules.h"

#include <QWidget>
#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;

class FrmWave : public QWidget {
    Q_OBJECT
public:
    FrmWave(SettingsFields& cfg, const ReceiverState& rx, ScheduleArming& arming, const QString& folder,
            WavePlayer& player, const Clock& clock, QWidget* parent = nullptr);

    // The load: position from the settings, levels from the last output volume, a pending timed
    // recording started.
    void Load(uint32_t outputVolume);
    // The scheduler fired an entry with a recording while the window is open.
    void TimedRecordingDue();

    WaveWindowRules& Rules() { return rules_; }
    QPushButton* Button(int index) const { return buttons_[index]; }
    QSlider* Level(int channel) const { return levels_[channel]; }
    QCheckBox* Track() const { return track_; }
    QLabel* Cause() const { return cause_; }
    QColor LampColour() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void Refresh();
    void AskFile(const FileRequest& request, std::function<void(const QString&)> next);

    SettingsFields& cfg_;
    WavePlayer& player_;
    WaveWindowRules rules_;
    QString inputProblem_;  // what keeps Record greyed, found at the load
    std::array<QPushButton*, 4> buttons_{};
    std::array<QLineEdit*, 3> times_{};
    std::array<QSlider*, 2> levels_{};
    QCheckBox* track_ = nullptr;
    QLabel* cause_ = nullptr;
    QRect bar_;
    QRect lamp_;
};
