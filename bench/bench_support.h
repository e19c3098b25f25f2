#pragma once
// What the benchmarks that run the program against the simulator share: the wall clock that
// rxsim's --timestamps use, its log read line by line, and the median. A benchmark client blocks
// on its own pipes; the program under test keeps its single event loop.

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>

namespace bench {

inline double NowMs() {
    using namespace std::chrono;
    return duration<double, std::milli>(system_clock::now().time_since_epoch()).count();
}

inline std::optional<QString> ReadLine(QProcess& proc, int timeoutMs) {
    QElapsedTimer t;
    t.start();
    while (!proc.canReadLine()) {
        const int left = timeoutMs - static_cast<int>(t.elapsed());
        if (left <= 0 || !proc.waitForReadyRead(left)) return std::nullopt;
    }
    return QString::fromLatin1(proc.readLine()).trimmed();
}

// The next command rxsim logs whose text starts with the prefix, with its time stamp.
// rxsim's stamps are whole milliseconds, truncated: each is taken as the middle of its millisecond.
struct Logged {
    double ms = 0;
    QString text;
};
inline std::optional<Logged> NextCommand(QProcess& sim, const QString& prefix, int timeoutMs) {
    QElapsedTimer t;
    t.start();
    while (true) {
        const auto line = ReadLine(sim, std::max(0, timeoutMs - static_cast<int>(t.elapsed())));
        if (!line) return std::nullopt;
        const qsizetype sp = line->indexOf(u' ');
        if (!line->startsWith(u"t=") || sp < 0) continue;
        const QString text = line->mid(sp + 1);
        if (!text.startsWith(prefix)) continue;
        return Logged{line->mid(2, sp - 2).toLongLong() + 0.5, text};
    }
}

inline double Median(QList<double> v) {
    std::sort(v.begin(), v.end());
    return v.isEmpty() ? 0 : (v[(v.size() - 1) / 2] + v[v.size() / 2]) / 2;
}

inline int Fail(const char* bench, const char* what) {
    std::fprintf(stderr, "%s: %s\n", bench, what);
    return 1;
}

// A program's standard output once it has ended (or after 15 s).
inline QString Run(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    p.waitForFinished(15000);
    return QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
}

// The X window the process has mapped, asked of xdotool for up to ten seconds; empty if none.
inline QString MappedWindow(qint64 pid) {
    QString window;
    for (int i = 0; i < 100 && window.isEmpty(); ++i) {
        window = Run("xdotool", {"search", "--onlyvisible", "--pid", QString::number(pid)}).section('\n', -1);
        if (window.isEmpty()) QThread::msleep(100);
    }
    return window;
}

// A settings and data folder of the program's own, with the settings file given.
class ProgramHome {
public:
    bool Write(const QByteArray& conf) {
        QDir().mkpath(dir_.filePath("config/RX-320_Velmor"));
        QFile f(dir_.filePath("config/RX-320_Velmor/Corlan.conf"));
        return f.open(QIODevice::WriteOnly) && f.write(conf) == conf.size() && f.flush();
    }
    QProcessEnvironment Env(const QString& platform) const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", platform);
        env.insert("XDG_CONFIG_HOME", dir_.filePath("config"));
        env.insert("XDG_DATA_HOME", dir_.filePath("data"));
        return env;
    }

private:
    QTemporaryDir dir_;
};

// Clock ticks of processor time a process has used, user and system.
inline double CpuTicks(qint64 pid) {
    QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!f.open(QIODevice::ReadOnly)) return -1;
    const QByteArray line = f.readAll();
    // The command name may hold blanks: the fields are counted after its closing parenthesis.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13) return -1;
    return fields[11].toDouble() + fields[12].toDouble();
}

// An X server of the benchmark's own (Xvfb, 1280x1024, no window manager) on a free display.
class XServer {
public:
    static constexpr int kStartMs = 15000;

    bool Start() {
        for (int n = 91; n < 140; ++n) {
            if (QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n)) ||
                QFileInfo::exists(QStringLiteral("/tmp/.X%1-lock").arg(n)))
                continue;
            display_ = QStringLiteral(":%1").arg(n);
            proc_.start("Xvfb", {display_, "-screen", "0", "1280x1024x24", "-nolisten", "tcp"});
            if (!proc_.waitForStarted(kStartMs)) return false;
            for (int i = 0; i < 100; ++i) {
                if (QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n))) return true;
                QThread::msleep(50);
            }
            return false;
        }
        return false;
    }
    ~XServer() {
        proc_.terminate();
        if (!proc_.waitForFinished(3000)) proc_.kill();
    }
    QString Display() const { return display_; }
    qint64 Pid() const { return proc_.processId(); }

private:
    QProcess proc_;
    QString display_;
};

}  // namespace bench
