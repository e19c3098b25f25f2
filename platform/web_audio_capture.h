#pragma once
// The receiver's audio for the web page, from the sound input the recorder uses: 16-bit mono
// PCM at kRate, handed on in frames of about kFrameMs. 12 kHz keeps the whole audio of the
// widest filter (up to 6 kHz), which 8 kHz would cut at 4 kHz, at 24 kB a second: nothing for
// a local network, and the page needs no decoder. It reads in pull mode on the event loop.

#include <QAudioSource>
#include <QByteArray>
#include <QObject>
#include <functional>
#include <memory>

class WebAudioCapture : public QObject {
    Q_OBJECT
public:
    static constexpr int kRate = 12000;
    static constexpr int kFrameMs = 20;
    static constexpr int kFrameBytes = kRate * 2 * kFrameMs / 1000;

    using QObject::QObject;
    ~WebAudioCapture() override;

    // The input by QAudioDevice::id(); empty for the system default.
    void SetDeviceId(const QByteArray& id) { deviceId_ = id; }
    // Whether there is an input at all to capture from.
    static bool InputPresent();
    // False when there is no input, or it will not give this format.
    bool Start();
    void Stop();
    bool Running() const { return source_ != nullptr; }

    std::function<void(const QByteArray& pcm)> onFrame;

private:
    void Take();

    QByteArray deviceId_;
    std::unique_ptr<QAudioSource> source_;
    QIODevice* input_ = nullptr;
    QByteArray pending_;
};
