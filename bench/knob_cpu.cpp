// What holding the tuning knob costs the processor, in the program and in the X server.
//
// The benchmark starts its own X server (Xvfb, 1280x1024, no window manager), one receiver
// simulator at 1200 baud and, for each speed, the program with that speed stored and its window
// at the top left. After the start-up has settled it presses the left button on the knob with
// xdotool, waits a second, then reads the processor time (user + system, /proc/<pid>/stat) of
// the program and of the X server over the measured span, and lets go. It also measures the same
// span with the knob at rest. Each line gives the two shares of a core and the tuning commands
// the simulator received a second, which shows the press reached the knob.
//
//   bench_knob_cpu [--speeds 0,3,7,11] [--seconds S] [--knob X,Y] [--rxsim PATH] [--corlan PATH]

#include "bench_support.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>

#include <csignal>
#include <cstdio>
#include <unistd.h>

namespace {
using namespace bench;
constexpr int kWaitMs = 15000;
constexpr int kSettleMs = 3000;
constexpr int kLeadMs = 1000;
// The knob's centre on the screen with the window at 0,0: its place in the panel below the menu bar.
constexpr char kKnobAt[] = "53,289";

int Fail(const char* what) { return bench::Fail("bench_knob_cpu", what); }

bool Xdotool(const QString& display, const QStringList& args) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", display);
    p.setProcessEnvironment(env);
    p.start("xdotool", args);
    return p.waitForFinished(kWaitMs) && p.exitCode() == 0;
}

struct Span {
    double program = 0, server = 0, commandsPerSecond = 0;
};

// Shares of a core over `ms`, and the tuning commands received meanwhile.
Span Measure(qint64 program, qint64 server, QProcess& sim, int ms) {
    sim.readAllStandardOutput();
    const double hz = static_cast<double>(sysconf(_SC_CLK_TCK));
    const double p0 = CpuTicks(program), s0 = CpuTicks(server), t0 = NowMs();
    int commands = 0;
    while (NowMs() - t0 < ms)
        if (const auto c = NextCommand(sim, "N", static_cast<int>(ms - (NowMs() - t0)))) ++commands;
    const double seconds = (NowMs() - t0) / 1000.0;
    return {100.0 * (CpuTicks(program) - p0) / hz / seconds, 100.0 * (CpuTicks(server) - s0) / hz / seconds,
            commands / seconds};
}

void Print(const char* what, int speed, const Span& s) {
    std::printf(
        "%-10s speed %2d: program %5.2f %%  X server %5.2f %%  together %5.2f %% of a core  "
        "(%5.1f tuning commands/s)\n",
        what, speed, s.program, s.server, s.program + s.server, s.commandsPerSecond);
}
}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addOption({"speeds", "Speeds to hold the knob at (0,3,7,11).", "LIST", "0,3,7,11"});
    parser.addOption({"seconds", "Seconds measured at each speed (10).", "S", "10"});
    parser.addOption({"knob", "The knob's centre on the screen.", "X,Y", kKnobAt});
    parser.addOption({"rxsim", "The receiver simulator.", "PATH", RXSIM_PATH});
    parser.addOption({"corlan", "The program.", "PATH", CORLAN_PATH});
    parser.process(app);
    const int ms = std::max(1, parser.value("seconds").toInt()) * 1000;
    const QStringList knob = parser.value("knob").split(',');
    if (knob.size() != 2) return Fail("--knob wants X,Y");

    XServer x;
    if (!x.Start()) return Fail("Xvfb did not start");
    QProcess sim;
    sim.start(parser.value("rxsim"), {"--baud", "1200", "--timestamps", "--quiet-x", "--no-banner"});
    const auto device = ReadLine(sim, kWaitMs);
    if (!device) return Fail("rxsim did not start");

    for (const QString& speedText : parser.value("speeds").split(',')) {
        const int speed = speedText.toInt();
        ProgramHome home;
        const QByteArray conf =
            "[Radio%20Defaults]\nInstallCode=1\nFormTop=0\nFormLeft=0\nVarSpeeds=" + QByteArray::number(speed) + "\n";
        if (!home.Write(conf)) return Fail("cannot write settings");
        QProcessEnvironment env = home.Env("xcb");
        env.insert("DISPLAY", x.Display());
        QProcess corlan;
        corlan.setProcessEnvironment(env);
        corlan.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        corlan.start(parser.value("corlan"), {"--port", *device});
        if (!NextCommand(sim, "", kWaitMs)) return Fail("the program sent nothing");
        QThread::msleep(kSettleMs);

        Print("at rest", speed, Measure(corlan.processId(), x.Pid(), sim, ms));
        if (!Xdotool(x.Display(), {"mousemove", knob[0], knob[1], "mousedown", "1"}))
            return Fail("xdotool could not press");
        QThread::msleep(kLeadMs);
        const Span held = Measure(corlan.processId(), x.Pid(), sim, ms);
        Xdotool(x.Display(), {"mouseup", "1"});
        Print("held", speed, held);
        if (held.commandsPerSecond == 0) return Fail("the press did not reach the knob (see --knob)");

        ::kill(static_cast<pid_t>(corlan.processId()), SIGTERM);
        if (!corlan.waitForFinished(kWaitMs)) return Fail("the program did not end");
    }
    sim.terminate();
    sim.waitForFinished(kWaitMs);
    return 0;
}
