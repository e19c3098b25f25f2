#pragma once
// The wave recorder on the sound card: records the chosen input into a wave file whose header
// follows the samples on disk (WaveWriter), plays a wave file at the program's own left and right
// levels. Everything runs on the event loop: readyRead of the input, the output pulling its
// samples, a one-second status timer.

#include "platform/wave_file.h"
#include "platform/wave_player.h"

#include <QAudioDevice>
#include <QAudioSink>
#include <QAudioSource>
#include <QFile>
#include <QObject>
#include <QTimer>
#include <memory>

// The sound inputs Qt offers: id (what the "WaveInputDevice" setting keeps) and description.
struct WaveInput {
    QByteArray id;
    QString description;
};
QList<WaveInput> WaveInputs();

class QtWavePlayer : public QObject, public WavePlayer {
    Q_OBJECT
public:
    static constexpr int kStatusIntervalMs = 1000;
    // An input that has given no sound this long after Record has failed.
    static constexpr int kNoSoundLimitMs = 5000;

    explicit QtWavePlayer(QObject* parent = nullptr);
    ~QtWavePlayer() override;

    // The input recorded from, by QAudioDevice::id(); empty for the system default.
    void SetInputDeviceId(const QByteArray& id) { inputId_ = id; }

    void SetFileName(const QString& path) override { fileName_ = path; }
    QString FileName() const override { return fileName_; }
    bool Command(const QString& word) override;
    QString LastError() const override { return error_; }
    int Mode() const override;
    int64_t Length() const override;
    int64_t Position() const override;
    void SetLevels(uint16_t left, uint16_t right) override;
    QString InputProblem() const override;

    // The status timer, so that a test can fire it by hand.
    QTimer& StatusTimer() { return status_; }
    QTimer& NoSoundTimer() { return noSound_; }

private:
    class LevelledReader;
    enum class State { Closed, Ready, Playing, Recording, PausedPlay, PausedRecord };

    bool Open();
    void Close();
    bool Play();
    bool Record();
    bool Pause();
    void Stop();
    bool Save();
    void StatusTick();
    void TakeInput();
    void StopRecording();
    void StopPlaying();
    void FailRecording(const QString& cause);
    bool Fail(const QString& cause);
    std::optional<QAudioDevice> FindInput(QString* why) const;
    std::optional<QAudioDevice> InputDevice();

    QString fileName_;
    QString error_;
    QByteArray inputId_;
    State state_ = State::Closed;
    uint16_t left_ = 65535, right_ = 65535;
    QTimer status_;

    // Recording.
    std::unique_ptr<QAudioSource> source_;
    QIODevice* input_ = nullptr;
    WaveWriter out_;
    WaveFormat outFormat_;
    int64_t recorded_ = 0;
    QString saveError_;  // of the last stop, reported by the Save that follows
    // Between Record and the first samples: the seconds of a recording count from its sound.
    bool waitingForSound_ = false;
    QTimer noSound_;

    // Playback.
    std::unique_ptr<QAudioSink> sink_;
    std::unique_ptr<LevelledReader> reader_;
    WaveFormat playFormat_;
    int64_t playBytes_ = 0;
};
