#pragma once
// A serial port that keeps every byte written, for tests of what the receiver is sent.

#include "core/serial_port.h"

#include <QByteArrayList>
#include "qt_print.h"

class RecordingPort : public SerialPort {
public:
    bool Open(const QString& device, int baud) override {
        openedDevice = device;
        openedBaud = baud;
        open = openSucceeds;
        ++openCount;
        return open;
    }
    void Close() override { open = false; }
    // The device going away by itself.
    void Vanish() {
        open = false;
        if (onClosed) onClosed();
    }
    bool IsOpen() const override { return open; }
    void Write(const QByteArray& bytes) override {
        if (!open) return;
        written += bytes;
        queued += bytes.size();
    }
    // Unless the test paces the line, it carries every byte at once.
    qint64 BytesToWrite() const override { return paced ? queued : 0; }
    void DiscardOutput() override {
        queued = 0;
        ++discards;
    }
    // Pretends the line carried everything queued so far.
    void Drain() {
        queued = 0;
        if (onBytesWritten) onBytesWritten();
    }
    void Receive(const QByteArray& chunk) {
        if (onReceived) onReceived(chunk);
    }
    // The commands sent, split at each carriage return that ends one: arguments are raw
    // bytes and can themselves be 0x0D, so the split knows each command's length.
    QByteArrayList Commands() const;
    QByteArray TakeWritten() {
        QByteArray w = written;
        written.clear();
        return w;
    }

    bool openSucceeds = true;
    bool paced = false;
    bool open = false;
    int openCount = 0;
    int discards = 0;
    QString openedDevice;
    int openedBaud = 0;
    QByteArray written;
    qint64 queued = 0;
};

// Splits a byte stream of commands as the receiver would.
QByteArrayList SplitCommands(const QByteArray& bytes);
// A readable form of a command: letters as they are, argument bytes in hex ("W 0D").
QString Describe(const QByteArray& command);
QStringList DescribeAll(const QByteArray& bytes);
