#pragma once
// A private X server (Xvfb) for a test that needs a real desktop: its clipboard, focus and
// windows are the test's alone, and it is up before anything connects to it.
//
// Two habits of a shared `xvfb-run -a` server made programs fail to connect under load: the
// server resets whenever its last client leaves (between two tests, or between two xdotool
// calls), and a connection that arrives while it resets is dropped ("could not connect to
// display"); and `-a` picks its display number by looking for lock files, which two runs
// starting together can both find free. Here the server never resets (-noreset) and picks a
// free display itself (-displayfd), telling it only once it accepts connections.
#include <QByteArray>
#include <QDeadlineTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryFile>

#include <algorithm>

class XServer {
public:
    // Generous: a loaded machine can take seconds to start a process.
    static constexpr int kStartLimitMs = 30000;

    XServer() = default;
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;
    ~XServer() {
        if (proc_.state() == QProcess::NotRunning) return;
        proc_.terminate();
        if (!proc_.waitForFinished(5000)) proc_.kill();
        proc_.waitForFinished(1000);
    }

    // Starts the server; false (with Error() saying why) when there is no Xvfb or it did not
    // come up. On success Display() is its name, as DISPLAY takes it.
    bool Start(const QString& screen = QStringLiteral("1280x1024x24")) {
        const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        if (xvfb.isEmpty()) {
            error_ = QStringLiteral("Xvfb is not installed");
            return false;
        }
        // The display number comes on standard output (descriptor 1) once the server listens.
        // Its log goes to a file: a pipe nobody reads would stop the server once full.
        if (!log_.open()) {
            error_ = QStringLiteral("no file for the Xvfb log");
            return false;
        }
        proc_.setProcessChannelMode(QProcess::SeparateChannels);
        proc_.setStandardErrorFile(log_.fileName());
        proc_.start(xvfb, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-noreset"),
                           QStringLiteral("-nolisten"), QStringLiteral("tcp"), QStringLiteral("-screen"),
                           QStringLiteral("0"), screen});
        QByteArray out;
        const QDeadlineTimer deadline(kStartLimitMs);
        while (!out.contains('\n') && proc_.state() != QProcess::NotRunning && !deadline.hasExpired()) {
            proc_.waitForReadyRead(static_cast<int>(std::max<qint64>(1, deadline.remainingTime())));
            out += proc_.readAllStandardOutput();
        }
        const QByteArray number = out.trimmed();
        if (!out.contains('\n') || number.isEmpty()) {
            error_ = QStringLiteral("Xvfb did not start: ") + QString::fromLocal8Bit(log_.readAll());
            return false;
        }
        display_ = QLatin1Char(':') + QString::fromLatin1(number);
        return true;
    }
    // Points this process's children at the server: the programs a test starts (and xdotool,
    // xclip) inherit DISPLAY. The server takes local clients without a cookie, and a cookie
    // for another server must not be offered to it.
    void ExportToChildren() const {
        qputenv("DISPLAY", display_.toLatin1());
        qunsetenv("XAUTHORITY");
    }
    void ExportTo(QProcessEnvironment& env) const {
        env.insert(QStringLiteral("DISPLAY"), display_);
        env.remove(QStringLiteral("XAUTHORITY"));
    }

    const QString& Display() const { return display_; }
    const QString& Error() const { return error_; }

private:
    QTemporaryFile log_;
    QProcess proc_;
    QString display_;
    QString error_;
};

// A window manager (Debian's openbox) on a test's X server: it frames, places and activates the
// windows as on a desktop, so that what the frame does to a window's place can be seen.
class WindowManager {
public:
    WindowManager() = default;
    WindowManager(const WindowManager&) = delete;
    WindowManager& operator=(const WindowManager&) = delete;
    ~WindowManager() {
        if (proc_.state() == QProcess::NotRunning) return;
        proc_.terminate();
        if (!proc_.waitForFinished(5000)) proc_.kill();
        proc_.waitForFinished(1000);
    }

    // Starts openbox on the server and waits until it manages the screen (it names itself on
    // the root window then); false with Error() saying why.
    bool Start(const XServer& x) {
        const QString openbox = QStandardPaths::findExecutable(QStringLiteral("openbox"));
        if (openbox.isEmpty()) {
            error_ = QStringLiteral("openbox is not installed");
            return false;
        }
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        x.ExportTo(env);
        proc_.setProcessEnvironment(env);
        proc_.setStandardOutputFile(QProcess::nullDevice());
        proc_.setStandardErrorFile(QProcess::nullDevice());
        proc_.start(openbox, {});
        const QDeadlineTimer deadline(XServer::kStartLimitMs);
        while (!deadline.hasExpired() && proc_.state() != QProcess::NotRunning) {
            QProcess probe;
            probe.setProcessEnvironment(env);
            probe.start(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")});
            probe.waitForFinished(5000);
            if (probe.readAllStandardOutput().contains("window id")) return true;
            proc_.waitForFinished(50);
        }
        error_ = QStringLiteral("openbox did not start");
        return false;
    }
    const QString& Error() const { return error_; }

private:
    QProcess proc_;
    QString error_;
};
