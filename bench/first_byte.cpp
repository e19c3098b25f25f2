// How soon an operator's click or key reaches the receiver: the time from a real X event to the
// simulator receiving the first command it causes.
//
// The program runs in a real window (an X server is needed: run it under xvfb-run) against
// `rxsim --timestamps --quiet-x --no-banner`, without line pacing. One xdotool process reads its
// commands from a pipe and stays connected to the X server, so a command line written to it is
// injected at once; the wall clock is read just before the line is written. Each series is one
// click on a mode button (USB and AM in turn) and one "+" key. rxsim's time stamps are whole
// milliseconds of the same wall clock (CLOCK_REALTIME), truncated, so each is taken as the middle
// of its millisecond (+0.5 ms, an error of at most half a millisecond either way).
//
//   bench_first_byte [--series N] [--rxsim PATH] [--corlan PATH]

#include "bench_support.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <optional>

namespace {
using namespace bench;
constexpr char kSettings[] = "[Radio%20Defaults]\nInstallCode=1\nFormTop=0\nFormLeft=0\n";
constexpr int kWaitMs = 15000;
// The mode buttons in window coordinates (the menu bar above the panel included).
constexpr int kButtonX = 42;
constexpr int kUsbY = 92;
constexpr int kAmY = 54;

// Reads everything the simulator logs during the given time.
void Drain(QProcess& sim, int ms) {
    QThread::msleep(ms);
    sim.waitForReadyRead(1);
    sim.readAllStandardOutput();
}

// QProcess writes from its own buffer: the line goes out to xdotool before this returns.
void Send(QProcess& xdo, const QByteArray& line) {
    xdo.write(line);
    xdo.waitForBytesWritten(kWaitMs);
}

void Report(const char* what, QList<double> v, double goal) {
    std::sort(v.begin(), v.end());
    const double median = Median(v);
    std::printf("%-34s median %5.2f ms  (min %5.2f, max %5.2f, %lld series; goal median < %.1f ms)%s\n", what, median,
                v.first(), v.last(), static_cast<long long>(v.size()), goal, median < goal ? "" : "  SLOW");
}

int Fail(const char* what) { return bench::Fail("bench_first_byte", what); }
}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addOption({"series", "Number of series (11).", "N", "11"});
    parser.addOption({"rxsim", "The receiver simulator.", "PATH", RXSIM_PATH});
    parser.addOption({"corlan", "The program.", "PATH", CORLAN_PATH});
    parser.process(app);
    const int series = std::max(1, parser.value("series").toInt());
    if (qEnvironmentVariableIsEmpty("DISPLAY")) return Fail("no X server (run it under xvfb-run)");

    ProgramHome home;
    if (!home.Write(kSettings)) return Fail("cannot write settings");

    QProcess sim;
    sim.start(parser.value("rxsim"), {"--timestamps", "--quiet-x", "--no-banner"});
    const auto device = ReadLine(sim, kWaitMs);
    if (!device) return Fail("rxsim did not start");

    const QProcessEnvironment env = home.Env("xcb");
    QProcess corlan;
    corlan.setProcessEnvironment(env);
    corlan.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    corlan.start(parser.value("corlan"), {"--port", *device});
    if (!NextCommand(sim, "N A=", kWaitMs)) return Fail("the program sent no tuning command");
    const QString window = MappedWindow(corlan.processId());
    if (window.isEmpty()) return Fail("the program's window was not mapped");
    Run("xdotool", {"windowfocus", "--sync", window});
    Drain(sim, 1500);

    QProcess xdo;
    xdo.start("xdotool", {"-"});
    if (!xdo.waitForStarted(kWaitMs)) return Fail("cannot start xdotool");
    // How long a line written to xdotool takes to be acted on: the round trip of a query.
    QList<double> roundTrips;
    for (int i = 0; i < 20; ++i) {
        const double t0 = NowMs();
        Send(xdo, "getmouselocation\n");
        if (!ReadLine(xdo, kWaitMs)) return Fail("xdotool does not answer");
        roundTrips << NowMs() - t0;
    }

    QList<double> clicks, keys;
    for (int s = 0; s < series; ++s) {
        const int y = s % 2 == 0 ? kUsbY : kAmY;
        Send(xdo, QString("mousemove --window %1 %2 %3\n").arg(window).arg(kButtonX).arg(y).toLatin1());
        Drain(sim, 300);
        double t0 = NowMs();
        Send(xdo, "click 1\n");
        const auto mode = NextCommand(sim, "", kWaitMs);
        if (!mode) return Fail("a mode click sent nothing");
        clicks << mode->ms - t0;
        Drain(sim, 700);

        t0 = NowMs();
        Send(xdo, "key plus\n");
        const auto tune = NextCommand(sim, "", kWaitMs);
        if (!tune) return Fail("a \"+\" key sent nothing");
        keys << tune->ms - t0;
        std::printf("series %2d: click -> %-24s %5.2f ms   \"+\" -> %-26s %5.2f ms\n", s + 1,
                    qPrintable(mode->text.left(24)), clicks.last(), qPrintable(tune->text.left(26)), keys.last());
        Drain(sim, 400);
    }
    xdo.closeWriteChannel();
    xdo.waitForFinished(kWaitMs);
    ::kill(static_cast<pid_t>(corlan.processId()), SIGTERM);
    corlan.waitForFinished(kWaitMs);
    sim.terminate();
    sim.waitForFinished(kWaitMs);

    std::printf("xdotool query round trip (bounds the write-to-event lag): median %.2f ms\n", Median(roundTrips));
    Report("X click on a mode button -> first", clicks, 1.5);
    Report("X \"+\" key -> first command", keys, 1.5);
    return 0;
}
