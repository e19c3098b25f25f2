#pragma once
// A serial port that keeps every byte written, for tests of what the receiver is sent.

#include "core/serial_port.h"

#include "fake_clock.h"
#include "qt_print.h"

#include <QByteArrayList>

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
    void WatchForDevice(const QString& device) override { watched = device; }
    void StopWatching() override { watched.clear(); }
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
        if (lineClock)
            lineFreeAtNs = std::max(lineFreeAtNs, NowNs()) + bytes.size() * kBitsPerByte * kNsPerSecond / lineBaud;
    }
    // Unless the test paces the line, it carries every byte at once.
    qint64 BytesToWrite() const override {
        if (lineClock) {
            const qint64 left = lineFreeAtNs - NowNs();
            return left <= 0 ? 0 : (left * lineBaud + kBitsPerByte * kNsPerSecond - 1) / (kBitsPerByte * kNsPerSecond);
        }
        return paced ? queued : 0;
    }
    void DiscardOutput() override {
        // What had not left yet never reaches the receiver.
        if (lineClock) written.chop(std::min<qint64>(BytesToWrite(), written.size()));
        lineFreeAtNs = 0;
        queued = 0;
        ++discards;
    }
    // The line at its real rate on a clock the test moves: ten bits a byte at `baud`, what is
    // still on its way told by BytesToWrite() as the system's driver does.
    void PaceBy(FakeClock& clock, int baud = 1200) {
        lineClock = &clock;
        lineBaud = baud;
        lineFreeAtNs = 0;
    }
    // The clock moves on; the line has carried what its rate allows, and says so.
    void Advance(int ms) {
        lineClock->Advance(ms);
        if (onBytesWritten) onBytesWritten();
    }
    // Moves the clock in small steps until the line is empty (a bounded number of them).
    void AdvanceUntilDrained(int stepMs = 1) {
        for (int i = 0; i < 100000; ++i) {
            if (onBytesWritten) onBytesWritten();  // what waited for the line goes on it
            if (BytesToWrite() == 0) return;
            lineClock->Advance(stepMs);
        }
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
    QString watched;  // the device watched for, "" when none
    int openedBaud = 0;
    QByteArray written;
    qint64 queued = 0;
    FakeClock* lineClock = nullptr;
    int lineBaud = 1200;
    qint64 lineFreeAtNs = 0;

private:
    static constexpr qint64 kBitsPerByte = 10;
    static constexpr qint64 kNsPerSecond = 1000000000;
    qint64 NowNs() const { return lineClock->now.toMSecsSinceEpoch() * 1000000; }
};

// Splits a byte stream of commands as the receiver would.
QByteArrayList SplitCommands(const QByteArray& bytes);
// A readable form of a command: letters as they are, argument bytes in hex ("W 0D").
QString Describe(const QByteArray& command);
QStringList DescribeAll(const QByteArray& bytes);
