#pragma once
// The receiver simulator as a child process, its log read line by line on the event loop.

#include "support/qt_print.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QStringList>
#include <QTest>

// The port paces what it writes at the rate it is opened at, and the simulator (without --baud)
// answers at once: tests of behaviour open the line at this rate, so they run as fast as the
// simulator allows. Timings at the receiver's own 1200 baud are the benchmarks' business.
constexpr int kFastBaud = 115200;

class SimProcess {
public:
    explicit SimProcess(const QStringList& args = {}) {
        proc.setProgram(RXSIM_PATH);
        proc.setArguments(args);
        proc.setProcessChannelMode(QProcess::SeparateChannels);
        proc.start();
        proc.waitForStarted(5000);
        for (int i = 0; i < 100 && device.isEmpty(); ++i) {
            proc.waitForReadyRead(100);
            Collect();
            if (!lines.isEmpty()) device = lines.takeFirst();
        }
    }
    ~SimProcess() {
        proc.terminate();
        if (!proc.waitForFinished(3000)) proc.kill();
        proc.waitForFinished(1000);
    }
    // Collects what the simulator has logged so far (non-blocking).
    QStringList& Log() {
        Collect();
        return lines;
    }
    // Waits on the event loop until a logged line starts with the prefix; the line, or "".
    QString WaitFor(const QString& prefix, int timeoutMs = 5000) {
        QString found;
        const auto has = [&] {
            for (const QString& l : Log())
                if (l.startsWith(prefix)) {
                    found = l;
                    return true;
                }
            return false;
        };
        if (!QTest::qWaitFor(has, timeoutMs)) found.clear();
        return found;
    }
    // The newest logged line that starts with the prefix, waiting on the event loop until it is
    // `expected` (a command may wait its turn for the line); the line as it stands at the end.
    QString WaitForLast(const QString& prefix, const QString& expected, int timeoutMs = 3000) {
        QString last;
        (void)QTest::qWaitFor(
            [&] {
                for (const QString& l : Log())
                    if (l.startsWith(prefix)) last = l;
                return last == expected;
            },
            timeoutMs);
        return last;
    }
    // Waits on the event loop until nothing new has been logged for quietMs (the program has
    // sent what it had to send), at most limitMs; true when it went quiet.
    bool WaitQuiet(int quietMs = 1000, int limitMs = 30000) {
        QElapsedTimer quiet;
        quiet.start();
        qsizetype seen = -1;
        return QTest::qWaitFor(
            [&] {
                const qsizetype now = Log().size() + partial.size();
                if (now != seen) {
                    seen = now;
                    quiet.restart();
                }
                return quiet.elapsed() >= quietMs;
            },
            limitMs);
    }
    int Count(const QString& prefix) {
        int n = 0;
        for (const QString& l : Log()) n += l.startsWith(prefix);
        return n;
    }
    void Clear() {
        Collect();
        lines.clear();
    }

    QProcess proc;
    QString device;
    QStringList lines;

private:
    void Collect() {
        partial += QString::fromLatin1(proc.readAllStandardOutput());
        int nl;
        while ((nl = partial.indexOf(u'\n')) >= 0) {
            lines << partial.left(nl);
            partial.remove(0, nl + 1);
        }
    }
    QString partial;
};
