#pragma once
// The receiver's serial line as the rest of the program sees it. The Qt implementation
// lives in platform/; tests use a port that records every byte.

#include <QByteArray>
#include <QString>
#include <functional>

class SerialPort {
public:
    virtual ~SerialPort() = default;
    // Opens the device at the given line rate, 8N1, no handshaking. False when the device is
    // missing or busy; the program then goes on without a receiver.
    virtual bool Open(const QString& device, int baud) = 0;
    virtual void Close() = 0;
    virtual bool IsOpen() const = 0;
    // Queues bytes for sending; never blocks. Lost silently when the port is closed.
    virtual void Write(const QByteArray& bytes) = 0;
    // Bytes not yet on the line: the program's queue and what the system's driver still holds.
    virtual qint64 BytesToWrite() const = 0;
    virtual void DiscardOutput() = 0;
    // While the device is missing, onDeviceAppeared is called as soon as something appears (or
    // changes) where it was, so that it is opened again at once rather than at the next retry.
    // A port that cannot watch does nothing: the retry still finds the device.
    virtual void WatchForDevice(const QString& device) { (void)device; }
    virtual void StopWatching() {}

    // Every received chunk, in order. Set by the owner of the link.
    std::function<void(const QByteArray&)> onReceived;
    // Called whenever queued bytes went out (so a drain can watch BytesToWrite()).
    std::function<void()> onBytesWritten;
    // Called when the port closed by itself (the device went away).
    std::function<void()> onClosed;
    // The watched device is there again (it may still refuse to open for a moment).
    std::function<void()> onDeviceAppeared;
};
