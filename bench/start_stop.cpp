// How soon the program talks to the receiver after it starts, and how soon it is gone after its
// last command has crossed the line.
//
// The program runs (its own settings folder, an X window if there is an X server, otherwise
// offscreen) against `rxsim --baud 1200 --timestamps --quiet-x --no-banner`, one simulator for
// all runs. Each run starts the program, takes the time to the first command rxsim received,
// lets it settle, sends SIGTERM (the orderly end: audio off, the line drained, the settings
// saved) and takes the time from the last command rxsim received to the program's exit. rxsim's
// whole-millisecond time stamps count as the middle of their millisecond.
//
//   bench_start_stop [--runs N] [--rxsim PATH] [--corlan PATH]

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
constexpr int kSettleMs = 2500;
// The simulator is taken as finished with a run when it has logged nothing for this long.
constexpr int kQuietMs = 400;

void Report(const char* what, QList<double> v, double goal) {
    std::sort(v.begin(), v.end());
    const double median = Median(v);
    std::printf("%-44s median %6.1f ms  (min %6.1f, max %6.1f, %lld runs; goal < %.0f ms)%s\n", what, median, v.first(),
                v.last(), static_cast<long long>(v.size()), goal, v.last() < goal ? "" : "  SLOW");
}

int Fail(const char* what) { return bench::Fail("bench_start_stop", what); }
}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addOption({"runs", "Number of runs (9).", "N", "9"});
    parser.addOption({"rxsim", "The receiver simulator.", "PATH", RXSIM_PATH});
    parser.addOption({"corlan", "The program.", "PATH", CORLAN_PATH});
    parser.process(app);
    const int runs = std::max(1, parser.value("runs").toInt());

    ProgramHome home;
    if (!home.Write(kSettings)) return Fail("cannot write settings");
    QProcess sim;
    sim.start(parser.value("rxsim"), {"--baud", "1200", "--timestamps", "--quiet-x", "--no-banner"});
    const auto device = ReadLine(sim, kWaitMs);
    if (!device) return Fail("rxsim did not start");

    const QProcessEnvironment env = home.Env(qEnvironmentVariableIsEmpty("DISPLAY") ? "offscreen" : "xcb");

    QList<double> starts, ends, stops;
    for (int r = 0; r < runs; ++r) {
        QProcess corlan;
        corlan.setProcessEnvironment(env);
        corlan.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        const double started = NowMs();
        corlan.start(parser.value("corlan"), {"--port", *device});
        const auto first = NextCommand(sim, "", kWaitMs);
        if (!first) return Fail("the program sent nothing");
        QThread::msleep(kSettleMs);
        sim.readAllStandardOutput();

        const double stopAsked = NowMs();
        ::kill(static_cast<pid_t>(corlan.processId()), SIGTERM);
        if (!corlan.waitForFinished(kWaitMs)) return Fail("the program did not end");
        const double exited = NowMs();
        double lastCommand = 0;
        QString lastText;
        while (const auto c = NextCommand(sim, "", kQuietMs)) {
            lastCommand = c->ms;
            lastText = c->text;
        }
        if (lastText.isEmpty()) return Fail("the orderly end sent nothing");
        starts << first->ms - started;
        ends << exited - lastCommand;
        stops << exited - stopAsked;
        std::printf(
            "run %d: first command %-22s %6.1f ms after start; last %-22s, exit %6.1f ms later "
            "(%6.1f ms after SIGTERM)\n",
            r + 1, qPrintable(first->text.left(22)), starts.last(), qPrintable(lastText.left(22)), ends.last(),
            stops.last());
    }
    sim.terminate();
    sim.waitForFinished(kWaitMs);
    Report("start -> first command received", starts, 200);
    Report("last command received -> program exited", ends, 300);
    std::printf("SIGTERM -> program exited: median %.1f ms\n", Median(stops));
    return 0;
}
