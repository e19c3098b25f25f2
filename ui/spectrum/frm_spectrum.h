#pragma once
// The "Audio Spectrum" window: the receiver's sound from the recorder's input as a spectrum and
// a waterfall, the filter's edges, the passband shift and the CW beat marked on it. A click on
// a signal retunes so that it sits at the beat note in CW, at zero beat in the other modes.
// It listens only while shown; with no input it says so and nothing else changes.

#include "platform/web_audio_capture.h"
#include "spectrum/audio_spectrum.h"
#include "ui/services.h"

#include <QTimer>
#include <QWidget>

class AudioWaterfall;
class QComboBox;
class QLabel;
class QSlider;

class FrmSpectrum : public QWidget {
    Q_OBJECT
public:
    static inline const QString kName = QStringLiteral("FrmSpectrum");
    static inline const QString kNoInput =
        QStringLiteral("No sound input: connect the receiver's audio to a sound input (the recorder's input)");
    // The waterfall's speeds, in rows a second.
    static constexpr std::array<int, 4> kSpeeds = {10, 20, 25, 30};
    // Without an input, it is looked for again this often while the window shows.
    static constexpr int kInputLookMs = 2000;

    explicit FrmSpectrum(const Services& services, QWidget* parent = nullptr);
    ~FrmSpectrum() override;

    AudioWaterfall* Picture() const { return picture_; }
    QSlider* ContrastSlider() const { return contrast_; }
    QComboBox* SpeedList() const { return speed_; }
    const AudioSpectrum& Engine() const { return engine_; }
    QTimer& InputLook() { return inputLook_; }
    // Sound as the input hands it: 16-bit mono at WebAudioCapture::kRate.
    void FeedPcm(const QByteArray& pcm);
    // A click on the picture at this audio frequency.
    void AudioClicked(double audioHz);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void StartListening();
    void UpdateMarks();

    Services services_;
    AudioSpectrum engine_;
    WebAudioCapture capture_;
    AudioWaterfall* picture_ = nullptr;
    QSlider* contrast_ = nullptr;
    QComboBox* speed_ = nullptr;
    QLabel* pointer_ = nullptr;
    QTimer inputLook_;
    std::vector<float> lastFrame_;
};
