#include "platform/qt_serial_port.h"

#include <QFileInfo>
#include <algorithm>

#ifdef Q_OS_UNIX
#include <sys/ioctl.h>
#include <termios.h>
#endif

QtSerialPort::QtSerialPort(QObject* parent) : QObject(parent) {
    clock_.start();
    connect(&port_, &QSerialPort::readyRead, this, [this] {
        const QByteArray data = port_.readAll();
        if (!data.isEmpty() && onReceived) onReceived(data);
    });
    connect(&port_, &QSerialPort::bytesWritten, this, [this](qint64) {
        if (onBytesWritten) onBytesWritten();
    });
    connect(&port_, &QSerialPort::errorOccurred, this, &QtSerialPort::OnError);
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, &QtSerialPort::WatchedPathChanged);
    connect(&watcher_, &QFileSystemWatcher::fileChanged, this, &QtSerialPort::WatchedPathChanged);
}

void QtSerialPort::WatchForDevice(const QString& device) {
    StopWatching();
    if (device.isEmpty()) return;
    watchedDevice_ = device;
    const QFileInfo node(device);
    watcher_.addPath(node.absolutePath());
    if (node.exists()) watcher_.addPath(node.absoluteFilePath());
}

void QtSerialPort::StopWatching() {
    watchedDevice_.clear();
    if (const QStringList paths = watcher_.files() + watcher_.directories(); !paths.isEmpty())
        watcher_.removePaths(paths);
}

void QtSerialPort::WatchedPathChanged() {
    if (watchedDevice_.isEmpty() || port_.isOpen()) return;
    const QFileInfo node(watchedDevice_);
    if (!node.exists()) return;
    // A new node's owner and mode are often set just after it appears: a change to them is
    // another chance to open it.
    if (!watcher_.files().contains(node.absoluteFilePath())) watcher_.addPath(node.absoluteFilePath());
    if (onDeviceAppeared) onDeviceAppeared();
}

bool QtSerialPort::Open(const QString& device, int baud) {
    if (port_.isOpen()) port_.close();
    port_.setPortName(device);
    port_.setBaudRate(baud);
    port_.setDataBits(QSerialPort::Data8);
    port_.setParity(QSerialPort::NoParity);
    port_.setStopBits(QSerialPort::OneStop);
    port_.setFlowControl(QSerialPort::NoFlowControl);
    if (!port_.open(QIODevice::ReadWrite)) {
        lastError_ = port_.errorString();
        port_.clearError();
        return false;
    }
    // The receiver is powered from the modem-control lines. A pseudo-terminal has none and
    // refuses them; that is harmless, so the error is cleared rather than kept.
    if (!port_.setDataTerminalReady(true)) port_.clearError();
    if (!port_.setRequestToSend(true)) port_.clearError();
    lastError_.clear();
    baud_ = baud > 0 ? baud : 1200;
    lineFreeAtNs_ = 0;
    return true;
}

void QtSerialPort::Close() {
    if (port_.isOpen()) port_.close();
}

bool QtSerialPort::IsOpen() const { return port_.isOpen(); }

void QtSerialPort::Write(const QByteArray& bytes) {
    if (!port_.isOpen()) return;
    port_.write(bytes);
    const qint64 now = clock_.nsecsElapsed();
    lineFreeAtNs_ = std::max(lineFreeAtNs_, now) + bytes.size() * 10 * 1000000000LL / baud_;
    // QSerialPort only buffers; its write notifier would send after the current event (often
    // after a repaint). The operator's command goes to the device now.
    port_.flush();
}

qint64 QtSerialPort::BytesToWrite() const {
    if (!port_.isOpen()) return 0;
    qint64 queued = port_.bytesToWrite();
#ifdef Q_OS_UNIX
    // On a tty the bytes wait in the kernel's output queue, where QSerialPort does not look.
    int kernel = 0;
    if (::ioctl(static_cast<int>(port_.handle()), TIOCOUTQ, &kernel) == 0 && kernel > 0) queued += kernel;
#endif
    return std::max(queued, LineEstimate());
}

qint64 QtSerialPort::LineEstimate() const {
    const qint64 left = lineFreeAtNs_ - clock_.nsecsElapsed();
    if (left <= 0) return 0;
    return (left * baud_ / 10 + 999999999LL) / 1000000000LL;
}

void QtSerialPort::DiscardOutput() {
    lineFreeAtNs_ = 0;
    if (port_.isOpen()) port_.clear(QSerialPort::Output);
}

void QtSerialPort::OnError(QSerialPort::SerialPortError error) {
    switch (error) {
    case QSerialPort::NoError: return;
    case QSerialPort::ReadError:
    case QSerialPort::ResourceError:
        // The device went away (unplugged, or the simulator ended). Left open, the port reports
        // this error again and again as fast as it can; close it and carry on without a receiver.
        lastError_ = port_.errorString();
        port_.clearError();
        if (port_.isOpen()) port_.close();
        if (onBytesWritten) onBytesWritten();  // a drain in progress sees an empty queue
        if (onClosed) onClosed();
        return;
    case QSerialPort::UnsupportedOperationError: port_.clearError(); return;
    default:
        // Line errors (framing, parity, timeouts) are ignored, as the receiver's replies are
        // read again on the next poll anyway.
        lastError_ = port_.errorString();
        port_.clearError();
        return;
    }
}
