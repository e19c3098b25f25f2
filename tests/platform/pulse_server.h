#pragma once
// A private PulseAudio server for the tests that use the sound card: a source "tone" fed
// with a 1000 Hz sine to record from and a pipe sink "capture" whose samples the test reads back from a
// FIFO. Started once per test program (Qt keeps its connection to the first server it meets).

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <unistd.h>

class PulseServer {
public:
    static constexpr int kRate = 44100;

    static bool Installed() { return !QStandardPaths::findExecutable(QStringLiteral("pulseaudio")).isEmpty(); }

    // Empty on success, else what went wrong.
    QString Start() {
        const QString d = dir_.path();
        QDir().mkpath(d + "/runtime");
        QFile::setPermissions(d + "/runtime", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", (d + "/runtime").toLocal8Bit());
        const QStringList args = {
            "--daemonize=yes", "--exit-idle-time=-1", "--disallow-exit", "--disable-shm=yes", "-n",
            "--log-target=file:" + d + "/pulse.log",
            "--load=module-native-protocol-unix auth-anonymous=1 socket=" + d + "/native",
            "--load=module-pipe-sink sink_name=capture file=" + d +
                "/out.fifo format=s16le rate=44100 channels=2 use_system_clock_for_timing=yes",
            "--load=module-null-sink sink_name=null",
            // Qt lists no monitor sources: the null sink's monitor is offered as a source of its own.
            "--load=module-remap-source source_name=tone master=null.monitor"};
        QProcess p;
        p.start(QStringLiteral("pulseaudio"), args);
        if (!p.waitForFinished(20000) || p.exitCode() != 0)
            return "pulseaudio did not start: " + QString::fromLocal8Bit(p.readAllStandardError());
        qputenv("PULSE_SERVER", ("unix:" + d + "/native").toLocal8Bit());
        // The program plays to the default sink: the one the test reads back.
        if (QProcess::execute(QStringLiteral("pactl"), {"set-default-sink", "capture"}) != 0)
            return QStringLiteral("pactl cannot choose the capture sink");
        started_ = true;
        fifo_ = ::open((d + "/out.fifo").toLocal8Bit().constData(), O_RDONLY | O_NONBLOCK);
        return fifo_ < 0 ? QStringLiteral("the capture FIFO cannot be read") : QString();
    }

    // Plays a 1000 Hz tone into the null sink, paced by the server's clock, for what is recorded
    // from "tone"; it runs until Stop.
    QString StartTone() {
        const QString wav = dir_.path() + "/sine.wav";
        if (QProcess::execute(QStringLiteral("sox"),
                              {"-n", "-r", "44100", "-c", "1", wav, "synth", "60", "sine", "1000", "vol", "0.5"}) != 0)
            return QStringLiteral("sox cannot make the tone");
        tone_.start(QStringLiteral("paplay"), {"--device=null", wav});
        return tone_.waitForStarted(10000) ? QString() : QStringLiteral("paplay did not start");
    }

    void Stop() {
        if (tone_.state() != QProcess::NotRunning) {
            tone_.kill();
            tone_.waitForFinished(5000);
        }
        if (fifo_ >= 0) ::close(fifo_);
        fifo_ = -1;
        if (!started_) return;
        QFile pidFile(dir_.path() + "/runtime/pulse/pid");
        if (pidFile.open(QIODevice::ReadOnly)) {
            const qint64 pid = pidFile.readAll().trimmed().toLongLong();
            if (pid > 0) QProcess::execute(QStringLiteral("kill"), {QString::number(pid)});
        }
        started_ = false;
    }

    // What the pipe sink has played since the last call.
    QByteArray TakePlayed() {
        QByteArray out;
        char buf[65536];
        while (fifo_ >= 0) {
            const ssize_t n = ::read(fifo_, buf, sizeof buf);
            if (n <= 0) break;
            out.append(buf, n);
        }
        return out;
    }

    QString Folder() const { return dir_.path(); }

private:
    QTemporaryDir dir_;
    bool started_ = false;
    int fifo_ = -1;
    QProcess tone_;
};
