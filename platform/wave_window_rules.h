#pragma once
// The wave window's rules without its widgets: the buttons, the status lamp, the progress bar
// and its scale, the elapsed time, the default file name, the timed recording with its
// automatic stop and the wait before the window closes, and the two output levels. The window
// shows what these fields hold after each call; the player does the sound.

#include "core/receiver_state.h"
#include "settings/settings_fields.h"
#include "scheduler/schedule.h"
#include "platform/wave_player.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QTimer>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>

class Clock;

namespace WaveColour {
inline constexpr uint32_t Grey = 12632256;
inline constexpr uint32_t Green = 65280;
inline constexpr uint32_t Red = 255;
inline constexpr uint32_t Blue = 16711680;
inline constexpr uint32_t Yellow = 65535;
}  // namespace WaveColour

// The name a recording is offered under: kHz, date "mmddyy", time "hhmmss" (9580_062200_201410).
QString DefaultWaveName(double freqMHz, const QDateTime& now);

// Level of a channel from a slider position 0..100 and back.
uint16_t SliderToLevel(int value);
int LevelToSlider(uint16_t level);

// The red scale under the progress bar, in window pixels.
struct WaveScale {
    std::array<int, 5> tickX{};
    int tickTop = 0, tickBottom = 0;
    std::array<int, 5> labelX{};
    int labelY = 0;
    std::array<QString, 5> labels{};
};
WaveScale ProgressScale(int barLeft, int barBottom, int barWidth);

struct FileRequest {
    bool save = false;
    QString title;
    QString defaultExt;
    QString filter;
    QString fileName;
    QString initDir;
};

class WaveWindowRules : public QObject {
    Q_OBJECT
public:
    enum Button { PlayButton = 0, PauseButton = 1, StopButton = 2, RecordButton = 3 };
    static constexpr int kAutoStopWaitMs = 10000;

    WaveWindowRules(SettingsFields& cfg, const ReceiverState& rx, ScheduleArming& arming, const QString& folder,
                    WavePlayer& player, const Clock& clock, QObject* parent = nullptr);

    // The window's load: levels from the last output volume (left in the low 16 bits), the
    // player opened, a pending timed recording started.
    void Load(uint32_t outputVolume);
    void Play();
    void Pause();
    void Stop();
    void Record();
    void AutoRecord();
    // A timed recording falls due while the window is open: what runs is stopped and saved,
    // then the timed recording starts.
    void TimedRecordingDue();
    // One status update of the player.
    void StatusUpdate();
    // A slider moved (channel 0 left, 1 right), dragging or on change.
    void LevelChanged(int channel, int value, bool dragging);
    void SetTrack(bool checked);
    // The window goes: a recording that runs is stopped and saved, the player closed.
    void Unload();

    uint32_t OutputVolume() const { return static_cast<uint32_t>(RightLevel) << 16 | LeftLevel; }
    QTimer& CloseTimer() { return closeTimer_; }

    // What the window shows.
    std::array<bool, 4> ButtonEnabled{true, true, true, true};
    uint32_t Lamp = WaveColour::Grey;
    std::optional<double> Progress;  // nothing: the bar is cleared
    std::array<QString, 3> TimeText{QStringLiteral("00"), QStringLiteral("00"), QStringLiteral("00")};
    std::array<int, 2> Slider{100, 100};
    bool TrackChecked = true;

    bool Recording = false;
    QString RecordFile;
    QString WaveFile;
    int32_t WaveSeconds = 0;
    uint16_t LeftLevel = 65535, RightLevel = 65535;

    // Open or save dialog; the continuation gets the chosen name, or the request's own name
    // when the dialog was cancelled.
    std::function<void(const FileRequest&, std::function<void(const QString&)>)> AskFile;
    // Why a recording or playback could not start or stopped on its own.
    std::function<void(const QString& cause)> ShowCause;
    std::function<void()> CloseWindow;

private:
    void StartRecording(const QString& path);
    void EndTimedRequest();
    void ApplyLevels();
    void Save();
    void Failed(const QString& cause);

    SettingsFields& cfg_;
    const ReceiverState& rx_;
    ScheduleArming& arming_;
    const QString& folder_;
    WavePlayer& player_;
    const Clock& clock_;
    QTimer closeTimer_;
    // A dialog answered after a timed recording took over must not start anything.
    int dialogGeneration_ = 0;
};
