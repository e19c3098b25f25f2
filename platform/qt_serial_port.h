#pragma once
// The receiver's line on a real serial device, asynchronous on the GUI thread.

#include "core/serial_port.h"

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
    QString LastError() const { return lastError_; }

private:
    void OnError(QSerialPort::SerialPortError error);
    QSerialPort port_;
    QString lastError_;
};
