#include "platform/web_audio_capture.h"

#include <QMediaDevices>

namespace {
// Short enough for the latency the page is after, long enough that the sound server is not
// woken for every few samples.
constexpr int kSourceBufferMs = 60;
}  // namespace

WebAudioCapture::~WebAudioCapture() { Stop(); }

bool WebAudioCapture::InputPresent() { return !QMediaDevices::audioInputs().isEmpty(); }

bool WebAudioCapture::Start() {
    if (source_) return true;
    QAudioDevice device = QMediaDevices::defaultAudioInput();
    if (!deviceId_.isEmpty())
        for (const QAudioDevice& d : QMediaDevices::audioInputs())
            if (d.id() == deviceId_) device = d;
    if (device.isNull()) return false;
    QAudioFormat format;
    format.setSampleRate(kRate);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    if (!device.isFormatSupported(format)) return false;
    source_ = std::make_unique<QAudioSource>(device, format);
    source_->setBufferSize(kRate * 2 * kSourceBufferMs / 1000);
    input_ = source_->start();
    if (!input_) {
        source_.reset();
        return false;
    }
    connect(input_, &QIODevice::readyRead, this, &WebAudioCapture::Take);
    return true;
}

void WebAudioCapture::Stop() {
    if (!source_) return;
    if (input_) input_->disconnect(this);
    source_->stop();
    source_.reset();
    input_ = nullptr;
    pending_.clear();
}

void WebAudioCapture::Take() {
    if (!input_) return;
    pending_ += input_->readAll();
    // Whole frames of whole samples; the rest waits for the next read.
    while (pending_.size() >= kFrameBytes) {
        const QByteArray frame = pending_.left(kFrameBytes);
        pending_.remove(0, kFrameBytes);
        if (onFrame) onFrame(frame);
        if (!source_) return;  // the last listener left inside the handler
    }
}
