#pragma once
// The receiver's line on a real serial device, asynchronous on the GUI thread.

#include "core/serial_port.h"

#include <QElapsedTimer>
#include <QFileSystemWatcher>
#include <QObject>
#include <QSerialPort>

class QtSerialPort : public QObject, public SerialPort {
    Q_OBJECT
public:
    explicit QtSerialPort(QObject* parent = nullptr);
    bool Open(const QString& device, int baud) override;
    void Close() override;
    bool IsOpen() const override;
    void Write(const QByteArray& bytes) override;
    qint64 BytesToWrite() const override;
    void DiscardOutput() override;
    // Watches the device's folder (and the device node once it is there, for the permissions
    // set just after it appears).
    void WatchForDevice(const QString& device) override;
    void StopWatching() override;
    QString LastError() const { return lastError_; }

private:
    void OnError(QSerialPort::SerialPortError error);
    void WatchedPathChanged();
    // Bytes still on their way by the line's own rate: written bytes leave one every 10 bit
    // times. A pseudo-terminal reports an empty kernel queue whatever its reader has not taken,
    // and a USB adapter may report its own buffer only; the line cannot be faster than this.
    qint64 LineEstimate() const;
    QSerialPort port_;
    QString lastError_;
    int baud_ = 1200;
    QElapsedTimer clock_;
    qint64 lineFreeAtNs_ = 0;
    QFileSystemWatcher watcher_;
    QString watchedDevice_;
};
