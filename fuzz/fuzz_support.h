#pragma once
// What the fuzz targets share: a Qt application for the parts that use timers, a private
// folder for the parsers that read a file, and the input as text the way the files are read.

#include "core/clock.h"
#include "core/serial_port.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>

inline void StartFuzzApplication() {
    static int argc = 1;
    static char name[] = "corlan_fuzz";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
}

// A folder of its own for the whole run; everything but the input file is removed after each
// input so that files kept beside it (damaged copies) do not pile up.
class FuzzFolder {
public:
    FuzzFolder() = default;
    // A folder from the template (QTemporaryDir's form), for targets that write a lot.
    explicit FuzzFolder(const QString& templatePath) : dir_(templatePath) {}
    QString path() const { return dir_.path(); }
    void Put(const QString& name, const uint8_t* data, size_t size) {
        QFile f(QDir(dir_.path()).filePath(name));
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            f.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    void Clear() {
        QDir d(dir_.path());
        for (const QString& entry : d.entryList(QDir::Files | QDir::Hidden)) d.remove(entry);
    }

private:
    QTemporaryDir dir_;
};

inline QByteArray FuzzBytes(const uint8_t* data, size_t size) {
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}

// A port that takes every command and forgets it: only what the program does with input counts.
class SilentPort : public SerialPort {
public:
    bool Open(const QString&, int) override { return true; }
    void Close() override {}
    bool IsOpen() const override { return true; }
    void Write(const QByteArray&) override {}
    qint64 BytesToWrite() const override { return 0; }
    void DiscardOutput() override {}
};

class FixedClock : public Clock {
public:
    QDateTime Now() const override { return QDateTime(QDate(2026, 6, 1), QTime(12, 0, 0)); }
};
